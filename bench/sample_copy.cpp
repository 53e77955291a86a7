#include "sample_copy.h"

#include "figures.h"
#include "foundation/dataroot.h"
#include "platform/base/error.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <map>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace q::bench {

namespace {

std::map<std::string, std::pair<long long, long long>> profileBySql;
int traceProfile(unsigned, void*, void* p, void* x)
{
    auto& e = profileBySql[sqlite3_sql(static_cast<sqlite3_stmt*>(p))];
    e.first += *static_cast<sqlite3_int64*>(x);
    e.second += 1;
    return 0;
}

} // namespace

StatementProfile::StatementProfile(db::Database& db) : db_(db), on_(qEnvironmentVariableIsSet("FEED_PROFILE"))
{
    if (on_) {
        profileBySql.clear();
        sqlite3_trace_v2(db_.handle(), SQLITE_TRACE_PROFILE, traceProfile, nullptr);
    }
}

StatementProfile::~StatementProfile()
{
    if (on_)
        sqlite3_trace_v2(db_.handle(), 0, nullptr, nullptr);
}

void StatementProfile::print()
{
    if (!on_)
        return;
    std::vector<std::pair<long long, std::string>> rows;
    rows.reserve(profileBySql.size());
    for (auto& [sql, e] : profileBySql)
        rows.push_back({e.first, std::to_string(e.second) + " " + sql});
    std::sort(rows.rbegin(), rows.rend());
    for (size_t i = 0; i < rows.size() && i < 40; ++i)
        std::fprintf(stderr, "%8lld ms  %s\n", rows[i].first / 1000000, rows[i].second.substr(0, 200).c_str());
}

SampleCopy::SampleCopy(const QString& sampleRoot, const QString& name)
    : dir(cacheDir() + u'/' + name + QStringLiteral("-XXXXXX"))
{
    copyFolder(sampleRoot, dir.path());
    root = dir.path();
    db = foundation::openShared(foundation::DataRoot(root));
}

QList<RowChange> changesAgainst(
    db::Database& merged, const QString& sampleFile, std::initializer_list<const char*> tables)
{
    QList<RowChange> changes;
    merged.exec(QStringLiteral("ATTACH DATABASE ? AS sample"), {sampleFile});
    for (const char* name : tables) {
        const QString t = QString::fromLatin1(name);
        const QList<db::FieldDef>& fields = merged.catalogue().get(t).fields;
        QStringList columns, differs;
        for (const db::FieldDef& f : fields) {
            columns.append(QStringLiteral("m.") + db::quoteName(f.name));
            differs.append(QStringLiteral("m.%1 IS NOT s.%1").arg(db::quoteName(f.name)));
        }
        db::Statement changed
            = merged.prepare(QStringLiteral("SELECT m.rowid, %1, %2 FROM main.%3 m JOIN sample.%3 s "
                                            "ON s.rowid = m.rowid WHERE %4")
                                 .arg(columns.join(u','),
                                     QString(columns.join(u',')).replace(QStringLiteral("m."), QStringLiteral("s.")),
                                     db::quoteName(t), differs.join(QStringLiteral(" OR "))));
        while (changed.step()) {
            RowChange c {t, changed.integer(0), RowChange::Kind::Update, {}, {}};
            for (int i = 0; i < fields.size(); ++i) {
                const Value now = changed.value(1 + i), was = changed.value(1 + fields.size() + i);
                if (now.isNull() != was.isNull() || now.toText() != was.toText()) {
                    c.fields.append(fields[i].name);
                    c.values.append(now);
                }
            }
            changes.append(c);
        }
        db::Statement added = merged.prepare(QStringLiteral("SELECT m.rowid, %1 FROM main.%2 m WHERE m.rowid > "
                                                            "(SELECT IFNULL(MAX(rowid), 0) FROM sample.%2)")
                                                 .arg(columns.join(u','), db::quoteName(t)));
        while (added.step()) {
            RowChange c {t, added.integer(0), RowChange::Kind::Insert, {}, {}};
            for (int i = 0; i < fields.size(); ++i) {
                c.fields.append(fields[i].name);
                c.values.append(added.value(1 + i));
            }
            changes.append(c);
        }
        db::Statement gone = merged.prepare(
            QStringLiteral("SELECT rowid FROM sample.%1 WHERE rowid NOT IN (SELECT rowid FROM main.%1)")
                .arg(db::quoteName(t)));
        while (gone.step())
            changes.append({t, gone.integer(0), RowChange::Kind::Delete, {}, {}});
    }
    merged.exec(QStringLiteral("DETACH DATABASE sample"));
    return changes;
}

double bareStatements(const QString& sampleRoot, const QList<RowChange>& changes)
{
    SampleCopy copy(sampleRoot, QStringLiteral("bare"));
    db::Database& db = *copy.db;
    QElapsedTimer t;
    t.start();
    db.transact([&] {
        for (const RowChange& c : changes) {
            QStringList names;
            for (const QString& f : c.fields)
                names.append(db::quoteName(f));
            QList<Value> values = c.values;
            switch (c.kind) {
            case RowChange::Kind::Update:
                values.append(c.rowid);
                db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                            .arg(db::quoteName(c.table), names.join(QStringLiteral(" = ?, "))),
                    values);
                break;
            case RowChange::Kind::Insert:
                values.prepend(c.rowid);
                db.exec(
                    QStringLiteral("INSERT INTO %1 (rowid, %2) VALUES (?%3)")
                        .arg(db::quoteName(c.table), names.join(u','), QStringLiteral(", ?").repeated(names.size())),
                    values);
                break;
            case RowChange::Kind::Delete:
                db.exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(db::quoteName(c.table)), {c.rowid});
                break;
            }
        }
    });
    return static_cast<double>(t.elapsed());
}

} // namespace q::bench
