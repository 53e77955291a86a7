#pragma once
// The task list of the Tasks panel, `DBTodoList1`: the columns it shows of a task list (ALLtasks).
#include "platform/ui/grid.h"

namespace q::mainwindow {

// The kind's picture (IMAGE), the completion box, "Priority", "Reponsibility", "Due date" (an empty date shows
// "None"), "Action", "Phone", "Client" and "Activity or text of SMS message".
QList<ui::GridColumn> taskListColumns(const QWidget* grid);

} // namespace q::mainwindow
