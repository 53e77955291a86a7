#pragma once
// "Expenditure analysis" (`TAdCostAnalysis`): the advertising spending of the agency and of each representative
// of the branch against the agency's advertising budget, as bars over the figures of advertising_figures.h: red
// "Monthly" bars for one month of the financial year on the left axis, green "Annual" bars for the year so far on
// the right. The budget is the agency's `budget` row (REPID 0, made when missing), entered in the window's budget
// panel; its annual total and the budget of the month shown are kept in step in the own agency's settings
// (`agentid` AD BUDGET ANUAL and AD BUDGET MONTH), which give each axis its height. Each axis reaches its budget,
// or higher where the spending went past it, so that no bar is cut off at the top.
#include "documents/charts/chart_frame.h"
#include "sales/expenses/advertising_figures.h"

#include <memory>

class QAction;
class QGroupBox;
class QLabel;

namespace q::db {
class Table;
}
namespace q::ui {
class Binder;
}

namespace q::sales {

class TAdCostAnalysis : public documents::ChartWindow {
    Q_OBJECT
public:
    // Opening: the chart titled for today's month; without a month's budget in the settings (AD BUDGET MONTH
    // empty or 0) the budget panel instead of an analysis, otherwise the analysis of today's month.
    explicit TAdCostAnalysis(mainwindow::MainContext& c, QWidget* parent = nullptr);
    ~TAdCostAnalysis() override;

    db::Table& budget() { return *budget_; }
    db::Table& settings() { return *settings_; }
    QGroupBox* budgetPanel() const { return panel_; }
    QLabel* statusLine() const { return status_; }
    QLabel* panelStatus() const { return panelStatus_; }
    // The View item of a month (Tag 0 for January ... 11 for December).
    QAction* viewItem(int tag) const { return views_.value(tag); }
    // What the chart shows: the month analysed (0 before any) and its figures.
    int shownMonth() const { return month_; }
    const AdCostAnalysis& figures() const { return figures_; }

    // View > a month: its budget becomes the month's in the settings and the month is analysed; a month without
    // a budget also opens the budget panel.
    void viewMonth(int tag);
    // Edit > "&Budget allocations": the budget panel.
    void budgetAllocations();
    // The panel's "Save": the budget kept, the panel hidden, and today's month analysed against it, titled so.
    void saveBudget();

private:
    void monthEdited();
    void analyse(int month);
    void draw();
    Value setting(const char* field) const;
    void setSetting(const char* field, const Value& value);
    QString annualText() const;

    mainwindow::MainContext& c_;
    std::unique_ptr<db::Table> budget_, settings_;
    std::unique_ptr<ui::Binder> months_;
    QGroupBox* panel_;
    QLabel* status_;
    QLabel* panelStatus_;
    QList<QAction*> views_;
    QString title_;
    int month_ = 0;
    AdCostAnalysis figures_;
};

// Graph > "&Expenditure budget analysis" of the expenses window: the window, modal, centred over the main window,
// with the hourglass while it opens.
void openAdvertisingAnalysis(mainwindow::MainContext& c);

} // namespace q::sales
