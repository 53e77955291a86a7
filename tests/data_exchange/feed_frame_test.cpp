// The pieces every download shares: the suburb lists, the report files, a run's records each whole or not at all,
// and the requests to the data services.
#include "data_exchange/feeds/feed_run.h"
#include "data_exchange/feeds/feed_service.h"
#include "data_exchange/feeds/feed_state.h"
#include "data_exchange/feeds/report_file.h"
#include "data_exchange/feeds/suburb_lists.h"
#include "foundation/services.h"
#include "platform/base/error.h"
#include "platform/base/inifile.h"
#include "platform/base/textfile.h"
#include "support/http_peer.h"
#include "support/temp_root.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace q::data_exchange {
namespace {

struct FeedFrame : ::testing::Test {
    test::TempRoot root;
    std::unique_ptr<db::Database> db = root.open();
    QString mysuburbs() const { return root.path(QStringLiteral("text files/mysuburbs.txt")); }
    QStringList suburbRows() { return db->texts(QStringLiteral("SELECT SUBURB FROM suburbs ORDER BY rowid")); }
};

TEST_F(FeedFrame, TypedSuburbListsAreTrimmedAndSkipEmptyItems)
{
    EXPECT_EQ(suburbItems(QStringLiteral("Karrinyup, Scarborough,")),
        (QStringList {QStringLiteral("Karrinyup"), QStringLiteral("Scarborough")}));
    EXPECT_EQ(suburbItems(QStringLiteral(" , ,")), QStringList {});
    EXPECT_EQ(suburbItems(QStringLiteral("North Brookmere")), QStringList {QStringLiteral("North Brookmere")});
}

TEST_F(FeedFrame, EveryLoadedSuburbJoinsThePickListOnceByWholeLines)
{
    QFile::remove(mysuburbs());
    EditStandardSuburbs(*db, root.root(), QStringLiteral("WEST PERTH"));
    // PERTH is not WEST PERTH: a whole line of the list must be the suburb.
    EditStandardSuburbs(*db, root.root(), QStringLiteral("perth"));
    EditStandardSuburbs(*db, root.root(), QStringLiteral("Perth"));
    EXPECT_EQ(readTextLines(mysuburbs()), (QStringList {QStringLiteral("West Perth"), QStringLiteral("Perth")}));
    EXPECT_EQ(suburbRows(), (QStringList {QStringLiteral("West Perth"), QStringLiteral("Perth")}));

    // A suburb already in the table but not in the file joins the file only.
    db->exec(QStringLiteral("INSERT INTO suburbs (SUBURB) VALUES ('Ashvale')"));
    EditStandardSuburbs(*db, root.root(), QStringLiteral("ASHVALE"));
    EXPECT_EQ(readTextLines(mysuburbs()).last(), QStringLiteral("Ashvale"));
    EXPECT_EQ(suburbRows().count(QStringLiteral("Ashvale")), 1);
}

TEST_F(FeedFrame, AgencySuburbsLeaveOutBlanks)
{
    for (const char* s : {"Karrinyup", " ", "Ashvale"})
        db->exec(QStringLiteral("INSERT INTO suburbs (SUBURB) VALUES (?)"), {QString::fromLatin1(s)});
    EXPECT_EQ(agencySuburbs(*db), (QStringList {QStringLiteral("Ashvale"), QStringLiteral("Karrinyup")}));
}

TEST_F(FeedFrame, QorvaSuburbNumbersAreLookedUpInProperCase)
{
    db->exec(QStringLiteral("INSERT INTO qorvasuburbs (SUBID, SUBNAME) VALUES (412, 'North Brookmere')"));
    EXPECT_EQ(qorvaSuburbNumber(*db, QStringLiteral("NORTH BROOKMERE")), QStringLiteral("412"));
    EXPECT_FALSE(qorvaSuburbNumber(*db, QStringLiteral("Brookmere")).has_value());
}

TEST_F(FeedFrame, ReportLinesQuoteValuesWithCommas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QORVAlandGate.csv"));
    ReportFile report;
    report.create(path, QStringLiteral("Unit,Number"));
    report.add({QStringLiteral("5"), QStringLiteral("SMITH, JOHN"), QStringLiteral("say \"hi\""), QString()});
    report.close();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Unit,Number\r\n5,\"SMITH, JOHN\",\"say \"\"hi\"\"\",\r\n"));
}

