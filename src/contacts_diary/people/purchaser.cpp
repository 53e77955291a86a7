#include "contacts_diary/people/purchaser.h"

#include "contacts_diary/diary/tasks.h"
#include "contacts_diary/people/person_records.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/db/database.h"

namespace q::contacts_diary {

namespace {

const QString ID = QStringLiteral("ID");

// `ActivityIN` of the new owner window: the seller's tasks of exactly that text take the date, and one whose
// ACTION is "Sale" the purchaser's key as its LETTER. Answers whether he had any.
bool redateSellerTasks(
    db::Database& db, const Value& seller, const QString& activity, const QDate& day, const QString& purchaserKey)
{
    QList<std::pair<qint64, QString>> tasks;
    {
        db::Statement st = db.prepare(QStringLiteral("SELECT DID, ACTION FROM ") + db.qualified("task")
            + QStringLiteral(" WHERE NAMEID = ? AND ACTIVITY = ? AND DID IS NOT NULL ORDER BY DID"));
        st.bind(1, seller).bind(2, activity);
        while (st.step())
            tasks.append({st.integer(0), st.value(1).toText()});
    }
    for (const auto& [did, action] : std::as_const(tasks)) {
        mainwindow::FieldValues v {{QStringLiteral("THISDAY"), day.isValid() ? Value(day) : Value()}};
        if (action == u"Sale")
            v.append({QStringLiteral("LETTER"), purchaserKey});
        mainwindow::updateRows(db, QStringLiteral("task"), QStringLiteral("DID"), did, v);
    }
    return !tasks.isEmpty();
}

QString homeOf(db::Database& db, const Value& nameId)
{
    return db
        .scalar(QStringLiteral("SELECT HOME FROM %1 WHERE NAMEID = ? ORDER BY rowid LIMIT 1").arg(db.qualified("name")),
            {nameId})
        .toText();
}

struct Sale {
    Value SOLD, SALE;
};

Sale saleOf(db::Database& db, qint64 propertyId)
{
    db::Statement st = db.prepare(QStringLiteral("SELECT SOLD, SALE FROM ") + db.qualified("property")
        + QStringLiteral(" WHERE ID = ? ORDER BY rowid LIMIT 1"));
    st.bind(1, propertyId);
    if (!st.step())
        throw Error(QStringLiteral("The property has been deleted on another computer; the purchaser was not saved."));
    return {st.value(0), st.value(1)};
}

void setSettlement(db::Database& db, qint64 propertyId, const QDate& settlement)
{
    const QString sett = QStringLiteral("sett");
    mainwindow::FieldValues date {{QStringLiteral("SETTLEMENT"), Value()}};
    if (settlement.isValid())
        date.first().second = settlement;
    if (mainwindow::updateRows(db, sett, ID, propertyId, date) == 0)
        mainwindow::insertRow(db, sett, {{ID, propertyId}, date.first()});
}

} // namespace

bool Postsettlement(const QDate& settlement, const QDateTime& now)
{
    return settlement.isValid() && settlement != dayZero() && now > QDateTime(settlement, QTime(0, 0));
}

QDate keyExchangeDate(const QDate& settlement)
{
    QDate day = settlement.addDays(-1);
    if (day.dayOfWeek() == Qt::Sunday)
        day = day.addDays(-2);
    if (day.dayOfWeek() == Qt::Saturday)
        day = day.addDays(-1);
    return day;
}

QDate settlementTaskDate(const QDate& settlement)
{
    if (settlement.dayOfWeek() == Qt::Sunday)
        return settlement.addDays(1);
    if (settlement.dayOfWeek() == Qt::Saturday)
        return settlement.addDays(2);
    return settlement;
}

void settleSale(db::Database& db, const SaleParties& s)
{
    db.transact([&] {
        const Sale sale = saleOf(db, s.propertyId);
        markSettled(db, s.propertyId);
        makeOwner(db, s.propertyId, s.purchaser);
        if (!s.seller.isNull()) {
            FormerOwnerMove move;
            move.formerOwner = s.seller.toInteger();
            move.leftAddressLine = s.addressLine;
            db::Statement st = db.prepare(QStringLiteral("SELECT UNIT, NUMBER, STREET FROM ") + db.qualified("property")
                + QStringLiteral(" WHERE ID = ? ORDER BY rowid LIMIT 1"));
            st.bind(1, s.propertyId);
            if (st.step())
                move.leftAddress = propertyAddress(st.value(0).toText(), st.value(1).toText(), st.value(2).toText());
            st.reset();
            move.placeholderNotes = FormerOwnerMove::PlaceholderNotes::None;
            move.markFormerClient = true;
            move.newMailingAddress = FowardingAddressRequired;
            moveFormerOwner(db, move);
        }
        recordPurchaseHistory(db, {s.purchaser, s.seller, s.addressLine, sale.SOLD, sale.SALE, {}, {}});
    });
}

void recordPurchaser(db::Database& db, const SaleParties& r, const QDate& settlement)
{
    db.transact([&] {
        const Sale sale = saleOf(db, r.propertyId);
        const QString purchaserKey = QString::number(r.purchaser);
        const QString purchaserHome = homeOf(db, r.purchaser);
        struct ContractTask {
            QString text;
            QDate day;
            QString ACTION, LETTER, PHONE;
        };
        const QDate sold = sale.SOLD.isNull() ? QDate() : sale.SOLD.toDate();
        const ContractTask tasks[] = {
            {OfferTask + r.addressLine, sold, {}, {}, purchaserHome},
            {KeyExchangeTask + r.addressLine, keyExchangeDate(settlement), QStringLiteral("Phone"), {},
                homeOf(db, r.seller)},
            {SettlementTask + r.addressLine, settlementTaskDate(settlement), QStringLiteral("Sale"), purchaserKey,
                purchaserHome},
        };
        for (const ContractTask& t : tasks) {
            if (redateSellerTasks(db, r.seller, t.text, t.day, purchaserKey))
                continue;
            DatedTask task;
            task.THISDAY = t.day;
            task.ACTION = t.ACTION;
            task.ACTIVITY = t.text;
            task.LETTER = t.LETTER;
            task.PHONE = t.PHONE;
            task.NAMEID = r.seller;
            task.STARTDATE = q::today();
            task.TASK_OWNER = QStringLiteral("Office");
            task.ID = r.propertyId;
            addTask(db, task);
        }
        mainwindow::updateProperty(db, r.propertyId, {{QStringLiteral("PURID"), r.purchaser}});
    });
}

PurchaserSaved savePurchaser(db::Database& db, const PurchaserSave& s)
{
    PurchaserSaved saved;
    db.transact([&] {
        setSettlement(db, s.propertyId, s.settlement);
        if (s.person) {
            if (!personExists(db, *s.person))
                throw Error(PersonGone);
            saved.purchaser = *s.person;
            updatePerson(db, saved.purchaser, s.details);
        } else {
            saved.purchaser = addPerson(db, s.details, 0); // he hangs on no property until settlement
        }
        setResponsibleRep(db, saved.purchaser, s.responsibleRepId);
        writeMailing(db, saved.purchaser, s.mailing);
        saved.EnteredSurname = enteredSurname(s.details.name(0));
        saved.protocol.ClientPropertyId = s.propertyId;
        if (!s.settlementDeclined && Postsettlement(s.settlement, q::now())) {
            saved.protocol.OldPlanName = currentPlan(db, s.propertyId);
            settleSale(db, {s.propertyId, saved.purchaser, s.recordedOwner, s.addressLine});
            saved.protocol.NewPlanName = plan_name::Sale;
            saved.protocol.ClientNameId = saved.purchaser;
            saved.ApplySalePlan = true;
        } else {
            recordPurchaser(db, {s.propertyId, saved.purchaser, s.recordedOwner, s.addressLine}, s.settlement);
            saved.protocol.ClientNameId = s.recordedOwner.toInteger();
        }
    });
    return saved;
}

} // namespace q::contacts_diary
