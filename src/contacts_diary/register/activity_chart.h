#pragma once
// The chart window `TChartActivitydlg` ("Activity register"): the clients of the property's events, one bar
// series per activity kind and one bar per week of the chosen period, in the chart frame that copies, saves and
// prints it.
#include "contacts_diary/register/activity_register.h"
#include "documents/charts/chart_frame.h"
#include "mainwindow/main_context.h"

namespace q::contacts_diary {

class TChartActivitydlg : public documents::ChartWindow {
    Q_OBJECT
public:
    // FormCreate: the series of the kinds in "activity types.txt" that have events in the period.
    TChartActivitydlg(
        mainwindow::MainContext& c, qint64 propertyId, const QDate& from, const QDate& to, QWidget* parent = nullptr);
    ~TChartActivitydlg() override;

    const QList<ActivitySeries>& series() const { return series_; }
    QStringList weekLabels() const;

private:
    QList<ActivitySeries> series_;
    int weeks_ = 0;
};

} // namespace q::contacts_diary
