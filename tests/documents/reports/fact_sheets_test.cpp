#include "documents/reports/fact_sheet_parts.h"
#include "documents/reports/fact_sheets.h"
#include "documents/reports/type_fact_sheets.h"
#include "mainwindow/lists/current_list.h"
#include "report_fixture.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QPainter>

#include <gtest/gtest.h>

using namespace q;
using namespace q::test;

namespace {

// A photograph as a camera leaves it: large enough to count as a picture.
QByteArray photo(QSize size, QColor colour = QColor(40, 110, 160))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QPainter p(&image);
    for (int i = 0; i < 400; ++i)
        p.fillRect((i * 37) % size.width(), (i * 53) % size.height(), 9, 7, QColor::fromHsv((i * 7) % 360, 200, 220));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 95);
    return bytes;
}

struct FactSheets : ReportFixture {
    FactSheets()
    {
        exec("UPDATE agentid SET AGENT = 'Harbour Realty', DISCLAIM = 'Our disclaimer', DISCLAIM2 = 'Auction "
             "disclaimer' WHERE AGENTID = 0");
        exec("INSERT INTO agents (AGENTID, AGENT, ADDRESS, SUBURB, PHONE, FAX, EMAIL) VALUES (4, 'Coast Agents', '1 "
             "Beach Road', 'COTTESLOE', '9381 1111', '9381 2222', 'office@coast.example')");
        exec("INSERT INTO reps (REPID, AGENTID, REP, PHONE, MOBILE, EMAIL) VALUES (7, 4, 'Jo Hart', '9381 1112', "
             "'0400 111 222', 'jo@coast.example')");
    }
    // A listed property with its agency row and nothing else.
    void property(
        int id, const QString& type, const QString& listingType = "For sale", const QString& landArea = "40,469")
    {
        exec("INSERT INTO property (ID, NUMBER, STREET, SUBURB, PROPTYPE, CLASS, \"LAND AREA\", REDUCTION, BED, BATH) "
             "VALUES (?, '        12', 'OCEAN DRIVE', 'WEMBLEY', ?, ?, ?, 480000, '4', '2')",
            {id, type, listingType, landArea});
        exec("INSERT INTO agency (ID, AGENTID, REPID, INSPECTION, \"LISTING EXPIRE\") VALUES (?, 4, 7, 'By "
             "appointment', '2026-09-30')",
            {id});
    }
    void farm(int id, const QString& set)
    {
        exec("INSERT INTO farm (ID) VALUES (?)", {id});
        exec("UPDATE farm SET " + set + " WHERE ID = ?", {id});
    }
    report::Document sheet(report::Report (*make)(const documents::ReportInput&), int id = 1)
    {
        return report::layout(make(input({id})));
    }
    // The text that follows a caption on the page (the first one after `from`, when given); empty when the caption
    // is not there or ends the page.
    static QString after(const QStringList& texts, const QString& caption, const QString& from = {})
    {
        const qsizetype at = texts.indexOf(caption, from.isEmpty() ? 0 : std::max<qsizetype>(0, texts.indexOf(from)));
        return at < 0 || at + 1 >= texts.size() ? QString() : texts.at(at + 1);
    }
    // Nothing clipped, nothing off the paper, no text over another text or a picture.
    static void expectTidy(const report::Document& d)
    {
        using Kind = report::Item::Kind;
        for (int p = 0; p < d.pageCount(); ++p) {
            const QRectF paper(QPointF(0, 0), d.page(p).size);
            const QList<report::Item>& items = d.page(p).items;
            for (qsizetype i = 0; i < items.size(); ++i) {
                const report::Item& it = items[i];
                const QRectF b = it.box.normalized();
                EXPECT_FALSE(it.clipped) << "page " << p + 1 << ": " << it.text.toStdString();
                EXPECT_TRUE(b.left() >= 0 && b.top() >= 0 && b.right() <= paper.right() + 1e-6
                    && b.bottom() <= paper.bottom() + 1e-6)
                    << "page " << p + 1 << ": " << it.text.toStdString();
                if (it.kind != Kind::Text)
                    continue;
                for (qsizetype j = 0; j < items.size(); ++j) {
                    const report::Item& other = items[j];
                    if (j == i || (other.kind != Kind::Text && other.kind != Kind::Picture))
                        continue;
                    const QRectF overlap = b.intersected(other.box.normalized());
                    EXPECT_TRUE(overlap.width() < 0.05 || overlap.height() < 0.05)
                        << "page " << p + 1 << ": " << it.text.toStdString() << " over "
                        << (other.kind == Kind::Text ? other.text.toStdString() : "a picture");
                }
            }
        }
    }
    static int pictures(const report::Document& d, int page = 0)
    {
        int n = 0;
        for (const report::Item& it : d.page(page).items)
            n += it.kind == report::Item::Kind::Picture;
        return n;
    }
    QAction* entry(const char* handler)
    {
        const QList<QAction*> actions = w->commands().actionsOf(QString::fromLatin1(handler));
        return actions.isEmpty() ? nullptr : actions.first();
    }
    // Lets a closed preview go, and what waits for that run.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
};

} // namespace

