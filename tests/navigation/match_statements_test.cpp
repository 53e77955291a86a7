// The matches as rules of data: which buyers a property finds, which properties a buyer's needs find, and the
// price window of an alert; each statement run on a small set of rows.
#include "foundation/text/strings.h"
#include "navigation/matching/buyer_alerts.h"
#include "navigation/matching/matches.h"
#include "platform/db/database.h"
#include "support/main_fixture.h"

#include <gtest/gtest.h>

using namespace q;
using namespace q::navigation;

namespace {

struct Matches : ::testing::Test {
    test::MainFixture f;
    QDate today {2026, 5, 29};

    // The keys a statement lists, in its order; rows that tie in it by their key, as the list shows them in the
    // order of their rows, whatever index the statement reads.
    QList<qint64> keys(const db::Select& select, const char* field)
    {
        db::Select s = select;
        s.columns(QString::fromLatin1(field));
        s.orderBy(s.order() + u',' + QString::fromLatin1(field));
        db::Statement st = f.db().prepare(s.sql());
        const QHash<QString, Value> binds = s.bindings();
        for (int i = 1; i <= st.parameterCount(); ++i)
            st.bind(i, binds.value(st.parameterName(i).toUpper()));
        QList<qint64> out;
        while (st.step())
            out << st.integer(0);
        return out;
    }
    void buyer(int nameId, const Value& low, const Value& high, const QString& suburbs = {}, const Value& bed = {},
        const QString& style = {}, const Value& rep = {})
    {
        f.exec("INSERT INTO name (NAMEID, \"NAME 1\", RESPONSIBLEREPID) VALUES (?, ?, ?)",
            {nameId, QStringLiteral("BUYER %1, A").arg(nameId, 2, 10, QChar(u'0')), rep});
        f.exec("INSERT INTO buyer (NAMEID, BUDGETLOW, BUDGET, SUBURBS, BED, STYLE) VALUES (?, ?, ?, ?, ?, ?)",
            {nameId, low, high, suburbs.isEmpty() ? Value() : Value(suburbs), bed,
                style.isEmpty() ? Value() : Value(style)});
    }
    QList<qint64> buyersFor(const QString& suburb, int price, const QString& bed = {}, const QString& style = {})
    {
        return keys(buyersStatement({suburb, style, Money::whole(price), {}, {}, bed}, f.session), "B.NAMEID");
    }
    void listing(int id, const QString& suburb, const Value& price, const QString& cls = {}, const Value& bed = {},
        const Value& listed = QDate(2026, 1, 5), const Value& reduced = {}, bool picture = false)
    {
        f.exec("INSERT INTO property (ID, STREET, SUBURB, REDUCTION, CLASS, BED, LISTED, REDUCED, HAVEIMAGE) VALUES "
               "(?, 'A ST', ?, ?, ?, ?, ?, ?, ?)",
            {id, suburb, price, cls.isEmpty() ? Value() : Value(cls), bed, listed, reduced, picture});
    }
    QList<qint64> listingsFor(const BuyerNeeds& needs, bool newOnly = false)
    {
        return keys(*propertiesStatement(newOnly, "listings", needs, today), "P.ID");
    }
    static BuyerNeeds window(int low, int high, const QStringList& suburbs = {})
    {
        BuyerNeeds n;
        n.PriceRangeLow = Money::whole(low);
        n.PriceRangeHigh = Money::whole(high);
        n.suburbs = suburbs;
        return n;
    }
};

} // namespace

TEST(SuburbKey, DropsDigitsAStateAndTwoCharacters)
{
    const QList<std::pair<QString, QString>> cases {{"WEMBLEY 6014", "WEMBLE"}, {"Wembley 6014", "WEMBLE"},
        {"SCARBOROUGH WA 6019", "SCARBOROUG"}, {"SCARBOROUGH 6019", "SCARBOROUG"}, {"FLOREAT", "FLORE"},
        {"NORTH BEACH NSW 2060", "NORTH BEAC"}, {"AB1", ""}, {"", ""}};
    for (const auto& [suburb, key] : cases)
        EXPECT_EQ(suburbKey(suburb), key) << suburb.toStdString();
}

