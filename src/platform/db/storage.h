#pragma once
// How values are stored. Text is cut to its declared size and loses trailing blanks; empty text is null. Dates are
// stored as "yyyy-mm-dd" text that compares by day, moments as "yyyy-mm-dd hh:mm:ss", money as a number.
#include "platform/base/value.h"
#include "platform/db/schema.h"

#include <optional>

namespace q::db {

// The value as it is bound into SQL: money as a number, dates and times as their stored text.
Value toSqlValue(const Value& value);
// The value a field stores for what was given: converted to the field's type, cut and trimmed. Throws q::Error
// when a text cannot be read as the field's type (a date that is no date).
Value toStorage(const FieldDef& field, const Value& value);
// The column type of a field in CREATE TABLE, such as VARCHAR(50) or DATE COLLATE DAY.
QString sqlColumnType(const FieldDef& field);
// The field type that a declared column type stands for.
std::optional<FieldType> fieldTypeOfSqlType(const QString& declared);
// A stored date, time or moment text read back.
Value fromStoredMoment(const QString& text, FieldType type);
// A field's default value, as a value of its type; null when it has none.
Value defaultOf(const FieldDef& field);

} // namespace q::db
