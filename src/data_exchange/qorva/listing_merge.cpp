#include "data_exchange/qorva/listing_merge.h"

#include "contacts_diary/plans/plan_engine.h"
#include "data_exchange/feeds/feed_state.h"
#include "data_exchange/feeds/record_fields.h"
#include "data_exchange/feeds/record_matching.h"
#include "data_exchange/feeds/record_rows.h"
#include "data_exchange/feeds/report_file.h"
#include "data_exchange/feeds/stored_form.h"
#include "documents/email.h"
#include "foundation/text/strings.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/db/database.h"

#include <QLocale>

namespace q::data_exchange {

namespace {

const QString UnderOffer = QStringLiteral("UNDER OFFER");

// The yes/no features and the fields they set.
const std::pair<const char*, const char*> propertyFeatures[] = {
    {"FAMILY", "FAMILY"},
    {"GAMES", "GAMES"},
    {"POOL", "POOL"},
    {"STUDY", "STUDY"},
    {"LDINING", "LOUNGE/DINING"},
    {"DINING", "DINING"},
    {"SEWARAGE", "SEWER CONNECTED"},
    {"LOUNGE", "LOUNGE"},
};
// ENSUIT is not among them: the feed never says, and the user's value stays.
const std::pair<const char*, const char*> resadFeatures[] = {
    {"HWSG", "GAS HWS"},
    {"AIRCON", "AIR CONDITIONED"},
    {"KITCHENDIN", "KITCHEN/DINING"},
    {"KITCHEN", "KITCHEN"},
    {"LAUNDRY", "LAUNDRY"},
    {"SLEEPOUT", "SLEEPOUT"},
    {"PATIO", "PATIO"},
    {"VERANDAH", "VERANDAH"},
    {"ENTRANCE", "ENTRANCE HALL"},
    {"INSULATION", "INSULATION"},
    {"GASCON", "GAS CONNECTED"},
    {"RETIC", "RETICULATED"},
    {"BORE", "BORE"},
    {"HWSS", "SOLAR HWS"},
    {"HWSE", "ELECTRIC HWS"},
    {"SEPTIC", "SEPTIC"},
};

Money priceOf(const QString& value, const QString& what)
{
    if (value.isEmpty())
        return {};
    bool ok = false;
    const Money m = Money::parse(value, &ok);
    if (!ok)
        throw Error(QStringLiteral("The %1 \"%2\" is no number.").arg(what, value));
    return m;
}

bool isDay(const QDate& d)
{
    return d.isValid() && d != dayZero();
}

} // namespace

PreparedListing prepareListing(const FeedRecord& record, DateOrder order)
{
    PreparedListing p;
    p.record = record;
    FeedRecord& r = p.record;

    // Prices: the range comes from the last of the two that holds one.
    const PriceText sale = ParsePriceText(upperAscii(r.slot(26)));
    const PriceText list = ParsePriceText(upperAscii(r.slot(4)));
    r.setSlot(26, sale.value);
    r.setSlot(4, list.value);
    for (const PriceText* t : {&sale, &list})
        if (t->isRange) {
            p.priceLow = t->low;
            p.priceHigh = t->high;
        }
    r.setSlot(11, dwellingWord(r.slot(11)));

    p.address = splitListingAddress(r.slot(9));
    const QString street = QString(p.address.streetName + u' ' + ExpandStreetType(p.address.streetType)).trimmed();
    r.setSlot(9, fixedStreetName(street));

    p.listClass = listingClass(list.value, sale.value);
    if (list.value == UnderOffer)
        r.setSlot(4, QString());
    else if (list.value == QStringLiteral("AUCTION"))
        r.setSlot(4, QStringLiteral("0"));

    p.year = yearBuilt(r.slot(18));
    if (!r.slot(19).isEmpty())
        p.title = splitVolumeFolio(r.slot(19));
    p.features = readFeatures(r.slot(21));
    p.land = listingLandArea(r.slot(15), false);
    p.landCreated = listingLandArea(r.slot(15), true);
    p.frontage = listingFrontage(r.slot(16), false);
    p.frontageCreated = listingFrontage(r.slot(16), true);
    p.listNo = listingNumber(r.slot(1));
    p.listPrice = priceOf(r.slot(4), QStringLiteral("list price"));
    if (!r.slot(26).isEmpty() && r.slot(26) != UnderOffer) {
        p.salePrice = priceOf(r.slot(26), QStringLiteral("sale price"));
        p.salePriceGiven = true;
    }
    priceOf(p.priceLow, QStringLiteral("price range"));
    priceOf(p.priceHigh, QStringLiteral("price range"));
    // A date that cannot be read leaves its date step out rather than standing for today.
    if (!r.slot(2).isEmpty())
        p.listed = readFeedDate(r.slot(2), order);
    if (!r.slot(25).isEmpty())
        p.sold = readFeedDate(r.slot(25), order);
    p.progressText = p.address.number + u' ' + r.slot(9) + u' ' + r.slot(10);
    return p;
}

ListingMerge::ListingMerge(db::Database& db, ListingMode mode, int CurrentBranch)
    : db_(db), mode_(mode), CurrentBranch_(CurrentBranch)
{
}

qint64 ListingMerge::mergeRecord(PreparedListing& p, ListingLeftovers& left)
{
    left_ = &left;
    const RecordMatch match = matchRecord(
        db_, {p.title.volume, p.title.folio, p.address.number, p.slot(9), p.slot(10), p.slot(1)}, MatchRules::Listing);
    p.split = match.split;
    if (match.propertyId) {
        TransferDATA(*match.propertyId, p);
        return *match.propertyId;
    }
    const bool tpm
        = db_.scalar(QStringLiteral("SELECT \"do tpm\" FROM %1 ORDER BY rowid LIMIT 1").arg(db_.qualified("config")))
              .toBool();
    if (!p.slot(9).isEmpty() || tpm)
        return createproperty(p);
    return 0;
}

namespace {

struct Row {
    db::Database& db;
    const char* table;
    qint64 id;
    const char* key = "ID";

