#include "mainwindow/upkeep/upkeep_support.h"

#include "foundation/dataroot.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/lists/tag_set.h"
#include "mainwindow/window/properties.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/db/storage.h"
#include "platform/ui/navigation_bar.h"

#include <QApplication>
#include <QStringList>

namespace q::mainwindow {

namespace {

Tproperties* frame(const MainContext& c)
{
    return qobject_cast<Tproperties*>(c.window);
}

const db::TableDef& tableDef(db::Database& db, const QString& table)
{
    return db.catalogue().get(table);
}

const db::FieldDef& fieldDef(const db::TableDef& t, const QString& field)
{
    const db::FieldDef* f = t.field(field);
    if (!f)
        throw Error(QStringLiteral("The table %1 has no field %2.").arg(t.name, field));
    return *f;
}

} // namespace

int activePanel(const MainContext& c)
{
    const Tproperties* w = frame(c);
    return w && w->navigationBar() ? w->navigationBar()->activePanel() : -1;
}

Progress statusProgress(const MainContext& c)
{
    QPointer<Tproperties> w = frame(c);
    return [w](const QString& caption, int done, int count) {
        if (w)
            w->showProgress(caption, count > 0 ? std::clamp(done * 100 / count, 1, 99) : 0);
    };
}

void clearProgress(const MainContext& c)
{
    if (Tproperties* w = frame(c))
        w->showProgress({}, 0);
}

QString deletingCaption(int position, int count)
{
    return QStringLiteral("Deleting record %1 of %2 records").arg(position).arg(count);
}

std::optional<qint64> currentProperty(MainContext& c)
{
    db::Table& t = c.data.propertyTable;
    if (!t.isOpen() || t.isEmpty() || t.value(QStringLiteral("ID")).isNull())
        return std::nullopt;
    return t.value(QStringLiteral("ID")).toInteger();
}

std::optional<qint64> currentPerson(MainContext& c)
{
    db::Table& t = c.data.NameTable;
    if (!t.isOpen() || t.isEmpty() || t.value(QStringLiteral("NAMEID")).isNull())
        return std::nullopt;
    return t.value(QStringLiteral("NAMEID")).toInteger();
}

QList<qint64> taggedKeys(const MainContext& c, Subject subject)
{
    if (c.tags.isEmpty() || subjectOf(c.tags.list()) != subject)
        return {};
    return c.tags.ids();
}

QString textFilesFolder(const MainContext& c)
{
    return foundation::DataRoot(c.session.NetDrive).path(QStringLiteral("text files"));
}

void refreshCurrentList(MainContext& c)
{
    if (c.lists.navigator())
        c.lists.refresh(c.lists.kind());
}

void bringToFront(MainContext& c, CentrePanel panel, const QString& caption)
{
    if (Tproperties* w = frame(c))
        w->bringToFront(panel, caption);
}

bool rowExists(db::Database& db, const QString& table, const QString& keyField, const Value& key)
{
    if (key.isNull())
        return false;
    const db::TableDef& t = tableDef(db, table);
    const db::FieldDef& k = fieldDef(t, keyField);
    return !db.scalar(
                  QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(db.qualified(t), db::quoteName(k.name)),
                  {db::toStorage(k, key)})
                .isNull();
}

int deleteRows(db::Database& db, const QString& table, const QString& keyField, const Value& key)
{
    const db::TableDef& t = tableDef(db, table);
    const db::FieldDef& k = fieldDef(t, keyField);
    const int n = db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(db.qualified(t), db::quoteName(k.name)),
        {db::toStorage(k, key)});
    if (n > 0)
        db.noteWrite(t, true);
    return n;
}

int updateRows(
    db::Database& db, const QString& table, const QString& keyField, const Value& key, const FieldValues& values)
{
    const db::TableDef& t = tableDef(db, table);
    const db::FieldDef& k = fieldDef(t, keyField);
    QStringList sets;
    QList<Value> binds;
    bool membership = false;
    for (const auto& [name, value] : values) {
        const db::FieldDef& f = fieldDef(t, name);
        sets.append(db::quoteName(f.name) + QStringLiteral(" = ?"));
        binds.append(db::toStorage(f, value));
        membership = membership || t.isIndexed(f.name);
    }
    binds.append(db::toStorage(k, key));
    const int n = db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                              .arg(db.qualified(t), sets.join(QStringLiteral(", ")), db::quoteName(k.name)),
        binds);
    if (n > 0)
        db.noteWrite(t, membership);
    return n;
}

void insertRow(db::Database& db, const QString& table, const FieldValues& values)
{
    const db::TableDef& t = tableDef(db, table);
    QStringList names, marks;
    QList<Value> binds;
    for (const auto& [name, value] : values) {
        const db::FieldDef& f = fieldDef(t, name);
        names.append(db::quoteName(f.name));
        marks.append(QStringLiteral("?"));
        binds.append(db::toStorage(f, value));
    }
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(db.qualified(t), names.join(u','), marks.join(u',')),
        binds);
    db.noteWrite(t, true);
}

int updateProperty(db::Database& db, qint64 id, FieldValues values)
{
    values.append({QStringLiteral("ALTERED"), true});
    values.append({QStringLiteral("ALTEREDON"), q::now()});
    return updateRows(db, QStringLiteral("property"), QStringLiteral("ID"), id, values);
}

} // namespace q::mainwindow
