#pragma once
// What the benchmarks that write into the large sample share: a fresh copy of its data root, the rows a run left
// different from the sample, and the same rows written again by bare prepared statements, the baseline that a
// run's time is weighed against.
#include "platform/base/value.h"
#include "platform/db/database.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <initializer_list>
#include <memory>

namespace q::bench {

// A copy of a data root in the bench cache, opened; gone with the object.
struct SampleCopy {
    SampleCopy(const QString& sampleRoot, const QString& name);
    QTemporaryDir dir;
    QString root;
    std::unique_ptr<db::Database> db;
};

// One row that a run added, changed (its changed fields) or deleted.
struct RowChange {
    QString table;
    qint64 rowid = 0;
    enum class Kind { Insert, Update, Delete } kind = Kind::Update;
    QStringList fields;
    QList<Value> values;
};

// What a run left different from the sample, row by row, in the tables given: the rows it added, the fields it
// changed in the rows it kept, and the rows it deleted. `sampleFile` is the file of those tables in the sample.
QList<RowChange> changesAgainst(
    db::Database& changed, const QString& sampleFile, std::initializer_list<const char*> tables);

// The same rows written by bare prepared statements in one transaction on a fresh copy: an UPDATE of the changed
// fields, an INSERT of each new row, a DELETE of each deleted one. Answers the milliseconds.
double bareStatements(const QString& sampleRoot, const QList<RowChange>& changes);

// With FEED_PROFILE set, the time and count of each statement the database runs, printed (the 40 costliest) by
// print().
class StatementProfile {
public:
    explicit StatementProfile(db::Database& db);
    ~StatementProfile();
    void print();

private:
    db::Database& db_;
    bool on_ = false;
};

} // namespace q::bench
