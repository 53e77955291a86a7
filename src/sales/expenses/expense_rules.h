#pragma once
// The rules of the expenses window, apart from the window: the GST split of an amount, what leaving a cost box
// writes, the two summaries of "Expenditure to Date", the window's caption, and the writes that add an expense,
// an advertising account or the expenses of a schedule. The window (expense_window.h) collects input, calls these
// and shows the result.
//
// An expense is an `expenditure` row: a property expense (ID the property, GENERAL false) or a general expense of a
// representative (ID null, REPID the representative, GENERAL true). ADDCOST is the cost including GST, SIMPLECOST
// and GST its two parts, ADDREAL the actual cost, VENCON and PLEDGE what the vendor paid and promised.
#include "platform/base/money.h"
#include "platform/base/value.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace q::db {
class Database;
}

namespace q::sales {

// --- GST

// An amount including GST split as the agency has always split it: the cost before GST is amount / 1.1 and the
// GST 10 per cent of that cost, each kept to the four decimals that a currency field holds (halves to even).
struct GstSplit {
    Money cost;
    Money gst;
    bool operator==(const GstSplit&) const = default;
};
GstSplit splitGst(Money withGst);
// 10 per cent of a cost before GST, to four decimals.
Money gstOf(Money cost);

// The four cost fields of an expense as they stand; null is an empty box.
struct ExpenseCosts {
    Value SIMPLECOST, GST, ADDCOST, ADDREAL;
    bool operator==(const ExpenseCosts&) const = default;
};
// "=" left after an edit: with "Calculate GST" the cost and GST follow from ADDCOST; the actual cost always does.
ExpenseCosts addCostLeft(ExpenseCosts costs, bool calculateGst);
// "Cost" left after an edit: with "Calculate GST" the GST follows from the cost; ADDCOST is their sum.
ExpenseCosts costLeft(ExpenseCosts costs, bool calculateGst);
// "+ GST" left after an edit: ADDCOST is the sum of cost and GST.
ExpenseCosts gstLeft(ExpenseCosts costs);
// Neither "Cost" nor "+ GST" changes ADDCOST while both are empty: an expense added from a schedule holds only its
// ADDCOST, and going through its boxes must not zero it.
// An item's usual cost taken as the cost before GST: what leaving an edited "Cost" writes, and the actual cost
// follows ADDCOST when it is empty, as leaving "=" would, so that the expense counts at once.
ExpenseCosts itemCostTaken(ExpenseCosts costs, Money cost, bool calculateGst);

// --- "Expenditure to Date"

// What the summaries read of an expense of the list; null amounts count 0.
struct ExpenseLine {
    Money ADDCOST, VENCON, ADDREAL, PLEDGE;
    QDate published; // DATE PUBLISHED; invalid when empty
};

enum class Tone { Plain, Red, Blue };
struct SummaryCell {
    Money value; // as shown: an absolute value where the rule shows one
    Tone tone = Tone::Plain;
    QString text() const; // "$ 1,234.50"
    bool operator==(const SummaryCell&) const = default;
};
// Three rows of three figures: the spending, what it is set against (the vendor's contribution or the budget) and
// the differences.
using Summary = std::array<std::array<SummaryCell, 3>, 3>;

// `SetSumProperty`, the property page: cost, actual cost and pledge; the contribution under each; the balances (each
// less the contribution), red with their value when above zero, otherwise their absolute value plain.
Summary SetSumProperty(const QList<ExpenseLine>& expenses);

// A representative's monthly budget, JAN to DEC; none when the representative has no `budget` row.
using MonthBudgets = std::array<Money, 12>;
// `SetSumRep`, the general page, over the financial year (1 July to 30 June) that holds today: the year's, last month's
// and this month's spending; the budgets of the same (the year's is the sum of all twelve months); spending less
// budget, the year's as its absolute value in blue, each month's red with its value when over budget, otherwise
// its absolute value plain. July has no last month within the year: its spending and budget are 0; January's last
// month is December.
Summary SetSumRep(const QList<ExpenseLine>& expenses, const std::optional<MonthBudgets>& budget, const QDate& today);

// --- the caption

// What the caption names a property by: "3/12 Smith Street" with the suburb, or without, unit and number as stored
// right-aligned.
struct ExpenseAddress {
    QString UNIT, NUMBER, STREET, SUBURB;
};
// "3/12 Smith Street Perth" with the suburb, proper-cased; without it, as stored ("3/12 SMITH STREET").
QString expenseAddress(const ExpenseAddress& a, bool withSuburb);
QString expenseCaption(const QString& subject); // "Expenses for - " + subject

// --- writes

// A new, empty expense of a property (GENERAL false) or, for a general expense, of a representative (GENERAL
// true); COMPLEMENTARY and TBA false, every other field null. Its key is the highest AID plus 1, taken in the
// inserting transaction. Answers the AID.
qint64 addExpense(db::Database& db, bool general, qint64 propertyOrRep);

// The ACCNO of the advertising account named so, ignoring case; none when there is none, so that a text naming no
// account (two names ticked in a choice, or none) leads to no other account.
std::optional<QString> accountNumber(db::Database& db, const QString& accountName);
// The longest account number an expense can hold (`expenditure` ACCNO).
constexpr int AccountNumberSize = 50;
// Adds the advertising account; a number longer than an expense can hold is refused (q::Error), as is an empty one.
void addAccount(db::Database& db, const QString& number, const QString& name);

// --- schedules

// A row of a schedule template (`expensetypes`) or of the schedule applied to a property (`expenseschedule`).
struct ScheduleRow {
    Value WEEK, CATEGORY, ITEM, COST;
    QDate COMMENCE;
};
// The schedules' names in name order, and whether a name is taken (ignoring case).
QStringList scheduleNames(db::Database& db);
bool scheduleNameTaken(db::Database& db, const QString& name);
// A new schedule: its `schedulenames` row and one template row holding only its name. One transaction; the key
// is the highest SCHEDULEID plus 1, taken there. An empty name is refused (q::Error): it would store rows that no
// schedule lists.
void addSchedule(db::Database& db, const QString& name);
// "Save As": the template rows of `from`, in week order, copied under the new name with its `schedulenames` row;
// a first row without COMMENCE is dated today first. One transaction.
void copySchedule(db::Database& db, const QString& from, const QString& name, const QDate& today);
// The template rows of a schedule in week order.
QList<ScheduleRow> scheduleTemplate(db::Database& db, const QString& name);

// The day a schedule row falls on: start + 7 x WEEK days.
QDate scheduleDay(const QDate& start, const Value& week);
// The rows applied to the property, in week order.
QList<ScheduleRow> appliedSchedule(db::Database& db, qint64 propertyId);
// Applies the template rows to the property from the start: each becomes an expense (ADDCOST the row's COST, DATE
// PUBLISHED its day, CATEGORY and ITEM of the row) and an applied row with COMMENCE the start. When the property
// has a schedule applied already it is replaced: each of its rows is deleted, with the property's own expense that
// it made (same ITEM and CATEGORY, dated on the row's day from the old start) where the row's day from the new
// start lies after today; expenses that a person re-dated stay. One transaction. Answers the AIDs added.
QList<qint64> applySchedule(
    db::Database& db, qint64 propertyId, const QList<ScheduleRow>& rows, const QDate& start, const QDate& today);

} // namespace q::sales
