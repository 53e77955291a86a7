// The rules of the expenses window without a screen: the GST split and what leaving a cost box writes, the two
// summaries of "Expenditure to Date", the caption, and the writes behind the boxes.
#include "platform/base/error.h"
#include "sales/expenses/expense_lists.h"
#include "sales/expenses/expense_rules.h"
#include "sales_fixture.h"

namespace q::test {

namespace {

Money m(const char* text)
{
    return Money::parse(QString::fromUtf8(text));
}

Value v(const char* text)
{
    return text ? Value(m(text)) : Value();
}

sales::ExpenseLine spent(
    const char* amount, const QDate& day, const char* paid = "0", const char* actual = "0", const char* pledge = "0")
{
    return {m(amount), m(paid), m(actual), m(pledge), day};
}

} // namespace

TEST(ExpenseRules, GstIsATenthOfTheCostAndTheCostTheAmountOverOnePointOne)
{
    struct Case {
        const char *withGst, *cost, *gst;
    };
    // Kept to the four decimals of a currency field, halves to even.
    for (const Case& k : {Case {"110", "100", "10"}, Case {"100", "90.9091", "9.0909"}, Case {"1", "0.9091", "0.0909"},
             Case {"0.0011", "0.001", "0.0001"}, Case {"-220", "-200", "-20"}, Case {"0", "0", "0"}})
        EXPECT_EQ(sales::splitGst(m(k.withGst)), (sales::GstSplit {m(k.cost), m(k.gst)})) << k.withGst;
    EXPECT_EQ(sales::gstOf(m("0.0005")), m("0")); // 0.00005 to even
    EXPECT_EQ(sales::gstOf(m("0.0015")), m("0.0002"));
}

TEST(ExpenseRules, LeavingACostBoxWritesTheOthers)
{
    using sales::ExpenseCosts;
    struct Case {
        const char* box;
        bool calculate;
        ExpenseCosts before, after;
    };
    const Case cases[] = {
        // "=": the split, and the actual cost always.
        {"=", true, {v(nullptr), v(nullptr), v("110"), v("5")}, {v("100"), v("10"), v("110"), v("110")}},
        {"=", false, {v("3"), v("0.3"), v("110"), v("5")}, {v("3"), v("0.3"), v("110"), v("110")}},
        {"=", true, {v("3"), v("0.3"), v(nullptr), v("5")}, {v(nullptr), v(nullptr), v(nullptr), v(nullptr)}},
        // "Cost": the GST when calculated, the sum; the actual cost keeps its value.
        {"Cost", true, {v("200"), v(nullptr), v(nullptr), v("150")}, {v("200"), v("20"), v("220"), v("150")}},
        {"Cost", false, {v("200"), v("15"), v("1"), v("150")}, {v("200"), v("15"), v("215"), v("150")}},
        // "+ GST": the sum.
        {"+ GST", true, {v("200"), v("5"), v("1"), v(nullptr)}, {v("200"), v("5"), v("205"), v(nullptr)}},
        // A scheduled expense holds only ADDCOST: neither box zeroes it.
        {"Cost", true, {v(nullptr), v(nullptr), v("500"), v(nullptr)}, {v(nullptr), v(nullptr), v("500"), v(nullptr)}},
        {"+ GST", true, {v(nullptr), v(nullptr), v("500"), v(nullptr)}, {v(nullptr), v(nullptr), v("500"), v(nullptr)}},
        // One part is enough to sum.
        {"+ GST", true, {v(nullptr), v("7"), v("500"), v(nullptr)}, {v(nullptr), v("7"), v("7"), v(nullptr)}},
    };
    for (const Case& k : cases) {
        const QString box = QString::fromUtf8(k.box);
        const ExpenseCosts after = box == u"=" ? sales::addCostLeft(k.before, k.calculate)
            : box == u"Cost"                   ? sales::costLeft(k.before, k.calculate)
                                               : sales::gstLeft(k.before);
        EXPECT_EQ(after, k.after) << k.box << " " << k.calculate << " " << k.before.ADDCOST.toText().toStdString();
    }
}

TEST(ExpenseRules, ThePropertySummarySetsEachFigureAgainstTheContribution)
{
    using sales::Tone;
    const QDate day(2026, 5, 1);
    // Cost 300, actual 200 (the contribution exactly), pledge 150: balances 100 red, 0 plain, -50 as 50 plain.
    const sales::Summary s = sales::SetSumProperty(
        {spent("100", day, "120", "150", "100"), spent("200", day, "80", "50", "50"), spent("0", QDate())});
    EXPECT_EQ(s[0][0], (sales::SummaryCell {m("300")}));
    EXPECT_EQ(s[0][1], (sales::SummaryCell {m("200")}));
    EXPECT_EQ(s[0][2], (sales::SummaryCell {m("150")}));
    for (int col = 0; col < 3; ++col)
        EXPECT_EQ(s[1][col], (sales::SummaryCell {m("200")}));
    EXPECT_EQ(s[2][0], (sales::SummaryCell {m("100"), Tone::Red}));
    EXPECT_EQ(s[2][1], (sales::SummaryCell {m("0"), Tone::Plain}));
    EXPECT_EQ(s[2][2], (sales::SummaryCell {m("50"), Tone::Plain}));
    EXPECT_EQ(s[2][0].text(), "$ 100.00");
    EXPECT_EQ((sales::SummaryCell {m("1234.5")}).text(), "$ 1,234.50");

    const sales::Summary empty = sales::SetSumProperty({});
    EXPECT_EQ(empty[2][0], (sales::SummaryCell {m("0"), Tone::Plain}));
}

TEST(ExpenseRules, TheRepresentativeSummaryCountsTheFinancialYearAndItsMonths)
{
    using sales::Tone;
    sales::MonthBudgets budget;
    for (int i = 0; i < 12; ++i)
        budget[i] = Money::whole(100 * (i + 1)); // JAN 100 ... DEC 1200; the year 7800
    // Spending from June 2025 to July 2026: the financial years 2024-25, 2025-26 and 2026-27 meet in them.
    const QList<sales::ExpenseLine> lines {spent("1000", QDate(2025, 6, 30)), spent("10", QDate(2025, 7, 1)),
        spent("20", QDate(2025, 12, 31)), spent("40", QDate(2026, 1, 15)), spent("300", QDate(2026, 4, 2)),
        spent("700", QDate(2026, 5, 29)), spent("5", QDate(2026, 6, 30)), spent("80", QDate(2026, 7, 1)),
        spent("999", QDate())};
    struct Case {
        QDate today;
        bool withBudget;
        const char *year, *last, *now; // spending
        const char *yearBudget, *lastBudget, *nowBudget;
    };
    const Case cases[] = {
        {QDate(2026, 5, 29), true, "1075", "300", "700", "7800", "400", "500"},
        // January: last month is December of the same financial year.
        {QDate(2026, 1, 10), true, "1075", "20", "40", "7800", "1200", "100"},
        // July: a new year, and no last month within it.
        {QDate(2026, 7, 20), true, "80", "0", "80", "7800", "0", "700"},
        {QDate(2025, 7, 1), true, "1075", "0", "10", "7800", "0", "700"},
        // June closes the year; without a budget row every budget is 0.
        {QDate(2026, 6, 30), false, "1075", "700", "5", "0", "0", "0"},
    };
    for (const Case& k : cases) {
        const sales::Summary s = sales::SetSumRep(lines, k.withBudget ? std::optional(budget) : std::nullopt, k.today);
        const QString at = k.today.toString(Qt::ISODate);
        EXPECT_EQ(s[0][0].value, m(k.year)) << at.toStdString();
        EXPECT_EQ(s[0][1].value, m(k.last)) << at.toStdString();
        EXPECT_EQ(s[0][2].value, m(k.now)) << at.toStdString();
        EXPECT_EQ(s[1][0].value, m(k.yearBudget)) << at.toStdString();
        EXPECT_EQ(s[1][1].value, m(k.lastBudget)) << at.toStdString();
        EXPECT_EQ(s[1][2].value, m(k.nowBudget)) << at.toStdString();
    }
    // The year's difference is always blue and absolute; a month over budget is red, under it plain and absolute.
    const sales::Summary may = sales::SetSumRep(lines, budget, QDate(2026, 5, 29));
    EXPECT_EQ(may[2][0], (sales::SummaryCell {m("6725"), Tone::Blue}));
    EXPECT_EQ(may[2][1], (sales::SummaryCell {m("100"), Tone::Plain}));
    EXPECT_EQ(may[2][2], (sales::SummaryCell {m("200"), Tone::Red}));
    // Without a budget everything spent is over it; a month with nothing spent balances at 0.
    const sales::Summary none = sales::SetSumRep(lines, std::nullopt, QDate(2026, 7, 20));
    EXPECT_EQ(none[2][0], (sales::SummaryCell {m("80"), Tone::Blue}));
    EXPECT_EQ(none[2][1], (sales::SummaryCell {m("0"), Tone::Plain}));
    EXPECT_EQ(none[2][2], (sales::SummaryCell {m("80"), Tone::Red}));
}

TEST(ExpenseRules, TheCaptionNamesThePropertyOrTheRepresentative)
{
    const sales::ExpenseAddress unit {QStringLiteral("         3"), QStringLiteral("        12"),
        QStringLiteral("SMITH STREET"), QStringLiteral("NORTH PERTH WA 6006")};
    EXPECT_EQ(sales::expenseAddress(unit, true), "3/12 Smith Street North Perth Wa 6006");
    EXPECT_EQ(sales::expenseAddress(unit, false), "3/12 SMITH STREET");
    EXPECT_EQ(sales::expenseAddress({{}, QStringLiteral("7"), QStringLiteral("HAY ST"), {}}, false), "7 HAY ST");
    EXPECT_EQ(sales::expenseCaption(QStringLiteral("Jo Bloggs")), "Expenses for - Jo Bloggs");
}

namespace {

// The master lists of a small agency, over the tables only.
struct ExpenseTables : SalesFixture {
    ExpenseTables()
    {
        exec("INSERT INTO expensecategory (CATEGORYID, CATEGORY) VALUES (1, 'Press'), (2, 'Internet')");
        exec("INSERT INTO expenseitems (ITEMID, ITEM, CATEGORY, COST) VALUES (10, 'Weekend paper', 1, 250), "
             "(11, 'weekend paper', 1, 99), (12, 'Weekend paper', 2, NULL), (13, 'Banner', 2, 40)");
        exec("INSERT INTO addacc (ACCNO, ACCNAME) VALUES ('WN-1', 'West News')");
        exec("INSERT INTO reps (REPID, AGENTID, REP) VALUES (1, 0, 'Jo Bloggs'), (2, 1, 'Jo Bloggs'), "
             "(3, 0, 'Al Able')");
        exec("INSERT INTO budget (REPID, JAN, DEC) VALUES (3, 1, 12)");
    }
    db::Database& db() { return *s.data; }
};

} // namespace

TEST_F(ExpenseTables, NamesAreFoundIgnoringCaseButAnItemAsStoredInItsCategory)
{
    EXPECT_EQ(sales::categoryNames(db()), (QStringList {"Internet", "Press"}));
    EXPECT_EQ(sales::findCategory(db(), "PRESS"), 1);
    EXPECT_EQ(sales::findCategory(db(), "Radio"), std::nullopt);

    const auto item = sales::findItem(db(), "Weekend paper", 1);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->ITEMID, 10);
    EXPECT_EQ(item->COST.toMoney(), Money::whole(250));
    EXPECT_EQ(sales::findItem(db(), "weekend paper", 1)->ITEMID, 11);
    EXPECT_EQ(sales::findItem(db(), "Weekend paper", 2)->COST.isNull(), true);
    EXPECT_EQ(sales::findItem(db(), "Banner", 1), std::nullopt);
    EXPECT_EQ(sales::itemNames(db(), 2), (QStringList {"Banner", "Weekend paper"}));
    EXPECT_EQ(sales::itemNames(db(), std::nullopt).size(), 4);

