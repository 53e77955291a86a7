// The scheduled update: when an arming makes it run, which downloads the agency's state asks for, and a whole run
// with its file, its closing question and UPDATED.
#include "data_exchange/update/auto_update.h"
#include "feed_fixture.h"

#include <QDir>
#include <QTest>
#include <QTimer>

#include <tuple>

namespace q::test {
namespace {

using data_exchange::UpdateSchedule;

const QDate Friday(2026, 5, 29);

UpdateSchedule everyDay()
{
    UpdateSchedule s;
    s.autoUpdate = true;
    s.days.fill(true);
    return s;
}

TEST(UpdateSchedule, TheArmingRunsTheUpdateOnceADayOnTheMarkedDays)
{
    struct Case {
        const char* what;
        QTime time; // UPDATE TIME
        bool atStart;
        QDate updated;
        QTime armedAt;
        std::optional<int> interval;
    };
    const QTime six(6, 0);
    const Case cases[] = {
        {"a time ahead runs at that time", six, false, Friday.addDays(-1), QTime(5, 30), 30 * 60 * 1000},
        {"a time passed runs at once", six, false, Friday.addDays(-1), QTime(9, 0), 100},
        {"a time passed, updated today", six, false, Friday, QTime(9, 0), std::nullopt},
        {"a time ahead, updated today", six, false, Friday, QTime(5, 0), 60 * 60 * 1000},
        {"at start, updated yesterday", {}, true, Friday.addDays(-1), QTime(9, 0), 100},
        {"at start, updated a week ago", {}, true, Friday.addDays(-7), QTime(9, 0), 100},
        {"at start, never updated", {}, true, {}, QTime(9, 0), 100},
        {"at start, updated today", {}, true, Friday, QTime(9, 0), std::nullopt},
        {"at start, updated today, a time ahead", six, true, Friday, QTime(5, 0), 60 * 60 * 1000},
        {"neither", {}, false, {}, QTime(9, 0), std::nullopt},
    };
    for (const Case& c : cases) {
        UpdateSchedule s = everyDay();
        s.updateTime = c.time;
        s.atStart = c.atStart;
        s.updated = c.updated;
        EXPECT_EQ(data_exchange::updateInterval(s, QDateTime(Friday, c.armedAt)), c.interval) << c.what;
    }
    UpdateSchedule s = everyDay();
    s.atStart = true;
    s.days[4] = false; // Friday
    EXPECT_EQ(data_exchange::updateInterval(s, QDateTime(Friday, QTime(9, 0))), std::nullopt);
    s = everyDay();
    s.atStart = true;
    s.autoUpdate = false;
    EXPECT_EQ(data_exchange::updateInterval(s, QDateTime(Friday, QTime(9, 0))), std::nullopt);
}

TEST(UpdateSchedule, TheStateChoosesTheService)
{
    const std::tuple<const char*, bool, bool> cases[]
        = {{"W.A.", true, false}, {"", true, false}, {"western australia", true, false}, {"NSW", false, true},
            {"NEW SOUTH WALES", false, true}, {"VIC", false, false}};
    for (const auto& [state, institute, provider] : cases) {
        const data_exchange::UpdateDownloads d = data_exchange::updateDownloads(QString::fromLatin1(state));
        EXPECT_EQ(d.institute, institute) << state;
        EXPECT_EQ(d.provider, provider) << state;
    }
}

struct AutoUpdate : FeedFixture {
    AutoUpdate()
    {
        exec("UPDATE agentid SET IMAGEDIR1 = 'YES'");
        exec("INSERT INTO qorvasuburbs (SUBID, SUBNAME) VALUES (411, 'Karrinyup')");
        exec("INSERT INTO suburbs (SUBURB) VALUES ('Karrinyup')");
        exec("UPDATE config SET UPDATEANYTIME = 1, MONDAY = 1, TUESDAY = 1, WEDNESDAY = 1, THURSDAY = 1, "
             "FRIDAY = 1, SATURDAY = 1, SUNDAY = 1, UPDATED = '2026-05-28', \"DO ILS\" = 1, \"DO VGO\" = 1");
        open();
        setAutoUpdate(true);
    }
    void setAutoUpdate(bool on)
    {
        db::Table& ws = w->context().data.Local_dataTable;
        ws.edit();
        ws.setValue(QStringLiteral("auto update"), on);
        ws.post();
    }
    QTimer* timer() { return w->findChild<QTimer*>(QStringLiteral("UpdateTimer")); }
    void arm() { w->commands().runHandler(QStringLiteral("activateAutoUpdate")); }
    // The armed timer fires, and its run ends.
    void fire()
    {
        ASSERT_TRUE(timer()->isActive());
        EXPECT_TRUE(QTest::qWaitFor([this] { return !timer()->isActive(); }, 5000));
    }
    QDate updated() { return s.data->scalar("SELECT UPDATED FROM config").toDate(); }
    QStringList updateFile() { return readTextLines(root.path(QStringLiteral("AutoUpdate.csv"))); }
};

TEST_F(AutoUpdate, ARunWritesEachDownloadsLinesAsksAndRecordsTheDay)
{
    route(QStringLiteral("^/default\\.aspx"), "HEADING\r\n");
    writeTextLines(root.path(QStringLiteral("AutoUpdate.csv")), {QStringLiteral("an earlier run")});
    ASSERT_TRUE(timer());
    arm();
    ASSERT_TRUE(timer()->isActive());
    EXPECT_EQ(timer()->interval(), 100);
    prompts.answers = {ui::Answer::Yes};
    fire();

    EXPECT_FALSE(timer()->isActive());
    EXPECT_EQ(updateFile(),
        (QStringList {QStringLiteral("QORVA Internet Listing Data - New listings"),
            QStringLiteral(",,List Date,List Price,Sale Date,Sale Price"), QString(),
            QStringLiteral("QORVA Internet Sales Data  - New Sales"),
            QStringLiteral(",,List Date,List Price,Sale Date,Sale Price"), QString(),
            QStringLiteral("Valuer Generals settled sales"), QStringLiteral(",,Sale Date,Sale Price"), QString()}));
    EXPECT_EQ(requests().size(), 3);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages.first().text,
        QStringLiteral("        Your information has been updated.\nDo you want to view the data that was downloaded "
                       "now?"));
    EXPECT_EQ(prompts.opened.size(), 1);
    EXPECT_EQ(updated(), Friday);
    EXPECT_FALSE(data_exchange::feedState().AutoUpdateRunning);
    // Updated today: the next arming at start-up runs nothing.
    arm();
    EXPECT_FALSE(timer()->isActive());
}

TEST_F(AutoUpdate, AFailedDownloadIsNamedTheNextStillRunsAndTheDayIsNotRecorded)
{
    route(QStringLiteral("rt=data_house&.*status=SO"), "Server error", QStringLiteral("500"));
    route(QStringLiteral("^/default\\.aspx"), "HEADING\r\n");
    arm();
    prompts.answers = {ui::Answer::No};
    fire();
    ASSERT_EQ(prompts.messages.size(), 1);
    const QString end = prompts.messages.first().text;
    EXPECT_TRUE(end.contains(QStringLiteral("QORVA Internet Sales Data  - New Sales:\n"))) << end.toStdString();
    EXPECT_TRUE(end.contains(QStringLiteral("These downloads failed and changed nothing:\nKarrinyup: ")))
        << end.toStdString();
    EXPECT_FALSE(end.contains(QStringLiteral("New listings:"))) << end.toStdString();
    EXPECT_FALSE(end.contains(QStringLiteral("word")));
    // The valuer-general sales came after the failed sales all the same.
    EXPECT_TRUE(requests().last().contains(QStringLiteral("rt=vgo_download"))) << requests().last().toStdString();
    EXPECT_TRUE(updateFile().contains(QStringLiteral("Valuer Generals settled sales")));
    EXPECT_TRUE(prompts.opened.isEmpty());
    EXPECT_EQ(updated(), Friday.addDays(-1));
    EXPECT_FALSE(data_exchange::feedState().AutoUpdateRunning);
}

TEST_F(AutoUpdate, ARecordLeftOutIsNamedAndTheDayStillCounts)
{
    // A listing number that is no number: the record is left out, the others of the run go in.
    route(QStringLiteral("rt=data_house&.*status=US"),
        "LISTNO,LISTED,X,PRICE,AGENCY,PHONE,REP,REPPHONE,ADDRESS,SUBURB\r\n"
        "12X,20/12/2026,,450000,BROOKMERE REALTY,9444 1000,JANE ROE,0400 111 222,12 SMITH ST,KARRINYUP"
        ",,,,,,,,,,,,,,,,,,,,\r\n");
    route(QStringLiteral("^/default\\.aspx"), "HEADING\r\n");
    arm();
    prompts.answers = {ui::Answer::Yes};
    fire();
    ASSERT_EQ(prompts.messages.size(), 1);
    const QString end = prompts.messages.first().text;
    EXPECT_TRUE(end.startsWith(QStringLiteral("        Your information has been updated.\n\n"))) << end.toStdString();
    EXPECT_TRUE(
        end.contains(QStringLiteral("QORVA Internet Listing Data - New listings:\n1 record was read, 0 merged.\n"
                                    "1 record could not be merged and was left out.\nThe first: ")))
        << end.toStdString();
    EXPECT_TRUE(end.contains(QStringLiteral("12X"))) << end.toStdString();
    EXPECT_TRUE(end.endsWith(QStringLiteral("Do you want to view the data that was downloaded now?")));
    EXPECT_EQ(prompts.messages.first().icon, ui::Icon::Warning);
    EXPECT_EQ(prompts.opened.size(), 1);
    EXPECT_EQ(updated(), Friday);
}

TEST_F(AutoUpdate, AFileThatCannotBeMadeLosesItsLinesAndTheDownloadsRun)
{
    // Something else holds the file's place.
    ASSERT_TRUE(QDir().mkpath(root.path(QStringLiteral("AutoUpdate.csv"))));
    route(QStringLiteral("^/default\\.aspx"), "HEADING\r\n");
    arm();
    fire();
    EXPECT_EQ(requests().size(), 3);
    ASSERT_EQ(prompts.messages.size(), 1);
    const QString end = prompts.messages.first().text;
    EXPECT_TRUE(end.contains(QStringLiteral("could not be made"))) << end.toStdString();
    // There is no file of this run to view; an earlier one is not offered in its place.
    EXPECT_FALSE(end.contains(QStringLiteral("view the data"))) << end.toStdString();
    EXPECT_EQ(prompts.messages.first().buttons, ui::Answers(ui::Answer::Ok));
    EXPECT_TRUE(prompts.opened.isEmpty());
    EXPECT_EQ(updated(), Friday);
    EXPECT_FALSE(data_exchange::feedState().AutoUpdateRunning);
}

TEST_F(AutoUpdate, AnErrorThatEndsADownloadEndsTheRun)
{
    // The listings cannot start without the service's address: nothing after them runs, not even the alerts.
    setService(QStringLiteral("qorva data address"), QString());
    exec("UPDATE config SET \"BUYER ALERTS\" = 1");
    arm();
    fire();
    EXPECT_TRUE(requests().isEmpty());
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages.first().text.contains(QStringLiteral("qorva data address")))
        << prompts.messages.first().text.toStdString();
    EXPECT_FALSE(prompts.messages.first().text.contains(QStringLiteral("view the data")));
    EXPECT_EQ(updateFile(),
        (QStringList {QStringLiteral("QORVA Internet Listing Data - New listings"),
            QStringLiteral(",,List Date,List Price,Sale Date,Sale Price")}));
    EXPECT_EQ(updated(), Friday.addDays(-1));
    EXPECT_FALSE(data_exchange::feedState().AutoUpdateRunning);
    EXPECT_TRUE(data_exchange::feedState().AutoUpdateFile.isEmpty());
}