TEST(FactSheetRules, theListingTypeGivesTheHeadlineAndTheLinesUnderIt)
{
    const QDate saturday(2026, 6, 6);
    struct Case {
        const char* listingType;
        const char* headline;
        const char* subtitle;
        const char* valueCaption;
        const char* date;
        const char* timeCaption;
    } cases[] = {
        {"For sale", "FOR SALE", "", "", "", ""}, // a plain sale shows no price line
        {"expression of INTEREST", "FOR SALE", "Expression of Interest", "Closing", "06/06/2026", ""},
        {"Tender", "FOR SALE", "By Tender", "Closing", "06/06/2026", ""},
        {"Tender or negotiation", "FOR SALE", "By Negotiation", "", "", ""}, // the later match wins
        {"AUCTION", "AUCTION", "", "Auction", "Saturday, 6 June 2026", "Time"},
        {"Auction", "AUCTION", "", "Auction", "Saturday, 6 June 2026", "Time"},
    };
    for (const Case& c : cases) {
        const documents::SaleMethod m
            = documents::saleMethod(QString::fromLatin1(c.listingType), "On site", saturday, "11:00 AM");
        SCOPED_TRACE(c.listingType);
        EXPECT_EQ(m.headline, c.headline);
        EXPECT_EQ(m.subtitle, c.subtitle);
        EXPECT_EQ(m.valueCaption, c.valueCaption);
        EXPECT_EQ(m.value, *c.valueCaption ? "On site" : "");
        EXPECT_EQ(m.date, c.date);
        EXPECT_EQ(m.time, *c.date ? "11:00 AM" : "");
        EXPECT_EQ(m.timeCaption, c.timeCaption);
        // The headline and the second disclaimer go together, whatever the case.
        EXPECT_EQ(m.auction, documents::isAuction(QString::fromLatin1(c.listingType)));
    }
    EXPECT_EQ(documents::saleMethod("By negotiation", {}, {}, {}).caption(), "By Negotiation");
    EXPECT_EQ(documents::saleMethod("Auction", "On site", {}, "11:00 AM").date, "");
}

TEST(FactSheetRules, landAreaAndRainfallConvertOnlyWhatIsANumber)
{
    EXPECT_EQ(documents::landAreaText("40,469", "   Acres"), "4.05 ha   10.00   Acres");
    EXPECT_EQ(documents::landAreaText("1,000,000", "    Acres"), "100.00 ha   247.10    Acres");
    EXPECT_EQ(documents::landAreaText("", "   Acres"), "");
    // Free text stands as it was typed, rather than ending the page.
    EXPECT_EQ(documents::landAreaText("About 40 acres", "   Acres"), "About 40 acres");

    EXPECT_EQ(documents::rainfallMm(500.0), "500");
    EXPECT_EQ(documents::rainfallInches(500.0), "20");
    EXPECT_EQ(documents::rainfallInches(510.0), "20.4");
    EXPECT_EQ(documents::rainfallInches(0.0), "");
    EXPECT_EQ(documents::rainfallInches(Value()), "");
}

