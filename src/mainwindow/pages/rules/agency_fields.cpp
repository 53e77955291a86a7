#include "mainwindow/pages/rules/agency_fields.h"

#include "platform/base/text.h"
#include "platform/db/storage.h"

namespace q::mainwindow {

namespace {

// A typed name as its field stores it: without trailing blanks and cut to the field's size, so that it compares
// with the names stored before. Empty for none.
QString asStored(db::Database& db, const char* tableName, const char* fieldName, const QString& text)
{
    const db::TableDef* def = db.catalogue().find(QString::fromLatin1(tableName));
    const db::FieldDef* field = def ? def->field(QString::fromLatin1(fieldName)) : nullptr;
    return field ? db::toStorage(*field, text).toText() : trimTrailingBlanks(text);
}
QString agentName(db::Database& db, const QString& text)
{
    return asStored(db, "agents", "AGENT", text);
}
QString salespersonName(db::Database& db, const QString& text)
{
    return asStored(db, "reps", "REP", text);
}

void setAndPost(db::DataSet& ds, const QList<QPair<QString, Value>>& values)
{
    bool changed = false;
    for (const auto& [field, value] : values)
        if (ds.value(field) != value) {
            ds.setValue(field, value);
            changed = true;
        }
    if (changed || ds.isEditing())
        ds.post();
}

void clearSlot(MainData& d, const AgencySlot& slot)
{
    db::DataSet& a = d.AgencyTable;
    if (a.isEmpty() && !a.isEditing())
        return; // no agency row: nothing is assigned
    setAndPost(a, {{slot.agencyField, Value()}, {slot.repField, Value()}});
}

// A new row of `agents` or `reps` with the next key, taken inside the inserting transaction.
qint64 addRow(
    db::Database& db, const QString& tableName, const QString& keyField, const QList<QPair<QString, Value>>& values)
{
    db::Table t(db, tableName);
    t.setAutoKey(keyField);
    t.open();
    t.insert();
    for (const auto& [field, value] : values)
        t.setValue(field, value);
    t.post();
    return t.value(keyField).toInteger();
}

// A person without buyer needs gets their `buyer` row, through the window's cursor: what the buyer sheet holds
// unsaved (a new row among it) is saved first, so the person never gets a second row.
void addBuyerRow(MainData& d, const Value& nameId)
{
    if (nameId.isNull())
        return;
    db::DataSet& buyer = d.BuyerTable;
    if (!buyer.isOpen())
        buyer.open();
    if (buyer.isEditing())
        buyer.post();
    db::Database& db = d.db();
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + db.qualified("buyer") + QStringLiteral(" WHERE NAMEID = ?"),
              {nameId})
            .toInteger()
        > 0)
        return;
    buyer.insert();
    buyer.setValue(QStringLiteral("NAMEID"), nameId);
    buyer.post();
}

} // namespace

const QList<AgencySlot>& agencySlots()
{
    static const QList<AgencySlot> slots {
        {"venagent", "AGENTID", "venrep", "REPID", "A1", "R1", "Btnours", "BtnDelagent"},
        {"venagent1", "LISTAGENT1", "venrep1", "LISTREP1", "A2", "R2", "BtnOurs1", "Btndelagent1"},
        {"puragent", "SELLAID", "purrep", "SELLREPID", "A3", "R3", "BtnSell", "Btndelwesold"},
        {"puragent1", "SELLAGENT1", "purrep1", "SELLREP1", "A4", "R4", "Btnsell1", "Btndelwesold1"},
    };
    return slots;
}

// ---------------------------------------------------------------------------------------------------------------

std::optional<qint64> Findagent(db::Database& db, const QString& typed)
{
    const QString name = agentName(db, typed);
    if (name.isEmpty())
        return std::nullopt;
    const Value id = db.scalar(QStringLiteral("SELECT AGENTID FROM ") + db.qualified("agents")
            + QStringLiteral(" WHERE AGENT = ? COLLATE NOCASE ORDER BY AGENT COLLATE NOCASE, rowid LIMIT 1"),
        {name});
    if (id.isNull())
        return std::nullopt;
    return id.toInteger();
}

qint64 Findrep(db::Database& db, const QString& typed, const Value& agentId)
{
    const QString name = salespersonName(db, typed);
    if (name.isEmpty() || agentId.isNull())
        return 0;
    return db
        .scalar(QStringLiteral("SELECT REPID FROM ") + db.qualified("reps")
                + QStringLiteral(" WHERE REP = ? COLLATE BINARY AND AGENTID = ? AND REPID IS NOT NULL"
                                 " ORDER BY REP COLLATE NOCASE DESC, rowid DESC LIMIT 1"),
            {name, agentId})
        .toInteger();
}

