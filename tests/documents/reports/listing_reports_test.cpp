#include "documents/reports/listing_book.h"
#include "documents/reports/listing_reports.h"
#include "documents/reports/market_reports.h"
#include "listings_fixture.h"
#include "mainwindow/commands.h"
#include "mainwindow/lists/tag_set.h"

#include <QAction>
#include <QPrinter>

#include <gtest/gtest.h>

using namespace q;
using namespace q::test;

namespace {

struct ListingReports : ListingsFixture {
    // Ann and Bob Smith own listing 1, with notes and a title.
    void owners()
    {
        exec("UPDATE property SET NAMEID = 20, ZONING = 'R20' WHERE ID = 1");
        exec("INSERT INTO name (NAMEID, ID, \"NAME 1\", HOME, MOBILE) VALUES (20, 1, 'SMITH, Ann', '9444 1234', "
             "'0411 222 333')");
        exec("INSERT INTO mailaddr (NAMEID, FULLNAMES, DEAR) VALUES (20, 'Mr A & Mrs B Smith', 'Ann and Bob')");
        exec("INSERT INTO notes (ID, \"PROPERTY NOTES\") VALUES (1, ?)",
            {"{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs16 Renovated kitchen.\\par}"});
        exec("INSERT INTO title (TID, ID, VOL, FOLIO) VALUES (1, 1, '1234', '567')");
    }
    QAction* entry(const QString& handler, int tag)
    {
        for (QAction* a : w->commands().actionsOf(handler))
            if (mainwindow::Commands::tagOf(a) == tag)
                return a;
        return nullptr;
    }
    // The preview that the entry opens.
    report::TSimplePreviewDlg* opened(QAction* a)
    {
        const QList<report::TSimplePreviewDlg*> before = previews();
        a->trigger();
        for (report::TSimplePreviewDlg* p : previews())
            if (!before.contains(p))
                return p;
        return nullptr;
    }
};

using MakeReport = report::Report (*)(const documents::ReportInput&);

const QStringList listingsTitle {"Listings report", "Printed on  29/05/2026", "Harbour Realty"};

} // namespace