TEST_F(FactSheets, theResidentialSheetPrintsWhatTheListingHas)
{
    property(1, "Residential", "For sale by negotiation");
    exec("UPDATE property SET LIST = 500000, LISTED = '2026-03-02', SALE1 = 410000, SOLD1 = '2019-11-04', FAMILY = 1, "
         "POOL = 1, SEWARAGE = 1, RENTVALUE = 2100 WHERE ID = 1");
    exec("INSERT INTO resad (ID, PATIO, HWSS, COUNCIL, RATES, WATER) VALUES (1, 1, 1, 'City of Stirling', 1850, 940)");
    exec("INSERT INTO admin (ID, SALEBOARD, LISTNO) VALUES (1, 1, 318)");
    exec("INSERT INTO name (NAMEID, \"NAME 1\", HOME) VALUES (3, 'Ann Lee', '9444 1234')");
    exec("UPDATE property SET NAMEID = 3 WHERE ID = 1");

    const report::Document d = sheet(documents::TFactsheetDlg);
    ASSERT_EQ(d.pageCount(), 1);
    const QStringList t = d.texts(0);
    EXPECT_EQ(
        t.mid(0, 4), QStringList({"Property fact sheet", "12 OCEAN DRIVE WEMBLEY", "By Negotiation", "$ 480,000"}));
    // Only the features the property has, in their columns' order, and the sign it has.
    const qsizetype family = t.indexOf("Family");
    ASSERT_GE(family, 0);
    EXPECT_TRUE(t.contains("Sign on property"));
    for (const char* present : {"Pool", "Patio", "HWS solar", "Sewer"})
        EXPECT_GT(t.indexOf(present), family) << present;
    for (const char* absent : {"Games", "Study", "Kitchen", "Bore", "Septic"})
        EXPECT_FALSE(t.contains(absent)) << absent;
    EXPECT_EQ(after(t, "Council rates"), "$ 1,850");
    EXPECT_EQ(after(t, "Water rates"), "$ 940");
    EXPECT_EQ(after(t, "Land area"), "40,469 Sqm");
    EXPECT_EQ(after(t, "Owners"), "Ann Lee");
    EXPECT_EQ(after(t, "Home"), "9444 1234");
    EXPECT_EQ(after(t, "List price"), "$ 500,000");
    EXPECT_EQ(after(t, "History 1"), "$ 410,000");
    EXPECT_EQ(after(t, "Rent per month"), "$ 2,100");
    EXPECT_EQ(after(t, "Listing No"), "318");
    EXPECT_EQ(after(t, "Expiry date"), "30/09/2026");
    EXPECT_EQ(after(t, "Agent"), "Coast Agents");
    EXPECT_EQ(after(t, "Sales person"), "Jo Hart");
    EXPECT_EQ(after(t, "Mobile", "Sales person"), "0400 111 222");
    EXPECT_TRUE(t.contains("Our disclaimer"));
    EXPECT_TRUE(t.contains("Printed on 29/05/2026"));
    expectTidy(d);

    // At an auction, in whatever case it is typed: the auction caption, no price, and the second disclaimer.
    exec("UPDATE property SET CLASS = 'Auction' WHERE ID = 1");
    const QStringList auction = sheet(documents::TFactsheetDlg).texts(0);
    EXPECT_EQ(auction.at(2), "AUCTION");
    EXPECT_EQ(auction.at(3), "Storeys"); // no price beside the caption
    EXPECT_TRUE(auction.contains("Auction disclaimer"));
    EXPECT_FALSE(auction.contains("Our disclaimer"));
}

TEST_F(FactSheets, theProfileTicksTheFeaturesAndFillsTheAgencyBoxesFromTheListing)
{
    property(1, "Residential");
    exec("UPDATE property SET UNIT = '         5', LOUNGE = 1, POOL = 1, REF1 = 2201 WHERE ID = 1");
    exec("INSERT INTO resad (ID, SIGN, ENSUIT, BORE) VALUES (1, 1, 1, 1)");
    const report::Document d = sheet(documents::TFactsheet1Dlg);
    ASSERT_EQ(d.pageCount(), 1);
    const QStringList t = d.texts(0);
    EXPECT_EQ(t.first(), "Property profile");
    EXPECT_EQ(after(t, "Reference number 1"), "2201");
    EXPECT_EQ(after(t, "Unit"), "5");
    EXPECT_EQ(after(t, "Number"), "12");
    EXPECT_EQ(after(t, "Agent"), "Coast Agents");
    EXPECT_EQ(after(t, "Sales person"), "Jo Hart");
    EXPECT_TRUE(t.contains("0400 111 222"));
    // Lounge, pool, ensuite and the sign: the bore has no tick on this form.
    EXPECT_EQ(t.count(QStringLiteral("\u2713")), 4);
    EXPECT_TRUE(t.join(' ').endsWith("The particulars contained herin are supplied for information only and shall not "
                                     "be taken as a representation in any respect on the part of the vendor or its "
                                     "agent"));
    expectTidy(d);
}