QString agencyName(db::Database& db, const Value& agentId)
{
    if (agentId.isNull())
        return {};
    return db
        .scalar(QStringLiteral("SELECT AGENT FROM ") + db.qualified("agents") + QStringLiteral(" WHERE AGENTID = ?"),
            {agentId})
        .toText();
}

QString agencyPhone(db::Database& db, const Value& agentId)
{
    if (agentId.isNull())
        return {};
    return db
        .scalar(QStringLiteral("SELECT PHONE FROM ") + db.qualified("agents") + QStringLiteral(" WHERE AGENTID = ?"),
            {agentId})
        .toText();
}

QString repName(db::Database& db, const Value& repId)
{
    if (repId.isNull())
        return {};
    return db
        .scalar(QStringLiteral("SELECT REP FROM ") + db.qualified("reps") + QStringLiteral(" WHERE REPID = ?"), {repId})
        .toText();
}

QString repPhone(db::Database& db, const Value& repId)
{
    if (repId.isNull())
        return {};
    return db
        .scalar(
            QStringLiteral("SELECT PHONE FROM ") + db.qualified("reps") + QStringLiteral(" WHERE REPID = ?"), {repId})
        .toText();
}

QStringList agencyNames(db::Database& db)
{
    return db.texts(QStringLiteral("SELECT AGENT FROM ") + db.qualified("agents")
        + QStringLiteral(" WHERE AGENT IS NOT NULL ORDER BY AGENT COLLATE NOCASE, rowid"));
}

QStringList repNames(db::Database& db, const Value& agentId)
{
    if (agentId.isNull())
        return {};
    return db.texts(QStringLiteral("SELECT REP FROM ") + db.qualified("reps")
            + QStringLiteral(" WHERE AGENTID = ? AND REP IS NOT NULL ORDER BY REP COLLATE NOCASE, rowid"),
        {agentId});
}

// ---------------------------------------------------------------------------------------------------------------

SlotShown agencyChanged(MainData& d, const AgencySlot& slot, const QString& text)
{
    if (text.isEmpty()) {
        clearSlot(d, slot);
        return {true, {}, {}};
    }
    const std::optional<qint64> id = Findagent(d.db(), text);
    if (!id)
        return {}; // a new name being typed: the slot keeps its agency until the box is left
    setAndPost(d.AgencyTable, {{slot.agencyField, Value(*id)}});
    return {false, agencyPhone(d.db(), Value(*id)), {}};
}

SlotShown repChanged(MainData& d, const AgencySlot& slot, const QString& text)
{
    db::DataSet& a = d.AgencyTable;
    if (text.isEmpty()) {
        if (!a.isEmpty() || a.isEditing())
            setAndPost(a, {{slot.repField, Value()}});
        return {true, {}, {}};
    }
    const qint64 id = Findrep(d.db(), text, a.value(slot.agencyField));
    setAndPost(a, {{slot.repField, Value(id)}});
    return {false, {}, id ? repPhone(d.db(), Value(id)) : QString()};
}

bool agencyLeft(MainData& d, const AgencySlot& slot, const QString& typed)
{
    const QString name = agentName(d.db(), typed);
    if (name.isEmpty() || Findagent(d.db(), name))
        return false;
    const qint64 id
        = addRow(d.db(), QStringLiteral("agents"), QStringLiteral("AGENTID"), {{QStringLiteral("AGENT"), name}});
    setAndPost(d.AgencyTable, {{slot.agencyField, Value(id)}});
    return true;
}

void repLeft(MainData& d, const AgencySlot& slot, const QString& typed)
{
    db::Database& db = d.db();
    const QString text = salespersonName(db, typed);
    if (text.isEmpty())
        return;
    const Value agency = d.AgencyTable.value(slot.agencyField);
    // Of namesakes, the one of the slot's own agency first.
    const Value found = db.scalar(QStringLiteral("SELECT REPID FROM ") + db.qualified("reps")
            + QStringLiteral(" WHERE REP = ? COLLATE NOCASE AND REPID IS NOT NULL"
                             " ORDER BY CASE WHEN AGENTID IS ? THEN 0 ELSE 1 END, REP COLLATE NOCASE, rowid LIMIT 1"),
        {text, agency});
    const qint64 id = found.isNull() ? addRow(db, QStringLiteral("reps"), QStringLiteral("REPID"),
                          {{QStringLiteral("REP"), text}, {QStringLiteral("AGENTID"), agency}})
                                     : found.toInteger();
    setAndPost(d.AgencyTable, {{slot.repField, Value(id)}});
}

Value slotAgency(MainData& d, const AgencySlot& slot)
{
    return d.AgencyTable.value(slot.agencyField);
}

