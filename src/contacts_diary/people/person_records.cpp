#include "contacts_diary/people/person_records.h"

#include "foundation/session.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/base/textfile.h"
#include "platform/db/database.h"
#include "platform/db/storage.h"

#include <algorithm>

namespace q::contacts_diary {

using mainwindow::FieldValues;
using mainwindow::insertRow;
using mainwindow::updateRows;

namespace {

const QString NoForwardingAddress = QStringLiteral("Current address unknown");

// The first row of a statement, as values by column; empty when there is none.
QList<Value> firstRow(db::Database& db, const QString& sql, const QList<Value>& values)
{
    db::Statement st = db.prepare(sql);
    for (qsizetype i = 0; i < values.size(); ++i)
        st.bind(static_cast<int>(i) + 1, values[i]);
    QList<Value> row;
    if (st.step())
        for (int c = 0; c < st.columnCount(); ++c)
            row.append(st.value(c));
    return row;
}

bool hasRow(db::Database& db, const QString& table, const QString& keyField, const Value& key)
{
    return !db.scalar(
                  QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(table, db::quoteName(keyField)), {key})
                .isNull();
}

// Makes sure a row with the key exists: one is inserted holding the key and the extra fields when there is none.
void ensureRow(
    db::Database& db, const QString& table, const QString& keyField, const Value& key, const FieldValues& extra = {})
{
    if (hasRow(db, table, keyField, key))
        return;
    FieldValues values {{keyField, key}};
    values.append(extra);
    insertRow(db, table, values);
}

// A property row that stands in for a person's address: a buyer's or contact's, which has no street, or a former
// owner's "Current address unknown". Only such a row takes a person's buyer mark and the branch as its agency.
// ISBUYER tells nothing here: a budget entered for an owner marks his real listing too.
bool isPlaceholder(db::Database& db, qint64 id)
{
    const QList<Value> row = firstRow(db, QStringLiteral("SELECT STREET FROM property WHERE ID = ? LIMIT 1"), {id});
    if (row.isEmpty())
        return true;
    const QString street = row[0].toText();
    return trimBlanks(street).isEmpty() || street == NoForwardingAddress;
}

FieldValues nameFields(const PersonDetails& p)
{
    FieldValues v;
    for (int i = 0; i < 4; ++i)
        v.append({QStringLiteral("NAME %1").arg(i + 1), p.names.value(i)});
    return v;
}

FieldValues phoneFields(const PersonDetails& p)
{
    return {{QStringLiteral("HOME"), p.HOME}, {QStringLiteral("WORK"), p.WORK}, {QStringLiteral("FAX"), p.FAX},
        {QStringLiteral("MOBILE"), p.MOBILE}, {QStringLiteral("EMAIL"), p.EMAIL}};
}

FieldValues mailingFields(const PersonDetails& p, bool clearNumber)
{
    FieldValues v {{QStringLiteral("FULLNAMES"), p.FULLNAMES}, {QStringLiteral("DEAR"), p.DEAR},
        {QStringLiteral("CAREOF"), p.CAREOF}, {QStringLiteral("ADDRESS"), p.ADDRESS},
        {QStringLiteral("SUBURB"), p.SUBURB}, {QStringLiteral("CITY"), p.CITY},
        {QStringLiteral("ADDRESS2"), p.ADDRESS2}, {QStringLiteral("COUNTRY"), p.COUNTRY}};
    if (clearNumber)
        v.append({QStringLiteral("NUMBER"), QString()});
    return v;
}

void setResponsible(db::Database& db, qint64 nameId, const QString& responsible)
{
    if (responsible.isEmpty())
        return;
    if (const std::optional<Value> rep = findResponsibleRep(db, responsible))
        updateRows(
            db, QStringLiteral("name"), QStringLiteral("NAMEID"), nameId, {{QStringLiteral("RESPONSIBLEREPID"), *rep}});
}

struct NewKeys {
    qint64 ID;
    qint64 NAMEID;
};

// A new person: the `name` row, with keys taken inside the caller's transaction.
NewKeys insertPerson(db::Database& db, const PersonDetails& p)
{
    const NewKeys k {mainwindow::FindPrimaryKey(db, QStringLiteral("property"), QStringLiteral("ID")) + 1,
        mainwindow::FindPrimaryKey(db, QStringLiteral("name"), QStringLiteral("NAMEID")) + 1};
    FieldValues v {{QStringLiteral("NAMEID"), k.NAMEID}, {QStringLiteral("ID"), k.ID}};
    v.append(nameFields(p));
    v.append({{QStringLiteral("HOME"), p.HOME}, {QStringLiteral("WORK"), p.WORK}, {QStringLiteral("FAX"), p.FAX},
        {QStringLiteral("EMAIL"), p.EMAIL}, {QStringLiteral("CONTACT NAME 1"), QString()},
        {QStringLiteral("CONTACT NAME 2"), QString()}, {QStringLiteral("MOBILE"), p.MOBILE}});
    insertRow(db, QStringLiteral("name"), v);
    setResponsible(db, k.NAMEID, p.responsible);
    return k;
}

void insertPlaceholder(db::Database& db, qint64 id, qint64 nameId)
{
    insertRow(db, QStringLiteral("property"),
        {{QStringLiteral("ID"), id}, {QStringLiteral("NAMEID"), nameId}, {QStringLiteral("ISBUYER"), true},
            {QStringLiteral("ALTERED"), true}, {QStringLiteral("ALTEREDON"), q::now()}});
}

// A listed person's `name` row brought up to date from the boxes.
void updatePerson(db::Database& db, qint64 nameId, const PersonDetails& p)
{
    FieldValues v = nameFields(p);
    v.append(phoneFields(p));
    if (updateRows(db, QStringLiteral("name"), QStringLiteral("NAMEID"), nameId, v) == 0)
        throw Error(QStringLiteral("This person is no longer on file: another workstation has deleted him. Nothing "
                                   "was saved."));
    setResponsible(db, nameId, p.responsible);
}

// The property a listed person's records hang on, made ready for him: his own placeholder marked as a buyer's, or
// a new placeholder when he has no property of his own. A real property he owns is left as it is.
struct PersonProperty {
    qint64 ID;
    bool placeholder;
};
PersonProperty listedProperty(db::Database& db, qint64 nameId)
{
    if (const std::optional<qint64> own = ownProperty(db, nameId)) {
        if (!hasRow(db, QStringLiteral("property"), QStringLiteral("ID"), *own)) {
            insertPlaceholder(db, *own, nameId);
            return {*own, true};
        }
        if (!isPlaceholder(db, *own))
            return {*own, false};
        mainwindow::updateProperty(db, *own, {{QStringLiteral("ISBUYER"), true}});
        return {*own, true};
    }
    const qint64 id = mainwindow::FindPrimaryKey(db, QStringLiteral("property"), QStringLiteral("ID")) + 1;
    insertPlaceholder(db, id, nameId);
    updateRows(db, QStringLiteral("name"), QStringLiteral("NAMEID"), nameId, {{QStringLiteral("ID"), id}});
    return {id, true};
}

void ensureActivity(db::Database& db, qint64 id, qint64 nameId)
{
    ensureRow(db, QStringLiteral("activity"), QStringLiteral("ID"), id, {{QStringLiteral("NAMEID"), nameId}});
}

void setBranchAgency(db::Database& db, const foundation::Session& s, const PersonProperty& p)
{
    if (!p.placeholder)
        return;
    ensureRow(db, QStringLiteral("agency"), QStringLiteral("ID"), p.ID);
    updateRows(
        db, QStringLiteral("agency"), QStringLiteral("ID"), p.ID, {{QStringLiteral("AGENTID"), s.CurrentBranch}});
}

// The checked budgets of a buyer: what BUDGETLOW and BUDGET take.
struct Budgets {
    Money low;
    std::optional<Money> high;
};
Budgets checkedBudgets(const BuyerDetails& b)
{
    const std::optional<Money> low = typedBudget(b.budgetMin, QStringLiteral("Budget min"));
    const std::optional<Money> high = typedBudget(b.budgetMax, QStringLiteral("Budget max"));
    return {low ? *low : Money::whole(1), high};
}

void writeNeeds(db::Database& db, qint64 nameId, const BuyerDetails& b, const Budgets& budgets)
{
    ensureRow(db, QStringLiteral("buyer"), QStringLiteral("NAMEID"), nameId);
    QString suburbs;
    for (const QString& s : b.suburbs)
        suburbs += s + QStringLiteral("\r\n");
    FieldValues v {{QStringLiteral("STYLE"), b.STYLE}, {QStringLiteral("PROPTYPE"), b.PROPTYPE},
        {QStringLiteral("PROPUSE"), b.PROPUSE}, {QStringLiteral("SUBURBS"), suburbs}};
    if (budgets.high)
        v.append({QStringLiteral("BUDGET"), *budgets.high});
    v.append({QStringLiteral("BUDGETLOW"), budgets.low});
    updateRows(db, QStringLiteral("buyer"), QStringLiteral("NAMEID"), nameId, v);
}

void writeMemo(db::Database& db, const QString& table, const QString& keyField, qint64 key, const QString& field,
    const QString& text)
{
    ensureRow(db, table, keyField, key);
    updateRows(db, table, keyField, key, {{field, text}});
}

int addLinks(db::Database& db, qint64 nameId, const QList<qint64>& properties)
{
    int added = 0;
    for (const qint64 id : properties)
        if (addLink(db, id, nameId))
            ++added;
    return added;
}

} // namespace

std::optional<PersonOnFile> readPerson(db::Database& db, qint64 nameId)
{
    const QList<Value> n = firstRow(db,
        QStringLiteral("SELECT RESPONSIBLEREPID, \"NAME 1\", \"NAME 2\", \"NAME 3\", \"NAME 4\", HOME, WORK, FAX, "
                       "MOBILE, EMAIL FROM name WHERE NAMEID = ? LIMIT 1"),
        {nameId});
    if (n.isEmpty())
        return std::nullopt;
    PersonOnFile p;
    p.NAMEID = nameId;
    p.RESPONSIBLEREPID = n[0];
    for (int i = 1; i <= 4; ++i)
        p.names.append(n[i].toText());
    p.HOME = n[5].toText();
    p.WORK = n[6].toText();
    p.FAX = n[7].toText();
    p.MOBILE = n[8].toText();
    p.EMAIL = n[9].toText();

    const QList<Value> m = firstRow(db,
        QStringLiteral("SELECT FULLNAMES, DEAR, CAREOF, ADDRESS, SUBURB, CITY, ADDRESS2, COUNTRY FROM mailaddr "
                       "WHERE NAMEID = ? LIMIT 1"),
        {nameId});
    if (!m.isEmpty())
        p.mailing = PersonOnFile::Mailing {m[0].toText(), m[1].toText(), m[2].toText(), m[3].toText(), m[4].toText(),
            m[5].toText(), m[6].toText(), m[7].toText()};

    const QList<Value> personal
        = firstRow(db, QStringLiteral("SELECT NOTES FROM personal WHERE NAMEID = ? LIMIT 1"), {nameId});
    if (!personal.isEmpty())
        p.personalNotes = personal[0].toText();

    const QList<Value> b = firstRow(db,
        QStringLiteral(
            "SELECT BUDGETLOW, BUDGET, SUBURBS, STYLE, PROPTYPE, PROPUSE FROM buyer WHERE NAMEID = ? LIMIT 1"),
        {nameId});
    if (!b.isEmpty()) {
        PersonOnFile::Needs needs {budgetText(b[0]), budgetText(b[1]), {}, b[3].toText(), b[4].toText(), b[5].toText()};
        for (const QString& line : splitLines(b[2].toText()))
            if (!line.isEmpty())
                needs.suburbs.append(line);
        p.buyer = needs;
    }

    // The contact record and notes are those of the person's own property; a purchaser's ID 0 names none.
    if (const std::optional<qint64> id = ownProperty(db, nameId)) {
        const QList<Value> a = firstRow(db, QStringLiteral("SELECT SOURCE FROM activity WHERE ID = ? LIMIT 1"), {*id});
        if (!a.isEmpty())
            p.SOURCE = a[0].toText();
        const QList<Value> notes
            = firstRow(db, QStringLiteral("SELECT \"ACTIVITY NOTES\" FROM notes WHERE ID = ? LIMIT 1"), {*id});
        if (!notes.isEmpty())
            p.activityNotes = notes[0].toText();
    }
    return p;
}

bool mayTakePerson(const PersonOnFile& person, const foundation::Session& session)
{
    if (person.RESPONSIBLEREPID.isNull())
        return true;
    const QString mine = trimBlanks(session.userRepId.toText());
    return !mine.isEmpty() && mine.toLongLong() == person.RESPONSIBLEREPID.toInteger();
}

std::optional<qint64> ownProperty(db::Database& db, qint64 nameId)
{
    const Value id = db.scalar(QStringLiteral("SELECT ID FROM name WHERE NAMEID = ? LIMIT 1"), {nameId});
    if (id.isNull())
        return std::nullopt;
    const QList<Value> row = firstRow(db, QStringLiteral("SELECT NAMEID FROM property WHERE ID = ? LIMIT 1"), {id});
    if (row.isEmpty())
        return id.toInteger() == 0 ? std::nullopt : std::optional<qint64>(id.toInteger());
    if (row[0].isNull() || row[0].toInteger() != nameId)
        return std::nullopt;
    return id.toInteger();
}

std::optional<Value> findResponsibleRep(db::Database& db, const QString& name)
{
    const db::TableDef& reps = db.catalogue().get(QStringLiteral("reps"));
    const Value stored = db::toStorage(*reps.field(QStringLiteral("REP")), name);
    if (stored.isNull())
        return std::nullopt;
    const QList<Value> row = firstRow(db,
        QStringLiteral(
            "SELECT REPID FROM reps WHERE REP = ? COLLATE NOCASE ORDER BY REP COLLATE NOCASE, rowid LIMIT 1"),
        {stored});
    if (row.isEmpty())
        return std::nullopt;
    return row[0];
}

QStringList branchRepresentatives(db::Database& db, int branch)
{
    QStringList names = db.texts(
        QStringLiteral("SELECT REP FROM reps WHERE AGENTID = ? AND REP IS NOT NULL ORDER BY rowid"), {branch});
    std::sort(names.begin(), names.end(),
        [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    return names;
}

QString enteredSurname(const QString& line1)
{
    const qsizetype comma = line1.indexOf(u',');
    return comma < 0 ? line1 : line1.left(comma);
}

std::optional<Money> typedBudget(const QString& text, const QString& label)
{
    if (trimBlanks(text).isEmpty())
        return std::nullopt;
    bool ok = false;
    const Money m = Money::parse(trimBlanks(text), &ok);
    if (!ok)
        throw Error(QStringLiteral("\"%1\" must be an amount, such as 450000: \"%2\" is not one. Nothing was saved.")
                        .arg(label, text));
    return m;
}

QString budgetText(const Value& stored)
{
    if (stored.isNull())
        return {};
    QString text = stored.toMoney().toString(4);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

SavedPerson saveContact(
    db::Database& db, const foundation::Session& s, const PersonDetails& p, std::optional<qint64> listed)
{
    SavedPerson saved;
    db.transact([&] {
        if (!listed) {
            const NewKeys k = insertPerson(db, p);
            saved = {k.NAMEID, k.ID, true};
            ensureRow(db, QStringLiteral("buyer"), QStringLiteral("NAMEID"), k.NAMEID);
            ensureRow(db, QStringLiteral("mailaddr"), QStringLiteral("NAMEID"), k.NAMEID);
            updateRows(db, QStringLiteral("mailaddr"), QStringLiteral("NAMEID"), k.NAMEID, mailingFields(p, false));
            ensureActivity(db, k.ID, k.NAMEID);
            updateRows(
                db, QStringLiteral("activity"), QStringLiteral("ID"), k.ID, {{QStringLiteral("SOURCE"), p.SOURCE}});
            insertPlaceholder(db, k.ID, k.NAMEID);
            return;
        }
        const qint64 nameId = *listed;
        updatePerson(db, nameId, p);
        ensureRow(db, QStringLiteral("buyer"), QStringLiteral("NAMEID"), nameId);
        ensureRow(db, QStringLiteral("mailaddr"), QStringLiteral("NAMEID"), nameId);
        updateRows(db, QStringLiteral("mailaddr"), QStringLiteral("NAMEID"), nameId, mailingFields(p, true));
        const PersonProperty property = listedProperty(db, nameId);
        ensureActivity(db, property.ID, nameId);
        updateRows(
            db, QStringLiteral("activity"), QStringLiteral("ID"), property.ID, {{QStringLiteral("SOURCE"), p.SOURCE}});
        setBranchAgency(db, s, property);
        saved = {nameId, property.ID, false};
    });
    return saved;
}

SavedPerson saveBuyer(db::Database& db, const foundation::Session& s, const PersonDetails& p, const BuyerDetails& b,
    std::optional<qint64> listed)
{
    const Budgets budgets = checkedBudgets(b);
    SavedPerson saved;
    db.transact([&] {
        const QDate today = q::today();
        if (!listed) {
            const NewKeys k = insertPerson(db, p);
            saved = {k.NAMEID, k.ID, true};
            ensureRow(db, QStringLiteral("mailaddr"), QStringLiteral("NAMEID"), k.NAMEID);
            updateRows(db, QStringLiteral("mailaddr"), QStringLiteral("NAMEID"), k.NAMEID, mailingFields(p, false));
            ensureActivity(db, k.ID, k.NAMEID);
            updateRows(db, QStringLiteral("activity"), QStringLiteral("ID"), k.ID,
                {{QStringLiteral("SOURCE"), p.SOURCE}, {QStringLiteral("FIRST CONTACT"), today}});
            writeMemo(db, QStringLiteral("notes"), QStringLiteral("ID"), k.ID, QStringLiteral("ACTIVITY NOTES"),
                b.activityNotes);
            writeNeeds(db, k.NAMEID, b, budgets);
            writeMemo(db, QStringLiteral("personal"), QStringLiteral("NAMEID"), k.NAMEID, QStringLiteral("NOTES"),
                b.personalNotes);
            insertPlaceholder(db, k.ID, k.NAMEID);
        } else {
            const qint64 nameId = *listed;
            updatePerson(db, nameId, p);
            ensureRow(db, QStringLiteral("mailaddr"), QStringLiteral("NAMEID"), nameId);
            updateRows(db, QStringLiteral("mailaddr"), QStringLiteral("NAMEID"), nameId, mailingFields(p, true));
            writeNeeds(db, nameId, b, budgets);
            writeMemo(db, QStringLiteral("personal"), QStringLiteral("NAMEID"), nameId, QStringLiteral("NOTES"),
                b.personalNotes);
            const PersonProperty property = listedProperty(db, nameId);
            ensureActivity(db, property.ID, nameId);
            const bool firstContact
                = db.scalar(
                        QStringLiteral("SELECT \"FIRST CONTACT\" FROM activity WHERE ID = ? LIMIT 1"), {property.ID})
                      .isNull();
            updateRows(db, QStringLiteral("activity"), QStringLiteral("ID"), property.ID,
                {{QStringLiteral("SOURCE"), p.SOURCE},
                    {firstContact ? QStringLiteral("FIRST CONTACT") : QStringLiteral("LAST CONTACT"), today}});
            writeMemo(db, QStringLiteral("notes"), QStringLiteral("ID"), property.ID, QStringLiteral("ACTIVITY NOTES"),
                b.activityNotes);
            setBranchAgency(db, s, property);
            saved = {nameId, property.ID, false};
        }
        saved.linksAdded = addLinks(db, saved.NAMEID, b.interestedIn);
    });
    return saved;
}

bool hasLink(db::Database& db, qint64 propertyId, qint64 nameId)
{
    return !db.scalar(QStringLiteral("SELECT 1 FROM whosawwhat WHERE ID = ? AND NID = ? LIMIT 1"), {propertyId, nameId})
                .isNull();
}

bool addLink(db::Database& db, qint64 propertyId, qint64 nameId)
{
    bool added = false;
    db.transact([&] {
        if (hasLink(db, propertyId, nameId))
            return;
        const qint64 hsw = mainwindow::FindPrimaryKey(db, QStringLiteral("whosawwhat"), QStringLiteral("HSW")) + 1;
        insertRow(db, QStringLiteral("whosawwhat"),
            {{QStringLiteral("HSW"), hsw}, {QStringLiteral("ID"), propertyId}, {QStringLiteral("NID"), nameId}});
        added = true;
    });
    return added;
}

bool removeLink(db::Database& db, qint64 propertyId, qint64 nameId)
{
    bool removed = false;
    db.transact([&] {
        const Value rowid = db.scalar(
            QStringLiteral("SELECT rowid FROM whosawwhat WHERE ID = ? AND NID = ? ORDER BY ID, NID, rowid LIMIT 1"),
            {propertyId, nameId});
        if (rowid.isNull())
            return;
        db.exec(QStringLiteral("DELETE FROM whosawwhat WHERE rowid = ?"), {rowid});
        db.noteWrite(db.catalogue().get(QStringLiteral("whosawwhat")), true);
        removed = true;
    });
    return removed;
}

namespace {

QSet<qint64> keys(db::Database& db, const QString& sql, qint64 key)
{
    QSet<qint64> out;
    db::Statement st = db.prepare(sql);
    st.bind(1, key);
    while (st.step())
        if (!st.isNull(0))
            out.insert(st.integer(0));
    return out;
}

} // namespace

QSet<qint64> linkedProperties(db::Database& db, qint64 nameId)
{
    return keys(db, QStringLiteral("SELECT ID FROM whosawwhat WHERE NID = ?"), nameId);
}

QSet<qint64> linkedBuyers(db::Database& db, qint64 propertyId)
{
    return keys(db, QStringLiteral("SELECT NID FROM whosawwhat WHERE ID = ?"), propertyId);
}

} // namespace q::contacts_diary
