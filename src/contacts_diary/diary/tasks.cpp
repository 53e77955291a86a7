#include "contacts_diary/diary/tasks.h"

#include "mainwindow/data/main_data.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/db/database.h"

namespace q::contacts_diary {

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

} // namespace q::contacts_diary
