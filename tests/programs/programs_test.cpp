// The programs as a person meets them, each a process on a display of its own: agency setup on the first
// workstation of a new agency, network setup on a second one, the main program on both, and a backup of the day
// restored over the data and into another folder.
#include "foundation/agency.h"
#include "foundation/dataroot.h"
#include "platform/base/paths.h"
#include "platform/db/database.h"
#include "programs/desktop.h"
#include "support/test_files.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <map>

using namespace q;
using namespace q::test;

namespace {

QString outputFolder()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return QStringLiteral(QUANDREL_TEST_OUTPUT) + QStringLiteral("/programs/") + QString::fromLatin1(info->name());
}

// A program folder as an installation lays it out, through the same script as ./dev.
void layOutProgramFolder(const QString& folder)
{
    QProcess p;
    p.start(QStringLiteral("bash"),
        {QStringLiteral(QUANDREL_SOURCE_DIR) + QStringLiteral("/tools/program_folder.sh"), folder,
            QStringLiteral(QUANDREL_BIN_DIR)});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

// One computer of the agency: its program folder and its own temporary folder.
struct Workstation {
    QString folder;
    QString temp;
    Workstation(const QString& base, const QString& name)
        : folder(base + u'/' + name), temp(base + u'/' + name + ".tmp")
    {
        QDir().mkpath(temp);
        layOutProgramFolder(folder);
    }
    QString program(const char* name) const { return folder + u'/' + QString::fromLatin1(name); }
};

// The main window is the large "Quandrel" window of its process; its message boxes share its title.
bool isMainWindow(const Window& w)
{
    return w.width >= 900 && w.height >= 500;
}

struct Message {
    Window box;
    QString text;
};

// Waits for a message box of the program (not of the processes named), and reads its text.
std::optional<Message> waitForMessage(Desktop& desk, std::chrono::milliseconds timeout,
    const std::vector<qint64>& otherPids = {}, const QString& title = QStringLiteral("Quandrel"))
{
    const auto box = desk.waitForWindow(title, timeout, [&](const Window& w) {
        return !isMainWindow(w) && std::find(otherPids.begin(), otherPids.end(), w.pid) == otherPids.end();
    });
    if (!box)
        return std::nullopt;
    return Message {*box, desk.messageText(*box)};
}

// The main window of a quandrel6 that is starting, once it shows the tasks of the day. A workstation whose
// program is newer than its last data check first says that it checks the data: that is confirmed.
std::optional<Window> mainWindowOf(
    Desktop& desk, const QString& name, const std::vector<qint64>& others, bool newVersion)
{
    std::optional<Message> warning;
    if (newVersion) {
        warning = waitForMessage(desk, 40s, others);
        if (!warning)
            return std::nullopt;
        EXPECT_TRUE(warning->text.contains("This is a NEW version of Quandrel. The program will now check the data."))
            << warning->text.toStdString();
        desk.key(QStringLiteral("Return"));
    }
    const auto main = desk.waitForWindow(QStringLiteral("Quandrel"), 40s, [&](const Window& w) {
        return isMainWindow(w) && std::find(others.begin(), others.end(), w.pid) == others.end();
    });
    if (!main)
        return std::nullopt;
    if (warning) {
        EXPECT_EQ(main->pid, warning->box.pid);
    }
    EXPECT_TRUE(desk.showsSomethingSoon(name + QStringLiteral(" main window"), *main))
        << "a blank main window: " << desk.lastScreenshot().toStdString();
    // Nothing else to answer: no message of the program stands beside its main window.
    for (const Window& w : desk.windows(QStringLiteral("Quandrel")))
        EXPECT_FALSE(w.pid == main->pid && !isMainWindow(w))
            << "a message box beside the main window; see " << desk.lastScreenshot().toStdString();
    return main;
}

// A screenshot of the moment, for a failure's message.
std::string shown(Desktop& desk, const QString& name)
{
    desk.screenshot(name);
    return "; see " + desk.lastScreenshot().toStdString();
}

// File, Exit, and Yes to the question: the program ends by itself, cleanly.
void exitFromItsMenu(Desktop& desk, const Window& main, const std::vector<qint64>& others)
{
    desk.focus(main);
    desk.click(main, 18, 10); // "File", the first item of the menu bar
    desk.keys({QStringLiteral("Down"), QStringLiteral("Return")});
    const auto question = waitForMessage(desk, 10s, others);
    ASSERT_TRUE(question);
    EXPECT_EQ(question->box.pid, main.pid);
    EXPECT_TRUE(question->text.contains("Do you want to close Quandrel?")) << question->text.toStdString();
    desk.key(QStringLiteral("y"));
    const auto ended = desk.waitForEnd(main.pid, 20s);
    ASSERT_TRUE(ended) << "quandrel6 still runs after Exit" << shown(desk, QStringLiteral("still running"));
    EXPECT_TRUE(ended->clean()) << ended->text();
}

// What a backup takes from the data root: the files of "data" and of the other five folders with their
// subfolders, by their paths below the root, each with a digest of its bytes. Journals and the presence file stay
// out, as they do of the archive.
std::map<QString, QByteArray> backedUpFiles(const QString& root)
{
    std::map<QString, QByteArray> files;
    for (const char* folder : {"data", "diary data", "images", "letters", "reports", "Submission"}) {
        const QString at = root + u'/' + QString::fromLatin1(folder);
        const bool below = QString::fromLatin1(folder) != u"data";
        QDirIterator it(
            at, QDir::Files | QDir::Hidden, below ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString name = it.fileName().toLower();
            if (name.endsWith(QStringLiteral("-journal")) || name == u"inuse.lck")
                continue;
            files[path.mid(root.size() + 1)] = QCryptographicHash::hash(readFile(path), QCryptographicHash::Sha256);
        }
    }
    return files;
}

// The files as they lie below another folder, by the same relative paths.
std::map<QString, QByteArray> sameFilesBelow(const std::map<QString, QByteArray>& files, const QString& folder)
{
    std::map<QString, QByteArray> found;
    for (const auto& [relative, digest] : files)
        found[relative]
            = QCryptographicHash::hash(readFile(resolvePath(folder + u'/' + relative)), QCryptographicHash::Sha256);
    return found;
}

// A field of the workstation's settings row.
QString workstationSetting(const Workstation& ws, const char* field)
{
    auto local = foundation::openLocal(ws.folder + QStringLiteral("/Local Data"));
    return local
        ->scalar(QStringLiteral("SELECT \"%1\" FROM netspec ORDER BY rowid LIMIT 1").arg(QString::fromLatin1(field)))
        .toText();
}

} // namespace

