#include "documents/reports/market_reports.h"
#include "listings_fixture.h"
#include "mainwindow/commands.h"

#include <QAction>

#include <gtest/gtest.h>

using namespace q;
using namespace q::test;

namespace {

struct MarketReports : ListingsFixture {
    // Listed on 2 March, 88 days before the fixture's today: unsold with a lower limit alone; sold on 2 May; sold
    // without a sale date; without a list price; with a price range.
    void market()
    {
        add({.unit = "        12", .low = Money::whole(450000)});
        add({.id = 2, .sale = Money::whole(490000), .sold = QDate(2026, 5, 2)});
        add({.id = 3, .sale = Money::whole(490000)});
        add({.id = 4, .list = {}});
        add({.id = 5, .low = Money::whole(450000), .high = Money::whole(520000)});
    }
};

const QStringList marketColumns {
    "Address", "Suburb", "Style", "Details", "Area", "List price/Date", "Last price/Date", "Sale price/Date"};
const QStringList details {"Villa", "3  2    SP   ", "450"};

} // namespace

TEST_F(MarketReports, theMarketReportCountsTheDaysOnTheMarketOnlyWhenAsked)
{
    market();
    const QList<qint64> keys {1, 2, 3, 4, 5};
    documents::ReportInput in = input(keys);
    // With the days: to today while unsold, to the sale once sold, 0 without a sale date, none without a list
    // price. A lower limit alone is no range: the list price prints.
    in.ShowDaysOnMarket = true;
    const QStringList withDays = QStringList {"Market report", "Harbour Realty"} + marketColumns + QStringList {"Days"}
        + QStringList {"12/3 MAIN ROAD", "WEMBLEY"} + details + QStringList {"$500,000", "02/03/2026", "$480,000", "88"}
        + QStringList {"3 MAIN ROAD", "WEMBLEY"} + details
        + QStringList {"$500,000", "02/03/2026", "$480,000", "$490,000", "02/05/2026", "61"}
        + QStringList {"3 MAIN ROAD", "WEMBLEY"} + details
        + QStringList {"$500,000", "02/03/2026", "$480,000", "$490,000", "0"} + QStringList {"3 MAIN ROAD", "WEMBLEY"}
        + details + QStringList {"02/03/2026", "$480,000"} + QStringList {"3 MAIN ROAD", "WEMBLEY"} + details
        + QStringList {"$450,000 - $520,000", "02/03/2026", "$480,000", "88"}
        + QStringList {"Printed on  29/05/2026", "Page 1"};
    const report::Document d = report::layout(documents::TMarketReportDlg(in));
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(d.page(0).orientation, QPageLayout::Landscape);
    EXPECT_EQ(d.texts(0), withDays);

    // Without them, no days column; the sales still print.
    in.ShowDaysOnMarket = false;
    QStringList without = withDays;
    for (const char* days : {"Days", "88", "61", "0", "88"})
        without.removeOne(days);
    EXPECT_EQ(report::layout(documents::TMarketReportDlg(in)).texts(0), without);
}

TEST_F(MarketReports, theStatisticsCountListPricesThatAreSetAndSalesAndStartFromNothingEachTime)
{
    add({.unit = "        12", .reduced = QDate(2026, 4, 1), .sale = Money::whole(490000), .sold = QDate(2026, 5, 2)});
    add({.id = 2, .list = {}}); // no list price: no listing
    add({.id = 3, .list = Money::whole(0)}); // nor is a list price of 0
    add({.id = 4, .list = Money::whole(300001), .sale = Money::whole(0), .sold = QDate(2026, 5, 9)}); // no sale
    const report::Report r = documents::TMarketReportSDlg(input({1, 2, 3, 4}));
    const report::Document d = report::layout(r);
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(d.page(0).orientation, QPageLayout::Portrait);
    const QStringList row {"Villa", "3  2    SP   "};
    // Dates in the short form of this report; 800,001 over two listings is 400,000.5: the even whole amount.
    const QStringList expected = QStringList {"Market report", "Printed on  29/05/26", "Harbour Realty", "Address",
                                     "Style", "Details", "List price", "Last price", "Sale price"}
        + QStringList {"12/3 Main Road"} + row
        + QStringList {"$ 500,000", "01/04/26", "$ 480,000", "02/05/26", "$ 490,000"} + QStringList {"3 Main Road"}
        + row + QStringList {"$ 480,000"} + QStringList {"3 Main Road"} + row + QStringList {"$ 0", "$ 480,000"}
        + QStringList {"3 Main Road"} + row + QStringList {"$ 300,001", "$ 480,000"}
        + QStringList {"Number of listings", "2", "Total value of listings", "$ 800,001", "Average listing price",
            "$ 400,000", "Number of sales", "1", "Total value of sales", "$ 490,000", "Average sale price",
            "$ 490,000"};
    EXPECT_EQ(d.texts(0), expected);
    // Laid out again, the figures start from nothing.
    EXPECT_EQ(report::layout(r).texts(0), expected);

    // No listing and no sale: the counts are 0 and the averages stay empty.
    const QStringList none = report::layout(documents::TMarketReportSDlg(input({2, 3}))).texts(0);
    EXPECT_EQ(none.mid(none.indexOf("Number of listings")),
        QStringList({"Number of listings", "0", "Total value of listings", "$ 0", "Average listing price",
            "Number of sales", "0", "Total value of sales", "$ 0", "Average sale price"}));
}

TEST_F(MarketReports, theMenuPrintsTheDaysWithTheFirstEntryAndNotWithTheSecond)
{
    market();
    open();
    showProperties();
    const auto print = [&](int tag) -> const report::TSimplePreviewDlg* {
        QAction* entry = nullptr;
        for (QAction* a : w->commands().actionsOf("ReportClick"))
            if (mainwindow::Commands::tagOf(a) == tag)
                entry = a;
        EXPECT_TRUE(entry && entry->isEnabled());
        if (!entry)
            return nullptr;
        const QList<report::TSimplePreviewDlg*> before = previews();
        entry->trigger();
        for (report::TSimplePreviewDlg* p : previews())
            if (!before.contains(p))
                return p;
        return nullptr;
    };
    const report::TSimplePreviewDlg* with = print(1);
    const report::TSimplePreviewDlg* without = print(13);
    const report::TSimplePreviewDlg* statistics = print(12);
    ASSERT_TRUE(with && without && statistics);
    EXPECT_TRUE(with->document().texts(0).contains("Days"));
    EXPECT_TRUE(with->document().texts(0).contains("88"));
    EXPECT_FALSE(without->document().texts(0).contains("Days"));
    EXPECT_TRUE(without->document().texts(0).contains("$490,000"));
    EXPECT_TRUE(statistics->document().texts(0).contains("Average sale price"));
}
