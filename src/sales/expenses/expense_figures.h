#pragma once
// The figures of the expense statements and status reports, apart from drawing: which amount of an expense a
// statement shows in which column, a property's totals and balances, a representative's budget for a period, and
// the status of the representatives' spending. All on exact money; the reports (expense_statements.h,
// expense_status.h) only lay them out.
#include "platform/base/money.h"
#include "platform/base/value.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace q::db {
class Database;
}

namespace q::sales {

// What an expense shows in the amount columns of a statement. An amount that is 0 or null shows nothing and adds
// nothing. A complimentary expense's cost goes under "Complementary" and never into the cost or the balances; the
// actual cost shows only beside a cost. TBA puts "TBA" in the cost column, whatever it would hold.
struct StatementAmounts {
    std::optional<Money> cost, complementary, contribution, pledge, actual;
    bool tba = false;
};
StatementAmounts statementAmounts(
    const Value& ADDCOST, bool COMPLEMENTARY, bool TBA, const Value& VENCON, const Value& PLEDGE, const Value& ADDREAL);

// The sums of one statement (a property, an account or a representative) and what its footer derives from them.
struct StatementTotals {
    Money cost, complementary, contribution, pledge, actual;

    void add(const StatementAmounts& amounts);
    Money pledgeBalance() const { return pledge - contribution; }
    Money costBalance() const { return cost - contribution; }
    Money actualBalance() const { return actual - contribution; }
    Money totalCost() const { return cost + complementary; } // "Total cost to date"
    Money totalActual() const { return actual + complementary; }
    bool operator==(const StatementTotals&) const = default;
};

// Money as the statements print it: "$ 1,234.50". A balance the vendor still owes (above 0) prints in
// parentheses, "($ 20.00)", and a negative one as it is; the total cost to date takes parentheses when negative.
QString statementMoney(Money amount);
QString balanceText(Money balance);
QString totalCostText(Money total);

// The twelve monthly amounts of a representative's `budget` row, January first.
using MonthlyBudget = std::array<Money, 12>;
inline const std::array<const char*, 12> budgetMonthFields {
    "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// A representative's budget for a period: the months from ReportFrom's to ReportTo's, both included, whatever the
// days; a period that crosses New Year (the financial year) wraps after December, and one longer than a year
// counts a month again for each year it covers. A period that ends before it begins has a budget of 0.
Money periodBudget(const MonthlyBudget& budget, const QDate& ReportFrom, const QDate& ReportTo);
// The `budget` rows by REPID (the first row of a REPID in stored order); a representative without one has none.
QHash<qint64, MonthlyBudget> budgetRows(db::Database& db);
// The period budget of every representative of the branch; one outside the branch, or without a row, has 0.
QHash<qint64, Money> branchBudgets(
    db::Database& db, const Value& CurrentBranch, const QDate& ReportFrom, const QDate& ReportTo);

// A budget balance: spending less budget. The reports print its absolute value, in red when the spending reached
// the budget (a difference of 0 or more).
struct BudgetBalance {
    Money spent, budget;
    Money difference() const { return spent - budget; }
    Money shown() const { return difference() < Money() ? -difference() : difference(); }
    bool red() const { return difference() >= Money(); }
};

// The status of one property (or of a representative's general account) in the status report on representative
// expenditure: contribution less cost is a credit when it is 0 or more, else a debit of the difference.
struct PropertyStatus {
    Value id; // the property; null for the general account
    Money cost, contribution;
    Money balance() const { return contribution - cost; }
    std::optional<Money> credit() const;
    std::optional<Money> debit() const;
};
struct RepresentativeStatus {
    Value repId;
    QList<PropertyStatus> properties; // in the report's order
    Money budget; // the period budget; 0 for a representative outside the branch or without a row
    Money debits() const; // the sum of the properties' debits
    BudgetBalance balance() const { return {debits(), budget}; }
};
// Every expense published from ReportFrom to ReportTo, by representative and then by property (general expenses
// under a null property), in the report's order: REPID, ID.
QList<RepresentativeStatus> representativeStatus(
    db::Database& db, const Value& CurrentBranch, const QDate& ReportFrom, const QDate& ReportTo);

// The expenditure status of one listed property: the sums of its property expenses (not general ones) and the
// balance, cost less contribution.
struct ExpenditureStatus {
    Money cost, contribution;
    Money balance() const { return cost - contribution; }
};
// For the given properties, read by one statement; a property without expenses is left out.
QHash<qint64, ExpenditureStatus> expenditureStatus(db::Database& db, const QList<qint64>& propertyIds);

} // namespace q::sales
