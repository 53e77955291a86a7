// Login, the users' upkeep, the administrator password and the branch choice, through their rules and their
// windows as a person uses them.
#include "foundation/branch_dialog.h"
#include "foundation/login/admin_password_dialog.h"
#include "foundation/login/password_dialog.h"
#include "foundation/login/sign_in.h"
#include "foundation/login/users.h"
#include "foundation/services.h"
#include "foundation/session.h"
#include "platform/base/paths.h"
#include "platform/base/secrets.h"
#include "platform/db/table.h"
#include "platform/ui/scripted_prompts.h"
#include "support/temp_root.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace q;
using namespace q::foundation;

namespace {

// An agency with representatives in its own office (0) and in branch 4.
struct Agency {
    test::TempRoot root;
    std::unique_ptr<db::Database> db = root.open();
    Agency()
    {
        db->exec("INSERT INTO agents (AGENTID, AGENT) VALUES (0, 'Own Realty')");
        db->exec("INSERT INTO agentid (AGENTID) VALUES (0)");
        db->exec("INSERT INTO reps (REPID, AGENTID, REP) VALUES (5, 0, 'Jones'), (7, 0, 'McSmith'), (9, 4, 'Brown')");
    }
    QString field(const QString& sql) { return db->scalar(sql).toText(); }
};

// The users of the login cases.
struct Users : Agency {
    Users()
    {
        setAdminPassword(*db, "Secret");
        saveUser(*db, "MCSMITH", "apple", 2);
        saveUser(*db, "BROWN", "Apple", 3); // shares McSmith's password
        saveUser(*db, "JONES", "pear", 1);
        saveUser(*db, "ADMINISTRATOR 1", "kiwi", 1);
        saveUser(*db, "BOSS", "SECRET", 3); // his own password is the administrator's
    }
};

template <class W = QWidget> W* child(QWidget* w, const char* name)
{
    W* c = w->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

void click(QWidget* w, const char* name)
{
    QTest::mouseClick(child<QPushButton>(w, name), Qt::LeftButton);
}

void typePassword(QDialog* d, const QString& password)
{
    auto* box = child<QLineEdit>(d, "Password");
    box->clear();
    box->setFocus();
    QTest::keyClicks(box, password);
}

// Chooses a user and types a password, as a person would.
void fillIn(QDialog* d, const QString& user, const QString& password)
{
    auto* combo = child<QComboBox>(d, "user");
    combo->setCurrentIndex(combo->findText(user));
    typePassword(d, password);
}

QString usersAndLevels(db::Database& db)
{
    return db
        .scalar("SELECT group_concat(USERNAME || ':' || LEVEL, ' ') FROM "
                "(SELECT USERNAME, LEVEL FROM security ORDER BY USERNAME)")
        .toText();
}

} // namespace

TEST(Login, Cases)
{
    Users a;
    const struct {
        const char* user;
        const char* password;
        int branch;
        bool in;
        const char* name;
        Value repId;
        int level;
    } cases[] = {
        {"ADMINISTRATOR", "Secret", 0, true, "Administrator", {}, 0},
        {"ADMINISTRATOR", "sECRET", 0, true, "Administrator", {}, 0},
        {"JONES", "mavuk", 0, true, "Administrator", {}, 0}, // the master password, for any name
        {"BOSS", "secret", 0, true, "Administrator", {}, 0},
        {"ADMINISTRATOR", "kiwi", 0, false, "", {}, 0}, // that is ADMINISTRATOR 1's password
        {"ADMINISTRATOR 1", "KIWI", 0, true, "Administrator 1", {}, 1},
        {"MCSMITH", "APPLE", 0, true, "McSmith", 7, 2}, // the representative as stored
        {"BROWN", "apple", 0, true, "BROWN", {}, 3}, // a shared password; no representative of branch 0
        {"BROWN", "apple", 4, true, "Brown", 9, 3},
        {"JONES", "apple", 0, false, "", {}, 0}, // another user's password
        {"MCSMITH", "Secret", 0, false, "", {}, 0}, // the administrator password is for ADMINISTRATOR only
        {"", "", 0, false, "", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " / " + c.password);
        const auto out = checkLogin(*a.db, c.branch, c.user, c.password, "MAVUK");
        ASSERT_EQ(out.has_value(), c.in);
        if (!out)
            continue;
        EXPECT_EQ(out->userName, c.name);
        EXPECT_EQ(out->repId, c.repId);
        EXPECT_EQ(out->accessLevel, c.level);
    }
    // Passwords are kept as hashes, and no hash is the text typed.
    EXPECT_TRUE(isPasswordHash(a.field("SELECT PASSWORD FROM security WHERE USERNAME = 'MCSMITH'")));
    EXPECT_TRUE(isPasswordHash(a.field("SELECT \"ADMIN PASSWORD\" FROM agentid WHERE AGENTID = 0")));
    EXPECT_EQ(
        loginUserNames(*a.db), QStringList({"ADMINISTRATOR", "ADMINISTRATOR 1", "BOSS", "BROWN", "JONES", "MCSMITH"}));
}

TEST(Login, UnsetPasswordsMatchNothing)
{
    Agency a;
    saveUser(*a.db, "JONES", "pear", 1);
    EXPECT_FALSE(checkLogin(*a.db, 0, "ADMINISTRATOR", "", "").has_value());
    EXPECT_FALSE(checkLogin(*a.db, 0, "ADMINISTRATOR", "MAVUK", "").has_value());
    EXPECT_FALSE(checkLogin(*a.db, 0, "JONES", "", "").has_value());
    // A first use with an empty password leaves the administrator password unset.
    setAdminPassword(*a.db, "");
    EXPECT_FALSE(adminPasswordIsSet(*a.db));
    EXPECT_FALSE(checkLogin(*a.db, 0, "ADMINISTRATOR", "", "").has_value());
}

TEST(LoginWindow, WrongAttemptsWarnOnceThenSayNothingThenEnd)
{
    Users a;
    ui::ScriptedPrompts prompts;
    TpasswordDlg dlg(*a.db, 0, false, "MAVUK");
    prompts.dialogs["passwordDlg"] = [](QDialog* d) {
        EXPECT_EQ(child<QPushButton>(d, "BitBtn1")->text(), "&OK");
        EXPECT_FALSE(child(d, "level")->isVisible());
        EXPECT_FALSE(child(d, "BitBtn4")->isVisible());
        for (int i = 0; i < 3; ++i) {
            fillIn(d, "JONES", "apple");
            QTest::keyClick(child(d, "Password"), Qt::Key_Return); // the default button
        }
    };
    ui::prompts().exec(&dlg);
    EXPECT_FALSE(dlg.loggedIn());
    EXPECT_EQ(prompts.texts(),
        QStringList({"This is not a valid password or username. Please try again",
            "This is not a valid password or username. The application will now terminate"}));
}

TEST(LoginWindow, RightPasswordOnTheSecondAttempt)
{
    Users a;
    ui::ScriptedPrompts prompts;
    TpasswordDlg dlg(*a.db, 0, false, "MAVUK");
    prompts.dialogs["passwordDlg"] = [](QDialog* d) {
        fillIn(d, "JONES", "plum");
        click(d, "BitBtn1");
        fillIn(d, "JONES", "PEAR");
        click(d, "BitBtn1");
    };
    EXPECT_EQ(ui::prompts().exec(&dlg), QDialog::Accepted);
    EXPECT_TRUE(dlg.loggedIn());
    EXPECT_EQ(dlg.outcome().userName, "Jones");
    EXPECT_EQ(dlg.outcome().repId, Value(5));
    EXPECT_EQ(prompts.messages.size(), 1);
}

TEST(UserUpkeep, SaveSaveAndExitAndDelete)
{
    Agency a;
    saveUser(*a.db, "JONES", "pear", 1);
    ui::ScriptedPrompts prompts;
    TpasswordDlg dlg(*a.db, 0, true);
    prompts.dialogs["passwordDlg"] = [&](QDialog* d) {
        EXPECT_EQ(child<QPushButton>(d, "BitBtn1")->text(), "Save && Exit");
        auto* user = child<QComboBox>(d, "user");
        QStringList listed;
        for (int i = 0; i < user->count(); ++i)
            listed << user->itemText(i);
        EXPECT_EQ(listed,
            QStringList({"ADMINISTRATOR 1", "ADMINISTRATOR 2", "ADMINISTRATOR 3", "ADMINISTRATOR 4", "ADMINISTRATOR 5",
                "JONES", "MCSMITH"}));
        fillIn(d, "MCSMITH", "Apple");
        child<QComboBox>(d, "level")->setCurrentIndex(1);
        click(d, "BitBtn4"); // Save: the boxes empty for the next user
        EXPECT_EQ(user->currentText(), "");
        EXPECT_EQ(child<QLineEdit>(d, "Password")->text(), "");
        EXPECT_EQ(child<QComboBox>(d, "level")->currentIndex(), -1);
        fillIn(d, "ADMINISTRATOR 2", "fig"); // no level chosen
        click(d, "BitBtn4");
        user->setCurrentIndex(user->findText("JONES"));
        click(d, "BitBtn3"); // Delete, which empties the boxes
        EXPECT_EQ(user->currentText(), "");
        click(d, "BitBtn1"); // Save & Exit with nothing chosen stores nothing
    };
    EXPECT_EQ(ui::prompts().exec(&dlg), QDialog::Accepted);
    EXPECT_EQ(usersAndLevels(*a.db), "ADMINISTRATOR 2:0 MCSMITH:2");
    EXPECT_TRUE(checkLogin(*a.db, 0, "MCSMITH", "APPLE", "").has_value());
    // No user without a name: a blank login gets nowhere.
    EXPECT_FALSE(checkLogin(*a.db, 0, "", "", "").has_value());
    EXPECT_EQ(a.db->scalar("SELECT count(*) FROM security WHERE USERNAME IS NULL").toInt(), 0);
}

TEST(UserUpkeep, SavingAgainChangesTheUserAndTakesOverARowWithoutAName)
{
    Agency a;
    a.db->exec("INSERT INTO security (USERNAME, PASSWORD, LEVEL) VALUES (NULL, NULL, 0), ('JONES', NULL, 1)");
    saveUser(*a.db, "JONES", "pear", 3); // no clash with the row without a name
    saveUser(*a.db, "MCSMITH", "apple", 2);
    EXPECT_EQ(usersAndLevels(*a.db), "JONES:3 MCSMITH:2");
    EXPECT_EQ(userCount(*a.db), 2);
}

TEST(AdminPasswordWindow, FirstUseRecordsThePasswordAndGivesNoPermission)
{
    Agency a;
    ui::ScriptedPrompts prompts;
    TadminpasswordDlg dlg(*a.db);
    prompts.dialogs["adminpasswordDlg"] = [](QDialog* d) {
        QApplication::setActiveWindow(d);
        auto* verify = child<QLineEdit>(d, "VerifyPassword");
        EXPECT_FALSE(verify->isVisible());
        typePassword(d, "Boss");
        click(d, "OKBtn");
        ASSERT_TRUE(verify->isVisible());
        EXPECT_TRUE(verify->hasFocus());
        QTest::keyClicks(verify, "bos");
        QTest::keyClick(verify, Qt::Key_Tab);
        EXPECT_TRUE(d->isVisible()); // a mismatch is told and changes nothing
        verify->setFocus();
        QTest::keyClicks(verify, "S");
        QTest::keyClick(verify, Qt::Key_Tab);
    };
    ui::prompts().exec(&dlg);
    EXPECT_EQ(prompts.texts(), QStringList({"These do not match. Please verify the password."}));
    EXPECT_FALSE(dlg.ProceedFlag());
    EXPECT_TRUE(isAdminPassword(*a.db, "BOSS"));
}

TEST(AdminPasswordWindow, TheFourthOkRefusesWhateverWasTyped)
{
    Agency a;
    setAdminPassword(*a.db, "Boss");
    for (int wrong : {0, 2, 3}) {
        SCOPED_TRACE(wrong);
        ui::ScriptedPrompts prompts;
        TadminpasswordDlg dlg(*a.db);
        prompts.dialogs["adminpasswordDlg"] = [&](QDialog* d) {
            for (int i = 0; i < wrong; ++i) {
                typePassword(d, "nope");
                click(d, "OKBtn");
            }
            typePassword(d, "boss");
            click(d, "OKBtn");
        };
        ui::prompts().exec(&dlg);
        EXPECT_EQ(prompts.messages.size(), wrong);
        EXPECT_EQ(dlg.ProceedFlag(), wrong < 3);
    }
}

TEST(AdminPasswordWindow, GuardsTheUserUpkeep)
{
    Agency a;
    setAdminPassword(*a.db, "Boss");
    ui::ScriptedPrompts prompts;
    QString typed = "wrong";
    bool upkeepShown = false;
    prompts.dialogs["adminpasswordDlg"] = [&](QDialog* d) {
        typePassword(d, typed);
        click(d, "OKBtn");
        if (d->isVisible())
            click(d, "CancelBtn");
    };
    prompts.dialogs["passwordDlg"] = [&](QDialog* d) {
        upkeepShown = true;
        EXPECT_TRUE(child(d, "BitBtn3")->isVisible());
    };
    manageSystemPasswords(nullptr, *a.db, 0);
    EXPECT_FALSE(upkeepShown);
    typed = "BOSS";
    manageSystemPasswords(nullptr, *a.db, 0);
    EXPECT_TRUE(upkeepShown);
}

namespace {
// A workstation whose session has the agency's data root and its own "Local Data".
struct Workstation : Agency {
    QTemporaryDir program;
    Workstation()
    {
        writeDefaultServiceSettings(root.root(), QUANDREL_SOURCE_DIR "/resources/services.ini");
        Session& s = session();
        s.ProgramDir = program.path();
        s.LocalDataDir = joinPath(program.path(), "Local Data");
        s.NetDrive = root.path();
        s.CurrentBranch = -1;
        s.userName = "someone";
        s.data = std::move(db);
        s.local = openLocal(s.LocalDataDir);
        db.reset();
    }
    ~Workstation()
    {
        Session& s = session();
        s.data.reset();
        s.local.reset();
        s = Session();
    }
    db::Database& data() { return *session().data; }
    static QString netspec(db::Database& local, const char* field)
    {
        return local.scalar(QStringLiteral("SELECT \"%1\" FROM netspec").arg(field)).toText();
    }
};
} // namespace

TEST(SignIn, FewerThanTwoUsersLogNobodyIn)
{
    Workstation w;
    saveUser(w.data(), "JONES", "pear", 3);
    ui::ScriptedPrompts prompts; // no window may open
    ASSERT_TRUE(signIn(nullptr));
    const Session& s = session();
    EXPECT_EQ(s.CurrentBranch, 0);
    EXPECT_EQ(s.userName, "");
    EXPECT_EQ(s.accessLevel, 0);
    EXPECT_EQ(s.LocalDataDir, joinPath(w.program.path(), "Local Data"));
    EXPECT_TRUE(session().userName.isEmpty());
    EXPECT_EQ(Workstation::netspec(*s.local, "access level"), "0");
    EXPECT_TRUE(s.seesEverything());
}

TEST(SignIn, MovesTheWorkstationTablesIntoTheUsersFolder)
{
    Workstation w;
    saveUser(w.data(), "MCSMITH", "apple", 2);
    saveUser(w.data(), "JONES", "pear", 3);
    session().local->exec("INSERT INTO tag (SEQUENCE, ID) VALUES (1, 42)");
    ui::ScriptedPrompts prompts;
    prompts.dialogs["passwordDlg"] = [](QDialog* d) {
        fillIn(d, "MCSMITH", "apple");
        click(d, "BitBtn1");
    };
    ASSERT_TRUE(signIn(nullptr));
    const Session& s = session();
    const QString home = joinPath(w.program.path(), "Local Data");
    EXPECT_EQ(s.LocalDataDir, joinPath(home, "McSmith"));
    EXPECT_EQ(session().userName, "McSmith");
    EXPECT_EQ(s.userRepId, Value(7));
    EXPECT_EQ(s.accessLevel, 2);
    // The workstation's own row holds the login, and so does the user's copy, which NET now reads.
    auto own = openLocal(home);
    EXPECT_EQ(Workstation::netspec(*own, "current username"), "McSmith");
    EXPECT_EQ(Workstation::netspec(*s.local, "current username"), "McSmith");
    EXPECT_EQ(Workstation::netspec(*s.local, "current repid"), "7");
    EXPECT_EQ(s.local->scalar("SELECT ID FROM tag").toInt(), 42);
    EXPECT_EQ(s.local->pathOf("main"), resolvePath(joinPath(s.LocalDataDir, "netspec.dat")));
}

TEST(SignIn, AFailedLoginEndsIt)
{
    Workstation w;
    saveUser(w.data(), "MCSMITH", "apple", 2);
    saveUser(w.data(), "JONES", "pear", 3);
    ui::ScriptedPrompts prompts;
    prompts.dialogs["passwordDlg"] = [](QDialog* d) { click(d, "BitBtn2"); };
    EXPECT_FALSE(signIn(nullptr));
}

TEST(Branch, SameNamedAgenciesKeepTheirOwnKeys)
{
    Workstation w;
    w.data().exec("UPDATE agents SET BRANCH1 = 4, BRANCH2 = 9 WHERE AGENTID = 0");
    w.data().exec("INSERT INTO agents (AGENTID, AGENT, STATE) VALUES (4, 'Harbour Realty', 'NSW'), "
                  "(9, 'own realty', 'WA'), (11, 'Elsewhere', 'WA')");
    const QList<BranchChoice> choices = branchChoices(w.data());
    ASSERT_EQ(choices.size(), 3);
    EXPECT_EQ(choices[0].name, "HARBOUR REALTY");
    EXPECT_EQ(choices[1].name, "OWN REALTY");
    EXPECT_EQ(choices[1].agentId, 0);
    EXPECT_EQ(choices[2].name, "OWN REALTY");
    EXPECT_EQ(choices[2].agentId, 9);

    db::Table agents(w.data(), "agents");
    agents.open();
    ui::ScriptedPrompts prompts;
    prompts.dialogs["PrimaryAgentDlg"] = [](QDialog* d) {
        auto* list = child<QListWidget>(d, "Branch");
        QTest::keyClick(d, Qt::Key_Escape); // the window ends only when an entry is picked
        EXPECT_TRUE(d->isVisible());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    };
    ASSERT_TRUE(signIn(nullptr, &agents));
    EXPECT_EQ(session().CurrentBranch, 9);
    EXPECT_EQ(agents.value("AGENTID").toInt(), 9);
    EXPECT_EQ(agents.value("STATE").toText(), "WA");
}
