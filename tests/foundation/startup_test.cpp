// The start-up of quandrel6 on a real program folder and data root: the data location, the version check with the
// schema check, the workstation's lock on the data and the start-up's repairs of old data.
#include "foundation/agency.h"
#include "foundation/plans/interval.h"
#include "foundation/startup/instance.h"
#include "foundation/startup/startup.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/table.h"
#include "platform/ui/scripted_prompts.h"
#include "support/temp_root.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace q;
using foundation::IntervalToDate;

namespace {

class RecordingScreen : public foundation::StartupScreen {
public:
    QStringList statuses;
    QList<int> progress; // every position shown
    int maximum = -1;
    bool progressShown = false;
    void setStatus(const QString& text) override { statuses << text; }
    void startProgress(int max) override
    {
        maximum = max;
        progressShown = true;
    }
    void setProgress(int position) override { progress << position; }
    void hideProgress() override { progressShown = false; }
    QWidget* window() override { return nullptr; }
};

// A program folder with its Local Data, and the data root beside it as the agency setup leaves it.
struct Workstation {
    QTemporaryDir dir;
    QString programDir = dir.path() + "/program";
    QString root = dir.path() + "/root";
    foundation::Session session;
    RecordingScreen screen;
    ui::ScriptedPrompts prompts;

    explicit Workstation(int version = 6200, const Value& oldVersion = Value())
    {
        foundation::prepareDataRoot(foundation::DataRoot(root), root);
        auto local = foundation::openLocal(programDir + "/Local Data");
        foundation::recordWorkstation(*local, root, root + "/images/", version);
        local->exec("UPDATE netspec SET oldversion = ?", {oldVersion});
    }
    bool start()
    {
        session = foundation::Session();
        foundation::Startup startup(session, screen);
        return startup.run(programDir);
    }
    Value netspec(const QString& field)
    {
        auto local = foundation::openLocal(programDir + "/Local Data");
        return local->scalar("SELECT \"" + field + "\" FROM netspec");
    }
    std::unique_ptr<db::Database> shared() { return foundation::openShared(foundation::DataRoot(root)); }
    bool warnedOfNewVersion() const { return !prompts.texts().filter("This is a NEW version of Quandrel.").isEmpty(); }
};

} // namespace

