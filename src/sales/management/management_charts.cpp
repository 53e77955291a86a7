#include "sales/management/management_charts.h"

#include "mainwindow/data/main_data.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/clock.h"
#include "platform/ui/application.h"
#include "platform/ui/prompts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QValueAxis>

#include <memory>

namespace q::sales {

using documents::addAxis;
using documents::newChart;
using documents::wholeAxis;

namespace {

const QColor red(255, 0, 0);
const QColor yellow(255, 255, 0);
const QColor lightBlue(128, 128, 255);
const QColor blue(0, 0, 255);
const QColor gray(128, 128, 128);

// The twelve months' amounts in whole dollars, 0 where a month has none: a bar's value mark is read across the
// chart, where cents would only lengthen it.
QList<qreal> monthly(const QList<MonthAmount>& amounts)
{
    QList<qreal> values(12, 0.0);
    for (const MonthAmount& a : amounts)
        values[a.x] = static_cast<qreal>(qRound64(a.amount.toDouble()));
    return values;
}

qint64 wholeUp(q::Money amount)
{
    return (amount.units() + q::Money::scale - 1) / q::Money::scale;
}

// A month chart: the bars on the left axis, which reaches the highest income whatever the expenses, and the right
// axis "Profitability" alongside it.
void monthChart(
    documents::ChartWindow& window, const QString& title, const IncomeExpense& figures, const QList<QBarSet*>& sets)
{
    QChart* chart = newChart(title);
    QBarCategoryAxis* months = documents::categoryAxis(figures.months);
    QFont small = months->labelsFont();
    small.setPointSizeF(small.pointSizeF() * 0.8); // "September 11" in a twelfth of the width
    months->setLabelsFont(small);
    addAxis(chart, months, Qt::AlignBottom, QStringLiteral("Months"));
    // Half again the highest income keeps the upright value marks of the tallest bars within the chart.
    const qint64 highest = wholeUp(figures.highestIncome);
    const qint64 top = highest + highest / 2;
    QValueAxis* value = wholeAxis(top);
    addAxis(chart, value, Qt::AlignLeft, QStringLiteral("Value"));
    QValueAxis* profitability = wholeAxis(top);
    profitability->setGridLineVisible(false);
    addAxis(chart, profitability, Qt::AlignRight, QStringLiteral("Profitability"));
    auto* series = new QBarSeries;
    for (QBarSet* set : sets) {
        QFont marks = set->labelFont();
        marks.setPointSizeF(marks.pointSizeF() * 0.85);
        set->setLabelFont(marks);
        series->append(set);
    }
    // The value marks stand upright over their bars: three bars of a month are narrower than an amount's text.
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series->setLabelsAngle(-90);
    series->setLabelsFormat(QStringLiteral("@value"));
    series->setLabelsPrecision(15); // every digit of a whole amount
    chart->addSeries(series);
    series->attachAxis(months);
    series->attachAxis(value);
    window.addChart(chart);
}

// Reads the figures under the hourglass; a period without rows gets the message and no window.
template <class Read, class Rows, class Make>
void openChart(mainwindow::MainContext& c, Read read, Rows rows, const QString& none, Make make)
{
    decltype(read()) figures;
    try {
        ui::BusyCursor busy;
        figures = read();
    } catch (...) {
        mainwindow::clearProgress(c); // no "Searching .." left behind by a chart that failed
        throw;
    }
    if (rows(figures) == 0) {
        mainwindow::clearProgress(c);
        ui::prompts().message(c.window, none, ui::Icon::Information, ui::Answer::Ok);
        return;
    }
    auto window = make(figures);
    showChart(c, *window);
}

} // namespace

TChartIncomeexpenseDlg::TChartIncomeexpenseDlg(
    mainwindow::MainContext& c, const IncomeExpense& figures, QWidget* parent)
    : ChartWindow(c, QStringLiteral("ChartIncomeexpenseDlg"), QStringLiteral("Income and Expenses"), parent)
{
    setCopyFilesPicture(false);
    monthChart(*this, QStringLiteral("Income and Expenses"), figures,
        {documents::barSet(QStringLiteral("Commission received"), red, monthly(figures.received)),
            documents::barSet(QStringLiteral("Expenditure"), yellow, monthly(figures.expenditure)),
            documents::barSet(QStringLiteral("Gross profit"), lightBlue, monthly(figures.grossProfit))});
    monthChart(*this, QStringLiteral("Outstanding commissions"), figures,
        {documents::barSet(QStringLiteral("Commissions pending"), blue, monthly(figures.pending))});
    resize(1300, 740);
}

TChartCompanyPerformanceDlg::TChartCompanyPerformanceDlg(
    mainwindow::MainContext& c, const CompanyPerformance& figures, QWidget* parent)
    : ChartWindow(c, QStringLiteral("ChartCompanyPerformanceDlg"), QStringLiteral("Company performance"), parent)
{
    QChart* chart = newChart(QStringLiteral("Performance measures"));
    QStringList agents;
    QList<qreal> days, difference;
    qint64 longest = 0;
    for (const AgencyPerformance& a : figures.agencies) {
        agents.append(a.agent);
        days.append(static_cast<qreal>(a.days));
        difference.append(static_cast<qreal>(a.difference));
        longest = std::max(longest, a.days);
    }
    QBarCategoryAxis* bottom = documents::categoryAxis(agents, -90);
    addAxis(chart, bottom, Qt::AlignBottom, {});
    QValueAxis* left = wholeAxis(longest);
    addAxis(chart, left, Qt::AlignLeft, QStringLiteral("Days"));
    // The right axis from twice the lowest difference to the highest, in whole steps.
    QValueAxis* right = wholeAxis(figures.highest - figures.lowest);
    if (figures.highest > figures.lowest)
        right->setRange(static_cast<qreal>(figures.lowest), static_cast<qreal>(figures.highest));
    right->setGridLineVisible(false); // the left axis's lines are the chart's
    addAxis(chart, right, Qt::AlignRight, QStringLiteral("% Difference between expected & achieved value"));

    // Each measure on its own axis, side by side in each agency's place: each series also holds the other's set
    // as zeros, so that both lay their bars out as a pair; those sets stay out of the legend.
    const QList<qreal> none(days.size(), 0.0);
    const auto pair = [&](QBarSet* shown, QBarSet* blank, bool shownFirst, QValueAxis* side) {
        documents::pairedBars(chart, shown, blank, shownFirst, bottom, side);
    };
    pair(documents::barSet(QStringLiteral("Days on the market"), red, days), documents::barSet(QString(), red, none),
        true, left);
    pair(documents::barSet(QStringLiteral("Expected verses achieved"), gray, difference),
        documents::barSet(QString(), gray, none), false, right);
    addChart(chart);
    resize(900, 720);
}

void openIncomeExpense(mainwindow::MainContext& c, const documents::ChartInput& in)
{
    openChart(
        c, [&] { return incomeExpense(c.data.db(), in, q::today(), documents::searching(c)); },
        [](const IncomeExpense& f) { return f.settlements; },
        QStringLiteral("There were no settlements in this period"),
        [&](const IncomeExpense& f) { return std::make_unique<TChartIncomeexpenseDlg>(c, f, c.window); });
}

void openCompanyPerformance(mainwindow::MainContext& c, const documents::ChartInput& in)
{
    openChart(
        c, [&] { return companyPerformance(c.data.db(), in, documents::searching(c)); },
        [](const CompanyPerformance& f) { return f.listings; }, QStringLiteral("There were no listings in the period"),
        [&](const CompanyPerformance& f) { return std::make_unique<TChartCompanyPerformanceDlg>(c, f, c.window); });
}

} // namespace q::sales
