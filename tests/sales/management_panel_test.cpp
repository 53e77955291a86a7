// The Management panel through the real panel: each item's questions and what it opens, Cancel at each question,
// the sales lists and the rentals in the main window's list, "View contract", the financial year, and what access
// levels 2 and 3 reach.
#include "documents/charts/chart_frame.h"
#include "foundation/dialogs/choice_dialog.h"
#include "navigation/panels/management_panel.h"
#include "navigation/panels/panel_table.h"
#include "platform/base/textfile.h"
#include "platform/ui/list_panel.h"
#include "sales_fixture.h"

#include <QApplication>
#include <QChart>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace q::test {

namespace {

using mainwindow::CentrePanel;
using mainwindow::ListKind;
constexpr int Management = mainwindow::ManagementPanel;

const char* const chartWindows[] = {"ChartMarketTrendsDlg", "ChartCompanyPerformanceDlg", "ChartSaleCycleDlg",
    "ChartStreetPerformanceDlg", "ChartMarketShareDlg", "ChartIncomeexpenseDlg", "ChartBusinessSourcesdlg",
    "TContractEventsDlg", "TenancyDlg", "ContractDlg"};

struct ManagementPanel : SalesFixture {
    QStringList asked; // each question: the choice list's caption, the period window's explanation
    QStringList opened; // each window the items opened, with what it shows
    int cancelAt = -1; // the question answered with Cancel, counted from 0
    QStringList ticks {"WEMBLEY"};
    QDate begin {2026, 1, 1}, end {2026, 5, 31};

    ManagementPanel()
    {
        writeTextLines(root.path("text files/mysuburbs.txt"), {"WEMBLEY", "BAYSWATER"});
        writeTextLines(root.path("text files/style.txt"), {"TOWNHOUSE", "APARTMENT", "COTTAGE"});
        writeTextLines(root.path("text files/business source.txt"), {"Sign board", "Internet"});
        writeTextLines(root.path("text files/suburbs.txt"), {"WEMBLEY"});
        prompts.dialogs["TChoiceDlg"] = [this](QDialog* d) {
            auto* dlg = static_cast<foundation::TChoiceDlg*>(d);
            asked << dlg->windowTitle();
            const bool cancel = asked.size() - 1 == cancelAt;
            dlg->choices()->showPopup();
            for (const QString& e : ticks)
                if (!cancel && (dlg->multiChoice() || e == ticks.first()))
                    dlg->toggle(e);
            dlg->choices()->hidePopup();
            d->findChild<QPushButton*>(cancel ? "BitBtn2" : "BitBtn1")->click();
        };
        prompts.dialogs["perioddlg"] = [this](QDialog* d) {
            asked << d->findChild<QPlainTextEdit*>("Memo1")->toPlainText();
            d->findChild<QDateEdit*>("StartDate")->setDate(begin);
            d->findChild<QDateEdit*>("EndDate")->setDate(end);
            d->findChild<QPushButton*>(asked.size() - 1 == cancelAt ? "CancelBtn" : "OKBtn")->click();
        };
        for (const char* name : chartWindows)
            prompts.dialogs[name] = [this, name](QDialog* d) {
                QString shows = d->windowTitle();
                if (auto* chart = qobject_cast<documents::ChartWindow*>(d))
                    shows = chart->chart(0)->title();
                else if (QString(name) == "ContractDlg")
                    shows = data().propertyTable.value("ID").toText();
                opened << QString(name) + ": " + shows;
                d->reject();
            };
        // A listing of Wembley in the period, for the charts that need one.
        house(90, "         9", "HAY STREET", "WEMBLEY", 900);
        exec("UPDATE property SET LISTED = '2026-03-01', REDUCTION = 500000, STYLE = 'TOWNHOUSE' WHERE ID = 90");
        exec("INSERT INTO agency (ID, AGENTID) VALUES (90, 0)");
        open();
        panel(Management);
    }
    void click(int section, int item)
    {
        w->commands().runPanelItem(navigation::panelHandler(Management), section, item);
    }
    bool enabled(int section, int item) { return tools(Management)->isItemEnabled(section, item); }
    QList<qint64> listed()
    {
        db::Query& q = lists().query(ListKind::Properties);
        return q.isOpen() ? mainwindow::CurrentList::keysOf(q, "ID") : QList<qint64>();
    }
    QString front() { return w->centrePanel(w->frontPanel())->caption(); }
    std::pair<QDate, QDate> period()
    {
        return {w->context().period.ReportFrom.date(), w->context().period.ReportTo.date()};
    }
    void contract(
        qint64 id, const QString& suburb, const char* settlement, const Value& settled, const Value& unconditional)
    {
        house(id, "         1", "MAIN ROAD", suburb, id * 10);
        exec("UPDATE property SET SALE = 450000, SOLD = '2026-04-01' WHERE ID = ?", {id});
        exec("INSERT INTO sett (ID, SETTLEMENT, SETTDONE, UNCONDITIONAL) VALUES (?, ?, ?, ?)",
            {id, settlement, settled, unconditional});
    }
    int previews() const
    {
        int n = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            n += widget->inherits("q::report::TSimplePreviewDlg") && widget->isVisible() ? 1 : 0;
        return n;
    }
};

const QString periodA
    = "Select the period of time over which to\ngraph the market trends by choosing the\ndate to Begin "
      "from and the date to End on.\n\nAll properties listed and/or sold between and\non these dates "
      "will be included in the graph";
const QString periodB = "Select the period of time over which to\n analyse the performance by choosing the\ndate to "
                        "Begin from and the date to End on.\n\nAll listings that have sold between and on\nthese dates "
                        "will be included in the analyse";
const QString periodC
    = "Select the period of time over which to\ngraph the street trends by choosing the\ndate to Begin "
      "from and the date to End on.\n\nAll properties sold between and on these\ndates will be "
      "included in the graph";
const QString periodD = "Select the period of time over which to\n analyse the market share by choosing the\ndate to "
                        "Begin from and the date to End on.\n\nAll listings and sales between and on\nthese dates will "
                        "be included in the analyse";

struct ChartCase {
    int section, item;
    QStringList questions; // the street-names box last, as "Street names"
    QString window;
};

const QList<ChartCase> chartCases {
    {0, 0, {"Select suburbs", "Select styles of property", periodA}, "ChartMarketTrendsDlg"},
    {0, 1, {"Select suburbs", periodB}, "ChartCompanyPerformanceDlg"},
    {0, 2, {"Select a suburb", "Select a style of property"}, "ChartSaleCycleDlg"},
    {0, 3, {"Select suburbs", periodC, "Street names"}, "ChartStreetPerformanceDlg"},
    {1, 2, {"Select suburbs", periodD}, "ChartMarketShareDlg"},
};

} // namespace

