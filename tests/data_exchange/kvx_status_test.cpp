// What a KVX record's status does to a known property: price changes and relistings by the 90-day windows, the
// listing of a recorded sale, a new sale and the history, the listing-expiry reminders and the restart of the
// "LISTING" plan.
#include "data_exchange/kvx/listing_status.h"
#include "data_exchange/kvx/record_transfer.h"
#include "kvx_test_records.h"
#include "matching_fixture.h"
#include "platform/base/error.h"

namespace q::data_exchange::kvx {
namespace {

using test::kvxRecord;

// Property 1, 12 Brown Street, owned by SMITH, JOHN (person 10) and listed by the agency itself; today is
// Tuesday 1 July 2008, and the diary knows a "LISTING" plan of two steps.
struct KvxStatus : test::MatchingFixture {
    KvxContext context {clock.now(), 0, true};
    KvxEvents events;

    KvxStatus()
    {
        property(1, 10, {}, QStringLiteral("12"), QStringLiteral("BROWN STREET"));
        person(10, 1, QStringLiteral("SMITH, JOHN"));
        mailing(10, QStringLiteral("12 BROWN STREET"));
        exec(QStringLiteral("INSERT INTO agents (AGENTID, AGENT) VALUES (0, 'OWN REALTY')"));
        exec(QStringLiteral("INSERT INTO agency (ID, AGENTID) VALUES (1, 0)"));
        exec(QStringLiteral("INSERT INTO cycle (NAME, CONTACT, ACTION, ACTIVITY) VALUES "
                            "('LISTING', '1 DAY', 'Phone', 'Call vendor'), ('LISTING', '1 WEEK', 'Visit', 'Report')"));
    }
    void stored(const QString& set)
    {
        exec(QStringLiteral("UPDATE property SET ") + set + QStringLiteral(" WHERE ID = 1"));
    }
    void listing(const QMap<int, QString>& fields, const QDate& D)
    {
        QMap<int, QString> f = fields;
        f.insert(Status, f.value(Status, QStringLiteral("CR")));
        f.insert(Agency, QStringLiteral("OWN REALTY"));
        f.insert(Address, QStringLiteral("12 BROWN ST"));
        f.insert(Suburb, QStringLiteral("BROOKMERE"));
        const FeedRecord r = kvxRecord(f);
        events = {};
        record([&] {
            if (r.slot(Status) == u"SOLD")
                ApplySale(db(), r, 1, D, context, events);
            else
                ApplyListingStatus(db(), r, 1, D, context, events);
        });
    }
    QString p(const char* f)
    {
        return field(QStringLiteral("property"), QString::fromLatin1(f), QStringLiteral("ID = 1")).toText();
    }
    QString date(const char* f)
    {
        return field(QStringLiteral("property"), QString::fromLatin1(f), QStringLiteral("ID = 1"))
            .toDate()
            .toString(QStringLiteral("dd/MM/yyyy"));
    }
};

TEST_F(KvxStatus, ACurrentListingWithoutAPriceChangeFor90DaysIsRelisted)
{
    stored(QStringLiteral("REDUCED = '2008-03-23', REDUCTION = NULL, LIST = 300000"));
    listing({{ListDate, QStringLiteral("25/06/2008")}, {Price, QStringLiteral("450000")}}, QDate(2008, 7, 1));
    EXPECT_EQ(date("LISTED"), u"25/06/2008");
    EXPECT_EQ(date("REDUCED"), u"01/07/2008");
    EXPECT_EQ(p("REDUCTION"), u"450000");
    EXPECT_TRUE(events.newListing);
    EXPECT_TRUE(events.relisted);
    EXPECT_EQ(events.autoUpdateLines.value(0), u",12 BROWN STREET BROOKMERE,25/06/2008,450000");
    // The plan runs from the listing date D: its steps on the following days, the contact record names it.
    EXPECT_EQ(count(QStringLiteral("task"), QStringLiteral("PROJECT = 'LISTING' AND ID = 1")), 2);
    EXPECT_EQ(
        text(QStringLiteral("activity"), QStringLiteral("CYCLE DESCRIPTION"), QStringLiteral("ID = 1")), u"LISTING");

    // Listed long ago: the dates move, the plan does not start again.
    exec(QStringLiteral("DELETE FROM task"));
    stored(QStringLiteral("REDUCED = '2008-01-01', REDUCTION = NULL"));
    listing({{Price, QStringLiteral("450000")}}, QDate(2008, 5, 1));
    EXPECT_TRUE(events.newListing);
    EXPECT_FALSE(events.relisted);
    EXPECT_EQ(count(QStringLiteral("task")), 0);
}

TEST_F(KvxStatus, ANewPriceIsAPriceChangeOrARelistingByTheDaysSinceTheLast)
{
    // 100 days since the last change, stored 450000, record 460000.
    stored(QStringLiteral("REDUCED = '2008-03-23', REDUCTION = 450000"));
    listing({{Price, QStringLiteral("460000")}, {SalePrice, QStringLiteral("0")}}, QDate(2008, 7, 1));
    EXPECT_EQ(date("REDUCED"), u"01/07/2008");
    EXPECT_EQ(p("REDUCTION"), u"460000");
    EXPECT_FALSE(events.relisted);
    EXPECT_EQ(events.autoUpdateLines,
        QStringList({"Re Listed,12 BROWN STREET BROOKMERE,,460000", "Price Change,12 BROWN STREET BROOKMERE,,460000"}));

    // 30 days since the last change: a price change when the sale price is "0", nothing without a sale price
    // but the sale cleared.
    stored(QStringLiteral("REDUCED = '2008-06-01', REDUCTION = 450000, SALE = 1, UNDEROFF = '2008-06-20'"));
    listing({{Price, QStringLiteral("440000")}}, QDate(2008, 7, 1));
    EXPECT_EQ(date("REDUCED"), u"01/06/2008");
    EXPECT_EQ(p("REDUCTION"), u"450000");
    EXPECT_EQ(p("SALE"), u"");
    EXPECT_EQ(p("UNDEROFF"), u"");
    listing({{Price, QStringLiteral("440000")}, {SalePrice, QStringLiteral("0")}}, QDate(2008, 7, 1));
    EXPECT_EQ(date("REDUCED"), u"01/07/2008");
    EXPECT_EQ(p("REDUCTION"), u"440000");
    EXPECT_EQ(events.autoUpdateLines, QStringList({"Price Change,12 BROWN STREET BROOKMERE,,440000"}));
}

TEST_F(KvxStatus, AListingBeforeAStoredSaleOrLongAfterIt)
{
    // 100 days before the sale: the empty list date is filled; 250 days before: nothing.
    stored(QStringLiteral("SOLD = '2008-06-01', SALE = 500000, LISTED = NULL"));
    listing({{Price, QStringLiteral("480000")}}, QDate(2008, 2, 22));
    EXPECT_EQ(date("LISTED"), u"22/02/2008");
    EXPECT_TRUE(events.newListing);
    stored(QStringLiteral("LISTED = NULL, REDUCED = NULL"));
    listing({{Price, QStringLiteral("480000")}}, QDate(2007, 9, 25));
    EXPECT_EQ(p("LISTED"), u"");
    EXPECT_FALSE(events.newListing);

    // 120 days after the sale: the sale goes into the history and the property is listed again.
    stored(QStringLiteral("SOLD = '2008-03-03', SALE = 500000, LISTED = '2008-01-01'"));
    listing({{Price, QStringLiteral("520000")}, {ListDate, QStringLiteral("01/07/2008")}}, QDate(2008, 7, 1));
    EXPECT_EQ(p("SOLD"), u"");
    EXPECT_EQ(p("SALE"), u"");
    EXPECT_EQ(p("SALE1"), u"500000");
    EXPECT_EQ(date("SOLD1"), u"03/03/2008");
    EXPECT_EQ(date("LISTED"), u"01/07/2008");
    EXPECT_TRUE(events.relisted);
}

TEST_F(KvxStatus, ASaleBecomesCurrentOrGoesIntoTheHistory)
{
    // 30 days after the stored sale: the same sale.
    stored(QStringLiteral("SOLD = '2008-01-10', SALE = 400000, LISTED = '2007-11-01'"));
    listing({{Status, QStringLiteral("SOLD")}, {SalePrice, QStringLiteral("410000")}}, QDate(2008, 2, 9));
    EXPECT_EQ(p("SALE"), u"400000");
    // A year later: the stored sale goes into the history; an empty list date changes no listing.
    listing({{Status, QStringLiteral("SOLD")}, {SalePrice, QStringLiteral("450000")}}, QDate(2009, 1, 10));
    EXPECT_EQ(p("SALE"), u"450000");
    EXPECT_EQ(date("SOLD"), u"10/01/2009");
    EXPECT_EQ(p("SALE1"), u"400000");
    EXPECT_EQ(date("LISTED"), u"01/11/2007");

    // A sale on the day of the stored listing is its sale.
    stored(QStringLiteral("SOLD = NULL, SALE = NULL, SALE1 = NULL, SOLD1 = NULL, LISTED = '2008-05-01'"));
    listing({{Status, QStringLiteral("SOLD")}, {SalePrice, QStringLiteral("430000")}}, QDate(2008, 5, 1));
    EXPECT_EQ(date("SOLD"), u"01/05/2008");
    // One before the listing, with a current sale, goes into the history only.
    stored(QStringLiteral("SOLD = '2005-03-01', LISTED = '2008-06-01'"));
    listing({{Status, QStringLiteral("SOLD")}, {SalePrice, QStringLiteral("300000")}}, QDate(2008, 1, 5));
    EXPECT_EQ(date("SOLD"), u"01/03/2005");
    EXPECT_EQ(p("SALE"), u"430000");
    EXPECT_EQ(p("SALE1"), u"300000");
    EXPECT_EQ(date("SOLD1"), u"05/01/2008");
}

TEST_F(KvxStatus, ASaleIsStoredOnceAndItsPriceReadOnlyWhereAStepTakesIt)
{
    // Listed after the sale it reports: current, not in the history as well.
    stored(QStringLiteral("LISTED = '2008-01-01'"));
    listing({{Status, QStringLiteral("SOLD")}, {SalePrice, QStringLiteral("500000")},
                {ListDate, QStringLiteral("01/06/2008")}},
        QDate(2008, 5, 1));
    EXPECT_EQ(p("SALE"), u"500000");
    EXPECT_EQ(date("LISTED"), u"01/06/2008");
    EXPECT_EQ(p("SALE1"), u"");
    EXPECT_EQ(p("SOLD1"), u"");

    // Before the listing, on a property without a current sale, no step takes the price.
    for (const char* price : {"", "UNDER OFFER"}) {
        stored(QStringLiteral("SOLD = NULL, SALE = NULL, LISTED = '2008-06-01'"));
        EXPECT_NO_THROW(
            listing({{Status, QStringLiteral("SOLD")}, {SalePrice, QString::fromLatin1(price)}}, QDate(2008, 1, 5)))
            << price;
        EXPECT_EQ(p("SOLD"), u"") << price;
        EXPECT_EQ(p("SALE1"), u"") << price;
    }
    // A price that a step takes and is no number fails the record.
    EXPECT_THROW(
        listing({{Status, QStringLiteral("SOLD")}, {SalePrice, QStringLiteral("UNDER OFFER")}}, QDate(2008, 7, 1)),
        Error);
    EXPECT_EQ(p("SOLD"), u"");
}

TEST_F(KvxStatus, TheListingPlanStartsWhenTheAgencyItselfOrNoAgencyListedIt)
{
    const struct {
        const char* agent;
        int tasks;
    } cases[] = {{"0", 2}, {"NULL", 2}, {"5", 0}};
    for (const auto& c : cases) {
        exec(QStringLiteral("DELETE FROM task"));
        exec(QStringLiteral("UPDATE agency SET AGENTID = %1 WHERE ID = 1").arg(QString::fromLatin1(c.agent)));
        record([&] { StartListingPlan(db(), 1, QDate(2008, 7, 1), context, events); });
        EXPECT_EQ(count(QStringLiteral("task"), QStringLiteral("PROJECT = 'LISTING' AND ID = 1")), c.tasks) << c.agent;
    }
}

TEST_F(KvxStatus, AFutureExpiryDateWritesTwoRemindersAndMovesThemWhenItChanges)
{
    listing({{Expiry, QStringLiteral("01/07/2008")}, {Rep, QStringLiteral("ANN LEE")}}, QDate(2008, 7, 1));
    const QString reminders = QStringLiteral("ACTIVITY LIKE 'Listing expires%'");
    EXPECT_EQ(count(QStringLiteral("task"), reminders), 0);
    EXPECT_FALSE(events.alarmBell);

    listing({{Expiry, QStringLiteral("02/07/2008")}, {Rep, QStringLiteral("ANN LEE")}}, QDate(2008, 7, 1));
    EXPECT_TRUE(events.alarmBell);
    EXPECT_EQ(field(QStringLiteral("agency"), QStringLiteral("LISTING EXPIRE"), QStringLiteral("ID = 1")).toDate(),
        QDate(2008, 7, 2));
    const auto due = [&](const char* activity) {
        return field(QStringLiteral("task"), QStringLiteral("THISDAY"), QStringLiteral("ACTIVITY = ?"),
            {QString::fromLatin1(activity)})
            .toDate();
    };
    EXPECT_EQ(due("Listing expires on 12 BROWN STREET"), QDate(2008, 7, 2));
    EXPECT_EQ(due("Listing expires in two weeks on 12 BROWN STREET"), QDate(2008, 6, 18));
    EXPECT_EQ(
        text(QStringLiteral("task"), QStringLiteral("TASK OWNER"), QStringLiteral("ACTIVITY LIKE 'Listing%weeks%'")),
        u"ANN LEE");

    // A later expiry date moves both; none is added twice.
    listing({{Expiry, QStringLiteral("30/07/2008")}, {Rep, QStringLiteral("ANN LEE")}}, QDate(2008, 7, 1));
    EXPECT_EQ(count(QStringLiteral("task"), reminders), 2);
    EXPECT_EQ(due("Listing expires on 12 BROWN STREET"), QDate(2008, 7, 30));
    EXPECT_EQ(due("Listing expires in two weeks on 12 BROWN STREET"), QDate(2008, 7, 16));
}

TEST_F(KvxStatus, ADateThatIsNoDateDropsTheRecord)
{
    stored(QStringLiteral("REDUCED = '2008-03-23', REDUCTION = NULL"));
    EXPECT_THROW(
        listing({{ListDate, QStringLiteral("TBA")}, {Price, QStringLiteral("450000")}}, QDate(2008, 7, 1)), Error);
    EXPECT_EQ(p("LISTED"), u"");
    EXPECT_EQ(count(QStringLiteral("task")), 0);
}

} // namespace
} // namespace q::data_exchange::kvx
