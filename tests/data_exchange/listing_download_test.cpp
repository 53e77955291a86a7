// The listing and sales download: the requests of a suburb list, the records merged into the properties, the
// listing and sale date steps, the appraisal plan, and what a failed answer or a bad record leaves.
#include "data_exchange/feeds/feed_run.h"
#include "data_exchange/feeds/feed_service.h"
#include "data_exchange/feeds/feed_state.h"
#include "data_exchange/qorva/listing_download.h"
#include "documents/office_desk.h"
#include "feed_lines.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/inifile.h"
#include "platform/base/textfile.h"
#include "service_address.h"
#include "support/http_peer.h"
#include "support/temp_root.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <map>
#include <random>

namespace q::data_exchange {
namespace {

using Fields = std::map<int, QString>;

// The feed: 30 fields a line, the given slots filled.
QByteArray feed(const QList<Fields>& records)
{
    return test::csvFile("LISTNO,LISTED,X,PRICE,AGENCY,PHONE,REP,REPPHONE,ADDRESS,SUBURB\r\n", 30, records);
}

// A listing of the given number at 12 SMITH ST, Ashvale, by the agency Brookmere Realty.
Fields listing(const char* listNo, const char* listed, const char* price, const char* address = "12 SMITH ST")
{
    return {{1, QString::fromLatin1(listNo)}, {2, QString::fromLatin1(listed)}, {4, QString::fromLatin1(price)},
        {5, QStringLiteral("BROOKMERE REALTY")}, {6, QStringLiteral("9444 1000")}, {7, QStringLiteral("JANE ROE")},
        {8, QStringLiteral("0400 111 222")}, {9, QString::fromLatin1(address)}, {10, QStringLiteral("ASHVALE")},
        {11, QStringLiteral("H")}, {12, QStringLiteral("3")}, {13, QStringLiteral("2")}, {15, QStringLiteral("700.5")},
        {18, QStringLiteral("1985")}, {19, QString::fromLatin1(listNo) + QStringLiteral("/1")},
        {20, QStringLiteral("A fine home")}, {21, QStringLiteral("Pool, B T, Garage: 2, Water Closets: 2")},
        {22, QStringLiteral("R20")}};
}

struct ListingDownloadTest : ::testing::Test {
    FixedClock clock {QDateTime(QDate(2026, 12, 29), QTime(9, 0))};
    test::TempRoot root;
    std::unique_ptr<db::Database> db = root.open();

    ListingDownloadTest()
    {
        setClock(&clock);
        feedState() = {};
        db->exec(QStringLiteral("INSERT INTO agents (AGENTID, AGENT) VALUES (0, 'OUR AGENCY')"));
        db->exec(QStringLiteral("INSERT INTO agentid (AGENTID, IMAGEDIR1) VALUES (0, 'YES')"));
        db->exec(QStringLiteral("INSERT INTO qorvasuburbs (SUBID, SUBNAME) VALUES (411, 'Ashvale'), "
                                "(412, 'North Brookmere')"));
    }
    ~ListingDownloadTest() override
    {
        setClock(nullptr);
        feedState() = {};
    }

