#include "documents/reports/buyer_guide.h"
#include "documents/reports/client_reports.h"
#include "documents/reports/picture_reports.h"
#include "documents/reports/report_rows.h"
#include "documents/reports/report_rules.h"
#include "mainwindow/commands.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/lists/tag_set.h"
#include "platform/base/paths.h"
#include "report_fixture.h"

#include <QAction>
#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QListWidget>
#include <QPrinter>

#include <gtest/gtest.h>

using namespace q;
using namespace q::test;
using q::report::operator""_mm;

namespace {

QByteArray png(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct PictureReports : ReportFixture {
    PictureReports()
    {
        exec("UPDATE agentid SET AGENT = 'Harbour Realty', LOGO = ?, LOGO3 = ?, LOGO4 = ? WHERE AGENTID = 0",
            {png({300, 100}, Qt::darkBlue), png({600, 40}, Qt::darkGreen), png({200, 80}, Qt::darkRed)});
        exec("INSERT INTO agents (AGENTID, AGENT, PHONE) VALUES (4, 'Coast Agents', '9381 1111')");
        exec("INSERT INTO reps (REPID, AGENTID, REP, PHONE, MOBILE) VALUES (7, 4, 'Jo Hart', '9381 2222', "
             "'0400 111 222')");
        exec("INSERT INTO reps (REPID, AGENTID, REP, PHONE) VALUES (8, 0, 'Sam Lee', '9444 3333')");
        QDir().mkpath(s.ImagesDir);
        QImage(600, 800, QImage::Format_RGB32).save(image("portrait.jpg"));
        QImage(800, 400, QImage::Format_RGB32).save(image("landscape.png"));
    }
    QString image(const QString& name) const { return joinPath(s.ImagesDir, name); }
    void standIn() { QImage(400, 300, QImage::Format_RGB32).save(image("default.jpg")); }

    // A listing with every row the reports read.
    void listing(int id, const QString& picture, const Value& low = {}, const Value& high = {})
    {
        exec("INSERT INTO property (ID, NAMEID, UNIT, NUMBER, STREET, SUBURB, STYLE, BED, BATH, PARKING, AGE, BUILT, "
             "LEVELS, CONSTRUCTION, \"LAND AREA\", LIST, REDUCTION, PRICELOW, PRICEHIGH, SALE, SOLD, AUCTIONVAL, "
             "\"APPRAISED ON\", HOMEOPENDATE, HOMEOPENFROM, HOMEOPENTO, RENTVALUE, RENTWEEK, LEASEPERIOD) VALUES (?, "
             "?, '        12', '         3', 'MAIN ROAD', 'Springfield WA 6000', 'Villa', '3', '2', '2', '12', "
             "'1998', '1', 'Brick', '450', 500000, 480000, ?, ?, 475000, '2026-03-14', 490000, '2026-02-02', "
             "'2026-05-30', '14:00:00', '14:45:00', 1900, 440, 'From 1 July')",
            {id, 100 + id, low, high});
        exec("INSERT INTO agency (ID, AGENTID, REPID, \"LISTING EXPIRE\", INSPECTION, APPRAISEDBY1, APPRAISEDBY2, "
             "MANAGINGREP) VALUES (?, 4, 7, '2026-08-31', 'By appointment', 7, 8, 'SAM LEE')",
            {id});
        exec("INSERT INTO name (NAMEID, ID, \"NAME 1\", \"NAME 2\") VALUES (?, ?, 'Ann Owner', 'Bob Owner')",
            {100 + id, id});
        exec("INSERT INTO notes (ID, \"PROPERTY NOTES\") VALUES (?, ?)",
            {id, "{\\rtf1\\ansi\\deff0 {\\fonttbl {\\f0 Arial;}}\\f0 Quiet street, near the park.\\par}"});
        exec("INSERT INTO admin (ID, PROPDES, \"WINCARD TITLE\") VALUES (?, 'Renovated family home', 'Grand "
             "Villa')",
            {id});
        exec("INSERT INTO appras (ID, \"SUGGEST LIST\", \"SUGGEST SALE\", EXPECTED) VALUES (?, 510000, 495000, "
             "500000)",
            {id});
        exec("INSERT INTO farm (ID, AUCTIONDATE, AUCTIONTIME, AUCTION) VALUES (?, '2026-06-20', '11am', 'On site')",
            {id});
        exec("INSERT INTO resad (ID, CHARGEDES) VALUES (?, 'Bond and two weeks rent')", {id});
        exec("INSERT INTO housepic (ID, NAME) VALUES (?, ?)", {id, picture.isEmpty() ? Value() : Value(picture)});
    }
    // A property with nothing but its address.
    void bare(int id, const QString& street)
    {
        exec("INSERT INTO property (ID, NUMBER, STREET, SUBURB) VALUES (?, '5', ?, 'WEMBLEY')", {id, street});
    }

    static QList<report::Item> itemsOf(const report::Document& d, int page, report::Item::Kind kind)
    {
        QList<report::Item> out;
        for (const report::Item& it : d.page(page).items)
            if (it.kind == kind)
                out.append(it);
        return out;
    }
};

using Make = report::Report (*)(const documents::ReportInput&);
struct Case {
    const char* name;
    Make make;
    QStringList texts; // of the page of one listing
};

} // namespace

// Each report prints its heading on every page, one block per property with the captions and values in their
// order, and its footer.
TEST_F(PictureReports, eachReportPrintsItsBlockUnderItsHeading)
{
    listing(1, image("portrait.jpg"));
    const QStringList dated {"Printed: 29/05/2026", "Page 1 of 1"};
    const QList<Case> cases {
        {"listing book", documents::TListReportDlg,
            QStringList {"Listing report", "12/3 MAIN ROAD, SPRINGFIELD", "Listed", "$ 500,000", "Current", "$ 480,000",
                "Agent", "Coast Agents", "Rep", "Jo Hart", "Age", "12", "Land", "450", "Quiet street, near the park.",
                "3", "2"}
                + dated},
        {"listing book with owners", documents::TListReport1Dlg,
            QStringList {"Listing report", "12/3 MAIN ROAD, SPRINGFIELD", "Listed", "$ 500,000", "Current", "$ 480,000",
                "Expiry", "31/08/2026", "Age", "12", "Area", "450", "Agent", "Coast Agents", "Rep", "Jo Hart", "Owner",
                "Ann Owner", "Owner", "Bob Owner", "3", "2", "Inspection", "By appointment",
                "Quiet street, near the park."}
                + dated},
        {"home open", documents::THomeOpenReportDlg,
            QStringList {"Home open report", "12/3 MAIN ROAD, SPRINGFIELD", "Value", "$ 480,000",
                "Quiet street, near the park.", "3", "2", "Agent", "Coast Agents  9381 1111", "Rep",
                "Jo Hart  9381 2222  0400 111 222", "Date", "30/05/2026", "Time", "2:00 PM - 2:45 PM"}
                + dated},
        {"auction", documents::TAuctionReportDlg,
            QStringList {"Auction report", "12/3 MAIN ROAD, SPRINGFIELD", "Value", "$ 490,000", "Expire", "31/08/2026",
                "Owner", "Ann Owner", "Owner", "Bob Owner", "3", "2", "Agent", "Coast Agents  9381 1111", "Rep",
                "Jo Hart  9381 2222  0400 111 222", "Date", "20/06/2026", "Time", "11am", "Location", "On site"}
                + dated},
        {"appraisal", documents::TAppraisalReportDlg,
            QStringList {"Appraisal report", "12/3 MAIN ROAD", "List", "$ 510,000", "Sale", "$ 495,000", "Expected",
                "$ 500,000", "Rep", "Jo Hart", "Sam Lee", "Date", "02/02/2026", "Owner", "Ann Owner", "Owner",
                "Bob Owner", "3", "2", "Quiet street, near the park."}
                + dated},
        // The weekly rent set after the monthly one is the rent; the manager is found by name in any case.
        {"rental", documents::TRentalReportDlg,
            QStringList {"Properties For Rent", "$ 440.00 per Week", "12/3 MAIN ROAD, SPRINGFIELD",
                "Quiet street, near the park.", "3", "2", "2", "Move in costs:", "Bond and two weeks rent",
                "Available:", "From 1 July", "Contact", "SAM LEE  9444 3333"}
                + dated},
        {"sales", documents::TSalesReportDlg,
            QStringList {"Sales report", "12/3 MAIN ROAD, SPRINGFIELD", "Value", "$ 475,000", "Date", "14/03/2026",
                "Style", "Villa", "Materials", "Brick", "Levels", "1", "3", "2", "Renovated family home"}
                + dated},
        {"client listings", documents::TListReport2Dlg,
            {"LISTINGS", "12/3 MAIN ROAD, SPRINGFIELD", "Price", "$ 480,000", "Description",
                "3 X 2 Villa   built 1998   450 sqm", "Renovated family home"}},
        {"client inspection", documents::TListReport3Dlg,
            {"LISTINGS", "12/3 MAIN ROAD, SPRINGFIELD", "Price", "$ 480,000", "Description",
                "3 X 2 Villa   built 1998   450 sqm", "Renovated family home", "Coast Agents", "9381 1111", "Jo Hart",
                "9381 2222"}},
        {"client sales", documents::TSalesReport2Dlg,
            {"SALES", "12/3 MAIN ROAD, SPRINGFIELD", "Price", "$ 475,000", "Sold", "Mar 2026",
                "Description:", "3 X 2 Villa   built 1998   450 sqm", "Renovated family home"}},
        {"home open list", documents::THomeOpenReport2Dlg,
            QStringList {"Home open report", "Springfield", "12/3 MAIN ROAD", "2:00 PM - 2:45 PM", "Jo Hart"} + dated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const report::Document d = report::layout(c.make(input({1})));
        ASSERT_EQ(d.pageCount(), 1);
        EXPECT_EQ(d.page(0).orientation, QPageLayout::Portrait);
        EXPECT_EQ(d.texts(0), c.texts);
        // Every text stands whole on the paper.
        for (const report::Item& it : itemsOf(d, 0, report::Item::Kind::Text)) {
            EXPECT_FALSE(it.clipped) << it.text.toStdString();
            EXPECT_LE(it.box.bottom(), d.page(0).size.height()) << it.text.toStdString();
        }
    }
}

// The picture keeps its proportions within the report's box, with its shadow 4 pixels larger behind it; a missing
// file takes default.jpg, and without that the block has neither picture nor shadow.
TEST_F(PictureReports, picturesKeepTheirProportionsAndFallBackToTheDefault)
{
    listing(1, image("portrait.jpg"));
    listing(2, image("landscape.png"));
    listing(3, image("gone.jpg"));
    // The pictures of a page that stand on a shadow (the photographs, not the logos or the bed and bath), and the
    // shadows.
    const auto photos = [&](report::Report (*make)(const documents::ReportInput&), qint64 id) {
        const report::Document d = report::layout(make(input({id})));
        const QList<report::Item> fills = itemsOf(d, 0, report::Item::Kind::Fill);
        QList<report::Item> pictures = itemsOf(d, 0, report::Item::Kind::Picture);
        pictures.removeIf([&](const report::Item& it) {
            return std::none_of(
                fills.begin(), fills.end(), [&](const report::Item& f) { return f.box.topLeft() == it.box.topLeft(); });
        });
        return std::pair(pictures, fills);
    };
    const double px = documents::pixels(1).value;
    {
        // 600 by 800 in 170 by 110: the height limits, 110 high and 82.5 wide.
        const auto [pictures, fills] = photos(documents::TListReportDlg, 1);
        ASSERT_EQ(pictures.size(), 1);
        EXPECT_NEAR(pictures[0].box.height(), 110 * px, 0.01);
        EXPECT_NEAR(pictures[0].box.width(), 82.5 * px, 0.01);
        ASSERT_EQ(fills.size(), 1);
        EXPECT_EQ(fills[0].box.topLeft(), pictures[0].box.topLeft());
        EXPECT_NEAR(fills[0].box.width(), pictures[0].box.width() + 4 * px, 0.01);
        EXPECT_NEAR(fills[0].box.height(), pictures[0].box.height() + 4 * px, 0.01);
    }
    {
        // 800 by 400 in the appraisal's 160 by 100: the width limits, 160 wide and 80 high.
        const auto [pictures, fills] = photos(documents::TAppraisalReportDlg, 2);
        ASSERT_EQ(pictures.size(), 1);
        EXPECT_NEAR(pictures[0].box.width(), 160 * px, 0.01);
        EXPECT_NEAR(pictures[0].box.height(), 80 * px, 0.01);
    }
    EXPECT_TRUE(photos(documents::TSalesReportDlg, 3).first.isEmpty());
    EXPECT_TRUE(photos(documents::TSalesReportDlg, 3).second.isEmpty());
    standIn();
    {
        // default.jpg, 400 by 300, in the sales handout's 200 by 135.
        const auto [pictures, fills] = photos(documents::TSalesReport2Dlg, 3);
        ASSERT_EQ(pictures.size(), 1);
        EXPECT_NEAR(pictures[0].box.width(), 180 * px, 0.01);
        EXPECT_NEAR(pictures[0].box.height(), 135 * px, 0.01);
    }
}

// Empty lists, missing rows and very long text give tidy pages: a page of heading and footer for an empty list,
// empty fields for rows that are not there, and text that runs on over pages under the heading of each.
TEST_F(PictureReports, badInputGivesTidyPages)
{
    const QList<std::pair<const char*, Make>> reports {{"Listing report", documents::TListReportDlg},
        {"Listing report", documents::TListReport1Dlg}, {"Home open report", documents::THomeOpenReportDlg},
        {"Auction report", documents::TAuctionReportDlg}, {"Appraisal report", documents::TAppraisalReportDlg},
        {"Properties For Rent", documents::TRentalReportDlg}, {"Sales report", documents::TSalesReportDlg},
        {"LISTINGS", documents::TListReport2Dlg}, {"LISTINGS", documents::TListReport3Dlg},
        {"SALES", documents::TSalesReport2Dlg}, {"Home open report", documents::THomeOpenReport2Dlg}};
    for (const auto& [title, make] : reports) {
        SCOPED_TRACE(title);
        const report::Document empty = report::layout(make(input({})));
        ASSERT_EQ(empty.pageCount(), 1);
        EXPECT_EQ(empty.texts(0).first(), title);
    }

    // No agency, owner, notes, picture or prices; a representative and a second owner that are not there print
    // nothing, not the row before's.
    bare(5, "Hay Street");
    listing(6, {});
    exec("UPDATE agency SET REPID = 99, APPRAISEDBY2 = NULL WHERE ID = 6");
    exec("UPDATE name SET \"NAME 2\" = NULL WHERE ID = 6");
    exec("UPDATE property SET RENTVALUE = NULL, RENTWEEK = NULL WHERE ID = 6");
    exec("UPDATE property SET PRICELOW = 450000 WHERE ID = 6"); // a lower limit alone is no range
    EXPECT_EQ(report::layout(documents::TListReportDlg(input({5}))).texts(0),
        QStringList({"Listing report", "5 HAY STREET, WEMBLEY", "Listed", "Current", "Agent", "Rep", "Age", "Land",
            "Printed: 29/05/2026", "Page 1 of 1"}));
    const QStringList auction = report::layout(documents::TAuctionReportDlg(input({5, 6}))).texts(0);
    EXPECT_EQ(auction.count("Owner"), 2); // the first owner's caption stays, the missing second one's goes
    EXPECT_EQ(auction.count("Rep"), 2);
    EXPECT_FALSE(auction.contains("Jo Hart  9381 2222  0400 111 222"));
    const QStringList appraisal = report::layout(documents::TAppraisalReportDlg(input({6}))).texts(0);
    EXPECT_TRUE(appraisal.contains("Jo Hart"));
    EXPECT_FALSE(appraisal.contains("Sam Lee"));
    const QStringList homeOpen = report::layout(documents::THomeOpenReportDlg(input({6}))).texts(0);
    EXPECT_TRUE(homeOpen.contains("$ 480,000"));
    EXPECT_FALSE(homeOpen.contains("$ 450,000 - $ 0"));
    const QStringList rental = report::layout(documents::TRentalReportDlg(input({5}))).texts(0);
    EXPECT_EQ(rental[1], "5 HAY STREET, WEMBLEY"); // no rent, no strip

    // Notes of many pages run on, each page under its heading and over its footer.
    QStringList words;
    for (int i = 0; i < 2500; ++i)
        words << QStringLiteral("notes%1").arg(i);
    exec("UPDATE notes SET \"PROPERTY NOTES\" = ? WHERE ID = 6", {words.join(' ')});
    const report::Document longNotes = report::layout(documents::TListReportDlg(input({6, 5})));
    ASSERT_GE(longNotes.pageCount(), 2);
    for (int p = 0; p < longNotes.pageCount(); ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(longNotes.texts(p).first(), "Listing report");
        EXPECT_EQ(longNotes.texts(p).last(), QStringLiteral("Page %1 of %2").arg(p + 1).arg(longNotes.pageCount()));
    }
    const QStringList all = allTexts(longNotes);
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const QString& t) { return t.contains("notes2499"); }));
    EXPECT_TRUE(all.contains("5 HAY STREET, WEMBLEY"));
}