TEST_F(FactSheets, theRuralPagesConvertTheLandAndPrintTheRatesAndTheListsThatThePropertyHas)
{
    property(1, "Rural", "auction");
    exec("UPDATE property SET STREET = 'MOUNTAIN VIEW' WHERE ID = 1");
    farm(1,
        "AUCTION = 'On site', AUCTIONDATE = '2026-06-06', AUCTIONTIME = '11:00 AM', AVERAGERAIN = 500, CATTLE = 1, "
        "PIGS = 1, CROPANN = 1250.5, COUNCIL = 'Shire of York', PRIMBUS = 1, MACHIN = 'Two tractors'");
    exec("INSERT INTO resad (ID, COUNCIL, RATES) VALUES (1, 'Shire of York', 1500)");

    const report::Document first = sheet(documents::TPrintF0Dlg);
    ASSERT_EQ(first.pageCount(), 1);
    const QStringList t = first.texts(0);
    EXPECT_EQ(t.mid(1, 2), QStringList({"AUCTION", "MOUNTAIN VIEW"})); // after the agency's name, as it has no logo
    EXPECT_EQ(after(t, "Auction"), "On site");
    EXPECT_EQ(after(t, "Time"), "11:00 AM");
    EXPECT_EQ(after(t, "11:00 AM"), "Saturday, 6 June 2026");
    EXPECT_EQ(after(t, "Area"), "4.05 ha   10.00   Acres");
    EXPECT_EQ(after(t, "Annual rainfall"), "500 (mm)");
    EXPECT_EQ(after(t, "500 (mm)"), "20 (inch)");
    // The first page has no contact block and no disclaimer.
    EXPECT_FALSE(t.contains("Contact"));
    EXPECT_FALSE(t.contains("Auction disclaimer"));

    const QStringList s = sheet(documents::TPrintF1Dlg).texts(0);
    EXPECT_EQ(after(s, "Grazing"), "Cattle, Pigs"); // no sheep, and no comma before the first present item
    EXPECT_EQ(after(s, "Average area cropped annually"), "1,250.50 (Hectares)");
    EXPECT_EQ(after(s, "Council"), "Shire of York");
    EXPECT_EQ(after(s, "Council rates"), "$ 1,500"); // the rates, not the council's name again
    EXPECT_FALSE(s.contains("Water rates")); // no water rates stored
    EXPECT_EQ(after(s, "School"), "bus");
    EXPECT_EQ(after(s, "Plant and machinery"), "Two tractors");
    EXPECT_FALSE(s.contains("Crops ")); // nothing of the crops is included
    EXPECT_EQ(after(s, "Contact"), "Jo Hart");
    EXPECT_EQ(after(s, "Ph"), "9381 1111");
    EXPECT_EQ(after(s, "Email"), "jo@coast.example");
    EXPECT_TRUE(s.contains("Auction disclaimer"));
}

TEST_F(FactSheets, theOtherTypesPrintTheirDetailsUnderTheLogoAndAboveTheStrip)
{
    const QByteArray logo = photo(QSize(600, 150), Qt::darkBlue);
    exec("UPDATE agentid SET LOGO = ?, LOGO3 = ? WHERE AGENTID = 0", {logo, logo});
    property(1, "Life Style/Hobby Farm", "Expression of interest", "About 5 acres");
    exec("UPDATE property SET FRONTAGE = '120' WHERE ID = 1");
    farm(1, "AUCTION = 'Offers by 5pm', AUCTIONDATE = '2026-06-19', DAMS = 1, BORES = 1");
    exec("INSERT INTO resad (ID, PATIO, INSULATION, STOVE) VALUES (1, 1, 1, 1)");
    property(2, "Commercial/Industrial");
    exec("INSERT INTO cidetal (ID, \"NET LETTABLE\", SHOP, INC) VALUES (2, '1200', '300', 'Racking')");
    property(3, "Business", "Tender");
    exec("INSERT INTO business (ID, BIZNAME, TURNOVER, PROFIT) VALUES (3, 'Beach Cafe', 820000, 96000)");

    const report::Document life = sheet(documents::TPrintL0Dlg, 1);
    const QStringList l = life.texts(0);
    EXPECT_EQ(l.mid(0, 5),
        QStringList({"FOR SALE", "12 OCEAN DRIVE WEMBLEY", "Expression of Interest", "Closing", "Offers by 5pm"}));
    EXPECT_TRUE(l.contains("19/06/2026"));
    EXPECT_FALSE(l.contains("Time"));
    EXPECT_EQ(after(l, "Water"), "Dams, Bores");
    EXPECT_EQ(after(l, "Additional features"), "Patio, Insulated");
    EXPECT_EQ(after(l, "Inclusions with sale"), "Stove");
    EXPECT_EQ(after(l, "Land area"), "About 5 acres");
    EXPECT_EQ(after(l, "Frontage"), "120 Meters");
    EXPECT_EQ(after(l, "Agent"), "Coast Agents");
    EXPECT_TRUE(l.contains("Our disclaimer"));
    EXPECT_EQ(pictures(life), 2); // the logo and the strip; the property has no photo
    expectTidy(life);

    const QStringList c = sheet(documents::TPrintC0Dlg, 2).texts(0);
    EXPECT_EQ(after(c, "Net lettable"), "1200 (Sqm)");
    EXPECT_EQ(after(c, "Shop"), "300 (Sqm)");
    EXPECT_EQ(after(c, "Inclusions with sale"), "Racking");
    EXPECT_EQ(after(c, "Address"), "1 Beach Road, COTTESLOE");

    const QStringList b = sheet(documents::TPrintB0Dlg, 3).texts(0);
    EXPECT_EQ(b.at(2), "By Tender");
    EXPECT_EQ(after(b, "Business name"), "Beach Cafe");
    EXPECT_EQ(after(b, "Turnover"), "$ 820,000");
    EXPECT_EQ(after(b, "Net profit"), "$ 96,000");
}

