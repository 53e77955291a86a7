// The valuer-general sales download: the preparation of a record's slots, the requests of each suburb, and what
// a sale does to a known or an unknown property.
#include "data_exchange/feeds/feed_reading.h"
#include "data_exchange/feeds/feed_service.h"
#include "data_exchange/feeds/feed_state.h"
#include "data_exchange/qorva/vgo_download.h"
#include "data_exchange/qorva/vgo_window.h"
#include "feed_lines.h"
#include "foundation/services.h"
#include "platform/base/clock.h"
#include "platform/base/inifile.h"
#include "platform/base/textfile.h"
#include "platform/ui/scripted_prompts.h"
#include "support/http_peer.h"
#include "support/main_fixture.h"
#include "support/temp_root.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <map>

namespace q::data_exchange {
namespace {

using Slots = std::map<int, QString>;

// The download's file: 66 fields a line, the given slots filled.
QByteArray feedFile(const QList<Slots>& records)
{
    return test::csvFile("street_no,street_name,street_type,suburb\r\n", 66, records);
}

FeedRecord record(const Slots& values)
{
    const QList<FeedRecord> records
        = splitRecords(cleanCopy(feedFile({values}), vgoFeedLayout()).text, vgoFeedLayout());
    return records.value(0);
}

// A sale in Karrinyup of a house on title 1234/567.
Slots karrinyupSale()
{
    return {{1, QStringLiteral("12")}, {2, QStringLiteral("SMITH")}, {3, QStringLiteral("ST")},
        {4, QStringLiteral("KARRINYUP")}, {7, QStringLiteral("123D45678")}, {9, QStringLiteral("812.5")},
        {11, QStringLiteral("1234/567")}, {12, QStringLiteral("0")}, {14, QStringLiteral("R20")},
        {17, QStringLiteral("H")}, {18, QStringLiteral("SMITH, JOHN")}, {19, QStringLiteral("SMITH, MARY")},
        {22, QStringLiteral("450,000")}, {23, QStringLiteral("01/03/2008 0:00:00")}, {27, QStringLiteral("300000")},
        {28, QStringLiteral("05/06/2001 0:00:00")}, {37, QStringLiteral("BRICK")}, {38, QStringLiteral("TILE")},
        {40, QStringLiteral("1985")}, {41, QStringLiteral("4")}, {42, QStringLiteral("0")}, {43, QStringLiteral("2")},
        {48, QStringLiteral("1")}, {49, QStringLiteral("0")}, {52, QStringLiteral("1")}, {53, QStringLiteral("1")},
        {60, QString()}};
}

TEST(VgoRecord, SlotsArePreparedAsTheMergeReadsThem)
{
    struct Case {
        Slots slots;
        QString VgoSale::*field;
        QString expected;
    };
    const Case cases[] = {
        {{{17, QStringLiteral("H")}}, &VgoSale::propertyType, QStringLiteral("HOUSE")},
        {{{17, QStringLiteral("F")}}, &VgoSale::propertyType, QStringLiteral("F")},
        {{{2, QStringLiteral("SMITH")}, {3, QStringLiteral("ST")}}, &VgoSale::street, QStringLiteral("SMITH STREET")},
        {{{2, QStringLiteral("MARJORIE A")}}, &VgoSale::street, QStringLiteral("MARJORIE AVENUE")},
        {{{11, QStringLiteral("1234/567")}}, &VgoSale::volume, QStringLiteral("1234")},
        {{{11, QStringLiteral("1234/567")}}, &VgoSale::folio, QStringLiteral("567")},
        {{{11, QStringLiteral("567")}}, &VgoSale::volume, QString()},
        {{{11, QStringLiteral("567")}}, &VgoSale::folio, QStringLiteral("567")},
        {{{7, QStringLiteral("123D45678")}}, &VgoSale::allotment, QStringLiteral("123")},
        {{{7, QStringLiteral("123D45678")}}, &VgoSale::plan, QStringLiteral("D45678")},
        {{{23, QStringLiteral("3/25/2008 0:00:00")}}, &VgoSale::date, QStringLiteral("3/25/2008")},
        {{{23, QStringLiteral("25/03/2008")}}, &VgoSale::date, QStringLiteral("25/03/2008")},
        {{{23, QStringLiteral("// 0:00:00")}}, &VgoSale::date, QString()},
        {{{23, QStringLiteral("nil 0:00:00")}}, &VgoSale::date, QString()},
        {{{22, QStringLiteral("450,000")}}, &VgoSale::price, QStringLiteral("450000")},
        {{{1, QStringLiteral("12A")}, {12, QStringLiteral("5")}}, &VgoSale::streetNumber, QStringLiteral("5/12A")},
        {{{1, QStringLiteral("12A")}, {12, QStringLiteral("0")}}, &VgoSale::streetNumber, QStringLiteral("12A")},
        {{{4, QStringLiteral("karrinyup")}}, &VgoSale::suburb, QStringLiteral("KARRINYUP")},
    };
    for (const Case& c : cases) {
        const VgoSale sale = prepareVgoRecord(record(c.slots));
        EXPECT_EQ(sale.*c.field, c.expected) << c.slots.begin()->second.toStdString();
    }
}

struct VgoDownloadTest : ::testing::Test {
    test::TempRoot root;
    std::unique_ptr<db::Database> db = root.open();
    QTemporaryDir feeds;
    const QDateTime now {QDate(2008, 6, 15), QTime(10, 0)};

