// The shared data against other programs and bad ground: other workstations at work on the same files, a program
// killed in the middle of a write, and files that are missing, read-only, locked, damaged or on a full disk. Each
// must end in a clear message and files that are whole.
#include "foundation/schema/tables.h"
#include "platform/db/query.h"
#include "platform/db/restructure.h"
#include "platform/db/table.h"
#include "support/temp_root.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QThread>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace q;
using namespace q::db;

namespace {

// Another program at work on the data root (tests/support/db_worker.cpp).
class Worker {
public:
    explicit Worker(const QStringList& args)
    {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral(QUANDREL_DB_WORKER), args);
    }
    ~Worker() { kill(); }

    // Waits until the worker prints a line that starts with the word; false when it ends or the time is up first.
    bool waitFor(const QByteArray& word, int ms = 15000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            while (process_.canReadLine()) {
                const QByteArray line = process_.readLine().trimmed();
                lines_.append(line);
                if (line.startsWith(word))
                    return true;
            }
            if (process_.state() == QProcess::NotRunning)
                return false;
            process_.waitForReadyRead(50);
        }
        return false;
    }
    // Ends it at once, as a crash or a switched-off workstation would.
    void kill()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    const QList<QByteArray>& lines() const { return lines_; }
    QString output() const { return QString::fromUtf8(lines_.join('\n')); }

private:
    QProcess process_;
    QList<QByteArray> lines_;
};

qint64 count(Database& db, const QString& table)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInteger();
}

QString integrity(Database& db, const QString& schema)
{
    return db.scalar(QStringLiteral("PRAGMA %1.integrity_check").arg(schema)).toText();
}

QSet<qint64> keys(Database& db, const QString& sql)
{
    QSet<qint64> out;
    Statement st = db.prepare(sql);
    while (st.step())
        out.insert(st.integer(0));
    return out;
}

void addProperty(Database& db, int id)
{
    db.transact(
        [&] { db.exec(QStringLiteral("INSERT INTO property (ID, STREET) VALUES (?, 'Acacia Street')"), {id}); });
}

