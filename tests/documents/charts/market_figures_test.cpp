#include "chart_fixture.h"
#include "documents/charts/market_figures.h"
#include "platform/db/database.h"
#include "platform/db/select.h"

#include <gtest/gtest.h>

using namespace q;
using namespace q::documents;
using namespace q::test;

namespace {

struct MarketFigures : ChartFixture {
    db::Database& db() { return *s.data; }

    // The properties a clause finds, by ID.
    QList<qint64> found(const mainwindow::Clause& clause)
    {
        db::Select st(QStringLiteral("P.ID"));
        mainwindow::narrow(st.from(QStringLiteral("PROPERTY P")), clause).orderBy(QStringLiteral("P.ID"));
        db::Statement run = db().prepare(st.sql());
        const QHash<QString, Value> values = st.bindings();
        for (int i = 1; i <= run.parameterCount(); ++i)
            run.bind(i, values.value(run.parameterName(i).toUpper()));
        QList<qint64> ids;
        while (run.step())
            ids.append(run.integer(0));
        return ids;
    }
};

TEST_F(MarketFigures, suburbsStylesAndStreetsAreMatchedItemByItemAsBoundValues)
{
    property(1, {{"SUBURB", "WEMBLEY"}, {"STYLE", "Villa"}, {"STREET", "SMITH STREET"}});
    property(2, {{"SUBURB", "WEMBLEY DOWNS"}, {"STYLE", "Duplex Villa"}, {"STREET", "Smithfield Road"}});
    property(3, {{"SUBURB", "O'CONNOR"}, {"STYLE", "Townhouse"}, {"STREET", "O'Brien Way"}});
    property(4, {{"SUBURB", "FLOREAT WA 6014"}, {"STYLE", "Brick & Tile"}, {"STREET", "Hay Street"}});
    property(5, {{"SUBURB", "CITY_BEACH"}, {"STYLE", "Villa"}});
    property(6, {{"SUBURB", "CITYXBEACH"}});
    QStringList many;
    for (int k = 0; k < 30; ++k)
        many.append(QStringLiteral("Nowhere %1").arg(k));
    const QString longList = many.join(u',') + QStringLiteral(",Floreat"); // past 200 characters

    const struct {
        const char* what;
        mainwindow::Clause clause;
        QList<qint64> ids;
    } cases[] = {
        {"Wembley alone is exact", chartSuburbs("Wembley"), {1}},
        {"another suburb anywhere", chartSuburbs("Wembley Downs"), {2}},
        {"a list", chartSuburbs("wembley downs,Floreat"), {2, 4}},
        {"a quote is text", chartSuburbs("O'Connor"), {3}},
        {"a wildcard is text", chartSuburbs("City_Beach"), {5}},
        {"every suburb of a long list", chartSuburbs(longList), {4}},
        {"no suburbs", chartSuburbs(""), {1, 2, 3, 4, 5, 6}},
        {"a style anywhere", chartStyles("villa"), {1, 2, 5}},
        {"styles past 20 characters", chartStyles("Townhouse,Brick & Tile"), {3, 4}},
        {"a street begins", chartStreets("smith"), {1, 2}},
        {"streets", chartStreets("Hay,O'Brien"), {3, 4}},
        {"sale cycle: suburbs begin", saleCycleSuburbs("Wembley"), {1, 2}},
        {"sale cycle: each suburb", saleCycleSuburbs("Floreat,O'Connor"), {3, 4}},
        {"sale cycle: a style is whole", saleCycleStyles("Villa"), {1, 5}},
        {"sale cycle: each style", saleCycleStyles("Villa,Townhouse"), {1, 3, 5}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(found(c.clause), c.ids) << c.what;

    EXPECT_EQ(filterLine("villa", "WEMBLEY,FLOREAT"), u"for Villa in Wembley,floreat");
    EXPECT_EQ(filterLine("", "WEMBLEY"), u"for Wembley");
    EXPECT_EQ(filterLine("BRICK & TILE", ""), u"for Brick & Tile");
    EXPECT_EQ(filterLine("", ""), u"");
}

TEST_F(MarketFigures, trendsCountByMonthFromThePeriodsFirstMonth)
{
    const Value floreat = QStringLiteral("FLOREAT WA 6014");
    // Listed in January and March; the period begins on the 15th.
    property(1, {{"SUBURB", floreat}, {"LISTED", QDate(2026, 1, 20)}, {"SOLD", QDate(2026, 2, 10)}, {"SALE", 500000}});
    property(2, {{"SUBURB", floreat}, {"LISTED", QDate(2026, 1, 25)}});
    property(3, {{"SUBURB", floreat}, {"LISTED", QDate(2026, 3, 5)}, {"SOLD", QDate(2026, 3, 20)}, {"SALE", 100000}});
    property(4, {{"SUBURB", floreat}, {"LISTED", QDate(2026, 3, 10)}});
    property(5, {{"SUBURB", floreat}, {"LISTED", QDate(2025, 6, 1)}, {"SOLD", QDate(2026, 3, 21)}, {"SALE", 100001}});
    property(6, {{"SUBURB", floreat}, {"LISTED", QDate(2025, 6, 1)}, {"SOLD", QDate(2026, 3, 22)}}); // no price
    property(7, {{"SUBURB", floreat}, {"LISTED", QDate(2026, 1, 14)}}); // before the period
    property(8, {{"SUBURB", "WEMBLEY"}, {"LISTED", QDate(2026, 2, 3)}}); // another suburb

    ChartInput in {.ChartSuburbs = "Floreat", .ReportFrom = QDate(2026, 1, 15), .ReportTo = QDate(2026, 4, 14)};
    const MarketTrends t = marketTrends(db(), in);
    EXPECT_EQ(t.months, (QStringList {"Jan 26", "Feb 26", "Mar 26"}));
    // Sold ones count in their listing month; the stock of February is January's less its sold one.
    EXPECT_EQ(t.newListings, (QList<ChartPoint> {{0, 2}, {2, 2}}));
    EXPECT_EQ(t.sales, (QList<ChartPoint> {{0, 1}, {2, 1}}));
    EXPECT_EQ(t.listings, (QList<ChartPoint> {{0, 2}, {1, 1}, {2, 3}}));
    // 100000.5 rounds to the even neighbour; the sale without a price is no sale of $0; January sold nothing.
    EXPECT_EQ(t.saleValues, (QList<ChartPoint> {{0, 0}, {1, 500000}, {2, 100000}}));
    EXPECT_EQ(t.filterLine, u"for Floreat");

    in.ReportFrom = QDate(2027, 1, 1);
    in.ReportTo = QDate(2027, 12, 31);
    const MarketTrends none = marketTrends(db(), in);
    EXPECT_TRUE(none.months.isEmpty());
    EXPECT_TRUE(none.saleValues.isEmpty() && none.listings.isEmpty());

    EXPECT_EQ(averageValue(q::Money::whole(7), 2), 4); // 3.5
    EXPECT_EQ(averageValue(q::Money::whole(5), 2), 2); // 2.5
    EXPECT_EQ(averageValue(q::Money::whole(5), 0), 0);
}

TEST_F(MarketFigures, aClientWithTwoSourcesCountsForBoth)
{
    add("name", {{"NAMEID", 1}, {"BUSINESS SOURCE", "Referral"}});
    add("name", {{"NAMEID", 2}, {"BUSINESS SOURCE", "Referral,Signboard"}});
    add("name", {{"NAMEID", 3}, {"BUSINESS SOURCE", "Web"}});
    add("name", {{"NAMEID", 4}});
    const QList<ChartSlice> slices
        = businessSources(db(), {"NEWSPAPER", "Referral", "", "signboard", "Signboard", "Web"});
    // A source without clients is left out; the source is compared as written.
    EXPECT_EQ(slices, (QList<ChartSlice> {{"Referral", 2}, {"Signboard", 1}, {"Web", 1}}));
    EXPECT_TRUE(businessSources(db(), {}).isEmpty());
}

TEST_F(MarketFigures, theSaleCycleCountsTheYearsBetweenNeighbouringSales)
{
    const Value floreat = QStringLiteral("FLOREAT");
    // 1826 days: year 6.
    property(1, {{"SUBURB", floreat}, {"STYLE", "Villa"}, {"SOLD", QDate(2010, 6, 1)}, {"SOLD1", QDate(2005, 6, 1)}});
    // SOLD1 is the last sale itself: the sale before it, 1096 days earlier, gives year 4.
    property(2,
        {{"SUBURB", floreat}, {"STYLE", "Villa"}, {"SOLD", QDate(2020, 3, 1)}, {"SOLD1", QDate(2020, 3, 1)},
            {"SOLD2", QDate(2017, 3, 1)}});
    // More than twelve years, and a date after today: neither counts.
    property(3,
        {{"SUBURB", "WEMBLEY"}, {"STYLE", "Duplex"}, {"SOLD", QDate(2024, 1, 1)}, {"SOLD1", QDate(2000, 1, 1)},
            {"SOLD2", QDate(2027, 1, 1)}});
    // Listed 3652 days after its last sale: year 11.
    property(4, {{"SUBURB", floreat}, {"STYLE", "Villa"}, {"LISTED", QDate(2026, 4, 1)}, {"SOLD1", QDate(2016, 4, 1)}});
    property(
        5, {{"SUBURB", "CITY BEACH"}, {"STYLE", "Villa"}, {"SOLD", QDate(2010, 6, 1)}, {"SOLD1", QDate(2009, 6, 1)}});

    const QDate today(2026, 5, 29);
    QList<qint64> sales(12, 0), listings(12, 0);
    sales[5] = 1;
    sales[3] = 1;
    listings[10] = 1;
    SaleCycle cycle = saleCycle(db(), {.ChartSuburbs = "Floreat,Wembley", .StyleFilter = "villa,Duplex"}, today);
    EXPECT_EQ(cycle.sales, sales);
    EXPECT_EQ(cycle.listings, listings);
    EXPECT_EQ(cycle.filterLine, u"for Villa,duplex in Floreat,wembley");
    EXPECT_EQ(saleCycle(db(), {.ChartSuburbs = "City Beach"}, today).sales,
        (QList<qint64> {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    const struct {
        qint64 days;
        int year;
    } years[] = {{0, 0}, {1, 1}, {365, 1}, {366, 2}, {1826, 6}, {4380, 12}, {4381, 0}, {-5, 0}};
    for (const auto& y : years)
        EXPECT_EQ(holdingYear(y.days), y.year) << y.days;
}

TEST_F(MarketFigures, aStreetsSalesAreAveragedUnderItsName)
{
    const auto sale = [this](int id, const char* street, const Value& price, const QDate& sold) {
        property(id, {{"SUBURB", "FLOREAT"}, {"STREET", street}, {"SALE", price}, {"SOLD", sold}});
    };
    sale(1, "SMITH STREET", 300000, QDate(2026, 2, 1));
    sale(2, "SMITH STREET", 500000, QDate(2026, 3, 1));
    sale(3, "HAY STREET", 450000, QDate(2026, 3, 2));
    sale(4, "HAY STREET", {}, QDate(2026, 3, 3)); // no price: not sold, as the statement reads it
    sale(7, "HAY STREET", 0, QDate(2026, 3, 4)); // a sale at 0: one more sale, but not in the average
    sale(5, "HAY STREET", 900000, QDate(2025, 3, 3)); // before the period
    sale(6, "KING STREET", 700000, QDate(2026, 3, 3)); // not asked for
    const ChartInput in {.ChartSuburbs = "Floreat",
        .ChartStreets = "smith,Hay",
        .ReportFrom = QDate(2026, 1, 1),
        .ReportTo = QDate(2026, 3, 31)};
    EXPECT_EQ(
        streetPerformance(db(), in), (QList<StreetFigures> {{"Hay Street", 2, 450000}, {"Smith Street", 2, 400000}}));
    EXPECT_TRUE(streetPerformance(db(), {.ReportFrom = QDate(2027, 1, 1), .ReportTo = QDate(2027, 2, 1)}).isEmpty());
}

TEST_F(MarketFigures, eachPieKeepsTheTenAgenciesWithTheMostAndOthers)
{
    const auto agencies = [](const QList<qint64>& counts) {
        QList<ChartSlice> out;
        for (int k = 0; k < counts.size(); ++k)
            out.append({QStringLiteral("Agency %1").arg(k + 1), counts.at(k)});
        return out;
    };
    EXPECT_EQ(shareSlices(agencies({2, 5, 0, 3}), 10),
        (QList<ChartSlice> {{"Agency 2", 5}, {"Agency 4", 3}, {"Agency 1", 2}}));
    // Twelve agencies: the two lowest go into "Others", with the rows no agency of the table has.
    const QList<ChartSlice> twelve = shareSlices(agencies({1, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 1}), 80);
    ASSERT_EQ(twelve.size(), 11);
    EXPECT_EQ(twelve.first(), (ChartSlice {"Agency 2", 12}));
    EXPECT_EQ(twelve.at(9), (ChartSlice {"Agency 11", 3}));
    EXPECT_EQ(twelve.last(), (ChartSlice {"Others", 80 - 75}));

    exec("INSERT INTO agents (AGENTID, AGENT) VALUES (4, 'Coast Agents'), (9, 'Bay Realty')");
    const auto listing = [this](int id, const Value& agent, const Value& reduction, const Value& cls) {
        property(id,
            {{"SUBURB", "FLOREAT"}, {"LISTED", QDate(2026, 3, 1)}, {"REDUCTION", reduction}, {"CLASS", cls},
                {"SOLD", QDate(2026, 4, 1)}});
        add("agency", {{"ID", id}, {"AGENTID", agent}});
    };
    listing(1, 4, 450000, {});
    listing(2, 4, 450000, "For sale");
    listing(3, 9, 450000, "Withdrawn from sale");
    listing(4, 9, 0, {}); // no reduced price: not a listing here
    listing(5, {}, 450000, {}); // no agency
    listing(6, 0, 450000, {});
    const MarketShare share = marketShare(
        db(), {.ChartSuburbs = "Floreat", .ReportFrom = QDate(2026, 3, 1), .ReportTo = QDate(2026, 4, 1)});
    EXPECT_EQ(share.listingCount, 3);
    EXPECT_EQ(share.listings, (QList<ChartSlice> {{"Coast Agents", 2}, {"Own Realty", 1}}));
    EXPECT_EQ(share.saleCount, 5);
    EXPECT_EQ(share.sales, (QList<ChartSlice> {{"Coast Agents", 2}, {"Bay Realty", 2}, {"Own Realty", 1}}));
}

} // namespace
