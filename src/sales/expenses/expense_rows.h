#pragma once
// The rows of the expense reports: one statement over `expenditure` (A) with the expense's property (P, by ID:
// its first row), and the names that the reports print beside each expense: CATEGORYNAME, ITEMNAME, ACCNAME and
// REP (the expense's own representative), each read from the first row of its table with that key, null when
// there is none. Read as the layout reaches them.
#include "platform/base/value.h"
#include "platform/report/report.h"
#include "sales/expenses/expense_figures.h"

#include <QList>
#include <QString>

namespace q::sales {

class ExpenseRows {
public:
    ExpenseRows(const QString& condition, const QList<Value>& values);
    ExpenseRows& where(const QString& condition, const QList<Value>& values = {});
    // More result columns, each starting with ", ".
    ExpenseRows& columns(const QString& more);
    // The order; the expense's stored order breaks every tie.
    ExpenseRows& orderBy(const QString& order);
    // The property owner's mailing name and address, as MAILNAMES, MAILADDRESS and MAILSUBURB.
    ExpenseRows& withOwner();

    report::Rows read(db::Database& db) const;

private:
    QString selectList() const;
    QString fromClause() const;
    QString whereClause() const;

    QStringList conditions_;
    QList<Value> values_;
    QString columns_;
    QString order_;
    bool owner_ = false;
};

// What an expense row shows in the amount columns.
StatementAmounts expenseAmounts(const report::Row& row);
// The report declares the totals "cost", "complementary", "contribution", "pledge" and "actual" of the amounts its
// rows show; statementTotals reads those of a band's scope.
void addStatementTotals(report::Report& r);
StatementTotals statementTotals(const report::Row& row);

} // namespace q::sales
