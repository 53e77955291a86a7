// Every command of the main window, fired in the real window on each panel of the navigation bar: on a new
// agency and on the sample agency. None may be left unconnected, crash, or show an error; tabbing through the
// windows they open changes no data.
#include "command_walk.h"
#include "foundation/agency.h"
#include "foundation/dataroot.h"
#include "foundation/session.h"
#include "platform/base/paths.h"
#include "sample/sample_agency.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace q;

namespace {

class EveryCommand : public ::testing::Test {
protected:
    QTemporaryDir dir;
    foundation::Session& s = foundation::session();

    ~EveryCommand() override
    {
        s.data.reset();
        s.local.reset();
        s = foundation::Session();
    }

    // What the start-up window leaves in the session for the program folder and its data root.
    void openSession(const QString& programDir, const QString& root)
    {
        s.ProgramDir = programDir;
        s.LocalDataDir = joinPath(programDir, QStringLiteral("Local Data"));
        s.NetDrive = root.toUpper(); // as the program keeps it
        s.ImagesDir = joinPath(s.NetDrive, QStringLiteral("images"));
        s.data = foundation::openShared(foundation::DataRoot(root));
        s.local = foundation::openLocal(s.LocalDataDir);
    }

    static void expectSound(const test::CommandWalk& walk)
    {
        if (qEnvironmentVariableIsSet("QUANDREL_WALK_LOG")) {
            qInfo().noquote() << "fired:" << walk.fired.join(u'\n');
            qInfo().noquote() << "waiting:" << walk.waiting.join(u'\n');
            qInfo().noquote() << "messages:" << walk.prompts().texts().join(u'\n');
            qInfo().noquote() << "windows:" << QStringList(walk.windowsSeen.values()).join(u' ');
            qInfo().noquote() << "tabbed:" << walk.tabbed.join(u' ');
        }
        EXPECT_TRUE(walk.unconnected.isEmpty()) << walk.unconnected.join(u'\n').toStdString();
        EXPECT_TRUE(walk.errors.isEmpty()) << walk.errors.join(u'\n').toStdString();
        // Backup and repair start their programs and end this one, which the walk sees asked for.
        QStringList started;
        for (const QStringList& program : walk.prompts().started)
            started << QFileInfo(program.value(0)).fileName();
        EXPECT_TRUE(started.contains("vaultwick")) << started.join(' ').toStdString();
        EXPECT_TRUE(started.contains("repair")) << started.join(' ').toStdString();
        EXPECT_GE(walk.endsAsked, 2);
    }
};

} // namespace

TEST_F(EveryCommand, RunsOnANewAgency)
{
    const QString program = test::makeProgramFolder(dir.filePath("program"));
    const QString root = dir.filePath("program/root");
    QDir().mkpath(root);
    foundation::prepareDataRoot(foundation::DataRoot(root), program);
    {
        auto shared = foundation::openShared(foundation::DataRoot(root));
        foundation::recordAgency(
            *shared, {"Harbour Realty", "1 Beach Road", "Cottesloe", "WA", "08 9384 0000", "", "office@harbour.test"});
        auto local = foundation::openLocal(joinPath(program, QStringLiteral("Local Data")));
        foundation::recordWorkstation(
            *local, root.toUpper(), root.toUpper() + QStringLiteral("/images/"), foundation::programVersion(program));
    }
    openSession(program, root);

    test::CommandWalk walk(s);
    walk.checkTabbing = true;
    walk.walkAll();
    expectSound(walk);
    EXPECT_GT(walk.fired.size(), 300);
}

TEST_F(EveryCommand, RunsOnTheSampleAgency)
{
    const QString program = test::makeProgramFolder(dir.filePath("program"));
    sample::makeSampleAgency(program, 200);
    openSession(program, sample::sampleDataRoot(program));

    QElapsedTimer took;
    took.start();
    test::CommandWalk walk(s);
    walk.checkTabbing = true;
    walk.walkAll();
    expectSound(walk);
    // Windows opened and tabbed through: the walk reaches the program's windows, not only its messages.
    EXPECT_GT(walk.tabbed.size(), 20) << walk.tabbed.join(' ').toStdString();
    RecordProperty("walk_ms", int(took.elapsed()));
}
