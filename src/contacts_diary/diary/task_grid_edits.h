#pragma once
// In-place edits of the Tasks panel's list `DBTodoList1`: priority, responsibility, due date, action and text are
// edited in the grid and written back into the task; the completion box of both task lists ticks a task.
namespace q::mainwindow {
struct MainContext;
}

namespace q::contacts_diary {

void attachTaskGridEdits(mainwindow::MainContext& c);

} // namespace q::contacts_diary