TEST_F(ManagementPanel, TheSeparatorsAndViewContractStartDisabled)
{
    for (int item = 0; item < 16; ++item) {
        const bool waiting = QList<int> {1, 9, 15}.contains(item);
        EXPECT_EQ(enabled(2, item), !waiting) << item;
    }
    for (int section : {0, 1, 3})
        for (int item = 0; item < tools(Management)->itemCount(section); ++item)
            EXPECT_TRUE(enabled(section, item)) << section << "." << item;
    // A separator clicked all the same does nothing.
    click(2, 1);
    click(2, 9);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(ManagementPanel, EachChartAsksItsQuestionsInOrderAndOpensItsWindowOverThePeriod)
{
    for (const ChartCase& chart : chartCases) {
        asked.clear();
        opened.clear();
        prompts.inputs = {QStringLiteral("HAY")};
        click(chart.section, chart.item);
        QStringList expected = chart.questions;
        expected.removeAll("Street names");
        EXPECT_EQ(asked, expected) << chart.window.toStdString();
        ASSERT_EQ(opened.size(), 1) << chart.window.toStdString() << prompts.texts().join("|").toStdString();
        EXPECT_TRUE(opened[0].startsWith(chart.window));
        if (chart.window != "ChartSaleCycleDlg") {
            EXPECT_EQ(period(), std::make_pair(begin, end));
        }
    }
    click(1, 1);
    EXPECT_EQ(opened.last(), "ChartBusinessSourcesdlg: Business sources");
    // Whatever a chart did, the panel's own page is in front again, without the Print menu or the toolbar.
    EXPECT_EQ(w->frontPanel(), CentrePanel::Message);
    EXPECT_EQ(front(), "Management");
    EXPECT_FALSE(shown("Print"));
    EXPECT_FALSE(barShown("FunctionToolBar"));
}

TEST_F(ManagementPanel, CancelInAnyQuestionEndsTheItemWithoutTheLaterQuestions)
{
    for (const ChartCase& chart : chartCases)
        for (int at = 0; at < chart.questions.size(); ++at) {
            asked.clear();
            opened.clear();
            const bool streets = chart.questions[at] == "Street names";
            cancelAt = streets ? -1 : at;
            prompts.inputs = {streets ? std::optional<QString>() : QStringLiteral("HAY")};
            w->context().period = {};
            click(chart.section, chart.item);
            EXPECT_EQ(asked.size(), streets ? at : at + 1) << chart.window.toStdString() << " " << at;
            EXPECT_TRUE(opened.isEmpty()) << chart.window.toStdString() << " " << at;
            // A period cancelled is not taken.
            if (chart.questions[at].startsWith("Select the period")) {
                EXPECT_FALSE(w->context().period.ReportFrom.isValid());
            }
        }
}

TEST_F(ManagementPanel, TheStyleListReachesTheChartWholeAndTheStreetNamesAreRememberedForTheRun)
{
    ticks = {"TOWNHOUSE", "APARTMENT", "COTTAGE"};
    click(0, 0);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].toUpper().contains("APARTMENT,COTTAGE,TOWNHOUSE")) << opened[0].toStdString();

    prompts.inputs = {QStringLiteral("HAY,MAIN")};
    click(0, 3);
    prompts.inputs = {std::optional<QString>()};
    click(0, 3);
    EXPECT_EQ(prompts.initials, QStringList({"", "HAY,MAIN"}));
}

