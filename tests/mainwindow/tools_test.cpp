// The small commands of the Tools and Help menus.
#include "mainwindow/tools/tools_commands.h"
#include "mainwindow/window/properties.h"
#include "platform/base/clock.h"
#include "platform/base/paths.h"
#include "platform/ui/program_end.h"
#include "platform/ui/scripted_prompts.h"
#include "support/main_fixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include <gtest/gtest.h>

using namespace q;
using namespace q::mainwindow;

namespace {

struct Tools : ::testing::Test {
    test::MainFixture f;
    FixedClock clock {QDateTime(QDate(2026, 6, 1), QTime(9, 30))};
    ui::ScriptedPrompts prompts;
    Tproperties window {f.session, nullptr, nullptr};
    MainContext c = f.context();
    int ended = 0; // the times the program was to end

    Tools()
    {
        setClock(&clock);
        ui::setProgramEnd([this] { ++ended; });
        c.window = &window;
        f.exec("INSERT INTO agentid (AGENTID, AGENT, LASTBACK) VALUES (0, 'HARBOUR REALTY', '2026-05-01 08:00:00')");
        installTools(c, window);
    }
    ~Tools() override
    {
        ui::setProgramEnd({});
        setClock(nullptr);
    }
    QString lastBack()
    {
        return f.db().scalar("SELECT LASTBACK FROM agentid WHERE AGENTID = 0").toDate().toString(Qt::ISODate);
    }
    void run(const QString& handler, int tag = 0) { c.commands.runHandler(handler, Invocation {nullptr, tag}); }
};

} // namespace

TEST_F(Tools, BackupIsRecordedOnlyWhenTheBackupProgramStarts)
{
    prompts.startSucceeds = false;
    run("backup1Click");
    EXPECT_EQ(lastBack(), "2026-05-01");
    ASSERT_EQ(prompts.messages.size(), 1) << prompts.texts().join("|").toStdString();
    EXPECT_TRUE(prompts.messages[0].text.contains("could not be started"));
    EXPECT_EQ(ended, 0); // the program goes on

    prompts.startSucceeds = true;
    run("backup1Click");
    EXPECT_EQ(lastBack(), "2026-06-01");
    ASSERT_EQ(prompts.started.size(), 2);
    EXPECT_EQ(prompts.started[1].value(0), QDir(f.session.ProgramDir).filePath("vaultwick"));
    EXPECT_EQ(ended, 1);
}

TEST_F(Tools, RepairAsksFirst)
{
    prompts.answers = {ui::Answer::No, ui::Answer::Yes};
    run("Repairthedatabase1Click");
    EXPECT_TRUE(prompts.started.isEmpty());
    EXPECT_EQ(ended, 0);
    run("Repairthedatabase1Click");
    ASSERT_EQ(prompts.started.size(), 1);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(prompts.started[0].value(0).endsWith("/repair"));
    EXPECT_EQ(prompts.messages[0].text,
        "Please close down Quandrel on ALL other computers then press Yes to commence repair");
}

TEST_F(Tools, ContentsSaysSoWhenTheGuideCannotBeOpened)
{
    const QString guide = f.session.ProgramDir + "/help/index.html";
    QDir().mkpath(f.session.ProgramDir + "/help");
    QFile(guide).open(QIODevice::WriteOnly);
    prompts.openSucceeds = false;
    run("Contents1Click");
    EXPECT_EQ(prompts.opened, QStringList {guide});
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.contains("could not be opened"));
    EXPECT_TRUE(prompts.messages[0].text.contains(QDir::toNativeSeparators(guide)));
}

TEST_F(Tools, ContentsOpensTheGuideOfTheProgramFolderAndAMissingOneShowsNothing)
{
    run("Contents1Click");
    EXPECT_TRUE(prompts.opened.isEmpty());
    EXPECT_TRUE(prompts.messages.isEmpty());

    const QString guide = f.session.ProgramDir + "/help/index.html";
    QDir().mkpath(f.session.ProgramDir + "/help/index.html"); // a folder of that name is no guide
    run("Contents1Click");
    EXPECT_TRUE(prompts.opened.isEmpty());

    QDir().rmdir(guide);
    QFile(guide).open(QIODevice::WriteOnly);
    run("Contents1Click");
    EXPECT_EQ(prompts.opened, QStringList {guide});
    EXPECT_TRUE(prompts.messages.isEmpty());
}

// The guide's links and pictures stay inside it: every file named is shipped and every #place exists.
TEST(UserGuide, EveryLinkOfTheShippedGuideLeadsSomewhere)
{
    const QDir help(QUANDREL_SOURCE_DIR "/resources/help");
    const QStringList pages = help.entryList({"*.html"}, QDir::Files);
    ASSERT_TRUE(pages.contains("index.html"));
    const auto read = [&](const QString& name) {
        QFile f(help.filePath(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    const QRegularExpression target(R"re((?:href|src)="([^"]*)")re");
    int links = 0;
    for (const QString& page : pages) {
        for (const auto& m : target.globalMatch(read(page))) {
            const QString link = m.captured(1);
            if (link.contains(':'))
                continue; // a web or mail address
            const QString file = link.section('#', 0, 0).isEmpty() ? page : link.section('#', 0, 0);
            const QString place = link.section('#', 1);
            EXPECT_TRUE(help.exists(file)) << page.toStdString() << ": " << link.toStdString();
            if (!place.isEmpty()) {
                EXPECT_TRUE(read(file).contains("id=\"" + place + "\""))
                    << page.toStdString() << ": " << link.toStdString();
            }
            ++links;
        }
    }
    EXPECT_GT(links, 10);
}

TEST_F(Tools, SupportMailNamesTheAgencyInItsSubject)
{
    run("EmailVellacor", 1);
    ASSERT_EQ(prompts.opened.size(), 1);
    const QUrl mail(prompts.opened[0]);
    EXPECT_EQ(mail.scheme(), "mailto");
    EXPECT_EQ(mail.path(), supportAddress());
    EXPECT_EQ(
        QUrl::fromPercentEncoding(mail.query().section('=', 1).toUtf8()), "Program Suggestion ...(Harbour Realty)");
    EXPECT_TRUE(supportMail(0, "A & B").contains("Please%20help%20me"));
}

TEST_F(Tools, KeyPropertyAndPlanDocument)
{
    f.exec("INSERT INTO property (ID, NUMBER, STREET) VALUES (5, '        12', 'HIGH STREET')");
    f.exec("INSERT INTO title (TID, ID, PDS) VALUES (1, 5, '../../secret')");
    f.data->propertyTable.open();
    f.data->titleTable.follow(&f.data->propertyTable, {"ID"}, {"ID"});
    f.data->titleTable.open();
    run("BtnKeypropertyClick");
    EXPECT_EQ(c.KeyPropertyID, 5);
    EXPECT_EQ(window.commands().action("TBKeyProp")->toolTip(), "12 HIGH STREET");

    run("BitBtn11Click");
    EXPECT_EQ(prompts.texts(), QStringList {"Document does not exist"});
    QDir().mkpath(f.root.path("reports"));
    const QString inside = f.root.path("reports/") + safeComponent("../../secret") + ".pdf";
    QFile(inside).open(QIODevice::WriteOnly);
    run("BitBtn11Click");
    ASSERT_EQ(prompts.opened.size(), 1);
    EXPECT_EQ(prompts.opened[0], inside); // the plan's name never leaves the reports folder
}
