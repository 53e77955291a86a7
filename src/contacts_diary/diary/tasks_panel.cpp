#include "contacts_diary/diary/tasks_panel.h"

#include "contacts_diary/diary/diary_windows.h"
#include "contacts_diary/diary/task_grid_edits.h"
#include "contacts_diary/diary/task_rules.h"
#include "contacts_diary/diary/task_runs.h"
#include "contacts_diary/diary/tasks_report.h"
#include "foundation/period_dialog.h"
#include "foundation/text/names.h"
#include "mainwindow/commands.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/access.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/main_context.h"
#include "mainwindow/pages/page_hooks.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "mainwindow/window/properties.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/private_folders.h"
#include "platform/db/database.h"
#include "platform/ui/grid.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/navigation_bar.h"
#include "platform/ui/prompts.h"
#include "platform/ui/tool_panel.h"

#include <QAction>
#include <QDateEdit>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QRadioButton>

namespace q::contacts_diary {

using mainwindow::CentrePanel;
using mainwindow::Invocation;
using mainwindow::ListKind;
using mainwindow::MainContext;

namespace {

// What the panel keeps for a window: the list, which each activation starts again, and what outlives the
// activations while the program runs.
struct PanelMemory {
    TaskListState list;
    QString lastDateText; // what "T&o ....." was last given
};

QHash<const void*, PanelMemory>& panels()
{
    static QHash<const void*, PanelMemory> s;
    return s;
}

// The list a user starts with on the Tasks panel: today's tasks, completed ones listed.
TaskListState startState(const MainContext& c)
{
    TaskListState s;
    s.filter = mainwindow::todaysTasks(c.session, q::now());
    return s;
}

db::Database& dbOf(MainContext& c)
{
    return *c.session.data;
}

Value currentField(db::DataSet& tasks, const char* field)
{
    if (!tasks.isOpen() || tasks.isEmpty())
        return {};
    return tasks.value(QString::fromLatin1(field));
}

void reportRun(MainContext& c, const TaskRunReport& run, const QString& what)
{
    if (run.failed.isEmpty())
        return;
    const QString stopped
        = run.stopped.isEmpty() ? QString() : what + QStringLiteral(" stopped: ") + run.stopped + QLatin1Char('\n');
    ui::warn(c.window,
        stopped
            + QStringLiteral("%1: %2 done, %3 not done; these tasks stay open:\n")
                  .arg(what)
                  .arg(run.done)
                  .arg(run.failed.size())
            + run.failed.join(QLatin1Char('\n')));
}

// The owner items of the tool panel: "Office", "Everyone", the line, then the representatives.
void ownerChoice(MainContext& c, int section, int item)
{
    auto& w = mainwindow::Tproperties::of(c);
    if (QWidget* search = w.searchWindow()) {
        c.commands.action(QStringLiteral("TBback"))->setEnabled(false);
        delete search;
    }
    if (section != 0 || item == 2 || item > 1000)
        return;
    ui::ToolPanel* tools = w.toolPanel(mainwindow::panel::Tasks);
    if (!tools || item >= tools->itemCount(0))
        return;
    TaskListState& s = taskListState(c);
    if (item == 1 && !tools->isItemEnabled(0, 1))
        return; // "Everyone" is not for a restricted user
    ui::BusyCursor busy;
    s.filter.client = Value();
    s.filter.from = c.period.ReportFrom;
    s.filter.to = c.period.ReportTo;
    if (item == 0) {
        s.filter.owner = QStringLiteral("OFFICE");
        s.caption = ownerCaption(s.caption, QStringLiteral("Office"));
    } else if (item == 1) {
        s.filter.owner.clear();
        s.caption = ownerCaption(s.caption, {});
    } else {
        const QString rep = tools->itemCaption(0, item);
        s.filter.owner = rep;
        s.caption = ownerCaption(s.caption, foundation::ProperCase(rep));
    }
    showTaskList(c);
}

void tasksPeriod(MainContext& c, int tag)
{
    TaskListState& s = taskListState(c);
    if (tag == 9) {
        if (const auto p
            = foundation::askPeriod(c.window, QStringLiteral("Select the period of time in which to display tasks"))) {
            c.period.ReportFrom = QDateTime(p->begin, QTime(0, 0));
            c.period.ReportTo = QDateTime(p->end, QTime(0, 0));
            s.periodTitle = betweenTitle(p->begin, p->end);
        }
    } else if (const auto p = taskPeriod(tag, q::now())) {
        c.period.ReportFrom = p->from;
        c.period.ReportTo = p->to;
        s.periodTitle = p->title;
    } else {
        return;
    }
    s.filter.client = Value();
    s.filter.from = c.period.ReportFrom;
    s.filter.to = c.period.ReportTo;
    s.caption = periodCaption(s.periodTitle, s.caption);
    showTaskList(c);
    if (auto* grid = c.window->findChild<ui::DataGrid*>(QStringLiteral("DBTodoList1")))
        grid->setFocus();
}

// The same buttons on the Sales, Listings and Appraisals panels: the list's date window, ending now.
void listPeriodSelect(MainContext& c, int panel, int tag)
{
    const bool appraisals = panel == mainwindow::panel::Appraisals;
    const ListKind kind = appraisals ? ListKind::Appraisals : ListKind::Properties;
    QString suffix;
    if (tag == 9) {
        const auto p = foundation::askPeriod(
            c.window, QStringLiteral("Select the period of time in which to display information"));
        if (!p)
            return;
        c.period.ReportFrom = QDateTime(p->begin, QTime(0, 0));
        c.period.ReportTo = QDateTime(p->end, QTime(0, 0));
        suffix = QStringLiteral(" Between ") + p->begin.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" and ")
            + p->end.toString(QStringLiteral("dd/MM/yyyy"));
    } else if (const auto p = listPeriod(tag, panel == mainwindow::panel::Sales, q::now())) {
        c.period.ReportFrom = p->from;
        c.period.ReportTo = p->to;
        suffix = p->suffix;
        if (tag == 0 && panel == mainwindow::panel::Sales)
            c.commands.action(QStringLiteral("ThreeMonths"))->setChecked(true);
    } else {
        return;
    }
    db::Query& list = c.lists.query(kind);
    db::Select st = list.statement();
    // A list whose statement has no date window (a find that names none) keeps its rows.
    if (!st.parameters().contains(QStringLiteral("BEGINDATE")))
        return;
    st.bind(QStringLiteral("begindate"), c.period.ReportFrom).bind(QStringLiteral("enddate"), c.period.ReportTo);
    const QString title = withoutPeriodSuffix(c.lists.caption(kind));
    mainwindow::ListFill fill {kind, st, title + suffix,
        appraisals ? QStringLiteral("No appraisals found") : title + QStringLiteral(" NOT found")};
    const int rows = c.lists.show(fill);
    auto& w = mainwindow::Tproperties::of(c);
    if (rows > 0)
        w.bringListToFront(kind);
    else
        w.centrePanel(appraisals ? CentrePanel::Appraisals : CentrePanel::Properties)->setCaption(title + suffix);
}

void redate(MainContext& c, const QDate& day)
{
    const Value did = currentTask(c);
    if (did.isNull() || !day.isValid())
        return;
    db::Database& db = dbOf(c);
    db.transact([&] {
        mainwindow::updateRows(
            db, QStringLiteral("task"), QStringLiteral("DID"), did, {{QStringLiteral("THISDAY"), day}});
    });
}

QDate typedDate(const QString& text)
{
    for (const char* form : {"dd/MM/yyyy", "d/M/yyyy", "d/M/yy"}) {
        QDate d = QDate::fromString(text.trimmed(), QString::fromLatin1(form));
        if (d.isValid()) {
            if (d.year() < 1950 && QString::fromLatin1(form).endsWith(QLatin1String("yy")))
                d = d.addYears(100);
            return d;
        }
    }
    return {};
}

void redateTo(MainContext& c)
{
    if (currentTask(c).isNull())
        return;
    QString& last = panels()[&c.data].lastDateText;
    const auto text = ui::prompts().inputText(
        c.window, QStringLiteral("New task date"), QStringLiteral("Enter date (ie. 23/11/2003)"), last);
    if (!text)
        return;
    last = *text;
    const QDate day = typedDate(*text);
    if (!day.isValid()) {
        ui::warn(c.window, QStringLiteral("'%1' is not a valid date").arg(*text));
        return;
    }
    redate(c, day);
}

void deleteOne(MainContext& c)
{
    const Value did = currentTask(c);
    if (did.isNull())
        return;
    const QString activity = currentField(c.data.ALLtasks, "ACTIVITY").toText();
    if (ui::prompts().message(c.window, QStringLiteral("Delete action : ") + activity, ui::Icon::Question,
            ui::Answer::Yes | ui::Answer::No)
        == ui::Answer::Yes) {
        db::Database& db = dbOf(c);
        db.transact([&] { mainwindow::deleteRows(db, QStringLiteral("task"), QStringLiteral("DID"), did); });
    }
    showTaskList(c);
}

void deleteForClient(MainContext& c)
{
    if (currentTask(c).isNull())
        return;
    const Value client = currentField(c.data.ALLtasks, "NAMEID");
    if (client.isNull() || client.toInteger() == 0) {
        ui::inform(c.window, QStringLiteral("This task has no client: no tasks were deleted."));
        return;
    }
    if (ui::prompts().message(c.window,
            QStringLiteral("You are about to delete ALL the tasks for this client. Do you want to continue?"),
            ui::Icon::Question, ui::Answer::Yes | ui::Answer::No)
        != ui::Answer::Yes)
        return;
    deleteClientTasks(dbOf(c), client);
    showTaskList(c);
}

void purge(MainContext& c)
{
    foundation::Tperioddlg dlg(c.window);
    dlg.setPrompt(QStringLiteral("Delete all tasks up to and including the end date"));
    // Only the end date counts here.
    for (const char* name : {"StartDate", "Months", "Years"})
        if (auto* w = dlg.findChild<QWidget*>(QString::fromLatin1(name)))
            w->hide();
    for (QLabel* label : dlg.findChildren<QLabel*>())
        if (label->text() == u"Begin")
            label->hide();
    for (QWidget* box : dlg.findChildren<QWidget*>())
        if (box->inherits("QGroupBox"))
            box->hide();
    ui::prompts().exec(&dlg);
    const QDate end = dlg.endDate();
    c.period.ReportTo = QDateTime(end, QTime(0, 0));
    if (!dlg.ok())
        return;
    purgeTasks(dbOf(c), listedTasks(c), end);
    showTaskList(c);
}

void viewCompleted(MainContext& c)
{
    TaskListState& s = taskListState(c);
    s.filter.hideCompleted = s.completedListed;
    c.commands.action(QStringLiteral("ViewCompleted1"))
        ->setText(s.completedListed ? QStringLiteral("View completed tasks") : QStringLiteral("Hide completed tasks"));
    s.completedListed = !s.completedListed;
    showTaskList(c);
}

void exportTasks(MainContext& c)
{
    if (ui::prompts().message(c.window,
            QStringLiteral("You are about to export these tasks to Outlook. Do you want to do this?"),
            ui::Icon::Warning, ui::Answer::Yes | ui::Answer::No)
        != ui::Answer::Yes)
        return;
    db::Database& db = dbOf(c);
    QList<ExportedTask> tasks;
    {
        ui::BusyCursor busy;
        const auto progress = mainwindow::statusProgress(c);
        if (progress)
            progress(QStringLiteral("Exporting tasks to Microsoft Outlook ...."), 0, 1);
        tasks = exportedTasks(db, listedTasks(c), q::today());
        mainwindow::clearProgress(c);
    }
    if (tasks.isEmpty()) {
        ui::inform(c.window, QStringLiteral("No tasks to export: every listed task is past, completed or exported."));
        return;
    }
    QList<office::CalendarItem> items;
    for (const ExportedTask& t : std::as_const(tasks))
        items.append(t.item);
    const QString path = joinPath(newPrivateFolder(QStringLiteral("calendar")), QStringLiteral("Quandrel tasks.ics"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(office::writeCalendar(items, q::now())) < 0 || !file.flush())
        throw Error(QStringLiteral("The calendar file could not be written: %1").arg(file.errorString()));
    file.close();
    // Marked once the calendar program has the file: a file that nothing opened exports nothing.
    if (!ui::prompts().openDocument(path))
        throw Error(QStringLiteral("No calendar program could open the tasks."));
    markExported(db, tasks);
}

void appointment(MainContext& c)
{
    const auto person = mainwindow::currentPerson(c);
    if (!person)
        return;
    const office::CalendarItem item = appointmentFor(dbOf(c), *person, q::now());
    const QString path = joinPath(newPrivateFolder(QStringLiteral("calendar")), QStringLiteral("Appointment.ics"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(office::writeCalendar({item}, q::now())) < 0 || !file.flush())
        throw Error(QStringLiteral("The appointment could not be written: %1").arg(file.errorString()));
    file.close();
    if (!ui::prompts().openDocument(path))
        throw Error(QStringLiteral("No calendar program could open the appointment."));
}

// The hint of a task list names the document of its current task, when a letter or an e-mail has one.
void showTaskHint(MainContext& c, db::DataSet& tasks, const QString& grid)
{
    auto* list = c.window ? c.window->findChild<ui::DataGrid*>(grid) : nullptr;
    if (!list)
        return;
    list->setToolTip(tasks.isOpen() && !tasks.isEmpty()
            ? taskHint(tasks.value(QStringLiteral("ACTION")).toText(), tasks.value(QStringLiteral("LETTER")).toText())
            : QString());
}

// ALLtasksAfterScroll: while the record tables follow the task list (the Tasks panel's binding), the pages show the
// current task's client as a move in the owner list shows its owner.
void ALLtasksAfterScroll(MainContext& c)
{
    mainwindow::MainData& d = c.data;
    showTaskHint(c, d.ALLtasks, QStringLiteral("DBTodoList1"));
    if (!d.ALLtasks.isOpen() || d.ALLtasks.isEmpty() || d.propertyTable.master() != &d.ALLtasks)
        return;
    // The record tables hear of the move on the same signal, perhaps later: they catch up first.
    for (db::DataSet* t : {static_cast<db::DataSet*>(&d.propertyTable), static_cast<db::DataSet*>(&d.NameTable),
             static_cast<db::DataSet*>(&d.MailTable)})
        t->followMaster();
    mainwindow::showActivityCaption(c);
    // The pictures follow the property by themselves; the rest is read only while the pages are in sight.
    if (mainwindow::detailsVisible(c)) {
        mainwindow::setagencyDetails(c);
        mainwindow::displayareas(c);
        mainwindow::showCorrespondenceFolder(c);
    }
}

void complete(MainContext& c, db::DataSet& tasks)
{
    if (!tasks.isOpen() || tasks.isEmpty())
        return;
    const Value did = tasks.value(QStringLiteral("DID"));
    const bool done = tasks.value(QStringLiteral("COMPLETED")).toBool();
    setTaskCompleted(dbOf(c), did.toInteger(), !done, q::today());
    tasks.refresh();
}

} // namespace

TaskListState& taskListState(MainContext& c)
{
    auto& s = panels();
    auto it = s.find(&c.data);
    if (it == s.end())
        it = s.insert(&c.data, {startState(c), {}});
    return it->list;
}

void showTaskList(MainContext& c)
{
    TaskListState& s = taskListState(c);
    mainwindow::ListFill fill {ListKind::Tasks, mainwindow::taskListStatement(s.filter), s.caption};
    fill.taskBindingFollowsList = true;
    c.lists.show(fill);
    mainwindow::bringToFront(c, CentrePanel::Tasks, s.caption);
}

void reloadTaskList(MainContext& c)
{
    db::Query& tasks = c.data.ALLtasks;
    if (!tasks.isOpen())
        return;
    tasks.close();
    tasks.open();
    // The count is the Tasks panel's while its list is in front; another panel's list keeps its own.
    if (mainwindow::activePanel(c) == mainwindow::panel::Tasks)
        c.lists.setCountText(QString::number(tasks.recordCount()) + QStringLiteral(" Items"));
}

QList<qint64> listedTasks(MainContext& c)
{
    db::Query& tasks = c.data.ALLtasks;
    return tasks.isOpen() ? mainwindow::CurrentList::keysOf(tasks, QStringLiteral("DID")) : QList<qint64> {};
}

Value currentTask(MainContext& c)
{
    return currentField(c.data.ALLtasks, "DID");
}

void OpenClientsTasks(MainContext& c, const Value& nameId)
{
    if (nameId.isNull())
        return;
    TaskListState& s = taskListState(c);
    const QDateTime now = q::now();
    s.filter.hideCompleted = false;
    if (mainwindow::isRestricted(c.session))
        s.filter.owner = c.session.userName;
    s.filter.client = nameId;
    s.filter.from = now.addYears(-100);
    s.filter.to = now.addYears(100);
    db::Database& db = dbOf(c);
    const QString name1 = db.scalar(QStringLiteral("SELECT \"NAME 1\" FROM %1 WHERE NAMEID = ? ORDER BY rowid LIMIT 1")
                                        .arg(db.qualified(db.catalogue().get(QStringLiteral("name")))),
                                {nameId})
                              .toText();
    s.caption = clientTasksTitle(name1);
    showTaskList(c);
}

void OpenClientsTasks2(MainContext& c, const Value& nameId)
{
    mainwindow::openClientTasks(c.data.ClientTasks, nameId, q::now());
}

QWidget* mainPanel(MainContext& c)
{
    auto* w = qobject_cast<mainwindow::Tproperties*>(c.window);
    if (!w)
        return c.window;
    ui::ListPanel* tasks = w->centrePanel(CentrePanel::Tasks);
    return tasks && tasks->parentWidget() ? tasks->parentWidget() : c.window;
}

void installTasksPanel(MainContext& c)
{
    panels().insert(&c.data, {startState(c), {}});
    mainwindow::Commands& cmd = c.commands;
    // Each handler is found where it is written here, not at this line.
    auto on = [&cmd](const char* handler, std::function<void(const Invocation&)> run,
                  const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
        cmd.connectHandler(QString::fromLatin1(handler), std::move(run), file, line);
    };
    on("AdvToolPanel7ItemClick", [&c](const Invocation& i) { ownerChoice(c, i.section, i.item); });
    on("PeriodSelect", [&c](const Invocation& i) {
        const int panel = mainwindow::activePanel(c);
        if (panel == mainwindow::panel::Tasks || panel < 0)
            tasksPeriod(c, i.tag);
        else if (panel == mainwindow::panel::Sales || panel == mainwindow::panel::Listings
            || panel == mainwindow::panel::Appraisals)
            listPeriodSelect(c, panel, i.tag);
    });
    on("Addaction1Click", [&c](const Invocation&) { openNewTask(c, 0, 0); });
    on("Edit1Click", [&c](const Invocation&) {
        if (openEditTask(c))
            c.data.ALLtasks.refresh();
    });
    on("Deleteaction1Click", [&c](const Invocation&) { deleteOne(c); });
    on("Deletecompletedtasks1Click", [&c](const Invocation&) {
        deleteCompletedTasks(dbOf(c));
        showTaskList(c);
    });
    on("Deleteduplicates1Click", [&c](const Invocation&) {
        {
            ui::BusyCursor busy;
            deleteDuplicatedTasks(dbOf(c), listedTasks(c));
        }
        showTaskList(c);
    });
    on("Deletealltasksforthisclient1Click", [&c](const Invocation&) { deleteForClient(c); });
    on("Purgetasksolderthan1Click", [&c](const Invocation&) { purge(c); });
    on("Tomorrow2Click", [&c](const Invocation&) { redate(c, q::today().addDays(1)); });
    on("Dayaftertomorrow2Click", [&c](const Invocation&) { redate(c, q::today().addDays(2)); });
    on("Nextweek2Click", [&c](const Invocation&) { redate(c, q::today().addDays(7)); });
    on("To1Click", [&c](const Invocation&) { redateTo(c); });
    on("ViewCompleted1Click", [&c](const Invocation&) { viewCompleted(c); });
    on("PrintTasksClick", [&c](const Invocation& i) { PrintTasksClick(c, i.tag); });
    on("Exporttooutlook1Click", [&c](const Invocation&) { exportTasks(c); });
    on("TaskMailCreateClick", [&c](const Invocation& i) {
        if (i.action && i.action->objectName() == u"TaskMailMerge") {
            listMailMerge(c, listedTasks(c));
            return;
        }
        const TaskRunReport run = letterRun(c, listedTasks(c));
        reportRun(c, run, QStringLiteral("Letters and e-mails"));
    });
    on("ToolButton13Click", [&c](const Invocation&) {
        mainwindow::hideDetails(c);
        TaskRunReport run;
        {
            ui::BusyCursor busy;
            TaskSmsWindow sms(c);
            run = smsRun(
                dbOf(c), smsOrders(dbOf(c), listedTasks(c)), [&sms](const SmsOrder& o) { return sms.send(o); },
                q::today());
        }
        reportRun(c, run, QStringLiteral("SMS"));
    });
    on("ToolButton34Click", [&c](const Invocation&) { OpenClientsTasks(c, currentField(c.data.ALLtasks, "NAMEID")); });
    on("ToolButton7Click", [&c](const Invocation&) { appointment(c); });
    on("DBTodoList1DblClick", [&c](const Invocation&) {
        if (!currentTask(c).isNull())
            mainwindow::ContactDetails(c);
    });
    on("DBTodoList1CompleteClick", [&c](const Invocation&) { complete(c, c.data.ALLtasks); });
    on("DBTodoList2CompleteClick", [&c](const Invocation&) { complete(c, c.data.ClientTasks); });

    auto* w = qobject_cast<mainwindow::Tproperties*>(c.window);
    if (!w)
        return;
    // Each activation of the Tasks panel starts the list again (the panel switch shows today's tasks).
    QObject::connect(w->navigationBar(), &ui::NavigationBar::panelActivated, w, [&c](int, int entered) {
        if (entered == mainwindow::panel::Tasks)
            panels()[&c.data].list = startState(c);
    });
    QObject::connect(
        &c.data.ALLtasks, &db::DataSet::scrolled, w, [&c, w] { ui::guard(w, [&c] { ALLtasksAfterScroll(c); }); });
    // ClienttasksAfterScroll
    QObject::connect(&c.data.ClientTasks, &db::DataSet::scrolled, w,
        [&c, w] { ui::guard(w, [&c] { showTaskHint(c, c.data.ClientTasks, QStringLiteral("DBTodoList2")); }); });
    attachTaskGridEdits(c);
}

} // namespace q::contacts_diary
