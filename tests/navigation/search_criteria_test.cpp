// The advanced search's criteria as SQL, without a screen: the lines a saved search stores, the properties a search
// finds, the numbers and dates it refuses, and the saved searches run again with their windows rolled forward.
#include "navigation/search/search_criteria.h"
#include "platform/base/error.h"
#include "platform/db/query.h"
#include "support/temp_root.h"

#include <functional>
#include <gtest/gtest.h>

using namespace q;
using namespace q::navigation;

namespace {

const QDateTime now(QDate(2026, 5, 29), QTime(10, 30));

struct SearchData : ::testing::Test {
    test::TempRoot root;
    std::unique_ptr<db::Database> db = root.open();

    void exec(const QString& sql, const QList<Value>& values = {}) { db->exec(sql, values); }
    // A property with the fields a case names.
    void property(int id, const QList<std::pair<QString, Value>>& fields)
    {
        QStringList names {QStringLiteral("ID"), QStringLiteral("NAMEID")};
        QList<Value> values {id, id + 100};
        for (const auto& [name, value] : fields) {
            names.append(db::quoteName(name));
            values.append(value);
        }
        exec(QStringLiteral("INSERT INTO property (%1) VALUES (%2)")
                 .arg(names.join(u','), QStringList(names.size(), QStringLiteral("?")).join(u',')),
            values);
        exec("INSERT INTO name (NAMEID, \"NAME 1\") VALUES (?, 'OWNER')", {id + 100});
    }
    QList<qint64> found(const db::Select& statement)
    {
        db::Query q(*db);
        q.setStatement(statement);
        q.open();
        QList<qint64> ids;
        for (q.first(); !q.eof(); q.next())
            ids.append(q.value(QStringLiteral("ID")).toInteger());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    QList<qint64> search(const SearchCriteria& c) { return found(buildSearch(c, searchNames(*db), now).statement); }
    SearchBuild build(const SearchCriteria& c) { return buildSearch(c, searchNames(*db), now); }
};

using Set = std::function<void(SearchCriteria&)>;

// The lines after the head and before the order.
QStringList criteriaLines(const SearchBuild& b)
{
    return b.lines.mid(3, b.lines.size() - 4);
}

} // namespace

TEST_F(SearchData, ASavedSearchHoldsTheLinesOfTheCriteriaWithTheirValuesAsLiterals)
{
    SearchCriteria example;
    example.mode = SearchMode::Listings;
    example.suburbs = "A,B";
    example.bed = {"3", "4"};
    // The listings' default window is for "Search" alone.
    EXPECT_EQ(build(example).lines,
        (QStringList {"SELECT P.*", "FROM PROPERTY P", "WHERE (P.ID>0)",
            "AND (((P.SALE=0) OR (P.SALE IS NULL)) AND (P.REDUCTION>0))", "AND (UPPER(P.CLASS) NOT LIKE 'WITHDRAWN%')",
            "AND (UPPER(P.CLASS) NOT LIKE 'UNDER OFFE%')", "AND (UPPER(P.CLASS) NOT LIKE 'SILENT%')",
            "AND ((UPPER(P.SUBURB) LIKE 'A%' ESCAPE '\\')", "OR (UPPER(P.SUBURB) LIKE 'B%' ESCAPE '\\'))",
            "AND ((CAST(P.BED AS INTEGER) >= 3) AND (CAST(P.BED AS INTEGER) <= 4))",
            "ORDER BY P.STREET,P.NUMBER,P.UNIT"}));

    const struct {
        const char* what;
        Set set;
        QStringList head; // empty: "SELECT P.*"
        QStringList lines;
    } cases[] = {
        {"WEMBLEY alone is whole; items are upper-cased", [](SearchCriteria& c) { c.suburbs = "wembley,Cannington"; },
            {}, {"AND ((UPPER(P.SUBURB) = 'WEMBLEY')", "OR (UPPER(P.SUBURB) LIKE 'CANNINGTON%' ESCAPE '\\'))"}},
        {"a quote is doubled, a wildcard escaped, and the street held to its index's range, whose bound ends in a "
         "character that does not show",
            [](SearchCriteria& c) { c.streets = "O'Brien_St"; }, {},
            {"AND ((likelihood(P.STREET >= 'O''BRIEN_ST' COLLATE NOCASE, 0.001) AND likelihood(P.STREET < "
             "('O''BRIEN_ST' || char(1114111)) COLLATE NOCASE, 0.001)) AND (UPPER(P.STREET) LIKE 'O''BRIEN\\_ST%' "
             "ESCAPE '\\'))"}},
        {"Is not excludes every style",
            [](SearchCriteria& c) {
                c.styles = "Villa,Unit";
                c.stylesNot = true;
            },
            {},
            {"AND ((UPPER(P.STYLE) NOT LIKE 'VILLA' ESCAPE '\\')",
                "AND (UPPER(P.STYLE) NOT LIKE 'UNIT' ESCAPE '\\'))"}},
        {"a residential type takes a missing one", [](SearchCriteria& c) { c.type = "Residential"; }, {},
            {"AND ((UPPER(P.PROPTYPE) LIKE 'RESIDENTIAL%' ESCAPE '\\')", "OR (UPPER(P.PROPTYPE) IS NULL))"}},
        {"an unknown agency is no key", [](SearchCriteria& c) { c.listingAgent = "Nobody Realty"; },
            {"SELECT P.*,A.*,N.*", "FROM PROPERTY P, AGENCY A, NAME N", "WHERE (P.ID=A.ID) AND (P.NAMEID=N.NAMEID)"},
            {"AND (A.AGENTID = NULL)"}},
        {"the farm with the owner joins the agency too",
            [](SearchCriteria& c) {
                c.responsibleRep = "Jo Bloggs";
                c.products = {"Viticulture"};
            },
            {"SELECT P.*,A.*,F.*,N.*", "FROM PROPERTY P, AGENCY A, FARM F, NAME N",
                "WHERE (P.ID=A.ID) AND (P.ID=F.ID) AND (P.NAMEID=N.NAMEID)"},
            {"AND (N.RESPONSIBLEREPID = 7)", "AND (F.VITA = TRUE)"}},
        {"each window has its own bounds and its own length; the mode's own date keeps the period bar's names",
            [](SearchCriteria& c) {
                c.mode = SearchMode::Sales;
                c.listed = {true, QDate(2026, 3, 1), {}};
                c.sold = {true, {}, QDate(2026, 3, 31)};
                c.appraised = {true, QDate(2026, 1, 1), QDate(2026, 2, 1)};
            },
            {},
            {"AND (P.SALE>0)", "AND (P.LISTED >= :listedfrom) /* 90 days */",
                "AND (P.SOLD <= :enddate) /* 46111 days */",
                "AND ((P.\"APPRAISED ON\" >= :appraisedfrom) AND (P.\"APPRAISED ON\" <= :appraisedto)) /* 32 days "
                "*/"}},
    };
    exec("INSERT INTO reps (REPID, AGENTID, REP) VALUES (7, 0, 'JO BLOGGS')");
    for (const auto& k : cases) {
        SearchCriteria c;
        k.set(c);
        const SearchBuild b = build(c);
        EXPECT_EQ(b.lines.mid(0, 3),
            k.head.isEmpty() ? QStringList({"SELECT P.*", "FROM PROPERTY P", "WHERE (P.ID>0)"}) : k.head)
            << k.what;
        EXPECT_EQ(criteriaLines(b), k.lines) << k.what;
        EXPECT_NO_THROW(found(b.statement)) << k.what;
    }
}

TEST_F(SearchData, ASearchFindsWhatItsCriteriaDescribe)
{
    property(1,
        {{"SUBURB", "WEMBLEY"}, {"STREET", "O'Brien Street"}, {"PROPTYPE", "Residential"}, {"STYLE", "Villa"},
            {"LAND AREA", "1,012.00"}, {"SEWARAGE", true}, {"ABSENT", true}});
    property(2,
        {{"SUBURB", "WEMBLEY DOWNS"}, {"STREET", "Hay Street"}, {"STYLE", "Villa Unit"}, {"VIEWS", "River, city"},
            {"LAND AREA", "1012"}, {"SEWARAGE", false}});
    property(3,
        {{"SUBURB", "FLOREAT"}, {"STREET", "Hay Road"}, {"PROPTYPE", "Rural"}, {"LAND AREA", "n/a"},
            {"ABSENT", false}});
    property(4, {{"SUBURB", "SUBURB 22"}, {"STREET", "Main Road"}, {"PROPTYPE", "Business"}, {"BED", "3"}});
    exec("INSERT INTO activity (ID, SOURCE) VALUES (1, 'INVESTOR'), (2, 'BUYER,INVESTOR'), (3, 'SELLER')");
    exec("INSERT INTO farm (ID, LANDUSE, CERIAL, VITA, HORT) VALUES (1, 'CROPPING', 1, 0, 0), "
         "(2, 'GRAZING', 0, 1, 1), (3, 'FORESTRY', 0, 0, 1)");
    exec("INSERT INTO agents (AGENTID, AGENT) VALUES (5, 'Coast Realty')");
    exec("INSERT INTO agency (ID, AGENTID) VALUES (1, 5), (2, 6)");
    QStringList many;
    for (int i = 1; i <= 22; ++i)
        many.append(QStringLiteral("SUBURB %1").arg(i, 2, 10, QLatin1Char('0')));
    many.last() = "SUBURB 22";

    const struct {
        const char* what;
        Set set;
        QList<qint64> ids;
    } cases[] = {
        {"a residential type also finds no type", [](SearchCriteria& c) { c.type = "residential"; }, {1, 2}},
        {"WEMBLEY is one suburb, others begin so", [](SearchCriteria& c) { c.suburbs = "Wembley,FLOR"; }, {1, 3}},
        {"every item of a long list counts", [&](SearchCriteria& c) { c.suburbs = many.join(u','); }, {4}},
        {"a style is whole, views anywhere", [](SearchCriteria& c) { c.styles = "villa"; }, {1}},
        {"views anywhere, commas and all", [](SearchCriteria& c) { c.views = "r, CI"; }, {2}},
        {"a category begins the list", [](SearchCriteria& c) { c.categories = "BUY,SELL"; }, {2, 3}},
        {"a category that is not, anywhere in the list",
            [](SearchCriteria& c) {
                c.categories = "INVESTOR";
                c.categoriesNot = true;
            },
            {3}},
        {"any of the land uses", [](SearchCriteria& c) { c.landUses = "CROP,GRAZ"; }, {1, 2}},
        {"the land area without its commas, and no range for a text",
            [](SearchCriteria& c) {
                c.landArea = {"1000", "1100"};
            },
            {1, 2}},
        {"a land area below",
            [](SearchCriteria& c) {
                c.landArea = {"", "5000"};
            },
            {1, 2}},
        {"sewerage, and the products by their own fields",
            [](SearchCriteria& c) {
                c.sewerage.yes = true;
                c.products = {"Cereal"};
            },
            {1}},
        {"viticulture and horticulture",
            [](SearchCriteria& c) {
                c.products = {"Viticulture", "Horticulture"};
            },
            {2}},
        {"yes and no of one feature find nothing",
            [](SearchCriteria& c) {
                c.family = {true, true};
            },
            {}},
        {"no absentee owner takes one not set", [](SearchCriteria& c) { c.absentee.no = true; }, {2, 3, 4}},
        {"an agency by its name in any case", [](SearchCriteria& c) { c.listingAgent = "COAST REALTY"; }, {1}},
        {"an agency not on file finds nothing", [](SearchCriteria& c) { c.listingAgent = "Nobody"; }, {}},
        {"a quote and SQL words are only text", [](SearchCriteria& c) { c.streets = "x' OR 1=1 --"; }, {}},
        {"a column's name is only text", [](SearchCriteria& c) { c.views = "P.VIEWS"; }, {}},
        {"a quoted street", [](SearchCriteria& c) { c.streets = "o'b,HAY R"; }, {1, 3}},
        {"a line break in a street is only text", [](SearchCriteria& c) { c.streets = "Hay\nS"; }, {}},
        {"a bed range",
            [](SearchCriteria& c) {
                c.bed = {" 3 ", ""};
            },
            {4}},
    };
    // "Save search" writes the values as literals: run again, its text finds the same rows.
    for (const auto& k : cases) {
        SearchCriteria c;
        k.set(c);
        EXPECT_EQ(search(c), k.ids) << k.what;
        const SearchBuild b = build(c);
        EXPECT_EQ(found(savedSearchStatement(*db, {1, "Mine", savedSearchText(b), b.period}, now.date())), k.ids)
            << k.what << " (saved)";
    }
}

TEST_F(SearchData, TheDateWindowsKeepTheirOwnBoundsAndTheModesTheirDefaults)
{
    property(1, {{"LISTED", QDate(2026, 3, 10)}, {"SOLD", QDate(2026, 5, 1)}, {"SALE", 500000}});
    property(2, {{"LISTED", QDate(2026, 3, 20)}, {"SOLD", QDate(2025, 5, 1)}, {"SALE", 400000}});
    property(3, {{"LISTED", QDate(2020, 1, 1)}, {"REDUCTION", 300000}, {"CLASS", "Silent"}});
    property(4, {{"LISTED", QDate(2026, 3, 5)}, {"REDUCTION", 350000}});
    property(5, {{"LISTED", QDate(1920, 1, 1)}, {"REDUCTION", 100000}});

    SearchCriteria c;
    c.listed = {true, QDate(2026, 3, 1), QDate(2026, 3, 15)};
    c.sold = {true, QDate(2026, 4, 1), QDate(2026, 5, 29)};
    EXPECT_EQ(search(c), (QList<qint64> {1}));

    // Sales: sold ones over every date of a hundred years, unless the sale date has its own window.
    SearchCriteria sales;
    sales.mode = SearchMode::Sales;
    EXPECT_EQ(search(sales), (QList<qint64> {1, 2}));
    sales.sold = {true, QDate(2026, 1, 1), {}};
    EXPECT_EQ(search(sales), (QList<qint64> {1}));

    // Listings: unsold with a price; a status ticked alone lets its own exclusion go.
    SearchCriteria listings;
    listings.mode = SearchMode::Listings;
    EXPECT_EQ(search(listings), (QList<qint64> {4}));
    listings.statuses = "SILENT";
    EXPECT_EQ(search(listings), (QList<qint64> {3}));
    EXPECT_EQ(build(listings).lines.at(6), "");
    // Switched on but emptied ("Clear search"): the window adds nothing, and the default stays away.
    listings.statuses.clear();
    listings.listed = {true, {}, {}};
    EXPECT_EQ(search(listings), (QList<qint64> {4, 5}));
}

TEST_F(SearchData, AWindowsPeriodIsItsLengthInDays)
{
    const struct {
        DateWindow window;
        double period;
    } cases[] = {
        {{true, QDate(2026, 3, 1), QDate(2026, 3, 31)}, 31},
        {{true, QDate(2026, 5, 20), {}}, 10}, // to today
        {{true, {}, QDate(1900, 1, 31)}, 31}, // from 1 January 1900
        {{true, {}, {}}, 7}, // none built: the length before stays
        {{false, QDate(2026, 3, 1), QDate(2026, 3, 31)}, 7},
    };
    for (const auto& k : cases) {
        SearchCriteria c;
        c.appraised = k.window;
        EXPECT_EQ(buildSearch(c, {}, now, 7).period, k.period) << k.window.lower.toString().toStdString();
    }
}

TEST_F(SearchData, ARangeBoxThatHoldsNoNumberIsRefusedByName)
{
    const struct {
        Set set;
        const char* named;
    } cases[] = {
        {[](SearchCriteria& c) {
             c.bed = {"3 OR 1=1", ""};
         },
            "Bed (from): \"3 OR 1=1\" is not a number"},
        {[](SearchCriteria& c) {
             c.currentPrice = {"", "$400k"};
         },
            "Current price (to)"},
        {[](SearchCriteria& c) {
             c.landArea = {"big", ""};
         },
            "Land area (from)"},
        {[](SearchCriteria& c) {
             c.streetNumber = {"1", "P.NUMBER"};
         },
            "Street # (to)"},
        {[](SearchCriteria& c) {
             c.rainfall = {"nan", ""};
         },
            "Rainfall (from)"},
    };
    for (const auto& k : cases) {
        SearchCriteria c;
        k.set(c);
        try {
            build(c);
            ADD_FAILURE() << k.named;
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().startsWith(QLatin1String(k.named))) << e.message().toStdString();
        }
    }
}

