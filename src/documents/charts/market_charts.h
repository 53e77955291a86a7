#pragma once
// The market-analysis charts of the Management panel, each a chart window (chart_frame.h) over its figures
// (market_figures.h), and the function that opens it: the hourglass while the figures are read, then the window
// centred over the main window, modal.
#include "documents/charts/chart_frame.h"
#include "documents/charts/market_figures.h"

namespace q::documents {

// "Market trends": average sale values as gray bars against the left axis, and the sales, the listings in stock
// and the new listings as red, green and blue lines against the right one, by month.
class TChartMarketTrendsDlg : public ChartWindow {
    Q_OBJECT
public:
    TChartMarketTrendsDlg(mainwindow::MainContext& c, const MarketTrends& figures, QWidget* parent = nullptr);
};

// "Source of business": a pie of the clients by the source that brought them, the percentages on the slices.
class TChartBusinessSourcesdlg : public ChartWindow {
    Q_OBJECT
public:
    TChartBusinessSourcesdlg(mainwindow::MainContext& c, const QList<ChartSlice>& sources, QWidget* parent = nullptr);
};

// "Sale cycle": the years owners held a property before they sold it (red bars) or listed it again (a green line).
class TChartSaleCycleDlg : public ChartWindow {
    Q_OBJECT
public:
    TChartSaleCycleDlg(mainwindow::MainContext& c, const SaleCycle& figures, QWidget* parent = nullptr);
};

// "Street performance": the average sale value (gray bars) and the number of sales (a red line) of each street.
class TChartStreetPerformanceDlg : public ChartWindow {
    Q_OBJECT
public:
    TChartStreetPerformanceDlg(
        mainwindow::MainContext& c, const QList<StreetFigures>& streets, QWidget* parent = nullptr);
};

// "Market share": the listings (Chart1) and the sales (Chart2) of the period by agency, two pies one above the
// other.
class TChartMarketShareDlg : public ChartWindow {
    Q_OBJECT
public:
    TChartMarketShareDlg(
        mainwindow::MainContext& c, const MarketShare& figures, const QString& ChartSuburbs, QWidget* parent = nullptr);
};

// The openings. Source of business reads the pick list "business source.txt" of the data root's "text files" and
// fails with its error when it cannot; Market share without listings in the period says "There were no listings
// in the period" and opens nothing.
void openMarketTrends(mainwindow::MainContext& c, const ChartInput& in);
void openBusinessSources(mainwindow::MainContext& c);
void openSaleCycle(mainwindow::MainContext& c, const ChartInput& in);
void openStreetPerformance(mainwindow::MainContext& c, const ChartInput& in);
void openMarketShare(mainwindow::MainContext& c, const ChartInput& in);

} // namespace q::documents
