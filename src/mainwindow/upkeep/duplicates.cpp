#include "mainwindow/upkeep/duplicates.h"

#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/lists/tag_set.h"
#include "mainwindow/upkeep/delete_step.h"
#include "mainwindow/upkeep/deleting.h"
#include "platform/base/text.h"
#include "platform/db/database.h"
#include "platform/ui/prompts.h"

#include <QHash>

#include <algorithm>

namespace q::mainwindow {

namespace {

// Runs a list's statement as it stands, with its values, and hands each row to `take`.
void eachRow(db::Database& db, const db::Select& st, const std::function<void(const db::Statement&)>& take)
{
    db::Statement read = db.prepare(st);
    while (read.step())
        take(read);
}

QString upperOf(const QString& text)
{
    return upperAscii(text);
}

bool sameAddress(const PropertyRow& a, const PropertyRow& b)
{
    return upperOf(a.unit) == upperOf(b.unit) && upperOf(a.number) == upperOf(b.number)
        && upperOf(a.street) == upperOf(b.street) && upperOf(a.suburb) == upperOf(b.suburb);
}

bool sameNames(const PersonRow& a, const PersonRow& b)
{
    for (int i = 0; i < 4; ++i)
        if (upperOf(a.names[i]) != upperOf(b.names[i]))
            return false;
    return true;
}

// After the walk the list shows its rows in its first column's order, as the walk read them, without the rows
// that went.
void showAgain(MainContext& c, ListKind kind)
{
    db::Query& q = c.lists.query(kind);
    if (c.lists.navigator() == &q && c.lists.sortColumns(kind) != QList<SortColumn> {SortColumn {}})
        c.lists.sortBy(kind, 1, false);
    else
        c.lists.refresh(kind);
}

int removeEach(
    MainContext& c, const QList<qint64>& keys, const std::function<bool(qint64)>& remove, const Progress& progress)
{
    int deleted = 0;
    db::Database::Slices slices(c.data.db());
    const int count = static_cast<int>(keys.size());
    for (int i = 0; i < count; ++i) {
        if (progress)
            progress(QStringLiteral("Removing duplicates"), i, count);
        slices.record([&] {
            if (remove(keys[i]))
                ++deleted;
        });
    }
    slices.finish();
    return deleted;
}

} // namespace

qint64 titleVolume(const QString& vol)
{
    bool ok = false;
    const qint64 v = trimBlanks(vol).toLongLong(&ok);
    return ok ? v : 0;
}

bool laterRowStays(const PropertyRow& kept, const PropertyRow& row)
{
    if (row.volume != kept.volume)
        return row.volume > kept.volume;
    const QDate a = kept.sold.isValid() ? kept.sold : QDate(1, 1, 1);
    const QDate b = row.sold.isValid() ? row.sold : QDate(1, 1, 1);
    return b >= a;
}

QList<qint64> duplicateProperties(const QList<PropertyRow>& rows)
{
    QList<qint64> losers;
    if (rows.isEmpty())
        return losers;
    PropertyRow kept = rows.first();
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const PropertyRow& row = rows[i];
        // Without a street number two rows are no duplicates: they are two lots of one street.
        if (row.id == kept.id || row.street.isEmpty() || row.number.trimmed().isEmpty() || !sameAddress(kept, row)) {
            kept = row;
            continue;
        }
        if (laterRowStays(kept, row)) {
            losers.append(kept.id);
            kept = row;
        } else {
            losers.append(row.id);
        }
    }
    return losers;
}

QList<PropertyRow> propertyRowsInAddressOrder(db::Database& db, const db::Select& list)
{
    // The volume of each property's first title row. The titles are not indexed by property: read once, they
    // spare the walk a search of the whole table for every property without a title.
    QHash<qint64, QString> volumes;
    {
        db::Statement t = db.prepare(
            QStringLiteral("SELECT ID, VOL FROM %1 WHERE ID IS NOT NULL ORDER BY rowid").arg(db.qualified("title")));
        while (t.step())
            if (const qint64 id = t.integer(0); !volumes.contains(id))
                volumes.insert(id, t.value(1).toText());
    }
    db::Select st = list;
    st.columns(QStringLiteral("P.ID, P.UNIT, P.NUMBER, P.STREET, P.SUBURB, P.SOLD"));
    // The suburb is in the order too, so that the rows of one address in one suburb stand together.
    st.orderBy(QStringLiteral("UPPER(P.STREET), UPPER(P.NUMBER), UPPER(P.UNIT), UPPER(P.SUBURB), P.rowid"));
    QList<PropertyRow> rows;
    eachRow(db, st, [&](const db::Statement& r) {
        if (r.isNull(0))
            return;
        PropertyRow p;
        p.id = r.integer(0);
        p.unit = r.value(1).toText();
        p.number = r.value(2).toText();
        p.street = r.value(3).toText();
        p.suburb = r.value(4).toText();
        p.sold = r.isNull(5) ? QDate() : r.value(5, db::FieldType::Date).toDate();
        p.volume = titleVolume(volumes.value(p.id));
        rows.append(p);
    });
    return rows;
}

QList<qint64> duplicatePeople(const QList<PersonRow>& rows)
{
    QList<qint64> removed;
    if (rows.isEmpty())
        return removed;
    PersonRow kept = rows.first();
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const PersonRow& row = rows[i];
        if (row.nameId != kept.nameId && !row.hasAddress && sameNames(kept, row)
            && kept.completeness >= row.completeness) {
            removed.append(row.nameId);
            continue; // the kept record stays the one to compare with
        }
        kept = row;
    }
    return removed;
}

