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

ExpenseRows& ExpenseRows::withOwner()
{
    owner_ = true;
    return *this;
}

// Every table beside the expense is joined on a unique key, so each expense stays one row; a join reads each
// name once per row, where a subquery for each would search its table again for every column.
QString ExpenseRows::fromClause() const
{
    return QStringLiteral(
        " FROM expenditure A LEFT JOIN property P ON P.ID = A.ID "
        "LEFT JOIN expensecategory C ON C.CATEGORYID = A.CATEGORY LEFT JOIN expenseitems I ON I.ITEMID = A.ITEM "
        "LEFT JOIN addacc X ON X.ACCNO = A.ACCNO LEFT JOIN reps R ON R.REPID = A.REPID%1")
        .arg(owner_ ? QStringLiteral(" LEFT JOIN mailaddr M ON M.NAMEID = P.NAMEID") : QString());
}

QString ExpenseRows::selectList() const
{
    return QStringLiteral(
               "SELECT A.AID, A.ID, A.ADDCOST, A.\"DATE PUBLISHED\", A.REPID, A.ADNO, A.ACCNO, A.VENCON, A.PLEDGE, "
               "A.ADDREAL, A.COMPLEMENTARY, A.TBA, A.GENERAL, A.CATEGORY, A.ITEM, P.UNIT, P.NUMBER, P.STREET, "
               "P.SUBURB, P.NAMEID, C.CATEGORY AS CATEGORYNAME, I.ITEM AS ITEMNAME, X.ACCNAME AS ACCNAME, R.REP AS REP")
        + (owner_ ? QStringLiteral(", M.FULLNAMES AS MAILNAMES, M.ADDRESS AS MAILADDRESS, M.SUBURB AS MAILSUBURB")
                  : QString())
        + columns_;
}

QString ExpenseRows::whereClause() const
{
    return QStringLiteral(" WHERE ") + conditions_.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY ")
        + (order_.isEmpty() ? QString() : order_ + QStringLiteral(", ")) + QStringLiteral("A.rowid");
}

// A year of expenses runs to many thousand rows: the preview shows the first page once the keys are read, and
// the rows come a slice at a time as the layout reaches them.
Rows ExpenseRows::read(db::Database& db) const
{
    // Each slice asks the conditions again: an expense another workstation has since changed out of the
    // report's period, account or property is not printed in it.
    return Rows::keyed(db, QStringLiteral("SELECT A.rowid") + fromClause() + whereClause(), values_,
        selectList() + QStringLiteral(", A.rowid AS EXPENSEKEY") + fromClause()
            + QStringLiteral(" WHERE A.rowid IN (%1) AND ") + conditions_.join(QStringLiteral(" AND ")),
        values_, QStringLiteral("EXPENSEKEY"));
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