    FeedRun process(const QByteArray& answer, ListingMode mode = ListingMode::Listings)
    {
        FeedRun run;
        ListingDownload download(*db, root.root(), mode, 0);
        download.startFiles();
        download.processMLSdata(answer, QStringLiteral("Ashvale"), run, {});
        download.finishFiles();
        return run;
    }
    qint64 count(const char* table)
    {
        return db->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))).toInteger();
    }
    Value property(const char* field, qint64 id = 1)
    {
        return db->scalar(
            QStringLiteral("SELECT \"%1\" FROM property WHERE ID = ?").arg(QString::fromLatin1(field)), {id});
    }
    QStringList lines(const char* file) { return readTextLinesIfAny(root.path(QString::fromLatin1(file))); }
    // The data service on loopback, answering by `routes` with the feed file "answer.csv".
    QTemporaryDir service;
    std::unique_ptr<test::HttpPeer> peer;
    void serve(const QByteArray& routes, const QByteArray& answer)
    {
        auto write = [&](const char* name, const QByteArray& bytes) {
            QFile f(service.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        write("routes.txt", routes);
        write("answer.csv", answer);
        peer = std::make_unique<test::HttpPeer>(service.path());
        ASSERT_TRUE(peer->running());
        test::useService(root.root(), "qorva data address", peer->url(QString()));
        db->exec(QStringLiteral("INSERT INTO config (\"QORVA USERNAME\", \"QORVA PASSWORD\") VALUES ('Agency', "
                                "'a&b')"));
    }
    FeedRun load(ListingMode mode, const QStringList& suburbs, const FeedProgress& progress = {})
    {
        const foundation::DataRoot dataRoot = root.root(); // the fetcher keeps a reference to it
        FeedFetcher fetcher(*db, dataRoot);
        ListingDownload download(*db, root.root(), mode, 0);
        FeedRun run;
        download.load(fetcher, suburbs, QDate(2026, 9, 30), run, progress);
        download.finishFiles();
        return run;
    }
    // A known property at 12 SMITH STREET with its stored listing and sale.
    void known(const QString& listed, const QString& reduced, const Value& reduction, const QString& sold = {},
        const Value& sale = {})
    {
        auto date = [](const QString& t) { return t.isEmpty() ? Value() : Value(QDate::fromString(t, Qt::ISODate)); };
        db->exec(
            QStringLiteral("INSERT INTO property (ID, NAMEID, NUMBER, STREET, SUBURB, LISTED, REDUCED, "
                           "REDUCTION, LIST, SOLD, SALE) VALUES (1, 1, '        12', 'SMITH STREET', 'ASHVALE', ?, "
                           "?, ?, ?, ?, ?)"),
            {date(listed), date(reduced), reduction, reduction, date(sold), sale});
        db->exec(QStringLiteral("INSERT INTO name (NAMEID, ID) VALUES (1, 1)"));
    }
};

TEST_F(ListingDownloadTest, ANewListingMakesOneWholePropertyAndLoadingAgainAddsNothing)
{
    Fields first = listing("123456", "20/12/2026 10:00", "$450,000");
    first[19] = QStringLiteral("1234/567");
    QByteArray answer = feed({first,
        // Another suburb's record is walked but not merged.
        {{1, QStringLiteral("5")}, {9, QStringLiteral("1 HAY ST")}, {10, QStringLiteral("PERTH")}},
        listing("123457", "21/12/2026 10:00", "AUCTION", "UNIT 5, 14 SMITH ST")});
    // Without a title the second load finds the unit by its address.
    answer.replace("123457/1", "");
    FeedRun run = process(answer);
    EXPECT_EQ(run.read, 2);
    EXPECT_EQ(run.applied, 2);
    EXPECT_EQ(run.failed, 0);
    EXPECT_EQ(count("property"), 2);

    EXPECT_EQ(property("NUMBER").toText(), QStringLiteral("        12"));
    EXPECT_TRUE(property("UNIT").isNull());
    EXPECT_EQ(property("STREET").toText(), QStringLiteral("SMITH STREET"));
    EXPECT_EQ(property("STYLE").toText(), QStringLiteral("HOUSE"));
    EXPECT_EQ(property("LISTED").toDate(), QDate(2026, 12, 20));
    EXPECT_EQ(property("LIST").toMoney(), Money::whole(450000));
    EXPECT_EQ(property("CONSTRUCTION").toText(), QStringLiteral("BRICK/TILE"));
    EXPECT_EQ(property("PARKING").toText(), QStringLiteral("Double Garage"));
    EXPECT_EQ(property("TOILETS").toInt(), 2);
    EXPECT_TRUE(property("POOL").toBool());
    EXPECT_EQ(property("LAND AREA").toText().trimmed(), QStringLiteral("700.50"));
    EXPECT_EQ(property("AGE").toText(), QStringLiteral("41"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT VOL || '/' || FOLIO FROM title WHERE ID = 1")).toText(),
        QStringLiteral("1234/567"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT LISTNO FROM admin WHERE ID = 1")).toInteger(), 123456);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT \"PROPERTY NOTES\" FROM notes WHERE ID = 1")).toText(),
        QStringLiteral("A fine home"));

    // UNIT 5, 14 SMITH ST keeps its unit; an auction has the class and no price.
    EXPECT_EQ(property("UNIT", 2).toText().trimmed(), QStringLiteral("5"));
    EXPECT_EQ(property("NUMBER", 2).toText().trimmed(), QStringLiteral("14"));
    EXPECT_EQ(property("CLASS", 2).toText(), QStringLiteral("AUCTION"));
    EXPECT_EQ(property("LIST", 2).toMoney(), Money());

    // One line per record walked, the other suburb's empty.
    EXPECT_EQ(lines("idnumbers.txt"), (QStringList {QStringLiteral("1"), QString(), QStringLiteral("2")}));
    const QStringList report = lines("QORVAdata.csv");
    ASSERT_EQ(report.size(), 3);
    EXPECT_EQ(report.at(1),
        QStringLiteral(",12,SMITH STREET,ASHVALE,HOUSE,3,2,20/12/2026,450000,,,BROOKMERE REALTY,9444 1000,JANE ROE,"
                       "0400 111 222"));
    EXPECT_EQ(lines("QORVAnewData.csv").size(), 3);

    const qint64 people = count("name"), titles = count("title"), agencies = count("agents");
    run = process(answer);
    EXPECT_EQ(run.applied, 2);
    EXPECT_EQ(count("property"), 2);
    EXPECT_EQ(count("name"), people);
    EXPECT_EQ(count("title"), titles);
    EXPECT_EQ(count("agents"), agencies);
}

TEST_F(ListingDownloadTest, ABadRecordIsLeftOutWholeAndTheRestGoOn)
{
    FeedRun run = process(feed({listing("12X", "20/12/2026", "450000"),
        listing("55", "20/12/2026", "450000", "3 HAY ST"), listing("56", "20/12/2026", "450000", "4 HAY ST"),
        // A listing without a street makes no property (the agency's "do tpm" is off).
        {{1, QStringLiteral("57")}, {2, QStringLiteral("20/12/2026")}, {10, QStringLiteral("ASHVALE")}}}));
    EXPECT_EQ(run.read, 4);
    EXPECT_EQ(run.failed, 1);
    EXPECT_EQ(run.applied, 2);
    EXPECT_TRUE(run.firstError.contains(QStringLiteral("12X")));
    EXPECT_EQ(db->texts(QStringLiteral("SELECT NUMBER FROM property ORDER BY ID")).join(u',').remove(u' '),
        QStringLiteral("3,4"));
    EXPECT_EQ(count("title"), 2);
    EXPECT_EQ(lines("idnumbers.txt"), (QStringList {QString(), QStringLiteral("1"), QStringLiteral("2"), QString()}));
    EXPECT_EQ(lines("QORVAdata.csv").size(), 3);
}

TEST_F(ListingDownloadTest, AMonthFirstDateMakesTheWholeFileMonthFirst)
{
    process(feed({listing("1", "12/10/2026 10:00", "450000"), listing("2", "11/25/2026 10:00", "450000", "3 HAY ST")}));
    EXPECT_EQ(property("LISTED").toDate(), QDate(2026, 12, 10));
    // A date that cannot be read leaves the listing date out rather than making it today.
    process(feed({listing("3", "TBA", "450000", "9 HAY ST")}));
    EXPECT_TRUE(property("LISTED", 3).isNull());
}

// The listing date steps on a known property, each case from its stored dates.
TEST_F(ListingDownloadTest, ListingDatesMoveThePropertyThroughItsStates)
{
    struct Case {
        const char* name;
        const char* reduced; // the stored REDUCED; LISTED is the same day
        int reduction; // the stored REDUCTION
        const char* sold;
        int sale;
        const char* price; // the record's, listed on 20/12/2026
        QDate expectReduced;
        int expectReduction;
        QDate expectSold;
        int expectSale1;
    } cases[] = {
        {"unchanged after 100 days", "2026-09-11", 450000, "", 0, "450000", {2026, 9, 11}, 450000, {}, 0},
        {"new price after 100 days", "2026-09-11", 450000, "", 0, "430000", {2026, 12, 29}, 430000, {}, 0},
        {"new price within 90 days", "2026-11-01", 450000, "", 0, "440000", {2026, 12, 29}, 440000, {}, 0},
        {"sold 10 days before", "2026-06-01", 450000, "2026-12-10", 440000, "460000", {2026, 12, 29}, 460000,
            {2026, 12, 10}, 0},
        {"sold 40 days before", "2026-06-01", 450000, "2026-11-10", 440000, "460000", {2026, 12, 29}, 460000, {},
            440000},
    };
    for (const Case& c : cases) {
        db->exec(QStringLiteral("DELETE FROM property"));
        db->exec(QStringLiteral("DELETE FROM name"));
        known(QString::fromLatin1(c.reduced), QString::fromLatin1(c.reduced), Money::whole(c.reduction),
            QString::fromLatin1(c.sold), c.sale ? Value(Money::whole(c.sale)) : Value());
        FeedRun run = process(feed({listing("9", "20/12/2026 10:00", c.price)}));
        EXPECT_EQ(run.failed, 0) << c.name << run.firstError.toStdString();
        EXPECT_EQ(count("property"), 1) << c.name;
        EXPECT_EQ(property("REDUCED").toDate(), c.expectReduced) << c.name;
        EXPECT_EQ(property("REDUCTION").toMoney(), Money::whole(c.expectReduction)) << c.name;
        EXPECT_EQ(property("SOLD").isNull() ? QDate() : property("SOLD").toDate(), c.expectSold) << c.name;
        EXPECT_EQ(property("SALE1").toMoney(), Money::whole(c.expectSale1)) << c.name;
    }
}

TEST_F(ListingDownloadTest, SalesWithinNinetyDaysOfAStoredSaleAreTheSameSale)
{
    Fields sale = listing("9", "01/06/2026 10:00", "450000");
    sale[25] = QStringLiteral("20/11/2026 10:00");
    sale[26] = QStringLiteral("$440,000");
    // Under offer first: the date alone is no recorded sale, so the sale that follows is taken.
    known(QStringLiteral("2026-06-01"), QStringLiteral("2026-06-01"), Money::whole(450000));
    Fields offer = sale;
    offer[26] = QStringLiteral("UNDER OFFER");
    offer[25] = QStringLiteral("01/11/2026 10:00");
    const FeedRun offered = process(feed({offer}), ListingMode::Sales);
    EXPECT_EQ(offered.applied, 1) << offered.firstError.toStdString();
    EXPECT_EQ(property("SOLD").toDate(), QDate(2026, 11, 1));
    EXPECT_EQ(property("UNDEROFF").toDate(), QDate(2026, 11, 1));
    process(feed({sale}), ListingMode::Sales);
    EXPECT_EQ(property("SOLD").toDate(), QDate(2026, 11, 20));
    EXPECT_EQ(property("SALE").toMoney(), Money::whole(440000));
    // The same sale read again is the sale already recorded: no history entry.
    process(feed({sale}), ListingMode::Sales);
    EXPECT_EQ(property("SALE1").toMoney(), Money());

    // 50 days later is the same sale; 100 days after the stored one is a new one, the old going to the history.
    db->exec(QStringLiteral("UPDATE property SET SOLD = '2026-08-01', SALE = 400000"));
    sale[25] = QStringLiteral("20/09/2026 10:00");
    process(feed({sale}), ListingMode::Sales);
    EXPECT_EQ(property("SOLD").toDate(), QDate(2026, 8, 1));
    sale[25] = QStringLiteral("09/11/2026 10:00");
    process(feed({sale}), ListingMode::Sales);
    EXPECT_EQ(property("SOLD").toDate(), QDate(2026, 11, 9));
    EXPECT_EQ(property("SALE1").toMoney(), Money::whole(400000));
    EXPECT_EQ(property("SOLD1").toDate(), QDate(2026, 8, 1));
    const QStringList report = lines("QORVAsalesdata.csv");
    EXPECT_TRUE(report.first().contains(QStringLiteral(",list price,")));
}

TEST_F(ListingDownloadTest, TheScheduledUpdateHearsOfEachChangeWithOneCommaAfterItsMarker)
{
    const QString autoUpdate = root.path(QStringLiteral("AutoUpdate.csv"));
    feedState().AutoUpdateRunning = true;
    feedState().AutoUpdateFile = autoUpdate;
    known(QStringLiteral("2026-11-01"), QStringLiteral("2026-11-01"), Money::whole(450000));
    Fields offer = listing("8", "21/12/2026 10:00", "470000", "3 HAY ST");
    offer[25] = QStringLiteral("22/12/2026 10:00");
    offer[26] = QStringLiteral("UNDER OFFER");
    process(
        feed({listing("9", "20/12/2026 10:00", "440000"), offer, listing("7", "23/12/2026", "480000", "5 HAY ST")}));
    EXPECT_EQ(readTextLines(autoUpdate),
        (QStringList {QStringLiteral("Price Change,12 SMITH STREET ASHVALE,20/12/2026,440000"),
            QStringLiteral("Under offer,3 HAY STREET ASHVALE,21/12/2026,470000,22/12/2026,UNDER OFFER"),
            QStringLiteral(",5 HAY STREET ASHVALE,23/12/2026,480000")}));
}

// The mails the download sends, kept rather than sent.
struct KeptMail : documents::OfficeDesk {
    QList<office::MailMessage> sent;
    void send(const office::MailServer&, const office::MailMessage& message) override { sent.append(message); }
};

TEST_F(ListingDownloadTest, TheSalesDownloadsLinesAllCarryTheSale)
{
    const QString autoUpdate = root.path(QStringLiteral("AutoUpdate.csv"));
    feedState().AutoUpdateRunning = true;
    feedState().AutoUpdateFile = autoUpdate;
    // Listed more than 90 days after the last reduction, at a new price: re-listed, and sold since.
    known(QStringLiteral("2026-06-01"), QStringLiteral("2026-06-01"), Money::whole(450000));
    Fields sale = listing("9", "20/12/2026 10:00", "440000");
    sale[25] = QStringLiteral("22/12/2026 10:00");
    sale[26] = QStringLiteral("$430,000");
    process(feed({sale}), ListingMode::Sales);
    EXPECT_EQ(readTextLines(autoUpdate),
        QStringList {QStringLiteral("Re Listed,12 SMITH STREET ASHVALE,20/12/2026,440000,22/12/2026,430000")});
}

// Land area and frontage are text; PARKING follows the features; a new property has 0 toilets; a sale price
// makes the class "SALE" over an "UNDER OFFER" list price, with no under-offer date.
TEST_F(ListingDownloadTest, MeasuresParkingAndClassAreStoredAsTheFeedGivesThem)
{
    known(QStringLiteral("2026-06-01"), QStringLiteral("2026-06-01"), Money::whole(450000));
    db->exec(QStringLiteral("UPDATE property SET PARKING = 'Double Garage', TOILETS = 3, \"LAND AREA\" = '500'"));
    Fields sold = listing("9", "01/06/2026 10:00", "UNDER OFFER");
    sold[15] = QStringLiteral("2.5HA");
    sold[16] = QStringLiteral("1,012");
    sold[21] = QStringLiteral("Pool, B T");
    sold[25] = QStringLiteral("10/12/2026 10:00");
    sold[26] = QStringLiteral("$500,000");
    Fields fresh = listing("10", "20/12/2026 10:00", "450000", "3 HAY ST");
    fresh[15] = QStringLiteral("1,012");
    fresh[16] = QStringLiteral("20.5");
    fresh[21] = QStringLiteral("Pool");
    const FeedRun run = process(feed({sold, fresh}));
    EXPECT_EQ(run.failed, 0) << run.firstError.toStdString();
    EXPECT_EQ(run.applied, 2);

    EXPECT_EQ(property("CLASS").toText(), QStringLiteral("SALE"));
    EXPECT_EQ(property("SALE").toMoney(), Money::whole(500000));
    EXPECT_TRUE(property("UNDEROFF").isNull());
    EXPECT_EQ(property("LAND AREA").toText(), QStringLiteral("      2.5H"));
    EXPECT_EQ(property("FRONTAGE").toText(), QStringLiteral("     1,012"));
    EXPECT_TRUE(property("PARKING").isNull());
    EXPECT_EQ(property("TOILETS").toInt(), 3); // the features do not say

    EXPECT_EQ(property("LAND AREA", 2).toText(), QStringLiteral("  1,012.00"));
    EXPECT_EQ(property("FRONTAGE", 2).toText(), QStringLiteral("     20.50"));
    EXPECT_TRUE(property("PARKING", 2).isNull());
    EXPECT_FALSE(property("TOILETS", 2).isNull());
    EXPECT_EQ(property("TOILETS", 2).toInt(), 0);
}

// A record that fails after its report line, its scheduled-update line or its mail were made leaves none of them.
TEST_F(ListingDownloadTest, ARecordThatRollsBackReportsAndMailsNothing)
{
    KeptMail desk;
    documents::setOfficeDesk(&desk);
    const QString autoUpdate = root.path(QStringLiteral("AutoUpdate.csv"));
    feedState().AutoUpdateRunning = true;
    feedState().AutoUpdateFile = autoUpdate;
    // The last write of each record, its listing number, is refused for listing 666.
    db->exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE UPDATE OF LISTNO ON admin WHEN "
                            "CAST(NEW.LISTNO AS INTEGER) = 666 "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // An appraised property listed by another agency: its salesperson would hear of it.
    db->exec(QStringLiteral("INSERT INTO reps (REPID, AGENTID, REP, EMAIL) VALUES (7, 0, 'Sam Seller', "
                            "'sam@agency.test')"));
    known({}, {}, Value());
    db->exec(QStringLiteral("INSERT INTO activity (ID, NAMEID, \"CYCLE DESCRIPTION\") VALUES (1, 1, 'Appraisal')"));
    db->exec(QStringLiteral("INSERT INTO agency (ID, APPRAISEDBY1) VALUES (1, 7)"));

    const QByteArray answer
        = feed({listing("666", "20/12/2026 10:00", "450000"), listing("666", "20/12/2026 10:00", "460000", "3 HAY ST"),
            listing("667", "21/12/2026 10:00", "470000", "5 HAY ST")});
    const FeedRun run = process(answer);
    EXPECT_EQ(run.failed, 2);
    EXPECT_EQ(run.applied, 1);
    EXPECT_TRUE(desk.sent.isEmpty());
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT \"CYCLE DESCRIPTION\" FROM activity WHERE ID = 1")).toText(),
        QStringLiteral("Appraisal"));
    EXPECT_EQ(count("property"), 2);
    // Only the record written reports.
    const QStringList added = lines("QORVAnewData.csv");
    ASSERT_EQ(added.size(), 2);
    EXPECT_TRUE(added.at(1).startsWith(QStringLiteral(",5,HAY STREET,")));
    EXPECT_EQ(readTextLines(autoUpdate), QStringList {QStringLiteral(",5 HAY STREET ASHVALE,21/12/2026,470000")});
    documents::setOfficeDesk(nullptr);
}

