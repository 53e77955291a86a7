#pragma once
// What the record matching, the sale steps and the owner change share: values in the form a table stores them, so
// that a lookup finds what a write would have written, and a few reads by key.
#include "platform/base/value.h"

#include <QString>

namespace q::db {
class Database;
}

namespace q::data_exchange::stored {

// The value as the field keeps it: cut to size, without trailing blanks, an empty text as null.
Value of(db::Database& db, const char* table, const char* field, const Value& value);
// The same as text ("" for null).
QString text(db::Database& db, const char* table, const char* field, const QString& value);

// One column of the first row (in rowid order) whose key field holds the key; null without such a row.
Value field(db::Database& db, const char* table, const char* keyField, const Value& key, const char* column);

} // namespace q::data_exchange::stored
