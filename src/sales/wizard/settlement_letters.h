#pragma once
// The settlement letter file (`SettlementLetterFile`): "merge.dat" of the settled seller's and the settled
// purchaser's letters, 21 tab-separated columns of its own, one record each. The column names are a contract with
// the agency's two templates. No comma-separated twin is made of it.
#include "documents/merge_files.h"

#include <QStringList>

#include <functional>

namespace q::db {
class Database;
}

namespace q::sales {

struct SettlementEntry;

// The column line, in its order.
const QStringList& settlementLetterColumns();

// A postal barcode of an address (line 1, line 2, city); null when barcodes are off.
using BarcodeLookup = std::function<QString(const QString& line1, const QString& line2, const QString& city)>;

// The two records, composed from the page's boxes as they stand, the own agency and the property's listing and
// selling representatives.
struct SettlementLetters {
    QStringList seller, purchaser;
};
SettlementLetters composeSettlementLetters(
    db::Database& db, const SettlementEntry& entry, const BarcodeLookup& barcode);

// The data file of one record: the column line and the record, nothing quoted (a tab or line break in a value
// becomes a blank as the file is written).
documents::DataFile SettlementLetterFile(const QStringList& record);

} // namespace q::sales