TEST_F(ListingDownloadTest, AListingWithoutAStreetFetchesNoPhotos)
{
    db->exec(QStringLiteral("INSERT INTO config (\"do tpm\") VALUES (1)"));
    const QByteArray answer = feed({listing("55", "20/12/2026", "450000", " "),
        listing("56", "20/12/2026", "450000", ""), listing("57", "20/12/2026", "450000", "3 HAY ST")});
    FeedRun run;
    ListingDownload download(*db, root.root(), ListingMode::Listings, 0);
    download.startFiles();
    const QList<PhotoListing> photos = download.processMLSdata(answer, QStringLiteral("Ashvale"), run, {});
    download.finishFiles();
    // The agency's "do tpm" makes properties of all three; only the one with a street has photos to fetch.
    EXPECT_EQ(count("property"), 3);
    ASSERT_EQ(photos.size(), 1);
    EXPECT_EQ(photos.first().listingNumber, QStringLiteral("57"));
}

// A work copy that cannot be written, or a mail that cannot go, is a warning: the records are in.
TEST_F(ListingDownloadTest, WorkCopiesAndMailsThatFailAreWarnings)
{
    struct RefusingDesk : documents::OfficeDesk {
        void send(const office::MailServer&, const office::MailMessage&) override
        {
            throw Error(QStringLiteral("The mail server does not answer."));
        }
    } desk;
    documents::setOfficeDesk(&desk);
    db->exec(QStringLiteral("INSERT INTO reps (REPID, AGENTID, REP, EMAIL) VALUES (7, 0, 'Sam Seller', "
                            "'sam@agency.test')"));
    known({}, {}, Value());
    db->exec(QStringLiteral("INSERT INTO activity (ID, NAMEID, \"CYCLE DESCRIPTION\") VALUES (1, 1, 'Appraisal')"));
    db->exec(QStringLiteral("INSERT INTO agency (ID, APPRAISEDBY1) VALUES (1, 7)"));
    // A folder where a work copy belongs cannot be written over.
    for (const char* name : {"QORVA1.txt", "idnumbers.txt"})
        ASSERT_TRUE(QDir().mkpath(root.path(QString::fromLatin1(name)) + QStringLiteral("/x")));

    const FeedRun run = process(
        feed({listing("9", "20/12/2026 10:00", "450000"), listing("10", "20/12/2026 10:00", "450000", "3 HAY ST")}));
    EXPECT_EQ(run.applied, 2);
    EXPECT_EQ(run.failed, 0);
    EXPECT_TRUE(run.failures.isEmpty()) << run.failures.join(u'\n').toStdString();
    ASSERT_EQ(run.warnings.size(), 3) << run.warnings.join(u'\n').toStdString();
    EXPECT_TRUE(run.warnings.last().startsWith(QStringLiteral("The appraisal mail to sam@agency.test was not sent")));
    EXPECT_EQ(count("property"), 2);
    EXPECT_EQ(lines("QORVAdata.csv").size(), 3);
    EXPECT_TRUE(lines("QORVA.txt").first().startsWith(QStringLiteral("LISTNO")));
    documents::setOfficeDesk(nullptr);
}

