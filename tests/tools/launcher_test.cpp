// The installed launcher (/usr/bin/quandrel), run over an installation of stand-in programs that write down how
// they were started.
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <unistd.h>

using namespace q;

namespace {

std::string joined(const QStringList& parts)
{
    return parts.join(" | ").toStdString();
}

// prefix/bin/quandrel, prefix/lib/quandrel with the programs and prefix/share/quandrel with the shared files, as the
// package lays them out, and a home folder of its own.
struct Installation {
    QTemporaryDir dir;
    QString prefix = dir.path() + "/usr";
    QString home = dir.path() + "/home";
    QString log = dir.path() + "/started.txt";

    Installation()
    {
        const QString launcher = prefix + "/bin/quandrel";
        QDir().mkpath(prefix + "/bin");
        EXPECT_TRUE(QFile::copy(QUANDREL_SOURCE_DIR "/packaging/quandrel", launcher));
        QFile::setPermissions(launcher, QFile::permissions(launcher) | QFileDevice::ExeOwner);
        // Each program writes down its name, its folder and HOME; agency setup makes a file where it is started
        // when asked to (an agency recorded there), and ends with the status asked for (2: cancelled).
        const QByteArray program = "#!/bin/sh\n"
                                   "printf '%s\\n' \"$(basename \"$0\")\" \"$(pwd)\" \"$HOME\" >\"$STARTED_LOG\"\n"
                                   "[ -z \"${SETUP_WRITES:-}\" ] || : >\"$SETUP_WRITES\"\n"
                                   "exit \"${SETUP_STATUS:-0}\"\n";
        for (const char* name : {"quandrel6", "brevenor", "configuration", "repair", "vaultwick"}) {
            const QString file = prefix + "/lib/quandrel/" + name;
            test::writeFile(file, program);
            QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::ExeOwner);
        }
        test::writeFile(prefix + "/share/quandrel/versionnumber.txt", "6292\r\n");
        test::writeFile(prefix + "/share/quandrel/help/index.html", "<html></html>");
        QDir().mkpath(prefix + "/share/quandrel/resources");
        QDir().mkpath(home);
    }

    // Runs the launcher with the variables given (an empty value is set empty; HOME unset unless given), and
    // returns its exit status.
    int run(const QStringList& arguments, const QList<std::pair<QString, QString>>& variables)
    {
        QProcessEnvironment env;
        env.insert("PATH", "/usr/bin:/bin");
        env.insert("STARTED_LOG", log);
        for (const auto& [name, value] : variables)
            env.insert(name, value);
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(dir.path());
        p.start(prefix + "/bin/quandrel", arguments);
        EXPECT_TRUE(p.waitForFinished(20000));
        errors = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    // The program started, its current folder and its HOME, as "name | folder | home".
    std::string started() const
    {
        return joined(QString::fromUtf8(test::readFile(log)).split('\n', Qt::SkipEmptyParts));
    }
    QString errors;
};

QString accountHome()
{
    QProcess p;
    p.start("getent", {"passwd", QString::number(getuid())});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput()).section(':', 5, 5);
}

} // namespace

// The first start proposes ~/Quandrel to agency setup; a cancelled setup leaves no empty folder behind, and one
// that recorded an agency there, or a folder that was there before, stays.
TEST(Launcher, TheProposedDataFolderGoesAgainWhenSetupLeftItEmpty)
{
    struct Case {
        const char* what;
        bool existedBefore;
        bool setupWrites;
        int status;
        bool stays;
    };
    for (const Case& c :
        {Case {"cancelled", false, false, 2, false}, Case {"another folder chosen", false, false, 0, false},
            Case {"agency made there", false, true, 0, true}, Case {"folder of the user's", true, false, 2, true}}) {
        Installation i;
        const QString data = i.home + "/Quandrel";
        if (c.existedBefore)
            QDir().mkpath(data);
        QList<std::pair<QString, QString>> env {{"HOME", i.home}, {"SETUP_STATUS", QString::number(c.status)}};
        if (c.setupWrites)
            env.append({QStringLiteral("SETUP_WRITES"), data + "/data.txt"});
        EXPECT_EQ(i.run({}, env), c.status) << c.what << ": " << i.errors.toStdString();
        EXPECT_EQ(i.started(), joined({"brevenor", data, i.home})) << c.what;
        EXPECT_EQ(QFileInfo(data).isDir(), c.stays) << c.what;
        // The user's program folder links the installation.
        const QString folder = i.home + "/.local/share/quandrel";
        EXPECT_TRUE(QFileInfo(folder + "/Local Data").isDir()) << c.what;
        EXPECT_EQ(QFileInfo(folder + "/help").symLinkTarget(), i.prefix + "/share/quandrel/help") << c.what;
    }
}

// Set up already, the launcher starts the main program in the program folder.
TEST(Launcher, StartsTheProgramThroughItsLinkInTheProgramFolder)
{
    Installation i;
    const QString folder = i.home + "/.local/share/quandrel";
    test::writeFile(folder + "/Local Data/netspec.dat", "settings");
    EXPECT_EQ(i.run({}, {{"HOME", i.home}}), 0) << i.errors.toStdString();
    EXPECT_EQ(i.started(), joined({"quandrel6", folder, i.home}));
    EXPECT_EQ(i.run({"backup"}, {{"HOME", i.home}}), 0);
    EXPECT_EQ(i.started(), joined({"vaultwick", folder, i.home}));
    EXPECT_EQ(i.run({"nonsense"}, {{"HOME", i.home}}), 2);
    EXPECT_TRUE(i.errors.contains("quandrel agency-setup"));
}

// Without HOME (unset, or empty) the home of the user's account is taken, and handed on to the programs, rather than
// building the program folder under "/".
TEST(Launcher, WithoutHomeTakesTheAccountsHome)
{
    const QString home = accountHome();
    ASSERT_TRUE(home.startsWith('/'));
    for (const bool empty : {false, true}) {
        Installation i;
        // The folders go to the test's own place: the account's home is not the test's to fill.
        const QString folder = i.dir.path() + "/programs";
        const QString data = i.dir.path() + "/agency";
        QList<std::pair<QString, QString>> env {
            {"QUANDREL_PROGRAM_FOLDER", folder}, {"QUANDREL_DATA_FOLDER", data}, {"SETUP_WRITES", data + "/data.txt"}};
        if (empty)
            env.append({"HOME", QString()});
        EXPECT_EQ(i.run({}, env), 0) << i.errors.toStdString();
        EXPECT_EQ(i.started(), joined({"brevenor", data, home})) << (empty ? "empty" : "unset");
        EXPECT_TRUE(QFileInfo(folder + "/quandrel6").isSymLink());
    }
}
