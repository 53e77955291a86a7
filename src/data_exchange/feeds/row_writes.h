#pragma once
// Writes chosen fields of one row of a shared table as a post stores them: each value converted to its field's
// type, text cut to the field's size without trailing blanks, an empty text as null. A download changes a few
// fields of thousands of rows, so it writes them by key with one statement each rather than through cursors; the
// statements' texts repeat, and the database keeps them prepared.
#include "platform/base/value.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace q::db {
class Database;
struct TableDef;
} // namespace q::db

namespace q::data_exchange {

class RowWrite {
public:
    RowWrite(db::Database& db, const char* table);

    // A field's new value; throws q::Error when the value cannot be the field's type (a date that is no date).
    RowWrite& set(const QString& field, const Value& value);
    bool isEmpty() const { return fields_.isEmpty(); }

    // The fields set, written to the rows whose key field holds the key; answers the rows changed. Nothing is
    // written when no field was set.
    int update(const QString& keyField, const Value& key);
    // A new row with the fields set.
    void insert();

private:
    db::Database& db_;
    const db::TableDef& table_;
    QStringList fields_;
    QList<Value> values_;
};

// The row's value of a field, or null when there is no such row (the first in rowid order).
Value rowValue(db::Database& db, const char* table, const QString& field, const QString& keyField, const Value& key);

} // namespace q::data_exchange