TEST_F(PictureReports, theLastRentSetIsTheRent)
{
    struct RentCase {
        Value month, week, twoWeeks, fourWeeks;
        QString period;
    };
    const QList<RentCase> cases {{1900, 440, {}, {}, "per Week"}, {1900, {}, {}, {}, "per Month"},
        {{}, 440, 880, 1760, "per Four Weeks"}, {{}, {}, 880, {}, "per Two weeks"}, {{}, {}, {}, {}, ""}};
    for (const RentCase& c : cases) {
        const report::Rows rows = report::Rows::of(
            {"RENTVALUE", "RENTWEEK", "RENTTWOWEEK", "RENTFOURWEEK"}, {{c.month, c.week, c.twoWeeks, c.fourWeeks}});
        report::Report r("Rent", report::portrait);
        QString period;
        r.rows(rows).detail(report::Band {report::value([&](const report::Row& row) {
            period = documents::rentOf(row).period;
            return Value();
        })});
        report::layout(r);
        EXPECT_EQ(period, c.period);
    }
}

// A listing book of a few hundred properties keeps one copy of a picture that many rows share.
TEST_F(PictureReports, aLongBookSharesTheDefaultPicture)
{
    standIn();
    QList<qint64> keys;
    for (int id = 1; id <= 300; ++id) {
        bare(id, QStringLiteral("Street %1").arg(id));
        keys << id;
    }
    const report::Document d = report::layout(documents::TListReportDlg(input(keys)));
    // A photograph per block (whose properties have no rooms to show) and a logo per page, of two pictures in all.
    QSet<int> images;
    int pictures = 0;
    for (int p = 0; p < d.pageCount(); ++p)
        for (const report::Item& it : itemsOf(d, p, report::Item::Kind::Picture)) {
            images.insert(it.image);
            ++pictures;
        }
    EXPECT_EQ(pictures, 300 + d.pageCount());
    EXPECT_EQ(images.size(), 2);
}

