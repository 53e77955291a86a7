#include "contacts_diary/diary/task_grid_edits.h"

#include "contacts_diary/diary/task_windows.h"
#include "foundation/text/names.h"
#include "mainwindow/commands.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/access.h"
#include "mainwindow/lists/task_list.h"
#include "mainwindow/main_context.h"
#include "mainwindow/pages/pick_lists.h"
#include "mainwindow/window/task_grid.h"
#include "platform/db/database.h"
#include "platform/ui/grid.h"

#include <QDate>

namespace q::contacts_diary {

namespace {

// The responsibility choices: "Office", then the branch's representatives (a restricted user's own alone).
QStringList owners(mainwindow::MainContext& c)
{
    db::Database& db = *c.session.data;
    QStringList out {QStringLiteral("Office")};
    db::Statement st = db.prepare(QStringLiteral("SELECT REPID, REP FROM %1 WHERE AGENTID = ? ORDER BY REP, rowid")
                                      .arg(db.qualified(db.catalogue().get(QStringLiteral("reps")))));
    st.bind(1, c.session.CurrentBranch);
    const bool restricted = mainwindow::isRestricted(c.session);
    const Value own = mainwindow::restrictedRep(c.session);
    while (st.step())
        if (!restricted || st.value(0) == own)
            out << foundation::ProperCase(st.value(1).toText());
    st.reset();
    return out;
}

// Writes one field of a listed task through the list, which posts the changed column alone.
void writeField(db::DataSet& tasks, int row, const QString& field, const Value& value)
{
    tasks.setRecNo(row);
    tasks.edit();
    tasks.setValue(field, value);
    tasks.post();
}

} // namespace

void attachTaskGridEdits(mainwindow::MainContext& c)
{
    if (!c.window)
        return;
    if (auto* grid = c.window->findChild<ui::DataGrid*>(QStringLiteral("DBTodoList1"))) {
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
                col.choices = [&c] { return owners(c); };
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
        grid->bind(&c.data.ALLtasks, columns);
    }
    // The pending tasks' "Done" column ticks a task as the main list's box does.
    if (auto* pending = c.window->findChild<ui::DataGrid*>(QStringLiteral("DBTodoList2")))
        QObject::connect(pending, &QAbstractItemView::clicked, pending, [&c](const QModelIndex& at) {
            if (at.column() == 1)
                c.commands.runHandler(QStringLiteral("DBTodoList2CompleteClick"));
        });
}

} // namespace q::contacts_diary
