#pragma once
// A database: one SQLite connection with its files attached, so that one transaction covers all of them.
//
// The data root lies on a share with working locks, so the files keep a rollback journal and full sync. No
// statement stays open and no lock is held while the program waits for a person: every statement runs to its end
// and is reset at once, and a transaction is one call of transact().
#include "platform/base/error.h"
#include "platform/base/value.h"
#include "platform/db/schema.h"

#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace q::db {

// Why a database operation failed. The message of a DbError is written for the user.
class DbError : public Error {
public:
    // Refused: a statement that may only read (one a user typed or stored) would do more, or is more than one.
    enum class Kind { Missing, ReadOnly, Busy, Damaged, DiskFull, Duplicate, RecordDeleted, NotOpen, Refused, Other };
    DbError(Kind kind, const QString& message) : Error(message), kind_(kind) { }
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

class Database;
class Select;

// A prepared statement in use. It is reset, and so holds no lock, as soon as it goes out of scope.
class Statement {
public:
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    ~Statement();

    Statement& bind(int position, const Value& value); // 1-based
    Statement& bind(const QString& name, const Value& value); // ":NAME", any case
    int parameterCount() const;
    QString parameterName(int position) const; // without its ':'

    // Moves to the next result row; false at the end. Throws DbError.
    bool step();
    // Runs a statement that returns no rows; answers the number of rows changed.
    int exec();
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    // The declared type of a result column that comes straight from a table column; empty for an expression.
    QString columnDeclType(int column) const;
    // The table and column a result column comes from; empty for an expression.
    QString columnOriginTable(int column) const;
    QString columnOriginName(int column) const;
    // The value of a column read as the given field type, or by its declared type or storage class when none.
    Value value(int column) const;
    Value value(int column, FieldType type) const;
    qint64 integer(int column) const;
    bool isNull(int column) const;

private:
    friend class Database;
    Statement(Database* db, sqlite3_stmt* stmt, QString key, bool readOnly);
    Database* db_;
    sqlite3_stmt* stmt_;
    QString key_; // where the statement waits for its next use
    bool readOnly_; // runs under the read-only authorizer, as it was prepared
};

class Database {
public:
    struct File {
        QString schema; // "main" for the first; the others are attached under this name
        QString path;
    };
    enum class Mode { ReadWrite, ReadOnly };

    // Opens the files, the first as main and the others attached. Opening never creates a file: a missing one is
    // a DbError of kind Missing. The aliases map an alias (VOXDATA ...) to the schema that holds its tables; a
    // table name among them places that one table.
    static std::unique_ptr<Database> open(const QList<File>& files, const Catalogue& catalogue,
        const QHash<QString, QString>& aliases, Mode mode = Mode::ReadWrite);
    // Creates an empty database file (for setup programs and tests); an existing file is left as it is.
    static void createFile(const QString& path);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const Catalogue& catalogue() const { return *catalogue_; }
    // The schema that holds a table: "main" or an attached name.
    QString schemaOf(const TableDef& table) const;
    // "schema"."table", ready for SQL.
    QString qualified(const TableDef& table) const;
    // The same for a table of the catalogue by its name ("agency"); throws for a table it does not have.
    QString qualified(const char* tableName) const;
    QString pathOf(const QString& schema) const;
    bool isReadOnly() const { return mode_ == Mode::ReadOnly; }

    // A read-only statement may only read (a statement a user typed or stored): it is prepared and run under an
    // authorizer that allows reading alone, and it must be one statement. Anything else is a DbError of kind
    // Refused.
    Statement prepare(const QString& sql, bool readOnly = false);
    // A Select's statement with its values bound.
    Statement prepare(const Select& select);
    // Runs one statement with positional values; answers the rows changed.
    int exec(const QString& sql, const QList<Value>& values = {});
    // The first column of the first row, or null.
    Value scalar(const QString& sql, const QList<Value>& values = {});
    // The first column of every row as text, in the statement's order (a null as the empty text).
    QStringList texts(const QString& sql, const QList<Value>& values = {});

    // Runs work as one transaction: all of it is written, or nothing. Nested calls are savepoints of the outer
    // one. The outer call takes the write lock at its start, so that keys read inside it stay valid.
    void transact(const std::function<void()>& work);

