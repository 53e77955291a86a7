#pragma once
// The rows that the ownership merges write around a property, and the sale a record brings, read before anything
// is written. The writes go through the shared plain writes (mainwindow::updateRows and insertRow, each value
// stored as its field declares it) and run inside the caller's record transaction.
#include "data_exchange/feeds/feed_text.h"
#include "data_exchange/feeds/owner_change.h"
#include "platform/base/money.h"

#include <QDate>
#include <QString>

#include <optional>

namespace q::db {
class Database;
}

namespace q::data_exchange {

// A new key of the table: the highest plus 1, taken inside the transaction that inserts the row.
qint64 nextKey(db::Database& db, const char* table, const char* keyField);

// A row holding only the property's ID, added when the table has none with it.
void ensurePropertyRow(db::Database& db, const char* table, qint64 propertyId);

// The title a record gives: VOL, FOLIO, LOT0 and PDS.
struct TitleValues {
    QString volume, folio, lot, plan;
};

// The property's title row (the first with its ID), added with a new TID when it has none; its VOL, FOLIO, LOT0
// and PDS take the record's values, an empty one never erasing what is stored.
void writeTitle(db::Database& db, qint64 propertyId, const TitleValues& title);

// The `name` row of a new owner of the property: the four name lines and the telephones.
void insertOwnerRow(db::Database& db, qint64 nameId, qint64 propertyId, const OwnerNames& names);

// The sale a record brings: its price (without commas) when it is neither empty nor "0", and its date only with a
// price, invalid when empty.
struct RecordSale {
    std::optional<Money> price;
    QDate date;
};
// Throws q::Error, naming the record's number and street, for a price that is no number or a date that is none.
RecordSale readRecordSale(
    const QString& price, const QString& date, DateOrder order, const QString& number, const QString& street);

} // namespace q::data_exchange
