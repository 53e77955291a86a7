#pragma once
// "Appraised value - Rural" (`TFarmCalcDlg`, form `FarmCalcDlg`): values the main window's current rural property
// by its carrying capacity in DSE and by its land types, each plus its improvements (the arithmetic is
// farm_valuation.h). Its figures live in `dse` (stock and improvements), `dserate` (DSE per head; ID 0 holds the
// default rates), `basedse` (ten candidate dollars per DSE) and `landtype`; it writes the property's LAND AREA, its
// farm DSE and the appraisal's SUGGEST LIST. The rural detail page opens it ("BitBtn5Click").
//
// What the recalculations, the acres box and the land types write is posted as the person works; only the rate
// boxes wait for "Save && exit", and "Exit" drops them. A rule that writes runs when its box was edited, so tabbing
// through the window changes nothing.
#include "mainwindow/main_context.h"
#include "platform/db/table.h"
#include "sales/farm/farm_valuation.h"

#include <QDialog>

#include <array>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QTabWidget;

namespace q::ui {
class Binder;
class DataGrid;
class FocusRules;
} // namespace q::ui

namespace q::sales {

class TFarmCalcDlg : public QDialog {
    Q_OBJECT
public:
    // FormCreate: the property's rows are made where missing (the rates from the defaults), the acres asked for
    // when LAND AREA is empty, and the figures computed once.
    explicit TFarmCalcDlg(mainwindow::MainContext& c, QWidget* parent = nullptr);
    ~TFarmCalcDlg() override;

    db::Table& dse() { return *dse_; }
    db::Table& dserate() { return *rates_; }
    db::Table& basedse() { return *candidates_; }
    db::Table& landtype() { return *landTypes_; }
    ui::DataGrid* landTypeGrid() const { return grid_; }

    void DSEExit(); // the recalculation
    void DBEdit36Exit(); // DSE1 left after an edit: DSE2 to DSE10 follow it in steps of 5
    void land2Exit(); // the acres box left after an edit
    void CheckBox11Click(bool ticked);
    void RadioGroup1Click(int row);
    void DBNavigator1Click(); // a new land type, stored at once with its key
    void deleteLandType();
    // A land type's AREA or VALUE/ACRE as typed: TOTAL follows, then the land value and the appraised value.
    void writeLandType(int row, const QString& field, const QString& typed);
    // A grid column left: the land value again, and the appraised value when it no longer agrees with it.
    void DBGrid1ColExit();
    void SaveExit();
    void Exit();

    void done(int result) override;

private:
    void flush();
    void recalculate(); // DSEExit on what the boxes have already given their rows
    void showLandValue();
    void setAppraisedValue();
    void setFarmDse(double dse);
    void askLandArea();
    void showFoot(const char* name, const QString& text);

    mainwindow::MainContext& c_;
    qint64 propertyId_ = 0;
    std::array<Value, LivestockClasses> defaultRates_;
    std::unique_ptr<db::Table> dse_, rates_, candidates_, landTypes_;
    std::unique_ptr<ui::Binder> dseFields_, rateFields_, candidateFields_, appraisal_, notes_;
    ui::FocusRules* rules_;
    QTabWidget* tabs_;
    QLineEdit* acres_;
    QString acresShown_;
    QCheckBox* saveDefaults_;
    QButtonGroup* choice_;
    ui::DataGrid* grid_;
    struct RowBoxes {
        QLineEdit *dse, *value, *improve, *total, *perAcre;
    };
    std::array<RowBoxes, DseCandidates> rows_ {};
    std::array<DseRow, DseCandidates> figures_ {};
    // The whole amounts shown at the foot: 0 until first shown.
    Money improvements_, landValue_, dseValue_;
    double totalDse_ = 0;
    bool stockCounted_ = false; // some class has a number of head
    bool saving_ = false;
};

// Connects the rural detail page's "Land value && DSE Calculator" button ("BitBtn5Click").
void installFarmCalculator(mainwindow::MainContext& c);

} // namespace q::sales