    // Only the branch's representatives.
    EXPECT_EQ(sales::findRepresentative(db(), "JO BLOGGS", 1), 2);
    EXPECT_EQ(sales::findRepresentative(db(), "al able", 1), std::nullopt);
    EXPECT_EQ(sales::representativeNames(db(), 0), (QStringList {"Al Able", "Jo Bloggs"}));

    EXPECT_EQ(sales::accountNumber(db(), "west NEWS"), "WN-1");
    EXPECT_EQ(sales::accountName(db(), "WN-1"), "West News");
    EXPECT_EQ(sales::categoryName(db(), Value()), "");

    const auto budget = sales::representativeBudget(db(), 3);
    ASSERT_TRUE(budget);
    EXPECT_EQ((*budget)[0], Money::whole(1));
    EXPECT_EQ((*budget)[11], Money::whole(12));
    EXPECT_EQ(sales::representativeBudget(db(), 1), std::nullopt);
}

TEST_F(ExpenseTables, NewExpensesAndAccountsTakeWhatIsStoredNow)
{
    // Another workstation's expense since this one last looked: the key follows it.
    exec("INSERT INTO expenditure (AID, ID) VALUES (41, 9)");
    EXPECT_EQ(sales::addExpense(db(), false, 7), 42);
    EXPECT_EQ(sales::addExpense(db(), true, 3), 43);
    EXPECT_EQ(count("SELECT COUNT(*) FROM expenditure WHERE AID = 42 AND ID = 7 AND REPID IS NULL AND GENERAL = 0 "
                    "AND TBA = 0 AND COMPLEMENTARY = 0 AND ADDCOST IS NULL"),
        1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM expenditure WHERE AID = 43 AND ID IS NULL AND REPID = 3 AND GENERAL = 1"), 1);

    // A number an expense could not hold is refused, and so is none.
    EXPECT_THROW(sales::addAccount(db(), QString(51, u'7'), "Long"), Error);
    EXPECT_THROW(sales::addAccount(db(), "", "Empty"), Error);
    sales::addAccount(db(), QString(50, u'7'), "Long");
    EXPECT_EQ(sales::accountNumber(db(), "long"), QString(50, u'7'));
}

} // namespace q::test
