#pragma once
// What one KVX record does to the agency's records: matched to a property (by address, then by the service's
// listing number), it updates that property's listing, sale, details, commercial details, rates and unnamed
// owner (`TransferDATA`); unmatched and with a street, it creates the property with its owner, title and detail
// rows (`createproperty`). The KVX feed never replaces a named owner.
//
// To run inside the record's transaction: a number, date or listing number that cannot be read throws, and none
// of the record stays. A new key is the highest plus 1, taken at the insert.
#include "data_exchange/feeds/record_matching.h"
#include "data_exchange/kvx/listing_status.h"

namespace q::data_exchange::kvx {

// What the merge of a record left for the run.
struct MergedListing {
    std::optional<qint64> propertyId; // none: the record had no street and matched nothing
    bool created = false;
    AddressSplit split; // unit and number as the matching left them, for the report line
    KvxEvents events;
};

// Matches a prepared record and writes it.
MergedListing mergeKvxRecord(db::Database& db, const FeedRecord& record, const KvxContext& context);

// `TransferDATA`: the record written into the matched property.
void TransferDATA(
    db::Database& db, const FeedRecord& record, qint64 propertyId, const KvxContext& context, KvxEvents& events);
// `createproperty`: a new property from the record; answers its ID.
qint64 createproperty(db::Database& db, const FeedRecord& record, const AddressSplit& split, const KvxContext& context,
    KvxEvents& events);

// The land area a record gives (slot 21), right-aligned in 10; none when the record has none that can be stored
// or the stored one stays. Hectares are written as square metres ("1.2HA" is 12000).
std::optional<QString> kvxLandArea(const QString& recordArea, const QString& stored, bool newProperty);

// The PROPDESC after the record's feature lines: each line that the stored text does not hold yet is added.
QString withFeatureLines(const QString& stored, const FeedRecord& record);

} // namespace q::data_exchange::kvx