TEST_F(AutoUpdate, WithoutDownloadsTheAlertsStillRunAndOtherStatesRunNone)
{
    exec("UPDATE config SET \"DO ILS\" = 0, \"DO VGO\" = 0, \"BUYER ALERTS\" = 1");
    arm();
    fire();
    EXPECT_TRUE(requests().isEmpty());
    EXPECT_TRUE(updateFile().isEmpty());
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_TRUE(prompts.messages.first().text.startsWith(QStringLiteral("Buyer alerts have been completed")));
    EXPECT_EQ(updated(), Friday);

    exec("UPDATE config SET \"DO ILS\" = 1, \"DO VGO\" = 1, \"BUYER ALERTS\" = 0, UPDATED = NULL");
    exec("UPDATE agents SET STATE = 'VIC'");
    arm();
    fire();
    EXPECT_TRUE(requests().isEmpty());
}

TEST_F(AutoUpdate, ANewSouthWalesAgencyRunsTheProvidersDownloadOnly)
{
    exec("UPDATE agents SET STATE = 'N.S.W.'");
    route(QStringLiteral("^/quandrel/default\\.aspx\\?type=LISTING&"), "OK");
    route(QStringLiteral("^/quandrel/export/"), "HEADING\r\n");
    arm();
    fire();
    const QStringList asked = requests();
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_TRUE(asked.first().startsWith(QStringLiteral("/quandrel/default.aspx?type=LISTING&")));
    for (const QString& r : asked)
        EXPECT_TRUE(r.startsWith(QStringLiteral("/quandrel/"))) << r.toStdString();
    EXPECT_EQ(updateFile(),
        (QStringList {QStringLiteral("KVX Internet Listing Data - New listings"),
            QStringLiteral(",,List Date,List Price,Sale Date,Sale Price"), QString()}));
}

TEST_F(AutoUpdate, SwitchingOffDisarms)
{
    arm();
    ASSERT_TRUE(timer()->isActive());
    setAutoUpdate(false);
    arm();
    EXPECT_FALSE(timer()->isActive());
}

} // namespace
} // namespace q::test
