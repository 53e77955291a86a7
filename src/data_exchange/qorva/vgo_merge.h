#pragma once
// What one valuer-general sale does to the agency's records, for the sales download and the export file import
// alike: the property found by its title or its address (or made), its sale, its missing details, its title and
// its owner.
//
// A sale of a known property updates its sale price and date and its sale history (sale_steps.h), fills the
// details the agency has not recorded, and changes the owner when the buyer is someone else (owner_change.h). A
// sale of an unknown property creates it with its owner, title and details. Everything runs inside the caller's
// record transaction: the sale's numbers and dates are read before anything is written, so a record that cannot
// be read throws and changes nothing.
#include "data_exchange/feeds/feed_text.h"
#include "data_exchange/feeds/owner_change.h"
#include "data_exchange/feeds/record_matching.h"
#include "data_exchange/feeds/sale_steps.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace q::db {
class Database;
}

namespace q::data_exchange {

class FeedRecord;

// One sale as the download's slots or the export file's fields give it, prepared and upper-cased: the street with
// its type written out, the volume and folio apart, the allotment apart from the plan. Texts as the feed wrote
// them; the merge reads the numbers and dates.
struct VgoSale {
    QString streetNumber; // "12", "12A" or, with a unit, "5/12A"
    QString street;
    QString suburb;
    QString volume, folio;
    QString allotment, plan;
    QString landArea;
    QString zoning;
    QString propertyType; // the type word ("HOUSE", "UNIT", ...) or the feed's letter when it has no word
    QString owner1, owner2;
    QString price, date; // the sale: a price without its commas, a date without its time
    QString price1, date1, price2, date2; // two earlier sales, for a new property
    QString walls, roof;
    QString built, bedrooms, bathrooms;
    // Rooms and features: "0" for none; any other text, the empty one too, for one. The pool counts when given.
    QString ensuite, dining, kitchen, family, games, laundry, study, pool;
};

// The two importers' differences.
enum class VgoSource {
    Download, // the valuer-general sales download: dates in the order of the file, a changed sale is reported
    ExportFile, // the export file: dates as "15-JAN-2008"; every matched owner is checked, nothing is reported
};

// The sale of a record, as the download's slots and the export's fields both give it: the type letter as its word,
// the street (fields 2 and 3) with its type written out and the fixed corrections, the volume apart from the folio,
// the unit (unless "0") before the number (field 1), the suburb (field 4), the owners, the two earlier sales with
// their dates as `date` makes them, and the details. The sale's own price and date, the allotment and the plan are
// each shape's own.
VgoSale readVgoSale(const FeedRecord& record, VgoSource source, QString (*date)(const QString&));

struct VgoSettings {
    VgoSource source = VgoSource::Download;
    DateOrder dateOrder = DateOrder::DayFirst; // the download's dates; the export file's are day first
    bool replaceAddresses = false; // "Replace street addresses"
    int currentBranch = 0;
    QDateTime now;
};

// What a sale did, with the address as the report line writes it.
struct VgoMerged {
    bool created = false; // a new property
    bool changed = false; // the sale or the owner of a known property changed
    QString unit, number; // right-aligned in 10 when the property was found by its address
};

// The feature rule: "0" is none, anything else one.
inline bool featureYes(const QString& slot)
{
    return slot != QStringLiteral("0");
}

// Merges one sale. Throws q::Error when its price or date cannot be read (nothing is written then).
VgoMerged mergeVgoSale(db::Database& db, const VgoSale& sale, const VgoSettings& settings);

} // namespace q::data_exchange
