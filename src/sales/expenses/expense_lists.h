#pragma once
// The master lists that the expense boxes pick from and show by name: categories, items, advertising accounts,
// the branch's representatives, and a representative's budget. Names are found ignoring case, except an item's,
// which must match as stored; lists are in name order.
#include "platform/base/value.h"
#include "sales/expenses/expense_rules.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace q::db {
class Database;
}

namespace q::sales {

QStringList categoryNames(db::Database& db);
// The items of a category in name order; every item when no category is given.
QStringList itemNames(db::Database& db, const std::optional<qint64>& category);
QStringList accountNames(db::Database& db);
QStringList representativeNames(db::Database& db, qint64 branch);

std::optional<qint64> findCategory(db::Database& db, const QString& name);
// An item as the Item box takes it: ITEMID, its name for TYPE, and its usual cost before GST (null when none).
struct ItemChoice {
    qint64 ITEMID = 0;
    QString ITEM;
    Value COST;
};
// The first item in name order named exactly so, within the category when one is given.
std::optional<ItemChoice> findItem(db::Database& db, const QString& name, const std::optional<qint64>& category);
// The branch's representative named so, ignoring case.
std::optional<qint64> findRepresentative(db::Database& db, const QString& name, qint64 branch);

// The names shown for an expense's numbers; empty when there is no such row.
QString categoryName(db::Database& db, const Value& categoryId);
QString itemName(db::Database& db, const Value& itemId);
QString representativeName(db::Database& db, const Value& repId);
QString accountName(db::Database& db, const Value& accountNumber);

// The representative's `budget` row (the first by REPID); none when there is none.
std::optional<MonthBudgets> representativeBudget(db::Database& db, qint64 repId);

} // namespace q::sales
