#include "data_exchange/feeds/stored_form.h"

#include "platform/base/error.h"
#include "platform/db/database.h"
#include "platform/db/storage.h"

namespace q::data_exchange::stored {

Value of(db::Database& db, const char* table, const char* field, const Value& value)
{
    const db::TableDef& t = db.catalogue().get(QString::fromLatin1(table));
    const db::FieldDef* f = t.field(QString::fromLatin1(field));
    if (!f)
        throw Error(QStringLiteral("The table %1 has no field %2.").arg(t.name, QString::fromLatin1(field)));
    return db::toStorage(*f, value);
}

QString text(db::Database& db, const char* table, const char* field, const QString& value)
{
    return of(db, table, field, value).toText();
}

Value field(db::Database& db, const char* table, const char* keyField, const Value& key, const char* column)
{
    return db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY rowid LIMIT 1")
                         .arg(db::quoteName(QString::fromLatin1(column)), db.qualified(table),
                             db::quoteName(QString::fromLatin1(keyField))),
        {key});
}

} // namespace q::data_exchange::stored