    Value get(const char* field) const
    {
        return db.scalar(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY rowid LIMIT 1")
                .arg(db::quoteName(QString::fromLatin1(field)), db.qualified(table), QString::fromLatin1(key)),
            {id});
    }
    // Written as the field keeps it: cut to size, an empty text as null.
    void set(const char* field, const Value& value) const
    {
        db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                    .arg(db.qualified(table), db::quoteName(QString::fromLatin1(field)), QString::fromLatin1(key)),
            {stored::of(db, table, field, value), id});
    }
    bool exists() const
    {
        return !db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?")
                              .arg(db.qualified(table), QString::fromLatin1(key)),
                      {id})
                    .isNull();
    }
    void ensure() const
    {
        if (!exists())
            db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(db.qualified(table), QString::fromLatin1(key)),
                {id});
    }
    void setWhenNull(const char* field, const Value& value) const
    {
        if (get(field).isNull())
            set(field, value);
    }
};

bool emptyOrZero(const Value& v)
{
    const QString t = v.toText().trimmed();
    return t.isEmpty() || t == QStringLiteral("0");
}

bool emptyOrNil(const Value& v)
{
    const QString t = v.toText().trimmed();
    return t.isEmpty() || equalsNoCase(t, QStringLiteral("nil"));
}

Value moneyOrNull(const QString& text)
{
    return text.isEmpty() ? Value() : Value(Money::parse(text));
}

} // namespace

