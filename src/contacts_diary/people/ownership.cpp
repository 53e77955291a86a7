#include "contacts_diary/people/ownership.h"

#include "foundation/text/mailnames.h"
#include "foundation/text/strings.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/pages/display.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/db/database.h"

namespace q::contacts_diary {

namespace {

using mainwindow::FieldValues;

const QString NAMEID = QStringLiteral("NAMEID");
const QString ID = QStringLiteral("ID");

FieldValues personFields(const PersonBoxes& p)
{
    FieldValues v;
    for (int i = 0; i < 4; ++i)
        v.append({QStringLiteral("NAME %1").arg(i + 1), p.name(i)});
    v.append({{QStringLiteral("HOME"), p.HOME}, {QStringLiteral("WORK"), p.WORK}, {QStringLiteral("FAX"), p.FAX},
        {QStringLiteral("MOBILE"), p.MOBILE}, {QStringLiteral("EMAIL"), p.EMAIL}});
    return v;
}

// What the move of a former owner reads of him: his first two name lines, and whether he has a mailing row and
// where it sends his mail.
struct FormerOwner {
    QString name1, name2;
    std::optional<QString> mailAddress;
};

std::optional<FormerOwner> readFormerOwner(db::Database& db, qint64 nameId)
{
    FormerOwner o;
    {
        db::Statement st = db.prepare(QStringLiteral("SELECT \"NAME 1\", \"NAME 2\" FROM ") + db.qualified("name")
            + QStringLiteral(" WHERE NAMEID = ? ORDER BY rowid LIMIT 1"));
        st.bind(1, nameId);
        if (!st.step())
            return std::nullopt;
        o.name1 = st.value(0).toText();
        o.name2 = st.value(1).toText();
    }
    db::Statement st = db.prepare(QStringLiteral("SELECT ADDRESS FROM ") + db.qualified("mailaddr")
        + QStringLiteral(" WHERE NAMEID = ? ORDER BY rowid LIMIT 1"));
    st.bind(1, nameId);
    if (st.step())
        o.mailAddress = st.value(0).toText();
    return o;
}

} // namespace

const QString PersonGone = QStringLiteral(
    "The person picked from the list has been deleted on another computer. Pick the person again, or enter a new one.");

bool personExists(db::Database& db, const Value& nameId)
{
    return mainwindow::rowExists(db, QStringLiteral("name"), NAMEID, nameId);
}

qint64 addPerson(db::Database& db, const PersonBoxes& person, const Value& propertyId)
{
    qint64 nameId = 0;
    db.transact([&] {
        nameId = mainwindow::FindPrimaryKey(db, QStringLiteral("name"), NAMEID) + 1;
        FieldValues v {{NAMEID, nameId}, {ID, propertyId}};
        v.append(personFields(person));
        mainwindow::insertRow(db, QStringLiteral("name"), v);
    });
    return nameId;
}

void updatePerson(db::Database& db, qint64 nameId, const PersonBoxes& person)
{
    mainwindow::updateRows(db, QStringLiteral("name"), NAMEID, nameId, personFields(person));
}

void hangPerson(db::Database& db, qint64 nameId, const Value& propertyId)
{
    mainwindow::updateRows(db, QStringLiteral("name"), NAMEID, nameId, {{ID, propertyId}});
}

void writeMailing(db::Database& db, qint64 nameId, const MailingBoxes& m)
{
    db.transact([&] {
        if (!mainwindow::rowExists(db, QStringLiteral("mailaddr"), NAMEID, nameId))
            mainwindow::insertRow(db, QStringLiteral("mailaddr"), {{NAMEID, nameId}});
        mainwindow::updateRows(db, QStringLiteral("mailaddr"), NAMEID, nameId,
            {{QStringLiteral("FULLNAMES"), m.FULLNAMES}, {QStringLiteral("DEAR"), m.DEAR},
                {QStringLiteral("CAREOF"), m.CAREOF}, {QStringLiteral("NUMBER"), Value()},
                {QStringLiteral("ADDRESS"), m.ADDRESS}, {QStringLiteral("ADDRESS2"), m.ADDRESS2},
                {QStringLiteral("SUBURB"), m.SUBURB}, {QStringLiteral("CITY"), m.CITY},
                {QStringLiteral("COUNTRY"), m.COUNTRY}});
    });
}

void setResponsibleRep(db::Database& db, qint64 nameId, const Value& repId)
{
    if (!repId.isNull())
        mainwindow::updateRows(
            db, QStringLiteral("name"), NAMEID, nameId, {{QStringLiteral("RESPONSIBLEREPID"), repId}});
}

QString propertyAddress(const QString& unit, const QString& number, const QString& street)
{
    const QString u = foundation::UnpadNumber(unit);
    const QString n = foundation::UnpadNumber(number);
    return u.isEmpty() ? QString(n + u' ' + street) : QString(u + u'/' + n + u' ' + street);
}

QString propertyAddressLine(const QString& unit, const QString& number, const QString& street, const QString& suburb)
{
    return propertyAddress(unit, number, street) + u' ' + suburb;
}

std::optional<OwnedProperty> firstPropertyOf(db::Database& db, qint64 nameId)
{
    db::Statement st = db.prepare(QStringLiteral("SELECT ID, UNIT, NUMBER, STREET, SUBURB FROM ")
        + db.qualified("property") + QStringLiteral(" WHERE NAMEID = ? AND ID IS NOT NULL ORDER BY rowid LIMIT 1"));
    st.bind(1, nameId);
    if (!st.step())
        return std::nullopt;
    return OwnedProperty {
        st.integer(0), st.value(1).toText(), st.value(2).toText(), st.value(3).toText(), st.value(4).toText()};
}

qint64 addPlaceholderProperty(db::Database& db, qint64 nameId, const QString& street)
{
    qint64 id = 0;
    db.transact([&] {
        id = mainwindow::FindPrimaryKey(db, QStringLiteral("property"), ID) + 1;
        mainwindow::insertRow(
            db, QStringLiteral("property"), {{ID, id}, {NAMEID, nameId}, {QStringLiteral("STREET"), street}});
    });
    return id;
}

void markFormerClient(db::Database& db, qint64 propertyId, qint64 nameId)
{
    db.transact([&] {
        const QString source = QStringLiteral("SOURCE");
        if (mainwindow::rowExists(db, QStringLiteral("activity"), ID, propertyId)) {
            const QString before = db.scalar(QStringLiteral("SELECT SOURCE FROM %1 WHERE ID = ? ORDER BY rowid LIMIT 1")
                                                 .arg(db.qualified("activity")),
                                         {propertyId})
                                       .toText();
            mainwindow::updateRows(db, QStringLiteral("activity"), ID, propertyId,
                {{NAMEID, nameId}, {QStringLiteral("CYCLE DESCRIPTION"), Value()},
                    {source, QString(FormerClient + u',' + before)}});
        } else {
            mainwindow::insertRow(
                db, QStringLiteral("activity"), {{NAMEID, nameId}, {source, FormerClient}, {ID, propertyId}});
        }
    });
}

std::optional<FormerOwnerMoved> moveFormerOwner(db::Database& db, const FormerOwnerMove& move)
{
    std::optional<FormerOwnerMoved> moved;
    db.transact([&] {
        const qint64 owner = move.formerOwner;
        const std::optional<FormerOwner> person = readFormerOwner(db, owner);
        if (!person)
            return;
        const QString mailaddr = QStringLiteral("mailaddr");
        if (const std::optional<OwnedProperty> other = firstPropertyOf(db, owner)) {
            hangPerson(db, owner, other->ID);
            moved = FormerOwnerMoved {other->ID, false};
            if (!person->mailAddress)
                return;
            FieldValues v {{QStringLiteral("NUMBER"), Value()}, {QStringLiteral("ADDRESS"), other->address()},
                {QStringLiteral("SUBURB"), other->SUBURB}};
            if (!move.leftAddress.isEmpty() || !move.leftAddressLine.isEmpty()) {
                // His mail went to the property he left: it now goes to the one he keeps, under names made afresh.
                const QString& was = *person->mailAddress;
                if (!(equalsNoCase(was, move.leftAddress) || equalsNoCase(was, move.leftAddressLine)))
                    return;
                const foundation::MailNames names = foundation::BuildMailNames(person->name1, person->name2);
                v.append({{QStringLiteral("FULLNAMES"), names.MailName}, {QStringLiteral("DEAR"), names.MailSalutation},
                    {QStringLiteral("CAREOF"), names.MailCareOf}});
            }
            mainwindow::updateRows(db, mailaddr, NAMEID, owner, v);
            return;
        }
        const qint64 placeholder = addPlaceholderProperty(db, owner);
        if (move.placeholderNotes == FormerOwnerMove::PlaceholderNotes::Own
            && !mainwindow::rowExists(db, QStringLiteral("notes"), ID, placeholder))
            mainwindow::insertRow(db, QStringLiteral("notes"), {{ID, placeholder}});
        if (move.markFormerClient)
            markFormerClient(db, placeholder, owner);
        hangPerson(db, owner, placeholder);
        moved = FormerOwnerMoved {placeholder, true};
        if (person->mailAddress) {
            mainwindow::updateRows(db, mailaddr, NAMEID, owner,
                {{QStringLiteral("CAREOF"), Value()}, {QStringLiteral("NUMBER"), Value()},
                    {QStringLiteral("ADDRESS"), ForwardingAddressRequired}, {QStringLiteral("SUBURB"), Value()}});
        } else if (!move.newMailingAddress.isEmpty()) {
            mainwindow::insertRow(db, mailaddr, {{NAMEID, owner}, {QStringLiteral("ADDRESS"), move.newMailingAddress}});
        }
    });
    return moved;
}

std::optional<qint64> changeOwner(db::Database& db, const OwnerChange& change)
{
    const bool pickedOther = change.picked && Value(*change.picked) != change.formerOwner;
    const bool renamed = change.person.name(0) + change.person.name(1) != change.namesAtOpening;
    // Another person picked, or other names, is a change: the owner picked again, or a new person, under the
    // names that were shown changes nothing.
    if (!pickedOther && !renamed)
        return std::nullopt;
    qint64 owner = 0;
    db.transact([&] {
        if (change.picked && !pickedOther) {
            // The owner picked again under other names: his names and mailing address are corrected where he
            // stands, and nobody moves.
            owner = *change.picked;
            if (!personExists(db, owner))
                throw Error(PersonGone);
            updatePerson(db, owner, change.person);
            writeMailing(db, owner, change.mailing);
            return;
        }
        if (change.picked) {
            owner = *change.picked;
            if (!personExists(db, owner))
                throw Error(PersonGone);
            updatePerson(db, owner, change.person);
            hangPerson(db, owner, change.propertyId);
        } else {
            owner = addPerson(db, change.person, change.propertyId);
        }
        writeMailing(db, owner, change.mailing);
        mainwindow::updateRows(db, QStringLiteral("property"), ID, change.propertyId, {{NAMEID, owner}});
        if (!change.formerOwner.isNull())
            moveFormerOwner(db, FormerOwnerMove {change.formerOwner.toInteger()});
        if (!mainwindow::rowExists(db, QStringLiteral("activity"), ID, change.propertyId))
            mainwindow::insertRow(db, QStringLiteral("activity"), {{NAMEID, owner}, {ID, change.propertyId}});
        mainwindow::updateRows(db, QStringLiteral("activity"), ID, change.propertyId,
            {{NAMEID, owner}, {QStringLiteral("SOURCE"), mainwindow::tickListStored(change.category)}});
    });
    return owner;
}

void markSettled(db::Database& db, qint64 propertyId)
{
    db.transact([&] {
        if (!mainwindow::rowExists(db, QStringLiteral("sett"), ID, propertyId))
            mainwindow::insertRow(db, QStringLiteral("sett"), {{ID, propertyId}});
        mainwindow::updateRows(db, QStringLiteral("sett"), ID, propertyId, {{QStringLiteral("SETTDONE"), true}});
    });
}

void makeOwner(db::Database& db, qint64 propertyId, qint64 purchaser)
{
    db.transact([&] {
        hangPerson(db, purchaser, propertyId);
        mainwindow::updateProperty(db, propertyId, {{NAMEID, purchaser}});
    });
}

void recordPurchaseHistory(db::Database& db, const PurchaseHistory& h)
{
    db.transact([&] {
        const qint64 k = mainwindow::FindPrimaryKey(db, QStringLiteral("purchist"), QStringLiteral("HISTORYID"));
        const QString purchist = QStringLiteral("purchist");
        mainwindow::insertRow(db, purchist,
            {{QStringLiteral("HISTORYID"), k + 1}, {NAMEID, h.purchaser}, {QStringLiteral("PROPERTY"), h.PROPERTY},
                {QStringLiteral("BOUGHT"), h.BOUGHT}, {QStringLiteral("AMOUNT PAYED"), h.amount},
                {ID, h.purchaserRowId}});
        mainwindow::insertRow(db, purchist,
            {{QStringLiteral("HISTORYID"), k + 2}, {NAMEID, h.seller}, {QStringLiteral("PROPERTY"), h.PROPERTY},
                {QStringLiteral("BOUGHT"), h.BOUGHT}, {QStringLiteral("AMOUNT"), h.amount}, {ID, h.sellerRowId}});
    });
}

QString currentPlan(db::Database& db, qint64 propertyId)
{
    return db
        .scalar(QStringLiteral("SELECT \"CYCLE DESCRIPTION\" FROM %1 WHERE ID = ? ORDER BY rowid LIMIT 1")
                    .arg(db.qualified("activity")),
            {propertyId})
        .toText()
        .left(50);
}

QDate settlementDate(db::Database& db, qint64 propertyId)
{
    const Value v = db.scalar(
        QStringLiteral("SELECT SETTLEMENT FROM %1 WHERE ID = ? ORDER BY rowid LIMIT 1").arg(db.qualified("sett")),
        {propertyId});
    return v.isNull() ? QDate() : v.toDate();
}

} // namespace q::contacts_diary