TEST_F(ManagementPanel, IncomeAndExpensesTakesTheFinancialYearThatHoldsToday)
{
    clock.set(QDateTime(QDate(2024, 6, 15), QTime(9, 0)));
    click(1, 0);
    EXPECT_EQ(period(), std::make_pair(QDate(2023, 7, 1), QDate(2024, 6, 30)));
    EXPECT_EQ(prompts.texts(), QStringList({"There no settlements. Time to sell something!"}));
    EXPECT_TRUE(opened.isEmpty());

    contract(1, "WEMBLEY", "2024-08-01", false, true);
    clock.set(QDateTime(QDate(2024, 7, 1), QTime(9, 0)));
    click(1, 0);
    EXPECT_EQ(period(), std::make_pair(QDate(2024, 7, 1), QDate(2025, 6, 30)));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].startsWith("ChartIncomeexpenseDlg"));
}

TEST_F(ManagementPanel, TheSalesListsShowTheContractsSettlingInThePeriod)
{
    contract(1, "WEMBLEY", "2026-05-10", true, true);
    contract(2, "BAYSWATER", "2026-06-05", false, true);
    contract(3, "ALBANY", "2026-05-20", Value(), Value()); // empty: settled and unconditional
    contract(4, "CLAREMONT", "2026-06-01", false, false);
    contract(5, "ALBANY", "2026-08-01", false, true); // after the period
    begin = QDate(2026, 5, 1);
    end = QDate(2026, 6, 30);
    const struct {
        int item;
        QString explanation;
        QList<qint64> rows;
        QString caption;
    } cases[] {
        {6, "Select the period of time within which\nthe properties DID settled ", {3, 1}, "Settled sales"},
        {7, "Select the period of time within which\nthe properties WILL settle", {2}, "Outstanding settlements"},
        {8, "Select the period of time within which you\nthe properties DID or WILL settle", {3, 2, 1},
            "Outstanding and settled properties"},
        {12, "Select the period of time within which\nthe properties MAY settle", {4}, "Incomplete sales"},
    };
    for (const auto& c : cases) {
        asked.clear();
        click(2, c.item);
        EXPECT_EQ(asked, QStringList({c.explanation}));
        EXPECT_EQ(listed(), c.rows) << c.item;
        EXPECT_EQ(w->frontPanel(), CentrePanel::Properties);
        EXPECT_EQ(front(), c.caption);
        EXPECT_EQ(lists().countText(), QString::number(c.rows.size()) + " Records");
        EXPECT_EQ(period(), std::make_pair(begin, end));
        // The Print menu without its standard report sections; the function toolbar without the buttons that do
        // not serve a list of contracts.
        EXPECT_TRUE(shown("Print"));
        for (const char* item : {"sr1", "pr1", "appreport", "lr1", "Sar1", "Rer1", "Ad1", "N2"})
            EXPECT_FALSE(shown(item)) << item;
        EXPECT_TRUE(barShown("FunctionToolBar"));
        for (const char* button : {"TBback", "TBtaxmap", "TBsep4", "TBphone", "TBexpenditure", "TBweb", "TBactionplans",
                 "TBlink", "TBPicGallery", "TBcma", "TBKeyProp"})
            EXPECT_FALSE(shown(button)) << button;
        EXPECT_FALSE(w->detailPanel()->isVisible());
    }
    EXPECT_TRUE(prompts.messages.isEmpty());
    // Another panel has its toolbar back, with the key-property button.
    panel(mainwindow::ListingsPanel);
    EXPECT_TRUE(shown("TBKeyProp"));
}