TEST(IntervalToDate, CountsDaysWeeksMonthsAndYearsFromTheStart)
{
    const struct {
        const char* timing;
        QDate expected;
    } cases[] = {
        {"2 WEEKS", QDate(1900, 1, 13)},
        {"3 MONTHS", dayZero().addDays(90)},
        {"1 YEAR", dayZero().addDays(365)},
        {"10 days", dayZero().addDays(10)},
        {"2 WEEKDAYS", dayZero().addDays(14)}, // the last word in the order DAY, WEEK, MONTH, YEAR decides
        {"CALL AGAIN", dayZero()},
        {"", dayZero()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IntervalToDate(c.timing, dayZero()), c.expected) << c.timing;
    EXPECT_EQ(IntervalToDate("2 WEEKS", QDate(2026, 3, 1)), QDate(2026, 3, 15));
    for (const char* bad : {"X DAYS", "DAYS", "2WEEKS", " 2 WEEKS"})
        EXPECT_THROW(IntervalToDate(bad, dayZero()), Error) << bad;
}

TEST(Startup, VersionRulesDecideTheCheckAndTheWarning)
{
    const struct {
        Value version, oldVersion;
        bool due;
    } versions[] = {
        {6200, 6185, true},
        {6200, 6200, false},
        {6185, 6200, false},
        {6200, Value(), true},
        {Value(), Value(), true},
    };
    for (const auto& v : versions)
        EXPECT_EQ(foundation::schemaCheckDue(v.version, v.oldVersion), v.due)
            << v.version.debugText().toStdString() << " " << v.oldVersion.debugText().toStdString();

    EXPECT_FALSE(foundation::warnsBeforeSchemaCheck("C:\\"));
    EXPECT_FALSE(foundation::warnsBeforeSchemaCheck("c:\\"));
    for (const char* root : {"C:", "C:\\DATA", "/SRV/QUANDREL"})
        EXPECT_TRUE(foundation::warnsBeforeSchemaCheck(root)) << root;
}

TEST(Startup, ANewVersionChecksTheDataOnceAndRecordsIt)
{
    Workstation w(6200, Value());
    ASSERT_TRUE(w.start());
    EXPECT_TRUE(w.warnedOfNewVersion()); // a data root here is never "C:\"
    EXPECT_EQ(w.screen.maximum, 78);
    ASSERT_EQ(w.screen.progress.size(), 78); // one step per table, in order
    EXPECT_EQ(w.screen.progress.first(), 1);
    EXPECT_EQ(w.screen.progress.last(), 78);
    EXPECT_FALSE(w.screen.progressShown);
    EXPECT_EQ(w.screen.statuses,
        QStringList({"Checking Version ....", "Checking data structure ....", "Data checking complete ...."}));
    EXPECT_EQ(w.netspec("oldversion").toInt(), 6200);

    EXPECT_EQ(w.session.NetDrive, upperAscii(w.root));
    EXPECT_EQ(w.session.ImagesDir, upperAscii(w.root) + "/images");
    EXPECT_EQ(w.session.LocalDataDir, w.programDir + "/Local Data");
    ASSERT_TRUE(w.session.data && w.session.local && w.session.presence);
    EXPECT_TRUE(w.session.presence->isJoined());

    w.prompts.messages.clear();
    w.screen.progress.clear();
    ASSERT_TRUE(w.start());
    EXPECT_FALSE(w.warnedOfNewVersion());
    EXPECT_TRUE(w.screen.progress.isEmpty());
}

TEST(Startup, AFailedCheckLeavesTheVersionForTheNextStart)
{
    Workstation w(6200, 6185);
    {
        // A stored table whose rows break its declared unique key: rebuilding it fails midway through the check.
        auto db = w.shared();
        db->exec("DROP TABLE cyclename");
        db->exec("CREATE TABLE cyclename (NAME TEXT, OTHER TEXT)");
        db->exec("INSERT INTO cyclename VALUES ('SALE', 'a'), ('SALE', 'b')");
    }
    ASSERT_TRUE(w.start()); // no message, and the main window opens
    EXPECT_EQ(w.prompts.texts().size(), 1); // only the NEW version warning
    EXPECT_EQ(w.netspec("oldversion").toInt(), 6185);
    EXPECT_FALSE(w.screen.progressShown);
    EXPECT_LT(w.screen.progress.size(), 78);
    EXPECT_TRUE(w.session.presence->isJoined());
}

TEST(Startup, OthersAtWorkPostponeTheCheck)
{
    Workstation w(6200, 6185);
    db::Presence other(foundation::DataRoot(w.root).presenceFile());
    other.join();
    ASSERT_TRUE(w.start());
    const QStringList texts = w.prompts.texts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[1].startsWith("Quandrel is still open on another computer"));
    EXPECT_TRUE(w.screen.progress.isEmpty());
    EXPECT_EQ(w.netspec("oldversion").toInt(), 6185);
    EXPECT_EQ(w.screen.statuses.last(), "Data checking complete ....");
}

TEST(Startup, SignsTheDataOnce)
{
    Workstation w(6200, 6200);
    auto db = w.shared();
    db->exec("UPDATE agentid SET AGENT = 'HARBOUR REALTY', DATASIGNATURE = NULL");
    ASSERT_TRUE(w.start());
    EXPECT_EQ(db->scalar("SELECT DATASIGNATURE FROM agentid").toText(), "HARBOUR REALTY");
    db->exec("UPDATE agentid SET AGENT = 'BAY REALTY'");
    ASSERT_TRUE(w.start());
    EXPECT_EQ(db->scalar("SELECT DATASIGNATURE FROM agentid").toText(), "HARBOUR REALTY");
}

