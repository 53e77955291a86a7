#include "sales/wizard/settlement.h"

#include "contacts_diary/people/ownership.h"
#include "foundation/text/names.h"
#include "foundation/text/strings.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/pages/display.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/db/database.h"
#include "sales/contract/contract_tasks.h"
#include "sales/wizard/wizard_rules.h"

namespace q::sales {

namespace {

using mainwindow::FieldValues;

const QString ID = QStringLiteral("ID");
const QString NAMEID = QStringLiteral("NAMEID");

// The first row of a table by key, as name and value; empty when there is none.
QHash<QString, Value> firstRow(db::Database& db, const char* name, const QString& keyField, const Value& key)
{
    QHash<QString, Value> row;
    if (key.isNull())
        return row;
    db::Statement st = db.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY rowid LIMIT 1")
                                      .arg(db.qualified(name), db::quoteName(keyField)));
    st.bind(1, key);
    if (st.step())
        for (int i = 0; i < st.columnCount(); ++i)
            row.insert(upperAscii(st.columnName(i)), st.value(i));
    return row;
}

QString text(const QHash<QString, Value>& row, const char* field)
{
    return row.value(QString::fromLatin1(field)).toText();
}

struct PropertyRow {
    QHash<QString, Value> row;
    Value NAMEID, PURID;
};

PropertyRow propertyRow(db::Database& db, qint64 propertyId)
{
    PropertyRow p;
    p.row = firstRow(db, "property", ID, propertyId);
    if (p.row.isEmpty())
        throw Error(QStringLiteral("The property has been deleted on another computer; it was not settled."));
    p.NAMEID = p.row.value(NAMEID);
    p.PURID = p.row.value(QStringLiteral("PURID"));
    return p;
}

std::optional<QString> refusalOf(const PropertyRow& p)
{
    if (p.PURID.isNull())
        return NoPurchaserRecorded;
    if (!p.NAMEID.isNull() && p.NAMEID.toInteger() == p.PURID.toInteger())
        return PurchaserOwnsIt;
    return std::nullopt;
}

// Whether a mailing address sends the mail to the property: "12 Smith Street", with or without its suburb, in
// any case; an empty address goes nowhere and may be replaced.
bool isAddressOf(const QString& mailing, const SettlementEntry& e)
{
    if (mailing.trimmed().isEmpty())
        return true;
    const QString address = contacts_diary::propertyAddress(e.unit, e.number, e.street);
    const QString line = contacts_diary::propertyAddressLine(e.unit, e.number, e.street, e.propertySuburb);
    return equalsNoCase(mailing.trimmed(), address) || equalsNoCase(mailing.trimmed(), line);
}

// The seller's mailing address after settlement. Given a new address he takes it; without one he keeps the
// address he has unless it is the one he sold (then nobody knows where he is).
void moveSellerMail(db::Database& db, qint64 seller, const SellerAddress& after, const SettlementEntry& e)
{
    const QString mailaddr = QStringLiteral("mailaddr");
    const QHash<QString, Value> mail = firstRow(db, "mailaddr", NAMEID, seller);
    if (mail.isEmpty())
        mainwindow::insertRow(db, mailaddr, {{NAMEID, seller}});
    else if (!after.given && !isAddressOf(text(mail, "ADDRESS"), e))
        return;
    mainwindow::updateRows(db, mailaddr, NAMEID, seller,
        {{QStringLiteral("NUMBER"), Value()}, {QStringLiteral("ADDRESS"), after.mailing()},
            {QStringLiteral("SUBURB"), after.suburb}});
}

// The contact record of the property the seller now hangs on marks him a former client: CYCLE DESCRIPTION
// emptied, "OLDV," before its SOURCE; added with his NAMEID when the property has none.
void markFormerClientAt(db::Database& db, qint64 propertyId, qint64 seller)
{
    const QString activity = QStringLiteral("activity");
    if (!mainwindow::rowExists(db, QStringLiteral("activity"), ID, propertyId))
        mainwindow::insertRow(db, activity, {{NAMEID, seller}, {ID, propertyId}});
    const QString before = text(firstRow(db, "activity", ID, propertyId), "SOURCE");
    mainwindow::updateRows(db, activity, ID, propertyId,
        {{QStringLiteral("CYCLE DESCRIPTION"), Value()},
            {QStringLiteral("SOURCE"), QString(contacts_diary::FormerClient + u',' + before)}});
}

// The sold property's contact record starts afresh for the purchaser: every field between NAMEID and ID
// cleared, and the categories ticked on the page.
void restartContactRecord(db::Database& db, const SettlementEntry& e, qint64 purchaser)
{
    const QString activity = QStringLiteral("activity");
    if (!mainwindow::rowExists(db, QStringLiteral("activity"), ID, e.propertyId))
        mainwindow::insertRow(db, activity, {{NAMEID, purchaser}, {ID, e.propertyId}});
    FieldValues v {{NAMEID, purchaser}};
    for (const db::FieldDef& f : db.catalogue().get(activity).fields)
        if (f.name != NAMEID && f.name != ID)
            v.append({f.name, Value()});
    v.append({QStringLiteral("SOURCE"), mainwindow::tickListStored(e.category)});
    mainwindow::updateRows(db, activity, ID, e.propertyId, v);
}

} // namespace

