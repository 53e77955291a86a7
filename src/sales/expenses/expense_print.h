#pragma once
// What the expenses window's Print and Mail menus run: the statements by the Print items' Tags (an account chosen
// first for Tags 9 and 10, then the report period), the expenditure status report of the window's properties,
// and the vendor statement letters. Each takes the window's state as it stands when the command starts.
#include "platform/report/report.h"
#include "sales/expenses/expense_statements.h"
#include "sales/expenses/expense_view.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace q::db {
class Database;
}
namespace q::mainwindow {
struct MainContext;
}

namespace q::sales {

// The statement form of a Print item's Tag, 0 to 12 (the last two the general-account and status reports); null
// for any other Tag.
using ExpenseStatement = report::Report (*)(const StatementInput&);
ExpenseStatement expenseStatement(int tag);
// Tags 9 and 10 print one account.
bool choosesAccount(int tag);

// The prompt of the period window before a statement.
const QStringList& statementPeriodPrompt();

// `statmentClick`: for Tags 9 and 10 the choice window "Select an account" over every ACCNAME in name order, then
// the period window; on OK the statement of the Tag over the period (its dates become the report period, even when
// the window is cancelled) is laid out and previewed.
void statmentClick(mainwindow::MainContext& c, const ExpenseView& view, int tag);

// The window's properties once each, in list order: a list that names a property once per expense (the listings
// with a vendor contribution) gives one row and one letter per property.
QList<qint64> expensePropertyKeys(db::Database& db, const ExpenseView& view);

// "&Expenditure status report": the status of the window's properties, previewed; no period is asked.
void expenditureStatusReport(mainwindow::MainContext& c, const ExpenseView& view);

// The Mail menu's "&This vendor" (the current property) and "&All properties on list": vendor_letters.h.
void mailVendorStatements(mainwindow::MainContext& c, const ExpenseView& view, bool allProperties);

} // namespace q::sales
