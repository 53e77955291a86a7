#pragma once
// The Tasks panel: the task list `DBTodoList1` over `ALLtasks` as a value (mainwindow::TaskListFilter), narrowed by
// the period toolbar, the owner items of the tool panel and one client, with or without completed tasks; and the
// commands of its menus and toolbar. The period toolbar also sets the date window of the Sales, Listings and
// Appraisals lists.
#include "mainwindow/lists/task_list.h"
#include "platform/base/value.h"

#include <QString>

class QWidget;

namespace q::mainwindow {
struct MainContext;
}

namespace q::contacts_diary {

// What the task list shows now. A panel activation starts it again: today's tasks, completed ones listed.
struct TaskListState {
    mainwindow::TaskListFilter filter;
    QString periodTitle = QStringLiteral("Tasks - Today");
    QString caption = QStringLiteral("Tasks - Today"); // of the list panel `AdvPanel2`
    bool completedListed = true; // the menu item reads "Hide completed tasks"
};
TaskListState& taskListState(mainwindow::MainContext& c);

// Fills the task list from the state, with its caption and count; the person tables follow the task's client.
void showTaskList(mainwindow::MainContext& c);
// Reads the task list again with its statement (after a task was added or changed elsewhere).
void reloadTaskList(mainwindow::MainContext& c);
// The DIDs of the listed tasks, in the list's order.
QList<qint64> listedTasks(mainwindow::MainContext& c);
// The DID of the task under the list's cursor; null while the list is empty.
Value currentTask(mainwindow::MainContext& c);

// `OpenClientsTasks`: every task of the client, completed ones included, from a hundred years back to a hundred
// ahead (the period stays as it was); a restricted user's own tasks only.
void OpenClientsTasks(mainwindow::MainContext& c, const Value& nameId);
// `OpenClientsTasks2`: the client's open tasks of every owner on the page "Pending tasks" (`ClientTasks`); none
// for a null client.
void OpenClientsTasks2(mainwindow::MainContext& c, const Value& nameId);

// The main panel windows are centred over.
QWidget* mainPanel(mainwindow::MainContext& c);

// Connects the panel's commands.
void installTasksPanel(mainwindow::MainContext& c);

} // namespace q::contacts_diary