namespace {

// Owns, or is buying, a property with a street.
QString hasAddressSql(db::Database& db, const QString& person)
{
    const QString p = db.qualified("property");
    return QStringLiteral("(EXISTS (SELECT 1 FROM %1 A WHERE A.NAMEID = %2 AND A.STREET IS NOT NULL) "
                          "OR EXISTS (SELECT 1 FROM %1 B WHERE B.PURID = %2 AND B.STREET IS NOT NULL))")
        .arg(p, person);
}

} // namespace

QList<PersonRow> personRowsInNameOrder(db::Database& db, const db::Select& list)
{
    QStringList filled;
    for (const db::FieldDef& f : db.catalogue().get(QStringLiteral("name")).fields)
        filled.append(QStringLiteral("(N.%1 IS NOT NULL)").arg(db::quoteName(f.name)));
    db::Select st = list;
    st.columns(QStringLiteral("N.NAMEID, N.\"NAME 1\", N.\"NAME 2\", N.\"NAME 3\", N.\"NAME 4\", ") + filled.join(u'+')
        + QStringLiteral(", ") + hasAddressSql(db, QStringLiteral("N.NAMEID")));
    st.orderBy(
        QStringLiteral("UPPER(N.\"NAME 1\"), UPPER(N.\"NAME 2\"), UPPER(N.\"NAME 3\"), UPPER(N.\"NAME 4\"), N.rowid"));
    QList<PersonRow> rows;
    eachRow(db, st, [&](const db::Statement& r) {
        if (r.isNull(0))
            return;
        PersonRow p;
        p.nameId = r.integer(0);
        for (int i = 0; i < 4; ++i)
            p.names[i] = r.value(1 + i).toText();
        p.completeness = static_cast<int>(r.integer(5));
        p.hasAddress = r.integer(6) != 0;
        rows.append(p);
    });
    return rows;
}

bool removeDuplicatePerson(db::Database& db, qint64 nameId)
{
    bool removed = false;
    db.transact([&] {
        if (db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE NAMEID = ?").arg(db.qualified("name")), {nameId}).isNull())
            return;
        if (db.scalar(QStringLiteral("SELECT ") + hasAddressSql(db, QStringLiteral("?1")), {nameId}).toInteger() != 0)
            return;
        // The property the window shows him with: the first of his rows in the order of "NAME INDEX".
        const Value shown = db.scalar(
            QStringLiteral("SELECT ID FROM %1 WHERE NAMEID = ? ORDER BY rowid LIMIT 1").arg(db.qualified("property")),
            {nameId});
        if (!shown.isNull())
            updateProperty(db, shown.toInteger(), {{QStringLiteral("ISBUYER"), false}});
        for (const char* t : {"mailaddr", "buyer", "name"})
            deleteRows(db, QString::fromLatin1(t), QStringLiteral("NAMEID"), nameId);
        removed = true;
    });
    return removed;
}

QString duplicatesMessage(int deleted)
{
    return deleted == 0 ? QStringLiteral("No Duplicate records were deleted")
                        : QString::number(deleted) + QStringLiteral(" Duplicate records were deleted");
}

int removeDuplicateProperties(MainContext& c, const Progress& progress)
{
    int deleted = 0;
    {
        BusyCursor busy;
        c.tags.clear();
        db::Database& db = c.data.db();
        // Only the property list in view is walked: a hidden one's statement is no list the person sees.
        const bool shown = c.lists.kind() == ListKind::Properties && c.data.QueryProperty.isOpen();
        QList<qint64> losers = shown
            ? duplicateProperties(propertyRowsInAddressOrder(db, c.data.QueryProperty.statement()))
            : QList<qint64> {};
        // In key order, each deletion finds its rows next to the last one's.
        std::sort(losers.begin(), losers.end());
        DeleteStep step(db, static_cast<int>(losers.size()));
        try {
            deleted = removeEach(
                c, losers, [&](qint64 id) { return step.deleteProperty(id); }, progress);
        } catch (...) {
            clearProgress(c);
            c.lists.refresh(ListKind::Properties);
            throw;
        }
        clearProgress(c);
    }
    ui::inform(c.window, duplicatesMessage(deleted));
    showAgain(c, ListKind::Properties);
    return deleted;
}

int removeDuplicatePeople(MainContext& c, int p, const Progress& progress)
{
    const ListKind kind = p == panel::Owners ? ListKind::Owners : ListKind::Contacts;
    int deleted = 0;
    {
        BusyCursor busy;
        c.tags.clear();
        db::Database& db = c.data.db();
        const db::Query& list = c.lists.query(kind);
        if (!list.isOpen())
            return 0;
        QList<qint64> removed = duplicatePeople(personRowsInNameOrder(db, list.statement()));
        std::sort(removed.begin(), removed.end());
        try {
            deleted = removeEach(
                c, removed, [&](qint64 id) { return removeDuplicatePerson(db, id); }, progress);
        } catch (...) {
            clearProgress(c);
            c.lists.refresh(kind);
            throw;
        }
        clearProgress(c);
    }
    ui::inform(c.window, duplicatesMessage(deleted));
    showAgain(c, kind);
    return deleted;
}

} // namespace q::mainwindow
