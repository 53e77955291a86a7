// A second program at work on a data root, for the tests that need real processes: another workstation adding
// rows, holding a lock, or being killed in the middle of a transaction.
//
//   db_worker add ROOT TABLE KEY COUNT TIMEOUT   adds COUNT rows with new keys; prints "key N" for each, then "done"
//   db_worker lock ROOT                          holds an exclusive lock on data/property.dat; prints "locked"
//   db_worker spill ROOT                         commits 5 rows, then writes a large transaction to the files and
//                                                waits inside it; prints "inside"
//   db_worker commits ROOT                       commits a property and its task in one transaction, again and
//                                                again; prints "started" after the first
//   db_worker restructure ROOT                   rebuilds cyclename and waits before it commits; prints "inside"
//
// It waits for the test to end it wherever it says it waits.
#include "foundation/dataroot.h"
#include "foundation/schema/tables.h"
#include "platform/base/error.h"
#include "platform/db/restructure.h"
#include "platform/db/table.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>
#include <sqlite3.h>

using namespace q;

namespace {
void say(const char* text)
{
    std::printf("%s\n", text);
    std::fflush(stdout);
}

[[noreturn]] void waitToBeKilled()
{
    for (;;)
        QThread::sleep(1);
}

// A property and its task with the same key, so that a test can tell whether both files took the transaction.
void addPropertyAndTask(db::Database& db, qint64 id)
{
    db.exec(QStringLiteral("INSERT INTO property (ID, STREET, SUBURB) VALUES (?, 'Acacia Street', 'HILLSIDE')"), {id});
    db.exec(QStringLiteral("INSERT INTO task (DID, ID, ACTIVITY) VALUES (?, ?, 'Call the owner')"), {id, id});
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString mode = args.value(0);
    const foundation::DataRoot root(args.value(1));
    try {
        if (mode == u"lock") {
            sqlite3* raw = nullptr;
            sqlite3_open_v2(root.mainFile().toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
            if (sqlite3_exec(raw, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
                throw Error(QStringLiteral("no lock"));
            say("locked");
            waitToBeKilled();
        }
        auto db = foundation::openShared(root);
        if (mode == u"add") {
            db->setBusyTimeout(args.value(5).toInt());
            db::Table t(*db, args.value(2));
            t.setAutoKey(args.value(3));
            t.open();
            for (int i = args.value(4).toInt(); i > 0; --i) {
                t.insert();
                t.setValue(
                    QStringLiteral("NAME 1"), QStringLiteral("WORKER, %1").arg(QCoreApplication::applicationPid()));
                t.post();
                std::printf("key %lld\n", static_cast<long long>(t.value(args.value(3)).toInteger()));
            }
            say("done");
        } else if (mode == u"spill") {
            for (int id = 1; id <= 5; ++id)
                db->transact([&] { addPropertyAndTask(*db, id); });
            // A small cache makes SQLite write changed pages into the files before the commit, with the journal
            // that undoes them beside each.
            db->exec(QStringLiteral("PRAGMA main.cache_size = 10"));
            db->exec(QStringLiteral("PRAGMA diary.cache_size = 10"));
            db->transact([&] {
                for (int id = 6; id < 4000; ++id)
                    addPropertyAndTask(*db, id);
                say("inside");
                waitToBeKilled();
            });
        } else if (mode == u"commits") {
            for (qint64 id = 1;; ++id) {
                db->transact([&] { addPropertyAndTask(*db, id); });
                if (id == 1)
                    say("started");
            }
        } else if (mode == u"restructure") {
            db->exec(QStringLiteral("PRAGMA main.cache_size = 10"));
            db->transact([&] {
                db::ensureTable(*db, foundation::catalogue().get(QStringLiteral("cyclename")));
                say("inside");
                waitToBeKilled();
            });
        } else {
            std::fprintf(stderr, "db_worker: unknown mode %s\n", qPrintable(mode));
            return 2;
        }
    } catch (const std::exception& e) {
        std::printf("error %s\n", messageOf(e).toUtf8().constData());
        return 1;
    }
    return 0;
}
