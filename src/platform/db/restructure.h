#pragma once
// Bringing a stored table to its declaration. A missing table is created; a table whose stored layout differs is
// rebuilt in one transaction, carrying each stored field into the declared field with the same field number and
// dropping stored fields beyond the declared list; a table that already matches is left untouched.
#include "platform/db/database.h"

namespace q::db {

enum class TableChange { None, Created, Rebuilt, IndexesChanged };

TableChange ensureTable(Database& db, const TableDef& table);

// The CREATE statements that ensureTable() stores, exactly as stored.
QString createTableSql(const Database& db, const TableDef& table, bool qualified = true);
QStringList createIndexSqls(const Database& db, const TableDef& table);
QString sqlIndexName(const TableDef& table, const IndexDef& index);

} // namespace q::db
