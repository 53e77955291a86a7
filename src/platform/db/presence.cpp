#include "platform/db/presence.h"

#include "platform/db/database.h"

#include <QDir>

#include <sqlite3.h>

namespace q::db {

Presence::Presence(QString path) : path_(std::move(path))
{
}

Presence::~Presence()
{
    leave();
    if (db_)
        sqlite3_close_v2(db_);
}

void Presence::openFile()
{
    if (db_)
        return;
    const QByteArray p = path_.toUtf8();
    int rc = sqlite3_open_v2(p.constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db_, 2000);
        rc = sqlite3_exec(db_, "PRAGMA journal_mode=DELETE; CREATE TABLE IF NOT EXISTS presence (at TEXT);", nullptr,
            nullptr, nullptr);
    }
    if ((rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw DbError(DbError::Kind::Busy,
            QStringLiteral("The data is being checked or restored on another "
                           "workstation. Please wait until that has finished."));
    }
    if (rc != SQLITE_OK) {
        const QString why = QString::fromUtf8(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw DbError(DbError::Kind::Other,
            QStringLiteral("The file %1 could not be opened: %2").arg(QDir::toNativeSeparators(path_), why));
    }
}

void Presence::join(int waitMs)
{
    if (joined_)
        return;
    openFile();
    sqlite3_busy_timeout(db_, waitMs);
    int rc = sqlite3_exec(db_, "BEGIN; SELECT count(*) FROM presence;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw DbError(DbError::Kind::Busy,
            QStringLiteral("The data is being checked or restored on another "
                           "workstation. Please wait until that has finished."));
    }
    joined_ = true;
}

void Presence::leave()
{
    if (!db_)
        return;
    if (joined_ || alone_)
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    joined_ = alone_ = false;
}

bool Presence::takeAlone()
{
    openFile();
    leave();
    sqlite3_busy_timeout(db_, 300);
    if (sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        join();
        return false;
    }
    alone_ = true;
    return true;
}

void Presence::releaseAlone()
{
    if (alone_) {
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        alone_ = false;
    }
    join();
}

} // namespace q::db