    VgoDownloadTest()
    {
        db->exec(
            QStringLiteral("INSERT INTO config (\"QORVA USERNAME\", \"QORVA PASSWORD\") VALUES ('Agent', 'p&ss w')"));
        db->exec(QStringLiteral("INSERT INTO agentid (AGENTID, EXTERNALID) VALUES (0, '12-0')"));
        feedHttpSettings().timeout = std::chrono::milliseconds(3000);
        feedState() = {};
    }

    void writeFeed(const QString& name, const QByteArray& bytes)
    {
        QFile f(feeds.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void pointAt(const test::HttpPeer& peer)
    {
        IniFile ini = IniFile::load(root.root().servicesFile());
        ini.setValue(QStringLiteral("data services"), QStringLiteral("qorva data address"), peer.url(QString()));
        ini.save(root.root().servicesFile());
    }
    VgoDownloadSettings settings() const { return {QDate(2008, 3, 15), false, 0, now}; }
    QString value(const QString& sql) { return db->scalar(sql).toText(); }
    int count(const char* table)
    {
        return int(db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInteger());
    }
    QByteArray file(const QString& name)
    {
        QFile f(root.path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(VgoDownloadTest, EachSuburbIsRequestedAndOnlyItsOwnSalesAreMerged)
{
    Slots otherSuburb = karrinyupSale();
    otherSuburb[4] = QStringLiteral("ASHVALE");
    otherSuburb[11] = QStringLiteral("999/1");
    Slots badPrice = karrinyupSale();
    badPrice[1] = QStringLiteral("14");
    badPrice[11] = QStringLiteral("1234/568");
    badPrice[22] = QStringLiteral("12X");
    writeFeed(QStringLiteral("karrinyup.csv"), feedFile({karrinyupSale(), otherSuburb, badPrice}));
    writeFeed(QStringLiteral("routes.txt"),
        "rt=vgo_download.*sub=Karrinyup\t200\tkarrinyup.csv\nrt=vgo_download.*sub=Scarborough\t500\t-\n");
    test::HttpPeer peer(feeds.path());
    ASSERT_TRUE(peer.running());
    pointAt(peer);

    for (int pass = 0; pass < 2; ++pass) {
        FeedRun run;
        VgoDownload download(*db, root.root(), settings());
        download.start();
        for (const QString& suburb : {QStringLiteral("KARRINYUP"), QStringLiteral(" SCARBOROUGH")})
            download.loadSuburb(suburb, run, {});
        download.finish();

        EXPECT_EQ(run.read, 2);
        EXPECT_EQ(run.applied, 1);
        EXPECT_EQ(run.failed, 1);
        ASSERT_EQ(run.failures.size(), 1);
        EXPECT_TRUE(run.failures.first().startsWith(QStringLiteral("SCARBOROUGH: ")))
            << run.failures.first().toStdString();
        EXPECT_FALSE(run.failures.first().contains(QStringLiteral("p&ss")));
        EXPECT_TRUE(feedState().DataImported);
        // Loading the same sales again adds nothing.
        EXPECT_EQ(count("property"), 1);
        EXPECT_EQ(count("title"), 1);
        EXPECT_EQ(count("name"), 1);
        EXPECT_EQ(count("mailaddr"), 1);
    }

    const QStringList log = readTextLines(feeds.filePath(QStringLiteral("requests.log")));
    ASSERT_EQ(log.size(), 4);
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("/default.aspx?rt=vgo_download&un=agent&an=12-0&bn=0&pw=p%26ss%20w"
                                                 "&sub=Karrinyup&sMonth=3&sYear=2008&eMonth=6&eYear=2008&dfile=")))
        << log[0].toStdString();
    EXPECT_TRUE(log[1].contains(QStringLiteral("&sub=Scarborough&"))) << log[1].toStdString();

    EXPECT_EQ(value(QStringLiteral(
                  "SELECT IFNULL(UNIT, '') || '|' || NUMBER || '|' || STREET || '|' || SUBURB || '|' || STYLE "
                  "|| '|' || CONSTRUCTION || '|' || BED || '|' || BATH || '|' || \"LAND AREA\" "
                  "FROM property")),
        QStringLiteral("|        12|SMITH STREET|KARRINYUP|House|Brick/Tile|4|2|    812.50"));
    EXPECT_EQ(value(QStringLiteral("SELECT SALE || '|' || SOLD || '|' || SALE1 || '|' || SOLD1 || '|' || FAMILY || "
                                   "STUDY || POOL FROM property")),
        QStringLiteral("450000|2008-03-01|300000|2001-06-05|010"));
    EXPECT_EQ(value(QStringLiteral("SELECT VOL || '|' || FOLIO || '|' || LOT0 || '|' || PDS || '|' || ID FROM title")),
        QStringLiteral("1234|567|123|D45678|1"));
    EXPECT_EQ(
        value(QStringLiteral("SELECT ENSUIT || KITCHEN || LAUNDRY FROM resad WHERE ID = 1")), QStringLiteral("011"));
    EXPECT_EQ(value(QStringLiteral("SELECT N.\"NAME 1\" || '|' || N.\"NAME 2\" FROM name N, property P "
                                   "WHERE P.NAMEID = N.NAMEID")),
        QStringLiteral("SMITH, JOHN|SMITH, MARY"));

    // Every sale of the suburb is reported, the failed one too; only the new property counts as new. A name
    // holding a comma stays one column.
    const QByteArray all = file(QStringLiteral("QORVAvgo.csv"));
    EXPECT_EQ(all.count("\r\n"), 2);
    EXPECT_TRUE(
        all.startsWith(",12,SMITH STREET,KARRINYUP,HOUSE,01/03/2008,450000,\"SMITH, JOHN\",\"SMITH, MARY\"\r\n"))
        << all.toStdString();
    // The second run found the property it made.
    EXPECT_EQ(file(QStringLiteral("QORVAnewvgo.csv")), QByteArray());
    EXPECT_TRUE(
        readTextLines(root.path(QStringLiteral("text files/mysuburbs.txt"))).contains(QStringLiteral("Scarborough")));
}

TEST_F(VgoDownloadTest, ALaterSaleOfAKnownPropertyMovesTheOldOneIntoHistoryAndChangesTheOwner)
{
    db->exec(QStringLiteral("INSERT INTO property (ID, NAMEID, UNIT, NUMBER, STREET, SUBURB, SALE, SOLD, BED, "
                            "\"LAND AREA\", STYLE) VALUES (7, 3, NULL, '        12', 'SMITH STREET', 'KARRINYUP', "
                            "390000, '2008-01-10', '3', '    812.00', 'Villa')"));
    db->exec(QStringLiteral("INSERT INTO name (NAMEID, ID, \"NAME 1\") VALUES (3, 7, 'BROWN, ANN')"));
    db->exec(QStringLiteral("INSERT INTO title (TID, ID, VOL, FOLIO, LOT0) VALUES (1, 7, '1234', '567', '88')"));
    Slots sale = karrinyupSale();
    sale[23] = QStringLiteral("03/01/2008 0:00:00"); // month first, as another line of the file shows
    sale[7].clear(); // no allotment: the stored one stays
    Slots monthFirst = karrinyupSale();
    monthFirst[1] = QStringLiteral("99");
    monthFirst[11] = QStringLiteral("77/1");
    monthFirst[23] = QStringLiteral("3/25/2008 0:00:00");

    FeedRun run;
    VgoDownload download(*db, root.root(), settings());
    download.start();
    download.mergeAnswer(feedFile({sale, monthFirst}), QStringLiteral("Karrinyup"), run, {});
    download.finish();
    ASSERT_EQ(run.applied, 2) << run.firstError.toStdString();

    EXPECT_EQ(value(QStringLiteral("SELECT SALE || '|' || SOLD || '|' || SALE1 || '|' || SOLD1 || '|' || ALTERED "
                                   "FROM property WHERE ID = 7")),
        QStringLiteral("450000|2008-03-01|390000|2008-01-10|1"));
    // Details the agency had stay; those it lacked are filled.
    EXPECT_EQ(value(QStringLiteral("SELECT BED || '|' || BATH || '|' || \"LAND AREA\" || '|' || STYLE FROM property "
                                   "WHERE ID = 7")),
        QStringLiteral("3|2|    812.50|Villa"));
    EXPECT_EQ(value(QStringLiteral("SELECT VOL || '|' || LOT0 || '|' || IFNULL(PDS, '') FROM title WHERE ID = 7")),
        QStringLiteral("1234|88|"));
    EXPECT_EQ(
        value(QStringLiteral("SELECT N.\"NAME 1\" FROM name N, property P WHERE P.ID = 7 AND P.NAMEID = N.NAMEID")),
        QStringLiteral("SMITH, JOHN"));
    EXPECT_EQ(file(QStringLiteral("QORVAnewvgo.csv")).count("\r\n"), 2);
}

TEST_F(VgoDownloadTest, ASaleWithinAMonthOfTheStoredOneOnlyCorrectsIt)
{
    db->exec(QStringLiteral("INSERT INTO property (ID, NAMEID, NUMBER, STREET, SUBURB, SALE, SOLD) VALUES "
                            "(7, 3, '        12', 'SMITH STREET', 'KARRINYUP', 390000, '2008-01-10')"));
    db->exec(QStringLiteral("INSERT INTO name (NAMEID, ID, \"NAME 1\", \"NAME 2\") VALUES "
                            "(3, 7, 'SMITH, JOHN', 'SMITH, MARY')"));
    db->exec(QStringLiteral("INSERT INTO title (TID, ID, VOL, FOLIO) VALUES (1, 7, '1234', '567')"));
    Slots sale = karrinyupSale();
    sale[23] = QStringLiteral("20/01/2008 0:00:00");
    FeedRun run;
    VgoDownload download(*db, root.root(), settings());
    download.start();
    download.mergeAnswer(feedFile({sale}), QStringLiteral("KARRINYUP"), run, {});
    download.finish();
    EXPECT_EQ(value(QStringLiteral("SELECT SALE || '|' || SOLD || '|' || IFNULL(SOLD1, '-') FROM property")),
        QStringLiteral("450000|2008-01-20|-"));
    EXPECT_EQ(file(QStringLiteral("QORVAnewvgo.csv")), QByteArray());
    EXPECT_EQ(count("name"), 1);
}

// Records made of awkward values: none may break the run, each is merged whole or counted as failed, and loading
// the same file again adds no property, title or person.
TEST_F(VgoDownloadTest, AwkwardRecordsAreMergedWholeOrCountedAndAddNothingTheSecondTime)
{
    const QStringList pool {QString(), QStringLiteral("0"), QStringLiteral("/"), QStringLiteral("//"),
        QStringLiteral("5/12A"), QStringLiteral("12A"), QStringLiteral("1234/567"), QStringLiteral("123D45678"),
        QStringLiteral("NIL"), QStringLiteral("3/25/2008 0:00:00"), QStringLiteral("31/02/2008 0:00:00"),
        QStringLiteral("450,000"), QStringLiteral("12X"), QStringLiteral("-5"), QStringLiteral("99999999999999999999"),
        QString(120, u'W'), QStringLiteral("H"), QStringLiteral(" "), QStringLiteral("A B"), QStringLiteral("P"),
        QStringLiteral("1.5"), QStringLiteral("SMITH, JOHN")};
    QRandomGenerator random(20080301);
    QList<Slots> records;
    for (int n = 0; n < 300; ++n) {
        Slots r;
        for (int k : {1, 2, 3, 7, 9, 11, 12, 14, 17, 18, 19, 22, 23, 27, 28, 32, 33, 37, 38, 40, 41, 42, 43, 44, 60})
            r[k] = pool.at(random.bounded(int(pool.size())));
        r[4] = random.bounded(10) == 0 ? QStringLiteral("ASHVALE") : QStringLiteral("KARRINYUP");
        records.append(r);
    }
    const QByteArray answer = feedFile(records);
    test::expectMergedWholeOrCountedOnce(*db, [&](FeedRun& run) {
        VgoDownload download(*db, root.root(), settings());
        download.start();
        download.mergeAnswer(answer, QStringLiteral("Karrinyup"), run, {});
        download.finish();
    });
}

// The scheduled update drives the same window without a person: no message, and a line of each sale in its
// report file.
TEST(VgoWindow, TheScheduledUpdateLoadsTheAgencySuburbsUnattended)
{
    test::MainFixture f;
    ui::ScriptedPrompts prompts;
    QTemporaryDir feeds;
    f.exec(QStringLiteral("INSERT INTO suburbs (SUBURB) VALUES ('Karrinyup')"));
    f.exec(QStringLiteral("INSERT INTO suburbs (SUBURB) VALUES (' ')"));
    f.exec(QStringLiteral("INSERT INTO config (\"QORVA USERNAME\") VALUES ('agent')"));
    {
        QFile routes(feeds.filePath(QStringLiteral("routes.txt")));
        ASSERT_TRUE(routes.open(QIODevice::WriteOnly));
        routes.write("rt=vgo_download.*sub=Karrinyup\t200\tkarrinyup.csv\n");
        QFile answer(feeds.filePath(QStringLiteral("karrinyup.csv")));
        ASSERT_TRUE(answer.open(QIODevice::WriteOnly));
        answer.write(feedFile({karrinyupSale()}));
    }
    test::HttpPeer peer(feeds.path());
    ASSERT_TRUE(peer.running());
    IniFile ini = IniFile::load(f.root.root().servicesFile());
    ini.setValue(QStringLiteral("data services"), QStringLiteral("qorva data address"), peer.url(QString()));
    ini.save(f.root.root().servicesFile());
    feedHttpSettings().timeout = std::chrono::milliseconds(3000);
    const QString autoUpdate = f.root.path(QStringLiteral("AutoUpdate.csv"));
    feedState() = {false, true, autoUpdate};

    QString shownSuburbs;
    QDate shownStart;
    FeedRun last;
    prompts.dialogs[QStringLiteral("QORVAvgoDlg")] = [&](QDialog* d) {
        auto* window = static_cast<TQORVAvgoDlg*>(d);
        shownSuburbs = window->suburbList();
        shownStart = window->startDate();
        window->setUnattended(true);
        window->runLoad();
        last = window->lastRun();
        EXPECT_EQ(last.applied, 1) << last.summary().toStdString();
    };
    mainwindow::MainContext c = f.context();
    QORVAVgo(c);
    feedState() = {};

    EXPECT_EQ(shownSuburbs, QStringLiteral("Karrinyup"));
    EXPECT_EQ(shownStart, today().addMonths(-3));
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_EQ(readTextLines(autoUpdate), QStringList {QStringLiteral(",12 SMITH STREET KARRINYUP,01/03/2008,450000")});
    EXPECT_EQ(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM property")).toInteger(), 1);
    EXPECT_TRUE(last.ok()) << last.summary().toStdString();

    // An update file that cannot take the lines loses them; the download is no failure for it.
    feedState() = {false, true, f.root.path(QStringLiteral("gone")) + QStringLiteral("/AutoUpdate.csv")};
    QORVAVgo(c);
    feedState() = {};
    EXPECT_TRUE(last.failures.isEmpty()) << last.summary().toStdString();
    ASSERT_EQ(last.warnings.size(), 1);
    EXPECT_TRUE(last.warnings.first().contains(QStringLiteral("lost")));
}

} // namespace
} // namespace q::data_exchange
