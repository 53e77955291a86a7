#include "platform/db/database.h"

#include "platform/base/text.h"
#include "platform/db/select.h"
#include "platform/db/storage.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <QUrl>

#include <sqlite3.h>

namespace q::db {

QString quoteName(const QString& name)
{
    QString n = name;
    n.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

// ---------------------------------------------------------------------------------------------------------------
// SQL functions of every connection.

namespace {

// LIKE with '%' and '_', case-sensitive, with an optional escape character. A null text matches nothing and
// answers false rather than null, so that a null text passes NOT LIKE as an empty one would.
bool likeMatch(const char16_t* p, const char16_t* pe, const char16_t* s, const char16_t* se, char16_t esc)
{
    while (p < pe) {
        char16_t c = *p++;
        if (c == esc && p < pe) {
            if (s >= se || *s != *p)
                return false;
            ++p;
            ++s;
            continue;
        }
        if (c == u'%') {
            while (p < pe && *p == u'%')
                ++p;
            if (p == pe)
                return true;
            for (; s <= se; ++s)
                if (likeMatch(p, pe, s, se, esc))
                    return true;
            return false;
        }
        if (s >= se)
            return false;
        if (c != u'_' && c != *s)
            return false;
        ++s;
    }
    return s == se;
}

void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    char16_t esc = 0;
    if (argc == 3 && sqlite3_value_type(argv[2]) != SQLITE_NULL) {
        const auto* e = static_cast<const char16_t*>(sqlite3_value_text16(argv[2]));
        if (sqlite3_value_bytes16(argv[2]) != 2) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        esc = e[0];
    }
    const auto* pattern = static_cast<const char16_t*>(sqlite3_value_text16(argv[0]));
    const int pn = sqlite3_value_bytes16(argv[0]) / 2;
    const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(argv[1]));
    const int tn = sqlite3_value_bytes16(argv[1]) / 2;
    sqlite3_result_int(ctx, likeMatch(pattern, pattern + pn, text, text + tn, esc) ? 1 : 0);
}

// Dates compare by their day: a date column against a moment looks at the first ten characters only.
int dayCollation(void*, int n1, const void* a, int n2, const void* b)
{
    const int l1 = std::min(n1, 10);
    const int l2 = std::min(n2, 10);
    const int c = std::memcmp(a, b, static_cast<size_t>(std::min(l1, l2)));
    if (c != 0)
        return c;
    return l1 - l2;
}

// Waits for another workstation's lock in short random steps, so that many writers take turns fairly. The steps
// do not grow with the wait: a waiter that polled less often the longer it had waited would lose the lock, time
// and again, to those that came after it.
int busyHandler(void* arg, int attempt)
{
    auto* db = static_cast<Database*>(arg);
    static thread_local QElapsedTimer waited;
    if (attempt == 0)
        waited.start();
    if (waited.elapsed() >= db->busyTimeout())
        return 0;
    QThread::usleep(250UL + static_cast<unsigned long>(QRandomGenerator::global()->bounded(1000)));
    return 1;
}

DbError::Kind kindOf(int code)
{
    switch (code & 0xFF) {
    case SQLITE_CANTOPEN:
        return DbError::Kind::Missing;
    case SQLITE_READONLY:
        return DbError::Kind::ReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DbError::Kind::Busy;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return DbError::Kind::Damaged;
    case SQLITE_FULL:
        return DbError::Kind::DiskFull;
    case SQLITE_CONSTRAINT:
        return DbError::Kind::Duplicate;
    default:
        return DbError::Kind::Other;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------

Database::~Database()
{
    for (sqlite3_stmt* s : std::as_const(idle_))
        sqlite3_finalize(s);
    if (db_)
        sqlite3_close_v2(db_);
    if (writerLock_)
        sqlite3_close_v2(writerLock_);
}

void Database::setWriterLock(const QString& path)
{
    if (mode_ == Mode::ReadOnly || writerLock_)
        return;
    const QByteArray p = QFileInfo(path).absoluteFilePath().toUtf8();
    sqlite3* lock = nullptr;
    const int rc = sqlite3_open_v2(
        p.constData(), &lock, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(lock);
        throw DbError(kindOf(rc) == DbError::Kind::ReadOnly ? DbError::Kind::ReadOnly : DbError::Kind::Missing,
            QStringLiteral("The file %1 could not be opened, so nothing can be saved: %2")
                .arg(QDir::toNativeSeparators(path), QString::fromUtf8(sqlite3_errstr(rc))));
    }
    // The turn is a lock and nothing is written under it; should the file still be empty, even its first page
    // is not worth a journal on disk.
    sqlite3_exec(lock, "PRAGMA journal_mode=MEMORY", nullptr, nullptr, nullptr);
    sqlite3_busy_handler(lock, busyHandler, this);
    writerLock_ = lock;
}

void Database::takeWriterTurn()
{
    // A reserved lock on the lock file: one writer at a time, while readers and the programs' presence locks on
    // the same file go on.
    const int rc = sqlite3_exec(writerLock_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        return;
    sqlite3_exec(writerLock_, "ROLLBACK", nullptr, nullptr, nullptr);
    if ((rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED)
        throw DbError(DbError::Kind::Busy,
            QStringLiteral("The data is in use by another workstation and did not "
                           "become free in time. Nothing was saved; please try again."));
    throw DbError(kindOf(rc),
        QStringLiteral("Nothing was saved: the lock of the data could not be taken (%1).")
            .arg(QString::fromUtf8(sqlite3_errstr(rc))));
}

void Database::endWriterTurn()
{
    sqlite3_exec(writerLock_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Database::createFile(const QString& path)
{
    if (QFileInfo::exists(path))
        return;
    sqlite3* db = nullptr;
    const QByteArray p = path.toUtf8();
    int rc = sqlite3_open_v2(p.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA user_version=1;", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
    if (rc != SQLITE_OK)
        throw DbError(kindOf(rc),
            QStringLiteral("The database %1 could not be created: %2")
                .arg(QDir::toNativeSeparators(path), QString::fromUtf8(sqlite3_errstr(rc))));
}

std::unique_ptr<Database> Database::open(
    const QList<File>& files, const Catalogue& catalogue, const QHash<QString, QString>& aliases, Mode mode)
{
    if (files.isEmpty())
        throw DbError(DbError::Kind::Other, QStringLiteral("No database file was named."));
    std::unique_ptr<Database> d(new Database);
    d->catalogue_ = &catalogue;
    d->mode_ = mode;
    for (auto it = aliases.begin(); it != aliases.end(); ++it)
        d->aliasSchema_.insert(upperAscii(it.key()), it.value());

    const auto uri = [mode](const QString& path) {
        return QStringLiteral("file:%1?mode=%2")
            .arg(QString::fromUtf8(QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/")),
                mode == Mode::ReadOnly ? QStringLiteral("ro") : QStringLiteral("rw"));
    };
    for (const File& f : files) {
        if (!QFileInfo::exists(f.path))
            throw DbError(DbError::Kind::Missing,
                QStringLiteral("The database %1 could not be found.").arg(QDir::toNativeSeparators(f.path)));
        if (mode == Mode::ReadWrite && !QFileInfo(f.path).isWritable())
            throw DbError(DbError::Kind::ReadOnly,
                QStringLiteral("The database %1 is read-only, so nothing can be "
                               "saved into it. Ask for write access to the folder.")
                    .arg(QDir::toNativeSeparators(f.path)));
        // Every save writes its journal beside the file; without that the first save would fail, and say only
        // that the data could not be opened.
        const QString folder = QFileInfo(f.path).absolutePath();
        if (mode == Mode::ReadWrite && !QFileInfo(folder).isWritable())
            throw DbError(DbError::Kind::ReadOnly,
                QStringLiteral("The folder %1 is read-only, so nothing can be "
                               "saved in it. Ask for write access to the folder.")
                    .arg(QDir::toNativeSeparators(folder)));
        d->schemaPath_.insert(f.schema, f.path);
    }

    const QByteArray mainUri = uri(files.first().path).toUtf8();
    const int flags = SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX
        | (mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
    int rc = sqlite3_open_v2(mainUri.constData(), &d->db_, flags, nullptr);
    if (rc != SQLITE_OK)
        d->fail(rc, QStringLiteral("opening %1").arg(QDir::toNativeSeparators(files.first().path)));

    sqlite3_extended_result_codes(d->db_, 1);
    sqlite3_db_config(d->db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(d->db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_busy_handler(d->db_, busyHandler, d.get());
    sqlite3_create_function_v2(
        d->db_, "like", 2, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr, likeFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(
        d->db_, "like", 3, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr, likeFunction, nullptr, nullptr, nullptr);
    sqlite3_create_collation_v2(d->db_, "DAY", SQLITE_UTF8, nullptr, dayCollation, nullptr);

    for (qsizetype i = 1; i < files.size(); ++i) {
        const QByteArray sql = QStringLiteral("ATTACH DATABASE ? AS %1").arg(quoteName(files[i].schema)).toUtf8();
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(d->db_, sql.constData(), -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            const QByteArray u = uri(files[i].path).toUtf8();
            sqlite3_bind_text(st, 1, u.constData(), -1, SQLITE_TRANSIENT);
            rc = sqlite3_step(st);
            sqlite3_finalize(st);
            if (rc == SQLITE_DONE)
                rc = SQLITE_OK;
        }
        if (rc != SQLITE_OK)
            d->fail(rc, QStringLiteral("opening %1").arg(QDir::toNativeSeparators(files[i].path)));
    }

    for (const File& f : files) {
        const QString s = quoteName(f.schema);
        // A rollback journal, never WAL: the data root is a share. The journal is kept and its header cleared at
        // each commit rather than deleted, which spares every save a change of the folder; it is held to 1 MiB.
        if (mode == Mode::ReadWrite) {
            d->scalar(QStringLiteral("PRAGMA %1.journal_mode=PERSIST").arg(s));
            d->scalar(QStringLiteral("PRAGMA %1.journal_size_limit=1048576").arg(s));
        }
        d->exec(QStringLiteral("PRAGMA %1.synchronous=FULL").arg(s));
        // Pages are kept between reads, up to 64 MiB a file, until another workstation changes the file: a find
        // that is run again, or the next one over the same rows, reads them from memory rather than from the share
        // (the 2 MiB that SQLite keeps by default hold a few thousand rows of a large agency).
        d->exec(QStringLiteral("PRAGMA %1.cache_size=-65536").arg(s));
        // Reading the schema proves the file is a database and not damaged at its head.
        d->scalar(QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(s));
    }
    return d;
}

QString Database::schemaOf(const TableDef& table) const
{
    const auto byTable = aliasSchema_.constFind(upperAscii(table.name));
    if (byTable != aliasSchema_.constEnd())
        return byTable.value();
    return aliasSchema_.value(table.alias, QStringLiteral("main"));
}

QString Database::qualified(const TableDef& table) const
{
    return quoteName(schemaOf(table)) + u'.' + quoteName(table.name);
}

QString Database::qualified(const char* tableName) const
{
    return qualified(catalogue().get(QString::fromLatin1(tableName)));
}

QString Database::pathOf(const QString& schema) const
{
    return schemaPath_.value(schema);
}

[[noreturn]] void Database::fail(int code, const QString& context) const
{
    const DbError::Kind kind = kindOf(code);
    const QString detail = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(code));
    QString message;
    switch (kind) {
    case DbError::Kind::Missing:
        message = QStringLiteral("The data could not be opened (%1). Check that the data folder is available.")
                      .arg(context);
        break;
    case DbError::Kind::ReadOnly:
        message = QStringLiteral("The data is read-only, so the change was not saved (%1).").arg(context);
        break;
    case DbError::Kind::Busy:
        message = QStringLiteral("The data is in use by another workstation and did not become free in time. "
                                 "Nothing was saved; please try again.");
        break;
    case DbError::Kind::Damaged:
        message = QStringLiteral("The data file is damaged (%1). Run the repair program or restore the last backup.")
                      .arg(context);
        break;
    case DbError::Kind::DiskFull:
        message = QStringLiteral("The disk that holds the data is full. Nothing was saved; free some space and "
                                 "try again.");
        break;
    case DbError::Kind::Duplicate:
        message = QStringLiteral("This record would repeat a key that another record already has, so it was not "
                                 "saved (%1).")
                      .arg(detail);
        break;
    default:
        message = QStringLiteral("A database error occurred while %1: %2").arg(context, detail);
        break;
    }
    throw DbError(kind, message);
}

void Database::setKeepWorking(std::function<void()> keepWorking, int steps)
{
    keepWorking_ = std::move(keepWorking);
    if (!keepWorking_) {
        sqlite3_progress_handler(db_, 0, nullptr, nullptr);
        return;
    }
    sqlite3_progress_handler(
        db_, steps,
        [](void* self) {
            static_cast<Database*>(self)->keepWorking_();
            return 0;
        },
        this);
}

// ---------------------------------------------------------------------------------------------------------------

namespace {
// Lets a statement read tables and call functions, and nothing else.
int readOnlyAuthorizer(void*, int action, const char*, const char*, const char*, const char*)
{
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    default:
        return SQLITE_DENY;
    }
}

// The authorizer stays on while a read-only statement is prepared or runs: SQLite prepares a statement again
// inside a step when the schema changed meanwhile, and that preparation is checked too.
class ReadOnlyGuard {
public:
    ReadOnlyGuard(sqlite3* db, bool on) : db_(on ? db : nullptr)
    {
        if (db_)
            sqlite3_set_authorizer(db_, readOnlyAuthorizer, nullptr);
    }
    ~ReadOnlyGuard()
    {
        if (db_)
            sqlite3_set_authorizer(db_, nullptr, nullptr);
    }
    ReadOnlyGuard(const ReadOnlyGuard&) = delete;
    ReadOnlyGuard& operator=(const ReadOnlyGuard&) = delete;

private:
    sqlite3* db_;
};

// Whether the text after a statement holds another one (blanks, semicolons and comments do not count).
bool holdsMore(sqlite3* db, const char* tail)
{
    while (tail && *tail) {
        sqlite3_stmt* next = nullptr;
        const char* after = nullptr;
        const int rc = sqlite3_prepare_v2(db, tail, -1, &next, &after);
        if (next)
            sqlite3_finalize(next);
        if (rc != SQLITE_OK || next)
            return true;
        if (after == tail)
            return false;
        tail = after;
    }
    return false;
}

[[noreturn]] void refuse(const QString& sql)
{
    throw DbError(DbError::Kind::Refused,
        QStringLiteral("This statement may only read records, and only as one statement, so it was not run: \"%1\"")
            .arg(sql.left(200)));
}
} // namespace

Statement Database::prepare(const Select& select)
{
    Statement st = prepare(select.sql());
    const QHash<QString, Value> binds = select.bindings();
    for (int i = 1; i <= st.parameterCount(); ++i)
        st.bind(i, binds.value(upperAscii(st.parameterName(i))));
    return st;
}

Statement Database::prepare(const QString& sql, bool readOnly)
{
    if (!db_)
        throw DbError(DbError::Kind::NotOpen, QStringLiteral("The data is not open."));
    // A read-only statement is kept apart from the same text prepared without the guard.
    const QString key = readOnly ? QStringLiteral("read only: ") + sql : sql;
    if (sqlite3_stmt* s = idle_.take(key))
        return Statement(this, s, key, readOnly);
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    int rc = SQLITE_OK;
    bool more = false;
    {
        const ReadOnlyGuard guard(db_, readOnly);
        rc = sqlite3_prepare_v3(
            db_, text.constData(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
        if (readOnly && rc == SQLITE_OK)
            more = holdsMore(db_, tail);
    }
    if (readOnly && (rc & 0xFF) == SQLITE_AUTH)
        refuse(sql);
    if (rc != SQLITE_OK)
        fail(rc, QStringLiteral("preparing \"%1\"").arg(sql));
    if (readOnly && (!stmt || more || !sqlite3_stmt_readonly(stmt))) {
        sqlite3_finalize(stmt);
        refuse(sql);
    }
    return Statement(this, stmt, key, readOnly);
}

void Database::release(sqlite3_stmt* stmt, const QString& key)
{
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (idle_.contains(key) || idle_.size() > 400)
        sqlite3_finalize(stmt);
    else
        idle_.insert(key, stmt);
}

int Database::exec(const QString& sql, const QList<Value>& values)
{
    Statement st = prepare(sql);
    for (qsizetype i = 0; i < values.size(); ++i)
        st.bind(static_cast<int>(i + 1), values[i]);
    // A change outside a transaction still waits for its turn among the writers.
    if (writerLock_ && !alone_ && depth_ == 0 && !sqlite3_stmt_readonly(st.stmt_)) {
        int changed = 0;
        transact([&] { changed = st.exec(); });
        return changed;
    }
    return st.exec();
}

Value Database::scalar(const QString& sql, const QList<Value>& values)
{
    Statement st = prepare(sql);
    for (qsizetype i = 0; i < values.size(); ++i)
        st.bind(static_cast<int>(i + 1), values[i]);
    return st.step() ? st.value(0) : Value();
}

QStringList Database::texts(const QString& sql, const QList<Value>& values)
{
    Statement st = prepare(sql);
    for (qsizetype i = 0; i < values.size(); ++i)
        st.bind(static_cast<int>(i + 1), values[i]);
    QStringList out;
    while (st.step())
        out.append(st.value(0).toText());
    return out;
}

void Database::beginOuter()
{
    // Writers take turns on the presence file when there is one; the data files are then locked only as they are
    // written. Without one, the write lock of every file is taken at the start.
    if (writerLock_ && !alone_) {
        takeWriterTurn();
        try {
            exec(QStringLiteral("BEGIN"));
        } catch (...) {
            endWriterTurn();
            throw;
        }
        turnTaken_ = true;
    } else {
        exec(QStringLiteral("BEGIN IMMEDIATE"));
    }
}

void Database::endOuter(bool commit)
{
    const auto giveTurnBack = [this] {
        if (turnTaken_)
            endWriterTurn();
        turnTaken_ = false;
    };
    if (!commit) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        giveTurnBack();
        return;
    }
    try {
        if (sqlite3_get_autocommit(db_))
            throw DbError(DbError::Kind::Other,
                QStringLiteral("The save was broken off by an earlier failure, so "
                               "none of it was saved."));
        exec(QStringLiteral("COMMIT"));
    } catch (...) {
        if (!sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        giveTurnBack();
        ++epoch_;
        throw;
    }
    giveTurnBack();
}

void Database::transact(const std::function<void()>& work)
{
    if (mode_ == Mode::ReadOnly)
        throw DbError(DbError::Kind::ReadOnly, QStringLiteral("The data is open read-only, so nothing can be saved."));
    const QString savepoint = QStringLiteral("s%1").arg(depth_);
    if (depth_ == 0)
        beginOuter();
    else
        exec(QStringLiteral("SAVEPOINT ") + savepoint);
    ++depth_;
    try {
        work();
    } catch (...) {
        --depth_;
        ++epoch_;
        for (auto it = rows_.begin(); it != rows_.end(); ++it)
            ++it.value();
        for (auto it = membership_.begin(); it != membership_.end(); ++it)
            ++it.value();
        if (depth_ == 0) {
            endOuter(false);
        } else {
            const QByteArray sp = savepoint.toUtf8();
            sqlite3_exec(
                db_, QByteArray("ROLLBACK TO " + sp + "; RELEASE " + sp).constData(), nullptr, nullptr, nullptr);
        }
        throw;
    }
    --depth_;
    if (depth_ == 0)
        endOuter(true);
    else
        exec(QStringLiteral("RELEASE ") + savepoint);
}

Database::Slices::Slices(Database& db, int sliceMs) : db_(db), sliceMs_(sliceMs)
{
}

Database::Slices::~Slices()
{
    try {
        finish();
    } catch (...) {
        // A failed last commit has rolled the slice back; a destructor cannot report it.
    }
}

void Database::Slices::record(const std::function<void()>& work)
{
    if (started_ < 0) {
        if (db_.depth_ != 0)
            throw DbError(DbError::Kind::Other, QStringLiteral("A sliced job cannot run inside a transaction."));
        db_.beginOuter();
        ++db_.depth_;
        clock_.start();
        started_ = 0;
    }
    try {
        db_.transact(work); // at depth 1: a savepoint of the slice
    } catch (...) {
        // What went before is kept, and the lock is not held while the caller reports the record.
        finish();
        throw;
    }
    ++written_;
    ++pending_;
    if (clock_.elapsed() >= sliceMs_)
        finish();
}

void Database::Slices::finish()
{
    if (started_ < 0)
        return;
    started_ = -1;
    --db_.depth_;
    const int pending = pending_;
    pending_ = 0;
    try {
        db_.endOuter(true);
    } catch (...) {
        // The commit rolled the whole slice back.
        lost_ += pending;
        throw;
    }
    // Other workstations wait for the lock in short steps: a moment without it lets them take their turn.
    QThread::msleep(3);
}

Database::ReadSlices::ReadSlices(Database& db, int sliceMs) : db_(db), sliceMs_(sliceMs)
{
    begin();
}

Database::ReadSlices::~ReadSlices()
{
    finish();
}

void Database::ReadSlices::begin()
{
    if (db_.depth_ != 0 || !sqlite3_get_autocommit(db_.db_))
        return;
    // A deferred transaction takes the shared lock at its first read and no write lock at all.
    db_.exec(QStringLiteral("BEGIN DEFERRED"));
    ++db_.depth_;
    open_ = true;
    clock_.start();
}

void Database::ReadSlices::next()
{
    if (open_ && clock_.elapsed() >= sliceMs_) {
        finish();
        begin();
    }
}

void Database::ReadSlices::finish()
{
    if (!open_)
        return;
    open_ = false;
    --db_.depth_;
    // Only read: the end gives the lock back and cannot fail for what it holds.
    sqlite3_exec(db_.db_, "COMMIT", nullptr, nullptr, nullptr);
    if (!sqlite3_get_autocommit(db_.db_))
        sqlite3_exec(db_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

quint64 Database::rowsVersion(const TableDef& table) const
{
    return rows_.value(&table) + (epoch_ << 40);
}

quint64 Database::membershipVersion(const TableDef& table) const
{
    return membership_.value(&table) + (epoch_ << 40);
}

void Database::noteWrite(const TableDef& table, bool membership)
{
    ++rows_[&table];
    if (membership)
        ++membership_[&table];
}

// ---------------------------------------------------------------------------------------------------------------

Statement::Statement(Database* db, sqlite3_stmt* stmt, QString key, bool readOnly)
    : db_(db), stmt_(stmt), key_(std::move(key)), readOnly_(readOnly)
{
}

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_), stmt_(other.stmt_), key_(std::move(other.key_)), readOnly_(other.readOnly_)
{
    other.stmt_ = nullptr;
}

Statement::~Statement()
{
    if (stmt_)
        db_->release(stmt_, key_);
}

Statement& Statement::bind(int position, const Value& value)
{
    int rc = SQLITE_OK;
    const Value v = toSqlValue(value);
    switch (v.kind()) {
    case Value::Kind::Null:
        rc = sqlite3_bind_null(stmt_, position);
        break;
    case Value::Kind::Integer:
        rc = sqlite3_bind_int64(stmt_, position, v.toInteger());
        break;
    case Value::Kind::Float:
        rc = sqlite3_bind_double(stmt_, position, v.toFloat());
        break;
    case Value::Kind::Bytes: {
        const QByteArray b = v.toBytes();
        rc = sqlite3_bind_blob64(
            stmt_, position, b.constData(), static_cast<sqlite3_uint64>(b.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QString t = v.toText();
        rc = sqlite3_bind_text16(stmt_, position, t.utf16(), static_cast<int>(t.size() * 2), SQLITE_TRANSIENT);
        break;
    }
    }
    if (rc != SQLITE_OK)
        db_->fail(rc, QStringLiteral("binding a value"));
    return *this;
}

Statement& Statement::bind(const QString& name, const Value& value)
{
    const QString wanted = upperAscii(name.startsWith(u':') ? name.mid(1) : name);
    bool found = false;
    for (int i = 1; i <= parameterCount(); ++i)
        if (upperAscii(parameterName(i)) == wanted) {
            bind(i, value);
            found = true;
        }
    if (!found)
        throw DbError(DbError::Kind::Other, QStringLiteral("The statement has no parameter %1.").arg(name));
    return *this;
}

int Statement::parameterCount() const
{
    return sqlite3_bind_parameter_count(stmt_);
}

QString Statement::parameterName(int position) const
{
    const char* n = sqlite3_bind_parameter_name(stmt_, position);
    if (!n)
        return {};
    return QString::fromUtf8(n + 1);
}

bool Statement::step()
{
    // Some failures (a full disk among them) make SQLite roll back the whole transaction at once. A caller that
    // caught such a failure inside its transaction and went on would then write outside any transaction, each
    // statement saved on its own: the half of the work that nothing undoes.
    if (db_->depth_ > 0 && sqlite3_get_autocommit(db_->db_) && !sqlite3_stmt_busy(stmt_))
        throw DbError(DbError::Kind::Other,
            QStringLiteral("The save was broken off by an earlier failure, so none "
                           "of it was saved."));
    int rc = SQLITE_OK;
    {
        const ReadOnlyGuard guard(db_->db_, readOnly_);
        rc = sqlite3_step(stmt_);
    }
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    const QString sql = QString::fromUtf8(sqlite3_sql(stmt_));
    sqlite3_reset(stmt_);
    if (readOnly_ && (rc & 0xFF) == SQLITE_AUTH)
        refuse(sql);
    db_->fail(rc, QStringLiteral("running \"%1\"").arg(sql.left(200)));
}

int Statement::exec()
{
    while (step()) { }
    const int changed = sqlite3_changes(db_->handle());
    sqlite3_reset(stmt_);
    return changed;
}

void Statement::reset()
{
    sqlite3_reset(stmt_);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(stmt_);
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(stmt_, column));
}

QString Statement::columnDeclType(int column) const
{
    const char* t = sqlite3_column_decltype(stmt_, column);
    return t ? QString::fromUtf8(t) : QString();
}

QString Statement::columnOriginTable(int column) const
{
    const char* t = sqlite3_column_table_name(stmt_, column);
    return t ? QString::fromUtf8(t) : QString();
}

QString Statement::columnOriginName(int column) const
{
    const char* t = sqlite3_column_origin_name(stmt_, column);
    return t ? QString::fromUtf8(t) : QString();
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

qint64 Statement::integer(int column) const
{
    return sqlite3_column_int64(stmt_, column);
}

Value Statement::value(int column) const
{
    const QString decl = columnDeclType(column);
    if (!decl.isEmpty())
        if (const auto type = fieldTypeOfSqlType(decl))
            return value(column, *type);
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return Value(static_cast<qint64>(sqlite3_column_int64(stmt_, column)));
    case SQLITE_FLOAT:
        return Value(sqlite3_column_double(stmt_, column));
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
        return Value(QByteArray(p, sqlite3_column_bytes(stmt_, column)));
    }
    default: {
        const auto* p = static_cast<const char16_t*>(sqlite3_column_text16(stmt_, column));
        return Value(QString(reinterpret_cast<const QChar*>(p), sqlite3_column_bytes16(stmt_, column) / 2));
    }
    }
}

Value Statement::value(int column, FieldType type) const
{
    const int storage = sqlite3_column_type(stmt_, column);
    if (storage == SQLITE_NULL)
        return {};
    const auto text = [&] {
        const auto* p = static_cast<const char16_t*>(sqlite3_column_text16(stmt_, column));
        return QString(reinterpret_cast<const QChar*>(p), sqlite3_column_bytes16(stmt_, column) / 2);
    };
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        return Value(text());
    case FieldType::Integer:
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT)
            return Value(static_cast<qint64>(sqlite3_column_int64(stmt_, column)));
        return Value(Value(text()).toInteger());
    case FieldType::Boolean:
        if (storage == SQLITE_TEXT)
            return Value(Value(text()).toBool());
        return Value(sqlite3_column_int64(stmt_, column) != 0);
    case FieldType::Float:
        if (storage == SQLITE_TEXT)
            return Value(Value(text()).toFloat());
        return Value(sqlite3_column_double(stmt_, column));
    case FieldType::Currency:
        if (storage == SQLITE_INTEGER)
            return Value(Money::whole(sqlite3_column_int64(stmt_, column)));
        if (storage == SQLITE_TEXT)
            return Value(Money::parse(text()));
        return Value(Money::fromDouble(sqlite3_column_double(stmt_, column)));
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        return fromStoredMoment(text(), type);
    case FieldType::Blob:
    case FieldType::Graphic: {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
        return Value(QByteArray(p, sqlite3_column_bytes(stmt_, column)));
    }
    }
    return {};
}

} // namespace q::db
