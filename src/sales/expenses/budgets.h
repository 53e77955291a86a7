#pragma once
// The budgets of the expenses: `budget` holds one row of twelve monthly amounts (JAN ... DEC) per representative,
// found by REPID; the row of REPID 0 is the agency's own advertising budget, whose annual total and analysed month
// are also kept in the own agency's settings (`agentid` AD BUDGET ANUAL and AD BUDGET MONTH). The budget windows
// count the financial year from 1 July to 30 June, the one that holds today.
#include "platform/base/money.h"
#include "platform/base/value.h"

#include <QDate>
#include <QList>
#include <QString>

namespace q::db {
class Database;
class DataSet;
} // namespace q::db

namespace q::sales {

// The REPID of the agency's own budget row.
inline constexpr qint64 AgencyBudget = 0;

// The field of a month (1 = January): "JAN" ... "DEC".
QString budgetField(int month);

// The year in which the financial year that holds the day began: this year from July, last year until June.
int financialYearStart(const QDate& day);

// A month of the financial year, July first: its number (1 = January), its field and its caption, the English
// name, a blank and the year ("July 2025", "January 2026"); `title` is the name alone as the analysis's title
// gives it, "Febuary" for February.
struct BudgetMonth {
    int month = 0;
    QString field;
    QString caption;
    QString title;
};
QList<BudgetMonth> budgetMonths(const QDate& today);
// The name of a month as the analysis titles it ("Febuary" for February).
QString analysisMonthName(int month);

// The twelve amounts of a budget row added up, an empty month counting 0.
q::Money annualBudget(const db::DataSet& row);
// A month's amount of a budget row; null when the month is empty.
Value monthBudget(const db::DataSet& row, int month);

// Makes the budget row of the representative (AgencyBudget: the agency) when `budget` has none: that REPID, the
// branch as AGENTID, every month empty. Answers whether it was made.
bool ensureBudgetRow(db::Database& db, qint64 repId, int branch);

} // namespace q::sales