TEST_F(FeedFrame, AReportCutShortIsAWarningOfTheRunSaidOnce)
{
    // A disk that is full: the file opens, its lines do not go in.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("QORVAvgo.txt"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), path));
    ReportFile report;
    report.create(path);
    FeedRun run;
    for (int suburb = 0; suburb < 2; ++suburb) {
        for (int line = 0; line < 100; ++line)
            report.add({QStringLiteral("5"), QStringLiteral("12"), QStringLiteral("SMITH STREET")});
        report.flush(run);
    }
    report.close();
    ASSERT_EQ(run.warnings.size(), 1);
    EXPECT_TRUE(run.warnings.first().contains(QStringLiteral("QORVAvgo.txt"))) << run.warnings.first().toStdString();
    EXPECT_TRUE(run.failures.isEmpty());

    FeedRun fine;
    ReportFile written;
    written.create(dir.filePath(QStringLiteral("QORVAdata.csv")));
    written.add({QStringLiteral("5")});
    written.flush(fine);
    EXPECT_TRUE(fine.ok());
}

TEST_F(FeedFrame, TheUpdatesFileTakesLinesOnlyWhileTheUpdateRunsAndLostLinesAreAWarning)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("AutoUpdate.csv"));
    FeedState& state = feedState();
    state = {};
    FeedRun run;
    addUpdateLines({QStringLiteral("not running")}, run);
    EXPECT_FALSE(QFile::exists(file));

    state.AutoUpdateRunning = true;
    state.AutoUpdateFile = file;
    addUpdateLines({QStringLiteral("Price Change,12 SMITH STREET ASHVALE,20/12/2026,440000")}, run);
    addUpdateLines({QStringLiteral(",5 HAY STREET ASHVALE,23/12/2026,480000")}, run);
    EXPECT_EQ(readTextLines(file),
        (QStringList {QStringLiteral("Price Change,12 SMITH STREET ASHVALE,20/12/2026,440000"),
            QStringLiteral(",5 HAY STREET ASHVALE,23/12/2026,480000")}));
    EXPECT_TRUE(run.ok());

    // Another program holds the place: the lines are lost, the run is told once and goes on.
    state.AutoUpdateFile = dir.filePath(QStringLiteral("gone/AutoUpdate.csv"));
    addUpdateLines({QStringLiteral("a")}, run);
    addUpdateLines({QStringLiteral("b")}, run);
    EXPECT_EQ(run.warnings.size(), 1);
    EXPECT_TRUE(run.failures.isEmpty());
    EXPECT_FALSE(addUpdateLines({QStringLiteral("c")}).isEmpty());
    state = {};
}

TEST_F(FeedFrame, AFailedRecordLeavesNothingAndTheRunGoesOn)
{
    FeedRun run;
    {
        RecordWriter writer(*db, run);
        for (int id : {1, 2, 3})
            writer.apply([&] {
                db->exec(QStringLiteral("INSERT INTO property (ID, STREET) VALUES (?, 'SMITH STREET')"), {id});
                if (id == 2)
                    throw Error(QStringLiteral("The price \"12X\" is no number."));
            });
        writer.finish();
    }
    EXPECT_EQ(db->texts(QStringLiteral("SELECT ID FROM property ORDER BY ID")),
        (QStringList {QStringLiteral("1"), QStringLiteral("3")}));
    EXPECT_EQ(run.applied, 2);
    EXPECT_EQ(run.failed, 1);
    EXPECT_FALSE(run.ok());
    EXPECT_TRUE(run.summary().contains(QStringLiteral("1 record could not be merged")));
    EXPECT_TRUE(run.summary().contains(QStringLiteral("12X")));
}

