#include "mainwindow/window/close_check.h"

#include "platform/db/storage.h"
#include "platform/db/table.h"

#include <algorithm>

namespace q::mainwindow {

namespace {

bool stored(db::Database& db, const db::TableDef& def)
{
    return !db.scalar(QStringLiteral("SELECT 1 FROM \"%1\".sqlite_master WHERE type = 'table' AND name = ?")
                          .arg(db.schemaOf(def)),
                  {Value(def.name)})
                .isNull();
}

bool firstFieldIsKey(const db::TableDef& def)
{
    const db::IndexDef* primary = def.primary();
    return primary && !primary->fields.isEmpty()
        && primary->fields.first().compare(def.fields.first().name, Qt::CaseInsensitive) == 0;
}

bool holdsOnlyDefaults(const db::Table& row)
{
    const db::TableDef& def = row.def();
    for (qsizetype i = 0; i < def.fields.size(); ++i) {
        const Value v = row.value(static_cast<int>(i));
        if (!v.isNull() && !(v == db::defaultOf(def.fields[i])))
            return false;
    }
    return true;
}

} // namespace

int removeEmptyFirstRows(db::Database& db, const std::function<void(int, int)>& progress)
{
    QList<const db::TableDef*> tables = db.catalogue().tablesOf(QStringLiteral("VOXDATA"));
    std::stable_sort(tables.begin(), tables.end(),
        [](const db::TableDef* a, const db::TableDef* b) { return a->name.compare(b->name, Qt::CaseInsensitive) < 0; });
    tables.erase(std::remove_if(tables.begin(), tables.end(),
                     [&db](const db::TableDef* t) { return t->fields.isEmpty() || !stored(db, *t); }),
        tables.end());
    int removed = 0;
    for (qsizetype i = 0; i < tables.size(); ++i) {
        if (progress)
            progress(static_cast<int>(i), static_cast<int>(tables.size()));
        const db::TableDef& def = *tables[i];
        db::Table table(db, def.name);
        table.open();
        if (table.isEmpty())
            continue;
        table.first();
        if (!table.value(0).isNull())
            continue;
        if (firstFieldIsKey(def) || holdsOnlyDefaults(table)) {
            table.remove();
            ++removed;
        }
    }
    return removed;
}

bool backupDue(const QDateTime& lastBackup, const QDateTime& now)
{
    if (!lastBackup.isValid())
        return false;
    // On the wall clock, as dates and times are kept: a change to or from daylight saving moves nothing.
    constexpr qint64 day = 24 * 60 * 60;
    const qint64 since = lastBackup.date().daysTo(now.date()) * day - lastBackup.time().msecsSinceStartOfDay() / 1000;
    return since > 5 * day;
}

QString backupReminderText()
{
    return QStringLiteral("You last back up your data more than 5 days ago. We Recommend that you perform a backup "
                          "now.\n                            Are you going to do a backup now ?");
}

} // namespace q::mainwindow
