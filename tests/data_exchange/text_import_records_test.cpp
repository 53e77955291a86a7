// What a line of a text import writes into the property's other records: its own details, the title, the
// appraisal, the tenant, and the owner's buyer and contact records.
#include "data_exchange/feeds/feed_run.h"
#include "text_import_fixture.h"

namespace q::test {
namespace {

struct TextImportRecords : TextImportFixture {
    TextImportRecords()
    {
        property(10, 100, "12", "SMITH STREET");
        person(100, 10, "OLD, OWNER");
    }
    QString prop(const QString& f) { return text("property", f, "ID = 10").trimmed(); }
};

TEST_F(TextImportRecords, ThePropertysDetailsFillOnlyWhatIsEmptyAndTheStatusColumnWins)
{
    exec("UPDATE property SET STYLE = 'nil', BED = '4', BATH = '0', CONSTRUCTION = 'BRICK/TILE' WHERE ID = 10");
    columns({{1, "No"}, {2, "Street"}, {3, "Suburb"}, {69, "Style"}, {70, "Built"}, {71, "Bed"}, {72, "Bath"},
        {78, "Land"}, {79, "Zone"}, {81, "Status"}, {102, "Week"}, {105, "Month"}, {106, "Lease"}, {43, "Auction"}});
    const data_exchange::FeedRun run
        = import({"12,SMITH ST,KARRINYUP,H,WEATHERBOARD,3,2,1234.5,R20,W,350,1500,12 MONTHS,1/08/2008"});
    ASSERT_EQ(run.applied, 1) << run.summary().toStdString();
    EXPECT_EQ(prop("STYLE"), "HOUSE"); // stored "nil": taken
    EXPECT_EQ(prop("CONSTRUCTION"), "BRICK/TILE"); // stored: kept
    EXPECT_EQ(prop("BED"), "4"); // stored: kept
    EXPECT_EQ(prop("BATH"), "2"); // stored "0": taken
    EXPECT_EQ(prop("LAND AREA"), "1234.50");
    EXPECT_EQ(prop("ZONING"), "R20");
    EXPECT_EQ(prop("CLASS"), "WITHDRAWN FROM SALE"); // the status column wins over the auction's class
    EXPECT_EQ(field("property", "RENTWEEK", "ID = 10").toFloat(), 350.0);
    EXPECT_EQ(field("property", "RENTVALUE", "ID = 10").toFloat(), 1500.0);
    EXPECT_EQ(prop("LEASEPERIOD"), "12 MONTHS");
}

TEST_F(TextImportRecords, LandAreasTakeTwoDecimals)
{
    columns({{1, "No"}, {2, "Street"}, {3, "Suburb"}, {78, "Land"}});
    const QList<std::pair<QByteArray, QString>> cases {
        {"1234.5", "1234.50"}, {"12.345", "12.34"}, {"812", "812.00"}, {"0.1", "0.10"}};
    for (const auto& [given, stored] : cases) {
        import({"12,SMITH ST,KARRINYUP," + given});
        EXPECT_EQ(prop("LAND AREA"), stored) << given.constData();
    }
}

TEST_F(TextImportRecords, TheTitleAppraisalAndTenantAreWrittenOnTheirRows)
{
    columns({{1, "No"}, {2, "Street"}, {3, "Suburb"}, {73, "Lot"}, {74, "Plan"}, {76, "Vol"}, {77, "Folio"},
        {82, "List value"}, {83, "Sale value"}, {84, "Expected"}, {90, "Tenant"}, {91, "Tenant phone"}});
    const data_exchange::FeedRun run
        = import({"12,SMITH ST,KARRINYUP,45,P 1234,1234,567,450000,440000,460000,J BLOGGS,9447 1234"});
    ASSERT_EQ(run.applied, 1) << run.summary().toStdString();
    EXPECT_EQ(count("title", "ID = 10"), 1);
    EXPECT_EQ(text("title", "LOT0", "ID = 10"), "45");
    EXPECT_EQ(text("title", "PDS", "ID = 10"), "P 1234");
    EXPECT_EQ(text("title", "VOL", "ID = 10"), "1234");
    EXPECT_EQ(text("title", "FOLIO", "ID = 10"), "567");
    EXPECT_EQ(field("appras", "SUGGEST LIST", "ID = 10").toFloat(), 450000.0);
    EXPECT_EQ(field("appras", "SUGGEST SALE", "ID = 10").toFloat(), 440000.0);
    EXPECT_EQ(field("appras", "EXPECTED", "ID = 10").toFloat(), 460000.0);
    EXPECT_EQ(text("tenant", "TENANT", "ID = 10"), "J BLOGGS");
    EXPECT_EQ(text("tenant", "PHONE", "ID = 10"), "9447 1234");

    // The same line again finds the rows it wrote: no second title, appraisal or tenant.
    import({"12,SMITH ST,KARRINYUP,45,P 1234,1234,567,450000,440000,460000,J BLOGGS,9447 1234"});
    EXPECT_EQ(count("title", "ID = 10"), 1);
    EXPECT_EQ(count("appras", "ID = 10"), 1);
    EXPECT_EQ(count("tenant", "ID = 10"), 1);
}

TEST_F(TextImportRecords, TheOwnersBuyerAndContactRecordsTakeTheirColumns)
{
    columns({{1, "No"}, {2, "Street"}, {3, "Suburb"}, {30, "Budget"}, {31, "Wants"}, {34, "Area 1"}, {35, "Area 2"},
        {25, "Category"}, {86, "Source"}, {26, "Xmas"}, {27, "First"}, {29, "Next"}});
    const data_exchange::FeedRun run = import(
        {"12,SMITH ST,KARRINYUP,350000 - 400000,HOUSE,SCARBOROUGH,DOUBLEVIEW,VENDOR,WEB,Y,1/02/2008,15/07/2008"});
    ASSERT_EQ(run.applied, 1) << run.summary().toStdString();
    EXPECT_EQ(field("buyer", "BUDGET", "NAMEID = 100").toFloat(), 350000.0);
    EXPECT_EQ(text("buyer", "STYLE", "NAMEID = 100"), "House");
    EXPECT_EQ(text("buyer", "SUBURB0", "NAMEID = 100"), "SCARBOROUGH");
    EXPECT_EQ(text("buyer", "SUBURB1", "NAMEID = 100"), "DOUBLEVIEW");
    EXPECT_TRUE(field("property", "ISBUYER", "ID = 10").toBool());
    EXPECT_EQ(text("activity", "SOURCE", "ID = 10"), "Vendor,Web,Xmas");
    EXPECT_EQ(field("activity", "FIRST CONTACT", "ID = 10").toDate(), QDate(2008, 2, 1));
    EXPECT_EQ(field("activity", "NEXT CONTACT", "ID = 10").toDate(), QDate(2008, 7, 15));
}

} // namespace
} // namespace q::test