TEST_F(Matches, ABuyerIsFoundInsideBothEndsOfTheRangeInTheSuburbAndAtLeastTheBedrooms)
{
    buyer(1, 300000, 400000, "Wembley\r\nFloreat");
    buyer(2, 300000, 400000, "Wembley Downs");
    buyer(3, {}, 400000); // only a maximum: never found
    buyer(4, 300000, 400000, "Cannington");
    buyer(5, 300000, 400000, {}, 5); // wants 5 bedrooms
    buyer(6, 300000, 400000, {}, 0);
    buyer(7, 300000, 400000, {}, 3);

    EXPECT_EQ(buyersFor("WEMBLEY 6014", 300000), (QList<qint64> {1, 2, 5, 6, 7}));
    EXPECT_EQ(buyersFor("WEMBLEY 6014", 400000), (QList<qint64> {1, 2, 5, 6, 7}));
    EXPECT_TRUE(buyersFor("WEMBLEY 6014", 400001).isEmpty());
    // The bedroom wish is a minimum; a BED that is no number sets no test.
    EXPECT_EQ(buyersFor("WEMBLEY 6014", 350000, "4"), (QList<qint64> {1, 2, 6, 7}));
    EXPECT_EQ(buyersFor("WEMBLEY 6014", 350000, "3+"), (QList<qint64> {1, 2, 5, 6, 7}));
    EXPECT_EQ(buyersFor("SCARBOROUGH WA 6019", 350000), (QList<qint64> {5, 6, 7}));
}

TEST_F(Matches, AStyleOrTypeWishIsMetOrOpenAndStoredTextIsOnlyText)
{
    buyer(1, 1, 900000, {}, {}, "Brick & Tile");
    buyer(2, 1, 900000, {}, {}, "Unit");
    buyer(3, 1, 900000);
    buyer(4, 1, 900000, {}, {}, "%");
    EXPECT_EQ(buyersFor("FLOREAT", 500000, {}, "BRICK & TILE"), (QList<qint64> {1, 3}));
    EXPECT_EQ(buyersFor("FLOREAT", 500000, {}, "x' OR 1=1 --"), (QList<qint64> {3}));
    f.exec("UPDATE buyer SET SUBURBS = 'Floreat'");
    EXPECT_EQ(buyersFor("x%' OR '1'='1", 500000), (QList<qint64> {}));
    EXPECT_EQ(buyersFor("FLOREAT 6014", 500000), (QList<qint64> {1, 2, 3, 4}));
}

TEST_F(Matches, ARestrictedUserFindsTheirBuyersAndNobodysButEnquiriesListEveryone)
{
    buyer(1, 1, 900000, {}, {}, {}, 7);
    buyer(2, 1, 900000, {}, {}, {}, 8);
    buyer(3, 1, 900000);
    f.session.userName = "JANE";
    f.session.userRepId = 7;
    EXPECT_EQ(buyersFor("FLOREAT", 500000), (QList<qint64> {1, 3}));
    for (int nid : {1, 2, 3})
        f.exec("INSERT INTO whosawwhat (HSW, ID, NID) VALUES (?, 50, ?)", {nid, nid});
    EXPECT_EQ(keys(introducedToStatement(50), "B.NAMEID"), (QList<qint64> {1, 2, 3}));
}

TEST_F(Matches, TenantsByTheirRentRange)
{
    f.exec("INSERT INTO name (NAMEID, \"NAME 1\") VALUES (1, 'A'), (2, 'B')");
    f.exec("INSERT INTO buyer (NAMEID, LEASEMIN, LEASEMAX, PROPTYPE) VALUES (1, 20000, 30000, 'Commercial'), "
           "(2, 20000, 25000, NULL)");
    const auto tenants = [&](int rent, const QString& type) {
        return keys(tenantsStatement("OSBORNE PARK 6017", {}, Money::whole(rent), type, f.session), "B.NAMEID");
    };
    EXPECT_EQ(tenants(25000, "COMMERCIAL"), (QList<qint64> {1, 2}));
    EXPECT_EQ(tenants(26000, "RETAIL"), (QList<qint64> {}));
    EXPECT_EQ(tenants(26000, "COMMERCIAL"), (QList<qint64> {1}));
}