TEST_F(SearchData, ASavedSearchRunsAgainWithItsWindowsEndingToday)
{
    const QDate today(2026, 5, 29);
    property(1,
        {{"LISTED", QDate(2026, 4, 29)}, {"APPRAISED ON", QDate(2026, 5, 1)}, {"STREET", "O'Brien St"},
            {"SOLD", QDate(2025, 6, 1)}});
    property(2,
        {{"LISTED", QDate(2026, 4, 28)}, {"APPRAISED ON", QDate(2026, 5, 1)}, {"STREET", "O'Brien St"},
            {"SOLD", QDate(2025, 6, 1)}});
    property(3, {{"LISTED", QDate(2026, 5, 30)}, {"STREET", "Hay St"}});

    // Saved with 1 to 31 March: run, it is the 31 days to today.
    SearchCriteria c;
    c.streets = "O'B";
    c.listed = {true, QDate(2026, 3, 1), QDate(2026, 3, 31)};
    const SearchBuild saved = build(c);
    EXPECT_EQ(saved.period, 31);
    const auto run = [&](const SearchBuild& b) {
        return found(savedSearchStatement(*db, {1, "Mine", savedSearchText(b), b.period}, today));
    };
    EXPECT_EQ(run(saved), (QList<qint64> {1}));
    // An appraised window rolls as the others do; an upper date alone becomes today; none binds nothing.
    SearchCriteria appraised;
    appraised.appraised = {true, QDate(2026, 1, 1), QDate(2026, 1, 31)};
    EXPECT_EQ(run(build(appraised)), (QList<qint64> {1, 2}));
    SearchCriteria upper;
    upper.listed = {true, {}, QDate(2026, 1, 1)};
    EXPECT_EQ(run(build(upper)), (QList<qint64> {1, 2}));
    EXPECT_EQ(run(build(SearchCriteria {})), (QList<qint64> {1, 2, 3}));

    // Two windows: the period stored is the last one's (the sale date's, counted from 1900), yet the list date
    // keeps its own 31 days.
    SearchCriteria two = c;
    two.sold = {true, {}, QDate(2026, 1, 1)};
    const SearchBuild both = build(two);
    EXPECT_GT(both.period, 40000);
    EXPECT_EQ(run(both), (QList<qint64> {1}));
    // A search saved before its lines carried their lengths rolls by the period alone.
    const SearchBuild old {{}, {"SELECT P.*", "FROM PROPERTY P", "WHERE (P.ID>0)", "AND (P.LISTED >= :listedfrom)"}, 2};
    EXPECT_EQ(run(old), (QList<qint64> {3}));
}

