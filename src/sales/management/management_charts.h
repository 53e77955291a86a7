#pragma once
// The money charts of the Management panel, each a chart window (documents/charts/chart_frame.h) over its figures
// (management_figures.h), and the function that opens it: the hourglass while the figures are read, then the
// window centred over the main window, modal. A period without settlements (or listings) says so and opens nothing.
#include "documents/charts/chart_frame.h"
#include "sales/management/management_figures.h"

namespace q::sales {

// "Income and Expenses": the commission received, the expenditure and the gross profit of each month of the
// financial year as bars (Chart1), and below it the commission of the months to come (Chart2), each bar marked
// with its value. Copy to clipboard only puts Chart1 on the clipboard.
class TChartIncomeexpenseDlg : public documents::ChartWindow {
    Q_OBJECT
public:
    TChartIncomeexpenseDlg(mainwindow::MainContext& c, const IncomeExpense& figures, QWidget* parent = nullptr);
};

// "Company performance": each agency's average days on the market (red bars, left axis) and its average
// difference between the expected and the achieved price (gray bars, right axis).
class TChartCompanyPerformanceDlg : public documents::ChartWindow {
    Q_OBJECT
public:
    TChartCompanyPerformanceDlg(
        mainwindow::MainContext& c, const CompanyPerformance& figures, QWidget* parent = nullptr);
};

// The openings: the period (and for the performance the suburbs) of the input. Without settlements in the period
// "There were no settlements in this period", without listings "There were no listings in the period".
void openIncomeExpense(mainwindow::MainContext& c, const documents::ChartInput& in);
void openCompanyPerformance(mainwindow::MainContext& c, const documents::ChartInput& in);

} // namespace q::sales
