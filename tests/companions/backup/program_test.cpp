// The backup program on a real program folder and data root: its rules, its window's backup and restore, a backup
// taken while another workstation saves, and the disaster case with the real programs.
#include "companions/backup/backup_dialog.h"
#include "companions/backup/backup_job.h"
#include "foundation/agency.h"
#include "foundation/schema/tables.h"
#include "foundation/services.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/db/presence.h"
#include "platform/ui/scripted_prompts.h"
#include "support/test_files.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

using namespace q;
using namespace q::backup;

namespace {

const QDateTime backupTime(QDate(2026, 12, 13), QTime(17, 30));

using test::readFile;
using test::writeFile;

// The names an archive holds, read with a restore that writes nothing.
QStringList entriesOf(const QString& archive)
{
    QStringList names;
    const QString nowhere = QDir::tempPath() + "/never-written";
    TBackupFile r;
    r.RestoreFullPath = true;
    r.OnRestoreFile = [&](QString& name, qint32, bool& doIt) {
        names.append(name.mid(nowhere.size()));
        doIt = false;
    };
    EXPECT_TRUE(r.Restore(archive, nowhere));
    return names;
}

// A program folder whose Local data names a data root beside it, with properties, tasks, a photo and a letter.
struct Workstation {
    QTemporaryDir dir;
    QString programDir = dir.path() + "/program";
    QString root = dir.path() + "/Root";
    ui::ScriptedPrompts prompts;
    FixedClock clock {backupTime};

    explicit Workstation(int properties = 50)
    {
        setClock(&clock);
        foundation::prepareDataRoot(foundation::DataRoot(root), programDir);
        {
            auto local = foundation::openLocal(programDir + "/Local Data");
            foundation::recordWorkstation(*local, root, root + "/images/", 6200);
            local->exec("UPDATE netspec SET oldversion = 6200");
        }
        auto db = shared();
        db->transact([&] {
            for (int i = 1; i <= properties; ++i) {
                db->exec("INSERT INTO property (ID, STREET, SUBURB) VALUES (?, 'Acacia Street', 'HILLSIDE')", {i});
                db->exec("INSERT INTO task (DID, ID, ACTIVITY) VALUES (?, ?, 'Call the owner')", {i, i});
            }
        });
        writeFile(root + "/images/sample/12a.jpg", QByteArray("JPEG").repeated(3000));
        writeFile(root + "/letters/Welcome.docx", QByteArray("PK letter").repeated(300));
        writeFile(root + "/text files/style.txt", "Brick\r\n");
    }
    ~Workstation() { setClock(nullptr); }