    // Makes writers take turns through a lock on a file of their own (created when missing) instead of a write
    // lock on every attached file. With every file write-locked, SQLite commits even a change to one file as a
    // change to several, through a super-journal and with twice the syncs; with the turn taken elsewhere, a
    // transaction write-locks only the files it writes, and it can do so safely because no other writer of the
    // data is at work meanwhile. Every program that writes the files must use the same lock file.
    void setWriterLock(const QString& path);
    // While this program holds the presence file alone (a restructure), no other writer can take a turn, so its
    // own writes take none either: asking for one would wait for this program's own lock.
    void setAlone(bool alone) { alone_ = alone; }
    bool inTransaction() const { return depth_ > 0; }

    // A long job commits in slices of about sliceMs, each record whole or not at all, and lets other writers in
    // between slices. Commit the last slice with finish(); a slice still open when it goes is committed too.
    class Slices {
    public:
        explicit Slices(Database& db, int sliceMs = 100);
        ~Slices();
        Slices(const Slices&) = delete;
        Slices& operator=(const Slices&) = delete;
        // One record's work: written whole, or not at all when it throws (the error passes on). A record is kept
        // only once its slice is committed: when that commit fails, every record of the slice is lost with it and
        // the commit's error passes on.
        void record(const std::function<void()>& work);
        void finish();

        // The records written so far (their work done), and those of them lost with a slice whose commit failed.
        int written() const { return written_; }
        int lost() const { return lost_; }

    private:
        Database& db_;
        int sliceMs_;
        int written_ = 0;
        int lost_ = 0;
        int pending_ = 0; // the records of the open slice
        qint64 started_ = -1;
        QElapsedTimer clock_;
    };

    // Many reads under one shared lock, a slice of about sliceMs at a time. Outside a transaction every statement
    // takes the file's lock and looks for a journal left behind by a crash, which costs more than a read by key
    // itself; a job that reads thousands of rows (a data file of a list) reads them in slices instead. Between two
    // slices the lock is given back, so that another workstation's save waits no longer than a slice. Nothing may
    // be written meanwhile. Inside a transaction the slices are that transaction.
    class ReadSlices {
    public:
        explicit ReadSlices(Database& db, int sliceMs = 100);
        ~ReadSlices();
        ReadSlices(const ReadSlices&) = delete;
        ReadSlices& operator=(const ReadSlices&) = delete;
        // Between two records: ends the slice when its time is up (the next read begins another).
        void next();
        void finish();

    private:
        void begin();
        Database& db_;
        int sliceMs_;
        bool open_ = false;
        QElapsedTimer clock_;
    };

    // Change counters of a table within this program: rows counts every write, membership every insert, delete
    // or change of an indexed field. Cursors compare them to tell when what they hold is stale.
    quint64 rowsVersion(const TableDef& table) const;
    quint64 membershipVersion(const TableDef& table) const;
    void noteWrite(const TableDef& table, bool membership);

    // While a statement runs, calls keepWorking about every `steps` steps of SQLite's machine, so that a window can
    // paint during one long statement (a check of the whole file). keepWorking must not use this database. An
    // empty function removes it.
    void setKeepWorking(std::function<void()> keepWorking, int steps = 20000);

    // How long a statement waits for another workstation's lock before it reports the data as busy.
    void setBusyTimeout(int milliseconds) { busyTimeoutMs_ = milliseconds; }
    int busyTimeout() const { return busyTimeoutMs_; }

    // Throws the DbError that an SQLite result code stands for; the context names what was being done.
    [[noreturn]] void fail(int code, const QString& context) const;
    sqlite3* handle() const { return db_; }

private:
    Database() = default;
    void release(sqlite3_stmt* stmt, const QString& key);
    void beginOuter();
    void endOuter(bool commit);
    friend class Statement;

    void takeWriterTurn();
    void endWriterTurn();

    sqlite3* db_ = nullptr;
    sqlite3* writerLock_ = nullptr; // the connection that holds the writers' turn, when there is one
    bool alone_ = false;
    bool turnTaken_ = false; // the running transaction holds a writer's turn
    const Catalogue* catalogue_ = nullptr;
    QHash<QString, QString> aliasSchema_; // upper-case alias -> schema
    QHash<QString, QString> schemaPath_;
    Mode mode_ = Mode::ReadWrite;
    int depth_ = 0;
    int busyTimeoutMs_ = 15000;
    std::function<void()> keepWorking_;
    QHash<QString, sqlite3_stmt*> idle_; // prepared statements not in use, by SQL
    QHash<const TableDef*, quint64> rows_;
    QHash<const TableDef*, quint64> membership_;
    quint64 epoch_ = 0; // raised by every rollback: all cached rows are then stale
};

// Quotes an identifier for SQL: "NAME 1", "select".
QString quoteName(const QString& name);

} // namespace q::db