TEST_F(Matches, ListingsOfABuyersSuburbsPriceAndClass)
{
    listing(1, "WEMBLEY", 350000);
    listing(2, "WEMBLEY DOWNS", 350000);
    listing(3, "Floreat Park", 350000);
    listing(4, "FLOREAT", {}, "Auction"); // unpriced at auction: any window
    listing(5, "FLOREAT", {}, "Private treaty"); // unpriced otherwise: never
    listing(6, "FLOREAT", 350000, "UNDER OFFER");
    listing(7, "FLOREAT", 350000, "Multi-Under Offer");
    listing(8, "FLOREAT", 450000);
    listing(9, "SUBIACO", 350000);
    EXPECT_EQ(listingsFor(window(300000, 400000, {"Wembley", "Floreat"})), (QList<qint64> {1, 3, 4, 6}));
    // No suburbs: one empty line, every listing with a suburb.
    EXPECT_EQ(listingsFor(window(300000, 400000, suburbLines({}))), (QList<qint64> {1, 2, 3, 4, 6, 9}));
    EXPECT_EQ(suburbLines("Wembley\r\nFloreat\r\n"), (QStringList {"Wembley", "Floreat"}));
}

TEST_F(Matches, ListingsOfTheBuyersRoomsTypeUseAndOnlyNewOnes)
{
    listing(1, "X", 350000, {}, "3");
    listing(2, "X", 350000, {}, "4");
    listing(3, "X", 350000); // no BED stored
    BuyerNeeds n = window(300000, 400000);
    n.MatchBedrooms = "3";
    EXPECT_EQ(listingsFor(n), (QList<qint64> {1, 3}));
    n.MatchBedrooms = "0";
    EXPECT_EQ(listingsFor(n), (QList<qint64> {1, 2, 3}));

    f.exec("UPDATE property SET PROPTYPE = 'Rural' WHERE ID = 1");
    f.exec("INSERT INTO farm (ID, LANDUSE) VALUES (1, 'Grazing'), (2, 'Cropping')");
    n.landUse = "grazing"; // a land use but no type: no type test
    EXPECT_EQ(listingsFor(n), (QList<qint64> {1, 3}));
    n.propertyType = "Residential";
    EXPECT_EQ(listingsFor(n), (QList<qint64> {}));

    // New only: listed or reduced today, with a picture.
    listing(4, "X", 350000, {}, {}, QDate(2026, 5, 28), today, true);
    listing(5, "X", 350000, {}, {}, QDate(2026, 5, 28), today, false);
    listing(6, "X", 350000, {}, {}, QDate(2026, 5, 28), {}, true);
    EXPECT_EQ(listingsFor(window(300000, 400000), true), (QList<qint64> {4}));
    EXPECT_FALSE(propertiesStatement(false, "Listings", n, today));
    EXPECT_FALSE(listOfMode("rentals"));
}

TEST_F(Matches, AppraisalsAndLeasesByTheirOwnPrices)
{
    listing(1, "X", {});
    listing(2, "X", {});
    f.exec("INSERT INTO appras (ID, \"SUGGEST LIST\") VALUES (1, 380000), (2, 420000)");
    f.exec("INSERT INTO cidetal (ID, MARKETRENT) VALUES (1, 24000)");
    EXPECT_EQ(
        keys(*propertiesStatement(false, "appraisals", window(300000, 400000), today), "P.ID"), (QList<qint64> {1}));
    EXPECT_EQ(keys(*propertiesStatement(false, "lease", window(20000, 25000), today), "P.ID"), (QList<qint64> {1}));
}

TEST(AlertPriceWindow, FromTheBudgetOrAroundTheOneEndThatIsSet)
{
    EXPECT_EQ(alertPriceWindow(300000, 400000), (PriceWindow {Money::whole(300000), Money::whole(400000)}));
    EXPECT_EQ(alertPriceWindow({}, 400000), (PriceWindow {Money::whole(380000), Money::whole(400000)}));
    EXPECT_EQ(alertPriceWindow(300000, {}), (PriceWindow {Money::whole(300000), Money::whole(345000)}));
    EXPECT_FALSE(alertPriceWindow({}, {}));
}
