#include "sales/expenses/expense_lists.h"

#include "platform/db/database.h"
#include "platform/db/schema.h"

namespace q::sales {

namespace {

QString lookupText(db::Database& db, const char* sql, const char* table, const Value& key)
{
    if (key.isNull())
        return {};
    return db.scalar(QString::fromUtf8(sql).arg(db.qualified(table)), {key}).toText();
}

std::optional<qint64> lookupKey(db::Database& db, const QString& sql, const QList<Value>& values)
{
    db::Statement st = db.prepare(sql);
    for (int i = 0; i < values.size(); ++i)
        st.bind(i + 1, values[i]);
    if (!st.step() || st.isNull(0))
        return std::nullopt;
    return st.integer(0);
}

} // namespace

QStringList categoryNames(db::Database& db)
{
    return db.texts(QStringLiteral("SELECT CATEGORY FROM %1 WHERE CATEGORY IS NOT NULL ORDER BY UPPER(CATEGORY), rowid")
                        .arg(db.qualified("expensecategory")));
}

QStringList itemNames(db::Database& db, const std::optional<qint64>& category)
{
    const QString table = db.qualified("expenseitems");
    if (!category)
        return db.texts(
            QStringLiteral("SELECT ITEM FROM %1 WHERE ITEM IS NOT NULL ORDER BY UPPER(ITEM), rowid").arg(table));
    return db.texts(
        QStringLiteral(
            "SELECT ITEM FROM %1 I WHERE I.CATEGORY = ? AND I.ITEM IS NOT NULL ORDER BY UPPER(I.ITEM), rowid")
            .arg(table),
        {*category});
}

QStringList accountNames(db::Database& db)
{
    return db.texts(QStringLiteral("SELECT ACCNAME FROM %1 WHERE ACCNAME IS NOT NULL ORDER BY UPPER(ACCNAME), rowid")
                        .arg(db.qualified("addacc")));
}

QStringList representativeNames(db::Database& db, qint64 branch)
{
    return db.texts(
        QStringLiteral("SELECT REP FROM %1 WHERE AGENTID = ? AND REP IS NOT NULL ORDER BY UPPER(REP), rowid")
            .arg(db.qualified("reps")),
        {branch});
}

std::optional<qint64> findCategory(db::Database& db, const QString& name)
{
    return lookupKey(db,
        QStringLiteral("SELECT CATEGORYID FROM %1 WHERE UPPER(CATEGORY) = UPPER(?) ORDER BY rowid LIMIT 1")
            .arg(db.qualified("expensecategory")),
        {name});
}

std::optional<ItemChoice> findItem(db::Database& db, const QString& name, const std::optional<qint64>& category)
{
    QString sql = QStringLiteral("SELECT ITEMID, ITEM, COST FROM %1 WHERE ITEM = ?").arg(db.qualified("expenseitems"));
    if (category)
        sql += QStringLiteral(" AND CATEGORY = ?");
    db::Statement st = db.prepare(sql + QStringLiteral(" ORDER BY UPPER(ITEM), rowid LIMIT 1"));
    st.bind(1, name);
    if (category)
        st.bind(2, *category);
    if (!st.step())
        return std::nullopt;
    return ItemChoice {
        st.integer(0), st.value(1, db::FieldType::String).toText(), st.value(2, db::FieldType::Currency)};
}

std::optional<qint64> findRepresentative(db::Database& db, const QString& name, qint64 branch)
{
    return lookupKey(db,
        QStringLiteral("SELECT REPID FROM %1 WHERE AGENTID = ? AND UPPER(REP) = UPPER(?) ORDER BY UPPER(REP), rowid "
                       "LIMIT 1")
            .arg(db.qualified("reps")),
        {branch, name});
}

QString categoryName(db::Database& db, const Value& categoryId)
{
    return lookupText(db, "SELECT CATEGORY FROM %1 WHERE CATEGORYID = ?", "expensecategory", categoryId);
}

QString itemName(db::Database& db, const Value& itemId)
{
    return lookupText(db, "SELECT ITEM FROM %1 WHERE ITEMID = ?", "expenseitems", itemId);
}

QString representativeName(db::Database& db, const Value& repId)
{
    return lookupText(db, "SELECT REP FROM %1 WHERE REPID = ?", "reps", repId);
}

QString accountName(db::Database& db, const Value& accountNumber)
{
    return lookupText(db, "SELECT ACCNAME FROM %1 WHERE ACCNO = ?", "addacc", accountNumber);
}

std::optional<MonthBudgets> representativeBudget(db::Database& db, qint64 repId)
{
    db::Statement st = db.prepare(
        QStringLiteral("SELECT JAN, FEB, MAR, APR, MAY, JUN, JUL, AUG, SEP, OCT, NOV, DEC FROM %1 WHERE REPID = ? "
                       "ORDER BY rowid LIMIT 1")
            .arg(db.qualified("budget")));
    st.bind(1, repId);
    if (!st.step())
        return std::nullopt;
    MonthBudgets months;
    for (int m = 0; m < 12; ++m)
        months[m] = st.value(m, db::FieldType::Currency).toMoney();
    return months;
}

} // namespace q::sales
