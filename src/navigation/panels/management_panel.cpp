#include "navigation/panels/management_panel.h"

#include "contacts_diary/diary/tasks_panel.h"
#include "documents/charts/market_charts.h"
#include "foundation/period_dialog.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/lists/default_lists.h"
#include "mainwindow/pages/page_hooks.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "mainwindow/window/placement.h"
#include "mainwindow/window/properties.h"
#include "navigation/finds/find.h"
#include "navigation/panels/panel_table.h"
#include "platform/base/clock.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/prompts.h"
#include "platform/ui/tool_panel.h"
#include "sales/contract/contract_commands.h"
#include "sales/management/commission_statement.h"
#include "sales/management/contract_events.h"
#include "sales/management/finance_due.h"
#include "sales/management/management_charts.h"
#include "sales/management/management_figures.h"
#include "sales/management/performance_report.h"
#include "sales/management/settlement_register.h"
#include "sales/tenancy/tenancy_window.h"

#include <QToolBar>

#include <algorithm>
#include <memory>

namespace q::navigation {

using namespace mainwindow;
using documents::ChartInput;

namespace {

constexpr int MarketSection = 0, CompanySection = 1, ContractsSection = 2, RentalsSection = 3;
constexpr int ViewContract = 15;

// The report period of the run.
void setPeriod(MainContext& c, const QDate& from, const QDate& to)
{
    c.period.ReportFrom = from.startOfDay();
    c.period.ReportTo = to.startOfDay();
}

// The period window with an item's explanation; on OK its dates become the report period.
std::optional<foundation::Period> askItemPeriod(MainContext& c, const QStringList& lines)
{
    const std::optional<Answer> answer = ask(c, Ask::period(lines.join(u'\n')));
    if (!answer)
        return std::nullopt;
    setPeriod(c, answer->period.begin, answer->period.end);
    return answer->period;
}

// The questions of the chart items, in the order they are asked.
enum class Question { Suburbs, Styles, OneSuburb, OneStyle, Period, Streets };

// A pick-list question: the ticked entries as one comma list, whole (a style list is not cut, so that no style
// name reaches a chart in part); empty when OK was pressed with nothing ticked, which the charts take as all.
std::optional<QString> askPickList(MainContext& c, Question question)
{
    const bool suburbs = question == Question::Suburbs || question == Question::OneSuburb;
    const bool several = question == Question::Suburbs || question == Question::Styles;
    Ask a = suburbs
        ? Ask::choose(several ? QStringLiteral("Select suburbs") : QStringLiteral("Select a suburb"),
            several ? QStringLiteral("Suburb(s)") : QStringLiteral("Suburb"), QStringLiteral("mysuburbs.txt"), several)
        : Ask::choose(
            several ? QStringLiteral("Select styles of property") : QStringLiteral("Select a style of property"),
            several ? QStringLiteral("Style(s)") : QStringLiteral("Style"), QStringLiteral("style.txt"), several);
    a.whenEmpty = Ask::WhenEmpty::Search;
    const std::optional<Answer> answer = ask(c, a);
    if (!answer)
        return std::nullopt;
    return answer->text;
}

struct ChartItem {
    int section = 0;
    int item = 0;
    QList<Question> questions;
    QStringList periodLines;
    void (*open)(MainContext&, const ChartInput&) = nullptr;
};

QStringList periodLines(const char* first, const char* second, const char* fifth, const char* sixth)
{
    return {QStringLiteral("Select the period of time over which to"), QString::fromLatin1(first),
        QString::fromLatin1(second), QString(), QString::fromLatin1(fifth), QString::fromLatin1(sixth)};
}

QList<ChartItem> chartItems()
{
    using enum Question;
    const char* const dates = "date to Begin from and the date to End on.";
    return {
        {MarketSection, 0, {Suburbs, Styles, Period},
            periodLines("graph the market trends by choosing the", dates,
                "All properties listed and/or sold between and", "on these dates will be included in the graph"),
            documents::openMarketTrends},
        {MarketSection, 1, {Suburbs, Period},
            periodLines(" analyse the performance by choosing the", dates, "All listings that have sold between and on",
                "these dates will be included in the analyse"),
            sales::openCompanyPerformance},
        {MarketSection, 2, {OneSuburb, OneStyle}, {}, documents::openSaleCycle},
        {MarketSection, 3, {Suburbs, Period, Streets},
            periodLines("graph the street trends by choosing the", dates, "All properties sold between and on these",
                "dates will be included in the graph"),
            documents::openStreetPerformance},
        {CompanySection, 2, {Suburbs, Period},
            periodLines(" analyse the market share by choosing the", dates, "All listings and sales between and on",
                "these dates will be included in the analyse"),
            documents::openMarketShare},
    };
}

// Asks a chart item's questions; nullopt as soon as one is cancelled, before the later ones are asked.
// `streets` is the street-names box's text of the last time, kept for the run.
std::optional<ChartInput> askChart(MainContext& c, const ChartItem& chart, QString& streets)
{
    ChartInput in;
    for (Question question : chart.questions) {
        switch (question) {
        case Question::Suburbs:
        case Question::OneSuburb:
        case Question::Styles:
        case Question::OneStyle: {
            const std::optional<QString> chosen = askPickList(c, question);
            if (!chosen)
                return std::nullopt;
            (question == Question::Styles || question == Question::OneStyle ? in.StyleFilter : in.ChartSuburbs)
                = *chosen;
            break;
        }
        case Question::Period: {
            const std::optional<foundation::Period> period = askItemPeriod(c, chart.periodLines);
            if (!period)
                return std::nullopt;
            in.ReportFrom = period->begin;
            in.ReportTo = period->end;
            break;
        }
        case Question::Streets: {
            const std::optional<QString> typed = ui::prompts().inputText(
                c.window, QStringLiteral("Street names"), QStringLiteral("Enter the street names"), streets);
            if (!typed)
                return std::nullopt;
            streets = *typed;
            in.ChartStreets = *typed;
            break;
        }
        }
    }
    return in;
}

// The commission items: their reports and filters, and the last two lines of their explanation.
struct CommissionItem {
    int item = 0;
    CommissionRequest::Report report = CommissionRequest::Report::Statement;
    sales::ContractFilter filter;
    const char* lines[2];
};

const QList<CommissionItem>& commissionItems()
{
    using R = CommissionRequest::Report;
    const char* const unconditional = "     All income for unconditional contracts";
    static const QList<CommissionItem> items {
        {0, R::Statement, {},
            {"    All income for unconditional, conditional", "     contracts that will or have settled in"}},
        {2, R::Statement, {{}, QStringLiteral("NO")}, {unconditional, "        that will or have settled in"}},
        {3, R::Statement, {QStringLiteral("NO"), QStringLiteral("NO")},
            {unconditional, "              that have settled in"}},
        {4, R::Statement, {QStringLiteral("YES"), QStringLiteral("NO")},
            {unconditional, "              that will settled in"}},
        {5, R::Register, {{}, QStringLiteral("NO")}, {unconditional, "          that will or have settled in"}},
        {10, R::Statement, {QStringLiteral("YES"), QStringLiteral("YES")},
            {unconditional, "              that may settled in"}},
        {11, R::Register, {QStringLiteral("YES"), QStringLiteral("YES")},
            {unconditional, "             that may settled in"}},
    };
    return items;
}

// The sales lists of the Contracts section: the contracts settling in the period, as the main window's property
// list.
struct SalesList {
    int item = 0;
    QStringList periodLines;
    QStringList conditions; // after the settlement date within the period
    QString order;
    QString caption;
    QString emptyMessage;
};

QList<SalesList> salesLists()
{
    // An empty SETTDONE or UNCONDITIONAL counts as settled or unconditional, as stored contracts have it.
    const QString settledOrEmpty = QStringLiteral("(S.SETTDONE OR S.SETTDONE IS NULL)");
    const QString unconditionalOrEmpty = QStringLiteral("(S.UNCONDITIONAL OR S.UNCONDITIONAL IS NULL)");
    const QString unsettled = QStringLiteral("(S.SETTDONE = 0)");
    const QString byAddress = QStringLiteral("P.SUBURB,P.STREET,P.NUMBER,P.UNIT");
    const QString within = QStringLiteral("Select the period of time within which");
    return {
        {6, {within, QStringLiteral("the properties DID settled ")}, {settledOrEmpty, unconditionalOrEmpty}, byAddress,
            QStringLiteral("Settled sales"), QStringLiteral("No settlements in this period")},
        {7, {within, QStringLiteral("the properties WILL settle")}, {unsettled, unconditionalOrEmpty},
            QStringLiteral("S.SETTLEMENT"), QStringLiteral("Outstanding settlements"),
            QStringLiteral("No outstanding settlements in this period")},
        {8,
            {QStringLiteral("Select the period of time within which you"),
                QStringLiteral("the properties DID or WILL settle")},
            {unconditionalOrEmpty}, byAddress, QStringLiteral("Outstanding and settled properties"),
            QStringLiteral("No outstanding nor settlements in this period")},
        {12, {within, QStringLiteral("the properties MAY settle")},
            {unsettled, QStringLiteral("(S.UNCONDITIONAL = 0)")}, byAddress, QStringLiteral("Incomplete sales"),
            QStringLiteral("No sales in this period")},
    };
}

db::Select salesListStatement(const SalesList& list, const QDate& from, const QDate& to)
{
    db::Select st(QStringLiteral("P.*, S.*"));
    st.from(QStringLiteral("PROPERTY P, SETT S"))
        .where(QStringLiteral("(S.ID=P.ID)"))
        .where(QStringLiteral("(S.SETTLEMENT >= :START)"))
        .where(QStringLiteral("(S.SETTLEMENT <= :FINISH)"));
    for (const QString& condition : list.conditions)
        st.where(condition);
    return st.orderBy(list.order).bind(QStringLiteral("START"), from).bind(QStringLiteral("FINISH"), to);
}

// The list panel in front with the list, the details out of sight.
void showList(MainContext& c)
{
    Tproperties& w = Tproperties::of(c);
    hideDetails(c);
    w.detailPanel()->hide();
    w.bringListToFront(ListKind::Properties);
}

// A sales list with rows: the Print menu without its standard report sections, the function toolbar without the
// buttons that do not serve a list of contracts, and the list in front.
void showSalesList(MainContext& c)
{
    Tproperties& w = Tproperties::of(c);
    c.commands.setShown(QStringLiteral("Print"), true);
    for (const char* item : {"sr1", "pr1", "appreport", "lr1", "Sar1", "Rer1", "Ad1", "N2"})
        c.commands.setShown(QString::fromLatin1(item), false);
    w.toolBar(QStringLiteral("FunctionToolBar"))->setVisible(true);
    for (const char* button : {"TBback", "TBtaxmap", "TBsep4", "TBphone", "TBexpenditure", "TBweb", "TBactionplans",
             "TBlink", "TBPicGallery", "TBcma", "TBKeyProp"})
        c.commands.setShown(QString::fromLatin1(button), false);
    showList(c);
}

void runSalesList(MainContext& c, const SalesList& list)
{
    // The period is taken however the window is closed; the list is made only on OK.
    foundation::Tperioddlg dlg(c.window);
    dlg.setPrompt(list.periodLines.join(u'\n'));
    ui::prompts().exec(&dlg);
    setPeriod(c, dlg.startDate(), dlg.endDate());
    if (!dlg.ok())
        return;
    Tproperties::of(c).toolPanel(panel::Management)->setItemEnabled(ContractsSection, ViewContract, true);
    int rows = 0;
    {
        BusyCursor busy;
        rows = c.lists.show(
            {ListKind::Properties, salesListStatement(list, dlg.startDate(), dlg.endDate()), list.caption});
    }
    if (rows == 0) {
        ui::inform(c.window, list.emptyMessage);
        return;
    }
    showSalesList(c);
}

// "Our rentals": every rental property; the Print menu and the function toolbar stay as they are.
void ourRentals(MainContext& c)
{
    db::Select st(propertyListColumns());
    st.from(QStringLiteral("PROPERTY P"))
        .where(QStringLiteral("(UPPER(P.CLASS) LIKE ?)"), {QStringLiteral("RENTAL/LEASE")})
        .orderBy(propertyListOrder());
    int rows = 0;
    {
        BusyCursor busy;
        rows = c.lists.show({ListKind::Properties, st, QStringLiteral("Rentals")});
    }
    if (rows == 0) {
        ui::inform(c.window, QStringLiteral("No rentals available"));
        return;
    }
    showList(c);
}

// "View contract": the contract of the listed sale that the list stands on; the owner's pending tasks are read
// again afterwards, since the window writes tasks.
void viewContract(MainContext& c)
{
    showList(c);
    sales::ContractDisplay(c);
    contacts_diary::OpenClientsTasks2(c, c.data.propertyTable.value(QStringLiteral("NAMEID")));
}

// "Income & Expenses": the financial year that holds today is the period.
void incomeAndExpenses(MainContext& c)
{
    const QDate today = q::today();
    const auto [from, to] = sales::financialYear(today);
    setPeriod(c, from, to);
    bool ahead = false;
    {
        BusyCursor busy;
        ahead = sales::checksettlements(c.data.db(), today);
    }
    if (!ahead) {
        ui::inform(c.window, QStringLiteral("There no settlements. Time to sell something!"));
        return;
    }
    ChartInput in;
    in.ReportFrom = from;
    in.ReportTo = to;
    sales::openIncomeExpense(c, in);
}

void tenancySchedule(MainContext& c)
{
    std::optional<BusyCursor> busy(std::in_place);
    sales::TTenancyDlg schedule(c, c.window);
    schedule.setWindowTitle(QStringLiteral("Tenancy schedule"));
    centreOver(&schedule, mainArea(c));
    busy.reset();
    ui::prompts().exec(&schedule);
}

// An item that asks for a period and hands it on.
void addPeriodItem(PanelTable& table, int section, int item, const QStringList& lines,
    void (*open)(MainContext&, const QDate&, const QDate&), const char* file = __builtin_FILE(),
    int line = __builtin_LINE())
{
    table.add(
        panel::Management, section, item,
        [lines, open](MainContext& c, const Invocation&) {
            if (const std::optional<foundation::Period> period = askItemPeriod(c, lines))
                open(c, period->begin, period->end);
        },
        file, line);
}

} // namespace

std::optional<CommissionRequest> askCommission(MainContext& c, int item)
{
    const QList<CommissionItem>& items = commissionItems();
    const auto found
        = std::find_if(items.begin(), items.end(), [item](const CommissionItem& i) { return i.item == item; });
    if (found == items.end())
        return std::nullopt;
    const QStringList lines {QStringLiteral("Select the period of time over which to print the"),
        QStringLiteral("  income analysis for each rep by choosing the"),
        QStringLiteral("    date to Begin from and the date to End on."), QString(),
        QString::fromLatin1(found->lines[0]), QString::fromLatin1(found->lines[1]),
        QStringLiteral("   this period will be included in the reports")};
    const std::optional<foundation::Period> period = askItemPeriod(c, lines);
    if (!period)
        return std::nullopt;
    return CommissionRequest {found->report, period->begin, period->end, found->filter};
}

void addManagementPanel(PanelTable& table)
{
    const int p = panel::Management;
    // Every click: the advanced search window is closed, and the Print menu, the function toolbar, the details
    // and the list give way to the panel's own page, until the item shows what it made.
    table.setStart(p, [](MainContext& c, const Invocation&) {
        closeSearchWindow(c);
        Tproperties& w = Tproperties::of(c);
        c.commands.setShown(QStringLiteral("Print"), false);
        hideDetails(c);
        w.detailPanel()->hide();
        w.toolBar(QStringLiteral("FunctionToolBar"))->setVisible(false);
        w.bringToFront(CentrePanel::Message, QStringLiteral("Management"));
    });

    auto streets = std::make_shared<QString>();
    for (const ChartItem& chart : chartItems())
        table.add(p, chart.section, chart.item, [chart, streets](MainContext& c, const Invocation&) {
            if (const std::optional<ChartInput> in = askChart(c, chart, *streets))
                chart.open(c, *in);
        });
    table.add(p, CompanySection, 0, [](MainContext& c, const Invocation&) { incomeAndExpenses(c); });
    table.add(p, CompanySection, 1, [](MainContext& c, const Invocation&) { documents::openBusinessSources(c); });
    addPeriodItem(table, CompanySection, 3, {QStringLiteral("Select the period of time over which to create report")},
        sales::showPerformanceReport);

    // The commission items: the period and the filters, then the commission statement or the sales register.
    for (int item : {0, 2, 3, 4, 5, 10, 11})
        table.add(p, ContractsSection, item, [item](MainContext& c, const Invocation&) {
            const std::optional<CommissionRequest> asked = askCommission(c, item);
            if (!asked)
                return;
            if (asked->report == CommissionRequest::Report::Register)
                sales::showSettlementRegister(c, asked->ReportFrom, asked->ReportTo, asked->filter);
            else
                sales::showCommissionStatement(c, asked->ReportFrom, asked->ReportTo, asked->filter);
        });
    for (const SalesList& list : salesLists())
        table.add(p, ContractsSection, list.item, [list](MainContext& c, const Invocation&) { runSalesList(c, list); });
    addPeriodItem(table, ContractsSection, 13,
        {QStringLiteral("Select the period of time in which to display contract events")}, sales::showContractEvents);
    addPeriodItem(table, ContractsSection, 14,
        {QStringLiteral("Select the period of time in which to display finance due details")}, sales::showFinanceDue);
    table.add(p, ContractsSection, ViewContract, [](MainContext& c, const Invocation&) { viewContract(c); });

    table.add(p, RentalsSection, 0, [](MainContext& c, const Invocation&) { ourRentals(c); });
    table.add(p, RentalsSection, 1, [](MainContext& c, const Invocation&) { tenancySchedule(c); });
}

} // namespace q::navigation
