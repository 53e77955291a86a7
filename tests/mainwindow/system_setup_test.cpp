// System setup: its rules as functions of data, and the window over a fresh data root.
#include "foundation/services.h"
#include "mainwindow/setup/setup_rules.h"
#include "mainwindow/setup/system_setup.h"
#include "platform/base/clock.h"
#include "platform/base/inifile.h"
#include "platform/base/secrets.h"
#include "platform/base/textfile.h"
#include "platform/ui/scripted_prompts.h"
#include "support/main_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace q;
using namespace q::mainwindow;

TEST(SetupRules, PicturePathsMoveWithTheImagesFolder)
{
    struct Case {
        const char *path, *from, *to, *expect;
    };
    const Case cases[] = {
        {"P:\\IMAGES\\12.JPG", "P:\\IMAGES\\", "Q:\\PICS\\", "Q:\\PICS\\12.JPG"},
        {"P:\\IMAGES\\12.JPG", "P:\\IMAGES", "Q:\\PICS\\", "Q:\\PICS\\12.JPG"}, // no doubled separator
        {"/srv/images/a/1.jpg", "/srv/images", "/srv/images\\", "/srv/images\\a/1.jpg"}, // nor a mixed pair
        {"\\\\server\\share\\12.JPG", "\\\\server\\share\\", "\\\\other\\pics\\", "\\\\other\\pics\\12.JPG"},
        {"p:\\images\\12.JPG", "P:\\IMAGES\\", "Q:\\PICS\\", "p:\\images\\12.JPG"}, // letter case differs
        {"P:\\IMAGES\\12.JPG", "", "Q:\\PICS\\", "P:\\IMAGES\\12.JPG"}, // no old folder: nothing moves
        {"", "P:\\IMAGES\\", "Q:\\PICS\\", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rebaseImagePath(c.path, c.from, c.to), c.expect) << c.path << " from " << c.from;
    EXPECT_EQ(withFinalSeparator("P:\\IMAGES"), "P:\\IMAGES\\");
    EXPECT_EQ(withFinalSeparator("/srv/images/"), "/srv/images/");
}

TEST(SetupRules, ImageChoiceAndBackupReminder)
{
    EXPECT_EQ(storedImageChoice("YES", "NO", "NO"), ImageChoice::None);
    EXPECT_EQ(storedImageChoice("YES", "YES", "NO"), ImageChoice::One);
    EXPECT_EQ(storedImageChoice("NO", "NO", Value()), ImageChoice::All);
    EXPECT_EQ(storedImageChoice("NO", "NO", "MAYBE"), ImageChoice::Unset);
    EXPECT_EQ(imageChoiceFields(ImageChoice::All), (QStringList {"NO", "NO", "YES"}));
    const QDate today(2026, 6, 1);
    EXPECT_EQ(lastBackFor(true, Value(), today).toDate(), today);
    EXPECT_EQ(lastBackFor(true, QDate(2026, 5, 2), today).toDate(), QDate(2026, 5, 2));
    EXPECT_TRUE(lastBackFor(false, QDate(2026, 5, 2), today).isNull());
    EXPECT_TRUE(backupReminderOn(QDate(2026, 5, 2)));
    EXPECT_FALSE(backupReminderOn(Value()));
}

namespace {

struct Setup : ::testing::Test {
    test::MainFixture f;
    FixedClock clock {QDateTime(QDate(2026, 6, 1), QTime(9, 0))};
    ui::ScriptedPrompts prompts;
    MainContext c = f.context();
    std::unique_ptr<TAgencyIDdlg> dlg;

    Setup()
    {
        setClock(&clock);
        foundation::writeDefaultServiceSettings(f.root.root(), QUANDREL_SOURCE_DIR "/resources/services.ini");
        dlg = std::make_unique<TAgencyIDdlg>(c);
        dlg->FormCreate();
    }
    ~Setup() override
    {
        dlg.reset();
        setClock(nullptr);
    }
    template <class T> T* w(const char* name) { return dlg->findChild<T*>(name); }
    Value agentid(const char* field)
    {
        return f.db().scalar(QStringLiteral("SELECT \"%1\" FROM agentid WHERE AGENTID = 0").arg(field));
    }
    void type(QLineEdit* e, const QString& text)
    {
        e->setText(text);
        Q_EMIT e->textEdited(text);
    }
};

} // namespace

TEST_F(Setup, OpeningGivesAFreshAgencyItsRowsAndTexts)
{
    EXPECT_EQ(f.db().scalar("SELECT COUNT(*) FROM agentid WHERE AGENTID = 0").toInt(), 1);
    EXPECT_EQ(f.db().scalar("SELECT COUNT(*) FROM agents WHERE AGENTID = 0").toInt(), 1);
    EXPECT_EQ(f.db().scalar("SELECT ALERTINTRO FROM config WHERE AGENCYID = 0").toText(), defaultAlertIntro());
    EXPECT_EQ(agentid("DISCLAIM").toText(), defaultDisclaimer());
    EXPECT_TRUE(agentid("DISCLAIM2").toText().endsWith("30 minutes before the sale."));
    EXPECT_FALSE(w<QCheckBox>("CheckBox1")->isChecked()); // no backup recorded: no reminder
    EXPECT_TRUE(w<QCheckBox>("CheckBox4")->isChecked()); // nothing stored means all images
}

TEST_F(Setup, SavingNeedsBothNamesAndKeepsEachSuburbOnce)
{
    w<QPlainTextEdit>("Memo1")->setPlainText("wembley\nFloreat\nWembley\nsubiaco");
    dlg->saveexit();
    EXPECT_EQ(prompts.texts(), QStringList {"You must enter a company name and trading as value to exit"});
    EXPECT_EQ(f.db().scalar("SELECT COUNT(*) FROM suburbs").toInt(), 0);

    type(w<QLineEdit>("DBEdit1"), "HARBOUR REALTY");
    type(w<QLineEdit>("DBEdit28"), "Harbour Realty Fremantle");
    w<QCheckBox>("CheckBox2")->setChecked(true);
    w<QCheckBox>("CheckBox4")->setChecked(true);
    dlg->saveexit();
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(
        f.db().scalar("SELECT group_concat(SUBURB, ',') FROM (SELECT SUBURB FROM suburbs ORDER BY rowid)").toText(),
        "Wembley,Floreat,Subiaco");
    EXPECT_EQ(readTextLines(f.root.path("text files/mysuburbs.txt")), (QStringList {"Wembley", "Floreat", "Subiaco"}));
    EXPECT_EQ(agentid("IMAGEDIR1").toText() + agentid("IMAGEDIR2").toText() + agentid("IMAGEDIR3").toText(), "NONOYES");
    EXPECT_EQ(f.db().scalar("SELECT TRADINGAS FROM agents WHERE AGENTID = 0").toText(), "Harbour Realty Fremantle");
}

TEST_F(Setup, BackupReminderTickedMeansRemind)
{
    w<QCheckBox>("CheckBox1")->click();
    EXPECT_EQ(agentid("LASTBACK").toDate(), QDate(2026, 6, 1));
    w<QCheckBox>("CheckBox1")->click();
    EXPECT_TRUE(agentid("LASTBACK").isNull());
}

TEST_F(Setup, AutoUpdateNeedsTheAccountAndTimeExcludesTheStartChoice)
{
    auto* autoUpdate = w<QCheckBox>("DBCheckBox11");
    autoUpdate->setChecked(true);
    dlg->DBCheckBox11Exit();
    EXPECT_FALSE(autoUpdate->isChecked());
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.startsWith("You must enter the company and representative ID numbers"));
    EXPECT_FALSE(f.session.local->scalar("SELECT \"auto update\" FROM netspec").toBool());

    auto* atStart = w<QCheckBox>("DBCheckBox13");
    atStart->setChecked(true);
    dlg->DBCheckBox13Exit();
    EXPECT_EQ(f.db().scalar("SELECT UPDATED FROM config WHERE AGENCYID = 0").toDate(), QDate(2026, 6, 1));
    dlg->DBEdit71Exit(); // tabbing through the empty time box changes nothing
    EXPECT_TRUE(f.db().scalar("SELECT UPDATEANYTIME FROM config WHERE AGENCYID = 0").toBool());
    w<QLineEdit>("DBEdit71")->setText("7:30 pm");
    dlg->DBEdit71Exit();
    EXPECT_FALSE(f.db().scalar("SELECT UPDATEANYTIME FROM config WHERE AGENCYID = 0").toBool());
    EXPECT_EQ(f.db().scalar("SELECT \"UPDATE TIME\" FROM config WHERE AGENCYID = 0").toTime(), QTime(19, 30));
}

