#pragma once
// The chart window `TChartActivitydlg` ("Activity register"): the clients of the property's events, one bar
// series per activity kind and one bar per week of the chosen period, which the window copies, saves and prints.
#include "contacts_diary/register/activity_register.h"
#include "mainwindow/main_context.h"

#include <QDialog>
#include <QImage>

class QChart;
class QChartView;

namespace q::contacts_diary {

// The picture file that "Copy to clipboard" saves a chart as: the typed name + ".jpg" in the data root's "charts"
// folder. The name is the user's: it may name a file there, never a folder or a path elsewhere; such a name
// is refused with a q::Error that says why.
QString chartPicturePath(const QString& NetDrive, const QString& name);

class TChartActivitydlg : public QDialog {
    Q_OBJECT
public:
    // FormCreate: the series of the kinds in "activity types.txt" that have events in the period.
    TChartActivitydlg(
        mainwindow::MainContext& c, qint64 propertyId, const QDate& from, const QDate& to, QWidget* parent = nullptr);
    ~TChartActivitydlg() override;

    const QList<ActivitySeries>& series() const { return series_; }
    QStringList weekLabels() const;
    QChart* chart() const;
    // The chart drawn at the size it is shown.
    QImage picture() const;

    void Exit1Click();
    // "Copy to clipboard": the chart goes onto the clipboard and, under a name the user gives, into the charts
    // folder as a JPEG picture; no name (or Cancel) writes no file.
    void Export1Click();
    // "Save": the chart as a vector picture (SVG), or as PNG or JPEG by the extension chosen.
    void TBsaveClick();
    void Print1Click(); // on a printer chosen in the print dialog, landscape

protected:
    void paintEvent(QPaintEvent* event) override; // Chart1AfterDraw: the main window's progress is cleared

private:
    mainwindow::MainContext& c_;
    QList<ActivitySeries> series_;
    int weeks_ = 0;
    QChartView* view_;
};

} // namespace q::contacts_diary