TEST_F(FactSheets, everySheetIsATidyPageWithoutDetailRowsAndGrowsTidilyWithLongText)
{
    exec("INSERT INTO property (ID, STREET) VALUES (1, 'BARE STREET')");
    const QList<report::Report (*)(const documents::ReportInput&)> sheets {documents::TFactsheetDlg,
        documents::TFactsheet1Dlg, documents::TPrintF0Dlg, documents::TPrintF1Dlg, documents::TPrintC0Dlg,
        documents::TPrintB0Dlg, documents::TPrintL0Dlg};
    for (auto make : sheets) {
        const report::Document d = sheet(make);
        SCOPED_TRACE(d.title().toStdString());
        EXPECT_EQ(d.pageCount(), 1);
        expectTidy(d);
    }

    // Notes and disclaimers of several pages run on to further pages, whole lines, inside the paper.
    const QString essay = QString("A home of light and space, close to the beach and the shops. ").repeated(160);
    exec("INSERT INTO notes (ID, \"PROPERTY NOTES\") VALUES (1, ?)", {essay});
    exec("INSERT INTO admin (ID, PROPDES) VALUES (1, ?)", {essay});
    exec("UPDATE agentid SET DISCLAIM = ? WHERE AGENTID = 0", {essay});
    for (auto make : sheets) {
        const report::Document d = sheet(make);
        SCOPED_TRACE(d.title().toStdString());
        expectTidy(d);
        EXPECT_GE(d.pageCount(), 2);
    }
}

TEST_F(FactSheets, theFactSheetEntryChoosesBySheetTypeAndOpensTheSecondRuralPageWhenTheFirstCloses)
{
    QDir(root.path()).mkpath("images");
    QFile file(root.path("images/ocean.jpg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(photo(QSize(800, 600)));
    file.close();
    property(1, "Rural");
    exec("INSERT INTO housepic (ID, NAME) VALUES (1, ?)", {root.path("images/ocean.jpg")});
    open();
    QAction* fact = entry("BtnfactClick");
    QAction* profile = entry("listauthorityClick");
    ASSERT_TRUE(fact && profile);
    ASSERT_TRUE(fact->isEnabled());

    // No property shown: nothing opens.
    fact->trigger();
    profile->trigger();
    EXPECT_TRUE(previews().isEmpty());

    showProperties();
    fact->trigger();
    ASSERT_EQ(previews().size(), 1);
    report::TSimplePreviewDlg* first = previews().first();
    EXPECT_EQ(first->document().title(), "Rural fact sheet");
    EXPECT_FALSE(first->action("TBNext")->isVisible());
    EXPECT_EQ(pictures(first->document()), 1); // the photo, in its page's proportion
    first->close();
    settle();
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(previews().first()->document().title(), "Rural fact sheet, page 2");
    EXPECT_TRUE(previews().first()->action("TBNext")->isVisible());
    previews().first()->close();
    settle();

    // The profile, whatever the type.
    profile->trigger();
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(previews().first()->document().title(), "Property profile");
    previews().first()->close();
    settle();

    // A type the agency has no sheet for opens nothing; an empty type is a residential property.
    exec("UPDATE property SET PROPTYPE = 'Industrial unit' WHERE ID = 1");
    data().propertyTable.refresh();
    fact->trigger();
    EXPECT_TRUE(previews().isEmpty());
    exec("UPDATE property SET PROPTYPE = NULL WHERE ID = 1");
    data().propertyTable.refresh();
    fact->trigger();
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(previews().first()->document().title(), "Property fact sheet");
}