TEST(Startup, TheDataRootGetsTheShippedFilesItLacksAndKeepsItsOwn)
{
    Workstation w(6200, 6200);
    const auto put = [](const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    const auto bytesOf = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    };
    // A version that ships a new letter and a new report folder, on a data root whose letters folder is in
    // capitals and holds the agency's own copy of an older letter.
    const QString shipped = w.programDir + "/resources/dataroot";
    put(shipped + "/letters/app1.docx", "shipped app1");
    put(shipped + "/letters/new letter.docx", "shipped new letter");
    put(shipped + "/reports/Flyer.pub.docx", "shipped flyer");
    ASSERT_TRUE(QDir(w.root).rename("letters", "LETTERS"));
    put(w.root + "/LETTERS/APP1.docx", "the agency's app1");

    ASSERT_TRUE(w.start());
    EXPECT_EQ(bytesOf(w.root + "/LETTERS/APP1.docx"), "the agency's app1");
    EXPECT_EQ(bytesOf(w.root + "/LETTERS/new letter.docx"), "shipped new letter");
    EXPECT_EQ(bytesOf(w.root + "/reports/Flyer.pub.docx"), "shipped flyer");
    EXPECT_FALSE(QFileInfo::exists(w.root + "/letters"));
    EXPECT_TRUE(w.prompts.texts().isEmpty());

    // A shipped letter that was deleted comes back at the next start.
    ASSERT_TRUE(QFile::remove(w.root + "/LETTERS/new letter.docx"));
    ASSERT_TRUE(w.start());
    EXPECT_EQ(bytesOf(w.root + "/LETTERS/new letter.docx"), "shipped new letter");
}

TEST(Startup, OldVersionsRecomputeStepOffsetsAndReportUnreadableOnesOnce)
{
    const QDate stale(2001, 1, 1);
    const auto seed = [&](db::Database& db) {
        db.exec("DELETE FROM cycle");
        for (const char* contact : {"2 WEEKS", "X DAYS", "3 MONTHS", "Y WEEKS", "1 YEAR", "CALL"})
            db.exec("INSERT INTO cycle (NAME, CONTACT, SEQUENCE) VALUES ('LISTING', ?, ?)", {contact, stale});
    };
    const auto sequences = [](db::Database& db) {
        QList<QDate> out;
        db::Table cycle(db, "cycle");
        cycle.open();
        for (cycle.first(); !cycle.eof(); cycle.next())
            out << cycle.value("SEQUENCE").toDate();
        return out;
    };

    Workstation old(6184, 6184);
    seed(*old.shared());
    ASSERT_TRUE(old.start());
    EXPECT_EQ(sequences(*old.session.data),
        QList<QDate>({QDate(1900, 1, 13), stale, dayZero().addDays(90), stale, dayZero().addDays(365), dayZero()}));
    ASSERT_EQ(old.prompts.texts().size(), 1);
    EXPECT_TRUE(old.prompts.texts()[0].contains("LISTING: X DAYS\nLISTING: Y WEEKS"));

    Workstation current(6185, 6185);
    seed(*current.shared());
    ASSERT_TRUE(current.start());
    EXPECT_EQ(sequences(*current.session.data), QList<QDate>(6, stale));
    EXPECT_TRUE(current.prompts.texts().isEmpty());
}

TEST(Startup, MissingMainTableOffersTheRestoreAndEnds)
{
    for (const ui::Answer answer : {ui::Answer::Ok, ui::Answer::Cancel}) {
        Workstation w;
        QFile::remove(foundation::DataRoot(w.root).mainFile());
        w.prompts.answers = {answer};
        EXPECT_FALSE(w.start());
        ASSERT_EQ(w.prompts.texts().size(), 1);
        EXPECT_TRUE(w.prompts.texts()[0].startsWith(
            "Your data could not be found. The data file \"" + upperAscii(w.root) + "\"has either been deleted"));
        if (answer == ui::Answer::Ok)
            EXPECT_EQ(w.prompts.started, QList<QStringList>({{w.programDir + "/vaultwick"}}));
        else
            EXPECT_TRUE(w.prompts.started.isEmpty());
        EXPECT_FALSE(w.session.data);
    }

    Workstation w; // the backup program is not there: the user hears of it
    QFile::remove(foundation::DataRoot(w.root).mainFile());
    w.prompts.startSucceeds = false;
    EXPECT_FALSE(w.start());
    ASSERT_EQ(w.prompts.texts().size(), 2);
    EXPECT_TRUE(w.prompts.texts()[1].contains("vaultwick\" could not be started."));
}

