#include "companions/repair/database_check.h"

#include "foundation/schema/tables.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/db/restructure.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QSet>

#include <filesystem>
#include <limits>
#include <optional>

namespace q::repair {

using db::Database;
using db::DbError;
using db::quoteName;

QList<DatabaseFile> databaseFiles(const foundation::DataRoot& root, const QString& localDataDir)
{
    const db::Catalogue& all = foundation::catalogue();
    const auto local = [&](const QString& file) { return resolvePath(joinPath(localDataDir, file)); };
    return {
        {QStringLiteral("data/property.dat"), root.mainFile(), QStringLiteral("VOXDATA"),
            all.tablesOf(QStringLiteral("VOXDATA"))},
        {QStringLiteral("diary data/task.dat"), root.diaryFile(), QStringLiteral("THEDIARY"),
            all.tablesOf(QStringLiteral("THEDIARY"))},
        {QStringLiteral("config data/config.dat"), root.configFile(), QStringLiteral("CONFIGDATA"),
            all.tablesOf(QStringLiteral("CONFIGDATA"))},
        {QStringLiteral("Local Data/netspec.dat"), local(QStringLiteral("netspec.dat")), QStringLiteral("NET"),
            {&all.get(QStringLiteral("netspec"))}},
        {QStringLiteral("Local Data/tag.dat"), local(QStringLiteral("tag.dat")), QStringLiteral("NET"),
            {&all.get(QStringLiteral("tag"))}},
    };
}

QString copyFolderFor(const foundation::DataRoot& root, const QDateTime& at)
{
    return joinPath(root.path(QStringLiteral("backup")),
        QStringLiteral("repair ") + at.toString(QStringLiteral("yyyy-MM-dd hh.mm.ss")));
}

namespace {

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString number(qint64 n)
{
    return QLocale(QLocale::English, QLocale::Australia).toString(n);
}

// Why a step failed, in the report's words: that a page cannot be read says it all.
QString why(const DbError& e)
{
    return e.kind() == DbError::Kind::Damaged ? QStringLiteral("a part of the file cannot be read.") : e.message();
}

// A rollback journal that may still hold changes to undo: it begins with the journal's magic number. The
// programs keep their journals between saves with that header cleared.
bool mayBeHot(const QString& journal)
{
    QFile f(journal);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    static const QByteArray magic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    return f.read(8) == magic;
}

// Copies a file as it stands, written beside its destination and renamed once whole.
void copyFile(const QString& from, const QString& to, const Progress& progress, const QString& name)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("%1 could not be read: %2").arg(native(from), in.errorString()));
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("The copy %1 could not be written: %2").arg(native(to), out.errorString()));
    const qint64 total = in.size();
    qint64 done = 0;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            throw Error(QStringLiteral("%1 could not be read: %2").arg(native(from), in.errorString()));
        if (out.write(chunk) != chunk.size())
            throw Error(QStringLiteral("The copy %1 could not be written: %2").arg(native(to), out.errorString()));
        done += chunk.size();
        if (progress)
            progress(QStringLiteral("Copying %1 (%2 of %3 KB)").arg(name, number(done / 1024), number(total / 1024)));
    }
    if (!out.commit())
        throw Error(QStringLiteral("The copy %1 could not be written: %2").arg(native(to), out.errorString()));
}

// Opens the file on its own, the way the programs open it. The progress goes on during its long statements too.
std::unique_ptr<Database> openAlone(const DatabaseFile& file, const QString& path, const Progress& progress)
{
    auto db = Database::open(
        {{QStringLiteral("main"), path}}, foundation::catalogue(), {{file.alias, QStringLiteral("main")}});
    if (progress)
        db->setKeepWorking([progress] { progress(QString()); });
    return db;
}

