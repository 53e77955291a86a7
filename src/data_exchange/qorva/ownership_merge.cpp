#include "data_exchange/qorva/ownership_merge.h"

#include "data_exchange/feeds/owner_change.h"
#include "data_exchange/feeds/record_fields.h"
#include "data_exchange/feeds/row_writes.h"
#include "data_exchange/feeds/sale_steps.h"
#include "foundation/text/names.h"
#include "foundation/text/strings.h"
#include "mainwindow/data/main_data.h"
#include "platform/base/error.h"
#include "platform/base/money.h"
#include "platform/base/text.h"
#include "platform/db/database.h"

namespace q::data_exchange {

namespace {

using foundation::PadLeft;

// Slots of the ownership feed, by what they hold.
enum Slot {
    Pin = 1,
    Number = 3,
    Unit = 4,
    Street = 5,
    Suburb = 6,
    LandArea = 9,
    Area = 10,
    Lot = 11,
    Volume = 14,
    SaleDate = 16,
    SalePrice = 17,
    Phones = 18,
    Plan = 20,
    Zoning = 26,
    Type = 27,
    Owners = 30,
    StreetType = 33,
    Folio = 66,
    Owner1 = 67,
    Owner2 = 68,
    Owner3 = 69,
    Owner4 = 70,
    Mobile = 72,
};

// The text before the first blank; empty when there is no blank.
QString beforeBlank(const QString& text)
{
    const qsizetype blank = text.indexOf(u' ');
    return blank < 0 ? QString() : text.left(blank);
}

// The text from its first digit to its end; the whole text when it holds no digit.
QString fromFirstDigit(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i).isDigit())
            return text.mid(i);
    return text;
}

bool isNil(const Value& v)
{
    const QString t = v.toText();
    return t.isEmpty() || upperAscii(t) == u"NIL";
}

bool rural(const FeedRecord& r)
{
    return r.slot(Zoning).contains(QStringLiteral("RURAL")) || r.slot(Type) == u"FARM"
        || r.slot(Type) == u"MARKET GARDEN";
}

OwnerNames ownerNames(const FeedRecord& r)
{
    return {r.slot(Owner1), r.slot(Owner2), r.slot(Owner3), r.slot(Owner4), r.slot(Phones), r.slot(Mobile)};
}

// The record's sale, read before anything is written: a price or a date that cannot be read fails the record.
struct RecordSale {
    std::optional<Money> price; // slot 17 when it is neither empty nor "0"
    QDate date; // slot 16, invalid when empty
};

RecordSale recordSale(const FeedRecord& r, DateOrder dates)
{
    RecordSale sale;
    const QString price = foundation::RemoveCommas(r.slot(SalePrice));
    if (!price.isEmpty() && price != u"0") {
        bool ok = false;
        const Money p = Money::parse(price, &ok);
        if (!ok)
            throw Error(QStringLiteral("The sale price \"%1\" of %2 %3 is no number.")
                    .arg(r.slot(SalePrice), r.slot(Number), r.slot(Street)));
        sale.price = p;
    }
    if (const QString date = r.slot(SaleDate); !date.isEmpty() && sale.price) {
        sale.date = readFeedDate(date, dates);
        if (!sale.date.isValid())
            throw Error(QStringLiteral("The sale date \"%1\" of %2 %3 is no date.")
                    .arg(date, r.slot(Number), r.slot(Street)));
    }
    return sale;
}

bool exists(db::Database& db, const char* table, const QString& key, const Value& value)
{
    return !db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(db.qualified(table), key), {value})
                .isNull();
}

qint64 newKey(db::Database& db, const char* table, const char* key)
{
    return mainwindow::FindPrimaryKey(db, QString::fromLatin1(table), QString::fromLatin1(key)) + 1;
}

// The LAND AREA the record gives a property whose stored one is `stored`; none when the stored one stays.
std::optional<QString> landArea(const FeedRecord& r, const QString& stored, bool newProperty)
{
    const QString area = r.slot(LandArea);
    if (area.isEmpty() || area == u"0" || !landAreaReplaceable(stored))
        return std::nullopt;
    return PadLeft(fixedLandArea(area, newProperty), 10);
}