TEST_F(ListingDownloadTest, AnAppraisedPropertyLeavesItsPlanWhenListed)
{
    KeptMail desk;
    documents::setOfficeDesk(&desk);
    // The listing plan's one step falls two weeks after the listing date.
    db->exec(QStringLiteral("INSERT INTO cycle (NAME, CONTACT, ACTION, ACTIVITY, SEQUENCE) VALUES ('LISTING', "
                            "'2 WEEK', 'CALL', 'Call the vendor', '2000-01-01')"));
    db->exec(QStringLiteral("INSERT INTO reps (REPID, AGENTID, REP, EMAIL) VALUES (7, 0, 'Sam Seller', "
                            "'sam@agency.test')"));
    struct Case {
        const char* agency;
        Value appraiser;
        const char* plan; // afterwards
        int mails;
    } cases[] = {
        {"OUR AGENCY", 7, "LISTING", 0},
        {"BROOKMERE REALTY", 7, "", 1},
        // No salesperson to tell: the plan goes all the same.
        {"BROOKMERE REALTY", Value(), "", 0},
    };
    for (const Case& c : cases) {
        for (const char* table : {"property", "activity", "name", "task", "agency", "mailaddr"})
            db->exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        desk.sent.clear();
        known({}, {}, Value());
        db->exec(QStringLiteral("INSERT INTO activity (ID, NAMEID, \"CYCLE DESCRIPTION\") VALUES (1, 1, "
                                "'Appraisal')"));
        db->exec(QStringLiteral("INSERT INTO agency (ID, APPRAISEDBY1) VALUES (1, ?)"), {c.appraiser});
        db->exec(QStringLiteral("INSERT INTO mailaddr (NAMEID, DEAR) VALUES (1, 'John')"));
        Fields f = listing("9", "20/12/2026 10:00", "450000");
        f[5] = QString::fromLatin1(c.agency);
        const FeedRun run = process(feed({f}));
        EXPECT_EQ(run.failed, 0) << c.agency << run.firstError.toStdString();
        EXPECT_TRUE(run.failures.isEmpty()) << c.agency;
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT \"CYCLE DESCRIPTION\" FROM activity WHERE ID = 1")).toText(),
            QString::fromLatin1(c.plan))
            << c.agency;
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM task WHERE PROJECT = 'LISTING'")).toInteger(),
            QString::fromLatin1(c.plan).isEmpty() ? 0 : 1)
            << c.agency;
        ASSERT_EQ(desk.sent.size(), c.mails) << c.agency;
        if (c.mails) {
            EXPECT_EQ(desk.sent.first().to, QStringList {QStringLiteral("sam@agency.test")});
            EXPECT_EQ(
                desk.sent.first().subject, QStringLiteral("Appraised property now lisetd with another agent ..."));
            EXPECT_TRUE(desk.sent.first().body.startsWith(
                QStringLiteral("Unfortunately John of 12 SMITH STREET ASHVALE have listed their property with "
                               "BROOKMERE REALTY for ")))
                << desk.sent.first().body.toStdString();
            EXPECT_TRUE(desk.sent.first().body.contains(QStringLiteral(" on Sunday, 20 December 2026. The appraisal")));
        }
    }
    documents::setOfficeDesk(nullptr);
}