// What the page-by-page check finds: empty when the file is whole. A check that cannot even run is damage too.
QStringList integrityProblems(Database& db)
{
    QStringList found;
    try {
        db::Statement st = db.prepare(QStringLiteral("PRAGMA main.integrity_check(10)"));
        while (st.step()) {
            QString line = st.value(0).toText();
            if (line == u"ok")
                continue;
            line.remove(QStringLiteral("*** in database main ***"));
            found.append(line.trimmed());
        }
    } catch (const DbError& e) {
        found.append(e.kind() == DbError::Kind::Damaged
                ? QStringLiteral("The check stopped at a part of the file that it could not read.")
                : QStringLiteral("The check could not run: ") + e.message());
    }
    return found;
}

struct StoredTable {
    QString name;
    QString sql;
};

QList<StoredTable> storedTables(Database& db)
{
    QList<StoredTable> out;
    db::Statement st = db.prepare(QStringLiteral("SELECT name, sql FROM main.sqlite_master WHERE type = 'table' "
                                                 "AND substr(name, 1, 7) <> 'sqlite_' ORDER BY rowid"));
    while (st.step())
        out.append({st.value(0).toText(), st.value(1).toText()});
    return out;
}

QList<TableCount> countRows(Database& db, const DatabaseFile& file, QStringList* problems, const Progress& progress)
{
    QList<TableCount> out;
    for (const StoredTable& t : storedTables(db)) {
        if (progress)
            progress(QStringLiteral("Counting the rows of %1 in %2").arg(t.name, file.name));
        TableCount c {t.name, -1, foundation::catalogue().find(t.name) != nullptr};
        try {
            c.rows = db.scalar(QStringLiteral("SELECT count(*) FROM main.%1 NOT INDEXED").arg(quoteName(t.name)))
                         .toInteger();
        } catch (const DbError& e) {
            if (problems)
                problems->append(QStringLiteral("The table %1 could not be read to its end: %2").arg(t.name, why(e)));
        }
        out.append(c);
    }
    return out;
}

QString indexTitle(const db::TableDef& t, const QString& sqlName)
{
    const QString prefix = t.name + u'$';
    const QString own = sqlName.startsWith(prefix) ? sqlName.mid(prefix.size()) : sqlName;
    return own.isEmpty() ? QStringLiteral("The primary index of %1").arg(t.name)
                         : QStringLiteral("The index \"%1\" of %2").arg(own, t.name);
}

// How the stored layout of a declared table differs from its declaration, in the terms of db::ensureTable.
QStringList layoutProblems(Database& db, const db::TableDef& t)
{
    const Value stored = db.scalar(
        QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
        {t.name});
    if (stored.isNull())
        return {QStringLiteral("The table %1 is missing.").arg(t.name)};
    QStringList found;
    if (stored.toText() != db::createTableSql(db, t, false))
        found.append(QStringLiteral("The table %1 is not in its declared layout.").arg(t.name));

    QHash<QString, QString> have; // name -> sql
    {
        db::Statement st = db.prepare(QStringLiteral("SELECT name, sql FROM main.sqlite_master WHERE type = 'index' "
                                                     "AND tbl_name = ? COLLATE NOCASE AND sql IS NOT NULL"));
        st.bind(1, Value(t.name));
        while (st.step())
            have.insert(st.value(0).toText(), st.value(1).toText());
    }
    const QString schemaPrefix = quoteName(QStringLiteral("main")) + u'.';
    QSet<QString> declared;
    const QStringList creates = db::createIndexSqls(db, t);
    for (qsizetype i = 0; i < t.indexes.size(); ++i) {
        const QString name = db::sqlIndexName(t, t.indexes[i]);
        declared.insert(name);
        QString want = creates[i];
        want.replace(schemaPrefix, QString());
        const auto it = have.constFind(name);
        if (it == have.constEnd())
            found.append(indexTitle(t, name) + QStringLiteral(" is missing."));
        else if (it.value() != want)
            found.append(indexTitle(t, name) + QStringLiteral(" differs from its declaration."));
    }
    for (auto it = have.constBegin(); it != have.constEnd(); ++it)
        if (!declared.contains(it.key()))
            found.append(indexTitle(t, it.key()) + QStringLiteral(" is not declared."));
    return found;
}

