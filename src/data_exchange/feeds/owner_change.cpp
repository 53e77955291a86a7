#include "data_exchange/feeds/owner_change.h"

#include "contacts_diary/people/ownership.h"
#include "contacts_diary/plans/plan_engine.h"
#include "data_exchange/feeds/stored_form.h"
#include "foundation/text/mailnames.h"
#include "foundation/text/strings.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/text.h"
#include "platform/db/database.h"

namespace q::data_exchange {

namespace {

using foundation::TrimSpaces;
using mainwindow::FieldValues;

const QString ID = QStringLiteral("ID");
const QString NAMEID = QStringLiteral("NAMEID");
const QString name = QStringLiteral("name");
const QString mailaddr = QStringLiteral("mailaddr");
const QString activity = QStringLiteral("activity");
const QString property = QStringLiteral("property");

bool ownershipRules(OwnerRules rules)
{
    return rules == OwnerRules::QorvaOwnership || rules == OwnerRules::KvxOwnership;
}

// A name as "NAME 1" and "NAME 2" keep it: 50 characters, no trailing blanks.
QString asStored(const QString& text)
{
    return trimTrailingBlanks(text.left(50));
}

struct StoredPerson {
    QString name1, name2;
};
std::optional<StoredPerson> readPerson(db::Database& db, qint64 nameId)
{
    db::Statement st
        = db.prepare(QStringLiteral("SELECT \"NAME 1\", \"NAME 2\" FROM %1 WHERE NAMEID = ? ORDER BY rowid LIMIT 1")
                         .arg(db.qualified("name")));
    st.bind(1, nameId);
    if (!st.step())
        return std::nullopt;
    return StoredPerson {st.value(0).toText(), st.value(1).toText()};
}

// The mailing row's ADDRESS, or none without a row.
std::optional<QString> mailingAddress(db::Database& db, qint64 nameId)
{
    db::Statement st = db.prepare(
        QStringLiteral("SELECT ADDRESS FROM %1 WHERE NAMEID = ? ORDER BY rowid LIMIT 1").arg(db.qualified("mailaddr")));
    st.bind(1, nameId);
    if (!st.step())
        return std::nullopt;
    return st.value(0).toText();
}

// A person's telephones from the record; an empty one keeps what is stored.
FieldValues phones(const OwnerNames& names)
{
    FieldValues v;
    if (!names.home.isEmpty())
        v.append({QStringLiteral("HOME"), names.home});
    if (!names.mobile.isEmpty())
        v.append({QStringLiteral("MOBILE"), names.mobile});
    return v;
}

// The mailing addresses that stand for no address at all: such a row takes the property's.
bool noRealAddress(const QString& address, OwnerRules rules)
{
    if (address.isEmpty() || address == FowardingAddressUnknown || address == contacts_diary::ForwardingAddressRequired)
        return true;
    return rules != OwnerRules::ValuerGeneralFile && address == contacts_diary::CurrentAddressUnknown;
}

// The new owner (owner change step 2): found by his names, or added.
qint64 newOwner(
    db::Database& db, qint64 propertyId, const OwnerNames& names, const RecordAddress& address, OwnerRules rules)
{
    std::optional<qint64> found;
    if (rules != OwnerRules::KvxOwnership && !(rules == OwnerRules::QorvaOwnership && names.name1.isEmpty()))
        found = personNamed(db, names.name1, names.name2);
    if (found) {
        const qint64 n = *found;
        mainwindow::updateRows(db, property, ID, propertyId, {{NAMEID, n}});
        FieldValues v {{ID, propertyId}};
        if (const std::optional<StoredPerson> p = readPerson(db, n); p && p->name1.isEmpty() && !p->name2.isEmpty())
            v.append({{QStringLiteral("NAME 1"), p->name2}, {QStringLiteral("NAME 2"), Value()}});
        if (rules == OwnerRules::QorvaOwnership)
            v.append(phones(names));
        mainwindow::updateRows(db, name, NAMEID, n, v);
        const std::optional<QString> mail = mailingAddress(db, n);
        if (!mail || noRealAddress(*mail, rules))
            resetmailaddress(db, n, propertyId, names, address, rules);
        return n;
    }
    const qint64 n = mainwindow::FindPrimaryKey(db, name, NAMEID) + 1;
    FieldValues v {{NAMEID, n}, {ID, propertyId}, {QStringLiteral("NAME 1"), names.name1},
        {QStringLiteral("NAME 2"), names.name2}};
    if (ownershipRules(rules))
        v.append({{QStringLiteral("NAME 3"), names.name3}, {QStringLiteral("NAME 4"), names.name4},
            {QStringLiteral("HOME"), names.home}, {QStringLiteral("MOBILE"), names.mobile}});
    mainwindow::insertRow(db, name, v);
    resetmailaddress(db, n, propertyId, names, address, rules);
    mainwindow::updateRows(db, property, ID, propertyId, {{NAMEID, n}});
    return n;
}

// The previous owner's action plan on the property leaves the diary, and the record's next contact with it.
void removePlan(db::Database& db, qint64 propertyId, qint64 former, const QDateTime& now, int currentBranch)
{
    const QString plan = stored::field(db, "activity", "ID", propertyId, "CYCLE DESCRIPTION").toText();
    if (plan.isEmpty())
        return;
    mainwindow::updateRows(db, activity, ID, propertyId,
        {{QStringLiteral("CYCLE DESCRIPTION"), Value()}, {QStringLiteral("NEXT ACTIVITY"), Value()},
            {QStringLiteral("NEXT CONTACT"), Value()}});
    contacts_diary::PlanProtocol protocol;
    protocol.PlanSlot = 1;
    protocol.NewPlanName = contacts_diary::plan_name::Delete;
    protocol.OldPlanName = plan.left(50);
    protocol.ClientNameId = former;
    protocol.ClientPropertyId = propertyId;
    contacts_diary::storetasks(db, protocol, now, currentBranch);
}

// The contact record of a former vendor: "OLDV," before its categories and no plan. With `full` (the sales
// download) the plan also leaves the diary and the former owner becomes the record's client, a missing record
// being added for him; otherwise only an existing record is marked.
void markFormerVendor(
    db::Database& db, qint64 propertyId, qint64 former, bool full, const QDateTime& now, int currentBranch)
{
    if (!mainwindow::rowExists(db, activity, ID, propertyId)) {
        if (full)
            mainwindow::insertRow(db, activity, {{NAMEID, former}, {ID, propertyId}});
        return;
    }
    if (full)
        removePlan(db, propertyId, former, now, currentBranch);
    const QString source = stored::field(db, "activity", "ID", propertyId, "SOURCE").toText();
    FieldValues v {{QStringLiteral("CYCLE DESCRIPTION"), Value()},
        {QStringLiteral("SOURCE"), QString(contacts_diary::FormerClient + u',' + source)}};
    if (full)
        v.append({NAMEID, former});
    mainwindow::updateRows(db, activity, ID, propertyId, v);
}

// Whether the agency listed or sold the property. Under the ownership downloads' rules an empty agency counts as
// the agency's own.
bool ownListing(db::Database& db, qint64 propertyId, OwnerRules rules)
{
    db::Statement st = db.prepare(QStringLiteral("SELECT AGENTID, SELLAID FROM %1 WHERE ID = ? ORDER BY rowid LIMIT 1")
                                      .arg(db.qualified("agency")));
    st.bind(1, propertyId);
    if (!st.step())
        return false;
    const Value agent = st.value(0);
    const Value seller = st.value(1);
    if (ownershipRules(rules))
        return agent.toInteger() == 0 || seller.toInteger() == 0;
    return (!agent.isNull() && agent.toInteger() == 0) || (!seller.isNull() && seller.toInteger() == 0);
}

} // namespace

bool stillAClient(db::Database& db, qint64 nameId)
{
    return mainwindow::rowExists(db, QStringLiteral("buyer"), NAMEID, nameId)
        || !db.scalar(
                  QStringLiteral("SELECT 1 FROM %1 WHERE PURID = ? LIMIT 1").arg(db.qualified("property")), {nameId})
                .isNull();
}

std::optional<qint64> personNamed(db::Database& db, const QString& name1, const QString& name2)
{
    const Value id = db.scalar(
        QStringLiteral("SELECT NAMEID FROM %1 WHERE \"NAME 1\" IS ? COLLATE NOCASE AND \"NAME 2\" IS ? COLLATE NOCASE "
                       "AND NAMEID IS NOT NULL ORDER BY \"NAME 1\" COLLATE NOCASE, \"NAME 2\" COLLATE NOCASE, "
                       "\"NAME 3\" COLLATE NOCASE, \"NAME 4\" COLLATE NOCASE, rowid LIMIT 1")
            .arg(db.qualified("name")),
        {stored::of(db, "name", "NAME 1", name1), stored::of(db, "name", "NAME 2", name2)});
    return id.isNull() ? std::nullopt : std::optional<qint64>(id.toInteger());
}

bool OwnerNames::blank() const
{
    return TrimSpaces(name1).isEmpty() && TrimSpaces(name2).isEmpty();
}

bool DifferentOwner(const OwnerNames& incoming, const Value& storedName1, const Value& storedName2)
{
    const QString in1 = asStored(incoming.name1);
    const QString in2 = asStored(incoming.name2);
    const QString s1 = storedName1.toText();
    const QString s2 = storedName2.toText();
    bool different = false;
    if (!in1.isEmpty() && in1 != s1 && in1 != s2)
        different = true;
    if (!in2.isEmpty() && in2 != s1 && in2 != s2)
        different = true;
    if (s2.isEmpty() && !in2.isEmpty())
        different = true;
    return different;
}

PreviousOwner notePreviousOwner(db::Database& db, qint64 propertyId)
{
    PreviousOwner p;
    const Value owner = stored::field(db, "property", "ID", propertyId, "NAMEID");
    if (owner.isNull())
        return p;
    p.nameId = owner.toInteger();
    if (const std::optional<QString> mail = mailingAddress(db, *p.nameId)) {
        const QString street = stored::field(db, "property", "ID", propertyId, "STREET").toText();
        if (!contains(*mail, street))
            p.mailText = *mail;
    }
    return p;
}

bool ownerDiffers(db::Database& db, qint64 propertyId, const OwnerNames& incoming)
{
    if (incoming.blank())
        return false;
    const Value owner = stored::field(db, "property", "ID", propertyId, "NAMEID");
    if (owner.isNull())
        return true;
    const std::optional<StoredPerson> p = readPerson(db, owner.toInteger());
    return !p || DifferentOwner(incoming, p->name1, p->name2);
}

bool checkOwner(
    db::Database& db, qint64 propertyId, const OwnerNames& incoming, const RecordAddress& address, OwnerRules rules)
{
    if (incoming.blank())
        return false;
    if (ownerDiffers(db, propertyId, incoming))
        return true;
    const qint64 owner = stored::field(db, "property", "ID", propertyId, "NAMEID").toInteger();
    repairMailing(db, owner, propertyId, incoming, address, rules);
    return false;
}

void resetmailaddress(db::Database& db, qint64 nameId, qint64 propertyId, const OwnerNames& names,
    const RecordAddress& address, OwnerRules rules)
{
    // Unit and number come right-aligned from the address lookup; a mailing address has no such blanks.
    const QString unit = TrimSpaces(address.unit);
    const QString number = TrimSpaces(address.number);
    QString line;
    if (rules == OwnerRules::PhoneImport || unit.isEmpty())
        line = number + u' ' + address.street;
    else
        line = unit + u'/' + number + u' ' + address.street;
    const foundation::MailNames mail = foundation::BuildMailNames(names.name1, names.name2);
    if (!mainwindow::rowExists(db, mailaddr, NAMEID, nameId))
        mainwindow::insertRow(db, mailaddr, {{NAMEID, nameId}});
    mainwindow::updateRows(db, mailaddr, NAMEID, nameId,
        {{QStringLiteral("FULLNAMES"), mail.MailName}, {QStringLiteral("DEAR"), mail.MailSalutation},
            {QStringLiteral("CAREOF"), mail.MailCareOf}, {QStringLiteral("CITY"), Value()},
            {QStringLiteral("NUMBER"), Value()}, {QStringLiteral("ADDRESS"), TrimSpaces(line)},
            {QStringLiteral("SUBURB"), address.suburb}});
    if (rules != OwnerRules::ValuerGeneralFile && rules != OwnerRules::PhoneImport)
        mainwindow::updateRows(db, property, ID, propertyId, {{QStringLiteral("ABSENT"), false}});
}

void repairMailing(db::Database& db, qint64 nameId, qint64 propertyId, const OwnerNames& names,
    const RecordAddress& address, OwnerRules rules)
{
    if (names.blank())
        return;
    const std::optional<QString> mail = mailingAddress(db, nameId);
    if (!mail || mail->isEmpty())
        resetmailaddress(db, nameId, propertyId, names, address, rules);
}

void changeOwner(db::Database& db, qint64 propertyId, const OwnerNames& names, const RecordAddress& address,
    const PreviousOwner& previous, OwnerRules rules, const QDateTime& now, int currentBranch)
{
    if (names.blank())
        return;
    const qint64 owner = newOwner(db, propertyId, names, address, rules);
    if (!previous.nameId || *previous.nameId == owner)
        return;
    const qint64 former = *previous.nameId;
    const std::optional<StoredPerson> person = readPerson(db, former);
    const bool full = rules == OwnerRules::ValuerGeneral;
    if (!person) {
        // An owner who is no person: nothing of him to keep or remove, but his contact record on the property is
        // a former vendor's all the same.
        markFormerVendor(db, propertyId, former, full, now, currentBranch);
        return;
    }
    const OwnerNames formerNames {person->name1, person->name2, {}, {}, {}, {}};
    const bool ownership = ownershipRules(rules);

    if (const std::optional<contacts_diary::OwnedProperty> other = contacts_diary::firstPropertyOf(db, former)) {
        // He owns another property: he hangs on it, and mail that went to the property he sold goes there.
        FieldValues v {{ID, other->ID}};
        if (ownership)
            v.append({QStringLiteral("HOME"), Value()});
        mainwindow::updateRows(db, name, NAMEID, former, v);
        if (!mailingAddress(db, former) || previous.mailText.isEmpty())
            resetmailaddress(
                db, former, other->ID, formerNames, {other->UNIT, other->NUMBER, other->STREET, other->SUBURB}, rules);
        // The sales download and the export file mark the property he sold; the ownership downloads the one he
        // still owns, as their procedure has it.
        if (full || rules == OwnerRules::ValuerGeneralFile)
            markFormerVendor(db, propertyId, former, full, now, currentBranch);
        else
            markFormerVendor(db, other->ID, former, false, now, currentBranch);
        return;
    }

    bool keep = ownListing(db, propertyId, rules) || stillAClient(db, former);
    if (rules == OwnerRules::ValuerGeneralFile)
        keep = keep || !stored::field(db, "activity", "ID", propertyId, "SOURCE").toText().isEmpty();
    if (keep) {
        // The agency's former vendor, or a client still, stays on file without an address.
        const qint64 placeholder = contacts_diary::addPlaceholderProperty(db, former);
        mainwindow::updateRows(db, QStringLiteral("notes"), ID, propertyId, {{ID, placeholder}});
        FieldValues v {{ID, placeholder}};
        if (ownership)
            v.append({QStringLiteral("HOME"), Value()});
        mainwindow::updateRows(db, name, NAMEID, former, v);
        if (!mainwindow::rowExists(db, mailaddr, NAMEID, former))
            mainwindow::insertRow(db, mailaddr, {{NAMEID, former}});
        mainwindow::updateRows(db, mailaddr, NAMEID, former,
            {{QStringLiteral("CAREOF"), Value()}, {QStringLiteral("NUMBER"), Value()},
                {QStringLiteral("ADDRESS"), FowardingAddressUnknown}, {QStringLiteral("SUBURB"), Value()}});
        markFormerVendor(db, propertyId, former, full, now, currentBranch);
        return;
    }

    // Never the agency's client: he goes, and with him his contact record on the property (his plan leaves the
    // diary under the sales download's rules). The property's notes stay with the property.
    mainwindow::deleteRows(db, name, NAMEID, former);
    mainwindow::deleteRows(db, mailaddr, NAMEID, former);
    if (full)
        removePlan(db, propertyId, former, now, currentBranch);
    else
        mainwindow::deleteRows(db, activity, ID, propertyId);
}

} // namespace q::data_exchange