QString SellerAddress::mailing() const
{
    return number + u' ' + foundation::ProperCase(street);
}

std::optional<QString> settlementRefusal(db::Database& db, qint64 propertyId)
{
    return refusalOf(propertyRow(db, propertyId));
}

SettlementEntry settlementEntry(db::Database& db, qint64 propertyId)
{
    const PropertyRow p = propertyRow(db, propertyId);
    SettlementEntry e;
    e.propertyId = propertyId;
    e.seller = p.NAMEID;
    e.purchaser = p.PURID;
    e.unit = text(p.row, "UNIT");
    e.number = text(p.row, "NUMBER");
    e.street = text(p.row, "STREET");
    e.propertySuburb = text(p.row, "SUBURB");
    const QString u = foundation::UnpadNumber(e.unit);
    const QString n = foundation::UnpadNumber(e.number);
    e.pageAddress
        = foundation::ProperCase((u.isEmpty() ? QString() : u + u'/') + n + u' ' + e.street + u' ' + e.propertySuburb);

    const QHash<QString, Value> mail = firstRow(db, "mailaddr", NAMEID, e.purchaser);
    e.name = text(mail, "FULLNAMES");
    e.dear = text(mail, "DEAR");
    e.careOf = text(mail, "CAREOF");
    e.address1 = text(mail, "ADDRESS");
    e.address2 = text(mail, "ADDRESS2");
    e.suburb = text(mail, "SUBURB");
    e.city = text(mail, "CITY");
    e.country = text(mail, "COUNTRY");
    const QHash<QString, Value> person = firstRow(db, "name", NAMEID, e.purchaser);
    e.home = text(person, "HOME");
    e.work = text(person, "WORK");
    e.fax = text(person, "FAX");
    e.email = text(person, "EMAIL");

    const QHash<QString, Value> seller = firstRow(db, "mailaddr", NAMEID, e.seller);
    e.sellerName = text(seller, "FULLNAMES");
    e.sellerDear = text(seller, "DEAR");
    const QHash<QString, Value> sett = firstRow(db, "sett", ID, propertyId);
    const Value settlement = sett.value(QStringLiteral("SETTLEMENT"));
    e.settlement = settlement.isNull() ? QDate() : settlement.toDate();
    e.venAddress = text(sett, "VENADDRESSAFTER");
    e.venSuburb = text(sett, "VENSUBURBAFTER");
    e.venCity = text(sett, "VENCITYAFTER");
    return e;
}

OccupierAddress ownerOccupierAddress(const SettlementEntry& e)
{
    const QString u = foundation::UnpadNumber(e.unit);
    const QString n = foundation::UnpadNumber(e.number);
    return {(u.isEmpty() ? QString() : u + u'/') + n + u' ' + foundation::ProperCase(e.street),
        upperAscii(e.propertySuburb)};
}

SellerAddress sellerAddressAfter(const SettlementEntry& e)
{
    SellerAddress a;
    // Without an address the suburb typed goes too: nobody knows where he is.
    if (e.venAddress.isEmpty()) {
        a.street = contacts_diary::CurrentAddressUnknown;
        return a;
    }
    a.given = true;
    a.suburb = upperAscii(e.venSuburb);
    const qsizetype blank = e.venAddress.indexOf(u' ');
    a.number = upperAscii(blank < 0 ? QString() : e.venAddress.left(blank));
    a.street = upperAscii(e.venAddress.mid(blank + 1, 200));
    return a;
}

