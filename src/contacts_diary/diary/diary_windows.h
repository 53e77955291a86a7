#pragma once
// The diary's windows as the Tasks panel and the client contact record open them.
#include "platform/base/value.h"

#include <QDate>
#include <QString>

namespace q::mainwindow {
struct MainContext;
}

namespace q::contacts_diary {

// The new-task window (`TTODOlistNewtaskDlg`) for a client, centred over the main panel; both keys 0 for a task
// without client. The Tasks panel's list is read again afterwards. Answers whether a task was saved.
bool openNewTask(mainwindow::MainContext& c, qint64 nameId, qint64 propertyId);

// The edit-task window (`TTODOlistEditTaskDlg`) on the Tasks panel's current task; nothing while the list has no
// task. Answers whether the task was saved.
bool openEditTask(mainwindow::MainContext& c);

// `Tproperties.Birthdays`: the twenty birthday reminders of a person of the current property's client (the
// birthday and a week before, for ten years), owned by `taskOwner`. Reminders of the same texts are replaced.
void Birthdays(mainwindow::MainContext& c, const QString& name, const QDate& birthDate, const QString& taskOwner);

} // namespace q::contacts_diary
