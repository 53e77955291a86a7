// The advertising cost analysis: its figures on a small agency worked out by hand, and the window with its budget
// panel as the expenses window opens it, over the real main window (today Friday 29 May 2026).
#include "charts/chart_fixture.h"
#include "sales/expenses/advertising_analysis.h"
#include "sales/expenses/budgets.h"
#include "sales_fixture.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace q::test {

namespace {

using sales::SpendingBar;

SpendingBar bar(int x, const char* amount)
{
    return {x, Money::parse(QString::fromLatin1(amount))};
}

struct AdvertisingAnalysis : SalesFixture {
    void SetUp() override { open(); }
    mainwindow::MainContext& c() { return w->context(); }

    void expense(int aid, const Value& rep, const QDate& day, const char* cost)
    {
        exec("INSERT INTO expenditure (AID, REPID, \"DATE PUBLISHED\", ADDCOST) VALUES (?, ?, ?, ?)",
            {aid, rep, day, Money::parse(QString::fromLatin1(cost))});
    }
    Value stored(const QString& sql) { return s.data->scalar(sql); }

    // Opens the window as the expenses window does and hands it to the check.
    void analysis(const std::function<void(sales::TAdCostAnalysis&)>& check)
    {
        bool seen = false;
        prompts.dialogs[QStringLiteral("AdCostAnalysis")] = [&](QDialog* d) {
            seen = true;
            check(*qobject_cast<sales::TAdCostAnalysis*>(d));
            d->accept();
        };
        sales::openAdvertisingAnalysis(c());
        EXPECT_TRUE(seen);
    }
    static QLineEdit* box(sales::TAdCostAnalysis& a, const char* field)
    {
        auto* e = a.budgetPanel()->findChild<QLineEdit*>(QString::fromLatin1(field));
        EXPECT_TRUE(e) << field;
        return e;
    }
    // Types into a box and leaves it.
    static void type(QLineEdit* e, const QString& text)
    {
        e->setText(text);
        e->setModified(true);
        Q_EMIT e->editingFinished();
    }
};

TEST_F(AdvertisingAnalysis, spendingOfTheMonthAndOfTheYearSoFarByRepresentative)
{
    rep(1, 0, "John Smith");
    rep(2, 0, "Mary Jones");
    rep(3, 0, "Zed");
    rep(4, 1, "Bob Brown"); // another branch: in the totals, never a bar
    // Today 15 March 2024: the year runs from 1 July 2023, so far to 31 March 2024; 2024 has 29 February.
    expense(1, 1, QDate(2023, 7, 1), "100.40");
    expense(2, 1, QDate(2024, 2, 29), "50.25");
    expense(3, 2, QDate(2024, 2, 10), "0.25");
    expense(4, 2, QDate(2024, 3, 1), "200.10");
    expense(5, 2, QDate(2024, 3, 31), "10.00");
    expense(6, 4, QDate(2024, 3, 10), "5.00");
    expense(7, Value(), QDate(2023, 12, 1), "1000.00"); // nobody's: the total only
    expense(8, 1, QDate(2023, 6, 30), "999.00"); // the year before
    expense(9, 1, QDate(2024, 4, 1), "77.00"); // after this month: April only
    expense(10, 3, QDate(2024, 1, 10), "30.00");
    expense(11, 3, QDate(2024, 1, 11), "-30.00"); // Zed's year comes to nothing: a gap in his place
    const QDate today(2024, 3, 15);

    const sales::AdCostAnalysis march = sales::adCostAnalysis(*s.data, 0, 3, today);
    EXPECT_EQ(march.places, (QStringList {"Total", "John ", "Mary ", "Zed"}));
    EXPECT_EQ(march.yearFrom, QDate(2023, 7, 1));
    EXPECT_EQ(march.yearTo, QDate(2024, 3, 31));
    // 100.40 + 50.25 + 0.25 + 200.10 + 10 + 5 + 1000 + 30 - 30 = 1366.00; John 150.65, Mary 210.35.
    EXPECT_EQ(march.annual, (QList {bar(1, "1366"), bar(2, "150.65"), bar(3, "210.35")}));
    // March: 200.10 + 10 + 5 = 215.10, rounded; Mary's 210.10 exact.
    EXPECT_EQ(march.monthly, (QList {bar(1, "215"), bar(3, "210.10")}));

    // February: the 29th counts, the 1st of March does not; 50.50 rounds half to even.
    const sales::AdCostAnalysis february = sales::adCostAnalysis(*s.data, 0, 2, today);
    EXPECT_EQ(february.monthFrom, QDate(2024, 2, 1));
    EXPECT_EQ(february.monthTo, QDate(2024, 2, 29));
    EXPECT_EQ(february.monthly, (QList {bar(1, "50"), bar(2, "50.25"), bar(3, "0.25")}));
    EXPECT_EQ(february.annual, march.annual); // the year so far whatever month is viewed

    // December is of the year begun; April, still to come, is shown as it stands.
    EXPECT_EQ(sales::adCostAnalysis(*s.data, 0, 12, today).monthly, (QList {bar(1, "1000")}));
    EXPECT_EQ(sales::adCostAnalysis(*s.data, 0, 4, today).monthly, (QList {bar(1, "77"), bar(2, "77")}));
    // Another branch has its own representatives.
    EXPECT_EQ(sales::adCostAnalysis(*s.data, 1, 3, today).monthly, (QList {bar(1, "215"), bar(2, "5")}));
}

TEST_F(AdvertisingAnalysis, monthsAreNamedForTheFinancialYearAndFebruaryKeepsItsSpelling)
{
    const QList<sales::BudgetMonth> january = sales::budgetMonths(QDate(2026, 1, 5));
    ASSERT_EQ(january.size(), 12);
    EXPECT_EQ(january.first().caption, "July 2025");
    EXPECT_EQ(january.at(5).caption, "December 2025");
    EXPECT_EQ(january.at(6).caption, "January 2026");
    EXPECT_EQ(january.last().caption, "June 2026");
    EXPECT_EQ(january.at(7).field, "FEB");
    EXPECT_EQ(january.at(7).title, "Febuary");
    EXPECT_EQ(sales::budgetMonths(QDate(2026, 7, 1)).first().caption, "July 2026");
    EXPECT_EQ(sales::shortName("Zed"), "Zed");
    EXPECT_EQ(sales::shortName("Anne Marie Lee"), "Anne ");
}

TEST_F(AdvertisingAnalysis, withoutAMonthsBudgetThePanelOpensAndSavingAnalysesThisMonth)
{
    rep(1, 0, "John Smith");
    rep(2, 0, "Mary Jones");
    // A representative's budget row added before the agency's: the agency keeps a row of its own.
    exec("INSERT INTO budget (REPID, AGENTID, MAY) VALUES (1, 0, 999)");
    expense(1, 1, QDate(2026, 5, 4), "300.00");
    expense(2, 2, QDate(2025, 8, 1), "1500.00");

    analysis([&](sales::TAdCostAnalysis& a) {
        EXPECT_EQ(a.windowTitle(), "Expenditure analysis");
        EXPECT_FALSE(a.budgetPanel()->isHidden());
        EXPECT_EQ(a.statusLine()->text(), "");
        EXPECT_EQ(a.shownMonth(), 0);
        EXPECT_TRUE(a.chart()->series().isEmpty());
        EXPECT_EQ(a.chart()->title(), "Expenditure May");
        EXPECT_EQ(a.viewItem(6)->text(), "July 2025");
        EXPECT_EQ(a.viewItem(1)->text(), "February 2026");
        EXPECT_EQ(a.budgetPanel()->findChild<QLabel*>("LabelJUN")->text(), "June 2026");

        // Each month typed keeps the annual total in step; an unreadable amount is refused at its box.
        for (const char* field : {"JUL", "AUG", "SEP", "OCT", "NOV", "DEC", "JAN", "MAR", "APR", "MAY", "JUN"})
            type(box(a, field), "1000");
        EXPECT_EQ(a.panelStatus()->text(), "Annual budget :$ 11,000");
        type(box(a, "FEB"), "lots");
        EXPECT_TRUE(prompts.texts().contains("\"lots\" is not a valid amount for FEB."));
        EXPECT_EQ(box(a, "FEB")->text(), "");
        EXPECT_EQ(stored("SELECT \"AD BUDGET ANUAL\" FROM agentid WHERE AGENTID = 0").toMoney(), Money::whole(11000));

        a.saveBudget();
        EXPECT_TRUE(a.budgetPanel()->isHidden());
        EXPECT_EQ(a.statusLine()->text(), "Annual budget :$ 11,000");
        EXPECT_EQ(stored("SELECT \"AD BUDGET MONTH\" FROM agentid WHERE AGENTID = 0").toMoney(), Money::whole(1000));
        EXPECT_EQ(a.shownMonth(), 5);
        EXPECT_EQ(ChartFixture::told(a.chart()),
            (QStringList {"title Expenditure May", "bottom: Total|John |Mary ", "left Monthly 0-1000",
                "right Annual 0-11000", "bars Monthly: 300 300 0 #ff0000", "bars : 0 0 0 #ff0000",
                "bars : 0 0 0 #008000", "bars Annual: 1800 300 1500 #008000"}));

        // February has no budget: the panel opens, the chart is titled as it always was and weighed against 0.
        a.viewItem(1)->trigger();
        EXPECT_FALSE(a.budgetPanel()->isHidden());
        EXPECT_EQ(a.chart()->title(), "Expenditure Febuary");
        EXPECT_EQ(a.shownMonth(), 2);
        EXPECT_EQ(stored("SELECT \"AD BUDGET MONTH\" FROM agentid WHERE AGENTID = 0").toMoney(), Money());
    });
    EXPECT_EQ(stored("SELECT COUNT(*) FROM budget WHERE REPID = 0").toInteger(), 1);
    EXPECT_EQ(stored("SELECT JUL FROM budget WHERE REPID = 0").toMoney(), Money::whole(1000));
    EXPECT_EQ(stored("SELECT MAY FROM budget WHERE REPID = 1").toMoney(), Money::whole(999)); // not the agency's
}

TEST_F(AdvertisingAnalysis, aKnownBudgetAnalysesThisMonthAndSpendingPastItRaisesTheAxis)
{
    rep(1, 0, "John Smith");
    exec("INSERT INTO budget (REPID, AGENTID, MAY, JUN) VALUES (0, 0, 500, 700)");
    exec("UPDATE agentid SET \"AD BUDGET ANUAL\" = 1200, \"AD BUDGET MONTH\" = 700 WHERE AGENTID = 0");
    expense(1, 1, QDate(2026, 5, 4), "800.00"); // past May's 500
    expense(2, Value(), QDate(2026, 6, 1), "50.00"); // after this month: not in the year so far

    analysis([&](sales::TAdCostAnalysis& a) {
        EXPECT_TRUE(a.budgetPanel()->isHidden());
        EXPECT_EQ(a.statusLine()->text(), "Annual budget :$ 1,200");
        EXPECT_EQ(stored("SELECT \"AD BUDGET MONTH\" FROM agentid WHERE AGENTID = 0").toMoney(), Money::whole(500));
        const QStringList told = ChartFixture::told(a.chart());
        EXPECT_EQ(told.at(2), "left Monthly 0-1000"); // past the 500: 800 and room for its mark, rounded
        EXPECT_EQ(told.at(3), "right Annual 0-1200");
        EXPECT_EQ(told.at(4), "bars Monthly: 800 800 #ff0000");

        // June: its budget and its own spending; the year so far stays as it was.
        a.viewItem(5)->trigger();
        EXPECT_TRUE(a.budgetPanel()->isHidden());
        EXPECT_EQ(a.chart()->title(), "Expenditure June");
        const QStringList june = ChartFixture::told(a.chart());
        EXPECT_EQ(june.at(2), "left Monthly 0-700");
        EXPECT_EQ(june.at(4), "bars Monthly: 50 0 #ff0000");
        EXPECT_EQ(june.at(7), "bars Annual: 800 800 #008000");
        EXPECT_EQ(stored("SELECT \"AD BUDGET MONTH\" FROM agentid WHERE AGENTID = 0").toMoney(), Money::whole(700));

        a.budgetAllocations();
        EXPECT_FALSE(a.budgetPanel()->isHidden());
        EXPECT_EQ(box(a, "JUN")->text(), "$ 700.00");
        a.saveBudget(); // back to this month, and titled so
        EXPECT_EQ(a.shownMonth(), 5);
        EXPECT_EQ(a.chart()->title(), "Expenditure May");
    });
}

} // namespace

} // namespace q::test