// The entries of the Listing, Sales, Appraisal and Rental menus open their reports over the tagged properties.
TEST_F(PictureReports, theMenuEntriesOpenTheirReports)
{
    listing(1, image("portrait.jpg"));
    listing(2, image("landscape.png"));
    open();
    showProperties();
    w->tags().tag(mainwindow::ListKind::Properties, 2);
    const QList<std::tuple<const char*, int, const char*>> entries {{"lr1Click", 0, "Listing report"},
        {"lr1Click", 2, "Listing report"}, {"lr1Click", 3, "Home open report"}, {"lr1Click", 4, "Home open report"},
        {"lr1Click", 5, "Auction report"}, {"lr1Click", 6, "LISTINGS"}, {"lr1Click", 8, "LISTINGS"},
        {"Sar1Click", 0, "Sales report"}, {"Sar1Click", 1, "SALES"}, {"Rer1Click", 0, "Properties For Rent"},
        {"appreportClick", 0, "Appraisal report"}};
    for (const auto& [handler, tag, title] : entries) {
        SCOPED_TRACE(std::string(handler) + " " + std::to_string(tag));
        QAction* entry = nullptr;
        for (QAction* a : w->commands().actionsOf(handler))
            if (mainwindow::Commands::tagOf(a) == tag)
                entry = a;
        ASSERT_NE(entry, nullptr);
        const QList<report::TSimplePreviewDlg*> before = previews();
        entry->trigger();
        QList<report::TSimplePreviewDlg*> opened = previews();
        opened.removeIf([&](report::TSimplePreviewDlg* p) { return before.contains(p); });
        ASSERT_EQ(opened.size(), 1);
        const report::Document& d = opened[0]->document();
        EXPECT_EQ(d.texts(0).first(), title);
        EXPECT_EQ(allTexts(d).filter("MAIN ROAD").size(), 1); // the tagged one alone
    }
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// The buyer guide prints the listings chosen for it by ID, three to a row under the agency's logo, on its own
// paper source; a listing without a picture name shows none.
TEST_F(PictureReports, theBuyerGuidePrintsTheChosenListingsThreeToARow)
{
    for (int id = 1; id <= 4; ++id)
        listing(id, id == 4 ? QString() : image(id % 2 ? "portrait.jpg" : "landscape.png"));
    exec("UPDATE property SET SUBURB = 'Wembley 6014'");
    EXPECT_EQ(documents::guideSuburb("Springfield WA 6000"), "SPRINGFIELD WA");
    EXPECT_TRUE(report::layout(documents::TpubEdDlg(input({}))).isEmpty());

    exec("INSERT INTO \"select\" (ID) VALUES (4), (1), (3), (2)");
    const report::Document d = report::layout(documents::TpubEdDlg(input({})));
    EXPECT_EQ(d.paperSource(), std::optional<int>(QPrinter::Auto));
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(d.texts(0),
        QStringList({"$ 480,000", "WEMBLEY", "Grand Villa", "Renovated family home", "$ 480,000", "WEMBLEY",
            "Grand Villa", "Renovated family home", "$ 480,000", "WEMBLEY", "Grand Villa", "Renovated family home",
            "$ 480,000", "WEMBLEY", "Grand Villa", "Renovated family home"}));
    // The prices of the first three stand on one row, the fourth's below the first's.
    QList<QPointF> prices;
    for (const report::Item& it : itemsOf(d, 0, report::Item::Kind::Text))
        if (it.text == "$ 480,000")
            prices << it.box.topLeft();
    ASSERT_EQ(prices.size(), 4);
    EXPECT_EQ(prices[0].y(), prices[1].y());
    EXPECT_EQ(prices[1].y(), prices[2].y());
    EXPECT_LT(prices[0].x(), prices[1].x());
    EXPECT_LT(prices[1].x(), prices[2].x());
    EXPECT_GT(prices[3].y(), prices[0].y());
    EXPECT_DOUBLE_EQ(prices[3].x(), prices[0].x());
    // The logo and three pictures in their proportions, the first in the middle of its cell.
    const QList<report::Item> pictures = itemsOf(d, 0, report::Item::Kind::Picture);
    ASSERT_EQ(pictures.size(), 4);
    EXPECT_NEAR(pictures[1].box.width() / pictures[1].box.height(), 600.0 / 800, 0.001);
    EXPECT_NEAR(pictures[2].box.width() / pictures[2].box.height(), 800.0 / 400, 0.001);
    const double cell = (report::portrait.contentWidth().value - 12) / 3;
    EXPECT_NEAR(pictures[1].box.center().x(), report::portrait.left.value + cell / 2, 1);
}

// The selection is shown first; OK prints what it stored, in a preview of its own, and Cancel prints nothing.
TEST_F(PictureReports, theBuyerGuideFollowsTheSelection)
{
    for (int id = 1; id <= 3; ++id)
        listing(id, image("portrait.jpg"));
    exec("UPDATE agency SET AGENTID = 0");
    exec("UPDATE property SET SALE = NULL"); // the selection offers listings that are not sold
    open();
    QAction* guide = w->commands().actionsOf("f5Click").value(0);
    ASSERT_NE(guide, nullptr);
    ASSERT_TRUE(guide->isEnabled());
    bool accept = true;
    prompts.dialogs["TPubselDLg"] = [&](QDialog* dialog) {
        auto* list = dialog->findChild<QListWidget*>("Sellist");
        ASSERT_EQ(list->count(), 3);
        list->item(0)->setCheckState(Qt::Checked);
        list->item(2)->setCheckState(Qt::Checked);
        accept ? dialog->accept() : dialog->reject();
    };
    guide->trigger();
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(previews()[0]->document().texts(0).count("Grand Villa"), 2);

    accept = false;
    guide->trigger();
    EXPECT_EQ(previews().size(), 1);
    EXPECT_TRUE(prompts.messages.isEmpty());
}
