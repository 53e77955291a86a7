// The real quandrel6, started twice on one workstation.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

struct ProgramFolder {
    QTemporaryDir dir; // the program folder: no Local Data, so the program offers the setup and waits
    QTemporaryDir temp; // the temporary folder that holds the instance lock

    // Starts the program; with a log it answers its messages itself and writes them there.
    std::unique_ptr<QProcess> start(const QString& log = {}) const
    {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TMPDIR", temp.path());
        if (!log.isEmpty())
            env.insert("QUANDREL_PROMPT_LOG", log);
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(dir.path());
        p->start(QStringLiteral(QUANDREL6_BIN), {});
        return p;
    }
    // The lock is the user's own: its name ends in the user's.
    QString lockFile() const
    {
        const QStringList found = QDir(temp.path()).entryList({"PREVINST_quandrel6*.lock"}, QDir::Files | QDir::Hidden);
        return found.isEmpty() ? QString() : temp.path() + u'/' + found.first();
    }
};

QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

TEST(SingleInstance, ASecondCopyIsRefusedAndACrashedOneReleasesTheLock)
{
    ProgramFolder folder;
    auto first = folder.start();
    ASSERT_TRUE(first->waitForStarted(5000));
    for (int i = 0; i < 100 && folder.lockFile().isEmpty(); ++i)
        QThread::msleep(50);
    ASSERT_FALSE(folder.lockFile().isEmpty());

    const QString log = folder.dir.filePath("second.log");
    auto second = folder.start(log);
    ASSERT_TRUE(second->waitForFinished(10000));
    EXPECT_EQ(readAll(log), "message: Quandrel is already active\n");
    EXPECT_EQ(first->state(), QProcess::Running);

    first->kill(); // as a crash would end it
    ASSERT_TRUE(first->waitForFinished(5000));
    const QString log3 = folder.dir.filePath("third.log");
    auto third = folder.start(log3);
    ASSERT_TRUE(third->waitForFinished(10000));
    const QString shown = readAll(log3);
    EXPECT_FALSE(shown.contains("already active"));
    EXPECT_TRUE(shown.contains("this computer has not been set up")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("start: " + folder.dir.path() + "/brevenor"));
}