// The property's title row (the first with its ID), added with a new TID when it has none; its VOL, FOLIO, LOT0
// and PDS take the record's values, an empty one never erasing what is stored.
void writeTitle(db::Database& db, qint64 propertyId, const FeedRecord& r, bool newProperty)
{
    Value tid = rowValue(db, "title", QStringLiteral("TID"), QStringLiteral("ID"), propertyId);
    if (tid.isNull()) {
        tid = newKey(db, "title", "TID");
        RowWrite(db, "title").set(QStringLiteral("TID"), tid).set(QStringLiteral("ID"), propertyId).insert();
    }
    RowWrite t(db, "title");
    const std::pair<const char*, int> fields[] = {{"VOL", Volume}, {"FOLIO", Folio}, {"LOT0", Lot}, {"PDS", Plan}};
    for (const auto& [field, slot] : fields)
        if (newProperty || !r.slot(slot).isEmpty())
            t.set(QString::fromLatin1(field), r.slot(slot));
    t.update(QStringLiteral("TID"), tid);
}

void ensureResad(db::Database& db, qint64 propertyId)
{
    if (!exists(db, "resad", QStringLiteral("ID"), propertyId))
        RowWrite(db, "resad").set(QStringLiteral("ID"), propertyId).insert();
}

// The person with the record's first two names (without regard to case, the first in the name index's order);
// none for a record without a first name.
std::optional<qint64> personNamed(db::Database& db, const QString& name1, const QString& name2)
{
    if (name1.isEmpty())
        return std::nullopt;
    const Value id = db.scalar(QStringLiteral("SELECT NAMEID FROM ") + db.qualified("name")
            + QStringLiteral(" WHERE \"NAME 1\" = ? COLLATE NOCASE AND (\"NAME 2\" = ? COLLATE NOCASE OR"
                             " (\"NAME 2\" IS NULL AND ? = '')) ORDER BY \"NAME 1\" COLLATE NOCASE,"
                             " \"NAME 2\" COLLATE NOCASE, rowid LIMIT 1"),
        {name1.left(50), name2.left(50), name2});
    if (id.isNull())
        return std::nullopt;
    return id.toInteger();
}

// `TransferDATA`: a matched property takes the record's missing details, its title, its sale, and a new owner
// when the record's names are not the stored owner's.
void transferData(db::Database& db, qint64 id, const FeedRecord& r, const AddressSplit& split,
    const RecordSale& sale, const OwnershipMerge& merge)
{
    const OwnerNames names = ownerNames(r);
    const RecordAddress address {split.AddressUnit, split.AddressNumber, r.slot(Street), r.slot(Suburb)};
    if (!exists(db, "property", QStringLiteral("ID"), id))
        RowWrite(db, "property").set(QStringLiteral("ID"), id).insert();
    const auto stored = [&](const char* field) {
        return rowValue(db, "property", QString::fromLatin1(field), QStringLiteral("ID"), id);
    };

    const QString street = upperAscii(stored("STREET").toText());
    if (street.isEmpty() || street == u"CURRENT ADDRESS UNKNOWN" || merge.replaceAddresses) {
        RowWrite a(db, "property");
        a.set(QStringLiteral("UNIT"), PadLeft(split.AddressUnit, 10))
            .set(QStringLiteral("NUMBER"), PadLeft(split.AddressNumber, 10))
            .set(QStringLiteral("STREET"), r.slot(Street))
            .set(QStringLiteral("SUBURB"), r.slot(Suburb));
        if (!r.slot(Pin).isEmpty())
            a.set(QStringLiteral("PINNUMBER"), r.slot(Pin));
        a.update(QStringLiteral("ID"), id);
    }

    bool ownerFlag = false;
    if (sale.price && sale.date.isValid()) {
        const SaleOptions options {SaleRules::QorvaOwnership, names, address, OwnerRules::QorvaOwnership};
        ownerFlag = applySaleSteps(db, id, sale.date, *sale.price, options, merge.now.date()).ownerFlag;
    } else {
        ownerFlag = ownerDiffers(db, id, names);
        const Value owner = stored("NAMEID");
        if (!ownerFlag && !owner.isNull())
            repairMailing(db, owner.toInteger(), id, names, address, OwnerRules::QorvaOwnership);
    }

    RowWrite p(db, "property");
    p.set(QStringLiteral("ALTERED"), true).set(QStringLiteral("ALTEREDON"), merge.now);
    if (isNil(stored("STYLE")))
        p.set(QStringLiteral("STYLE"), foundation::ProperCase(r.slot(Type)));
    if (const auto area = landArea(r, stored("LAND AREA").toText(), false))
        p.set(QStringLiteral("LAND AREA"), *area);
    if (!r.slot(Area).isEmpty())
        p.set(QStringLiteral("AREA"), r.slot(Area));
    if (isNil(stored("ZONING")))
        p.set(QStringLiteral("ZONING"), r.slot(Zoning));
    if (rural(r))
        p.set(QStringLiteral("PROPTYPE"), QStringLiteral("Rural"));
    if (!r.slot(Pin).isEmpty())
        p.set(QStringLiteral("PINNUMBER"), r.slot(Pin));
    p.update(QStringLiteral("ID"), id);

    writeTitle(db, id, r, false);
    ensureResad(db, id);
    // Only a record whose names are not the stored owner's changes the owner: the same names (in either order)
    // or none at all leave him, whatever the sale.
    const PreviousOwner previous = notePreviousOwner(db, id);
    if (ownerFlag)
        changeOwner(db, id, names, address, previous, OwnerRules::QorvaOwnership, merge.now, merge.currentBranch);
}