// Random slots through the whole record step: every record of the suburb is merged or counted as failed, and none
// leaves half a property behind.
TEST_F(ListingDownloadTest, RandomRecordsAreMergedOrLeftOutWhole)
{
    std::mt19937 random(1229);
    const char* pieces[] = {"12", "5/12", "LOT", "UNIT", "&", ",", "-", "SMITH", "ST", "1960S", "N", "700.5", "X",
        "$450,000", "450K", "UNDER OFFER", "AUCTION", "1234/567", "20/12/2026 10:00", "13/13/2026", "\"", " "};
    QList<Fields> records;
    for (int i = 0; i < 300; ++i) {
        Fields f = listing("1", "20/12/2026 10:00", "450000");
        for (int k : {1, 2, 4, 9, 11, 12, 15, 16, 18, 19, 21, 25, 26}) {
            QString v;
            for (int n = static_cast<int>(random() % 3); n >= 0; --n)
                v += QString::fromLatin1(pieces[random() % std::size(pieces)]) + (random() % 2 ? " " : "");
            f[k] = v;
        }
        f[10] = QStringLiteral("ASHVALE");
        records.append(f);
    }
    const FeedRun run = process(feed(records));
    EXPECT_EQ(run.applied + run.failed, run.read);
    EXPECT_GT(run.applied, 0) << run.firstError.toStdString();
    // Every property made has its detail rows: none is half made.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM property P WHERE NOT EXISTS (SELECT 1 FROM title T "
                                        "WHERE T.ID = P.ID) OR NOT EXISTS (SELECT 1 FROM admin A WHERE A.ID = P.ID)"))
                  .toInteger(),
        0);
}