// A new agency: agency setup in the empty folder that is to hold the data, then a second workstation pointed at
// it. Each main program opens and ends from its own menu; the first, started again, works beside the second.
TEST(Programs, AnAgencyIsSetUpAndASecondWorkstationJoinsIt)
{
    // The folders outlive the display, so that no program still running works in a folder that has gone.
    QTemporaryDir base;
    Desktop desk(outputFolder());
    ASSERT_TRUE(desk.running());
    const QString root = base.path() + QStringLiteral("/Agency data");
    ASSERT_TRUE(QDir().mkpath(root));
    const Workstation office(base.path(), QStringLiteral("Office"));
    const Workstation reception(base.path(), QStringLiteral("Reception"));

    // Agency setup proposes the folder it is started in.
    const qint64 setup = desk.start(office.program("brevenor"), root, office.temp);
    const auto agency = desk.waitForWindow(QStringLiteral("Quandrel agency setup"));
    ASSERT_TRUE(agency);
    desk.focus(*agency);
    for (const QString& value : {QStringLiteral("Harbour Realty"), QStringLiteral("12 Quay Street"),
             QStringLiteral("Fremantle"), QStringLiteral("wa"), QStringLiteral("08 9335 1000"), QStringLiteral(""),
             QStringLiteral("Office@Harbour.example")}) {
        desk.type(value);
        desk.key(QStringLiteral("Tab"));
    }
    EXPECT_TRUE(desk.showsSomethingSoon(QStringLiteral("agency setup"), *agency));
    desk.key(QStringLiteral("Return")); // the save button
    const auto setupEnded = desk.waitForEnd(setup, 20s);
    ASSERT_TRUE(setupEnded) << "agency setup still runs" << shown(desk, QStringLiteral("agency setup still runs"));
    EXPECT_TRUE(setupEnded->clean()) << setupEnded->text();

    for (const char* file : {"data/property.dat", "diary data/task.dat", "config data/config.dat"})
        EXPECT_TRUE(QFileInfo::exists(root + u'/' + QString::fromLatin1(file))) << file;
    EXPECT_EQ(workstationSetting(office, "Netdrive"), root.toUpper());
    {
        auto shared = foundation::openShared(foundation::DataRoot(root), db::Database::Mode::ReadOnly);
        const foundation::AgencyDetails d = foundation::storedAgency(*shared);
        EXPECT_EQ(d.company, "Harbour Realty");
        EXPECT_EQ(d.suburb, "Fremantle");
        EXPECT_EQ(d.state, "WA");
        EXPECT_EQ(d.email, "office@harbour.example");
    }

    // Agency setup started the main program on its workstation; it ends before the second workstation checks
    // the data, as the check asks.
    const auto first = mainWindowOf(desk, QStringLiteral("office"), {}, true);
    ASSERT_TRUE(first);
    exitFromItsMenu(desk, *first, {});

    // The second workstation finds the data where the first keeps it, typed as a person would.
    const qint64 network = desk.start(reception.program("configuration"), reception.folder, reception.temp);
    const auto join = desk.waitForWindow(QStringLiteral("Quandrel Network setup"));
    ASSERT_TRUE(join);
    desk.focus(*join);
    desk.key(QStringLiteral("ctrl+a"));
    desk.type(QDir::toNativeSeparators(root));
    EXPECT_TRUE(desk.showsSomethingSoon(QStringLiteral("network setup"), *join));
    desk.key(QStringLiteral("Return"));
    const auto networkEnded = desk.waitForEnd(network, 20s);
    ASSERT_TRUE(networkEnded) << "network setup still runs" << shown(desk, QStringLiteral("network setup still runs"));
    EXPECT_TRUE(networkEnded->clean()) << networkEnded->text();
    EXPECT_EQ(workstationSetting(reception, "Netdrive"), root);
    EXPECT_EQ(workstationSetting(reception, "imagepath"), root + QStringLiteral("/images/"));
    const auto second = mainWindowOf(desk, QStringLiteral("reception"), {}, true);
    ASSERT_TRUE(second);

    // The first workstation's program, started again from its folder, works beside the second.
    desk.start(office.program("quandrel6"), office.folder, office.temp);
    const auto again = mainWindowOf(desk, QStringLiteral("office again"), {second->pid}, false);
    ASSERT_TRUE(again);
    exitFromItsMenu(desk, *again, {second->pid});
    exitFromItsMenu(desk, *second, {});
    // Each workstation's data check ran to its end.
    for (const Workstation* ws : {&office, &reception})
        EXPECT_EQ(workstationSetting(*ws, "oldversion"), QString::number(foundation::programVersion(ws->folder)))
            << ws->folder.toStdString();
}