QString changeText(const db::TableDef& t, db::TableChange change)
{
    switch (change) {
    case db::TableChange::Created:
        return QStringLiteral("The table %1 was created, empty.").arg(t.name);
    case db::TableChange::Rebuilt:
        return QStringLiteral("The table %1 was brought to its declared layout, keeping its rows.").arg(t.name);
    case db::TableChange::IndexesChanged:
        return QStringLiteral("The indexes of %1 were brought to their declaration.").arg(t.name);
    case db::TableChange::None:
        break;
    }
    return {};
}

// Rows that could not be read: those stored after row `after` and before row `before` (none: the table's end).
struct Gap {
    std::optional<qint64> after;
    std::optional<qint64> before;
};

// Carries one table's rows from the damaged file into the fresh one, values as stored and each row under its own
// rowid. The rows are read on the damaged file's own connection and written on the fresh file's: a statement that
// wrote while it read a damaged page would take the whole transaction down with it. Where a part of the table
// cannot be read, the rows beyond it are found again by seeking: further and further on until a seek lands on a
// readable row, then back by halves to the first such row, so that as few readable rows as possible are passed
// over.
qint64 carryRows(Database& from, Database& to, const QString& table, QList<Gap>* gaps, const Progress& progress,
    const QString& fileName)
{
    QStringList columns;
    {
        db::Statement st = from.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?, 'main') ORDER BY cid"));
        st.bind(1, Value(table));
        while (st.step())
            columns.append(quoteName(st.value(0).toText()));
    }
    const QString t = quoteName(table);
    // "+column" is the column's value without its declared type, so that each value is read as it is stored.
    QStringList values;
    for (const QString& c : std::as_const(columns))
        values.append(u'+' + c);
    const QString scanFrom
        = QStringLiteral("SELECT rowid,%1 FROM main.%2 WHERE rowid >= ? ORDER BY rowid").arg(values.join(u','), t);
    const QString insert = QStringLiteral("INSERT INTO main.%1 (rowid,%2) VALUES (?%3)")
                               .arg(t, columns.join(u','), QStringLiteral(",?").repeated(columns.size()));
    const int width = static_cast<int>(columns.size()) + 1;

    // Whether the first row at or after `at` reads.
    const auto readable = [&](qint64 at) {
        try {
            db::Statement st = from.prepare(scanFrom);
            st.bind(1, Value(at));
            st.step();
            return true;
        } catch (const DbError&) {
            return false;
        }
    };

    constexpr qint64 highest = std::numeric_limits<qint64>::max();
    qint64 carried = 0;
    std::optional<qint64> last; // the last row read
    qint64 at = std::numeric_limits<qint64>::min();
    to.transact([&] {
        db::Statement put = to.prepare(insert);
        while (true) {
            bool ended = false;
            try {
                db::Statement scan = from.prepare(scanFrom);
                scan.bind(1, Value(at));
                while (scan.step()) {
                    for (int c = 0; c < width; ++c)
                        put.bind(c + 1, scan.value(c));
                    put.exec();
                    last = scan.integer(0);
                    ++carried;
                    if (progress && carried % 500 == 0)
                        progress(QStringLiteral("Rebuilding %1: %2 rows of %3 carried")
                                     .arg(fileName, number(carried), table));
                }
                ended = true;
            } catch (const DbError& e) {
                if (e.kind() != DbError::Kind::Damaged)
                    throw;
            }
            if (ended)
                return;
            // The scan broke off after `last`. Rows that the program stores have positive rowids.
            qint64 bad = last ? *last : -1;
            qint64 good = 0;
            bool found = false;
            for (int k = 0; k < 63; ++k) {
                const qint64 step = qint64(1) << k;
                if (bad > highest - step)
                    break;
                if (readable(bad + step)) {
                    good = bad + step;
                    found = true;
                    break;
                }
                bad += step;
            }
            if (!found) {
                gaps->append({last, std::nullopt});
                return;
            }
            while (good - bad > 1) {
                const qint64 mid = bad + (good - bad) / 2;
                (readable(mid) ? good : bad) = mid;
            }
            std::optional<qint64> next;
            {
                db::Statement st = from.prepare(scanFrom);
                st.bind(1, Value(good));
                if (st.step())
                    next = st.integer(0);
            }
            gaps->append({last, next});
            if (!next)
                return;
            at = *next;
        }
    });
    return carried;
}