TEST_F(FeedFrame, TheRecordsOfASliceWhoseCommitFailsCountAsFailedNotMerged)
{
    // Another workstation reads while the slice would be committed, for longer than this one waits.
    db->setBusyTimeout(100);
    std::unique_ptr<db::Database> other = root.open();
    const auto add = [&](int id) {
        return [this, id] {
            db->exec(QStringLiteral("INSERT INTO property (ID, STREET) VALUES (?, 'SMITH STREET')"), {id});
        };
    };
    FeedRun run;
    {
        RecordWriter writer(*db, run);
        writer.apply(add(1));
        writer.apply(add(2));
        {
            db::Database::ReadSlices reading(*other);
            other->texts(QStringLiteral("SELECT ID FROM property"));
            writer.finish();
        }
        writer.apply(add(3));
        writer.finish();
    }
    EXPECT_EQ(db->texts(QStringLiteral("SELECT ID FROM property ORDER BY ID")), QStringList {QStringLiteral("3")});
    EXPECT_EQ(run.applied, 1);
    EXPECT_EQ(run.failed, 2);
    EXPECT_FALSE(run.firstError.isEmpty());
}

TEST_F(FeedFrame, RequestsGoToTheSettingsHostAndOnlySuccessCounts)
{
    QTemporaryDir feeds;
    {
        QFile routes(feeds.filePath(QStringLiteral("routes.txt")));
        ASSERT_TRUE(routes.open(QIODevice::WriteOnly));
        routes.write("rt=ok\t200\tanswer.csv\nrt=cut\tcut\tanswer.csv\nrt=\t500\tanswer.csv\n");
        QFile answer(feeds.filePath(QStringLiteral("answer.csv")));
        ASSERT_TRUE(answer.open(QIODevice::WriteOnly));
        answer.write("heading\r\nrow,1\r\n");
    }
    test::HttpPeer peer(feeds.path());
    ASSERT_TRUE(peer.running());
    FeedFetcher noAddress(*db, root.root());
    EXPECT_TRUE(noAddress.address(DataService::QorvaData).isEmpty());
    EXPECT_TRUE(FeedFetcher::missingAddress(DataService::QorvaData).contains(QStringLiteral("qorva data address")));
    EXPECT_FALSE(noAddress.get(noAddress.request(DataService::QorvaData, QStringLiteral("/default.aspx"))).ok());

    IniFile ini = IniFile::load(root.root().servicesFile());
    ini.setValue(QStringLiteral("data services"), QStringLiteral("qorva data address"), peer.url(QString()));
    ini.save(root.root().servicesFile());
    feedHttpSettings().timeout = std::chrono::milliseconds(3000);
    FeedFetcher fetcher(*db, root.root());
    auto ask = [&](const char* rt) {
        net::RequestUrl url = fetcher.request(DataService::QorvaData, QStringLiteral("/default.aspx"));
        url.add(QStringLiteral("rt"), QString::fromLatin1(rt)).add(QStringLiteral("pw"), QStringLiteral("s&cret pw"));
        return fetcher.get(url);
    };
    const Fetched ok = ask("ok");
    EXPECT_TRUE(ok.ok());
    EXPECT_EQ(ok.body, QByteArray("heading\r\nrow,1\r\n"));
    for (const char* failing : {"cut", "error"}) {
        const Fetched f = ask(failing);
        EXPECT_FALSE(f.ok()) << failing;
        EXPECT_TRUE(f.body.isEmpty()) << failing;
        // The password travels in the query: no message may hold the address.
        EXPECT_FALSE(f.error.contains(QStringLiteral("cret"))) << f.error.toStdString();
        EXPECT_FALSE(f.error.contains(QStringLiteral("default.aspx"))) << f.error.toStdString();
    }
    const QStringList log = readTextLines(feeds.filePath(QStringLiteral("requests.log")));
    EXPECT_EQ(log.first(), QStringLiteral("/default.aspx?rt=ok&pw=s%26cret%20pw"));
}

} // namespace
} // namespace q::data_exchange
