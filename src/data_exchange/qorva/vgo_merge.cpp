#include "data_exchange/qorva/vgo_merge.h"

#include "data_exchange/feeds/feed_reading.h"
#include "data_exchange/feeds/record_fields.h"
#include "foundation/text/names.h"
#include "foundation/text/strings.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/db/database.h"
#include "platform/db/storage.h"

#include <optional>

namespace q::data_exchange {

using foundation::PadLeft;
using foundation::ProperCase;
using mainwindow::FieldValues;

namespace {

const QString Property = QStringLiteral("property");

// Where the download's 66 slots and the export's 100 fields keep the values of a sale that both give alike.
struct VgoSlot {
    int download, exportFile;
};
const VgoSlot Type {17, 18}, Title {11, 12}, Unit {12, 13}, Date1 {28, 28}, Date2 {33, 32};
// The values taken as they stand.
const std::pair<QString VgoSale::*, VgoSlot> AsGiven[] = {{&VgoSale::landArea, {9, 10}}, {&VgoSale::zoning, {14, 15}},
    {&VgoSale::owner1, {18, 19}}, {&VgoSale::owner2, {19, 20}}, {&VgoSale::price1, {27, 27}},
    {&VgoSale::price2, {32, 31}}, {&VgoSale::walls, {37, 35}}, {&VgoSale::roof, {38, 36}}, {&VgoSale::built, {40, 38}},
    {&VgoSale::bedrooms, {41, 39}}, {&VgoSale::ensuite, {42, 40}}, {&VgoSale::bathrooms, {43, 41}},
    {&VgoSale::dining, {44, 42}}, {&VgoSale::kitchen, {48, 46}}, {&VgoSale::family, {49, 47}},
    {&VgoSale::games, {50, 48}}, {&VgoSale::laundry, {52, 50}}, {&VgoSale::study, {53, 51}},
    {&VgoSale::pool, {60, 58}}};

Money readPrice(const QString& text)
{
    bool ok = false;
    const Money price = Money::parse(text, &ok);
    if (!ok)
        throw Error(QStringLiteral("The sale price \"%1\" is no number.").arg(text));
    return price;
}

QDate readDate(const QString& text, const VgoSettings& settings)
{
    const QDate date = readFeedDate(text, settings.dateOrder);
    if (!date.isValid())
        throw Error(QStringLiteral("The sale date \"%1\" is no date.").arg(text));
    return date;
}

// The record's sale, read before anything is written: none when the record brings no price or no date.
struct ReadSale {
    QDate date;
    Money price;
};
std::optional<ReadSale> readSale(const VgoSale& sale, const VgoSettings& settings)
{
    if (!given(sale.price) || sale.date.isEmpty())
        return std::nullopt;
    return ReadSale {readDate(sale.date, settings), readPrice(sale.price)};
}

// An earlier sale of a new property: the download wants both parts given, the export file a price and any date.
// A date that cannot be read leaves the sale without its date.
std::optional<ReadSale> readEarlierSale(const QString& price, const QString& date, const VgoSettings& settings)
{
    const bool dateGiven = settings.source == VgoSource::ExportFile ? !date.isEmpty() : given(date);
    if (!given(price) || !dateGiven)
        return std::nullopt;
    return ReadSale {readFeedDate(date, settings.dateOrder), readPrice(price)};
}

struct Stored {
    QString street, construction, style, landArea, bedrooms, bathrooms, zoning, built;
    bool exists = false;
};

Stored storedProperty(db::Database& db, qint64 id)
{
    db::Statement s = db.prepare(QStringLiteral("SELECT STREET, CONSTRUCTION, STYLE, \"LAND AREA\", BED, BATH, "
                                                "ZONING, BUILT FROM %1 WHERE ID = ? ORDER BY rowid LIMIT 1")
                                     .arg(db.qualified("property")));
    s.bind(1, id);
    Stored p;
    if (!s.step())
        return p;
    p.exists = true;
    QString* fields[]
        = {&p.street, &p.construction, &p.style, &p.landArea, &p.bedrooms, &p.bathrooms, &p.zoning, &p.built};
    for (int i = 0; i < 8; ++i)
        *fields[i] = s.value(i).toText();
    return p;
}

bool missing(const QString& stored)
{
    return stored.isEmpty() || stored.compare(QStringLiteral("nil"), Qt::CaseInsensitive) == 0;
}

QString construction(const VgoSale& sale)
{
    if (sale.walls.isEmpty() || sale.roof.isEmpty())
        return {};
    return ProperCase(sale.walls + u'/' + sale.roof);
}

// The record's land area with two decimals; none for "0" or an empty field.
QString landArea(const VgoSale& sale, bool newProperty)
{
    return given(sale.landArea) ? fixedLandArea(sale.landArea, newProperty) : QString();
}

OwnerNames ownerNames(const VgoSale& sale)
{
    OwnerNames names;
    names.name1 = sale.owner1;
    names.name2 = sale.owner2;
    return names;
}

RecordAddress recordAddress(const VgoSale& sale, const AddressSplit& split)
{
    return {split.AddressUnit, split.AddressNumber, sale.street, sale.suburb};
}

void writeTitle(db::Database& db, qint64 id, const VgoSale& sale)
{
    const QString titles = db.qualified("title");
    Value tid = db.scalar(QStringLiteral("SELECT TID FROM %1 WHERE ID = ? ORDER BY rowid LIMIT 1").arg(titles), {id});
    if (tid.isNull()) {
        tid = mainwindow::FindPrimaryKey(db, QStringLiteral("title"), QStringLiteral("TID")) + 1;
        mainwindow::insertRow(db, QStringLiteral("title"), {{QStringLiteral("TID"), tid}, {QStringLiteral("ID"), id}});
    }
    // A field the record leaves empty keeps what the agency recorded.
    FieldValues values;
    const std::pair<const char*, const QString*> parts[]
        = {{"VOL", &sale.volume}, {"FOLIO", &sale.folio}, {"LOT0", &sale.allotment}, {"PDS", &sale.plan}};
    for (const auto& [field, value] : parts)
        if (!value->isEmpty())
            values.append({QString::fromLatin1(field), *value});
    if (!values.isEmpty())
        mainwindow::updateRows(db, QStringLiteral("title"), QStringLiteral("TID"), tid, values);
}

// The `resad` row's rooms: set when the record has them; a new property's are also cleared when it has not.
void writeRooms(db::Database& db, qint64 id, const VgoSale& sale, bool newProperty)
{
    if (!mainwindow::rowExists(db, QStringLiteral("resad"), QStringLiteral("ID"), id))
        mainwindow::insertRow(db, QStringLiteral("resad"), {{QStringLiteral("ID"), id}});
    FieldValues values;
    const std::pair<const char*, const QString*> rooms[]
        = {{"ENSUIT", &sale.ensuite}, {"KITCHEN", &sale.kitchen}, {"LAUNDRY", &sale.laundry}};
    for (const auto& [field, slot] : rooms)
        if (newProperty || featureYes(*slot))
            values.append({QString::fromLatin1(field), featureYes(*slot)});
    if (!values.isEmpty())
        mainwindow::updateRows(db, QStringLiteral("resad"), QStringLiteral("ID"), id, values);
}

Value stored(db::Database& db, const char* table, const char* field, const QString& value)
{
    const db::TableDef& t = db.catalogue().get(QString::fromLatin1(table));
    return db::toStorage(*t.field(QString::fromLatin1(field)), value);
}

// The person with exactly these two names (without regard to case), for a new property's owner.
std::optional<qint64> personNamed(db::Database& db, const OwnerNames& names)
{
    if (names.blank())
        return std::nullopt;
    const Value id = db.scalar(QStringLiteral("SELECT NAMEID FROM %1 WHERE IFNULL(\"NAME 1\", '') = ? COLLATE NOCASE "
                                              "AND IFNULL(\"NAME 2\", '') = ? COLLATE NOCASE AND NAMEID IS NOT NULL "
                                              "ORDER BY \"NAME 1\" COLLATE NOCASE, \"NAME 2\" COLLATE NOCASE, rowid "
                                              "LIMIT 1")
                                   .arg(db.qualified("name")),
        {stored(db, "name", "NAME 1", names.name1).toText(), stored(db, "name", "NAME 2", names.name2).toText()});
    if (id.isNull())
        return std::nullopt;
    return id.toInteger();
}

void fillDetails(db::Database& db, qint64 id, const VgoSale& sale)
{
    const Stored p = storedProperty(db, id);
    FieldValues values;
    if (missing(p.construction) && !construction(sale).isEmpty())
        values.append({QStringLiteral("CONSTRUCTION"), construction(sale)});
    if (missing(p.style))
        values.append({QStringLiteral("STYLE"), ProperCase(sale.propertyType)});
    // Features are added, never taken away: the agency may know better than the valuer-general.
    const std::pair<const char*, bool> features[]
        = {{"FAMILY", featureYes(sale.family)}, {"GAMES", featureYes(sale.games)}, {"STUDY", featureYes(sale.study)},
            {"DINING", featureYes(sale.dining)}, {"POOL", !sale.pool.isEmpty()}};
    for (const auto& [field, yes] : features)
        if (yes)
            values.append({QString::fromLatin1(field), true});
    if (const QString area = landArea(sale, false); !area.isEmpty() && landAreaReplaceable(p.landArea))
        values.append({QStringLiteral("LAND AREA"), PadLeft(area, 10)});
    const std::pair<const char*, std::pair<const QString*, const QString*>> numbers[]
        = {{"BED", {&p.bedrooms, &sale.bedrooms}}, {"BATH", {&p.bathrooms, &sale.bathrooms}},
            {"BUILT", {&p.built, &sale.built}}};
    for (const auto& [field, pair] : numbers)
        if (!given(*pair.first))
            values.append({QString::fromLatin1(field), *pair.second});
    if (missing(p.zoning))
        values.append({QStringLiteral("ZONING"), sale.zoning});
    if (!values.isEmpty())
        mainwindow::updateRows(db, Property, QStringLiteral("ID"), id, values);
}

VgoMerged transferData(db::Database& db, qint64 id, const VgoSale& sale, AddressSplit split,
    const std::optional<ReadSale>& read, const VgoSettings& settings)
{
    const bool fromFile = settings.source == VgoSource::ExportFile;
    VgoMerged merged;
    merged.unit = split.AddressUnit;
    merged.number = split.AddressNumber;
    Stored p = storedProperty(db, id);
    if (!p.exists)
        mainwindow::insertRow(db, Property, {{QStringLiteral("ID"), id}});

    if (upperAscii(p.street) == QStringLiteral("CURRENT ADDRESS UNKNOWN") || p.street.isEmpty()
        || settings.replaceAddresses)
        mainwindow::updateRows(db, Property, QStringLiteral("ID"), id,
            {{QStringLiteral("UNIT"), PadLeft(split.AddressUnit, 10)},
                {QStringLiteral("NUMBER"), PadLeft(split.AddressNumber, 10)}, {QStringLiteral("STREET"), sale.street},
                {QStringLiteral("SUBURB"), sale.suburb}});

    const OwnerNames names = ownerNames(sale);
    const RecordAddress address = recordAddress(sale, split);
    SaleOutcome outcome;
    if (read) {
        SaleOptions options;
        options.rules = fromFile ? SaleRules::ValuerGeneralFile : SaleRules::ValuerGeneral;
        options.owner = names;
        options.address = address;
        options.ownerRules = fromFile ? OwnerRules::ValuerGeneralFile : OwnerRules::ValuerGeneral;
        outcome = applySaleSteps(db, id, read->date, read->price, options, settings.now.date());
    }
    merged.changed = outcome.saleFlag || outcome.ownerFlag;
    if (merged.changed || fromFile)
        mainwindow::updateRows(db, Property, QStringLiteral("ID"), id,
            {{QStringLiteral("ALTERED"), true}, {QStringLiteral("ALTEREDON"), settings.now}});

    fillDetails(db, id, sale);
    writeTitle(db, id, sale);
    writeRooms(db, id, sale, false);

    const PreviousOwner previous = notePreviousOwner(db, id);
    // The export file names the owner of every title it lists, so each matched owner is checked; a sale older
    // than the current one says nothing about today's owner.
    const bool checkOwner = fromFile ? !outcome.olderSale : outcome.ownerFlag;
    if (checkOwner)
        changeOwner(db, id, names, address, previous,
            fromFile ? OwnerRules::ValuerGeneralFile : OwnerRules::ValuerGeneral, settings.now, settings.currentBranch);
    return merged;
}

VgoMerged createProperty(db::Database& db, const VgoSale& sale, const AddressSplit& split,
    const std::optional<ReadSale>& read, const VgoSettings& settings)
{
    VgoMerged merged;
    merged.created = true;
    merged.unit = split.AddressUnit;
    merged.number = split.AddressNumber;
    const qint64 id = mainwindow::FindPrimaryKey(db, Property, QStringLiteral("ID")) + 1;
    mainwindow::insertRow(db, Property, {{QStringLiteral("ID"), id}});
    if (!mainwindow::rowExists(db, QStringLiteral("agency"), QStringLiteral("ID"), id))
        mainwindow::insertRow(db, QStringLiteral("agency"), {{QStringLiteral("ID"), id}});

    FieldValues values {{QStringLiteral("ALTERED"), true}, {QStringLiteral("ALTEREDON"), settings.now},
        {QStringLiteral("UNIT"), PadLeft(split.AddressUnit, 10)},
        {QStringLiteral("NUMBER"), PadLeft(split.AddressNumber, 10)}, {QStringLiteral("STREET"), sale.street},
        {QStringLiteral("SUBURB"), sale.suburb}, {QStringLiteral("STYLE"), ProperCase(sale.propertyType)},
        {QStringLiteral("BED"), sale.bedrooms}, {QStringLiteral("BATH"), sale.bathrooms},
        {QStringLiteral("FAMILY"), featureYes(sale.family)}, {QStringLiteral("GAMES"), featureYes(sale.games)},
        {QStringLiteral("STUDY"), featureYes(sale.study)}, {QStringLiteral("POOL"), !sale.pool.isEmpty()},
        {QStringLiteral("ZONING"), sale.zoning}, {QStringLiteral("BUILT"), sale.built}};
    if (read)
        values.append({{QStringLiteral("SALE"), read->price}, {QStringLiteral("SOLD"), read->date}});
    if (const QString c = construction(sale); !c.isEmpty())
        values.append({QStringLiteral("CONSTRUCTION"), c});
    if (const QString area = landArea(sale, true); !area.isEmpty())
        values.append({QStringLiteral("LAND AREA"), PadLeft(area, 10)});
    const std::optional<ReadSale> first = readEarlierSale(sale.price1, sale.date1, settings);
    const std::optional<ReadSale> second = readEarlierSale(sale.price2, sale.date2, settings);
    values.append({{QStringLiteral("SALE1"), first ? Value(first->price) : Value()},
        {QStringLiteral("SOLD1"), first && first->date.isValid() ? Value(first->date) : Value()},
        {QStringLiteral("SALE2"), second ? Value(second->price) : Value()},
        {QStringLiteral("SOLD2"), second && second->date.isValid() ? Value(second->date) : Value()}});
    mainwindow::updateRows(db, Property, QStringLiteral("ID"), id, values);

    writeTitle(db, id, sale);
    writeRooms(db, id, sale, true);

    const OwnerNames names = ownerNames(sale);
    std::optional<qint64> owner = personNamed(db, names);
    if (!owner) {
        owner = mainwindow::FindPrimaryKey(db, QStringLiteral("name"), QStringLiteral("NAMEID")) + 1;
        mainwindow::insertRow(db, QStringLiteral("name"),
            {{QStringLiteral("NAMEID"), *owner}, {QStringLiteral("ID"), id}, {QStringLiteral("NAME 1"), sale.owner1},
                {QStringLiteral("NAME 2"), sale.owner2}});
        resetmailaddress(db, *owner, id, names, recordAddress(sale, split),
            settings.source == VgoSource::ExportFile ? OwnerRules::ValuerGeneralFile : OwnerRules::ValuerGeneral);
    }
    mainwindow::updateRows(db, Property, QStringLiteral("ID"), id, {{QStringLiteral("NAMEID"), *owner}});
    return merged;
}

} // namespace

VgoSale readVgoSale(const FeedRecord& r, VgoSource source, QString (*date)(const QString&))
{
    const auto slot = [&](VgoSlot at) { return r.slot(source == VgoSource::Download ? at.download : at.exportFile); };
    VgoSale s;
    s.propertyType = propertyTypeWord(slot(Type), false);
    s.street = correctedStreet(r.slot(2) + u' ' + ExpandStreetType(r.slot(3)));
    const VolumeFolio title = splitVolumeFolio(slot(Title));
    s.volume = title.volume;
    s.folio = title.folio;
    s.streetNumber = r.slot(1);
    if (const QString unit = slot(Unit); !unit.isEmpty() && unit != QStringLiteral("0"))
        s.streetNumber = unit + u'/' + s.streetNumber;
    s.suburb = r.slot(4);
    for (const auto& [field, at] : AsGiven)
        s.*field = slot(at);
    s.date1 = date(slot(Date1));
    s.date2 = date(slot(Date2));
    return s;
}

VgoMerged mergeVgoSale(db::Database& db, const VgoSale& sale, const VgoSettings& settings)
{
    const MatchRules rules
        = settings.source == VgoSource::ExportFile ? MatchRules::ValuerGeneralFile : MatchRules::ValuerGeneral;
    const std::optional<ReadSale> read = readSale(sale, settings);
    if (const std::optional<qint64> id = FindTitle(db, sale.volume, sale.folio))
        return transferData(db, *id, sale, Aunit(sale.streetNumber, rules), read, settings);
    AddressSplit split;
    if (const std::optional<qint64> id = Findaddress(db, sale.streetNumber, sale.street, sale.suburb, rules, split))
        return transferData(db, *id, sale, split, read, settings);
    // An earlier sale's price that is no number fails the record before a new property is begun; a known
    // property never reads them.
    readEarlierSale(sale.price1, sale.date1, settings);
    readEarlierSale(sale.price2, sale.date2, settings);
    return createProperty(db, sale, Aunit(sale.streetNumber, rules), read, settings);
}

} // namespace q::data_exchange
