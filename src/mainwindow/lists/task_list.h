#pragma once
// The task list of the Tasks panel (`ALLtasks`) and of a client's pending tasks (`ClientTasks`): which tasks a
// list holds, as a value. The owner, client and completed-task choices each replace one member of it.
#include "platform/db/query.h"
#include "platform/db/select.h"

#include <QDateTime>

namespace q::foundation {
struct Session;
}

namespace q::mainwindow {

struct TaskListFilter {
    // Tasks due from the day of `from` to the day of `to`, both included, whatever their times of day.
    QDateTime from;
    QDateTime to;
    bool hideCompleted = false;
    QString owner; // TASK OWNER compared in upper case ("OFFICE", a representative); every owner when empty
    Value client; // NAMEID of one client; every client when null
};

// The statement of a task list: the tasks of the filter that are not deleted, by due date.
db::Select taskListStatement(const TaskListFilter& filter);

// The open tasks of one client, of every owner, from a hundred years back to a hundred ahead (the page "Pending
// tasks", OpenClientsTasks2), into `tasks`. No client (a record without an owner) has none: the list stays closed,
// rather than listing every client's tasks.
void openClientTasks(db::Query& tasks, const Value& nameId, const QDateTime& now);

// The task list a user starts with on a day: today's tasks, completed ones included; a restricted user (the
// name does not hold ADMINISTRATOR) sees only the tasks whose owner is that user.
TaskListFilter todaysTasks(const foundation::Session& session, const QDateTime& now);

// Declares the calculated NAME of a task list: the client's salutation (DEAR of the client's mailing address),
// empty when the task has no client or the client no address. Before the query is first opened.
void addTaskClientName(db::Query& tasks);

// The priority names of PRIORITY 0 to 4; empty for any other value.
QString priorityName(const Value& priority);

} // namespace q::mainwindow
