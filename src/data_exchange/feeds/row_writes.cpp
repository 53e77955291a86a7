#include "data_exchange/feeds/row_writes.h"

#include "platform/base/error.h"
#include "platform/db/database.h"
#include "platform/db/storage.h"

namespace q::data_exchange {

RowWrite::RowWrite(db::Database& db, const char* table)
    : db_(db), table_(db.catalogue().get(QString::fromLatin1(table)))
{
}

RowWrite& RowWrite::set(const QString& field, const Value& value)
{
    const db::FieldDef* def = table_.field(field);
    if (!def)
        throw Error(QStringLiteral("The table %1 has no field %2.").arg(table_.name, field));
    const Value stored = db::toSqlValue(db::toStorage(*def, value));
    if (const qsizetype at = fields_.indexOf(def->name); at >= 0) {
        values_[at] = stored;
        return *this;
    }
    fields_.append(def->name);
    values_.append(stored);
    return *this;
}

int RowWrite::update(const QString& keyField, const Value& key)
{
    if (fields_.isEmpty())
        return 0;
    QStringList assignments;
    for (const QString& f : std::as_const(fields_))
        assignments.append(db::quoteName(f) + QStringLiteral(" = ?"));
    QList<Value> values = values_;
    values.append(key);
    return db_.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                        .arg(db_.qualified(table_), assignments.join(QStringLiteral(", ")), db::quoteName(keyField)),
        values);
}

void RowWrite::insert()
{
    QStringList names, marks;
    for (const QString& f : std::as_const(fields_)) {
        names.append(db::quoteName(f));
        marks.append(QStringLiteral("?"));
    }
    db_.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(db_.qualified(table_), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
        values_);
}

Value rowValue(db::Database& db, const char* table, const QString& field, const QString& keyField, const Value& key)
{
    return db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY rowid LIMIT 1")
                         .arg(db::quoteName(field), db.qualified(table), db::quoteName(keyField)),
        {key});
}

} // namespace q::data_exchange
