#include "data_exchange/feeds/record_matching.h"

#include "data_exchange/feeds/stored_form.h"
#include "foundation/text/strings.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/db/database.h"
#include "platform/db/storage.h"

#include <array>

namespace q::data_exchange {

std::optional<qint64> agencyByName(db::Database& db, const QString& name)
{
    const Value key = stored::of(db, "agents", "AGENT", name);
    if (key.isNull())
        return std::nullopt;
    const Value id
        = db.scalar(QStringLiteral("SELECT AGENTID FROM %1 WHERE AGENT = ? COLLATE NOCASE AND AGENTID IS NOT "
                                   "NULL ORDER BY AGENT COLLATE NOCASE, rowid LIMIT 1")
                        .arg(db.qualified("agents")),
            {key});
    return id.isNull() ? std::nullopt : std::optional<qint64>(id.toInteger());
}

qint64 addAgency(db::Database& db, const QString& name, const QString& phone)
{
    const qint64 id = mainwindow::FindPrimaryKey(db, QStringLiteral("agents"), QStringLiteral("AGENTID")) + 1;
    mainwindow::insertRow(db, QStringLiteral("agents"),
        {{QStringLiteral("AGENTID"), id}, {QStringLiteral("AGENT"), name}, {QStringLiteral("PHONE"), phone}});
    return id;
}

qint64 addRep(db::Database& db, qint64 agentId, const QString& name, const QString& phone)
{
    const qint64 id = mainwindow::FindPrimaryKey(db, QStringLiteral("reps"), QStringLiteral("REPID")) + 1;
    mainwindow::insertRow(db, QStringLiteral("reps"),
        {{QStringLiteral("REPID"), id}, {QStringLiteral("AGENTID"), agentId}, {QStringLiteral("REP"), name},
            {QStringLiteral("PHONE"), phone}});
    return id;
}

namespace {

using foundation::PadLeft;
using foundation::RemoveSpaces;
using foundation::TrimSpaces;
using mainwindow::FieldValues;

const QString ID = QStringLiteral("ID");
const QString Owner = QStringLiteral("OWNER");
constexpr int NumberWidth = 10;

bool kvx(MatchRules rules)
{
    return rules == MatchRules::KvxListing;
}

// The rows of `property` with the key (street, number, unit) in the order of its address index, with their
// suburbs. The key is compared as the table stores it, without regard to case.
struct AddressRow {
    qint64 id = 0;
    QString suburb;
};
QList<AddressRow> rowsAtAddress(db::Database& db, const QString& street, const QString& number, const QString& unit)
{
    db::Statement st = db.prepare(
        QStringLiteral("SELECT ID, SUBURB FROM %1 WHERE STREET IS ? COLLATE NOCASE AND NUMBER IS ? COLLATE NOCASE "
                       "AND UNIT IS ? COLLATE NOCASE AND ID IS NOT NULL "
                       "ORDER BY STREET COLLATE NOCASE, NUMBER COLLATE NOCASE, UNIT COLLATE NOCASE, rowid")
            .arg(db.qualified("property")));
    st.bind(1, stored::of(db, "property", "STREET", street));
    st.bind(2, stored::of(db, "property", "NUMBER", number));
    st.bind(3, stored::of(db, "property", "UNIT", unit));
    QList<AddressRow> rows;
    while (st.step())
        rows.append({st.integer(0), st.value(1).toText()});
    return rows;
}

// A stored suburb "contains or is contained in" the feed's, without regard to case; an empty one is neither.
bool suburbsMeet(const QString& storedSuburb, const QString& feedSuburb)
{
    const QString a = upperAscii(storedSuburb);
    const QString b = upperAscii(feedSuburb);
    return contains(a, b) || contains(b, a);
}

bool acceptedSuburb(const QString& storedSuburb, const QString& feedSuburb, MatchRules rules)
{
    if (suburbsMeet(storedSuburb, feedSuburb))
        return true;
    return (rules == MatchRules::Listing || kvx(rules))
        && contains(upperAscii(feedSuburb), QStringLiteral("BUSSELTON"));
}

std::optional<qint64> firstAccepted(
    db::Database& db, const QString& street, const AddressSplit& split, const QString& suburb, MatchRules rules)
{
    for (const AddressRow& row : rowsAtAddress(db, street, split.AddressNumber, split.AddressUnit))
        if (acceptedSuburb(row.suburb, suburb, rules))
            return row.id;
    return std::nullopt;
}

QString padUnit(const QString& unit)
{
    return unit.isEmpty() ? QString() : PadLeft(unit, NumberWidth);
}

// The agency row's fields of a side.
const char* agencyField(AgencySide side)
{
    return side == AgencySide::Listing ? "AGENTID" : "SELLAID";
}
const char* repField(AgencySide side)
{
    return side == AgencySide::Listing ? "REPID" : "SELLREPID";
}

// A property's `agency` row, added when it has none.
void ensureAgencyRow(db::Database& db, qint64 propertyId)
{
    if (!mainwindow::rowExists(db, QStringLiteral("agency"), ID, propertyId))
        mainwindow::insertRow(db, QStringLiteral("agency"), {{ID, propertyId}});
}

void writeAgency(db::Database& db, qint64 propertyId, const FieldValues& values)
{
    mainwindow::updateRows(db, QStringLiteral("agency"), ID, propertyId, values);
}

// The last `agents` row, in key order, whose phone is the given one without blanks; an empty phone matches none.
std::optional<qint64> agencyByPhone(db::Database& db, const QString& phone)
{
    const QString wanted = RemoveSpaces(phone);
    if (wanted.isEmpty())
        return std::nullopt;
    db::Statement st = db.prepare(QStringLiteral("SELECT AGENTID, PHONE FROM %1 WHERE AGENTID IS NOT NULL "
                                                 "ORDER BY AGENTID, rowid")
                                      .arg(db.qualified("agents")));
    std::optional<qint64> last;
    while (st.step())
        if (RemoveSpaces(st.value(1).toText()) == wanted)
            last = st.integer(0);
    return last;
}

// The conjunctional agents that a listing download may clear.
FieldValues clearedConjunctionals()
{
    FieldValues v;
    for (const char* f : {"LISTAGENT1", "LISTREP1", "SELLAID", "SELLREPID", "SELLAGENT1", "SELLREP1"})
        v.append({QString::fromLatin1(f), Value()});
    return v;
}

// The salesperson that the property's agency row already names on the side, when he is one of the agency's and
// goes by the name: a private sale read again keeps its "OWNER" rather than adding another.
std::optional<qint64> repOnProperty(
    db::Database& db, qint64 propertyId, qint64 agentId, const QString& repName, AgencySide side)
{
    const QString agentField = db::quoteName(QString::fromLatin1(agencyField(side)));
    const QString repIdField = db::quoteName(QString::fromLatin1(repField(side)));
    db::Statement st
        = db.prepare(QStringLiteral("SELECT R.REPID, R.REP FROM %1 A JOIN %2 R ON R.REPID = A.%3 AND R.AGENTID = A.%4 "
                                    "WHERE A.ID = ? AND A.%4 = ? ORDER BY A.rowid, R.rowid LIMIT 1")
                         .arg(db.qualified("agency"), db.qualified("reps"), repIdField, agentField));
    st.bind(1, propertyId);
    st.bind(2, agentId);
    if (st.step() && equalsNoCase(st.value(1).toText(), stored::text(db, "reps", "REP", repName)))
        return st.integer(0);
    return std::nullopt;
}

// A sale without an agency, or with the private-sale agency: the private-sale agency, added when missing, and its
// salesperson, on the given side (a private seller of a listing sold never replaces its listing agency).
void privateSale(db::Database& db, qint64 propertyId, const QString& repName, const QString& repPhone,
    AgencySide side = AgencySide::Listing)
{
    const QString agentField = QString::fromLatin1(agencyField(side));
    const QString repIdField = QString::fromLatin1(repField(side));
    if (const std::optional<qint64> agency = agencyByName(db, PrivateSale)) {
        std::optional<qint64> rep = repOnProperty(db, propertyId, *agency, repName, side);
        if (!rep)
            rep = addRep(db, *agency, repName, repPhone);
        writeAgency(db, propertyId, {{agentField, *agency}, {repIdField, *rep}});
        return;
    }
    const qint64 agency = addAgency(db, PrivateSale, QStringLiteral("000"));
    const qint64 rep = repName.isEmpty() ? 0 : addRep(db, agency, repName, repPhone);
    writeAgency(db, propertyId, {{agentField, agency}, {repIdField, rep}});
}

} // namespace

AddressSplit Aunit(const QString& number, MatchRules rules)
{
    AddressSplit s;
    s.AddressNumber = upperAscii(number);
    const qsizetype slash = s.AddressNumber.indexOf(u'/');
    if (slash >= 0) {
        // A unit given before "/" stays the unit, and the number after it keeps its letters: 5/12A is flat 5 of
        // number 12A.
        s.AddressUnit = s.AddressNumber.left(slash);
        s.AddressNumber = s.AddressNumber.mid(slash + 1, 15);
        static const QStringList units {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
            QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")};
        const qsizetype unit = units.indexOf(s.AddressUnit);
        if (rules == MatchRules::ValuerGeneralFile)
            s.AddressUnitLetter.clear();
        else if (unit >= 0)
            s.AddressUnitLetter = QChar(char16_t(u'A' + unit));
        else if (rules != MatchRules::ValuerGeneral)
            s.AddressUnitLetter = QStringLiteral("X");
        return s;
    }
    // 12A is unit 1 of number 12: the stored addresses were made that way.
    for (int i = 0; i < 7; ++i) {
        const QChar letter(char16_t(u'A' + i));
        const qsizetype at = s.AddressNumber.indexOf(letter);
        if (at < 0)
            continue;
        s.AddressUnitLetter = letter;
        s.AddressUnit = QString::number(i + 1);
        s.AddressNumber = s.AddressNumber.left(at);
    }
    if (rules == MatchRules::ValuerGeneral)
        s.AddressNumber = TrimSpaces(s.AddressNumber);
    return s;
}

std::optional<qint64> Findaddress(db::Database& db, const QString& number, const QString& street, const QString& suburb,
    MatchRules rules, AddressSplit& split)
{
    // The listing rules never find a record without a street by its address.
    const bool rejected = (rules == MatchRules::Listing || kvx(rules)) && street.isEmpty();
    const auto attempt = [&]() -> std::optional<qint64> {
        if (rejected)
            return std::nullopt;
        return firstAccepted(db, street, split, suburb, rules);
    };
    if (!number.contains(u'/')) {
        split.AddressNumber = PadLeft(number, NumberWidth);
        split.AddressUnit.clear();
        if (const auto id = attempt())
            return id;
        const AddressSplit s = Aunit(number, rules);
        split = {padUnit(s.AddressUnit), s.AddressUnitLetter, PadLeft(s.AddressNumber, NumberWidth)};
        if (const auto id = attempt())
            return id;
        split.AddressUnit = padUnit(split.AddressUnitLetter);
        return attempt();
    }
    const AddressSplit s = Aunit(number, rules);
    split = {padUnit(kvx(rules) ? TrimSpaces(s.AddressUnit) : s.AddressUnit), s.AddressUnitLetter,
        PadLeft(s.AddressNumber, NumberWidth)};
    if (const auto id = attempt())
        return id;
    // A unit without a letter has no other form: looked up without it, a flat would be taken for the house.
    if (s.AddressUnitLetter.isEmpty())
        return std::nullopt;
    split.AddressUnit = padUnit(s.AddressUnitLetter);
    if (const auto id = attempt())
        return id;
    split.AddressUnit.clear();
    split.AddressNumber = PadLeft(s.AddressNumber + s.AddressUnitLetter, NumberWidth);
    return attempt();
}

std::optional<qint64> Findaddress(
    db::Database& db, const QString& unit, const QString& number, const QString& street, const QString& suburb)
{
    for (const AddressRow& row : rowsAtAddress(db, street, PadLeft(number, NumberWidth), padUnit(unit)))
        if (suburbsMeet(row.suburb, suburb))
            return row.id;
    return std::nullopt;
}

std::optional<qint64> FindTitle(db::Database& db, const QString& volume, const QString& folio)
{
    if (volume.isEmpty() || folio.isEmpty())
        return std::nullopt;
    const Value id = db.scalar(QStringLiteral("SELECT ID FROM %1 WHERE VOL = ? COLLATE NOCASE AND FOLIO = ? COLLATE "
                                              "NOCASE AND ID IS NOT NULL AND ID <> 0 "
                                              "ORDER BY VOL COLLATE NOCASE, FOLIO COLLATE NOCASE, rowid LIMIT 1")
                                   .arg(db.qualified("title")),
        {stored::of(db, "title", "VOL", volume), stored::of(db, "title", "FOLIO", folio)});
    return id.isNull() ? std::nullopt : std::optional<qint64>(id.toInteger());
}

std::optional<qint64> findListingNumber(db::Database& db, const QString& listNo)
{
    const QString text = TrimSpaces(listNo);
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (!ok)
        throw Error(QStringLiteral("The listing number %1 is not a whole number.").arg(listNo));
    const Value id = db.scalar(QStringLiteral("SELECT ID FROM %1 WHERE LISTNO = ? AND ID IS NOT NULL "
                                              "ORDER BY LISTNO, rowid LIMIT 1")
                                   .arg(db.qualified("admin")),
        {n});
    return id.isNull() ? std::nullopt : std::optional<qint64>(id.toInteger());
}

RecordMatch matchRecord(db::Database& db, const RecordKeys& k, MatchRules rules)
{
    RecordMatch m;
    if (const std::optional<qint64> id = FindTitle(db, k.volume, k.folio)) {
        m = {id, MatchedBy::Title, Aunit(k.number, rules)};
        return m;
    }
    if (const std::optional<qint64> id = Findaddress(db, k.number, k.street, k.suburb, rules, m.split)) {
        m.propertyId = id;
        m.by = MatchedBy::Address;
        return m;
    }
    m.split = Aunit(k.number, rules);
    if (const std::optional<qint64> id = findListingNumber(db, k.listNo)) {
        m.propertyId = id;
        m.by = MatchedBy::ListingNumber;
    }
    return m;
}

void SaveToHistory(db::Database& db, qint64 propertyId, const QDate& date, const Money& price)
{
    db::Statement st = db.prepare(
        QStringLiteral("SELECT SALE1, SOLD1, SALE2, SOLD2, SALE3, SOLD3, SALE4, SOLD4 FROM %1 WHERE ID = ? "
                       "ORDER BY rowid LIMIT 1")
            .arg(db.qualified("property")));
    st.bind(1, propertyId);
    if (!st.step())
        return;
    std::array<Value, 5> sale, sold; // slots 1 to 4; 0 unused
    bool unreadable = false;
    for (int i = 1; i <= 4; ++i) {
        sale[i] = st.value(2 * (i - 1));
        const Value raw = st.value(2 * (i - 1) + 1, db::FieldType::String);
        const QDate d = raw.isNull() ? QDate() : parseDate(raw.toText());
        if (!raw.isNull() && !d.isValid()) {
            sale[i] = Value();
            unreadable = true;
        }
        sold[i] = d.isValid() ? Value(d) : Value();
    }
    st.reset();
    const auto write = [&] {
        FieldValues v;
        for (int i = 1; i <= 4; ++i)
            v.append({{QStringLiteral("SALE%1").arg(i), sale[i]}, {QStringLiteral("SOLD%1").arg(i), sold[i]}});
        mainwindow::updateRows(db, QStringLiteral("property"), ID, propertyId, v);
    };
    const bool dated = date.isValid() && date != dayZero();
    for (int i = 1; i <= 4; ++i)
        if (dated && sold[i] == Value(date)) {
            if (unreadable)
                write();
            return;
        }
    for (int i = 4; i >= 2; --i)
        if (!sale[i - 1].isNull() && !sale[i - 1].toMoney().isZero()) {
            sale[i] = sale[i - 1];
            sold[i] = sold[i - 1];
        }
    sale[1] = price;
    // A sale without a date does not take the date of the one it pushed down.
    sold[1] = dated ? Value(date) : Value();
    write();
}

void AssignAgency(db::Database& db, qint64 propertyId, const RecordAgency& a, bool clearListingAgents, MatchRules rules)
{
    ensureAgencyRow(db, propertyId);
    if (kvx(rules)) {
        if (a.agency.contains(PrivateSale)) {
            privateSale(db, propertyId, Owner, a.repPhone.isEmpty() ? a.agencyPhone : a.repPhone);
            return;
        }
        if (!a.agency.isEmpty())
            Findagent(db, propertyId, false, a.agency, a.repPhone, a.rep, a.agencyPhone, rules, AgencySide::Listing);
        if (!a.sellAgency.isEmpty() && a.sold)
            Findagent(db, propertyId, false, a.sellAgency, {}, a.sellRep, {}, rules, AgencySide::Selling);
        return;
    }
    if (!a.agency.isEmpty() && !a.agency.contains(PrivateSale)) {
        Findagent(db, propertyId, clearListingAgents, a.agency, a.repPhone, a.rep, a.agencyPhone, rules);
        return;
    }
    Findagent(db, propertyId, false, PrivateSale, a.repPhone.isEmpty() ? a.agencyPhone : a.repPhone, Owner, {}, rules);
}

void Findagent(db::Database& db, qint64 propertyId, bool clear, const QString& agencyName, const QString& repPhone,
    const QString& repName, const QString& agencyPhone, MatchRules rules, AgencySide side)
{
    ensureAgencyRow(db, propertyId);
    if (agencyName.contains(QStringLiteral("PRIVATE"))) {
        privateSale(db, propertyId, repName, repPhone, side);
        return;
    }
    const bool byName = kvx(rules);
    std::optional<qint64> agency = agencyByName(db, agencyName);
    if (!agency && !byName)
        agency = agencyByPhone(db, agencyPhone);
    if (agency) {
        // The agency is known: it takes the side, and its salesperson is found or added.
        FieldValues v {{QString::fromLatin1(agencyField(side)), *agency}};
        if (!byName) {
            v.append({QStringLiteral("REPID"), Value()});
            if (clear)
                v.append(clearedConjunctionals());
        }
        writeAgency(db, propertyId, v);
        if (repName.isEmpty() || repName == Owner)
            return;
        if (!FindRep(db, propertyId, *agency, repName, repPhone, rules, side))
            writeAgency(
                db, propertyId, {{QString::fromLatin1(repField(side)), addRep(db, *agency, repName, repPhone)}});
        return;
    }
    const qint64 added = addAgency(db, agencyName, agencyPhone);
    const qint64 rep = repName.isEmpty() ? 0 : addRep(db, added, repName, repPhone);
    FieldValues v {{QString::fromLatin1(agencyField(side)), added}, {QString::fromLatin1(repField(side)), rep}};
    if (byName) {
        for (const char* f : {"LISTAGENT1", "LISTREP1", "SELLAGENT1", "SELLREP1"})
            v.append({QString::fromLatin1(f), Value()});
        if (side == AgencySide::Listing)
            v.append({QStringLiteral("SELLREPID"), Value()});
    } else if (clear) {
        v.append(clearedConjunctionals());
    }
    writeAgency(db, propertyId, v);
}

bool FindRep(db::Database& db, qint64 propertyId, qint64 agentId, const QString& repName, const QString& repPhone,
    MatchRules rules, AgencySide side)
{
    const QString name = upperAscii(stored::text(db, "reps", "REP", repName));
    const QString phone = kvx(rules) ? QString() : RemoveSpaces(repPhone);
    db::Statement st = db.prepare(QStringLiteral("SELECT REPID, REP, PHONE, MOBILE FROM %1 WHERE AGENTID = ? AND "
                                                 "REPID IS NOT NULL ORDER BY AGENTID, rowid")
                                      .arg(db.qualified("reps")));
    st.bind(1, agentId);
    std::optional<qint64> last;
    while (st.step()) {
        const bool sameName = !name.isEmpty() && upperAscii(st.value(1).toText()) == name;
        const bool samePhone = !phone.isEmpty()
            && (RemoveSpaces(st.value(2).toText()) == phone || RemoveSpaces(st.value(3).toText()) == phone);
        if (sameName || samePhone)
            last = st.integer(0);
    }
    st.reset();
    if (!last)
        return false;
    writeAgency(db, propertyId, {{QString::fromLatin1(repField(side)), *last}});
    return true;
}

} // namespace q::data_exchange