TEST_F(ListingReports, theOneLineReportsPrintTheStoredAddressThePriceAndTheirOwnColumns)
{
    // A unit with a price range; a listing with a lower limit alone, whose representative is gone.
    add({.unit = "        12",
        .low = Money::whole(450000),
        .high = Money::whole(520000),
        .inspection = "Saturday 10-11 or by appointment"});
    add({.id = 2, .number = "        41", .street = "Hay Street", .low = Money::whole(400000), .repId = 99});
    const QStringList columns {"Address", "Style", "Details", "Land", "Last price", "Date listed"};
    struct Case {
        const char* name;
        MakeReport make;
        QStringList expected;
    };
    const Case cases[] = {
        {"simple", documents::TListingReportDlg,
            listingsTitle + columns + QStringList {"Agent", "Representative"}
                + QStringList {"12", "3", "Main Road", "Villa", "3  2    SP   ", "450", "$450,000 - $520,000",
                    "02/03/2026", "Coast Agents", "9381 1111", "Jo Hart", "0400 111 222"}
                + QStringList {"41", "Hay Street", "Villa", "3  2    SP   ", "450", "$480,000", "02/03/2026",
                    "Coast Agents", "9381 1111"}},
        {"inspection", documents::TListingReport2Dlg,
            listingsTitle
                + QStringList {"Address", "Style", "Details", "Land area", "Last price", "Date listed",
                    "Inspection arrangements"}
                + QStringList {"12", "3", "Main Road", "Villa", "3  2    SP   ", "450", "$450,000 - $520,000",
                    "02/03/2026", "Saturday 10-11 or by appointment"}
                + QStringList {"41", "Hay Street", "Villa", "3  2    SP   ", "450", "$480,000", "02/03/2026"}},
        {"statistics", documents::TListingReportSDlg,
            listingsTitle + columns + QStringList {"Agent", "Representative"}
                + QStringList {"12", "3", "Main Road", "Villa", "3  2    SP   ", "450", "$ 450,000 - $ 520,000",
                    "02/03/2026", "Coast Agents", "9381 1111", "Jo Hart", "0400 111 222"}
                + QStringList {"41", "Hay Street", "Villa", "3  2    SP   ", "450", "$ 480,000", "02/03/2026",
                    "Coast Agents", "9381 1111"}
                + QStringList {"Number of listings", "2", "Total value of listings", "960000", "Average listing price",
                    "480000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const report::Document d = report::layout(c.make(input({1, 2})));
        ASSERT_EQ(d.pageCount(), 1);
        EXPECT_EQ(d.page(0).orientation, QPageLayout::Landscape);
        EXPECT_EQ(d.texts(0), c.expected);
    }
}

TEST_F(ListingReports, theListingStatisticsAverageTheListingsThatHaveACurrentPrice)
{
    add({.reduction = Money::whole(400000)});
    add({.id = 2, .reduction = Money::whole(500001)});
    add({.id = 3, .reduction = {}, .cls = "AUCTION"}); // no price to count
    const report::Document d = report::layout(documents::TListingReportSDlg(input({1, 2, 3})));
    // 900,001 over two is 450,000.5: the even whole amount.
    EXPECT_EQ(d.texts(d.pageCount() - 1).mid(d.texts(d.pageCount() - 1).indexOf("Number of listings")),
        QStringList(
            {"Number of listings", "3", "Total value of listings", "900001", "Average listing price", "450000"}));
}

TEST_F(ListingReports, theDetailedReportsPrintABlockPerListingAndLeaveOutWhatIsMissing)
{
    add({.unit = "        12", .inspection = "Saturday 10-11"});
    add({.id = 2, .number = "        41", .street = "Hay Street", .repId = 99}); // no owner, notes or title
    owners();
    exec("UPDATE agency SET INSPECTION = ? WHERE ID = 1",
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Saturday 10-11\\par}"});

    const report::Document all = report::layout(documents::TOurListingsReportDlg(input({1, 2})));
    ASSERT_EQ(all.pageCount(), 1);
    EXPECT_EQ(all.page(0).orientation, QPageLayout::Portrait);
    // The address with two blanks; the notes and the inspection arrangements as the plain text they show.
    EXPECT_EQ(all.texts(0),
        QStringList({"PROPERTIES AVAILABLE FOR SALE", "Printed 29/05/2026", "Harbour Realty", "$ 480,000",
            "12/3  MAIN ROAD", "WEMBLEY WA 6014", "Villa", "3", "2", "Ann and Bob", "Renovated kitchen.", "Land", "450",
            "Mr A & Mrs B Smith", "List price", "$ 500,000", "Zoning", "R20", "Home:", "9444 1234", "Expire",
            "31/08/2026", "Rep", "Jo Hart  0400 111 222", "Work:", "Sale price", "Inspect", "Saturday 10-11", "Mobile",
            "0411 222 333", "Sale date", "$ 480,000", "41  HAY STREET", "WEMBLEY WA 6014", "Villa", "3", "2", "Land",
            "450", "List price", "$ 500,000", "Zoning", "Home:", "Expire", "31/08/2026", "Rep", "Work:", "Sale price",
            "Inspect", "Mobile", "Sale date"}));

    const report::Document titles = report::layout(documents::TOurListingsReport2Dlg(input({1, 2})));
    ASSERT_EQ(titles.pageCount(), 1);
    EXPECT_EQ(titles.texts(0),
        QStringList({"PROPERTIES AVAILABLE FOR SALE", "Printed on  29/05/2026", "Harbour Realty", "$ 480,000",
            "12/3 MAIN ROAD", "WEMBLEY WA 6014", "Villa", "3", "2", "  SP   ", "Inspect", "Saturday 10-11", "Land",
            "450", "Zoning", "R20", "Ann and Bob", "Vol", "1234", "Folio", "567", "Home", "9444 1234", "$ 480,000",
            "41 HAY STREET", "WEMBLEY WA 6014", "Villa", "3", "2", "  SP   ", "Inspect", "Land", "450", "Zoning", "Vol",
            "Folio", "Home"}));
}

TEST_F(ListingReports, theListingBookMarksWithdrawnListingsAndPrintsAuctionsAsSuch)
{
    add({.unit = "        12", .low = Money::whole(450000), .high = Money::whole(520000), .inspection = "Sundays"});
    add({.id = 2, .reduction = {}, .cls = "AUCTION"});
    add({.id = 3, .cls = "WITHDRAWN FROM SALE"});
    add({.id = 4, .cls = "Withdrawn from sale"}); // not as the marker wants it
    owners();
    const report::Document d = report::layout(documents::TOurBookDlg(input({1, 2, 3, 4})));
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(d.paperSource(), std::optional<int>(QPrinter::Auto));
    const QStringList texts = d.texts(0);
    EXPECT_EQ(texts.mid(0, 19),
        QStringList({"LISTING BOOK", "Printed on  29/05/2026", "Harbour Realty", "WEMBLEY WA 6014", "12/3 MAIN ROAD",
            "$ 450,000 - $ 520,000", "Villa", "3", "2", "31/08/2026", "Inspect", "Sundays", "Owner", "Ann and Bob",
            "List price", "$ 500,000", "Representative", "Jo Hart", "WEMBLEY WA 6014"}));
    EXPECT_EQ(texts.count("AUCTION"), 1);
    EXPECT_EQ(texts.count("$ 480,000"), 2);

    // One marker, on the bar of listing 3: the third bar's line.
    QList<double> markers, bars;
    for (const report::Item& it : d.page(0).items) {
        if (it.kind == report::Item::Kind::Picture)
            markers << it.box.center().y();
        if (it.kind == report::Item::Kind::Text && it.text == "3 MAIN ROAD")
            bars << it.box.center().y();
    }
    ASSERT_EQ(markers.size(), 1);
    ASSERT_EQ(bars.size(), 3);
    EXPECT_NEAR(markers[0], bars[1], 1.0);
}

TEST_F(ListingReports, everyReportStaysWithinItsMarginsUnclippedAndPrintsNothingForAnEmptyList)
{
    // The longest of what these reports hold: a range of millions, long names and notes that run over lines.
    exec("INSERT INTO agents (AGENTID, AGENT, PHONE) VALUES (5, 'Professionals Eastern Hills Real Estate', "
         "'08 9381 1111')");
    exec("INSERT INTO reps (REPID, AGENTID, REP, PHONE) VALUES (8, 5, 'Alexandra Montgomery-Smythe', "
         "'0400 111 222')");
    for (int id = 1; id <= 40; ++id) {
        add({.id = id,
            .unit = "       124",
            .number = "      1240",
            .street = "Great Eastern Highway Service Road",
            .suburb = "SOUTH GUILDFORD WA 6055",
            .list = Money::whole(12500000),
            .reduction = Money::whole(11950000),
            .low = Money::whole(11250000),
            .high = Money::whole(13350000),
            .reduced = QDate(2026, 4, 1),
            .sale = id % 2 ? Value(Money::whole(12800000)) : Value(),
            .sold = QDate(2026, 5, 2),
            .cls = id % 3 ? Value("WITHDRAWN FROM SALE") : Value("AUCTION"),
            .repId = 8,
            .inspection = "Saturday and Sunday 10.00 to 11.30, or by appointment with the listing agent at any "
                          "other time that suits the buyer; keys at the office"});
        exec("UPDATE agency SET AGENTID = 5 WHERE ID = ?", {id});
        exec("UPDATE property SET STYLE = 'Executive family residence', \"LAND AREA\" = '12.5 hectares and more', "
             "NAMEID = ?, ZONING = 'R12.5/R40', FAMILY = 1, GAMES = 1, DINING = 1, LOUNGE = 1, LDINING = 1, "
             "BED = '12', BATH = '10' WHERE ID = ?",
            {100 + id, id});
        exec("INSERT INTO name (NAMEID, ID, HOME, WORK, MOBILE) VALUES (?, ?, '08 9444 1234', '08 9555 1234', "
             "'0411 222 333')",
            {100 + id, id});
        exec("INSERT INTO mailaddr (NAMEID, FULLNAMES, DEAR) VALUES (?, ?, ?)",
            {100 + id, "Mr Alexander & Mrs Bernadette Konstantinopoulos-Whitfield",
                "Alexander and Bernadette Konstantinopoulos-Whitfield"});
        exec("INSERT INTO notes (ID, \"PROPERTY NOTES\") VALUES (?, ?)",
            {id, QString("A renovated kitchen with stone benches and a walk-in pantry. ").repeated(6)});
    }
    QList<qint64> keys;
    for (int id = 1; id <= 40; ++id)
        keys << id;
    documents::ReportInput in = input(keys);
    for (bool days : {true, false}) {
        in.ShowDaysOnMarket = days;
        for (MakeReport make : {documents::TListingReportDlg, documents::TListingReport2Dlg,
                 documents::TListingReportSDlg, documents::TOurListingsReportDlg, documents::TOurListingsReport2Dlg,
                 documents::TOurBookDlg, documents::TMarketReportDlg, documents::TMarketReportSDlg}) {
            const report::Report r = make(in);
            SCOPED_TRACE(r.title().toStdString() + (days ? " with days" : ""));
            const report::Document d = report::layout(r);
            ASSERT_GT(d.pageCount(), 1);
            // An empty list prints no page at all.
            EXPECT_TRUE(report::layout(make(input({}))).isEmpty());
            const QRectF content(r.page().left.value, r.page().top.value,
                d.page(0).size.width() - r.page().left.value - r.page().right.value,
                d.page(0).size.height() - r.page().top.value - r.page().bottom.value);
            for (int p = 0; p < d.pageCount(); ++p) {
                QList<QRectF> texts;
                for (const report::Item& it : d.page(p).items) {
                    EXPECT_TRUE(it.box.left() > content.left() - 0.01 && it.box.right() < content.right() + 0.01
                        && it.box.top() > content.top() - 0.01 && it.box.bottom() < content.bottom() + 0.01)
                        << "page " << p + 1 << ": " << it.text.toStdString();
                    if (it.kind != report::Item::Kind::Text)
                        continue;
                    EXPECT_FALSE(it.clipped) << "page " << p + 1 << ": " << it.text.toStdString();
                    for (const QRectF& other : texts) {
                        const QRectF both = other.intersected(it.box);
                        EXPECT_FALSE(both.width() > 0.01 && both.height() > 0.01)
                            << "page " << p + 1 << ": " << it.text.toStdString();
                    }
                    texts << it.box;
                }
            }
        }
    }
}

TEST_F(ListingReports, eachEntryOfTheMenuPrintsItsReportOverTheListOrTheTags)
{
    add({.unit = "        12"});
    add({.id = 2, .number = "        41", .street = "Hay Street"});
    open();
    showProperties();
    struct Case {
        const char* handler;
        int tag;
        const char* title;
    };
    const Case cases[] = {{"ReportClick", 5, "PROPERTIES AVAILABLE FOR SALE"}, {"ReportClick", 7, "Listings report"},
        {"ReportClick", 8, "PROPERTIES AVAILABLE FOR SALE"}, {"ReportClick", 11, "Listings report"},
        {"lr1Click", 1, "LISTING BOOK"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.handler) + " " + std::to_string(c.tag));
        QAction* a = entry(c.handler, c.tag);
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled());
        const report::TSimplePreviewDlg* shown = opened(a);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->document().texts(0).value(0), c.title);
        EXPECT_EQ(allTexts(shown->document()).count("Villa"), 2);
        // The listing book opens in the middle of the screen rather than filling it.
        EXPECT_EQ(shown->isMaximized(), c.handler != std::string("lr1Click"));
    }

    // Tagged, only the tagged listing prints.
    w->tags().tag(mainwindow::ListKind::Properties, 2);
    const report::TSimplePreviewDlg* tagged = opened(entry("lr1Click", 1));
    ASSERT_NE(tagged, nullptr);
    EXPECT_EQ(allTexts(tagged->document()).count("Villa"), 1);
    EXPECT_TRUE(allTexts(tagged->document()).contains("41 HAY STREET"));
}