QPair<QString, QString> ourProperty(MainData& d, const AgencySlot& slot, int branch)
{
    setAndPost(d.AgencyTable, {{slot.agencyField, Value(branch)}});
    return {agencyName(d.db(), Value(branch)), agencyPhone(d.db(), Value(branch))};
}

void deleteAgent(MainData& d, const AgencySlot& slot)
{
    clearSlot(d, slot);
}

Value managingAgency(MainData& d)
{
    const std::optional<qint64> id = Findagent(d.db(), d.AgencyTable.value(QStringLiteral("MANAGINGAGENT")).toText());
    return id ? Value(*id) : Value();
}

void ourManagingAgent(MainData& d, int branch)
{
    setAndPost(d.AgencyTable, {{QStringLiteral("MANAGINGAGENT"), agencyName(d.db(), Value(branch))}});
}

void deleteManagingAgent(MainData& d)
{
    db::DataSet& a = d.AgencyTable;
    if (a.isEmpty() && !a.isEditing())
        return;
    setAndPost(a, {{QStringLiteral("MANAGINGAGENT"), Value()}, {QStringLiteral("MANAGINGREP"), Value()}});
}

void appraiserChanged(MainData& d, int which, const QString& typed)
{
    db::Database& db = d.db();
    const QString text = salespersonName(db, typed);
    const Value id = text.isEmpty()
        ? Value()
        : db.scalar(QStringLiteral("SELECT REPID FROM ") + db.qualified("reps")
                + QStringLiteral(" WHERE REP = ? COLLATE NOCASE ORDER BY REP COLLATE NOCASE, rowid LIMIT 1"),
            {text});
    setAndPost(d.AgencyTable, {{QStringLiteral("APPRAISEDBY%1").arg(which), id}});
}

// ---------------------------------------------------------------------------------------------------------------

bool mayChangeResponsibleRep(const foundation::Session& session, MainData& d)
{
    return session.seesEverything() || d.NameTable.value(QStringLiteral("RESPONSIBLEREPID")).isNull();
}

QString responsibleRepName(MainData& d)
{
    return repName(d.db(), d.NameTable.value(QStringLiteral("RESPONSIBLEREPID")));
}

ResponsibleChange responsibleRepChanged(
    MainData& d, const foundation::Session& session, const QString& typed, QString* storedName)
{
    db::DataSet& person = d.NameTable;
    if (!person.isOpen() || (person.isEmpty() && !person.isEditing()))
        return ResponsibleChange::Nothing;
    if (storedName)
        *storedName = responsibleRepName(d);
    if (!mayChangeResponsibleRep(session, d))
        return ResponsibleChange::Refused;
    db::Database& db = d.db();
    const QString text = salespersonName(db, typed);
    const Value found = text.isEmpty()
        ? Value()
        : db.scalar(QStringLiteral("SELECT REPID FROM ") + db.qualified("reps")
                + QStringLiteral(" WHERE AGENTID = ? AND UPPER(REP) = UPPER(?) AND REPID IS NOT NULL"
                                 " ORDER BY rowid LIMIT 1"),
            {session.CurrentBranch, text});
    if (found.isNull())
        return person.value(QStringLiteral("RESPONSIBLEREPID")).isNull() ? ResponsibleChange::Nothing
                                                                         : ResponsibleChange::AskRemove;
    // Choosing the salesperson already responsible makes the person a contact all the same.
    setAndPost(person, {{QStringLiteral("RESPONSIBLEREPID"), found}});
    if (d.propertyTable.isOpen() && !d.propertyTable.isEmpty())
        setAndPost(d.propertyTable, {{QStringLiteral("ISBUYER"), true}});
    addBuyerRow(d, person.value(QStringLiteral("NAMEID")));
    return ResponsibleChange::Set;
}

void removeResponsibleRep(MainData& d)
{
    setAndPost(d.NameTable, {{QStringLiteral("RESPONSIBLEREPID"), Value()}});
}

// ---------------------------------------------------------------------------------------------------------------

QStringList councilNames(db::Database& db)
{
    return db.texts(QStringLiteral("SELECT COUNCIL FROM ") + db.qualified("council")
        + QStringLiteral(" WHERE COUNCIL IS NOT NULL ORDER BY COUNCIL, rowid"));
}

bool addCouncil(db::Database& db, const QString& text)
{
    const QString name = trimTrailingBlanks(text);
    if (name.isEmpty())
        return false;
    bool added = false;
    db.transact([&] {
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + db.qualified("council")
                      + QStringLiteral(" WHERE UPPER(COUNCIL) = UPPER(?)"),
                  {name})
                .toInteger()
            > 0)
            return;
        db::Table council(db, QStringLiteral("council"));
        council.open();
        council.insert();
        council.setValue(QStringLiteral("COUNCIL"), name);
        council.post();
        added = true;
    });
    return added;
}

} // namespace q::mainwindow
