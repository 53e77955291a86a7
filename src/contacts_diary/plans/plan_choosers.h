#pragma once
// The two plan choosers ("Action plan "): `TSelectPlanDlg` offers the appraisal plans when an appraisal date is
// entered, `TClienttypeDlg` every plan to the plan finds of the navigation panels. The user picks a name or types
// one; a name typed that is no plan comes back as typed.
#include <QDialog>
#include <QStringList>

class QComboBox;

namespace q::db {
class Database;
}
namespace q::mainwindow {
struct MainContext;
}

namespace q::contacts_diary {

class PlanChooser : public QDialog {
    Q_OBJECT
public:
    enum class Offer {
        Appraisal, // the plans whose shown name contains "Appraisal"
        Every,
    };
    // The window is named `TSelectPlanDlg` for the appraisal plans and `TClienttypeDlg` for every plan.
    PlanChooser(db::Database& db, Offer offer, QWidget* parent = nullptr);

    // The name picked or typed in upper case; empty after Cancel or when nothing was given.
    QString chosenPlan() const;

    QComboBox* ComboBox1;

protected:
    void showEvent(QShowEvent* event) override;
};

// The names a chooser lists: each plan through ProperCase, in the order given.
QStringList offeredPlans(const QStringList& planNames, PlanChooser::Offer offer);

// Shows a chooser modally over the main window; the plan in upper case, empty when none was chosen.
QString selectAppraisalPlan(mainwindow::MainContext& c); // TSelectPlanDlg
QString chooseClientPlan(mainwindow::MainContext& c); // TClienttypeDlg

} // namespace q::contacts_diary
