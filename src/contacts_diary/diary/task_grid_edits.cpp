#include "contacts_diary/diary/task_grid_edits.h"

#include "contacts_diary/diary/task_windows.h"
#include "mainwindow/commands.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/task_list.h"
#include "mainwindow/main_context.h"
#include "mainwindow/pages/display.h"
#include "mainwindow/pages/page_hooks.h"
#include "mainwindow/pages/pick_lists.h"
#include "mainwindow/window/task_grid.h"
#include "platform/db/database.h"
#include "platform/ui/grid.h"

#include <QDate>

#include <functional>

namespace q::contacts_diary {

namespace {

// The Tasks panel's responsibility choices: "Office", then the branch's representatives (a restricted user's own
// alone), by the rule of the pending tasks' list.
QStringList owners(mainwindow::MainContext& c)
{
    db::Database& db = *c.session.data;
    QList<mainwindow::RepName> reps;
    db::Statement st = db.prepare(QStringLiteral("SELECT REPID, REP FROM %1 WHERE AGENTID = ? ORDER BY REP, rowid")
                                      .arg(db.qualified(db.catalogue().get(QStringLiteral("reps")))));
    st.bind(1, c.session.CurrentBranch);
    while (st.step())
        reps.append({st.value(0), st.value(1).toText()});
    st.reset();
    return mainwindow::pendingTaskOwners(reps, c.session.seesEverything(), c.session.userRepId);
}

// Writes one field of a listed task through the list, which posts the changed column alone.
void writeField(db::DataSet& tasks, int row, const QString& field, const Value& value)
{
    tasks.setRecNo(row);
    tasks.edit();
    tasks.setValue(field, value);
    tasks.post();
}

// The task list's columns with their in-place edits; `responsible` gives the "Reponsibility" choices.
QList<ui::GridColumn> editableColumns(
    mainwindow::MainContext& c, const QWidget* grid, const std::function<QStringList()>& responsible)
{
    QList<ui::GridColumn> columns = mainwindow::taskListColumns(grid);
    for (ui::GridColumn& col : columns) {
        const QString field = col.field;
        if (field == u"PRIORITY") {
            col.choices = [] {
                QStringList names;
                for (int p = 0; p < 5; ++p)
                    names << mainwindow::priorityName(p);
                return names;
            };
            col.editValue = [](const db::DataSet& ds, int row) {
                return QVariant(mainwindow::priorityName(ds.valueAt(row, QStringLiteral("PRIORITY"))));
            };
            col.write = [](db::DataSet& ds, int row, const QVariant& v) {
                const int code = priorityCode(v.toString());
                if (code >= 0)
                    writeField(ds, row, QStringLiteral("PRIORITY"), code);
            };
        } else if (field == u"TASK OWNER") {
            col.choices = responsible;
            col.write = [](db::DataSet& ds, int row, const QVariant& v) {
                writeField(ds, row, QStringLiteral("TASK OWNER"), v.toString());
            };
        } else if (field == u"THISDAY") {
            col.write = [](db::DataSet& ds, int row, const QVariant& v) {
                const QDate day = v.toDate();
                if (day.isValid())
                    writeField(ds, row, QStringLiteral("THISDAY"), day);
            };
        } else if (field == u"ACTION") {
            col.choices = [&c] {
                return mainwindow::shownItems(
                    mainwindow::readPickList(c.session.NetDrive, QStringLiteral("actions.txt")), true);
            };
            col.freeText = true;
            col.write = [](db::DataSet& ds, int row, const QVariant& v) {
                writeField(ds, row, QStringLiteral("ACTION"), v.toString());
            };
        } else if (field == u"ACTIVITY") {
            col.write = [](db::DataSet& ds, int row, const QVariant& v) {
                writeField(ds, row, QStringLiteral("ACTIVITY"), v.toString());
            };
        }
    }
    return columns;
}

} // namespace

void attachTaskGridEdits(mainwindow::MainContext& c)
{
    if (!c.window)
        return;
    if (auto* grid = c.window->findChild<ui::DataGrid*>(QStringLiteral("DBTodoList1")))
        grid->bind(&c.data.ALLtasks, editableColumns(c, grid, [&c] { return owners(c); }));
    // The pending tasks' list edits as the Tasks panel's does, with the choices its page builds for the client.
    if (auto* pending = c.window->findChild<ui::DataGrid*>(QStringLiteral("DBTodoList2"))) {
        mainwindow::setPendingTaskColumns(
            c, editableColumns(c, pending, [&c] { return mainwindow::pendingTaskOwners(c); }));
        // Its "Done" column ticks a task as the main list's box does.
        QObject::connect(pending, &QAbstractItemView::clicked, pending, [&c](const QModelIndex& at) {
            if (at.column() == 1)
                c.commands.runHandler(QStringLiteral("DBTodoList2CompleteClick"));
        });
    }
}

} // namespace q::contacts_diary
