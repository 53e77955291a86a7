// The figures of the expense reports and the status reports over the small agency of expense_fixture.h: the
// period budget, the statements' balances, the representatives' credits and debits against their budgets, and
// the expenditure status of the expense window's properties.
#include "expense_fixture.h"
#include "sales/contract/contract_commands.h"
#include "sales/expenses/expense_figures.h"
#include "sales/expenses/expense_print.h"
#include "sales/expenses/expense_status.h"

#include <QPrinter>

namespace q::test {

namespace {

using namespace sales;

struct Status : ExpenseFixture { };

Money m(int64_t whole)
{
    return Money::whole(whole);
}

} // namespace

TEST_F(Status, thePeriodBudgetSumsTheMonthsCoveredWrappingAfterDecember)
{
    const MonthlyBudget jo = budgetRows(*s.data).value(7);
    const struct {
        QDate from, to;
        int64_t budget;
    } cases[] {
        {{2026, 3, 15}, {2026, 5, 2}, 300 + 400 + 500}, // whatever the days
        {{2026, 5, 1}, {2026, 5, 31}, 500},
        {{2025, 11, 1}, {2026, 2, 28}, 1100 + 1200 + 100 + 200}, // across New Year
        {{2025, 7, 1}, {2026, 6, 30}, 7800}, // the financial year
        {{2025, 5, 1}, {2026, 5, 31}, 7800 + 500}, // May twice
        {{2026, 5, 1}, {2026, 4, 30}, 0}, // ends before it begins
        {{}, {}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(periodBudget(jo, c.from, c.to), m(c.budget)) << c.from.toString().toStdString();
    // Only the branch's representatives have a budget in the reports; one without a row has 0.
    exec("INSERT INTO reps (REPID, AGENTID, REP) VALUES (11, 0, 'No Budget')");
    const QHash<qint64, Money> branch = branchBudgets(*s.data, 0, QDate(2026, 5, 1), QDate(2026, 5, 31));
    EXPECT_EQ(branch, (QHash<qint64, Money> {{7, m(500)}, {8, m(150)}, {11, m(0)}}));
}

TEST_F(Status, statementAmountsAndBalancesShowWhatTheVendorStillOwesInParentheses)
{
    StatementTotals t;
    t.add(statementAmounts(m(100), false, false, m(30), m(50), m(90)));
    t.add(statementAmounts(m(40), true, false, Value(), Value(), m(40))); // complimentary: no actual cost either
    const StatementAmounts tba = statementAmounts(m(0), false, true, Value(), Value(), Value());
    EXPECT_TRUE(tba.tba);
    EXPECT_FALSE(tba.cost);
    t.add(tba);
    EXPECT_EQ(t, (StatementTotals {m(100), m(40), m(30), m(50), m(90)}));
    EXPECT_EQ(balanceText(t.pledgeBalance()), "($ 20.00)");
    EXPECT_EQ(balanceText(t.costBalance()), "($ 70.00)");
    EXPECT_EQ(balanceText(m(0)), "$ 0.00");
    EXPECT_EQ(balanceText(m(-50)), "-$ 50.00");
    EXPECT_EQ(totalCostText(t.totalCost()), "$ 140.00");
    EXPECT_EQ(totalCostText(m(-5)), "($ 5.00)");
    // A budget spent exactly shows 0.00 in red; under budget shows the absolute difference in black.
    EXPECT_TRUE((BudgetBalance {m(500), m(500)}.red()));
    EXPECT_EQ((BudgetBalance {m(500), m(500)}.shown()), m(0));
    EXPECT_FALSE((BudgetBalance {m(200), m(500)}.red()));
    EXPECT_EQ((BudgetBalance {m(200), m(500)}.shown()), m(300));
}

TEST_F(Status, eachPropertyIsACreditOrADebitAndTheDebitsStandAgainstTheBudget)
{
    const QList<RepresentativeStatus> reps = representativeStatus(*s.data, 0, QDate(2026, 5, 1), QDate(2026, 5, 31));
    ASSERT_EQ(reps.size(), 2);
    // Jo Hart: general 1200 owed; property 1 costs 100 against 30 paid.
    EXPECT_EQ(reps[0].repId, Value(7));
    ASSERT_EQ(reps[0].properties.size(), 2);
    EXPECT_TRUE(reps[0].properties[0].id.isNull());
    EXPECT_EQ(reps[0].properties[0].debit(), m(1200));
    EXPECT_EQ(reps[0].properties[1].debit(), m(70));
    EXPECT_EQ(reps[0].debits(), m(1270));
    EXPECT_EQ(reps[0].balance().shown(), m(770));
    // Sam Wu: general 300 and property 1's complimentary 40 owed; property 2 paid 300 for 250: a credit of 50.
    ASSERT_EQ(reps[1].properties.size(), 3);
    EXPECT_EQ(reps[1].properties[2].credit(), m(50));
    EXPECT_EQ(reps[1].properties[2].debit(), std::nullopt);
    EXPECT_EQ(reps[1].debits(), m(340));
    EXPECT_EQ(reps[1].budget, m(150));
}

TEST_F(Status, theStatusReportPrintsCreditsDebitsAndTheGeneralAccount)
{
    const report::Report r = TExpenseStatusReportDlg(may());
    EXPECT_EQ(r.ownPaperSource(), std::optional<int>(QPrinter::Auto));
    const QList<QStringList> p = pages(r);
    ASSERT_EQ(p.size(), 2);
    EXPECT_TRUE(p[0].contains("Expense status for    1 May 2026 - 31 May 2026"));
    EXPECT_EQ(
        after(p[0], "GENERAL ACCOUNT", 4), QStringList({"15/05/2026", "Quarter page", "$ 1,200.00", "$ 1,200.00"}));
    EXPECT_EQ(after(p[0], "$ 0.00", 1), QStringList({"$ 70.00"})); // property 1's debit, after its TBA row
    EXPECT_EQ(after(p[0], "$ 70.00", 3), QStringList({"$ 1,270.00", "$ 500.00", "$ 770.00"}));
    EXPECT_EQ(after(p[1], "$ 300.00", 4, p[1].indexOf("5 HAY STREET")),
        QStringList({"$ 50.00", "$ 340.00", "$ 150.00", "$ 190.00"}));
}

TEST_F(Status, theGeneralAccountSetsEachRepresentativesGeneralExpensesAgainstTheBudget)
{
    expense(8, {}, 9, {}, "2026-05-21", 80, {}, {}, {}, "GENERAL"); // another branch's: no budget here
    expense(9, {}, 8, {}, "2026-05-22", 0, {}, {}, {}, "TBA");
    exec("UPDATE expenditure SET GENERAL = 1 WHERE AID = 9");
    const QList<QStringList> p = pages(TGeneralAccReportDlg(may()));
    ASSERT_EQ(p.size(), 3);
    EXPECT_TRUE(p[0].contains("Statement of general account for    1 May 2026 - 31 May 2026"));
    EXPECT_EQ(after(p[0], "Quarter page", 4), QStringList({"$ 1,200.00", "1200.00", "$ 500.00", "$ 700.00"}));
    EXPECT_EQ(after(p[1], "22/05/2026", 3).mid(2), QStringList({"TBA"}));
    EXPECT_EQ(after(p[1], "TBA", 3), QStringList({"300.00", "$ 150.00", "$ 150.00"}));
    EXPECT_EQ(after(p[2], "$ 80.00", 3), QStringList({"80.00", "$ 0.00", "$ 80.00"}));
}

TEST_F(Status, theExpenditureStatusListsEachPropertyOnceWithItsPropertyExpenses)
{
    // Never marked general: a property expense, as the window lists it.
    exec("UPDATE expenditure SET GENERAL = NULL WHERE AID = 2");
    ExpenseView view;
    view.properties = expenseProperties(ExpenseChoice::OurListingsWithVendorContribution, 0, 0).statement;
    const QList<qint64> keys = expensePropertyKeys(*s.data, view);
    EXPECT_EQ(keys, (QList<qint64> {1, 2})); // property 2 has two vendor contributions
    documents::ReportInput in = may().report;
    in.keys = keys;
    const QList<QStringList> p = pages(TAddStatusReportDlg(in));
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(after(p[0], "12/45 SMITH STREET", 6),
        QStringList({"Villa", "$450,000.00", "Sam Wu", "$30.00", "$140.00", "$110.00"}));
    EXPECT_EQ(after(p[0], "5 Hay Street", 4), QStringList({"Jo Hart", "$310.00", "$1,249.00", "$939.00"}));
    in.keys.clear();
    EXPECT_TRUE(pages(TAddStatusReportDlg(in)).isEmpty());
}

} // namespace q::test
