#include "data_exchange/kvx/record_transfer.h"

#include "data_exchange/feeds/feed_text.h"
#include "data_exchange/feeds/owner_change.h"
#include "data_exchange/feeds/record_fields.h"
#include "data_exchange/feeds/record_rows.h"
#include "data_exchange/kvx/listing_record.h"
#include "data_exchange/kvx/plain_writes.h"
#include "foundation/text/names.h"
#include "foundation/text/strings.h"
#include "platform/base/error.h"
#include "platform/base/money.h"
#include "platform/base/text.h"
#include "platform/db/database.h"

namespace q::data_exchange::kvx {

namespace {

using foundation::PadLeft;
using foundation::ProperCase;

const QString ID = QStringLiteral("ID");
const QString NAMEID = QStringLiteral("NAMEID");
const QString CRLF = QStringLiteral("\r\n");

Value field(db::Database& db, const char* table, const char* keyField, const Value& key, const char* column)
{
    return rowValue(db, table, QString::fromLatin1(column), QString::fromLatin1(keyField), key);
}

bool rowExists(db::Database& db, const char* table, const char* keyField, const Value& key)
{
    return !key.isNull()
        && !db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1")
                          .arg(db.qualified(table), db::quoteName(QString::fromLatin1(keyField))),
                  {key})
                .isNull();
}

// A row holding only its key, added when the table has none with it.
void ensureRow(db::Database& db, const char* table, const char* keyField, const Value& key)
{
    if (!rowExists(db, table, keyField, key))
        RowFields(db, table).set(QString::fromLatin1(keyField), key).insert();
}

Money amount(const FeedRecord& r, int slot)
{
    bool ok = false;
    const Money m = Money::parse(foundation::RemoveCommas(r.slot(slot)), &ok);
    if (!ok)
        throw Error(QStringLiteral("The amount \"%1\" of %2 is no number.").arg(r.slot(slot), recordText(r)));
    return m;
}

qint64 wholeNumber(const FeedRecord& r, int slot)
{
    bool ok = false;
    const qint64 n = foundation::TrimSpaces(r.slot(slot)).toLongLong(&ok);
    if (!ok)
        throw Error(QStringLiteral("\"%1\" of %2 is no whole number.").arg(r.slot(slot), recordText(r)));
    return n;
}

// A date of the record, or today when it is empty or no date (the sale date and a new listing's list date).
QDate dateOrToday(const FeedRecord& r, int slot, const KvxContext& c)
{
    const QDate d = readFeedDate(r.slot(slot), DateOrder::DayFirst);
    return d.isValid() ? d : c.now.date();
}

QString bathrooms(const FeedRecord& r)
{
    const QString bath = r.slot(Bath);
    const qsizetype dot = bath.indexOf(u'.');
    return dot < 0 ? bath : bath.left(dot);
}

// The owner's name as "NAME 1" keeps it: the company, or "SURNAME, FIRST NAMES".
QString ownerText(const FeedRecord& r)
{
    if (!r.slot(Company).isEmpty())
        return r.slot(Company);
    if (!r.slot(Surname).isEmpty())
        return r.slot(Surname) + QStringLiteral(", ") + r.slot(FirstNames);
    return {};
}

bool namesAnOwner(const FeedRecord& r)
{
    const QString surname = r.slot(Surname);
    return (!surname.isEmpty() && surname != u",") || !r.slot(Company).isEmpty();
}

// The person's name and telephones from the record; what the record leaves empty keeps what is stored.
void writePerson(db::Database& db, qint64 nameId, const FeedRecord& r)
{
    RowFields w(db, "name");
    const std::pair<const char*, QString> values[] = {{"NAME 1", ownerText(r)}, {"HOME", r.slot(HomePhone)},
        {"MOBILE", r.slot(MobilePhone)}, {"WORK", r.slot(WorkPhone)}, {"EMAIL", lowerAscii(r.slot(Email))}};
    for (const auto& [name, value] : values)
        if (!value.isEmpty())
            w.set(QString::fromLatin1(name), value);
    w.update(NAMEID, nameId);
}

// Whether the record says anything of the owner's mailing: a name or a part of the address.
bool hasMailing(const FeedRecord& r)
{
    if (!ownerText(r).isEmpty())
        return true;
    for (const int slot : {MailUnit, MailNumber, MailStreet, MailSuburb, MailPostcode})
        if (!foundation::TrimSpaces(r.slot(slot)).isEmpty())
            return true;
    return false;
}

// The person's mailing row (added when missing), from the owner's mailing address in the record.
void writeMailing(db::Database& db, qint64 nameId, qint64 propertyId, const FeedRecord& r)
{
    const OwnerNames names {ownerText(r), {}, {}, {}, {}, {}};
    const RecordAddress address {r.slot(MailUnit), r.slot(MailNumber), r.slot(MailStreet),
        foundation::TrimSpaces(r.slot(MailSuburb) + u' ' + r.slot(MailPostcode))};
    resetmailaddress(db, nameId, propertyId, names, address, OwnerRules::KvxTransfer);
}

void ensureBuyer(db::Database& db, qint64 nameId)
{
    ensureRow(db, "buyer", "NAMEID", nameId);
}

void writeNotesAndAdmin(db::Database& db, qint64 id, const FeedRecord& r)
{
    ensureRow(db, "notes", "ID", id);
    if (field(db, "notes", "ID", id, "PROPERTY NOTES").isNull())
        RowFields(db, "notes").set(QStringLiteral("PROPERTY NOTES"), r.slot(Description)).update(ID, id);
    ensureRow(db, "admin", "ID", id);
    RowFields a(db, "admin");
    // A record without a listing number leaves the stored one.
    if (!r.slot(ListNo).isEmpty())
        a.set(QStringLiteral("LISTNO"), wholeNumber(r, ListNo));
    if (field(db, "admin", "ID", id, "PROPDES").isNull())
        a.set(QStringLiteral("PROPDES"), r.slot(Description));
    a.update(ID, id);
}

// The commercial details; a field that the record leaves empty keeps what is stored.
void writeCommercial(db::Database& db, qint64 id, const FeedRecord& r)
{
    ensureRow(db, "cidetal", "ID", id);
    RowFields w(db, "cidetal");
    const std::pair<const char*, int> texts[]
        = {{"NET LETTABLE", NetLettable}, {"OFFICE", Office}, {"WAREHOUSE", Warehouse}, {"FACTORY", FactoryArea},
            {"OTHER", OtherArea}, {"ACCESS", Access}, {"PARK", Parking}};
    for (const auto& [name, slot] : texts)
        if (!r.slot(slot).isEmpty())
            w.set(QString::fromLatin1(name), r.slot(slot));
    if (!r.slot(Area).isEmpty())
        w.set(QStringLiteral("AMEN"), QString(QStringLiteral("Area - ") + r.slot(Area)));
    if (given(r.slot(Rented)))
        w.set(QStringLiteral("RENTED"), recordDate(r, Rented));
    // Income without expenses counts the expenses as nothing.
    const Money expenses = given(r.slot(Expenses)) ? amount(r, Expenses) : Money();
    if (given(r.slot(Expenses)))
        w.set(QStringLiteral("EXPENSES"), expenses);
    if (given(r.slot(Income))) {
        const Money income = amount(r, Income);
        w.set(QStringLiteral("INCOME"), income).set(QStringLiteral("TOTAL RENT"), income + expenses);
    }
    if (!r.slot(CraneLoad).isEmpty() || !r.slot(CraneType).isEmpty())
        w.set(QStringLiteral("DOOR"),
            QString(QStringLiteral("Crane load - ") + r.slot(CraneLoad) + CRLF + QStringLiteral("Crane type - ")
                + r.slot(CraneType)));
    w.update(ID, id);
}

// The rates; the charges text only when the record names a charge.
void writeRates(db::Database& db, qint64 id, const FeedRecord& r)
{
    ensureRow(db, "resad", "ID", id);
    RowFields w(db, "resad");
    if (given(r.slot(CouncilRates)))
        w.set(QStringLiteral("RATES"), amount(r, CouncilRates));
    if (given(r.slot(WaterRates)))
        w.set(QStringLiteral("WATER"), amount(r, WaterRates));
    if (!r.slot(LandTax).isEmpty() || !r.slot(Insurance).isEmpty() || !r.slot(OtherCharges).isEmpty())
        w.set(QStringLiteral("CHARGEDES"),
            QString(QStringLiteral("Land tax - ") + r.slot(LandTax) + CRLF + QStringLiteral("Insurance - ")
                + r.slot(Insurance) + CRLF + QStringLiteral("Other charges - ") + r.slot(OtherCharges)));
    w.update(ID, id);
}

// The owner step of a matched property: a named owner stays; an unnamed one is filled in from the record.
void ownerStep(db::Database& db, qint64 id, const FeedRecord& r)
{
    Value nameId = field(db, "property", "ID", id, "NAMEID");
    if (!nameId.isNull() && rowExists(db, "name", "NAMEID", nameId)) {
        const QString name1 = field(db, "name", "NAMEID", nameId, "NAME 1").toText();
        if (!name1.isEmpty() && name1 != u",") {
            ensureBuyer(db, nameId.toInteger());
            return;
        }
    } else {
        // A property without an owner key gets a new person rather than one without a key.
        if (nameId.isNull()) {
            nameId = nextKey(db, "name", "NAMEID");
            RowFields(db, "property").set(NAMEID, nameId).update(ID, id);
        }
        RowFields(db, "name").set(NAMEID, nameId).set(ID, id).insert();
    }
    writePerson(db, nameId.toInteger(), r);
    // A record without an owner leaves the stored mailing row as it is.
    if (hasMailing(r))
        writeMailing(db, nameId.toInteger(), id, r);
    if (namesAnOwner(r))
        ensureBuyer(db, nameId.toInteger());
}

void writeStatusListing(db::Database& db, qint64 id, const FeedRecord& r, const KvxContext& c, KvxEvents& e)
{
    QDate D = recordDate(r, StatusDate);
    if (!D.isValid())
        D = c.now.date();
    ApplyListingStatus(db, r, id, D, c, e);
    if (field(db, "agency", "ID", id, "INSPECTION").isNull())
        RowFields(db, "agency").set(QStringLiteral("INSPECTION"), r.slot(Inspection)).update(ID, id);
}

} // namespace