TEST_F(SearchData, ASavedSearchThatDoesMoreThanReadOrIsDamagedIsNotRun)
{
    property(1, {{"STREET", "Hay St"}});
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"DELETE FROM property", "is damaged"},
        {"SELECT P.*\r\nFROM PROPERTY P\r\nWHERE (P.ID>0)); DELETE FROM property; SELECT ((1", "does more than read"},
        {"SELECT P.*\r\nFROM PROPERTY P\r\nWHERE (UPPER(P.SUBURB) LIKE \"W%\")", "is damaged"}, // a name, not a text
        {"SELECT P.*\r\nFROM PROPERTY P\r\nWHERE (P.ID>0)\r\nORDER BY P.STREET\r\nAND (P.ID>1)", "is damaged"},
        {"", "is damaged"},
    };
    for (const auto& k : cases) {
        try {
            found(savedSearchStatement(*db, {1, "Mine", QString::fromLatin1(k.text), 0}, QDate(2026, 5, 29)));
            ADD_FAILURE() << k.text;
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("The saved search \"Mine\" ") + QLatin1String(k.says)))
                << k.text << ": " << e.message().toStdString();
        }
    }
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM property").toInt(), 1);
}

TEST(SearchQuickSelections, EachGivesItsDatesAndItsPeriodButton)
{
    const struct {
        const char* item;
        QDate lower, upper;
        const char* button;
    } cases[] = {
        {"Last year", {2025, 1, 1}, {2025, 12, 31}, ""},
        {"This year", {2026, 1, 1}, {2026, 5, 29}, ""},
        {"Past 3 years", {2023, 5, 29}, {2026, 5, 29}, ""},
        {"Past 12 months", {2025, 5, 29}, {2026, 5, 29}, "TwelveMonths"},
        {"Past 9 months", {2025, 8, 29}, {2026, 5, 29}, ""},
        {"Last month", {2026, 4, 29}, {2026, 5, 29}, "OneMonth"},
    };
    for (const auto& k : cases) {
        const QuickRange r = quickRange(QLatin1String(k.item), now);
        EXPECT_EQ(r.lower, k.lower) << k.item;
        EXPECT_EQ(r.upper, k.upper) << k.item;
        EXPECT_EQ(r.periodButton, QLatin1String(k.button)) << k.item;
    }
    EXPECT_EQ(quickSelections().size(), 10);
}
