#include "mainwindow/upkeep/delete_step.h"

#include "foundation/text/mailnames.h"
#include "foundation/text/strings.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/text.h"

namespace q::mainwindow {

namespace {

const QString ID = QStringLiteral("ID");
const QString NAMEID = QStringLiteral("NAMEID");

// Tables that keep several rows of one property under its ID, without being keyed on it.
const QStringList propertyDetailTables = {QStringLiteral("title"), QStringLiteral("clause"), QStringLiteral("adverts"),
    QStringLiteral("inspection"), QStringLiteral("expenseschedule"), QStringLiteral("tenancy")};
// Tables keyed on ID whose ID is not a property's.
const QStringList notPropertyTables = {QStringLiteral("reppic")};

bool keyedOn(const db::TableDef& t, const QString& field)
{
    const db::IndexDef* p = t.primary();
    return p && p->fields.size() == 1 && equalsNoCase(p->fields.first(), field);
}

QString declaredName(const db::TableDef& t, const QString& field)
{
    const db::FieldDef* f = t.field(field);
    return f ? f->name : field;
}

} // namespace

QString propertyAddressText(const QString& unit, const QString& number, const QString& street)
{
    const QString u = foundation::UnpadNumber(unit);
    const QString n = foundation::UnpadNumber(number);
    return u.isEmpty() ? QString(n + u' ' + street) : QString(u + u'/' + n + u' ' + street);
}

DeleteKind deleteKindOf(int p)
{
    switch (p) {
    case panel::Sales:
    case panel::Listings:
    case panel::Appraisals:
    case panel::Properties:
        return DeleteKind::Property;
    case panel::Owners:
        return DeleteKind::OwnersProperty;
    case panel::Buyers:
    case panel::Contacts:
        return DeleteKind::BuyerRow;
    default:
        return DeleteKind::Nothing;
    }
}

DeleteStep::DeleteStep(db::Database& db, int records) : db_(db), longRun_(records >= 50)
{
    // Whatever walks every table file of the data folder walks the catalogue.
    for (const db::TableDef* t : db.catalogue().tablesOf(QStringLiteral("VOXDATA"))) {
        if (notPropertyTables.contains(t->name))
            continue;
        if (keyedOn(*t, ID) || (propertyDetailTables.contains(t->name) && t->field(ID)))
            propertyTables_.append({t, declaredName(*t, ID), t->indexOn({ID}) == nullptr});
        else if (!t->fields.isEmpty() && t->fields.first().name == NAMEID && keyedOn(*t, NAMEID))
            personTables_.append({t, NAMEID, false});
    }
}

void DeleteStep::forgetWhenOthersWrote()
{
    const qint64 version = db_.scalar(QStringLiteral("PRAGMA main.data_version")).toInteger();
    if (version == dataVersion_)
        return;
    if (dataVersion_ >= 0)
        longRun_ = false; // others are at work: read no more than the unindexed tables
    present_.clear();
    dataVersion_ = version;
}

bool DeleteStep::holds(const Swept& t, qint64 key)
{
    if (!t.unindexed && !longRun_)
        return true;
    auto it = present_.find(t.def);
    if (it == present_.end()) {
        QSet<qint64> keys;
        db::Statement st = db_.prepare(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 IS NOT NULL")
                                           .arg(db::quoteName(t.keyField), db_.qualified(*t.def)));
        while (st.step())
            keys.insert(st.integer(0));
        it = present_.insert(t.def, keys);
    }
    return it->contains(key);
}

bool DeleteStep::deleteProperty(qint64 id)
{
    bool deleted = false;
    db_.transact([&] {
        QString unit, number, street;
        Value owner;
        {
            db::Statement st = db_.prepare(
                QStringLiteral("SELECT NAMEID, UNIT, NUMBER, STREET FROM %1 WHERE ID = ? ORDER BY rowid LIMIT 1")
                    .arg(db_.qualified(db_.catalogue().get(QStringLiteral("property")))));
            st.bind(1, id);
            if (!st.step())
                return; // gone already: tagged twice, or deleted on another workstation
            owner = st.value(0);
            unit = st.value(1).toText();
            number = st.value(2).toText();
            street = st.value(3).toText();
        }
        forgetWhenOthersWrote();
        for (const Swept& t : std::as_const(propertyTables_)) {
            // The default rows of the fee scale and the stocking rates are kept under key 0.
            if (id == 0 && (t.def->name == u"fees" || t.def->name == u"dserate"))
                continue;
            if (holds(t, id))
                deleteRows(db_, t.def->name, t.keyField, id);
        }
        // A property without an owner leaves every person as he is.
        if (!owner.isNull() && owner.toInteger() != 0)
            rehomeOrRemoveOwner(owner.toInteger(), propertyAddressText(unit, number, street));
        deleted = true;
    });
    return deleted;
}

void DeleteStep::rehomeOrRemoveOwner(qint64 nameId, const QString& deletedAddress)
{
    const db::Catalogue& cat = db_.catalogue();
    db::Statement survivor = db_.prepare(
        QStringLiteral("SELECT ID, UNIT, NUMBER, STREET, SUBURB FROM %1 WHERE NAMEID = ? ORDER BY rowid LIMIT 1")
            .arg(db_.qualified(cat.get(QStringLiteral("property")))));
    survivor.bind(1, nameId);
    if (!survivor.step()) {
        // He owns nothing else: his person rows go.
        survivor.reset();
        for (const Swept& t : std::as_const(personTables_))
            deleteRows(db_, t.def->name, t.keyField, nameId);
        return;
    }
    const qint64 keptId = survivor.integer(0);
    const QString keptAddress
        = propertyAddressText(survivor.value(1).toText(), survivor.value(2).toText(), survivor.value(3).toText());
    const Value keptSuburb = survivor.value(4);
    survivor.reset();

    updateRows(db_, QStringLiteral("name"), NAMEID, nameId, {{ID, keptId}});

    QString mailing, name1, name2;
    {
        db::Statement st = db_.prepare(
            QStringLiteral("SELECT M.ADDRESS, N.\"NAME 1\", N.\"NAME 2\" FROM %1 M LEFT JOIN %2 N ON N.NAMEID = "
                           "M.NAMEID WHERE M.NAMEID = ? ORDER BY M.rowid LIMIT 1")
                .arg(db_.qualified(cat.get(QStringLiteral("mailaddr"))),
                    db_.qualified(cat.get(QStringLiteral("name")))));
        st.bind(1, nameId);
        if (!st.step())
            return; // no mailing address to move
        mailing = st.value(0).toText();
        name1 = st.value(1).toText();
        name2 = st.value(2).toText();
    }
    // The mailing address moves with him only when it was the address of the property that went.
    if (!equalsNoCase(mailing, deletedAddress))
        return;
    const foundation::MailNames names = foundation::BuildMailNames(name1, name2);
    updateRows(db_, QStringLiteral("mailaddr"), NAMEID, nameId,
        {{QStringLiteral("FULLNAMES"), names.MailName}, {QStringLiteral("DEAR"), names.MailSalutation},
            {QStringLiteral("CAREOF"), names.MailCareOf}, {QStringLiteral("NUMBER"), Value()},
            {QStringLiteral("ADDRESS"), keptAddress}, {QStringLiteral("SUBURB"), keptSuburb}});
}

bool DeleteStep::deleteFirstPropertyOf(qint64 nameId)
{
    bool deleted = false;
    db_.transact([&] {
        db::Statement st = db_.prepare(QStringLiteral("SELECT ID FROM %1 WHERE NAMEID = ? ORDER BY rowid LIMIT 1")
                                           .arg(db_.qualified(db_.catalogue().get(QStringLiteral("property")))));
        st.bind(1, nameId);
        if (!st.step() || st.isNull(0))
            return;
        const qint64 id = st.integer(0);
        st.reset();
        deleted = deleteProperty(id);
    });
    return deleted;
}

bool DeleteStep::deleteBuyerRow(qint64 nameId)
{
    int n = 0;
    db_.transact([&] { n = deleteRows(db_, QStringLiteral("buyer"), NAMEID, nameId); });
    return n > 0;
}

bool DeleteStep::deleteRecord(DeleteKind kind, qint64 key)
{
    switch (kind) {
    case DeleteKind::Property:
        return deleteProperty(key);
    case DeleteKind::OwnersProperty:
        return deleteFirstPropertyOf(key);
    case DeleteKind::BuyerRow:
        return deleteBuyerRow(key);
    case DeleteKind::Nothing:
        break;
    }
    return false;
}

} // namespace q::mainwindow
