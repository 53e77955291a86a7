#pragma once
// What one record of the KVX whole-suburb ownership file does to the agency's records: the prepared record
// (ownership_record.h) merged into the property it names (by title, then by address) or into a new property with
// its owner, title and details.
//
// Unlike the QORVA register, the KVX file gives unit and number apart, writes owners as given names before the
// surname, and changes a known property's owner only with a newer sale whose buyers are not the stored owner.
#include "data_exchange/kvx/ownership_record.h"

#include <QDateTime>

namespace q::db {
class Database;
}

namespace q::data_exchange {

struct KvxOwnershipMerge {
    QDateTime now;
    int currentBranch = 0;
};

// What the merge of a record left.
struct KvxMergedRecord {
    qint64 propertyId = 0;
    bool created = false;
};

// Merges a prepared record of the requested suburb; to run inside the record's transaction. A sale price or date
// that cannot be read throws q::Error before anything is written.
KvxMergedRecord mergeKvxOwnershipRecord(db::Database& db, const FeedRecord& record, const KvxOwnershipMerge& merge);

} // namespace q::data_exchange