DbError::Kind kindOfFailure(const std::function<void()>& work, QString* message = nullptr)
{
    try {
        work();
    } catch (const DbError& e) {
        if (message)
            *message = e.message();
        return e.kind();
    }
    ADD_FAILURE() << "no DbError";
    return DbError::Kind::Other;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Other workstations

TEST(Sharing, ProgramsAddingRowsAtOnceLoseAndDoubleNoKey)
{
    test::TempRoot root;
    constexpr int Programs = 6, Rows = 40;
    std::vector<std::unique_ptr<Worker>> workers;
    for (int i = 0; i < Programs; ++i)
        workers.push_back(std::make_unique<Worker>(
            QStringList {"add", root.path(), "name", "NAMEID", QString::number(Rows), "15000"}));
    QList<qint64> reported;
    for (auto& w : workers) {
        ASSERT_TRUE(w->waitFor("done", 30000)) << w->output().toStdString();
        for (const QByteArray& line : w->lines())
            if (line.startsWith("key "))
                reported.append(line.mid(4).toLongLong());
    }
    QSet<qint64> expected;
    for (qint64 k = 1; k <= Programs * Rows; ++k)
        expected.insert(k);
    EXPECT_EQ(reported.size(), Programs * Rows);
    EXPECT_EQ(QSet<qint64>(reported.begin(), reported.end()), expected); // every key once, none skipped
    auto db = root.open();
    EXPECT_EQ(keys(*db, "SELECT NAMEID FROM name"), expected);
    EXPECT_EQ(count(*db, "name"), Programs * Rows);
}

TEST(Sharing, AnIdleListAndARowInEditBlockNobodysSave)
{
    test::TempRoot root;
    auto db = root.open();
    for (int id = 1; id <= 50; ++id)
        addProperty(*db, id);
    Query list(*db);
    list.setStatement(Select("P.ID,P.STREET").from("PROPERTY P").orderBy("P.ID"));
    list.open();
    EXPECT_EQ(list.valueAt(10, "ID").toInt(), 11);
    Table property(*db, "property");
    property.open();
    property.setValue("STREET", "Banksia Road"); // a row in edit, as a person leaves it on the screen

    QElapsedTimer timer;
    timer.start();
    Worker other({"add", root.path(), "name", "NAMEID", "20", "2000"});
    ASSERT_TRUE(other.waitFor("done")) << other.output().toStdString();
    EXPECT_LT(timer.elapsed(), 5000);
    property.post();
    EXPECT_EQ(count(*db, "name"), 20);
    EXPECT_EQ(db->scalar("SELECT STREET FROM property WHERE ID = 1").toText(), "Banksia Road");
}

TEST(Sharing, AReadInSlicesHoldsOthersSavesOnlyForItsSlice)
{
    test::TempRoot root;
    auto reader = root.open();
    auto writer = root.open();
    addProperty(*reader, 1);
    writer->setBusyTimeout(200);
    {
        Database::ReadSlices reading(*reader, 60000);
        EXPECT_EQ(count(*reader, "property"), 1); // the slice holds the shared lock from its first read
        EXPECT_EQ(kindOfFailure([&] { addProperty(*writer, 2); }), DbError::Kind::Busy);
        reading.finish();
        addProperty(*writer, 3);
    }
    {
        Database::ReadSlices reading(*reader, 0); // a slice of no time ends at every record
        EXPECT_EQ(count(*reader, "property"), 2);
        reading.next();
        addProperty(*writer, 4);
        // Inside a transaction the slices are that transaction's.
        reader->transact([&] {
            Database::ReadSlices inner(*reader, 0);
            reader->exec(QStringLiteral("INSERT INTO property (ID) VALUES (5)"));
            inner.next();
        });
    }
    EXPECT_FALSE(reader->inTransaction());
    EXPECT_EQ(keys(*writer, "SELECT ID FROM property"), (QSet<qint64> {1, 3, 4, 5}));
}

TEST(Sharing, ASaveAgainstALockedFileFailsClearlyAndWritesNothing)
{
    test::TempRoot root;
    auto db = root.open();
    addProperty(*db, 1);
    db->setBusyTimeout(300);
    {
        Worker locker({"lock", root.path()});
        ASSERT_TRUE(locker.waitFor("locked")) << locker.output().toStdString();
        QString message;
        EXPECT_EQ(kindOfFailure([&] { addProperty(*db, 2); }, &message), DbError::Kind::Busy);
        EXPECT_TRUE(message.contains("in use by another workstation")) << message.toStdString();
        EXPECT_TRUE(message.contains("Nothing was saved")) << message.toStdString();
    }
    addProperty(*db, 3); // the lock went with its program
    EXPECT_EQ(keys(*db, "SELECT ID FROM property"), (QSet<qint64> {1, 3}));
}

// ---------------------------------------------------------------------------------------------------------------
// A program killed at work

TEST(Sharing, AProgramKilledInsideATransactionLeavesTheFilesWhole)
{
    test::TempRoot root;
    {
        Worker w({"spill", root.path()});
        ASSERT_TRUE(w.waitFor("inside")) << w.output().toStdString();
        // The files hold the transaction's first pages already, with the journals that undo them.
        EXPECT_TRUE(QFile::exists(root.path("data/property.dat-journal")));
        EXPECT_TRUE(QFile::exists(root.path("diary data/task.dat-journal")));
        w.kill();
    }
    auto db = root.open();
    EXPECT_EQ(integrity(*db, "main"), "ok");
    EXPECT_EQ(integrity(*db, "diary"), "ok");
    EXPECT_EQ(keys(*db, "SELECT ID FROM property"), (QSet<qint64> {1, 2, 3, 4, 5}));
    EXPECT_EQ(keys(*db, "SELECT DID FROM task"), (QSet<qint64> {1, 2, 3, 4, 5}));
}

TEST(Sharing, AProgramKilledWhileCommittingLeavesOnlyWholeTransactions)
{
    test::TempRoot root;
    for (int run = 0; run < 3; ++run) {
        Worker w({"commits", root.path()});
        ASSERT_TRUE(w.waitFor("started")) << w.output().toStdString();
        QThread::msleep(static_cast<unsigned long>(50 + 70 * run));
        w.kill();
        auto db = root.open();
        ASSERT_EQ(integrity(*db, "main"), "ok");
        ASSERT_EQ(integrity(*db, "diary"), "ok");
        // Each transaction wrote a property and its task into two files: both are there, or neither.
        const QSet<qint64> properties = keys(*db, "SELECT ID FROM property");
        EXPECT_EQ(properties, keys(*db, "SELECT DID FROM task"));
        EXPECT_FALSE(properties.isEmpty());
        db->transact([&] {
            db->exec("DELETE FROM property");
            db->exec("DELETE FROM task");
        });
    }
}

TEST(Sharing, AProgramKilledInsideARestructureLeavesTheOldTable)
{
    test::TempRoot root(true, false);
    {
        auto db = root.open();
        db->exec("CREATE TABLE \"cyclename\" (\"OLDNAME\" VARCHAR(10), \"EXTRA\" INTEGER)");
        db->transact([&] {
            for (int i = 0; i < 3000; ++i)
                db->exec("INSERT INTO cyclename VALUES (?, ?)", {QStringLiteral("PLAN %1").arg(i), i});
        });
    }
    {
        Worker w({"restructure", root.path()});
        ASSERT_TRUE(w.waitFor("inside")) << w.output().toStdString();
        w.kill();
    }
    auto db = root.open();
    EXPECT_EQ(integrity(*db, "main"), "ok");
    EXPECT_TRUE(db->scalar("SELECT sql FROM sqlite_master WHERE name = 'cyclename'").toText().contains("OLDNAME"));
    EXPECT_EQ(count(*db, "cyclename"), 3000);
    EXPECT_EQ(ensureTable(*db, foundation::catalogue().get("cyclename")), TableChange::Rebuilt); // and it can be done
    EXPECT_EQ(count(*db, "cyclename"), 3000);
}

// ---------------------------------------------------------------------------------------------------------------
// Bad ground

TEST(BadGround, AMissingDatabaseIsNamedAndNotCreated)
{
    test::TempRoot root(false, false);
    QDir().mkpath(root.path("data"));
    QString message;
    EXPECT_EQ(kindOfFailure([&] { root.open(); }, &message), DbError::Kind::Missing);
    EXPECT_TRUE(message.contains("property.dat")) << message.toStdString();
    EXPECT_TRUE(message.contains("could not be found")) << message.toStdString();
    EXPECT_FALSE(QFile::exists(root.path("data/property.dat")));
}

namespace {
// File permissions count for an ordinary user only; a test that runs as root checks them as nobody.
class AsOrdinaryUser {
public:
    AsOrdinaryUser()
    {
        if (getuid() == 0)
            switched_ = setresuid(65534, 65534, 0) == 0;
    }
    ~AsOrdinaryUser()
    {
        if (switched_ && setresuid(0, 0, 0) != 0)
            std::abort();
    }

private:
    bool switched_ = false;
};

void setMode(const QString& path, mode_t mode)
{
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}
} // namespace

TEST(BadGround, AReadOnlyFileOrFolderIsReportedAtOpenAndStillReads)
{
    struct Case {
        const char* what;
        mode_t file, folder;
    };
    for (const Case c : {Case {"file", 0444, 0777}, Case {"folder", 0666, 0555}}) {
        SCOPED_TRACE(c.what);
        test::TempRoot root;
        {
            auto db = root.open();
            addProperty(*db, 1);
        }
        setMode(root.path(), 0755);
        for (const char* f : {"diary data/task.dat", "config data/config.dat"})
            setMode(root.path(f), 0666);
        for (const char* d : {"diary data", "config data"})
            setMode(root.path(d), 0777);
        setMode(root.path("data/property.dat"), c.file);
        setMode(root.path("data"), c.folder);
        const QByteArray before = [&] {
            QFile f(root.path("data/property.dat"));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        {
            AsOrdinaryUser user;
            QString message;
            EXPECT_EQ(kindOfFailure([&] { root.open(); }, &message), DbError::Kind::ReadOnly);
            EXPECT_TRUE(message.contains("read-only")) << message.toStdString();
            auto reader = foundation::openShared(root.root(), Database::Mode::ReadOnly);
            EXPECT_EQ(count(*reader, "property"), 1);
            EXPECT_EQ(kindOfFailure([&] { addProperty(*reader, 2); }), DbError::Kind::ReadOnly);
        }
        setMode(root.path("data"), 0755);
        QFile f(root.path("data/property.dat"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before);
    }
}

TEST(BadGround, ADamagedFileIsReportedAsDamaged)
{
    test::TempRoot root;
    qint64 rootPage = 0;
    {
        auto db = root.open();
        db->transact([&] {
            for (int id = 1; id <= 500; ++id)
                db->exec("INSERT INTO property (ID, STREET) VALUES (?, 'Acacia Street')", {id});
        });
        rootPage = db->scalar("SELECT rootpage FROM sqlite_master WHERE name = 'property'").toInteger();
    }
    const auto spoil = [&](qint64 offset, int bytes) {
        QFile f(root.path("data/property.dat"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(offset);
        f.write(QByteArray(bytes, '\xA5'));
    };

    // A table's page: the file opens, and reading or writing the table says what is wrong.
    spoil((rootPage - 1) * 4096, 4096);
    {
        auto db = root.open();
        QString message;
        EXPECT_EQ(kindOfFailure([&] { db->scalar("SELECT max(length(GARDEN)) FROM property"); }, &message),
            DbError::Kind::Damaged);
        EXPECT_TRUE(message.contains("damaged")) << message.toStdString();
        EXPECT_EQ(kindOfFailure([&] { addProperty(*db, 501); }), DbError::Kind::Damaged);
        EXPECT_EQ(count(*db, "task"), 0); // the other files are untouched and still work
    }
    // The head of the file: it does not open.
    spoil(0, 100);
    QString message;
    EXPECT_EQ(kindOfFailure([&] { root.open(); }, &message), DbError::Kind::Damaged);
    EXPECT_TRUE(message.contains("restore the last backup")) << message.toStdString();
}

TEST(BadGround, AFullDiskStopsTheWholeTransactionAndSaysSo)
{
    test::TempRoot root;
    auto db = root.open();
    addProperty(*db, 1);
    // The file may not grow: the disk is full.
    db->exec(QStringLiteral("PRAGMA main.max_page_count = %1").arg(db->scalar("PRAGMA main.page_count").toInteger()));
    const QString note(2000, u'x');
    QString message;
    EXPECT_EQ(kindOfFailure(
                  [&] {
                      db->transact([&] {
                          db->exec("INSERT INTO task (DID, ACTIVITY) VALUES (1, 'Call')"); // another file
                          for (int id = 2; id < 200; ++id)
                              db->exec("INSERT INTO notes (ID, \"PROPERTY NOTES\") VALUES (?, ?)", {id, note});
                      });
                  },
                  &message),
        DbError::Kind::DiskFull);
    EXPECT_TRUE(message.contains("disk that holds the data is full")) << message.toStdString();
    EXPECT_EQ(count(*db, "notes"), 0);
    EXPECT_EQ(count(*db, "task"), 0);

    // A caller that catches the failure inside its transaction and goes on writes nothing either.
    EXPECT_ANY_THROW(db->transact([&] {
        db->exec("INSERT INTO task (DID, ACTIVITY) VALUES (1, 'Call')");
        try {
            db->transact([&] {
                for (int id = 2; id < 200; ++id)
                    db->exec("INSERT INTO notes (ID, \"PROPERTY NOTES\") VALUES (?, ?)", {id, note});
            });
        } catch (const DbError&) {
        }
        db->exec("INSERT INTO task (DID, ACTIVITY) VALUES (2, 'Call again')");
    }));
    EXPECT_EQ(count(*db, "task"), 0);
    EXPECT_EQ(count(*db, "notes"), 0);
    EXPECT_EQ(integrity(*db, "main"), "ok");

    db->exec("PRAGMA main.max_page_count = 1073741823"); // space again
    addProperty(*db, 2);
    EXPECT_EQ(count(*db, "property"), 2);
}