TEST_F(ListingDownloadTest, ASuburbListAsksForEachKnownSuburbAndOnlyGoodAnswersCount)
{
    serve("suburb=411\t200\tanswer.csv\nsuburb=412\t500\tanswer.csv\n",
        feed({listing("123456", "20/12/2026 10:00", "450000")}));
    const FeedRun run = load(ListingMode::Listings,
        {QStringLiteral("Ashvale"), QStringLiteral("Nowhere"), QStringLiteral("North Brookmere")});

    const QStringList asked = readTextLines(service.filePath(QStringLiteral("requests.log")));
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked.at(0).startsWith(QStringLiteral("/default.aspx?rt=data_house&un=agency&pw=a%26b&status=US&"
                                                      "suburb=411&start=2-July-2026&end=29-December-2026&dfile=")))
        << asked.at(0).toStdString();
    EXPECT_TRUE(asked.at(1).contains(QStringLiteral("suburb=412")));
    EXPECT_EQ(count("property"), 1);
    EXPECT_TRUE(feedState().DataImported);
    // The unknown suburb and the error page are named; neither names the address.
    ASSERT_EQ(run.failures.size(), 2);
    EXPECT_TRUE(run.failures.at(0).startsWith(QStringLiteral("Nowhere")));
    EXPECT_TRUE(run.failures.at(1).startsWith(QStringLiteral("North Brookmere")));
    EXPECT_FALSE(run.failures.join(u' ').contains(QStringLiteral("a%26b")));
    EXPECT_TRUE(
        readTextLines(root.path(QStringLiteral("text files/mysuburbs.txt"))).contains(QStringLiteral("Ashvale")));
    // The raw answer of the last good request is kept for whoever looks.
    EXPECT_TRUE(readTextLines(root.path(QStringLiteral("QORVA.txt"))).first().startsWith(QStringLiteral("LISTNO")));
}

