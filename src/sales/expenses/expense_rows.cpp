#include "sales/expenses/expense_rows.h"

namespace q::sales {

using namespace q::report;

ExpenseRows::ExpenseRows(const QString& condition, const QList<Value>& values)
{
    where(condition, values);
}

ExpenseRows& ExpenseRows::where(const QString& condition, const QList<Value>& values)
{
    conditions_.append(u'(' + condition + u')');
    values_.append(values);
    return *this;
}

ExpenseRows& ExpenseRows::columns(const QString& more)
{
    columns_ += more;
    return *this;
}

ExpenseRows& ExpenseRows::orderBy(const QString& order)
{
    order_ = order;
    return *this;
}

QString ExpenseRows::sql() const
{
    return QStringLiteral(
        "SELECT A.AID, A.ID, A.ADDCOST, A.\"DATE PUBLISHED\", A.REPID, A.ADNO, A.ACCNO, A.VENCON, A.PLEDGE, "
        "A.ADDREAL, A.COMPLEMENTARY, A.TBA, A.GENERAL, A.CATEGORY, A.ITEM, P.UNIT, P.NUMBER, P.STREET, "
        "P.SUBURB, P.NAMEID, "
        "(SELECT C.CATEGORY FROM expensecategory C WHERE C.CATEGORYID = A.CATEGORY ORDER BY C.rowid LIMIT 1) "
        "AS CATEGORYNAME, "
        "(SELECT I.ITEM FROM expenseitems I WHERE I.ITEMID = A.ITEM ORDER BY I.rowid LIMIT 1) AS ITEMNAME, "
        "(SELECT X.ACCNAME FROM addacc X WHERE X.ACCNO = A.ACCNO ORDER BY X.rowid LIMIT 1) AS ACCNAME, "
        "(SELECT R.REP FROM reps R WHERE R.REPID = A.REPID ORDER BY R.rowid LIMIT 1) AS REP%1 "
        "FROM expenditure A LEFT JOIN property P "
        "ON P.rowid = (SELECT Q.rowid FROM property Q WHERE Q.ID = A.ID ORDER BY Q.rowid LIMIT 1) "
        "WHERE %2 ORDER BY %3A.rowid")
        .arg(columns_, conditions_.join(QStringLiteral(" AND ")),
            order_.isEmpty() ? QString() : order_ + QStringLiteral(", "));
}

Rows ExpenseRows::read(db::Database& db) const
{
    return Rows::of(db, sql(), values_);
}

StatementAmounts expenseAmounts(const Row& row)
{
    return statementAmounts(row.value(QStringLiteral("ADDCOST")), row.flag(QStringLiteral("COMPLEMENTARY")),
        row.flag(QStringLiteral("TBA")), row.value(QStringLiteral("VENCON")), row.value(QStringLiteral("PLEDGE")),
        row.value(QStringLiteral("ADDREAL")));
}

namespace {

Value amountValue(const std::optional<Money>& amount)
{
    return amount ? Value(*amount) : Value();
}

} // namespace

void addStatementTotals(Report& r)
{
    r.total(QStringLiteral("cost"), [](const Row& row) { return amountValue(expenseAmounts(row).cost); })
        .total(QStringLiteral("complementary"),
            [](const Row& row) { return amountValue(expenseAmounts(row).complementary); })
        .total(QStringLiteral("contribution"),
            [](const Row& row) { return amountValue(expenseAmounts(row).contribution); })
        .total(QStringLiteral("pledge"), [](const Row& row) { return amountValue(expenseAmounts(row).pledge); })
        .total(QStringLiteral("actual"), [](const Row& row) { return amountValue(expenseAmounts(row).actual); });
}

StatementTotals statementTotals(const Row& row)
{
    return {row.sum(QStringLiteral("cost")), row.sum(QStringLiteral("complementary")),
        row.sum(QStringLiteral("contribution")), row.sum(QStringLiteral("pledge")), row.sum(QStringLiteral("actual"))};
}

} // namespace q::sales
