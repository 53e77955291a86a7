#pragma once
// Diary tasks as the program writes them. A task is written by field name; the fields not given stay empty. The
// key (DID, the highest plus 1) is taken inside the transaction that inserts the row, so two workstations adding
// tasks at the same moment never take the same key, and no task that holds a key is ever overwritten.
#include "platform/base/value.h"

#include <QDate>
#include <QList>
#include <QString>

#include <utility>

namespace q::db {
class Database;
}

namespace q::contacts_diary {

// The codes of the task fields (the Tasks panel shows them by name).
namespace task_code {
constexpr int Lowest = 0, Low = 1, Normal = 2, High = 3, Highest = 4; // PRIORITY
constexpr int Completed = 1, Deferred = 2, InProgress = 3, NotStarted = 4; // STATUS
constexpr int ExportedToCalendar = 9; // SYNCACTION
} // namespace task_code

// One task to write: fields by their stored names ("THISDAY", "TASK OWNER" ...), values as the fields take them.
using TaskFields = QList<std::pair<QString, Value>>;

// Writes one task and answers its DID. Runs in a transaction of its own, or in the caller's when one is open (a
// plan run writes all its tasks in one). Texts are cut to their fields' widths.
qint64 addTask(db::Database& db, const TaskFields& fields);

// The dated task as most commands make it: the fields of the main window's task order DID, THISDAY, ACTION,
// ACTIVITY, LETTER, PHONE, NAMEID, STARTDATE, TASK OWNER, PROJECT, ID.
struct DatedTask {
    QDate THISDAY;
    QString ACTION, ACTIVITY, LETTER, PHONE;
    Value NAMEID;
    Value STARTDATE; // a date, or null
    QString TASK_OWNER, PROJECT;
    Value ID;
    TaskFields fields() const;
};
qint64 addTask(db::Database& db, const DatedTask& task);

// TaskExists: whether a task of the property has exactly this ACTIVITY (case counts), the text compared as the
// field stores it: without trailing blanks and cut to the field's width.
bool TaskExists(db::Database& db, const Value& propertyId, const QString& activity);
// Deletes the tasks of the property that TaskExists finds; answers how many.
int deleteTasksWithActivity(db::Database& db, const Value& propertyId, const QString& activity);

} // namespace q::contacts_diary
