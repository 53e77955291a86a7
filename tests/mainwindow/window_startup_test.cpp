// The main window's start-up with the sign-in, its first showing, and its close: the table check and the backup
// reminder.
#include "foundation/login/sign_in.h"
#include "foundation/login/users.h"
#include "mainwindow/lists/tag_set.h"
#include "mainwindow/window/close_check.h"
#include "window_fixture.h"

#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace q;
using namespace q::mainwindow;

namespace {

struct Startup : test::WindowFixture {
    QDateTime lastBackup() { return s.data->scalar("SELECT LASTBACK FROM agentid WHERE AGENTID = 0").toDateTime(); }
    void setLastBackup(const QDateTime& at)
    {
        exec("UPDATE agentid SET LASTBACK = ? WHERE AGENTID = 0", {at.isValid() ? Value(at.date()) : Value()});
    }
    // Shows the window and asks it to close, answering the questions in turn.
    bool closeWith(QList<ui::Answer> answers)
    {
        prompts.answers = std::move(answers);
        w->show();
        w->close();
        return !w->isVisible();
    }
};

} // namespace

TEST_F(Startup, TheUsersFolderIsOneSafeNameAndAutoUpdateComesAlong)
{
    s.local->exec("INSERT INTO netspec (\"Netdrive\", \"auto update\") VALUES (?, 1)", {s.NetDrive});
    foundation::saveUser(*s.data, "../SMITH", "apple", 2);
    foundation::saveUser(*s.data, "JONES", "pear", 1);
    prompts.dialogs["passwordDlg"] = [](QDialog* d) {
        auto* user = d->findChild<QComboBox*>("user");
        user->setCurrentIndex(user->findText("SMITH", Qt::MatchContains));
        QTest::keyClicks(d->findChild<QLineEdit*>("Password"), "apple");
        QTest::mouseClick(d->findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
    };
    open([](QWidget* owner) { return foundation::signIn(owner); });
    const QString home = joinPath(program.path(), "Local Data");
    const QFileInfo folder(s.LocalDataDir);
    EXPECT_EQ(folder.absolutePath(), home);
    EXPECT_FALSE(folder.fileName().startsWith('.'));
    EXPECT_TRUE(folder.isDir());
    EXPECT_EQ(w->windowTitle(), "Quandrel [" + s.userName + "]");
    EXPECT_EQ(s.accessLevel, 2);
    // The window's workstation table is the user's copy, with this workstation's switch in it.
    EXPECT_TRUE(data().Local_dataTable.value("auto update").toBool());
    EXPECT_EQ(data().Local_dataTable.value("current username").toText(), s.userName);
}

TEST_F(Startup, TheFirstShowingReadsTheFeeScaleAndEmptiesTheTags)
{
    exec("INSERT INTO fees (ID, \"BASE FEE\", RATE, \"BASE LIMIT\") VALUES (0, 450, 2.5, 100000), (1, 9, 9, 9)");
    property(1, 10, "ALPHA ST", QDate(2026, 5, 1), 500000);
    s.local->exec("INSERT INTO tag (SEQUENCE, ID) VALUES (1, 42)");
    open();
    w->show();
    EXPECT_EQ(data().defaultFees.baseFee, Money::whole(450));
    EXPECT_EQ(data().defaultFees.rate, Money::fromDouble(2.5));
    EXPECT_EQ(data().defaultFees.baseLimit, Money::whole(100000));
    EXPECT_EQ(s.local->scalar("SELECT COUNT(*) FROM tag").toInt(), 0);
    panel(3);
    EXPECT_EQ(data().FeesTable.value("BASE FEE").toMoney(), Money::whole(9)); // the current property's own row
}

TEST(CloseCheck, OnlyAFirstRowThatIsNoRecordGoes)
{
    test::TempRoot root;
    auto db = root.open();
    db->exec("INSERT INTO reps (REPID, AGENTID, REP) VALUES (NULL, 0, 'GHOST'), (5, 0, 'ADAMS'), (NULL, 0, 'TWO')");
    db->exec("INSERT INTO budget (JAN, FEB, AGENTID) VALUES (NULL, 100, 0)"); // a budget without January
    db->exec("INSERT INTO cycle DEFAULT VALUES");
    db->exec("INSERT INTO cycle (NAME, ACTION) VALUES ('SALE', 'PHONE')");
    db->exec("INSERT INTO cycle (NAME, ACTION) VALUES (NULL, 'MAIL')");
    db->exec("INSERT INTO cyclename (NAME) VALUES ('SALE')");
    int calls = 0;
    EXPECT_EQ(removeEmptyFirstRows(*db, [&](int index, int) { EXPECT_EQ(index, calls++); }), 2);
    EXPECT_GT(calls, 70);
    EXPECT_EQ(db->scalar("SELECT group_concat(REP) FROM (SELECT REP FROM reps ORDER BY rowid)").toText(), "ADAMS,TWO");
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM budget").toInt(), 1);
    EXPECT_EQ(db->scalar("SELECT group_concat(ACTION) FROM (SELECT ACTION FROM cycle ORDER BY rowid)").toText(),
        "PHONE,MAIL");
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM cyclename").toInt(), 1);
}

TEST(CloseCheck, ABackupIsDueAfterFiveWholeDays)
{
    const QDateTime now(QDate(2026, 5, 29), QTime(10, 30));
    struct Case {
        QDateTime last;
        bool due;
    };
    const Case cases[] = {
        {QDateTime(QDate(2026, 5, 24), QTime(0, 0)), false},
        {QDateTime(QDate(2026, 5, 23), QTime(23, 59)), true},
        {QDateTime(QDate(2026, 5, 23), QTime(0, 0)), true},
        {QDateTime(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(backupDue(c.last, now), c.due) << c.last.toString().toStdString();
}

TEST_F(Startup, NoKeepsTheWindowAndTouchesNothing)
{
    exec("INSERT INTO reps (REPID, AGENTID, REP) VALUES (NULL, 0, 'GHOST')");
    open();
    EXPECT_FALSE(closeWith({ui::Answer::No}));
    EXPECT_EQ(prompts.texts(), QStringList {"Do you want to close Quandrel?"});
    EXPECT_EQ(s.data->scalar("SELECT COUNT(*) FROM reps").toInt(), 1);
    EXPECT_TRUE(closeWith({ui::Answer::None})); // the question's window button means Yes
    EXPECT_EQ(s.data->scalar("SELECT COUNT(*) FROM reps").toInt(), 0);
}

TEST_F(Startup, AnEditLeftOpenIsSavedBeforeTheProgramGoes)
{
    person(20, "GREEN, ANN");
    open();
    panel(9);
    data().NameTable.edit();
    data().NameTable.setValue("HOME", "9444 1234");
    EXPECT_TRUE(closeWith({ui::Answer::Yes}));
    EXPECT_EQ(s.data->scalar("SELECT HOME FROM name WHERE NAMEID = 20").toText(), "9444 1234");
}

TEST_F(Startup, TheBackupReminderStampsOnlyABackupThatStarted)
{
    const QString question = backupReminderText();
    struct Case {
        QDate last;
        QList<ui::Answer> answers; // after the close question
        bool starts;
        QStringList texts; // after the close question
        bool stamped;
    };
    const QDate today = clock.now().date();
    const Case cases[] = {
        {{}, {}, true, {}, false},
        {today.addDays(-5), {}, true, {}, false},
        {today.addDays(-6), {ui::Answer::No}, true, {question}, false},
        {today.addDays(-6), {ui::Answer::Yes}, true, {question}, true},
        {today.addDays(-6), {ui::Answer::Yes}, false,
            {question, "The program \"" + joinPath(program.path(), "vaultwick") + "\" could not be started."}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last.toString().toStdString());
        exec("UPDATE agentid SET LASTBACK = ? WHERE AGENTID = 0", {c.last.isValid() ? Value(c.last) : Value()});
        prompts.messages.clear();
        prompts.started.clear();
        prompts.startSucceeds = c.starts;
        open();
        EXPECT_TRUE(closeWith(QList<ui::Answer> {ui::Answer::Yes} + c.answers));
        EXPECT_EQ(prompts.texts(), QStringList {"Do you want to close Quandrel?"} + c.texts);
        if (c.stamped || c.last.isValid()) {
            EXPECT_EQ(lastBackup().date(), c.stamped ? today : c.last);
        } else {
            EXPECT_TRUE(s.data->scalar("SELECT LASTBACK FROM agentid").isNull());
        }
        const bool asked = !c.answers.isEmpty() && c.answers.first() == ui::Answer::Yes;
        EXPECT_EQ(prompts.started.size(), asked ? 1 : 0);
        if (asked) {
            EXPECT_EQ(prompts.started.first().first(), joinPath(program.path(), "vaultwick"));
        }
    }
}

TEST_F(Startup, ATableThatCannotBeReadKeepsTheWindowOpen)
{
    setLastBackup(clock.now().addDays(-10));
    open();
    exec("INSERT INTO budget (JAN) VALUES (100)");
    exec("ALTER TABLE budget DROP COLUMN FEB");
    EXPECT_FALSE(closeWith({ui::Answer::Yes}));
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_EQ(prompts.messages[1].icon, ui::Icon::Error); // and no backup reminder
    EXPECT_TRUE(w->isVisible());
}