TEST_F(Setup, FeedDefaultsComeFromTheSettingsAndLeaveTheImageChoice)
{
    f.exec("UPDATE agentid SET IMAGEDIR1 = 'YES', PROXY = 'proxy.local' WHERE AGENTID = 0");
    f.data->agentIDtable.refresh();
    dlg->BitBtn2Click();
    ASSERT_EQ(prompts.messages.size(), 1); // the institute's address is the agency's to fill in
    EXPECT_TRUE(prompts.messages[0].text.contains("home page"));
    IniFile ini = IniFile::load(f.root.root().servicesFile());
    ini.setValue("listing feed", "home page", "https://listings.example");
    ini.setValue("listing feed", "ftp host", "ftp.listings.example");
    ini.save(f.root.root().servicesFile());
    dlg->BitBtn2Click();
    EXPECT_EQ(agentid("RHOST").toText(), "ftp.listings.example");
    EXPECT_EQ(agentid("FTPUSERNAME").toText(), "wqimport");
    EXPECT_TRUE(isSealed(agentid("FTPPASS").toText()));
    EXPECT_EQ(foundation::openSecret(f.root.root(), agentid("FTPPASS").toText()), "plomb47");
    EXPECT_EQ(agentid("IMAGEDIR1").toText(), "YES");
    EXPECT_TRUE(agentid("PROXY").isNull());
    EXPECT_EQ(w<QLineEdit>("DBEdit37")->text(), "plomb47"); // shown only as stars
    EXPECT_EQ(w<QLineEdit>("DBEdit37")->echoMode(), QLineEdit::Password);
}