// `createproperty`: a property unknown to the agency, with its agency row, title, details and owner.
qint64 createProperty(db::Database& db, const FeedRecord& r, const AddressSplit& split, const RecordSale& sale,
    const OwnershipMerge& merge)
{
    const qint64 id = newKey(db, "property", "ID");
    RowWrite p(db, "property");
    p.set(QStringLiteral("ID"), id)
        .set(QStringLiteral("UNIT"), PadLeft(split.AddressUnit, 10))
        .set(QStringLiteral("NUMBER"), PadLeft(split.AddressNumber, 10))
        .set(QStringLiteral("STREET"), r.slot(Street))
        .set(QStringLiteral("SUBURB"), r.slot(Suburb))
        .set(QStringLiteral("STYLE"), foundation::ProperCase(r.slot(Type)))
        .set(QStringLiteral("PINNUMBER"), r.slot(Pin))
        .set(QStringLiteral("ALTERED"), true)
        .set(QStringLiteral("ALTEREDON"), merge.now)
        .set(QStringLiteral("ZONING"), r.slot(Zoning));
    if (sale.price) {
        p.set(QStringLiteral("SALE"), *sale.price);
        if (sale.date.isValid())
            p.set(QStringLiteral("SOLD"), sale.date);
    }
    if (const auto area = landArea(r, QString(), true))
        p.set(QStringLiteral("LAND AREA"), *area);
    if (rural(r))
        p.set(QStringLiteral("PROPTYPE"), QStringLiteral("Rural"));
    p.insert();
    if (!exists(db, "agency", QStringLiteral("ID"), id))
        RowWrite(db, "agency").set(QStringLiteral("ID"), id).insert();
    writeTitle(db, id, r, true);
    ensureResad(db, id);

    const OwnerNames names = ownerNames(r);
    qint64 owner = 0;
    if (const std::optional<qint64> known = personNamed(db, names.name1, names.name2)) {
        owner = *known;
    } else {
        owner = newKey(db, "name", "NAMEID");
        RowWrite(db, "name")
            .set(QStringLiteral("NAMEID"), owner)
            .set(QStringLiteral("ID"), id)
            .set(QStringLiteral("NAME 1"), names.name1)
            .set(QStringLiteral("NAME 2"), names.name2)
            .set(QStringLiteral("NAME 3"), names.name3)
            .set(QStringLiteral("NAME 4"), names.name4)
            .set(QStringLiteral("HOME"), names.home)
            .set(QStringLiteral("MOBILE"), names.mobile)
            .insert();
        const RecordAddress address {split.AddressUnit, split.AddressNumber, r.slot(Street), r.slot(Suburb)};
        resetmailaddress(db, owner, id, names, address, OwnerRules::QorvaOwnership);
    }
    RowWrite(db, "property").set(QStringLiteral("NAMEID"), owner).update(QStringLiteral("ID"), id);
    return id;
}

} // namespace

