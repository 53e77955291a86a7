#pragma once
// The fields of one record of the KVX whole-suburb ownership file, made ready as the file writes them: the title's
// volume and folio, the plan kind, the street type written out, the owners as the agency stores names, the
// telephones, the land area in square metres, and the photos the record announces. Functions of the record alone.
#include "data_exchange/feeds/feed_reading.h"

#include <QStringList>

#include <optional>

namespace q::data_exchange {

// Slots of the KVX ownership file, by what they hold, as the preparation leaves them.
namespace kvx_ownership {
enum Slot {
    Unit = 4,
    Street = 5,
    Suburb = 6,
    LandArea = 9,
    Lot = 11,
    Plan = 13,
    Volume = 14,
    SaleDate = 16,
    SalePrice = 17,
    Phones = 18,
    Zoning = 26,
    Owners = 30,
    Number = 34,
    PhotoCount = 35,
    PhotoId = 36,
    Folio = 66,
    Owner1 = 67,
    Owner2 = 68,
    Owner3 = 69,
    Owner4 = 70,
    Mobile = 72,
};
} // namespace kvx_ownership

// `ReorderOwnerName`: "JOHN PAUL SMITH" as "SMITH, JOHN PAUL"; a company, a club, a church, a trust or an estate
// ("PTY", "LTD", "LIMITED", "STATE" anywhere, "CLUB ", "HOUSING ", "TRUSTEES ", "CHURCH ") as it is. A name of one
// word gives "SMITH, ", the empty name ", ".
QString ReorderOwnerName(const QString& name);

// The land area of the file's field ("812M2" square metres, "1.5H" hectares) in square metres, as text; none when
// the field is empty, "0" or gives no number of hectares.
std::optional<QString> kvxLandArea(const QString& field);

// The record's slots made ready: volume and folio (slots 14 and 66), the plan kind (13), the street type written
// out (5), the owners reordered (slot 30 into 67 to 70), the telephones (18 and 72).
void prepareKvxOwnershipRecord(FeedRecord& record);

// The report line of a record: unit, number, street, suburb, sale date, sale price, owner names 1 and 2.
QStringList kvxOwnershipReportLine(const FeedRecord& record);

// The record's photos, as the file announces them: their count (slot 35) and the service's photo id (slot 36);
// 0 and empty when it has none or the count is no whole number.
struct KvxPhotoIds {
    int count = 0;
    QString photoId;
};
KvxPhotoIds kvxPhotoIds(const FeedRecord& record);

} // namespace q::data_exchange
