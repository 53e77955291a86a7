#include "documents/charts/market_charts.h"

#include "mainwindow/data/main_data.h"
#include "mainwindow/pages/pick_lists.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/clock.h"
#include "platform/ui/application.h"
#include "platform/ui/prompts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>

#include <memory>

namespace q::documents {

namespace {

const QColor gray(128, 128, 128);
const QColor red(255, 0, 0);
const QColor green(0, 128, 0);
const QColor blue(0, 0, 255);

// A bar series of one set against the bottom and the given value axis.
QBarSeries* bars(QChart* chart, const QString& name, const QColor& colour, const QList<qint64>& values,
    QAbstractAxis* bottom, QAbstractAxis* side)
{
    auto* set = new QBarSet(name);
    set->setColor(colour);
    set->setBorderColor(colour.darker(150));
    for (qint64 v : values)
        set->append(static_cast<qreal>(v));
    auto* series = new QBarSeries;
    series->append(set);
    chart->addSeries(series);
    series->attachAxis(bottom);
    series->attachAxis(side);
    return series;
}

// A line through the points (their places on the bottom axis), each point marked, so that a lone one shows, unless
// there are so many that the marks would hide the line.
QLineSeries* line(QChart* chart, const QString& name, const QColor& colour, int width, const QList<ChartPoint>& points,
    QAbstractAxis* bottom, QAbstractAxis* side)
{
    auto* series = new QLineSeries;
    series->setName(name);
    QPen pen(colour);
    pen.setWidth(width);
    series->setPen(pen);
    series->setPointsVisible(points.size() <= 40);
    for (const ChartPoint& p : points)
        series->append(p.x, static_cast<qreal>(p.y));
    chart->addSeries(series);
    series->attachAxis(bottom);
    series->attachAxis(side);
    return series;
}

qint64 highest(const QList<ChartPoint>& points)
{
    qint64 top = 0;
    for (const ChartPoint& p : points)
        top = std::max(top, p.y);
    return top;
}

qint64 highest(const QList<qint64>& values)
{
    qint64 top = 0;
    for (qint64 v : values)
        top = std::max(top, v);
    return top;
}

QList<qint64> valuesOf(const QList<ChartPoint>& points)
{
    QList<qint64> out;
    for (const ChartPoint& p : points)
        out.append(p.y);
    return out;
}

// Each slice coloured by its place, its border a little darker, so that a white slice shows. The legend of a pie
// stands at its side, a name a line: at the top, a row of a dozen names would leave each of them a few letters.
QPieSeries* pie(QChart* chart, const QList<ChartSlice>& slices, double explodeBiggest)
{
    chart->legend()->setAlignment(Qt::AlignRight);
    QFont small = chart->legend()->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    chart->legend()->setFont(small);
    chart->setMargins(QMargins(6, 2, 6, 2));
    auto* series = new QPieSeries;
    QPieSlice* biggest = nullptr;
    for (int k = 0; k < slices.size(); ++k) {
        QPieSlice* s = series->append(slices.at(k).label, static_cast<qreal>(slices.at(k).value));
        s->setColor(sliceColour(k));
        s->setBorderColor(sliceColour(k).darker(170));
        if (!biggest || s->value() > biggest->value())
            biggest = s;
    }
    if (biggest) {
        biggest->setExploded(true);
        biggest->setExplodeDistanceFactor(explodeBiggest);
    }
    return series;
}

// Reads the figures and makes the window under the hourglass, then shows it as every chart opens.
template <class Make> void openChart(mainwindow::MainContext& c, Make make)
{
    std::unique_ptr<ChartWindow> window;
    try {
        ui::BusyCursor busy;
        window = make();
    } catch (...) {
        mainwindow::clearProgress(c); // no "Searching .." left behind by a chart that failed
        throw;
    }
    showChart(c, *window);
}

} // namespace

TChartMarketTrendsDlg::TChartMarketTrendsDlg(mainwindow::MainContext& c, const MarketTrends& figures, QWidget* parent)
    : ChartWindow(c, QStringLiteral("ChartMarketTrendsDlg"), QStringLiteral("Market trends"), parent)
{
    QChart* chart = newChart(QStringLiteral("Market trends"), figures.filterLine);
    QAbstractAxis* months = categoryAxis(figures.months, figures.months.size() > 12 ? -90 : 0);
    addAxis(chart, months, Qt::AlignBottom, QStringLiteral("Date"));
    QValueAxis* values = wholeAxis(highest(figures.saleValues));
    addAxis(chart, values, Qt::AlignLeft, QStringLiteral("Average sale value"));
    QValueAxis* number
        = wholeAxis(std::max({highest(figures.sales), highest(figures.listings), highest(figures.newListings)}));
    addAxis(chart, number, Qt::AlignRight, QStringLiteral("Number"));
    bars(chart, QStringLiteral("Sale values"), gray, valuesOf(figures.saleValues), months, values);
    line(chart, QStringLiteral("Sales"), red, 2, figures.sales, months, number);
    line(chart, QStringLiteral("Listings"), green, 2, figures.listings, months, number);
    line(chart, QStringLiteral("New listngs"), blue, 2, figures.newListings, months, number);
    addChart(chart);
}

TChartBusinessSourcesdlg::TChartBusinessSourcesdlg(
    mainwindow::MainContext& c, const QList<ChartSlice>& sources, QWidget* parent)
    : ChartWindow(c, QStringLiteral("ChartBusinessSourcesdlg"), QStringLiteral("Source of business"), parent)
{
    QChart* chart = newChart(QStringLiteral("Business sources"));
    QPieSeries* series = pie(chart, sources, 0.25);
    series->setPieSize(0.65);
    chart->addSeries(series);
    // The slices show their share, the legend their names.
    const QList<QLegendMarker*> markers = chart->legend()->markers(series);
    const QList<QPieSlice*> slices = series->slices();
    for (int k = 0; k < slices.size(); ++k) {
        QPieSlice* s = slices.at(k);
        const QString name = s->label();
        s->setLabel(QLocale(QLocale::English).toString(s->percentage() * 100, 'f', 1) + QStringLiteral(" %"));
        s->setLabelVisible(true);
        s->setLabelPosition(QPieSlice::LabelOutside);
        if (k < markers.size())
            markers.at(k)->setLabel(name);
    }
    addChart(chart);
}

TChartSaleCycleDlg::TChartSaleCycleDlg(mainwindow::MainContext& c, const SaleCycle& figures, QWidget* parent)
    : ChartWindow(c, QStringLiteral("ChartSaleCycleDlg"), QStringLiteral("Sale cycle"), parent)
{
    QChart* chart = newChart(QStringLiteral("Sale Cycle"), figures.filterLine);
    QStringList years;
    for (int k = 1; k <= 12; ++k)
        years.append(QString::number(k));
    QAbstractAxis* bottom = categoryAxis(years);
    addAxis(chart, bottom, Qt::AlignBottom,
        QStringLiteral("Period of time the property was owned prior to sale or listing for sale (years)"));
    QValueAxis* sales = wholeAxis(highest(figures.sales));
    addAxis(chart, sales, Qt::AlignLeft, QStringLiteral("Number of sales"));
    QValueAxis* listings = wholeAxis(highest(figures.listings));
    addAxis(chart, listings, Qt::AlignRight, QStringLiteral("Number of listings"));
    bars(chart, QStringLiteral("Sale"), red, figures.sales, bottom, sales);
    QList<ChartPoint> points;
    for (int k = 0; k < figures.listings.size(); ++k)
        points.append({k, figures.listings.at(k)});
    line(chart, QStringLiteral("Listings"), green, 3, points, bottom, listings);
    addChart(chart);
}

TChartStreetPerformanceDlg::TChartStreetPerformanceDlg(
    mainwindow::MainContext& c, const QList<StreetFigures>& streets, QWidget* parent)
    : ChartWindow(c, QStringLiteral("ChartStreetPerformanceDlg"), QStringLiteral("Street performance"), parent)
{
    QChart* chart = newChart(QStringLiteral("Street Performance"));
    QStringList names;
    QList<qint64> values;
    QList<ChartPoint> sales;
    for (int k = 0; k < streets.size(); ++k) {
        names.append(streets.at(k).street);
        values.append(streets.at(k).value);
        sales.append({k, streets.at(k).sales});
    }
    QAbstractAxis* bottom = categoryAxis(names, -90);
    addAxis(chart, bottom, Qt::AlignBottom, {});
    QValueAxis* value = wholeAxis(highest(values));
    addAxis(chart, value, Qt::AlignLeft, QStringLiteral("Average sale value"));
    QValueAxis* number = wholeAxis(highest(sales));
    addAxis(chart, number, Qt::AlignRight, QStringLiteral("Number"));
    bars(chart, QStringLiteral("Value"), gray, values, bottom, value);
    line(chart, QStringLiteral("Sales"), red, 2, sales, bottom, number);
    addChart(chart);
}

TChartMarketShareDlg::TChartMarketShareDlg(
    mainwindow::MainContext& c, const MarketShare& figures, const QString& ChartSuburbs, QWidget* parent)
    : ChartWindow(c, QStringLiteral("ChartMarketShareDlg"), QStringLiteral("Market share"), parent)
{
    const auto share = [&](const QString& title, const QList<ChartSlice>& slices) {
        QChart* chart = newChart(title + ChartSuburbs);
        QPieSeries* series = pie(chart, slices, 0.10);
        series->setPieStartAngle(15);
        series->setPieEndAngle(375);
        series->setPieSize(0.75);
        chart->addSeries(series);
        addChart(chart);
    };
    share(QStringLiteral("Listings in "), figures.listings);
    share(QStringLiteral("Sales in "), figures.sales);
    resize(800, 680);
}

void openMarketTrends(mainwindow::MainContext& c, const ChartInput& in)
{
    openChart(c, [&] {
        return std::make_unique<TChartMarketTrendsDlg>(c, marketTrends(c.data.db(), in, searching(c)), c.window);
    });
}

void openBusinessSources(mainwindow::MainContext& c)
{
    openChart(c, [&] {
        const QStringList sources = mainwindow::readPickList(c.session.NetDrive, QStringLiteral("business source.txt"));
        return std::make_unique<TChartBusinessSourcesdlg>(c, businessSources(c.data.db(), sources), c.window);
    });
}

void openSaleCycle(mainwindow::MainContext& c, const ChartInput& in)
{
    openChart(c, [&] {
        return std::make_unique<TChartSaleCycleDlg>(c, saleCycle(c.data.db(), in, q::today(), searching(c)), c.window);
    });
}

void openStreetPerformance(mainwindow::MainContext& c, const ChartInput& in)
{
    openChart(c, [&] {
        return std::make_unique<TChartStreetPerformanceDlg>(
            c, streetPerformance(c.data.db(), in, searching(c)), c.window);
    });
}

void openMarketShare(mainwindow::MainContext& c, const ChartInput& in)
{
    MarketShare figures;
    try {
        ui::BusyCursor busy;
        figures = marketShare(c.data.db(), in, searching(c));
    } catch (...) {
        mainwindow::clearProgress(c);
        throw;
    }
    if (figures.listingCount == 0) {
        mainwindow::clearProgress(c);
        ui::prompts().message(
            c.window, QStringLiteral("There were no listings in the period"), ui::Icon::Information, ui::Answer::Ok);
        return;
    }
    openChart(c, [&] { return std::make_unique<TChartMarketShareDlg>(c, figures, in.ChartSuburbs, c.window); });
}

} // namespace q::documents