void prepareOwnershipRecord(FeedRecord& r)
{
    r.setSlot(Type, propertyTypeWord(r.slot(Type), true));
    if (const QString type = r.slot(StreetType); !type.isEmpty()) {
        // The abbreviation ends the street: only that last word is written out, so "OLD STATION ST" is
        // "OLD STATION STREET".
        QString street = r.slot(Street);
        const QString word = ExpandStreetType(type);
        if (street.endsWith(u' ' + type))
            street = street.left(street.size() - type.size()) + word;
        else if (street == type)
            street = word;
        else if (!street.endsWith(u' ' + word))
            street = street.isEmpty() ? word : street + u' ' + word;
        r.setSlot(Street, street);
    }
    if (const QString field = r.slot(Volume); !field.isEmpty()) {
        const VolumeFolio vf = splitVolumeFolio(field);
        r.setSlot(Volume, vf.volume);
        r.setSlot(Folio, vf.folio);
    }
    r.setSlot(Plan, beforeBlank(r.slot(Plan)));
    // On a strata plan the allotment number is the unit.
    if (r.slot(Unit).isEmpty() && r.slot(Plan).contains(u'S'))
        r.setSlot(Unit, r.slot(Lot));
    if (r.slot(Unit) == u"0")
        r.setSlot(Unit, QString());
    if (!r.slot(Unit).isEmpty())
        r.setSlot(Number, r.slot(Unit) + u'/' + r.slot(Number));

    const QString owners = r.slot(Owners);
    if (owners.contains(QStringLiteral("<BR>"))) {
        QString rest = owners + QStringLiteral("<BR>");
        for (int slot = Owner1; slot <= Owner4; ++slot) {
            const qsizetype open = rest.indexOf(u'<');
            r.setSlot(slot, open < 0 ? rest : rest.left(open));
            const qsizetype close = rest.indexOf(u'>');
            rest = close < 0 ? QString() : rest.mid(close + 1);
        }
    } else {
        r.setSlot(Owner1, owners);
    }

    if (!r.slot(Phones).isEmpty()) {
        QString home = fromFirstDigit(r.slot(Phones));
        if (home.contains(QStringLiteral("<BR>"))) {
            r.setSlot(Mobile, fromFirstDigit(home.mid(home.indexOf(u'>') + 1)));
            home = home.left(home.indexOf(u'<'));
        }
        r.setSlot(Phones, home);
    }

    // A bare date is a date too; only the time after it goes.
    QString date = r.slot(SaleDate);
    if (const qsizetype blank = date.indexOf(u' '); blank >= 0)
        date = date.left(blank);
    if (date == u"//" || upperAscii(date) == u"NIL")
        date.clear();
    r.setSlot(SaleDate, date);
    r.setSlot(Street, correctedStreet(r.slot(Street)));
}

MergedRecord mergeOwnershipRecord(db::Database& db, const FeedRecord& r, const OwnershipMerge& merge)
{
    const RecordSale sale = recordSale(r, merge.dates);
    MergedRecord m;
    std::optional<qint64> id;
    if (!r.slot(Volume).isEmpty() && !r.slot(Folio).isEmpty())
        id = FindTitle(db, r.slot(Volume), r.slot(Folio));
    if (id)
        m.split = Aunit(r.slot(Number), MatchRules::ValuerGeneral);
    else
        id = Findaddress(db, r.slot(Number), r.slot(Street), r.slot(Suburb), MatchRules::ValuerGeneral, m.split);
    if (id) {
        m.propertyId = *id;
        transferData(db, *id, r, m.split, sale, merge);
    } else {
        m.split = Aunit(r.slot(Number), MatchRules::ValuerGeneral);
        m.propertyId = createProperty(db, r, m.split, sale, merge);
        m.created = true;
    }
    return m;
}

QStringList ownershipReportLine(const FeedRecord& r, const AddressSplit& split)
{
    return {split.AddressUnit, split.AddressNumber, r.slot(Street), r.slot(Suburb), r.slot(Type), r.slot(SaleDate),
        r.slot(SalePrice), r.slot(Owner1), r.slot(Owner2)};
}

} // namespace q::data_exchange