void ListingMerge::TransferDATA(qint64 id, const PreparedListing& p)
{
    const Row property {db_, "property", id};
    if (isDay(p.listed)) {
        ApplyListingDate(id, p.listed, p);
        Row {db_, "agency", id}.setWhenNull("INSPECTION", p.slot(24));
    }
    if (!p.slot(26).isEmpty() && isDay(p.sold))
        ApplySaleDate(id, p.sold, p);

    if (!p.priceLow.isEmpty())
        property.set("PRICELOW", moneyOrNull(p.priceLow));
    if (!p.priceHigh.isEmpty())
        property.set("PRICEHIGH", moneyOrNull(p.priceHigh));
    if (emptyOrNil(property.get("CONSTRUCTION")) && !p.features.construction.isEmpty())
        property.set("CONSTRUCTION", p.features.construction);
    if (!p.slot(11).isEmpty())
        property.set("STYLE", upperAscii(p.slot(11)));
    writeFeatures(id, p, false);

    // A land area the user wrote with other decimals stays.
    if (!p.land.isEmpty()) {
        if (landAreaReplaceable(property.get("LAND AREA").toText()))
            property.set("LAND AREA", foundation::PadLeft(p.land, 10));
    }
    if (!p.frontage.isEmpty())
        property.set("FRONTAGE", foundation::PadLeft(p.frontage, 10));
    if (emptyOrZero(property.get("BED")))
        property.set("BED", p.slot(12));
    if (emptyOrZero(property.get("BATH")))
        property.set("BATH", p.slot(13));
    if (emptyOrNil(property.get("ZONING")))
        property.set("ZONING", p.slot(22));
    if (emptyOrZero(property.get("BUILT")))
        property.set("BUILT", p.year);
    if (emptyOrZero(property.get("AGE")) && !p.year.isEmpty() && p.year != QStringLiteral("0"))
        property.set("AGE", QString::number(today().year() - p.year.toInt()));
    if (p.listClass == UnderOffer && isDay(p.sold))
        property.set("UNDEROFF", p.sold);
    if (!p.listClass.isEmpty())
        property.setWhenNull("CLASS", p.listClass);

    const Row resad {db_, "resad", id};
    resad.ensure();
    for (const auto& [field, feature] : resadFeatures)
        resad.set(field, p.features.has(QString::fromLatin1(feature)));
    const Row notes {db_, "notes", id};
    notes.ensure();
    notes.setWhenNull("PROPERTY NOTES", p.slot(20));
    const Row admin {db_, "admin", id};
    admin.ensure();
    if (p.listNo != 0)
        admin.set("LISTNO", p.listNo);
    admin.setWhenNull("PROPDES", p.slot(20));
}

void ListingMerge::writeFeatures(qint64 id, const PreparedListing& p, bool created)
{
    const Row property {db_, "property", id};
    for (const auto& [field, feature] : propertyFeatures)
        property.set(field, p.features.has(QString::fromLatin1(feature)));
    // PARKING is what the features say, empty when they name no carport or garage; the toilets and storeys they
    // do not name stay as they are, a new property has 0 toilets.
    property.set("PARKING", p.features.parking);
    if (p.features.toilets > 0 || created)
        property.set("TOILETS", p.features.toilets);
    if (!p.features.levels.isEmpty())
        property.set("LEVELS", p.features.levels);
}

void ListingMerge::newListing(qint64 id, const QDate& L, const PreparedListing& p)
{
    const Row property {db_, "property", id};
    property.set("LISTED", L);
    property.set("REDUCED", today());
    if (p.listPrice != Money()) {
        property.set("LIST", p.listPrice);
        property.set("REDUCTION", p.listPrice);
    }
    property.set("PRICELOW", Value());
    property.set("PRICEHIGH", Value());
    property.set("ALTERED", true);
    property.set("ALTEREDON", now());
    AppraisalPlanChange(id, L);
    autoUpdateLine(QString(), p, false);
    newRecordLine(p);
}