std::optional<QString> kvxLandArea(const QString& recordArea, const QString& stored, bool newProperty)
{
    if (!given(recordArea) || recordArea.contains(u'S') || recordArea.contains(u'M') || recordArea.contains(u'Q'))
        return std::nullopt;
    QString value = recordArea;
    if (const qsizetype h = value.indexOf(u'H'); h >= 0) {
        // Hectares, stored as the square metres the property page reads.
        bool ok = false;
        const double hectares = value.left(h).toDouble(&ok);
        if (!ok)
            return std::nullopt;
        value = QString::number(hectares * 10000, 'g', 15);
    }
    if (!newProperty && !landAreaReplaceable(stored))
        return std::nullopt;
    return PadLeft(fixedLandArea(value, newProperty), 10);
}

QString withFeatureLines(const QString& stored, const FeedRecord& r)
{
    QStringList additions;
    if (!r.slot(Facilities).isEmpty())
        additions.append(r.slot(Facilities));
    if (!r.slot(Features).isEmpty())
        additions.append(r.slot(Features));
    const std::pair<const char*, int> labelled[]
        = {{"Zoning - ", ZoningNote}, {"Stories - ", Stories}, {"Views - ", Views}};
    for (const auto& [label, slot] : labelled)
        if (!r.slot(slot).isEmpty())
            additions.append(QString::fromLatin1(label) + r.slot(slot));
    QString text = stored;
    QStringList lines = stored.split(CRLF);
    // A line that is there already is not added again: the same listing is read every day.
    for (const QString& line : additions) {
        if (!text.isEmpty() && lines.contains(line))
            continue;
        text = text.isEmpty() ? line : QString(text + CRLF + line);
        lines.append(line);
    }
    return text;
}

