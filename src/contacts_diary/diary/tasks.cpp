#include "contacts_diary/diary/tasks.h"

#include "mainwindow/data/main_data.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/db/database.h"
#include "platform/db/storage.h"

namespace q::contacts_diary {

namespace {

// The property's tasks of that text, as the field stores the text.
QString ofActivity(db::Database& db, const char* what)
{
    return QStringLiteral("%1 FROM %2 WHERE ID IS ? AND ACTIVITY IS ?")
        .arg(QLatin1String(what), db.qualified(db.catalogue().get(QStringLiteral("task"))));
}

QList<Value> activityBinds(db::Database& db, const Value& propertyId, const QString& activity)
{
    const db::TableDef& task = db.catalogue().get(QStringLiteral("task"));
    return {propertyId, db::toStorage(*task.field(QStringLiteral("ACTIVITY")), activity)};
}

} // namespace

qint64 addTask(db::Database& db, const TaskFields& fields)
{
    qint64 did = 0;
    db.transact([&] {
        did = mainwindow::FindPrimaryKey(db, QStringLiteral("task"), QStringLiteral("DID")) + 1;
        mainwindow::FieldValues values {{QStringLiteral("DID"), did}};
        for (const auto& field : fields)
            values.append(field);
        mainwindow::insertRow(db, QStringLiteral("task"), values);
    });
    return did;
}

TaskFields DatedTask::fields() const
{
    return {{QStringLiteral("THISDAY"), THISDAY.isValid() ? Value(THISDAY) : Value()},
        {QStringLiteral("ACTION"), ACTION}, {QStringLiteral("ACTIVITY"), ACTIVITY}, {QStringLiteral("LETTER"), LETTER},
        {QStringLiteral("PHONE"), PHONE}, {QStringLiteral("NAMEID"), NAMEID}, {QStringLiteral("STARTDATE"), STARTDATE},
        {QStringLiteral("TASK OWNER"), TASK_OWNER}, {QStringLiteral("PROJECT"), PROJECT}, {QStringLiteral("ID"), ID}};
}

qint64 addTask(db::Database& db, const DatedTask& task)
{
    return addTask(db, task.fields());
}

bool TaskExists(db::Database& db, const Value& propertyId, const QString& activity)
{
    return db.scalar(ofActivity(db, "SELECT COUNT(*)"), activityBinds(db, propertyId, activity)).toInteger() > 0;
}

int deleteTasksWithActivity(db::Database& db, const Value& propertyId, const QString& activity)
{
    int n = 0;
    db.transact([&] {
        n = db.exec(ofActivity(db, "DELETE"), activityBinds(db, propertyId, activity));
        if (n > 0)
            db.noteWrite(db.catalogue().get(QStringLiteral("task")), true);
    });
    return n;
}

} // namespace q::contacts_diary