void ListingMerge::ApplyListingDate(qint64 id, const QDate& L, const PreparedListing& p)
{
    const Row property {db_, "property", id};
    const QDate t = today();
    if (property.get("LISTED").toDate() > t)
        property.set("LISTED", L);
    if (property.get("REDUCED").toDate() > t)
        property.set("REDUCED", L);
    const QDate S = property.get("SOLD").toDate();
    const QDate R = property.get("REDUCED").toDate();
    const Money D = property.get("REDUCTION").toMoney();
    const Money P = p.listPrice;
    const bool hasPrice = P != Money();
    const RecordAgency agency {p.slot(5), p.slot(6), p.slot(7), p.slot(8)};
    auto mark = [&] {
        property.set("ALTERED", true);
        property.set("ALTEREDON", now());
    };
    auto writePrice = [&] {
        if (hasPrice) {
            property.set("LIST", P);
            property.set("REDUCTION", P);
        }
    };
    auto clearRange = [&] {
        property.set("PRICELOW", Value());
        property.set("PRICEHIGH", Value());
    };
    auto priceStep = [&] {
        if (hasPrice)
            property.set("REDUCTION", P);
        if (P != D) {
            if (hasPrice)
                property.set("REDUCED", t);
            mark();
            autoUpdateLine(QStringLiteral("Price Change,"), p, false);
        }
    };

    if (!isDay(S)) {
        AssignAgency(db_, id, agency, true);
        property.set("SALE", Value());
        if (L > R.addDays(90)) {
            if (D != Money() && P != D) {
                property.set("REDUCED", t);
                if (hasPrice)
                    property.set("REDUCTION", P);
                clearRange();
                mark();
                autoUpdateLine(QStringLiteral("Re Listed,"), p, false);
            } else if (D == Money()) {
                newListing(id, L, p);
            }
        } else if (L < R.addDays(90) && p.slot(26).isEmpty()) {
            priceStep();
        }
        return;
    }
    if (L <= S && L >= S.addDays(-200)) {
        // The listing that led to the sale.
        AssignAgency(db_, id, agency, false);
        if (!isDay(property.get("LISTED").toDate())) {
            property.set("LISTED", L);
            property.set("REDUCED", L);
            writePrice();
            clearRange();
            newRecordLine(p);
        } else {
            if (L > R && L <= R.addDays(90) && hasPrice)
                property.set("REDUCTION", P);
            if (L >= R.addDays(90)) {
                property.set("LISTED", L);
                property.set("REDUCED", t);
                writePrice();
                clearRange();
                newRecordLine(p);
            }
        }
        return;
    }
    if (L > S) {
        if (L >= S.addDays(30)) {
            // Listed again after the sale: the sale goes into the history.
            AssignAgency(db_, id, agency, true);
            property.set("LISTED", L);
            property.set("REDUCED", t);
            writePrice();
            clearRange();
            SaveToHistory(db_, id, S, property.get("SALE").toMoney());
            property.set("SOLD", Value());
            property.set("SALE", Value());
            mark();
            AppraisalPlanChange(id, L);
            autoUpdateLine(QString(), p, false);
            newRecordLine(p);
        } else {
            AssignAgency(db_, id, agency, false);
            priceStep();
        }
    }
}

void ListingMerge::ApplySaleDate(qint64 id, const QDate& T, const PreparedListing& p)
{
    const Row property {db_, "property", id};
    const QDate soldBefore = property.get("SOLD").toDate();
    const Money saleBefore = property.get("SALE").toMoney();
    // Already recorded: a stored sale (an "UNDER OFFER" date alone is none) within 90 days before this one.
    if (isDay(soldBefore) && saleBefore != Money() && soldBefore.addDays(90) >= T && today() >= soldBefore)
        return;
    AssignAgency(db_, id, {p.slot(5), p.slot(6), p.slot(7), p.slot(8)}, true);
    const QDate listed = property.get("LISTED").toDate();
    if (T > listed) {
        if (saleBefore != Money())
            SaveToHistory(db_, id, soldBefore, saleBefore);
        property.set("SOLD", T);
        if (p.salePriceGiven) {
            property.set("SALE", p.salePrice);
            property.set("UNDEROFF", Value());
        }
        if (property.get("REDUCED").toDate() > T)
            property.set("REDUCED", T);
    } else if (T < listed && saleBefore != Money() && p.salePriceGiven) {
        SaveToHistory(db_, id, T, p.salePrice);
    }
}