TEST_F(ManagementPanel, AnEmptySalesListSaysSoAndACancelledPeriodStillBecomesTheReportPeriod)
{
    contract(1, "WEMBLEY", "2026-05-10", true, true);
    begin = QDate(2020, 1, 1);
    end = QDate(2020, 12, 31);
    const QList<std::pair<int, QString>> empty {{6, "No settlements in this period"},
        {7, "No outstanding settlements in this period"}, {8, "No outstanding nor settlements in this period"},
        {12, "No sales in this period"}};
    // Cancel leaves "View contract" as it was, builds no list, and takes the dates all the same.
    cancelAt = 0;
    click(2, 6);
    EXPECT_EQ(period(), std::make_pair(begin, end));
    EXPECT_FALSE(enabled(2, 15));
    EXPECT_FALSE(lists().query(ListKind::Properties).isOpen());
    EXPECT_TRUE(prompts.messages.isEmpty());
    cancelAt = -1;
    for (const auto& [item, message] : empty) {
        prompts.messages.clear();
        asked.clear();
        click(2, item);
        EXPECT_EQ(prompts.texts(), QStringList({message}));
        EXPECT_TRUE(listed().isEmpty());
        EXPECT_EQ(lists().countText(), "");
        EXPECT_EQ(w->frontPanel(), CentrePanel::Message);
    }
    // A confirmed period enables "View contract", rows or none.
    EXPECT_TRUE(enabled(2, 15));
}

TEST_F(ManagementPanel, ViewContractShowsTheContractOfTheListedSaleTheListStandsOn)
{
    contract(1, "WEMBLEY", "2026-05-10", true, true);
    contract(3, "ALBANY", "2026-05-20", true, true);
    click(2, 6);
    ASSERT_EQ(listed(), (QList<qint64> {3, 1}));
    ASSERT_TRUE(enabled(2, 15));
    click(1, 1); // another item hides the list meanwhile
    opened.clear();
    click(2, 15);
    EXPECT_EQ(opened, QStringList({"ContractDlg: 3"}));
    EXPECT_EQ(w->frontPanel(), CentrePanel::Properties);
    EXPECT_TRUE(enabled(2, 15));
}

TEST_F(ManagementPanel, OurRentalsListsEveryRentalPropertyAndSaysWhenThereIsNone)
{
    click(3, 0);
    EXPECT_EQ(prompts.texts(), QStringList({"No rentals available"}));
    EXPECT_EQ(lists().countText(), "");

    house(1, "         5", "LORD STREET", "PERTH", 10);
    house(2, "         2", "HAY STREET", "PERTH", 20);
    house(3, "         7", "HAY STREET", "PERTH", 30);
    exec("UPDATE property SET CLASS = 'Rental/Lease' WHERE ID IN (1, 2)");
    exec("UPDATE property SET CLASS = 'RENTAL/LEASE WANTED' WHERE ID = 3");
    prompts.messages.clear();
    click(3, 0);
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_EQ(listed(), (QList<qint64> {2, 1}));
    EXPECT_EQ(front(), "Rentals");
    EXPECT_EQ(lists().countText(), "2 Records");
    // The Print menu and the function toolbar stay as the panel has them.
    EXPECT_FALSE(shown("Print"));
    EXPECT_FALSE(barShown("FunctionToolBar"));
}