    std::unique_ptr<db::Database> shared() const { return foundation::openShared(foundation::DataRoot(root)); }
    qint64 count(const char* table) const
    {
        return shared()->scalar(QString("SELECT count(*) FROM ") + table).toInteger();
    }
    QString archive() const { return root + "/backup/131226.bck"; }
};

template <class T> T* child(QWidget& w, const char* name)
{
    T* found = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

TEST(BackupRules, NamesAndPatternsAsTheProgramWritesThem)
{
    EXPECT_EQ(archiveName("/r/backup", QDate(2026, 12, 13)), "/r/backup/131226.bck");
    EXPECT_EQ(archiveName("E:\\", QDate(2026, 12, 13)), "E:\\131226.bck");
    EXPECT_EQ(archiveName("/", QDate(2026, 1, 5)), "/050126.bck");
    EXPECT_EQ(backupList("P:\\AGENCY\\"),
        QStringList({"P:\\AGENCY\\DATA\\*.*", "P:\\AGENCY\\DIARY DATA\\*.* /S", "P:\\AGENCY\\IMAGES\\*.* /S",
            "P:\\AGENCY\\LETTERS\\*.* /S", "P:\\AGENCY\\REPORTS\\*.* /S", "P:\\AGENCY\\SUBMISSION\\*.* /S"}));
    for (const char* work : {"/r/data/property.dat-journal", "/r/data/inuse.lck", "/r/x.DAT-WAL"})
        EXPECT_TRUE(isWorkFile(work)) << work;
    EXPECT_FALSE(isWorkFile("/r/data/property.dat"));
}

TEST(BackupRules, SpaceIsMeasuredAgainstFourFifthsOfTheFreeSpace)
{
    SpaceCheck c;
    c.total = 50'000'000;
    c.free = 1'200'000;
    c.data = 1'000'000; // the limit is 960,000
    EXPECT_FALSE(c.passes());
    EXPECT_EQ(insufficientSpaceText(c),
        "You have insufficient space to complete a backup.\n\n    48,828 Kbytes Total. \n    1,171 Kbytes Free. \n    "
        "39 Kbytes Needed. ");
    c.data = 959'999;
    EXPECT_TRUE(c.passes());
    // The destination's drive is measured, and the files of the data folder only.
    Workstation w(5);
    const SpaceCheck m = measureSpace(w.root, w.root + "/backup");
    EXPECT_EQ(m.data,
        QFileInfo(w.root + "/data/property.dat").size() + QFileInfo(w.root + "/data/inuse.lck").size()
            + QFileInfo(w.root + "/data/property.dat-journal").size());
    EXPECT_GT(m.free, 0);
}

TEST(BackupRules, ArchivesOlderThanAMonthGoLastFirst)
{
    QTemporaryDir dir;
    const QDate today(2026, 12, 13);
    QStringList listed;
    for (int days : {29, 30, 31, 90}) {
        const QString p = dir.path() + QString("/%1.bck").arg(days);
        writeFile(p, "x");
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.setFileTime(QDateTime(today.addDays(-days), QTime(23, 0)), QFileDevice::FileModificationTime);
        listed.append(p);
    }
    EXPECT_EQ(archivesToDelete(listed, today), QStringList({listed[3], listed[2]}));

    // The window's button deletes them from the listed folder, and leaves its list as it was.
    Workstation w(1);
    for (const QString& p : listed)
        ASSERT_TRUE(QFile::copy(p, w.root + "/backup/" + QFileInfo(p).fileName()));
    for (const QString& name : QDir(w.root + "/backup").entryList(QDir::Files)) {
        QFile f(w.root + "/backup/" + name);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.setFileTime(QDateTime(backupTime.date().addDays(-name.section('.', 0, 0).toInt()), QTime(23, 0)),
            QFileDevice::FileModificationTime);
    }
    TTheBackupDlg dlg(w.programDir);
    child<QPushButton>(dlg, "Button1")->click();
    EXPECT_EQ(QDir(w.root + "/backup").entryList(QDir::Files), QStringList({"29.bck", "30.bck"}));
    EXPECT_EQ(child<QListWidget>(dlg, "FileListBox1")->count(), 4);
}

// The copy of the databases for a backup goes a piece at a time, and may be stopped between two: the locks go at
// once. A copy carries its original's last-write time.
TEST(BackupRules, TheSnapshotCanBeStoppedAndThenHoldsNoLock)
{
    Workstation w(5);
    const foundation::DataRoot root(w.root);
    int pieces = 0;
    {
        DatabaseSnapshot whole(root, [&] {
            ++pieces;
            return true;
        });
        EXPECT_FALSE(whole.stopped());
        EXPECT_GE(pieces, 2);
        ASSERT_EQ(whole.readFrom().size(), 2);
        const QString copy = whole.readFrom().value(root.mainFile());
        EXPECT_EQ(readFile(copy), readFile(root.mainFile()));
        EXPECT_EQ(fileIdentity(copy), fileIdentity(root.mainFile()));
    }
    DatabaseSnapshot stopped(root, [] { return false; });
    EXPECT_TRUE(stopped.stopped());
    EXPECT_TRUE(stopped.readFrom().isEmpty());
    db::Presence alone(root.presenceFile());
    EXPECT_TRUE(alone.takeAlone()); // while the stopped snapshot still lives
}

// A restore into a data root that has lost its data folder makes the folder and holds its lock, so no program
// starts on the data half restored.
TEST(BackupRules, ARestoreIntoAMissingDataFolderHoldsItsLock)
{
    QTemporaryDir dir;
    const foundation::DataRoot root(dir.path() + "/Root");
    DataRootRestore restore(root);
    ASSERT_TRUE(restore.take());
    EXPECT_TRUE(QFileInfo(root.dataDir()).isDir());
    db::Presence other(root.presenceFile());
    EXPECT_THROW(other.join(200), std::exception);
}

TEST(BackupWindow, BacksUpTheChosenFoldersAndClosesOnOk)
{
    Workstation w;
    TTheBackupDlg dlg(w.programDir);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Backup and Restore");
    EXPECT_EQ(dlg.dataRoot(), w.root);
    EXPECT_EQ(dlg.archiveFolder(), w.root + "/backup");
    auto* patterns = child<QListWidget>(dlg, "ListBox1");
    ASSERT_EQ(patterns->count(), 6);
    EXPECT_EQ(patterns->selectedItems().size(), 6);
    EXPECT_EQ(patterns->item(2)->text(), QDir::toNativeSeparators(w.root + "/IMAGES/*.*") + " /S");
    patterns->item(2)->setSelected(false);

    ASSERT_TRUE(dlg.startBackup());
    EXPECT_EQ(w.prompts.texts().value(0).left(37), "Backup successful. Compression rate =");
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    const QStringList names = entriesOf(w.archive());
    EXPECT_TRUE(names.contains(w.root + "/data/property.dat"));
    EXPECT_TRUE(names.contains(w.root + "/diary data/task.dat"));
    EXPECT_TRUE(names.contains(w.root + "/letters/Welcome.docx"));
    for (const QString& n : names) {
        EXPECT_FALSE(isWorkFile(n)) << n.toStdString();
        EXPECT_FALSE(n.contains("/images/")) << n.toStdString();
        EXPECT_FALSE(n.contains("/text files/")) << n.toStdString();
    }
    // The archive lists itself among the archives, and a second backup of the day replaces the first.
    TTheBackupDlg again(w.programDir);
    ASSERT_EQ(child<QListWidget>(again, "FileListBox1")->count(), 1);
    EXPECT_TRUE(again.startBackup());
    EXPECT_EQ(QDir(w.root + "/backup").entryList(QDir::Files), QStringList({"131226.bck"}));
}

TEST(BackupWindow, RestoresOverTheDataOnlyWhileNobodyHasItOpen)
{
    Workstation w;
    {
        TTheBackupDlg dlg(w.programDir);
        dlg.show();
        ASSERT_TRUE(dlg.startBackup());
    }
    w.shared()->exec("DELETE FROM property WHERE ID > 10");
    writeFile(w.root + "/letters/Welcome.docx", "edited");
    w.prompts.messages.clear();

    TTheBackupDlg dlg(w.programDir);
    dlg.show();
    auto* archives = child<QListWidget>(dlg, "FileListBox1");
    ASSERT_EQ(archives->count(), 1);
    // The cursor on the row, as entering the list with Tab leaves it, chooses nothing.
    archives->selectionModel()->setCurrentIndex(archives->model()->index(0, 0), QItemSelectionModel::NoUpdate);
    EXPECT_FALSE(dlg.restoreArchive());
    EXPECT_EQ(w.prompts.texts(), QStringList({"Restore failed or user has canceled"}));
    EXPECT_EQ(w.count("property"), 10);
    w.prompts.messages.clear();
    archives->setCurrentRow(0);
    {
        db::Presence other(foundation::DataRoot(w.root).presenceFile());
        other.join();
        EXPECT_FALSE(dlg.restoreArchive());
        EXPECT_TRUE(w.prompts.texts().value(0).contains("is in use")) << w.prompts.texts().join("|").toStdString();
        EXPECT_EQ(w.count("property"), 10);
    }
    // A journal left beside the database would be played into the restored file.
    writeFile(w.root + "/data/property.dat-journal", QByteArray("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8) + "stale");
    w.prompts.messages.clear();
    ASSERT_TRUE(dlg.restoreArchive());
    EXPECT_EQ(w.prompts.texts().value(0).left(31), "Restore successfully finished, ");
    EXPECT_FALSE(QFileInfo::exists(w.root + "/data/property.dat-journal"));
    EXPECT_EQ(w.count("property"), 50);
    EXPECT_EQ(readFile(w.root + "/letters/Welcome.docx"), QByteArray("PK letter").repeated(300));
    EXPECT_EQ(dlg.result(), 0); // the window stays
}

TEST(BackupWindow, CancelDuringARunAsksAndKeepsThePreviousArchive)
{
    Workstation w(3);
    writeFile(w.archive(), "this morning's archive");
    TTheBackupDlg dlg(w.programDir);
    dlg.show();
    // The click lands while the first block is written: the window takes messages between blocks.
    QTimer::singleShot(0, &dlg, [&] { child<QPushButton>(dlg, "BtnCancel")->click(); });
    w.prompts.answers = {ui::Answer::Yes};
    EXPECT_FALSE(dlg.startBackup());
    EXPECT_EQ(w.prompts.texts(), QStringList({"Do you want to abort the operation", "Backup failed or aborted"}));
    EXPECT_EQ(readFile(w.archive()), "this morning's archive");
    EXPECT_EQ(dlg.result(), 0);
    EXPECT_FALSE(dlg.backupFile().Busy());
    // Idle, Cancel closes the window.
    child<QPushButton>(dlg, "BtnCancel")->click();
    EXPECT_FALSE(dlg.isVisible());
}

TEST(BackupWindow, OtherPathNeedsATargetAndWarnsOfSameNamedFiles)
{
    Workstation w(3);
    writeFile(w.root + "/letters/sub/Welcome.docx", "the other welcome");
    {
        TTheBackupDlg dlg(w.programDir);
        dlg.show();
        ASSERT_TRUE(dlg.startBackup());
    }
    w.prompts.messages.clear();
    TTheBackupDlg dlg(w.programDir);
    dlg.show();
    child<QListWidget>(dlg, "FileListBox1")->setCurrentRow(0);
    auto* other = child<QRadioButton>(dlg, "rbOtherPath");
    auto* path = child<QLineEdit>(dlg, "edPath");
    auto* full = child<QCheckBox>(dlg, "cbFullPath");
    EXPECT_FALSE(path->isEnabled());
    EXPECT_FALSE(full->isEnabled());
    other->setChecked(true);
    EXPECT_TRUE(path->isEnabled());
    EXPECT_TRUE(full->isEnabled());
    path->setText("   ");
    EXPECT_FALSE(dlg.restoreArchive());
    EXPECT_EQ(w.prompts.texts(), QStringList({"Please enter a target path"}));

    const QString target = w.dir.path() + "/elsewhere";
    path->setText(target);
    w.prompts.messages.clear();
    EXPECT_TRUE(dlg.restoreArchive());
    EXPECT_TRUE(w.prompts.texts().value(0).contains("several files of the same name"));
    EXPECT_EQ(readFile(target + "/Welcome.docx"), "the other welcome"); // the subfolder's came first
    full->setChecked(true);
    EXPECT_TRUE(dlg.restoreArchive());
    EXPECT_EQ(readFile(target + w.root + "/letters/Welcome.docx"), QByteArray("PK letter").repeated(300));
}

// An error raised to the window has its own box and no failure text after it.
TEST(BackupWindow, ARaisedErrorIsShownOnce)
{
    Workstation w(3);
    writeFile(w.root + "/backup/bad.bck", "EC");
    TTheBackupDlg dlg(w.programDir);
    dlg.show();
    child<QListWidget>(dlg, "FileListBox1")->setCurrentRow(0);
    child<QRadioButton>(dlg, "rbOtherPath")->setChecked(true);
    child<QLineEdit>(dlg, "edPath")->setText(w.dir.path() + "/elsewhere");
    w.prompts.messages.clear();
    EXPECT_FALSE(dlg.restoreArchive());
    EXPECT_EQ(w.prompts.texts(), QStringList({"Cannot read archive"}));

    // The backup: the copies of the databases cannot be made, in a temporary folder where nobody may write.
    const bool hadTmp = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray tmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", "/proc");
    w.prompts.messages.clear();
    EXPECT_FALSE(dlg.startBackup());
    if (hadTmp)
        qputenv("TMPDIR", tmp);
    else
        qunsetenv("TMPDIR");
    ASSERT_EQ(w.prompts.texts().size(), 1) << w.prompts.texts().join("|").toStdString();
    EXPECT_TRUE(w.prompts.texts()[0].startsWith("No room for the copies of the databases"));
}

// Without a data root the stored paths have nothing to keep them in: the restore to them is refused, and
// "Other path:" still restores.
TEST(BackupWindow, WithoutADataRootTheOriginalPathsAreRefused)
{
    Workstation w(3);
    {
        TTheBackupDlg dlg(w.programDir);
        dlg.show();
        ASSERT_TRUE(dlg.startBackup());
    }
    QFile::remove(w.root + "/letters/Welcome.docx");
    const QString bare = w.dir.path() + "/bare program";
    QDir().mkpath(bare);
    w.prompts.messages.clear();
    TTheBackupDlg dlg(bare);
    EXPECT_TRUE(dlg.dataRoot().isEmpty());
    dlg.setRestoreFolder(w.root + "/backup");
    dlg.show();
    child<QListWidget>(dlg, "FileListBox1")->setCurrentRow(0);
    w.prompts.messages.clear();
    EXPECT_FALSE(dlg.restoreArchive());
    EXPECT_EQ(w.prompts.texts().size(), 1);
    EXPECT_TRUE(w.prompts.texts().value(0).contains("cannot go back to their original paths"));
    EXPECT_FALSE(QFileInfo::exists(w.root + "/letters/Welcome.docx"));

    child<QRadioButton>(dlg, "rbOtherPath")->setChecked(true);
    child<QLineEdit>(dlg, "edPath")->setText(w.dir.path() + "/elsewhere");
    EXPECT_TRUE(dlg.restoreArchive());
    EXPECT_TRUE(QFileInfo::exists(w.dir.path() + "/elsewhere/Welcome.docx"));
}

TEST(BackupWindow, OpensOnTheNearestFolderWhenTheBackupFolderIsMissing)
{
    Workstation w(2);
    QDir(w.root + "/backup").removeRecursively();
    TTheBackupDlg dlg(w.programDir);
    EXPECT_TRUE(w.prompts.messages.isEmpty());
    EXPECT_EQ(dlg.archiveFolder(), w.root);
    EXPECT_EQ(dlg.restoreFolder(), w.root);
}

// Another workstation commits a property and its task in one transaction, again and again, while the backup runs:
// the archive holds both databases as of one moment.
TEST(BackupWindow, ABackupWhileAnotherWorkstationSavesHoldsOneMoment)
{
    Workstation w(0);
    QProcess worker;
    worker.start(QStringLiteral(QUANDREL_DB_WORKER), {"commits", w.root});
    ASSERT_TRUE(worker.waitForReadyRead(20000));
    QThread::msleep(300);
    {
        TTheBackupDlg dlg(w.programDir);
        dlg.show();
        ASSERT_TRUE(dlg.startBackup()) << w.prompts.texts().join("|").toStdString();
    }
    worker.kill();
    worker.waitForFinished();
    const QString target = w.dir.path() + "/check";
    TBackupFile r;
    r.RestoreFullPath = true;
    ASSERT_TRUE(r.Restore(w.archive(), target));
    const QString restoredRoot = resolvePath(target + w.root);
    EXPECT_FALSE(QFileInfo::exists(restoredRoot + "/data/property.dat-journal"));
    QDir().mkpath(restoredRoot + "/config data");
    db::Database::createFile(restoredRoot + "/config data/config.dat");
    auto db = foundation::openShared(foundation::DataRoot(restoredRoot), db::Database::Mode::ReadOnly);
    const qint64 properties = db->scalar("SELECT count(*) FROM property").toInteger();
    EXPECT_GT(properties, 0);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM task").toInteger(), properties);
    EXPECT_EQ(db->scalar("PRAGMA main.integrity_check").toText(), "ok");
}

// Back up, lose the whole data root, restore, and start Quandrel: its records, diary, photos and letters are
// back, and what the archive does not hold is made anew.
TEST(BackupDisaster, TheDataRootComesBackAndQuandrelStartsOnIt)
{
    Workstation w(40);
    w.shared()->exec("UPDATE agentid SET FTPPASS = ? WHERE AGENTID = 0",
        {foundation::sealSecret(foundation::DataRoot(w.root), "ftp secret")});
    {
        TTheBackupDlg dlg(w.programDir);
        dlg.show();
        ASSERT_TRUE(dlg.startBackup());
    }
    const QString saved = w.dir.path() + "/usb";
    QDir().mkpath(saved);
    ASSERT_TRUE(QFile::copy(w.archive(), saved + "/131226.bck"));
    ASSERT_TRUE(QDir(w.root).removeRecursively());

    {
        TTheBackupDlg dlg(w.programDir);
        dlg.show();
        EXPECT_EQ(dlg.archiveFolder(), w.dir.path()); // the nearest folder that is still there
        dlg.setRestoreFolder(saved);
        child<QListWidget>(dlg, "FileListBox1")->setCurrentRow(0);
        w.prompts.messages.clear();
        ASSERT_TRUE(dlg.restoreArchive()) << w.prompts.texts().join("|").toStdString();
    }
    EXPECT_EQ(w.count("property"), 40);
    EXPECT_EQ(w.count("task"), 40);
    EXPECT_EQ(readFile(w.root + "/images/sample/12a.jpg"), QByteArray("JPEG").repeated(3000));
    EXPECT_EQ(readFile(w.root + "/letters/Welcome.docx"), QByteArray("PK letter").repeated(300));
    for (const QString& folder : foundation::DataRoot::folderNames())
        EXPECT_TRUE(QFileInfo(foundation::DataRoot(w.root).path(folder)).isDir()) << folder.toStdString();

    QTemporaryDir temp;
    QProcess quandrel;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TMPDIR", temp.path());
    env.insert("QUANDREL_PROMPT_LOG", temp.path() + "/prompts.log");
    env.insert("QUANDREL_BENCH_PROBE", temp.path() + "/probe.log");
    quandrel.setProcessEnvironment(env);
    quandrel.setWorkingDirectory(w.programDir);
    quandrel.start(QStringLiteral(QUANDREL6_BIN), {});
    const bool ended = quandrel.waitForFinished(90000);
    if (!ended)
        quandrel.kill();
    EXPECT_TRUE(ended);
    const QString probe = QString::fromUtf8(readFile(temp.path() + "/probe.log"));
    EXPECT_TRUE(probe.contains("painted")) << QString::fromUtf8(readFile(temp.path() + "/prompts.log")).toStdString();
    EXPECT_FALSE(QString::fromUtf8(readFile(temp.path() + "/prompts.log")).contains("could not be found"));
    EXPECT_EQ(w.count("property"), 40);
    // The agency key lay in "config data", which is not backed up: a password sealed with it is asked for again.
    const QString sealed = w.shared()->scalar("SELECT FTPPASS FROM agentid WHERE AGENTID = 0").toText();
    try {
        foundation::openSecret(foundation::DataRoot(w.root), sealed);
        ADD_FAILURE() << "the old password opened";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains("must be entered again")) << e.message().toStdString();
    }
}

} // namespace