void ListingMerge::AppraisalPlanChange(qint64 id, const QDate& L)
{
    const Row property {db_, "property", id};
    const qint64 nameId = property.get("NAMEID").toInteger();
    const Row activity {db_, "activity", id};
    if (!activity.exists())
        db_.exec(
            QStringLiteral("INSERT INTO %1 (ID, NAMEID) VALUES (?, ?)").arg(db_.qualified("activity")), {id, nameId});
    const QString plan = activity.get("CYCLE DESCRIPTION").toText();
    if (upperAscii(plan.trimmed()) != contacts_diary::plan_name::Appraisal)
        return;
    const Row agency {db_, "agency", id};
    const qint64 agentId = agency.get("AGENTID").toInteger();
    contacts_diary::PlanProtocol protocol;
    protocol.PlanSlot = 1;
    protocol.OldPlanName = plan;
    protocol.ClientNameId = nameId;
    protocol.ClientPropertyId = id;
    if (agentId != 0) {
        // Another agency listed it: the appraising salesperson hears of it.
        const Value appraiser = agency.get("APPRAISEDBY1");
        const QString rep = appraiser.isNull()
            ? QString()
            : db_.scalar(QStringLiteral("SELECT REP FROM %1 WHERE REPID = ? ORDER BY rowid LIMIT 1")
                             .arg(db_.qualified("reps")),
                     {appraiser})
                  .toText();
        QString email;
        if (!rep.isEmpty()) {
            const QStringList found
                = db_.texts(QStringLiteral("SELECT EMAIL FROM %1 WHERE AGENTID = ? AND REP = ? ORDER BY rowid")
                                .arg(db_.qualified("reps")),
                    {CurrentBranch_, rep});
            if (!found.isEmpty())
                email = found.last().trimmed();
        }
        if (!email.isEmpty()) {
            const QString dear = Row {db_, "mailaddr", nameId, "NAMEID"}.get("DEAR").toText();
            const QString agencyName = db_.scalar(QStringLiteral("SELECT AGENT FROM %1 WHERE AGENTID = ? ORDER BY "
                                                                 "rowid LIMIT 1")
                                                      .arg(db_.qualified("agents")),
                                              {agentId})
                                           .toText();
            office::MailMessage mail;
            mail.to = documents::storedAddresses(email);
            mail.subject = QStringLiteral("Appraised property now lisetd with another agent ...");
            mail.body = QStringLiteral("Unfortunately ") + dear + QStringLiteral(" of ")
                + foundation::UnpadNumber(property.get("NUMBER").toText()) + u' ' + property.get("STREET").toText()
                + u' ' + property.get("SUBURB").toText() + QStringLiteral(" have listed their property with ")
                + agencyName + QStringLiteral(" for ") + property.get("LIST").toMoney().format()
                + QStringLiteral(" on ") + QLocale(QLocale::English).toString(L, QStringLiteral("dddd, d MMMM yyyy"))
                + QStringLiteral(". The appraisal plan in your Quandrel Database for this property has been removed.");
            left_->mails.append(mail);
        }
        protocol.NewPlanName = contacts_diary::plan_name::Delete;
    } else {
        protocol.NewPlanName = contacts_diary::plan_name::Listing;
    }
    for (const char* field : {"CYCLE DESCRIPTION", "NEXT ACTIVITY", "NEXT CONTACT"})
        activity.set(field, Value());
    contacts_diary::storetasks(db_, protocol, L.startOfDay(), CurrentBranch_);
}

