#pragma once
// The tasks report (`TTasksReportDlg`): the Tasks panel's list as it stands, all tasks, the completed or the open
// ones, coloured by priority, shown in the shared preview.
#include "platform/report/report.h"

#include <QDate>

namespace q::db {
class DataSet;
}
namespace q::mainwindow {
struct MainContext;
}

namespace q::contacts_diary {

// The kinds of the Print menu, by the item's Tag.
enum class TasksPrinted { All = 0, CompletedOnly = 1, OpenOnly = 2 };

// The report over the listed tasks (a task list's rows, NAME included), headed by the list's caption. High and
// Highest tasks print red, other completed ones blue, open ones black; a completed task is struck through. It
// prints its headers also when no task is left.
report::Report TasksReport(db::DataSet& tasks, const QString& heading, TasksPrinted kind, const QDate& today);

// PrintTasksClick: lays it out and opens the preview.
void PrintTasksClick(mainwindow::MainContext& c, int tag);

} // namespace q::contacts_diary