TEST_F(Setup, ANewServiceSuburbIsAddedAndTicked)
{
    f.exec("INSERT INTO qorvasuburbs (SUBID, SUBNAME) VALUES (1, 'FLOREAT')");
    w<QLineEdit>("Edit2")->setText("2");
    w<QLineEdit>("Edit3")->setText("WEMBLEY");
    dlg->Edit3Exit();
    EXPECT_EQ(f.db().scalar("SELECT group_concat(SUBNAME, ',') FROM qorvasuburbs").toText(), "FLOREAT,WEMBLEY");
    auto* ticks = w<QListWidget>("CheckListBox1");
    ASSERT_EQ(ticks->count(), 2);
    EXPECT_EQ(ticks->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(ticks->item(0)->checkState(), Qt::Unchecked);
    ticks->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(w<QPlainTextEdit>("Memo1")->toPlainText(), "WEMBLEY\nFLOREAT");
    w<QLineEdit>("Edit3")->setText("SUBIACO"); // no number
    EXPECT_THROW(dlg->Edit3Exit(), Error);
}

TEST_F(Setup, MovingTheImagesFolderMovesEveryPicturePath)
{
    f.exec("INSERT INTO housepic (ID, NAME, NAME1, SNAME) VALUES (1, 'P:\\IMAGES\\1.JPG', 'P:\\IMAGES\\1b.JPG', "
           "'P:\\IMAGES\\1s.JPG')");
    auto* folder = w<QLineEdit>("DBEdit15");
    folder->setText("P:\\IMAGES\\");
    dlg->DBEdit15Enter();
    folder->setText("Q:\\PICS");
    dlg->DBEdit15Exit();
    EXPECT_EQ(folder->text(), "Q:\\PICS\\");
    EXPECT_EQ(f.db().scalar("SELECT NAME || '|' || NAME1 || '|' || SNAME FROM housepic").toText(),
        "Q:\\PICS\\1.JPG|Q:\\PICS\\1b.JPG|Q:\\PICS\\1s.JPG");
    EXPECT_EQ(f.session.local->scalar("SELECT imagepath FROM netspec").toText(), "Q:\\PICS\\");
}

TEST_F(Setup, SaveRunsTheRulesOfTheBoxStillBeingEditedAndEscKeepsNothing)
{
    f.exec("INSERT INTO housepic (ID, NAME) VALUES (1, 'P:\\IMAGES\\1.JPG'), (2, 'P:\\IMAGES2\\2.JPG')");
    auto* folder = w<QLineEdit>("DBEdit15");
    folder->setText("P:\\IMAGES");
    dlg->DBEdit15Enter();
    type(folder, "Q:\\PICS");
    auto* time = w<QLineEdit>("DBEdit71");
    time->setText("6:15 am");
    Q_EMIT time->textEdited(time->text());
    type(w<QLineEdit>("DBEdit1"), "HARBOUR REALTY");
    type(w<QLineEdit>("DBEdit28"), "Harbour Realty");
    dlg->saveexit(); // the focus never left either box
    EXPECT_EQ(f.session.local->scalar("SELECT imagepath FROM netspec").toText(), "Q:\\PICS\\");
    EXPECT_EQ(f.db().scalar("SELECT group_concat(NAME, '|') FROM housepic").toText(),
        "Q:\\PICS\\1.JPG|P:\\IMAGES2\\2.JPG"); // a folder whose name only begins the same stays
    EXPECT_EQ(f.db().scalar("SELECT \"UPDATE TIME\" FROM config WHERE AGENCYID = 0").toTime(), QTime(6, 15));

    TAgencyIDdlg again(c);
    again.FormCreate();
    auto* name = again.findChild<QLineEdit*>("DBEdit1");
    name->setText("SOMEONE ELSE");
    Q_EMIT name->textEdited(name->text());
    again.reject(); // the close box and Esc, as Exit
    f.data->agentIDtable.refresh();
    EXPECT_EQ(agentid("AGENT").toText(), "HARBOUR REALTY");
    EXPECT_FALSE(f.data->agentIDtable.isEditing());
}

TEST_F(Setup, SmallBoxesShowTheirWholeValue)
{
    struct Case {
        const char* box;
        const char* text;
    };
    const Case cases[] = {
        {"DBEdit99", "$ 1,500,000"}, // base limit
        {"DBEdit97", "$ 12,500"}, // base fee
        {"DBEdit98", "2.75"}, // rate
        {"Edit2", "123456"}, // new suburb number
        {"Edit3", "CEDAR PARK"}, // new suburb name
    };
    auto* tabs = dlg->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    dlg->show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        auto* e = w<QLineEdit>(c.box);
        ASSERT_NE(e, nullptr);
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(e))
                tabs->setCurrentIndex(i);
        e->setText(c.text);
        QApplication::processEvents();
        EXPECT_GE(e->contentsRect().width() - 6, e->fontMetrics().horizontalAdvance(c.text));
    }
    dlg->hide();
}
