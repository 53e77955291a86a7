#include "contacts_diary/register/activity_chart.h"

#include "mainwindow/data/main_data.h"
#include "mainwindow/pages/pick_lists.h"
#include "platform/base/error.h"
#include "platform/ui/prompts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QValueAxis>

namespace q::contacts_diary {

TChartActivitydlg::TChartActivitydlg(
    mainwindow::MainContext& c, qint64 propertyId, const QDate& from, const QDate& to, QWidget* parent)
    : documents::ChartWindow(c, QStringLiteral("ChartActivitydlg"), QStringLiteral("Activity register"), parent)
{
    QStringList kinds;
    try {
        kinds = mainwindow::readPickList(c.session.NetDrive, QStringLiteral("activity types.txt"));
    } catch (const std::exception& e) {
        ui::showError(this, messageOf(e)); // the chart opens all the same, without series
    }
    series_ = activitySeries(c.data.db(), propertyId, kinds, from, to);
    weeks_ = static_cast<int>(chartWeeks(from, to).size());

    QChart* chart = documents::newChart(QStringLiteral("Activity"));
    chart->legend()->setAlignment(Qt::AlignRight);
    if (!series_.isEmpty()) {
        auto* bars = new QBarSeries;
        qint64 highest = 0;
        for (int k = 0; k < series_.size(); ++k) {
            auto* set = new QBarSet(series_.at(k).title);
            set->setColor(seriesColour(k));
            set->setBorderColor(seriesColour(k).darker(160)); // a white bar still shows
            for (qint64 v : series_.at(k).clients) {
                set->append(static_cast<qreal>(v));
                highest = std::max(highest, v);
            }
            bars->append(set);
        }
        chart->addSeries(bars);
        auto* weeks = new QBarCategoryAxis;
        weeks->append(weekLabels());
        weeks->setLabelsAngle(-90);
        weeks->setGridLineVisible(false);
        documents::addAxis(chart, weeks, Qt::AlignBottom, {});
        bars->attachAxis(weeks);
        QValueAxis* clients = documents::wholeAxis(highest);
        documents::addAxis(chart, clients, Qt::AlignLeft, {});
        bars->attachAxis(clients);
    }
    addChart(chart);
    resize(900, 600);
}

TChartActivitydlg::~TChartActivitydlg() = default;

QStringList TChartActivitydlg::weekLabels() const
{
    QStringList labels;
    for (int w = 1; w <= weeks_; ++w)
        labels.append(QStringLiteral("Week %1").arg(w));
    return labels;
}

} // namespace q::contacts_diary