contacts_diary::PlanProtocol SettleNow(db::Database& db, const SettlementEntry& e)
{
    contacts_diary::PlanProtocol protocol;
    db.transact([&] {
        // Read again inside the transaction: another workstation (or an earlier run of this page) may have
        // settled or changed the sale since the page opened.
        const PropertyRow p = propertyRow(db, e.propertyId);
        if (const std::optional<QString> refused = refusalOf(p))
            throw Error(*refused);
        const qint64 purchaser = p.PURID.toInteger();
        const QString sett = QStringLiteral("sett");
        contacts_diary::markSettled(db, e.propertyId);
        mainwindow::updateRows(db, sett, ID, e.propertyId,
            {{QStringLiteral("SETTLEMENT"), e.settlement.isValid() ? Value(e.settlement) : Value()},
                {QStringLiteral("VENADDRESSAFTER"), e.venAddress}, {QStringLiteral("VENSUBURBAFTER"), e.venSuburb},
                {QStringLiteral("VENCITYAFTER"), e.venCity}});
        const SellerAddress after = sellerAddressAfter(e);

        contacts_diary::writeMailing(
            db, purchaser, {e.name, e.dear, e.careOf, e.address1, e.address2, e.suburb, e.city, e.country});
        if (!mainwindow::rowExists(db, QStringLiteral("name"), NAMEID, purchaser))
            mainwindow::insertRow(db, QStringLiteral("name"), {{NAMEID, purchaser}});
        mainwindow::updateRows(db, QStringLiteral("name"), NAMEID, purchaser,
            {{ID, e.propertyId}, {QStringLiteral("HOME"), e.home}, {QStringLiteral("WORK"), e.work},
                {QStringLiteral("FAX"), e.fax}, {QStringLiteral("EMAIL"), e.email}});
        contacts_diary::makeOwner(db, e.propertyId, purchaser);

        const Value seller = p.NAMEID;
        if (!seller.isNull()) {
            const qint64 s = seller.toInteger();
            if (const std::optional<contacts_diary::OwnedProperty> other = contacts_diary::firstPropertyOf(db, s)) {
                contacts_diary::hangPerson(db, s, other->ID);
                moveSellerMail(db, s, after, e);
                markFormerClientAt(db, other->ID, s);
            } else {
                const qint64 placeholder = mainwindow::FindPrimaryKey(db, QStringLiteral("property"), ID) + 1;
                mainwindow::insertRow(db, QStringLiteral("property"),
                    {{ID, placeholder}, {NAMEID, s},
                        {QStringLiteral("NUMBER"),
                            after.number.isEmpty() ? QString() : foundation::PadLeft(after.number, 10)},
                        {QStringLiteral("STREET"), after.street}, {QStringLiteral("SUBURB"), after.suburb}});
                // The seller's notes go with him.
                const Value notes = db.scalar(QStringLiteral("SELECT rowid FROM %1 WHERE ID = ? ORDER BY rowid LIMIT 1")
                                                  .arg(db.qualified("notes")),
                    {e.propertyId});
                if (!notes.isNull())
                    db.exec(QStringLiteral("UPDATE %1 SET ID = ? WHERE rowid = ?").arg(db.qualified("notes")),
                        {placeholder, notes});
                contacts_diary::hangPerson(db, s, placeholder);
                moveSellerMail(db, s, after, e);
                markFormerClientAt(db, placeholder, s);
            }
            keepAsBuyer(db, seller);
        }

        restartContactRecord(db, e, purchaser);
        const QString u = foundation::UnpadNumber(e.unit);
        const QString n = foundation::UnpadNumber(e.number);
        contacts_diary::recordPurchaseHistory(db,
            {purchaser, seller, (u.isEmpty() ? QString() : u + u' ') + n + u' ' + e.street,
                p.row.value(QStringLiteral("SOLD")), p.row.value(QStringLiteral("SALE")), Value(), e.propertyId});
        deleteContractTasks(db, e.propertyId);

        protocol.ClientNameId = purchaser;
        protocol.ClientPropertyId = e.propertyId;
    });
    return protocol;
}

} // namespace q::sales