void TransferDATA(db::Database& db, const FeedRecord& r, qint64 id, const KvxContext& c, KvxEvents& e)
{
    ensureRow(db, "property", "ID", id);
    const QString status = r.slot(Status);
    if (isListingStatus(status)) {
        writeStatusListing(db, id, r, c, e);
    } else if (status == u"SOLD") {
        ApplySale(db, r, id, dateOrToday(r, SaleDate, c), c, e);
    }

    const auto stored = [&](const char* f) { return field(db, "property", "ID", id, f); };
    RowFields p(db, "property");
    if (!r.slot(PriceLow).isEmpty())
        p.set(QStringLiteral("PRICELOW"), amount(r, PriceLow));
    if (!r.slot(PriceHigh).isEmpty())
        p.set(QStringLiteral("PRICEHIGH"), amount(r, PriceHigh));
    if (const QString cls = statusClass(status); !cls.isEmpty())
        p.set(QStringLiteral("CLASS"), cls);
    if (isNilOrEmpty(stored("STYLE")))
        p.set(QStringLiteral("STYLE"), ProperCase(r.slot(Dwelling)));
    if (isNilOrEmpty(stored("PROPTYPE")))
        p.set(QStringLiteral("PROPTYPE"), ProperCase(r.slot(PropertyType)));
    if (const auto area = kvxLandArea(r.slot(LandArea), stored("LAND AREA").toText(), false))
        p.set(QStringLiteral("LAND AREA"), *area);
    if (!given(stored("BED").toText()))
        p.set(QStringLiteral("BED"), r.slot(Bed));
    if (!given(stored("BATH").toText()))
        p.set(QStringLiteral("BATH"), bathrooms(r));
    if (isNilOrEmpty(stored("ZONING")))
        p.set(QStringLiteral("ZONING"), r.slot(Zoning));
    const QString built = stored("BUILT").toText();
    if (built == u"0" || stored("AGE").toText().isEmpty())
        p.set(QStringLiteral("AGE"), r.slot(Age));
    if (!given(built) && !r.slot(Age).isEmpty())
        p.set(QStringLiteral("BUILT"), QString::number(c.now.date().year() - wholeNumber(r, Age)));
    p.set(QStringLiteral("PROPDESC"), withFeatureLines(stored("PROPDESC").toText(), r));
    p.update(ID, id);

    writeNotesAndAdmin(db, id, r);
    writeCommercial(db, id, r);
    writeRates(db, id, r);
    ownerStep(db, id, r);
}

