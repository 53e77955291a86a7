#include "data_exchange/qorva/ownership_merge.h"

#include "data_exchange/feeds/owner_change.h"
#include "data_exchange/feeds/record_fields.h"
#include "data_exchange/feeds/record_rows.h"
#include "data_exchange/feeds/sale_steps.h"
#include "data_exchange/feeds/stored_form.h"
#include "foundation/text/names.h"
#include "foundation/text/strings.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/error.h"
#include "platform/base/money.h"
#include "platform/base/text.h"
#include "platform/db/database.h"

namespace q::data_exchange {

namespace {

using foundation::PadLeft;
using mainwindow::FieldValues;
using mainwindow::insertRow;
using mainwindow::updateRows;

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

bool rural(const FeedRecord& r)
{
    return r.slot(Zoning).contains(QStringLiteral("RURAL")) || r.slot(Type) == u"FARM"
        || r.slot(Type) == u"MARKET GARDEN";
}

OwnerNames ownerNames(const FeedRecord& r)
{
    return {r.slot(Owner1), r.slot(Owner2), r.slot(Owner3), r.slot(Owner4), r.slot(Phones), r.slot(Mobile)};
}

// The LAND AREA the record gives a property whose stored one is `stored`; none when the stored one stays.
std::optional<QString> landArea(const FeedRecord& r, const QString& stored, bool newProperty)
{
    const QString area = r.slot(LandArea);
    if (area.isEmpty() || area == u"0" || !landAreaReplaceable(stored))
        return std::nullopt;
    return PadLeft(fixedLandArea(area, newProperty), 10);
}

TitleValues titleOf(const FeedRecord& r)
{
    return {r.slot(Volume), r.slot(Folio), r.slot(Lot), r.slot(Plan)};
}

// `TransferDATA`: a matched property takes the record's missing details, its title, its sale, and a new owner
// when the record's names are not the stored owner's.
void transferData(db::Database& db, qint64 id, const FeedRecord& r, const AddressSplit& split, const RecordSale& sale,
    const OwnershipMerge& merge)
{
    const OwnerNames names = ownerNames(r);
    const RecordAddress address {split.AddressUnit, split.AddressNumber, r.slot(Street), r.slot(Suburb)};
    // What the record's steps read of the property, in one statement.
    db::Statement st = db.prepare(QStringLiteral("SELECT STREET, NAMEID, STYLE, \"LAND AREA\", ZONING FROM ")
        + db.qualified("property") + QStringLiteral(" WHERE ID = ? ORDER BY rowid LIMIT 1"));
    st.bind(1, id);
    const bool found = st.step();
    const QString street = found ? upperAscii(st.value(0).toText()) : QString();
    const Value owner = found ? st.value(1) : Value();
    const Value style = found ? st.value(2) : Value();
    const QString storedArea = found ? st.value(3).toText() : QString();
    const Value zoning = found ? st.value(4) : Value();
    st.reset();
    if (!found)
        insertRow(db, QStringLiteral("property"), {{QStringLiteral("ID"), id}});

    FieldValues p {{QStringLiteral("ALTERED"), true}, {QStringLiteral("ALTEREDON"), merge.now}};
    if (street.isEmpty() || street == u"CURRENT ADDRESS UNKNOWN" || merge.replaceAddresses) {
        p.append({QStringLiteral("UNIT"), PadLeft(split.AddressUnit, 10)});
        p.append({QStringLiteral("NUMBER"), PadLeft(split.AddressNumber, 10)});
        p.append({QStringLiteral("STREET"), r.slot(Street)});
        p.append({QStringLiteral("SUBURB"), r.slot(Suburb)});
    }
    if (isNilOrEmpty(style))
        p.append({QStringLiteral("STYLE"), foundation::ProperCase(r.slot(Type))});
    if (const auto area = landArea(r, storedArea, false))
        p.append({QStringLiteral("LAND AREA"), *area});
    if (!r.slot(Area).isEmpty())
        p.append({QStringLiteral("AREA"), r.slot(Area)});
    if (isNilOrEmpty(zoning))
        p.append({QStringLiteral("ZONING"), r.slot(Zoning)});
    if (rural(r))
        p.append({QStringLiteral("PROPTYPE"), QStringLiteral("Rural")});
    if (!r.slot(Pin).isEmpty())
        p.append({QStringLiteral("PINNUMBER"), r.slot(Pin)});

    bool ownerFlag = false;
    if (sale.price && sale.date.isValid()) {
        const SaleOptions options {SaleRules::QorvaOwnership, names, address, OwnerRules::QorvaOwnership};
        const SaleOutcome outcome = applySaleSteps(db, id, sale.date, *sale.price, options, merge.now.date());
        ownerFlag = outcome.ownerFlag;
        // A sale to the stored owner himself (his names in their order) leaves him the owner with the record's
        // telephones; an empty one keeps his own.
        if (outcome.saleFlag && !ownerFlag && !owner.isNull() && !names.blank()
            && personNamed(db, names.name1, names.name2) == owner.toInteger()) {
            FieldValues phones;
            if (!names.home.isEmpty())
                phones.append({QStringLiteral("HOME"), names.home});
            if (!names.mobile.isEmpty())
                phones.append({QStringLiteral("MOBILE"), names.mobile});
            if (!phones.isEmpty())
                updateRows(db, QStringLiteral("name"), QStringLiteral("NAMEID"), owner, phones);
        }
    } else {
        ownerFlag = ownerDiffers(db, id, names);
        if (!ownerFlag && !owner.isNull())
            repairMailing(db, owner.toInteger(), id, names, address, OwnerRules::QorvaOwnership);
    }

    // The details go in after the sale steps, which write SOLD and SALE of their own.
    updateRows(db, QStringLiteral("property"), QStringLiteral("ID"), id, p);

    writeTitle(db, id, titleOf(r));
    ensurePropertyRow(db, "resad", id);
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
    const qint64 id = nextKey(db, "property", "ID");
    const OwnerNames names = ownerNames(r);
    // A record without a first name is nobody known: it gets a person of its own.
    const std::optional<qint64> known
        = names.name1.isEmpty() ? std::nullopt : personNamed(db, names.name1, names.name2);
    const qint64 owner = known ? *known : nextKey(db, "name", "NAMEID");
    FieldValues p {{QStringLiteral("ID"), id}, {QStringLiteral("NAMEID"), owner},
        {QStringLiteral("UNIT"), PadLeft(split.AddressUnit, 10)},
        {QStringLiteral("NUMBER"), PadLeft(split.AddressNumber, 10)}, {QStringLiteral("STREET"), r.slot(Street)},
        {QStringLiteral("SUBURB"), r.slot(Suburb)}, {QStringLiteral("STYLE"), foundation::ProperCase(r.slot(Type))},
        {QStringLiteral("PINNUMBER"), r.slot(Pin)}, {QStringLiteral("ALTERED"), true},
        {QStringLiteral("ALTEREDON"), merge.now}, {QStringLiteral("ZONING"), r.slot(Zoning)}};
    if (sale.price) {
        p.append({QStringLiteral("SALE"), *sale.price});
        if (sale.date.isValid())
            p.append({QStringLiteral("SOLD"), sale.date});
    }
    if (const auto area = landArea(r, QString(), true))
        p.append({QStringLiteral("LAND AREA"), *area});
    if (rural(r))
        p.append({QStringLiteral("PROPTYPE"), QStringLiteral("Rural")});
    insertRow(db, QStringLiteral("property"), p);
    ensurePropertyRow(db, "agency", id);
    writeTitle(db, id, titleOf(r));
    ensurePropertyRow(db, "resad", id);
    if (!known) {
        insertOwnerRow(db, owner, id, names);
        const RecordAddress address {split.AddressUnit, split.AddressNumber, r.slot(Street), r.slot(Suburb)};
        resetmailaddress(db, owner, id, names, address, OwnerRules::QorvaOwnership);
    }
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
    const RecordSale sale
        = readRecordSale(r.slot(SalePrice), r.slot(SaleDate), merge.dates, r.slot(Number), r.slot(Street));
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