TEST_F(ManagementPanel, TheReportsAndWindowsOfAPeriodAndTheTenancySchedule)
{
    click(1, 3);
    EXPECT_EQ(asked, QStringList({"Select the period of time over which to create report"}));
    EXPECT_EQ(previews(), 1);

    asked.clear();
    click(2, 13);
    EXPECT_EQ(asked, QStringList({"Select the period of time in which to display contract events"}));
    EXPECT_EQ(opened, QStringList({"TContractEventsDlg: Contract event map"}));

    asked.clear();
    click(2, 14);
    EXPECT_EQ(asked, QStringList({"Select the period of time in which to display finance due details"}));
    EXPECT_EQ(prompts.texts(), QStringList({"There are no outstanding finance requirements in this period"}));

    opened.clear();
    click(3, 1);
    EXPECT_EQ(opened, QStringList({"TenancyDlg: Tenancy schedule"}));

    // The commission statement and the sales register, over a period without contracts.
    prompts.messages.clear();
    click(2, 3);
    click(2, 11);
    EXPECT_EQ(prompts.texts(),
        QStringList(
            {"There are no commissions in this period", "There were no settlements due or occuring in this period"}));

    // Cancelled, a period item opens nothing.
    cancelAt = 0;
    asked.clear();
    click(1, 3);
    asked.clear();
    click(2, 13);
    EXPECT_EQ(previews(), 1);
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(ManagementPanel, EveryClickClosesTheAdvancedSearchWindow)
{
    QPointer<QWidget> search = new QWidget(w.get());
    w->setSearchWindow(search);
    click(3, 0);
    EXPECT_TRUE(search.isNull());
    EXPECT_FALSE(action("TBback")->isEnabled());
}

TEST_F(ManagementPanel, TheCommissionItemsAskTheirPeriodAndStoreTheirFilters)
{
    using R = navigation::CommissionRequest::Report;
    const QString first = "Select the period of time over which to print the\n  income analysis for each rep by "
                          "choosing the\n    date to Begin from and the date to End on.\n\n";
    const QString last = "\n   this period will be included in the reports";
    const QString unconditional = "     All income for unconditional contracts\n";
    const struct {
        int item;
        QString lines;
        QString unsettled, conditional;
        R report;
    } cases[] {
        {0, "    All income for unconditional, conditional\n     contracts that will or have settled in", "", "",
            R::Statement},
        {2, unconditional + "        that will or have settled in", "", "NO", R::Statement},
        {3, unconditional + "              that have settled in", "NO", "NO", R::Statement},
        {4, unconditional + "              that will settled in", "YES", "NO", R::Statement},
        {5, unconditional + "          that will or have settled in", "", "NO", R::Register},
        {10, unconditional + "              that may settled in", "YES", "YES", R::Statement},
        {11, unconditional + "             that may settled in", "YES", "YES", R::Register},
    };
    for (const auto& c : cases) {
        asked.clear();
        const std::optional<navigation::CommissionRequest> r = navigation::askCommission(w->context(), c.item);
        ASSERT_TRUE(r) << c.item;
        EXPECT_EQ(asked, QStringList({first + c.lines + last})) << c.item;
        EXPECT_EQ(r->filter, (sales::ContractFilter {c.unsettled, c.conditional})) << c.item;
        EXPECT_EQ(r->report, c.report) << c.item;
        EXPECT_EQ(std::make_pair(r->ReportFrom, r->ReportTo), std::make_pair(begin, end));
        EXPECT_EQ(period(), std::make_pair(begin, end));
    }
    asked.clear();
    cancelAt = 0;
    w->context().period = {};
    EXPECT_FALSE(navigation::askCommission(w->context(), 4));
    EXPECT_FALSE(w->context().period.ReportFrom.isValid());
    EXPECT_FALSE(navigation::askCommission(w->context(), 6)); // a sales list, asked nothing
    EXPECT_EQ(asked.size(), 1);
}

struct ManagementPanelLevels : ManagementPanel, ::testing::WithParamInterface<int> { };

TEST_P(ManagementPanelLevels, LevelsTwoAndThreeReachNeitherCompanyPerformanceNorContracts)
{
    // The window of the fixture is made again for a salesperson of the level.
    w.reset();
    asUser("SAM WU", 8, GetParam());
    open();
    panel(Management);
    EXPECT_TRUE(w->isSectionWithdrawn(Management, 1));
    EXPECT_TRUE(w->isSectionWithdrawn(Management, 2));
    for (int item : {0, 1, 2, 3})
        click(1, item);
    for (int item : {6, 7, 8, 12, 13, 14, 15})
        click(2, item);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_EQ(previews(), 0);
    // The market analysis and the rentals stay theirs.
    click(0, 2);
    click(3, 1);
    EXPECT_EQ(opened.size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Restricted, ManagementPanelLevels, ::testing::Values(2, 3));

} // namespace q::test