// The day's backup from the program folder, as Quandrel starts it: every folder of the list, into the data root's
// backup folder. After a change the archive goes back over the data, and then into another folder with its full
// paths; each time the files are those that were backed up.
TEST(Programs, TheDaysBackupIsRestoredOverTheDataAndIntoAnotherFolder)
{
    // The folders outlive the display, so that no program still running works in a folder that has gone.
    QTemporaryDir base;
    Desktop desk(outputFolder());
    ASSERT_TRUE(desk.running());
    const QString root = base.path() + QStringLiteral("/Agency data");
    const Workstation office(base.path(), QStringLiteral("Office"));
    foundation::prepareDataRoot(foundation::DataRoot(root), office.folder);
    {
        auto local = foundation::openLocal(office.folder + QStringLiteral("/Local Data"));
        foundation::recordWorkstation(*local, root, root + QStringLiteral("/images/"), 6200);
        auto shared = foundation::openShared(foundation::DataRoot(root));
        shared->transact([&] {
            for (int i = 1; i <= 30; ++i) {
                shared->exec("INSERT INTO property (ID, STREET, SUBURB) VALUES (?, 'Quay Street', 'FREMANTLE')", {i});
                shared->exec("INSERT INTO task (DID, ID, ACTIVITY) VALUES (?, ?, 'Call the owner')", {i, i});
            }
        });
    }
    writeFile(root + QStringLiteral("/images/FREMANTLE/12 quay.jpg"), QByteArray("JPEG").repeated(20000));
    writeFile(root + QStringLiteral("/Submission/listing 12.xml"), "<listing id=\"12\"/>");
    const std::map<QString, QByteArray> before = backedUpFiles(root);
    ASSERT_GT(before.size(), 5u);

    const QString backupTitle = QStringLiteral("Backup and Restore");
    const qint64 backup = desk.start(office.program("vaultwick"), office.folder, office.temp);
    const auto window = desk.waitForWindow(backupTitle);
    ASSERT_TRUE(window);
    EXPECT_TRUE(desk.showsSomethingSoon(QStringLiteral("backup page"), *window));
    desk.focus(*window);
    desk.key(QStringLiteral("Return")); // "Start backup !"
    const auto done = waitForMessage(desk, 30s);
    ASSERT_TRUE(done);
    EXPECT_TRUE(done->text.contains("Backup successful. Compression rate = ")) << done->text.toStdString();
    desk.key(QStringLiteral("Return"));
    const auto backupEnded = desk.waitForEnd(backup, 15s);
    ASSERT_TRUE(backupEnded) << "the backup program stays open after the backup"
                             << shown(desk, QStringLiteral("backup still open"));
    EXPECT_TRUE(backupEnded->clean()) << backupEnded->text();
    const QString archive = root + QStringLiteral("/backup/") + QDate::currentDate().toString(QStringLiteral("ddMMyy"))
        + QStringLiteral(".bck");
    ASSERT_TRUE(QFileInfo::exists(archive)) << archive.toStdString();

    // A day's work changes the data: a letter rewritten, a photo gone, the diary emptied.
    const QString letter = root + u'/' + std::find_if(before.begin(), before.end(), [](const auto& f) {
        return f.first.startsWith(QStringLiteral("letters/"));
    })->first;
    writeFile(letter, "not the letter any more");
    QFile::remove(root + QStringLiteral("/images/FREMANTLE/12 quay.jpg"));
    foundation::openShared(foundation::DataRoot(root))->exec(QStringLiteral("DELETE FROM task"));
    ASSERT_NE(backedUpFiles(root), before);

    // Restore, over the original files.
    const qint64 restore = desk.start(office.program("vaultwick"), office.folder, office.temp);
    const auto again = desk.waitForWindow(backupTitle);
    ASSERT_TRUE(again);
    desk.focus(*again);
    // The keyboard starts on the pages' tabs: the "Restore" page, its drive, folders and archives, the day's
    // archive chosen, "Original path" as it stands, and "Restore !".
    desk.keys({QStringLiteral("ctrl+Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
        QStringLiteral("space"), QStringLiteral("Tab"), QStringLiteral("Tab")});
    EXPECT_TRUE(desk.showsSomethingSoon(QStringLiteral("restore page"), *again));
    // "Restore !" pressed: the archive's every file comes back, the message is answered, and the keyboard goes back
    // to the window, as a window manager gives it.
    const auto restoreEveryFile = [&] {
        desk.key(QStringLiteral("space"));
        const auto said = waitForMessage(desk, 30s);
        if (!said)
            return false;
        EXPECT_TRUE(said->text.contains(
            QStringLiteral("Restore successfully finished, %1 files of %1 restored").arg(before.size())))
            << said->text.toStdString();
        desk.key(QStringLiteral("Return"));
        desk.focus(*again);
        return true;
    };
    ASSERT_TRUE(restoreEveryFile());
    EXPECT_EQ(backedUpFiles(root), before);

    // And into another folder, each file below it by its full path: from "Restore !" back to the choice of place,
    // "Other path:", the folder typed, "Restore full path" ticked.
    const QString elsewhere = base.path() + QStringLiteral("/restored");
    desk.keys({QStringLiteral("shift+Tab"), QStringLiteral("Down"), QStringLiteral("Tab")});
    desk.type(QDir::toNativeSeparators(elsewhere));
    desk.keys({QStringLiteral("Tab"), QStringLiteral("space"), QStringLiteral("Tab")});
    EXPECT_TRUE(desk.showsSomethingSoon(QStringLiteral("restore elsewhere"), *again));
    ASSERT_TRUE(restoreEveryFile());
    EXPECT_EQ(sameFilesBelow(before, elsewhere + root), before);
    desk.key(QStringLiteral("Escape")); // as "Cancel", when nothing runs, it closes the window
    const auto restoreEnded = desk.waitForEnd(restore, 15s);
    ASSERT_TRUE(restoreEnded) << shown(desk, QStringLiteral("restore still open"));
    EXPECT_TRUE(restoreEnded->clean()) << restoreEnded->text();
}