qint64 ListingMerge::createproperty(const PreparedListing& p)
{
    const qint64 id = nextKey(db_, "property", "ID");
    const qint64 tid = nextKey(db_, "title", "TID");
    const qint64 nameId = nextKey(db_, "name", "NAMEID");
    db_.exec(QStringLiteral("INSERT INTO %1 (ID, NAMEID) VALUES (?, ?)").arg(db_.qualified("property")), {id, nameId});
    const Row property {db_, "property", id};
    const QString unit = p.split.AddressUnit.trimmed();
    property.set("UNIT", unit.isEmpty() ? QString() : foundation::PadLeft(unit, 10));
    property.set("NUMBER", foundation::PadLeft(p.split.AddressNumber.trimmed(), 10));
    property.set("STREET", p.slot(9));
    property.set("SUBURB", p.slot(10));
    property.set("STYLE", upperAscii(p.slot(11)));
    for (const char* table : {"agency", "resad", "admin", "notes"})
        Row {db_, table, id}.ensure();
    db_.exec(QStringLiteral("INSERT INTO %1 (TID, ID, VOL, FOLIO) VALUES (?, ?, ?, ?)").arg(db_.qualified("title")),
        {tid, id, stored::of(db_, "title", "VOL", p.title.volume), stored::of(db_, "title", "FOLIO", p.title.folio)});
    db_.exec(QStringLiteral("INSERT INTO %1 (NAMEID, ID) VALUES (?, ?)").arg(db_.qualified("name")), {nameId, id});
    db_.exec(QStringLiteral("INSERT INTO %1 (NAMEID) VALUES (?)").arg(db_.qualified("mailaddr")), {nameId});

    if (isDay(p.listed)) {
        if (p.listPrice != Money()) {
            property.set("LIST", p.listPrice);
            property.set("REDUCTION", p.listPrice);
        }
        property.set("LISTED", p.listed);
        property.set("REDUCED", p.slot(26).isEmpty() ? today() : p.listed);
        Row {db_, "agency", id}.setWhenNull("INSPECTION", p.slot(24));
        newRecordLine(p);
    }
    if (!p.slot(26).isEmpty() && isDay(p.sold)) {
        property.set("SOLD", p.sold);
        if (p.salePriceGiven) {
            property.set("SALE", p.salePrice);
            property.set("UNDEROFF", Value());
        }
    }
    if (!p.listClass.isEmpty())
        property.set("CLASS", p.listClass);
    if (p.slot(26) == UnderOffer && isDay(p.sold))
        property.set("UNDEROFF", p.sold);
    if (p.slot(26).isEmpty())
        autoUpdateLine(QString(), p, false);
    else if (p.slot(26) == UnderOffer)
        autoUpdateLine(QStringLiteral("Under offer,"), p, true);
    else
        autoUpdateLine(QString(), p, true);

    property.set("ALTERED", true);
    property.set("ALTEREDON", now());
    property.set("CONSTRUCTION", p.features.construction);
    property.set("BED", p.slot(12));
    property.set("BATH", p.slot(13));
    property.set("PRICELOW", moneyOrNull(p.priceLow));
    property.set("PRICEHIGH", moneyOrNull(p.priceHigh));
    writeFeatures(id, p, true);
    property.set("LAND AREA", p.landCreated.isEmpty() ? Value() : Value(foundation::PadLeft(p.landCreated, 10)));
    property.set("FRONTAGE", p.frontageCreated.isEmpty() ? Value() : Value(foundation::PadLeft(p.frontageCreated, 10)));
    property.set("ZONING", p.slot(22));
    if (!p.year.isEmpty()) {
        property.set("BUILT", p.year);
        if (p.year != QStringLiteral("0"))
            property.set("AGE", QString::number(today().year() - p.year.toInt()));
    }

    const Row resad {db_, "resad", id};
    for (const auto& [field, feature] : resadFeatures)
        resad.set(field, p.features.has(QString::fromLatin1(feature)));
    Row {db_, "notes", id}.setWhenNull("PROPERTY NOTES", p.slot(20));
    const Row admin {db_, "admin", id};
    admin.set("LISTNO", p.listNo == 0 ? Value() : Value(p.listNo));
    admin.setWhenNull("PROPDES", p.slot(20));

    if (!p.slot(5).isEmpty() && !p.slot(5).contains(PrivateSale))
        Findagent(db_, id, true, p.slot(5), p.slot(8), p.slot(7), p.slot(6));
    else
        Findagent(db_, id, false, PrivateSale, p.slot(8).isEmpty() ? p.slot(6) : p.slot(8), QStringLiteral("OWNER"),
            QString());
    return id;
}

void ListingMerge::autoUpdateLine(const QString& marker, const PreparedListing& p, bool withSale)
{
    const FeedState& state = feedState();
    if (!state.AutoUpdateRunning || state.AutoUpdateFile.isEmpty())
        return;
    // A marker that ends in its comma gets no second one.
    QString line = marker.endsWith(u',') ? marker : marker + u',';
    QStringList values {p.progressText, dateText(p.slot(2)), p.slot(4)};
    // The sales download's lines all carry the sale.
    if (withSale || mode_ == ListingMode::Sales)
        values << dateText(p.slot(25)) << p.slot(26);
    for (QString& v : values)
        v = csvField(v);
    line += values.join(u',');
    left_->autoUpdate.append(line);
}

void ListingMerge::newRecordLine(const PreparedListing& p)
{
    left_->newRecords.append({p.split.AddressUnit.trimmed(), p.split.AddressNumber.trimmed(), p.slot(9), p.slot(10),
        p.slot(11), p.slot(12), p.slot(13), dateText(p.slot(2)), p.slot(4), dateText(p.slot(25)), p.slot(26), p.slot(5),
        p.slot(6), p.slot(7), p.slot(8)});
}

} // namespace q::data_exchange