TEST(Startup, DatabasesThatDoNotOpenEndTheProgramWithTheirMessage)
{
    Workstation damaged;
    {
        QFile f(foundation::DataRoot(damaged.root).mainFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
    }
    EXPECT_FALSE(damaged.start());
    ASSERT_EQ(damaged.prompts.texts().size(), 1);
    EXPECT_EQ(damaged.prompts.texts()[0],
        "The data located at " + upperAscii(damaged.root)
            + " could not be found\n\nPlease close Quandrel and use explore to see if the data drive is available.");

    Workstation noDiary;
    QFile::remove(foundation::DataRoot(noDiary.root).diaryFile());
    EXPECT_FALSE(noDiary.start());
    ASSERT_EQ(noDiary.prompts.texts().size(), 1);
    EXPECT_TRUE(noDiary.prompts.texts()[0].contains("task.dat could not be found"));
    EXPECT_TRUE(noDiary.prompts.started.isEmpty());
}

TEST(Startup, WithoutADataRootTheSetupIsOffered)
{
    QTemporaryDir dir;
    const QString programDir = dir.path();
    for (bool withSettings : {false, true}) {
        if (withSettings)
            foundation::openLocal(programDir + "/Local Data"); // a settings table that names no data root
        foundation::Session session;
        RecordingScreen screen;
        ui::ScriptedPrompts prompts;
        foundation::Startup startup(session, screen);
        EXPECT_FALSE(startup.run(programDir));
        ASSERT_EQ(prompts.texts().size(), 1);
        EXPECT_TRUE(prompts.texts()[0].contains("this computer has not been set up"));
        EXPECT_EQ(prompts.started, QList<QStringList>({{programDir + "/brevenor"}}));
    }
}

// Copies of the programs, a user's folder of links to an installation, and a program started from elsewhere.
TEST(Startup, TheProgramFolderIsFoundBesideTheProgramOrItsLink)
{
    QTemporaryDir dir;
    const QString copies = dir.path() + "/copies";
    const QString installed = dir.path() + "/installed"; // the executables, without versionnumber.txt
    const QString links = dir.path() + "/links";
    const QString elsewhere = dir.path() + "/elsewhere";
    const QString backslashed = dir.path() + "/agency\\links"; // one folder: a backslash is part of a name here
    for (const QString& d : {copies, installed, links, elsewhere, backslashed})
        QDir().mkpath(d);
    for (const QString& d : {copies, links, backslashed})
        QFile(d + "/versionnumber.txt").open(QIODevice::WriteOnly);

    struct Case {
        QString ownDir, startedAs, current, expected;
    };
    const QList<Case> cases {
        {copies, copies + "/quandrel6", elsewhere, copies},
        {copies, links + "/quandrel6", elsewhere, copies}, // the executable's own folder comes first
        {installed, links + "/quandrel6", elsewhere, links},
        {installed, "./quandrel6", links, links},
        {installed, "../links/brevenor", elsewhere, links},
        {installed, "quandrel6", links, links}, // found on the PATH: only the current folder tells
        {installed, "quandrel6", elsewhere, elsewhere},
        {installed, installed + "/quandrel6", elsewhere, elsewhere},
        {installed, backslashed + "/quandrel6", elsewhere, backslashed},
        {installed, "agency\\links/quandrel6", dir.path(), backslashed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(foundation::programFolder(c.ownDir, c.startedAs, c.current), c.expected)
            << c.startedAs.toStdString() << " in " << c.current.toStdString();
}

TEST(SingleInstance, NamesTheLockAfterTheProgramFile)
{
    EXPECT_EQ(foundation::instanceName("C:\\Program Files\\Quandrel\\Quandrel6.EXE"), "PREVINST:Quandrel6");
    EXPECT_EQ(foundation::instanceName("/opt/quandrel/quandrel6"), "PREVINST:quandrel6");
    EXPECT_EQ(foundation::instanceName("QUANDREL6.backup.exe"), "PREVINST:Quandrel6");
}