QString gapText(const QString& table, const Gap& g)
{
    if (g.after && g.before)
        return QStringLiteral("In %1 the rows stored between row %2 and row %3 could not be read.")
            .arg(table, QString::number(*g.after), QString::number(*g.before));
    if (g.after)
        return QStringLiteral("In %1 the rows stored after row %2 could not be read.")
            .arg(table, QString::number(*g.after));
    if (g.before)
        return QStringLiteral("In %1 the rows stored before row %2 could not be read.")
            .arg(table, QString::number(*g.before));
    return QStringLiteral("No row of %1 could be read.").arg(table);
}

void removeWithJournal(const QString& path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

// Rebuilds a damaged file into a fresh one beside it, from what can be read, and puts the fresh one in its place.
// The tables are made with their stored statements, so that the schema check that follows brings them to their
// declaration just as it brings any stored table. On failure the damaged file stays where it is.
void rebuild(std::unique_ptr<Database>& db, const DatabaseFile& file, const QList<TableCount>& before,
    FileReport& report, const Progress& progress)
{
    const QString fresh = file.path + QStringLiteral(".rebuilding");
    removeWithJournal(fresh);
    QString carriedText;
    try {
        const QList<StoredTable> tables = storedTables(*db);
        const QStringList indexes = db->texts(QStringLiteral(
            "SELECT sql FROM main.sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY rowid"));
        Value userVersion;
        try {
            userVersion = db->scalar(QStringLiteral("PRAGMA main.user_version"));
        } catch (const DbError&) {
        }

        Database::createFile(fresh);
        {
            auto target = openAlone(file, fresh, progress);
            target->transact([&] {
                for (const StoredTable& t : tables)
                    target->exec(t.sql);
            });
            if (!userVersion.isNull())
                target->exec(QStringLiteral("PRAGMA main.user_version = %1").arg(userVersion.toInteger()));

            qint64 total = 0;
            for (const StoredTable& t : tables) {
                QList<Gap> gaps;
                const qint64 carried = carryRows(*db, *target, t.name, &gaps, progress, file.name);
                total += carried;
                for (const Gap& g : std::as_const(gaps))
                    report.problems.append(gapText(t.name, g));
                for (const TableCount& c : before)
                    if (c.name == t.name && c.rows > carried)
                        report.problems.append(QStringLiteral("%1 of the %2 rows of %3 are lost.")
                                                   .arg(number(c.rows - carried), number(c.rows), t.name));
            }
            carriedText = QStringLiteral("The file was rebuilt from what could be read: %1 rows in %2 tables. "
                                         "The damaged file is kept as the copy.")
                              .arg(number(total), number(tables.size()));

            for (const QString& sql : std::as_const(indexes)) {
                try {
                    target->exec(sql);
                } catch (const DbError& e) {
                    report.problems.append(
                        QStringLiteral("An index could not be made again in the rebuilt file: %1").arg(e.message()));
                }
            }
            const QStringList left = integrityProblems(*target);
            if (!left.isEmpty())
                throw Error(QStringLiteral("The rebuilt file is not whole either: ") + left.first());
        }
        db.reset();

        // The damaged file's journal belongs to it alone: it must not be played back into the fresh one.
        QFile::remove(file.path + QStringLiteral("-journal"));
        std::error_code ec;
        std::filesystem::rename(fresh.toStdU16String(), file.path.toStdU16String(), ec);
        if (ec)
            throw Error(QStringLiteral("The rebuilt file could not take the place of %1: %2")
                            .arg(native(file.path), QString::fromLocal8Bit(ec.message())));
        QFile::remove(fresh + QStringLiteral("-journal"));
        report.actions.append(carriedText);
    } catch (...) {
        db.reset();
        removeWithJournal(fresh);
        throw;
    }
    db = openAlone(file, file.path, progress);
}

} // namespace

