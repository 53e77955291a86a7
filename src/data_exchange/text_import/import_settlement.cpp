// The settlement of a text import line: the sale record's dates and flags, the purchaser, and once the
// settlement date has passed the change of owner with its purchase history.
#include "contacts_diary/people/ownership.h"
#include "data_exchange/feeds/owner_change.h"
#include "data_exchange/feeds/row_writes.h"
#include "data_exchange/text_import/transfer_steps.h"
#include "foundation/text/mailnames.h"
#include "foundation/text/names.h"
#include "foundation/text/strings.h"
#include "platform/base/text.h"
#include "platform/db/database.h"

namespace q::data_exchange {

namespace {

using foundation::ProperCase;

const QString ID = QStringLiteral("ID");
const QString NAMEID = QStringLiteral("NAMEID");

void saleRecord(ImportContext& c, const LineValues& v, qint64 id)
{
    using namespace field;
    RowFields s(c.db, "sett");
    s.set(QStringLiteral("SETTLEMENT"), v.date(Settlement));
    if (v.mapped(Section32)) {
        // An empty column says no; a value that is neither yes nor no leaves what is stored.
        if (const std::optional<bool> yes = v.given(Section32) ? yesNo(v.value(Section32)) : false)
            s.set(QStringLiteral("SECTION 32"), *yes);
    }
    if (yesNo(v.value(Settled)) == true)
        s.set(QStringLiteral("SETTDONE"), true);
    if (yesNo(v.value(Occupier)) == true)
        s.set(QStringLiteral("OCCUPIER"), true);
    s.save(ID, id);

    RowFields p(c.db, "purchase");
    const std::pair<int, const char*> fields[] = {{Purchaser, "NAME"}, {PurchaserAddress, "ADDRESS"},
        {PurchaserSuburb, "SUBURB"}, {PurchaserHome, "HOME"}, {PurchaserWork, "WORK"}, {PurchaserGreeting, "DEAR"}};
    for (const auto& [f, name] : fields)
        if (v.given(f))
            p.set(QString::fromLatin1(name), v.value(f));
    p.save(ID, id);
}

// The purchaser as a person of his own: the one the property already names as its purchaser when he goes by the
// name (the same line imported again), or a new one.
qint64 purchaser(ImportContext& c, const LineValues& v, qint64 id)
{
    using namespace field;
    const Value purId = rowValue(c.db, "property", QStringLiteral("PURID"), ID, id);
    const QString& name = v.value(Purchaser);
    qint64 person = 0;
    bool added = false;
    if (!purId.isNull()
        && equalsNoCase(rowValue(c.db, "name", QStringLiteral("NAME 1"), NAMEID, purId).toText(),
            stored::text(c.db, "name", "NAME 1", name))) {
        person = purId.toInteger();
    } else {
        person = nextKey(c, "name", "NAMEID");
        mainwindow::insertRow(c.db, QStringLiteral("name"), {{NAMEID, person}, {ID, 0}});
        added = true;
    }
    ensureRow(c, "mailaddr", "NAMEID", person);
    // A new person takes every column; one already known only those that hold something.
    RowFields n(c.db, "name");
    n.set(QStringLiteral("NAME 1"), name);
    if (added || v.given(PurchaserHome))
        n.set(QStringLiteral("HOME"), v.value(PurchaserHome));
    if (added || v.given(PurchaserWork))
        n.set(QStringLiteral("WORK"), v.value(PurchaserWork));
    n.update(NAMEID, person);
    RowFields m(c.db, "mailaddr");
    m.set(QStringLiteral("FULLNAMES"), ProperCase(name));
    if (added || v.given(PurchaserAddress))
        m.set(QStringLiteral("ADDRESS"), ProperCase(v.value(PurchaserAddress)));
    if (added || v.given(PurchaserSuburb))
        m.set(QStringLiteral("SUBURB"), v.value(PurchaserSuburb));
    if (added || v.given(PurchaserGreeting))
        m.set(QStringLiteral("DEAR"), ProperCase(v.value(PurchaserGreeting)));
    m.update(NAMEID, person);
    mainwindow::updateProperty(c.db, id, {{QStringLiteral("PURID"), person}});
    return person;
}

// The property's contact record goes with its previous owner to the property given, marked as a former vendor's.
void moveContactRecord(ImportContext& c, qint64 from, qint64 to)
{
    const Value source = rowValue(c.db, "activity", QStringLiteral("SOURCE"), ID, from);
    if (!mainwindow::rowExists(c.db, QStringLiteral("activity"), ID, from))
        return;
    mainwindow::updateRows(c.db, QStringLiteral("activity"), ID, from,
        {{ID, to}, {QStringLiteral("SOURCE"), QString(contacts_diary::FormerClient + u',' + source.toText())}});
}

// The previous owner leaves the property: onto another property of his, or onto a placeholder.
void movePreviousOwner(ImportContext& c, qint64 id, qint64 previous)
{
    const Value nameId(previous);
    if (const auto other = contacts_diary::firstPropertyOf(c.db, previous)) {
        contacts_diary::hangPerson(c.db, previous, other->ID);
        if (mainwindow::rowExists(c.db, QStringLiteral("mailaddr"), NAMEID, nameId)) {
            const foundation::MailNames mail
                = foundation::BuildMailNames(rowValue(c.db, "name", QStringLiteral("NAME 1"), NAMEID, nameId).toText(),
                    rowValue(c.db, "name", QStringLiteral("NAME 2"), NAMEID, nameId).toText());
            RowFields(c.db, "mailaddr")
                .set(QStringLiteral("FULLNAMES"), mail.MailName)
                .set(QStringLiteral("DEAR"), mail.MailSalutation)
                .set(QStringLiteral("CAREOF"), mail.MailCareOf)
                .set(QStringLiteral("NUMBER"), Value())
                .set(QStringLiteral("ADDRESS"), other->address())
                .set(QStringLiteral("SUBURB"), other->SUBURB)
                .update(NAMEID, nameId);
        }
        // His contact record follows him only to a property that has none of its own.
        if (!mainwindow::rowExists(c.db, QStringLiteral("activity"), ID, other->ID))
            moveContactRecord(c, id, other->ID);
        return;
    }
    const qint64 placeholder = nextKey(c, "property", "ID");
    mainwindow::insertRow(c.db, QStringLiteral("property"),
        {{ID, placeholder}, {NAMEID, previous}, {QStringLiteral("STREET"), contacts_diary::CurrentAddressUnknown}});
    mainwindow::updateRows(c.db, QStringLiteral("notes"), ID, id, {{ID, placeholder}});
    contacts_diary::hangPerson(c.db, previous, placeholder);
    RowFields(c.db, "mailaddr")
        .set(QStringLiteral("NUMBER"), Value())
        .set(QStringLiteral("ADDRESS"), contacts_diary::CurrentAddressUnknown)
        .set(QStringLiteral("SUBURB"), Value())
        .update(NAMEID, nameId);
    moveContactRecord(c, id, placeholder);
}

// A person whose name lines are both empty.
bool nameless(ImportContext& c, qint64 person)
{
    for (const char* line : {"NAME 1", "NAME 2"})
        if (!rowValue(c.db, "name", QString::fromLatin1(line), NAMEID, person).toText().trimmed().isEmpty())
            return false;
    return true;
}

void settle(ImportContext& c, qint64 id, qint64 buyer, LineTarget& t)
{
    // The purchaser owns the property from here on, also when an earlier import of the line settled it already.
    // The rest of the line works on him.
    t.settled = true;
    t.personId = buyer;
    t.blankPerson = false;
    const Value previous = rowValue(c.db, "property", QStringLiteral("NAMEID"), ID, id);
    if (!previous.isNull() && previous.toInteger() == buyer)
        return;
    mainwindow::updateProperty(c.db, id, {{NAMEID, buyer}});
    contacts_diary::hangPerson(c.db, buyer, id);
    if (previous.isNull() || !mainwindow::rowExists(c.db, QStringLiteral("name"), NAMEID, previous))
        return;
    const qint64 seller = previous.toInteger();
    if (nameless(c, seller)) {
        // An owner without any name (the blank person of a new property) is no one to move or to record as the
        // seller; he goes unless the agency deals with him otherwise.
        if (!stillAClient(c.db, seller)) {
            mainwindow::deleteRows(c.db, QStringLiteral("name"), NAMEID, previous);
            mainwindow::deleteRows(c.db, QStringLiteral("mailaddr"), NAMEID, previous);
        }
        if (!mainwindow::rowExists(c.db, QStringLiteral("activity"), ID, id))
            mainwindow::insertRow(c.db, QStringLiteral("activity"),
                {{NAMEID, buyer}, {QStringLiteral("SOURCE"), contacts_diary::FormerClient}, {ID, id}});
        return;
    }
    movePreviousOwner(c, id, seller);

    db::Statement st = c.db.prepare(QStringLiteral("SELECT NUMBER, STREET, SALE, SOLD FROM ")
        + c.db.qualified("property") + QStringLiteral(" WHERE ID = ? ORDER BY rowid LIMIT 1"));
    st.bind(1, id);
    contacts_diary::PurchaseHistory h;
    h.purchaser = buyer;
    h.seller = seller;
    if (st.step()) {
        h.PROPERTY = foundation::TrimSpaces(st.value(0).toText()) + u' ' + st.value(1).toText();
        h.amount = st.value(2, db::FieldType::Currency);
        h.BOUGHT = st.value(3, db::FieldType::Date);
    }
    st.reset();
    contacts_diary::recordPurchaseHistory(c.db, h);
    if (!mainwindow::rowExists(c.db, QStringLiteral("activity"), ID, id))
        mainwindow::insertRow(c.db, QStringLiteral("activity"),
            {{NAMEID, buyer}, {QStringLiteral("SOURCE"), contacts_diary::FormerClient}, {ID, id}});
}

} // namespace

void transferSettlement(ImportContext& c, const LineValues& v, LineTarget& t)
{
    saleRecord(c, v, t.propertyId);
    // Without a purchaser's name there is nobody to record: the sale record alone is written.
    if (!v.given(field::Purchaser))
        return;
    const qint64 buyer = purchaser(c, v, t.propertyId);
    if (c.now.date() > v.date(field::Settlement))
        settle(c, t.propertyId, buyer, t);
}

} // namespace q::data_exchange
