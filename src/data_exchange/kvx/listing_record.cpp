#include "data_exchange/kvx/listing_record.h"

#include "data_exchange/feeds/feed_text.h"

#include <QHash>

namespace q::data_exchange::kvx {

namespace {

using Codes = QHash<QString, QString>;

const Codes& dwellingCodes()
{
    static const Codes codes {{QStringLiteral("0"), QStringLiteral("Industrial Land")},
        {QStringLiteral("1"), QStringLiteral("Industrial Strata Unit")},
        {QStringLiteral("2"), QStringLiteral("Factory & Office")}, {QStringLiteral("3"), QStringLiteral("Warehouse")},
        {QStringLiteral("4"), QStringLiteral("Warehouse & Office")}, {QStringLiteral("5"), QStringLiteral("Signage")},
        {QStringLiteral("6"), QStringLiteral("Car Space")}, {QStringLiteral("7"), QStringLiteral("Commercial Land")},
        {QStringLiteral("8"), QStringLiteral("Commercial Shop")}, {QStringLiteral("9"), QStringLiteral("Retail Shop")},
        {QStringLiteral("10"), QStringLiteral("Office Suite")}, {QStringLiteral("11"), QStringLiteral("Other")}};
    return codes;
}

const Codes& homeCodes()
{
    static const Codes codes {{QStringLiteral("H"), QStringLiteral("HOUSE")},
        {QStringLiteral("V"), QStringLiteral("VILLA")}, {QStringLiteral("D"), QStringLiteral("DUPLEX")},
        {QStringLiteral("T"), QStringLiteral("TRIPLEX")}, {QStringLiteral("U"), QStringLiteral("UNIT")},
        {QStringLiteral("L"), QStringLiteral("VACANT LAND")}, {QStringLiteral("A"), QStringLiteral("APARTMENT")}};
    return codes;
}

const Codes& craneCodes()
{
    static const Codes codes {{QStringLiteral("1"), QStringLiteral("Gantry")},
        {QStringLiteral("2"), QStringLiteral("Monorail inside")},
        {QStringLiteral("4"), QStringLiteral("Monorail yard")}, {QStringLiteral("8"), QStringLiteral("Swing Arm")}};
    return codes;
}

const Codes& facilityCodes()
{
    static const Codes codes {{QStringLiteral("1"), QStringLiteral("Office")},
        {QStringLiteral("2"), QStringLiteral("Kitchen")}, {QStringLiteral("4"), QStringLiteral("Locker room")},
        {QStringLiteral("8"), QStringLiteral("Toilets")}, {QStringLiteral("16"), QStringLiteral("Disabled Toilets")},
        {QStringLiteral("32"), QStringLiteral("Boardroom")}, {QStringLiteral("64"), QStringLiteral("CoolRoom")},
        {QStringLiteral("128"), QStringLiteral("Yard")}, {QStringLiteral("256"), QStringLiteral("Belcony")},
        {QStringLiteral("512"), QStringLiteral("Showers")}, {QStringLiteral("1024"), QStringLiteral("Other")}};
    return codes;
}

const Codes& parkingCodes()
{
    static const Codes codes {{QStringLiteral("1"), QStringLiteral("No garage/Carport")},
        {QStringLiteral("2"), QStringLiteral("No parking spaces")},
        {QStringLiteral("4"), QStringLiteral("2 or more parking spaces")},
        {QStringLiteral("8"), QStringLiteral("1 Car garge")}, {QStringLiteral("16"), QStringLiteral("2 Car garage")},
        {QStringLiteral("32"), QStringLiteral("3 or more car garage")},
        {QStringLiteral("128"), QStringLiteral("1 Car port")},
        {QStringLiteral("256"), QStringLiteral("2 or more carports")},
        {QStringLiteral("512"), QStringLiteral("Secure car parking")},
        {QStringLiteral("4096"), QStringLiteral("Under cover parking")}};
    return codes;
}

// A coded slot: an empty value or "0" empties it, a code becomes its text, anything else stays.
void decode(FeedRecord& r, int slot, const Codes& codes)
{
    const QString v = r.slot(slot);
    if (v.isEmpty() || v == u"0")
        r.setSlot(slot, QString());
    else if (const auto it = codes.constFind(v); it != codes.constEnd())
        r.setSlot(slot, *it);
}

// The walk that keeps the e-mail's "@" and the tour address's "?" and case; its records are the same as the main
// walk's, since the characters kept never end a field.
FeedLayout fullTextLayout()
{
    FeedLayout layout = kvxListingLayout();
    layout.processing.kept = layout.processing.kept.with("?@");
    layout.caseKept = {Tour};
    return layout;
}

} // namespace

QList<FeedRecord> readKvxRecords(const QByteArray& clean)
{
    QList<FeedRecord> records = splitRecords(clean, kvxListingLayout());
    const QList<FeedRecord> full = splitRecords(clean, fullTextLayout());
    if (full.size() == records.size())
        for (qsizetype i = 0; i < records.size(); ++i) {
            records[i].setSlot(Tour, full[i].slot(Tour));
            records[i].setSlot(Email, full[i].slot(Email));
        }
    return records;
}

StreetAddress splitStreetAddress(const QString& address, bool withType)
{
    const QString text = address.left(80);
    StreetAddress a;
    const qsizetype blank = text.indexOf(u' ');
    a.number = blank < 0 ? QString() : text.left(blank);
    const QString rest = blank < 0 ? text : text.mid(blank + 1);
    QString name = rest, type;
    if (const qsizetype b = rest.indexOf(u' '); b >= 0) {
        name = rest.left(b);
        type = rest.mid(b + 1).left(50);
        if (const qsizetype b2 = type.indexOf(u' '); b2 >= 0) {
            name += u' ' + type.left(b2);
            type = type.mid(b2 + 1).left(50);
        }
    }
    if (!withType) {
        a.street = name;
        return a;
    }
    a.street = name + u' ' + ExpandStreetType(type);
    if (a.street == u" ")
        a.street.clear();
    return a;
}

void prepareKvxRecord(FeedRecord& r)
{
    // Only the file's 81 fields are read; a line with more (commas between its quoted fields) brings nothing into
    // the derived slots.
    for (int k = Expiry + 1; k <= r.size(); ++k)
        r.setSlot(k, QString());
    const KvxPriceText price = ParseKvxPriceText(r.slot(Price), r.slot(Status));
    r.setSlot(Price, price.value);
    if (price.auction)
        r.setSlot(Status, QStringLiteral("AUCTION"));
    if (price.isRange) {
        r.setSlot(PriceLow, price.low);
        r.setSlot(PriceHigh, price.high);
    }

    const QString dwelling = r.slot(Dwelling);
    if (const auto it = dwellingCodes().constFind(dwelling); it != dwellingCodes().constEnd()) {
        r.setSlot(Dwelling, *it);
        r.setSlot(PropertyType, QStringLiteral("Commercial/Industrial"));
    } else if (const auto home = homeCodes().constFind(dwelling); home != homeCodes().constEnd()) {
        r.setSlot(Dwelling, *home);
    }

    const QString more = r.slot(MoreFeatures);
    if (!more.isEmpty() && more != u"0")
        r.setSlot(Features, r.slot(Features).isEmpty() ? more : QString(r.slot(Features) + u'/' + more));
    else
        r.setSlot(MoreFeatures, QString());

    decode(r, CraneType, craneCodes());
    decode(r, Facilities, facilityCodes());
    decode(r, Parking, parkingCodes());

    const StreetAddress a = splitStreetAddress(r.slot(Address), true);
    r.setSlot(Number, a.number);
    r.setSlot(Street, a.street);
}

QString statusClass(const QString& status)
{
    static const Codes classes {{QStringLiteral("CR"), QStringLiteral("Current")},
        {QStringLiteral("EC"), QStringLiteral("Current")}, {QStringLiteral("EX"), QStringLiteral("Expired")},
        {QStringLiteral("CANC"), QStringLiteral("Withdrawn from sale")},
        {QStringLiteral("WD"), QStringLiteral("Withdrawn from sale")},
        {QStringLiteral("AUCTION"), QStringLiteral("Auction")}, {QStringLiteral("SOLD"), QStringLiteral("Sold")}};
    return classes.value(status);
}

bool isListingStatus(const QString& status)
{
    return !statusClass(status).isEmpty() && status != u"SOLD";
}

QString recordText(const FeedRecord& r)
{
    return r.slot(Number) + u' ' + r.slot(Street) + u' ' + r.slot(Suburb);
}

QStringList kvxReportLine(const FeedRecord& r, const AddressSplit& split)
{
    QStringList line {split.AddressUnit, split.AddressNumber};
    for (const int slot : {Street, Suburb, Dwelling, Bed, Bath, ListDate, Price, SaleDate, SalePrice, Agency,
             AgencyPhone, Rep, RepPhone, SellAgency, SellRep})
        line.append(r.slot(slot));
    return line;
}

QString kvxReportHeading()
{
    return QStringLiteral("Unit,Number,Street,Suburb,Dwelling,Bed,Bath,Date,List price,Date,Sale price,list Agent,"
                          "Phone,List Rep,Phone,Sell agent,Sell rep");
}

} // namespace q::data_exchange::kvx