FileReport checkAndRepair(const DatabaseFile& file, const QString& copyFolder, const Progress& progress)
{
    FileReport report;
    report.file = file;
    const auto failed = [&](const QString& why) {
        report.problems.append(why);
        report.outcome = FileReport::Outcome::Failed;
        return report;
    };
    if (!QFileInfo(file.path).isFile()) {
        report.problems.append(QStringLiteral("The file %1 could not be found.").arg(native(file.path)));
        report.outcome = FileReport::Outcome::Missing;
        return report;
    }
    report.size = QFileInfo(file.path).size();

    // The copy comes first; a file that could not be copied is not touched.
    try {
        if (!QDir().mkpath(copyFolder))
            throw Error(QStringLiteral("The folder %1 could not be made.").arg(native(copyFolder)));
        const QString name = QFileInfo(file.path).fileName();
        const QString copy = joinPath(copyFolder, name);
        copyFile(file.path, copy, progress, file.name);
        const QString journal = file.path + QStringLiteral("-journal");
        // A journal left by a save that was cut off goes with the file: together they are what the file holds.
        if (mayBeHot(journal))
            copyFile(journal, copy + QStringLiteral("-journal"), progress, file.name);
        report.copy = copy;
        report.actions.append(QStringLiteral("Copied to %1.").arg(native(copy)));
    } catch (const std::exception& e) {
        return failed(
            QStringLiteral("No copy could be made, so the file was left as it is. ") + QString::fromUtf8(e.what()));
    }

    std::unique_ptr<Database> db;
    try {
        if (progress)
            progress(QStringLiteral("Checking %1").arg(file.name));
        db = openAlone(file, file.path, progress);
    } catch (const DbError& e) {
        return failed(QStringLiteral("The file could not be opened, so it was left as it is: %1 "
                                     "Restore it from the last backup.")
                          .arg(e.message()));
    }

    try {
        const QStringList damage = integrityProblems(*db);
        report.problems.append(damage);
        QStringList unreadable;
        const QList<TableCount> before = countRows(*db, file, &unreadable, progress);
        report.problems.append(unreadable);
        for (const db::TableDef* t : file.tables)
            report.problems.append(layoutProblems(*db, *t));

        // Damage in the indexes alone goes with their rebuilding; a table that cannot be read needs the file
        // rebuilt.
        bool damaged = !unreadable.isEmpty();
        if (!damaged) {
            if (progress)
                progress(QStringLiteral("Rebuilding the indexes of %1").arg(file.name));
            try {
                db->transact([&] { db->exec(QStringLiteral("REINDEX")); });
                report.actions.append(QStringLiteral("Every index was rebuilt."));
                damaged = !damage.isEmpty() && !integrityProblems(*db).isEmpty();
            } catch (const DbError& e) {
                report.problems.append(QStringLiteral("The indexes could not be rebuilt: %1").arg(why(e)));
                damaged = true;
            }
        }
        if (damaged) {
            if (progress)
                progress(QStringLiteral("Rebuilding %1").arg(file.name));
            try {
                rebuild(db, file, before, report, progress);
            } catch (const std::exception& e) {
                report.problems.append(QStringLiteral("The file could not be rebuilt and was left as it is: %1")
                                           .arg(QString::fromUtf8(e.what())));
                report.outcome = FileReport::Outcome::Damaged;
                if (!db)
                    db = openAlone(file, file.path, progress);
                report.tables = countRows(*db, file, nullptr, progress);
                return report;
            }
        }

        for (const db::TableDef* t : file.tables) {
            if (progress)
                progress(QStringLiteral("Checking the layout of %1 in %2").arg(t->name, file.name));
            const QString done = changeText(*t, db::ensureTable(*db, *t));
            if (!done.isEmpty())
                report.actions.append(done);
        }
        const QStringList left = integrityProblems(*db);
        report.problems.append(left);
        report.tables = countRows(*db, file, &report.problems, progress);
        if (!left.isEmpty())
            report.outcome = FileReport::Outcome::Damaged;
        else if (!report.problems.isEmpty())
            report.outcome = FileReport::Outcome::Repaired;
    } catch (const std::exception& e) {
        return failed(QString::fromUtf8(e.what()));
    }
    return report;
}

} // namespace q::repair