qint64 createproperty(
    db::Database& db, const FeedRecord& record, const AddressSplit& split, const KvxContext& c, KvxEvents& e)
{
    FeedRecord r = record;
    const qint64 id = nextKey(db, "property", "ID");
    RowFields(db, "property").set(ID, id).insert();
    for (const char* table : {"agency", "resad", "admin", "notes", "cidetal"})
        ensureRow(db, table, "ID", id);
    RowFields(db, "title").set(QStringLiteral("TID"), nextKey(db, "title", "TID")).set(ID, id).insert();

    const qint64 nameId = nextKey(db, "name", "NAMEID");
    RowFields(db, "name").set(NAMEID, nameId).set(ID, id).insert();
    writePerson(db, nameId, r);
    RowFields(db, "property").set(NAMEID, nameId).update(ID, id);
    writeMailing(db, nameId, id, r);

    const QString status = r.slot(Status);
    RowFields(db, "property")
        .set(QStringLiteral("UNIT"), PadLeft(split.AddressUnit, 10))
        .set(QStringLiteral("NUMBER"), PadLeft(split.AddressNumber, 10))
        .set(QStringLiteral("STREET"), r.slot(Street))
        .set(QStringLiteral("SUBURB"), r.slot(Suburb))
        .set(QStringLiteral("STYLE"), upperAscii(r.slot(Dwelling)))
        .set(QStringLiteral("CLASS"), statusClass(status))
        .update(ID, id);
    assignKvxAgency(db, r, id, c, e, false);

    if (status == u"CR" || status == u"EC" || status == u"AUCTION") {
        if (r.slot(ListDate).isEmpty())
            r.setSlot(ListDate, r.slot(StatusDate));
        const QDate listed = dateOrToday(r, ListDate, c);
        RowFields w(db, "property");
        if (r.slot(Price) != u"0")
            w.set(QStringLiteral("LIST"), amount(r, Price)).set(QStringLiteral("REDUCTION"), amount(r, Price));
        const QDate reduced = recordDate(r, StatusDate);
        w.set(QStringLiteral("LISTED"), listed)
            .set(QStringLiteral("REDUCED"), reduced.isValid() ? reduced : listed)
            .set(QStringLiteral("PRICELOW"), Value())
            .set(QStringLiteral("PRICEHIGH"), Value())
            .update(ID, id);
        RowFields(db, "agency").set(QStringLiteral("INSPECTION"), r.slot(Inspection)).update(ID, id);
        listingExpiryTasks(db, r, id, c, e);
        StartListingPlan(db, id, listed, c, e);
        e.newListing = true;
    } else if (status == u"SOLD") {
        RowFields w(db, "property");
        w.set(QStringLiteral("SALE"), amount(r, SalePrice)).set(QStringLiteral("SOLD"), dateOrToday(r, SaleDate, c));
        // An empty list date is no list date, as "0" is.
        if (given(r.slot(ListDate))) {
            const QDate d = recordDate(r, ListDate);
            w.set(QStringLiteral("LISTED"), d).set(QStringLiteral("REDUCED"), d);
            if (r.slot(Price) != u"0") {
                const Money L = Money::whole(static_cast<qint64>(amount(r, Price).toDouble()));
                w.set(QStringLiteral("LIST"), L).set(QStringLiteral("REDUCTION"), L);
            }
        }
        w.set(QStringLiteral("UNDEROFF"), Value()).update(ID, id);
    }

    RowFields p(db, "property");
    p.set(QStringLiteral("PROPDESC"), withFeatureLines(QString(), r));
    if (r.slot(SalePrice) != u"UNDER OFFER" && !r.slot(SaleDate).isEmpty())
        p.set(QStringLiteral("UNDEROFF"), recordDate(r, SaleDate));
    p.update(ID, id);

    if (c.autoUpdate) {
        const QString sale = r.slot(SalePrice);
        const QString where = recordText(r);
        if (sale.isEmpty())
            e.autoUpdateLines.append(u',' + where + u',' + r.slot(ListDate) + u',' + r.slot(Price));
        else if (sale == u"UNDER OFFER")
            e.autoUpdateLines.append(QStringLiteral("Under offer,") + where + u',' + r.slot(ListDate) + u','
                + r.slot(Price) + u',' + r.slot(SaleDate) + u',' + sale);
        else
            e.autoUpdateLines.append(u',' + where + u',' + r.slot(ListDate) + u',' + r.slot(SaleDate) + u',' + sale);
    }

    RowFields d(db, "property");
    d.set(QStringLiteral("ALTERED"), true)
        .set(QStringLiteral("ALTEREDON"), c.now)
        .set(QStringLiteral("BED"), r.slot(Bed))
        .set(QStringLiteral("BATH"), bathrooms(r))
        .set(QStringLiteral("ZONING"), r.slot(Zoning));
    if (const auto area = kvxLandArea(r.slot(LandArea), QString(), true))
        d.set(QStringLiteral("LAND AREA"), *area);
    if (!r.slot(PriceLow).isEmpty())
        d.set(QStringLiteral("PRICELOW"), amount(r, PriceLow));
    if (!r.slot(PriceHigh).isEmpty())
        d.set(QStringLiteral("PRICEHIGH"), amount(r, PriceHigh));
    if (!r.slot(Age).isEmpty())
        d.set(QStringLiteral("AGE"), r.slot(Age))
            .set(QStringLiteral("BUILT"), QString::number(c.now.date().year() - wholeNumber(r, Age)));
    d.update(ID, id);

    writeNotesAndAdmin(db, id, r);
    writeCommercial(db, id, r);
    writeRates(db, id, r);
    if (namesAnOwner(r))
        ensureBuyer(db, nameId);
    return id;
}

MergedListing mergeKvxRecord(db::Database& db, const FeedRecord& r, const KvxContext& c)
{
    MergedListing m;
    RecordKeys keys;
    keys.number = r.slot(Number);
    keys.street = r.slot(Street);
    keys.suburb = r.slot(Suburb);
    keys.listNo = r.slot(ListNo);
    const RecordMatch match = matchRecord(db, keys, MatchRules::KvxListing);
    m.split = match.split;
    if (match.propertyId) {
        m.propertyId = match.propertyId;
        TransferDATA(db, r, *match.propertyId, c, m.events);
    } else if (!r.slot(Street).isEmpty()) {
        m.propertyId = createproperty(db, r, match.split, c, m.events);
        m.created = true;
    }
    return m;
}

} // namespace q::data_exchange::kvx