// What the window's status line and progress show of a sales run; photos asked for with no image host are a
// warning, not a failed download.
TEST_F(ListingDownloadTest, TheStatusLineFollowsTheRun)
{
    serve("suburb=411\t200\tanswer.csv\n",
        feed({listing("9", "20/12/2026 10:00", "450000"),
            {{1, QStringLiteral("5")}, {9, QStringLiteral("1 HAY ST")}, {10, QStringLiteral("PERTH")}}}));
    db->exec(QStringLiteral("UPDATE agentid SET IMAGEDIR1 = NULL, IMAGEDIR2 = 'YES'"));
    QStringList statuses, steps;
    FeedProgress progress;
    progress.status = [&](const QString& text) { statuses.append(text); };
    progress.step = [&](const QString& text) { steps.append(text); };
    const FeedRun run = load(ListingMode::Sales, {QStringLiteral("Ashvale")}, progress);
    EXPECT_EQ(statuses,
        (QStringList {QStringLiteral("Requesting Sales Data..Ashvale"),
            QStringLiteral("Requesting Sales data..Ashvale"), QStringLiteral("Processing data"),
            QStringLiteral("Processing data - 12 SMITH ST"), QStringLiteral("Processing data - 1 HAY ST"),
            QStringLiteral("Date format - dd/mm/yyyy")}));
    // Only the suburb's records, as the record step leaves them.
    EXPECT_EQ(steps, QStringList {QStringLiteral("12 SMITH STREET ASHVALE")});
    EXPECT_EQ(run.applied, 1);
    EXPECT_TRUE(run.failures.isEmpty()) << run.failures.join(u'\n').toStdString();
    ASSERT_EQ(run.warnings.size(), 1);
    EXPECT_TRUE(run.warnings.first().contains(QStringLiteral("qorva image address")))
        << run.warnings.first().toStdString();
}

} // namespace
} // namespace q::data_exchange
