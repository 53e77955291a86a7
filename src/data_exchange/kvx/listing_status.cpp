#include "data_exchange/kvx/listing_status.h"

#include "contacts_diary/diary/tasks.h"
#include "contacts_diary/plans/plan_engine.h"
#include "data_exchange/feeds/feed_text.h"
#include "data_exchange/feeds/record_matching.h"
#include "data_exchange/kvx/listing_record.h"
#include "data_exchange/kvx/plain_writes.h"
#include "foundation/text/strings.h"
#include "mainwindow/pages/rules/sheet_actions.h"
#include "platform/base/error.h"
#include "platform/base/money.h"
#include "platform/db/database.h"

namespace q::data_exchange::kvx {

namespace {

const QString ID = QStringLiteral("ID");
constexpr int SameListingDays = 90, ListingBeforeSaleDays = 200, RecentPlanDays = 30;

Value propertyField(db::Database& db, qint64 id, const char* field)
{
    return rowValue(db, "property", QString::fromLatin1(field), ID, id);
}

// A stored date, day zero when empty: the arithmetic of the 90-day windows counts an empty date as long ago.
QDate storedDate(db::Database& db, qint64 id, const char* field)
{
    return propertyField(db, id, field).toDate();
}

bool isZeroDate(const QDate& d)
{
    return !d.isValid() || d == dayZero();
}

// The list price L: slot 2 as a whole number.
Money listPrice(const FeedRecord& r)
{
    bool ok = false;
    const Money m = Money::parse(r.slot(Price), &ok);
    if (!ok)
        throw Error(QStringLiteral("The list price \"%1\" of %2 is no number.").arg(r.slot(Price), recordText(r)));
    return Money::whole(static_cast<qint64>(m.toDouble()));
}

bool hasPrice(const FeedRecord& r)
{
    return r.slot(Price) != u"0";
}

// The listing dates: LISTED from the record (D when it has none), REDUCED D, the prices, no range. With
// `clearPrices`, LIST and REDUCTION are emptied when the record has no price.
void writeListingDates(db::Database& db, const FeedRecord& r, qint64 id, const QDate& D, bool clearPrices,
    bool markChanged, const KvxContext& c)
{
    const QDate listed = recordDate(r, ListDate);
    RowFields w(db, "property");
    w.set(QStringLiteral("LISTED"), listed.isValid() ? listed : D).set(QStringLiteral("REDUCED"), D);
    if (hasPrice(r)) {
        const Money L = listPrice(r);
        w.set(QStringLiteral("LIST"), L).set(QStringLiteral("REDUCTION"), L);
    } else if (clearPrices) {
        w.set(QStringLiteral("LIST"), Value()).set(QStringLiteral("REDUCTION"), Value());
    }
    w.set(QStringLiteral("PRICELOW"), Value()).set(QStringLiteral("PRICEHIGH"), Value());
    if (markChanged)
        w.set(QStringLiteral("ALTERED"), true).set(QStringLiteral("ALTEREDON"), c.now);
    w.update(ID, id);
}

void markChanged(RowFields& w, const KvxContext& c)
{
    w.set(QStringLiteral("ALTERED"), true).set(QStringLiteral("ALTEREDON"), c.now);
}

void logLine(const KvxContext& c, KvxEvents& e, const QString& event, const FeedRecord& r)
{
    if (c.autoUpdate)
        e.autoUpdateLines.append(event + u',' + recordText(r) + u',' + r.slot(ListDate) + u',' + r.slot(Price));
}

// A new price within the stored listing: REDUCTION (and REDUCED when the record has a price), and the
// "Price Change," line when it differs from P.
void priceChange(
    db::Database& db, const FeedRecord& r, qint64 id, const QDate& D, const Money& P, const KvxContext& c, KvxEvents& e)
{
    if (hasPrice(r))
        RowFields(db, "property").set(QStringLiteral("REDUCTION"), listPrice(r)).update(ID, id);
    if (listPrice(r) == P)
        return;
    RowFields w(db, "property");
    if (hasPrice(r))
        w.set(QStringLiteral("REDUCED"), D);
    markChanged(w, c);
    w.update(ID, id);
    logLine(c, e, QStringLiteral("Price Change"), r);
}

} // namespace

QDate recordDate(const FeedRecord& r, int slot)
{
    const QString text = r.slot(slot);
    if (text.isEmpty())
        return {};
    const QDate d = readFeedDate(text, DateOrder::DayFirst);
    if (!d.isValid())
        throw Error(QStringLiteral("The date \"%1\" of %2 is no date.").arg(text, recordText(r)));
    return d;
}

void ApplyListingStatus(
    db::Database& db, const FeedRecord& r, qint64 id, const QDate& D, const KvxContext& c, KvxEvents& e)
{
    // The stored sale, price change and price as they were before this record.
    const QDate S = storedDate(db, id, "SOLD");
    const QDate R = storedDate(db, id, "REDUCED");
    const Money P = propertyField(db, id, "REDUCTION").toMoney();
    const Money L = listPrice(r);

    assignKvxAgency(db, r, id, c, e);

    if (isZeroDate(S)) {
        if (!propertyField(db, id, "SALE").isNull())
            RowFields(db, "property")
                .set(QStringLiteral("SALE"), Value())
                .set(QStringLiteral("UNDEROFF"), Value())
                .update(ID, id);
        if (R.addDays(SameListingDays) < D) {
            if (P.isZero()) {
                writeListingDates(db, r, id, D, true, true, c);
                StartListingPlan(db, id, D, c, e);
                logLine(c, e, QString(), r);
                e.newListing = true;
            } else if (L != P) {
                RowFields w(db, "property");
                w.set(QStringLiteral("REDUCED"), D);
                if (hasPrice(r))
                    w.set(QStringLiteral("REDUCTION"), L);
                w.set(QStringLiteral("PRICELOW"), Value()).set(QStringLiteral("PRICEHIGH"), Value());
                markChanged(w, c);
                w.update(ID, id);
                logLine(c, e, QStringLiteral("Re Listed"), r);
            }
        }
        if ((R.addDays(SameListingDays) > D || L != P) && r.slot(SalePrice) == u"0")
            priceChange(db, r, id, D, P, c, e);
        return;
    }

    if (S.addDays(-ListingBeforeSaleDays) <= D && D <= S) {
        // The listing that led to the recorded sale.
        if (isZeroDate(storedDate(db, id, "LISTED"))) {
            writeListingDates(db, r, id, D, false, false, c);
            e.newListing = true;
            return;
        }
        if (R < D && D <= R.addDays(SameListingDays) && hasPrice(r))
            RowFields(db, "property")
                .set(QStringLiteral("REDUCTION"), L)
                .set(QStringLiteral("REDUCED"), D)
                .update(ID, id);
        if (R.addDays(SameListingDays) <= D) {
            writeListingDates(db, r, id, D, false, false, c);
            e.newListing = true;
        }
        return;
    }

    if (D > S) {
        if (D >= S.addDays(SameListingDays)) {
            // Listed again after the sale: the sale goes into the history.
            const Value sold = propertyField(db, id, "SOLD");
            const Value sale = propertyField(db, id, "SALE");
            writeListingDates(db, r, id, D, true, false, c);
            SaveToHistory(db, id, sold.toDate(), sale.toMoney());
            RowFields w(db, "property");
            w.set(QStringLiteral("SOLD"), Value())
                .set(QStringLiteral("SALE"), Value())
                .set(QStringLiteral("UNDEROFF"), Value());
            markChanged(w, c);
            w.update(ID, id);
            StartListingPlan(db, id, D, c, e);
            logLine(c, e, QString(), r);
            e.newListing = true;
        } else {
            priceChange(db, r, id, D, P, c, e);
        }
    }
}

void ApplySale(db::Database& db, const FeedRecord& r, qint64 id, const QDate& D, const KvxContext& c, KvxEvents& e)
{
    assignKvxAgency(db, r, id, c, e);
    const QDate S = storedDate(db, id, "SOLD");
    if (S.addDays(SameListingDays) >= D)
        return; // the sale is known already
    // Slot 26 is read only where a step takes it: a sale it does not store may carry "UNDER OFFER" or nothing.
    const auto price = [&] {
        bool ok = false;
        const Money m = Money::parse(foundation::RemoveCommas(r.slot(SalePrice)), &ok);
        if (!ok)
            throw Error(
                QStringLiteral("The sale price \"%1\" of %2 is no number.").arg(r.slot(SalePrice), recordText(r)));
        return m;
    };
    // A sale on the day of the stored listing is that listing's sale.
    if (D >= storedDate(db, id, "LISTED")) {
        const Money sale = price();
        const Money stored = propertyField(db, id, "SALE").toMoney();
        if (!stored.isZero())
            SaveToHistory(db, id, S, stored);
        RowFields w(db, "property");
        w.set(QStringLiteral("SOLD"), D).set(QStringLiteral("SALE"), sale);
        // An empty list date is no list date, as "0" is.
        if (const QString listed = r.slot(ListDate); !listed.isEmpty() && listed != u"0") {
            const QDate d = recordDate(r, ListDate);
            w.set(QStringLiteral("LISTED"), d).set(QStringLiteral("REDUCED"), d);
            if (hasPrice(r))
                w.set(QStringLiteral("LIST"), listPrice(r)).set(QStringLiteral("REDUCTION"), listPrice(r));
        }
        w.set(QStringLiteral("UNDEROFF"), Value());
        w.update(ID, id);
        // Stored as current, the sale stays out of the history even when its list date comes after it.
        return;
    }
    if (!propertyField(db, id, "SALE").toMoney().isZero())
        SaveToHistory(db, id, D, price()); // older than the current listing: the history only
}

void assignKvxAgency(
    db::Database& db, const FeedRecord& r, qint64 id, const KvxContext& c, KvxEvents& e, bool withExpiryTasks)
{
    RecordAgency a;
    a.agency = r.slot(Agency);
    a.agencyPhone = r.slot(AgencyPhone);
    a.rep = r.slot(Rep);
    a.repPhone = r.slot(RepPhone);
    a.sellAgency = r.slot(SellAgency);
    a.sellRep = r.slot(SellRep);
    a.sold = r.slot(Status) == u"SOLD";
    AssignAgency(db, id, a, false, MatchRules::KvxListing);
    if (withExpiryTasks)
        listingExpiryTasks(db, r, id, c, e);
}

void listingExpiryTasks(db::Database& db, const FeedRecord& r, qint64 id, const KvxContext& c, KvxEvents& e)
{
    const QDate E = recordDate(r, Expiry);
    if (!E.isValid() || E <= c.now.date())
        return;
    RowFields(db, "agency").set(QStringLiteral("LISTING EXPIRE"), E).update(ID, id);
    const QString address = foundation::UnpadNumber(propertyField(db, id, "NUMBER").toText()) + u' '
        + propertyField(db, id, "STREET").toText();
    const QString onTheDay = QStringLiteral("Listing expires on ") + address;
    const QString twoWeeks = QStringLiteral("Listing expires in two weeks on ") + address;
    // A changed expiry date moves both reminders.
    const bool had = mainwindow::activityIN(db, id, onTheDay, E);
    const bool hadEarly = mainwindow::activityIN(db, id, twoWeeks, E.addDays(-14));
    if (!had) {
        const Value owner = propertyField(db, id, "NAMEID");
        contacts_diary::DatedTask t;
        t.THISDAY = E;
        t.ACTIVITY = onTheDay;
        t.ACTION = QStringLiteral("Phone");
        t.PHONE = owner.isNull()
            ? QString()
            : rowValue(db, "name", QStringLiteral("HOME"), QStringLiteral("NAMEID"), owner).toText();
        t.NAMEID = owner;
        t.TASK_OWNER = r.slot(Rep);
        t.ID = id;
        contacts_diary::addTask(db, t);
        if (!hadEarly) {
            t.THISDAY = E.addDays(-14);
            t.ACTIVITY = twoWeeks;
            t.ACTION = QStringLiteral("Visit");
            contacts_diary::addTask(db, t);
        }
    }
    e.alarmBell = true;
}

void StartListingPlan(db::Database& db, qint64 id, const QDate& D, const KvxContext& c, KvxEvents& e)
{
    const Value owner = propertyField(db, id, "NAMEID");
    if (rowValue(db, "activity", ID, ID, id).isNull())
        RowFields(db, "activity").set(QStringLiteral("NAMEID"), owner).set(ID, id).insert();
    const bool named = !owner.isNull()
        && !rowValue(db, "name", QStringLiteral("NAME 1"), QStringLiteral("NAMEID"), owner).toText().isEmpty();
    const Value agent = rowValue(db, "agency", QStringLiteral("AGENTID"), ID, id);
    // No listing agency counts as the agency's own, as in the ownership rules of the other downloads.
    const bool ownListing = agent.isNull() || agent.toInteger() == 0;
    if (!named || D <= c.now.date().addDays(-RecentPlanDays) || !ownListing)
        return;
    RowFields(db, "activity")
        .set(QStringLiteral("CYCLE DESCRIPTION"), Value())
        .set(QStringLiteral("NEXT ACTIVITY"), Value())
        .set(QStringLiteral("NEXT CONTACT"), Value())
        .update(ID, id);
    // The property's earlier "LISTING" tasks go, then the plan is written from D; another plan keeps its tasks.
    contacts_diary::PlanProtocol removal;
    removal.NewPlanName = contacts_diary::plan_name::Delete;
    removal.OldPlanName = contacts_diary::plan_name::Listing;
    removal.ClientNameId = owner.toInteger();
    removal.ClientPropertyId = id;
    contacts_diary::storetasks(db, removal, QDateTime(D, QTime(0, 0)), c.currentBranch);
    contacts_diary::PlanProtocol plan;
    plan.NewPlanName = contacts_diary::plan_name::Listing;
    plan.ClientNameId = owner.toInteger();
    plan.ClientPropertyId = id;
    contacts_diary::storetasks(db, plan, QDateTime(D, QTime(0, 0)), c.currentBranch);
    RowFields w(db, "activity");
    w.set(QStringLiteral("CYCLE DESCRIPTION"), contacts_diary::plan_name::Listing);
    if (rowValue(db, "activity", QStringLiteral("FIRST CONTACT"), ID, id).isNull())
        w.set(QStringLiteral("FIRST CONTACT"), D);
    w.update(ID, id);
    e.relisted = true;
}

} // namespace q::data_exchange::kvx
