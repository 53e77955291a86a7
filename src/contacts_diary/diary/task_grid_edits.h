#pragma once
// In-place edits of the two task lists, the Tasks panel's `DBTodoList1` and the client's pending tasks
// `DBTodoList2`: priority, responsibility, due date, action and text are edited in the grid and written back into
// the task; the completion box of both lists ticks a task.
namespace q::mainwindow {
struct MainContext;
}

namespace q::contacts_diary {

void attachTaskGridEdits(mainwindow::MainContext& c);

} // namespace q::contacts_diary
