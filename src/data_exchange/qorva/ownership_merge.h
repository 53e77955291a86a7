#pragma once
// What one record of the whole-suburb ownership feed does to the agency's records: the record's fields prepared
// as the feed writes them, then merged into the property it names (by title, then by address) or into a new
// property with its owner, title and details.
#include "data_exchange/feeds/feed_reading.h"
#include "data_exchange/feeds/feed_text.h"
#include "data_exchange/feeds/record_matching.h"

#include <QDateTime>

namespace q::db {
class Database;
}

namespace q::data_exchange {

// The record's slots made ready: the type letter as its word (slot 27), the street type written out (slot 5),
// volume and folio (slots 14 and 66), the plan kind (slot 20), the strata unit (slot 4 into slot 3), the owners
// (slot 30 into 67 to 70), the telephones (slot 18 and 72), the sale date without its time (slot 16), and the
// fixed street corrections.
void prepareOwnershipRecord(FeedRecord& record);

struct OwnershipMerge {
    bool replaceAddresses = false; // "Replace street addresses"
    DateOrder dates = DateOrder::DayFirst; // the file's date order
    QDateTime now;
    int currentBranch = 0;
};

// What the merge of a record left for its report line.
struct MergedRecord {
    qint64 propertyId = 0;
    bool created = false;
    AddressSplit split; // unit and number as the matching left them
};

// Merges a prepared record of the requested suburb; to run inside the record's transaction. A sale price or date
// that cannot be read throws q::Error before anything is written.
MergedRecord mergeOwnershipRecord(db::Database& db, const FeedRecord& record, const OwnershipMerge& merge);

// The report line of a record: unit, number, street, suburb, type, sale date, sale price, owner names 1 and 2.
QStringList ownershipReportLine(const FeedRecord& record, const AddressSplit& split);

} // namespace q::data_exchange
