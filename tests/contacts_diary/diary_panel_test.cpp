// The Tasks panel in the real main window: its lists, the Edit menu on the current task, the task windows, the
// runs (over an office desk that only records) and the tasks report.
#include "contacts_diary/diary/diary_windows.h"
#include "contacts_diary/diary/task_runs.h"
#include "contacts_diary/diary/tasks_panel.h"
#include "contacts_diary/diary/tasks_report.h"
#include "diary_fixture.h"
#include "foundation/services.h"
#include "letters_fixture.h"
#include "mainwindow/pages/detail_pages.h"
#include "mainwindow/pages/page_hooks.h"
#include "mainwindow/window/properties.h"
#include "platform/base/inifile.h"
#include "platform/net/http.h"
#include "platform/ui/grid.h"
#include "platform/ui/list_panel.h"
#include "support/http_peer.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace q::test {
namespace {

using mainwindow::CentrePanel;
using mainwindow::CurrentList;

struct TasksPanel : DiaryWindowFixture {
    const QDate today = clock.now().date();
    QList<qint64> dids() { return CurrentList::keysOf(data().ALLtasks, "DID"); }
    QString caption() { return w->centrePanel(CentrePanel::Tasks)->caption(); }
    void run(const char* name) { w->commands().run(QString::fromLatin1(name)); }
    void click(int item) { w->commands().runPanelItem("AdvToolPanel7ItemClick", 0, item); }
    mainwindow::MainContext& c() { return w->context(); }
    void setKind(int did, const QString& action, const QString& letter = {}, const QString& activity = {})
    {
        exec("UPDATE task SET ACTION = ?, LETTER = ?, ACTIVITY = COALESCE(?, ACTIVITY) WHERE DID = ?",
            {action, letter, activity.isEmpty() ? Value() : Value(activity), did});
    }
    // A client with his property and mailing address.
    void client(int id, int nameId, const QString& name1, const QString& email = {}, const QString& mobile = {})
    {
        exec("INSERT INTO property (ID, NAMEID, STREET, NUMBER, SUBURB) VALUES (?, ?, 'BEACH ROAD', '         4', "
             "'WEMBLEY')",
            {id, nameId});
        exec("INSERT INTO name (NAMEID, ID, \"NAME 1\", EMAIL, MOBILE) VALUES (?, ?, ?, ?, ?)",
            {nameId, id, name1, email, mobile});
        exec("INSERT INTO mailaddr (NAMEID, DEAR) VALUES (?, 'Mr Smith')", {nameId});
    }
};

TEST_F(TasksPanel, OwnersPeriodsAndOneClientEachReplaceTheirPartOfTheList)
{
    rep(1, 0, "JANE DOE");
    rep(2, 0, "O'BRIEN");
    task(1, today, "Office");
    task(2, today.addDays(2), "Jane Doe");
    task(3, today.addDays(5), "O'BRIEN", true, 7);
    task(4, today.addDays(20), "Office", false, 7);
    exec("INSERT INTO name (NAMEID, \"NAME 1\") VALUES (7, 'SMITH, JOHN')");
    open();
    run("SevenDays");
    EXPECT_EQ(dids(), (QList<qint64> {1, 2, 3}));
    EXPECT_EQ(caption(), "Tasks - Week");
    click(4); // O'Brien: a name with a quote is a value
    EXPECT_EQ(dids(), QList<qint64> {3});
    EXPECT_EQ(caption(), "Tasks - Week (O'brien)");
    click(0);
    EXPECT_EQ(dids(), QList<qint64> {1});
    EXPECT_EQ(caption(), "Tasks - Week (Office)");
    run("OneMonth");
    EXPECT_EQ(dids(), (QList<qint64> {1, 4}));
    EXPECT_EQ(caption(), "Tasks - One Month (Office)");
    click(1);
    EXPECT_EQ(dids(), (QList<qint64> {1, 2, 3, 4}));
    EXPECT_EQ(caption(), "Tasks - One Month");
    run("ViewCompleted1");
    EXPECT_EQ(dids(), (QList<qint64> {1, 2, 4}));
    EXPECT_EQ(action("ViewCompleted1")->text(), "View completed tasks");

    // The client's tasks, completed ones too, whatever the menu says; then Office lists the period again.
    data().ALLtasks.setRecNo(2);
    run("ToolButton34");
    EXPECT_EQ(dids(), (QList<qint64> {3, 4}));
    EXPECT_EQ(caption(), "Tasks - John, Smith");
    click(0);
    EXPECT_EQ(dids(), (QList<qint64> {1, 4}));
    EXPECT_EQ(lists().countText(), "2 Items");
}

TEST_F(TasksPanel, ARestrictedUserCannotListEveryoneButSeesTheOffice)
{
    rep(1, 0, "JANE DOE");
    task(1, today, "Office");
    task(2, today, "JANE DOE");
    task(3, today, "Bob");
    asUser("JANE DOE", 1);
    open();
    EXPECT_EQ(dids(), QList<qint64> {2});
    click(1);
    EXPECT_EQ(dids(), QList<qint64> {2});
    click(0);
    EXPECT_EQ(dids(), QList<qint64> {1});
}

TEST_F(TasksPanel, TheEditMenuActsOnTheCurrentTask)
{
    task(1, today, "Office");
    task(2, today, "Office", false, 7);
    exec("INSERT INTO task (DID, THISDAY, NAMEID, ACTIVITY) VALUES (3, ?, 7, 'other day')", {today.addDays(9)});
    open();
    ASSERT_EQ(dids(), (QList<qint64> {1, 2}));
    data().ALLtasks.setRecNo(1);
    prompts.answers = {ui::Answer::No};
    run("Deleteaction1");
    EXPECT_EQ(prompts.texts().last(), "Delete action : Task 2");
    EXPECT_EQ(taskCount(), 3);
    data().ALLtasks.setRecNo(0);
    run("Tomorrow2");
    EXPECT_EQ(taskField(1, "THISDAY").toDate(), today.addDays(1));
    prompts.inputs = {QString("31/02/2026"), QString("23/11/2027")};
    run("To1");
    EXPECT_EQ(taskField(1, "THISDAY").toDate(), today.addDays(1));
    EXPECT_EQ(prompts.texts().last(), "'31/02/2026' is not a valid date");
    run("To1");
    EXPECT_EQ(taskField(1, "THISDAY").toDate(), QDate(2027, 11, 23));
    // The box offers the text given last, also after the panel was entered again.
    panel(3);
    panel(0);
    run("AllDates");
    ASSERT_TRUE(data().ALLtasks.locate({"DID"}, {1}));
    run("To1");
    EXPECT_EQ(prompts.initials, (QStringList {"", "31/02/2026", "23/11/2027"}));

    // A task without a client names no client: nothing goes, and no question is asked.
    const int asked = prompts.messages.size();
    ASSERT_TRUE(data().ALLtasks.locate({"DID"}, {1}));
    run("Deletealltasksforthisclient1");
    EXPECT_EQ(taskCount(), 3);
    EXPECT_EQ(prompts.texts().last(), "This task has no client: no tasks were deleted.");
    ASSERT_TRUE(data().ALLtasks.locate({"DID"}, {2}));
    prompts.answers = {ui::Answer::Yes};
    run("Deletealltasksforthisclient1");
    EXPECT_EQ(prompts.messages.size(), asked + 2);
    EXPECT_EQ(taskCount(), 1);
}

TEST_F(TasksPanel, TickingATaskCompletesItAndNotesItForItsProperty)
{
    task(1, today, "Office");
    exec("UPDATE task SET ID = 4, ACTION = 'Phone' WHERE DID = 1");
    open();
    // The handler as a click on the grid's box runs it.
    w->commands().runHandler("DBTodoList1CompleteClick");
    w->commands().runHandler("DBTodoList1CompleteClick");
    EXPECT_FALSE(taskField(1, "COMPLETED").toBool()); // ticked and unticked
    w->commands().runHandler("DBTodoList1CompleteClick");
    EXPECT_TRUE(taskField(1, "COMPLETED").toBool());
    EXPECT_EQ(s.data->scalar("SELECT \"ACTIVITY NOTES\" FROM notes WHERE ID = 4").toText(),
        "Friday, May 29, 2026  Phone Task 1\r\nFriday, May 29, 2026  Phone Task 1");
}

TEST_F(TasksPanel, TheNewTaskWindowWritesATaskWithTheNextKey)
{
    exec("INSERT INTO task (DID, THISDAY) VALUES (40, '2020-01-01')");
    rep(1, 0, "JANE DOE");
    open();
    prompts.dialogs["TTODOlistNewtaskDlg"] = [](QDialog* d) {
        EXPECT_EQ(d->findChild<QComboBox*>("PriorityList")->currentText(), "Normal");
        d->findChild<QPlainTextEdit*>("ToDoNotes")->setPlainText("Ring about the offer");
        d->findChild<QComboBox*>("Responsible")->setCurrentText("Jane Doe");
        d->findChild<QPushButton*>("BitBtn1")->click();
    };
    EXPECT_TRUE(contacts_diary::openNewTask(c(), 0, 0));
    EXPECT_EQ(taskField(41, "ACTIVITY").toText(), "Ring about the offer");
    EXPECT_EQ(taskField(41, "PRIORITY").toInt(), 2);
    EXPECT_EQ(taskField(41, "STATUS").toInt(), 3);
    EXPECT_EQ(taskField(41, "NAMEID").toInt(), 0);
    EXPECT_EQ(taskField(41, "TASK OWNER").toText(), "Jane Doe");
    EXPECT_EQ(dids(), QList<qint64> {41});

    // Editing keeps what it was not given and clears the export mark.
    exec("UPDATE task SET PRIORITY = 3, SYNCACTION = 9 WHERE DID = 41");
    data().ALLtasks.refresh();
    prompts.dialogs["TTODOlistEditTaskDlg"] = [](QDialog* d) {
        EXPECT_EQ(d->findChild<QComboBox*>("PriorityList")->currentText(), "High");
        d->findChild<QPushButton*>("BitBtn1")->click();
    };
    EXPECT_TRUE(contacts_diary::openEditTask(c()));
    EXPECT_EQ(taskField(41, "PRIORITY").toInt(), 3);
    EXPECT_EQ(taskField(41, "SYNCACTION").toInt(), 0);
}

struct TaskRuns : TasksPanel {
    FakeDesk desk;
    TaskRuns()
    {
        foundation::writeDefaultServiceSettings(root.root(), QUANDREL_SOURCE_DIR "/resources/services.ini");
        QDir().mkpath(root.path("letters"));
        FakeDesk::write(root.path("letters/offer.docx"), "template");
    }
    QStringList filed(int id) { return QDir(root.path(QString("Previous/%1").arg(id))).entryList(QDir::Files); }
};

TEST_F(TaskRuns, ALetterTaskIsCompletedOnlyOnceItsLetterWent)
{
    client(4, 7, "SMITH, JOHN", "john@example.com");
    client(5, 8, "JONES, ANN"); // no e-mail address
    for (int did : {1, 2, 3, 4})
        task(did, today, "Office", false, did == 3 ? 8 : 7);
    exec("UPDATE task SET ID = 4 WHERE NAMEID = 7");
    exec("UPDATE task SET ID = 5 WHERE NAMEID = 8");
    setKind(1, "Mail", "X:\\old letters, 2019\\offer.doc"); // found by its file name
    setKind(2, "MAIL", "/elsewhere/offer.docx");
    setKind(3, "Email", "offer.docx"); // the client has no address: left as it is
    setKind(4, "Email", "offer.docx");
    open();
    desk.failSend = "The mail server refused the message.";
    run("TaskMailCreate");
    EXPECT_EQ(desk.printed.size(), 2);
    EXPECT_TRUE(taskField(1, "COMPLETED").toBool());
    EXPECT_TRUE(taskField(2, "COMPLETED").toBool());
    EXPECT_FALSE(taskField(3, "COMPLETED").toBool());
    EXPECT_FALSE(taskField(4, "COMPLETED").toBool());
    // Two letters of one client in one second are two files.
    ASSERT_EQ(filed(4).size(), 2);
    EXPECT_TRUE(filed(4).contains("Mail on Friday, May 29, 2026 (10-30-00).docx"));
    EXPECT_EQ(s.data->scalar("SELECT \"LAST ACTIVITY\" FROM activity WHERE ID = 4").toText(), "Mail");
    ASSERT_FALSE(prompts.texts().isEmpty());
    EXPECT_TRUE(prompts.texts().last().contains("Email for 4 Beach Road: The mail server refused the message."));

    desk.failSend.clear();
    run("TaskMailCreate");
    EXPECT_TRUE(taskField(4, "COMPLETED").toBool());
    ASSERT_EQ(desk.sent.size(), 1);
    EXPECT_EQ(desk.sent[0].to, QStringList {"john@example.com"});
    EXPECT_EQ(desk.sent[0].subject, "Important property information");
    EXPECT_TRUE(s.data->scalar("SELECT \"ACTIVITY NOTES\" FROM notes WHERE ID = 4").toText().endsWith(" Email sent"));
    EXPECT_EQ(desk.printed.size(), 2); // nothing twice
}

TEST_F(TaskRuns, AnSmsTaskStaysOpenWhenItsMessageFailed)
{
    client(4, 7, "SMITH, JOHN", {}, "+61 412 345 678");
    client(5, 8, "JONES, ANN", {}, "0400 111 222");
    client(6, 9, "LEE, AMY"); // no mobile: not taken
    for (int did : {1, 2, 3})
        task(did, today, did == 1 ? "JANE DOE" : "", false, 6 + did);
    exec("UPDATE task SET ID = NAMEID - 3, ACTION = 'Sms', ACTIVITY = 'Your home open is on Saturday'");
    open();
    const QList<contacts_diary::SmsOrder> orders = contacts_diary::smsOrders(*s.data, dids());
    ASSERT_EQ(orders.size(), 2);
    EXPECT_EQ(orders[0].number, "61412345678");
    EXPECT_EQ(orders[0].text, "Mr Smith, Your home open is on Saturday Regards Jane Doe");
    EXPECT_EQ(orders[0].recipientName, "John Smith");
    EXPECT_EQ(orders[1].number, "61400111222");
    EXPECT_EQ(orders[1].representative, "Office");
    using contacts_diary::SmsOutcome;

    // A service that cannot be reached stops the run at once: every task stays open, named.
    int tried = 0;
    auto run = contacts_diary::smsRun(
        *s.data, orders,
        [&tried](const contacts_diary::SmsOrder&) {
            ++tried;
            return SmsOutcome {false, "No connection to the SMS gateway", true};
        },
        today);
    EXPECT_EQ(tried, 1);
    EXPECT_EQ(run.done, 0);
    EXPECT_EQ(run.stopped, "No connection to the SMS gateway");
    EXPECT_EQ(run.failed, (QStringList {"SMS to John Smith", "SMS to Ann Jones"}));
    EXPECT_FALSE(taskField(1, "COMPLETED").toBool());

    // A message the service refused leaves its task open; the run goes on.
    run = contacts_diary::smsRun(
        *s.data, orders,
        [](const contacts_diary::SmsOrder& o) {
            return SmsOutcome {o.did == 1, "refused", false};
        },
        today);
    EXPECT_EQ(run.done, 1);
    EXPECT_EQ(run.failed, QStringList {"SMS to Ann Jones: refused"});
    EXPECT_TRUE(run.stopped.isEmpty());
    EXPECT_TRUE(taskField(1, "COMPLETED").toBool());
    EXPECT_FALSE(taskField(2, "COMPLETED").toBool());
    // The contact record's last activity is the task's own kind.
    EXPECT_EQ(s.data->scalar("SELECT \"LAST ACTIVITY\" FROM activity WHERE ID = 4").toText(), "Sms");
}

struct TaskSms : TaskRuns {
    static void SetUpTestSuite() { peer = std::make_unique<HttpPeer>(); }
    static void TearDownTestSuite() { peer.reset(); }
    static std::unique_ptr<HttpPeer> peer;

    TaskSms()
    {
        gateway(peer->url(""));
        exec("UPDATE agentid SET DSMSUSER = 'harbour', DSMSPASSWORD = ? WHERE AGENTID = 0",
            {foundation::sealSecret(root.root(), "gw-pass")});
        client(4, 7, "SMITH, JOHN", {}, "0412 345 678");
        client(5, 8, "JONES, ANN", {}, "0400 111 222");
        for (int did : {1, 2})
            task(did, today, "Office", false, 6 + did);
        exec("UPDATE task SET ID = NAMEID - 3, ACTION = 'SMS', ACTIVITY = 'Open on Saturday'");
        logStart = static_cast<int>(requests().size());
    }
    void gateway(const QString& address)
    {
        IniFile ini = IniFile::load(root.root().servicesFile());
        ini.setValue("sms gateway", "interface address", address);
        ini.save(root.root().servicesFile());
    }
    // This case's requests to the gateway, by their path.
    QStringList requests()
    {
        net::HttpClient http;
        QStringList paths;
        for (const QString& r : QString::fromUtf8(http.get(peer->url("/s3-log")).body).split('\n', Qt::SkipEmptyParts))
            paths << r.section('?', 0, 0);
        return paths.mid(logStart);
    }
    int logStart = 0;
};

std::unique_ptr<HttpPeer> TaskSms::peer;

TEST_F(TaskSms, TheRunConnectsOnceAndARefusedMessageLeavesOnlyItsTaskOpen)
{
    ASSERT_TRUE(peer->running());
    exec("UPDATE task SET ACTIVITY = 'status400' WHERE DID = 1"); // the gateway refuses this one
    open();
    run("ToolButton13");
    EXPECT_EQ(requests(),
        (QStringList {"/s3/http/connect", "/s3/https/get_balance", "/s3/http/send_branded_message",
            "/s3/http/send_branded_message"}));
    EXPECT_FALSE(taskField(1, "COMPLETED").toBool());
    EXPECT_TRUE(taskField(2, "COMPLETED").toBool());
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.texts()[0].startsWith("SMS: 1 done, 1 not done; these tasks stay open:\nSMS to John Smith: "));
}

TEST_F(TaskSms, AGatewayThatIsDownStopsTheRunWithOneMessage)
{
    ASSERT_TRUE(peer->running());
    gateway(peer->closedUrl(""));
    open();
    run("ToolButton13");
    ASSERT_EQ(prompts.messages.size(), 1);
    const QString said = prompts.texts()[0];
    EXPECT_TRUE(said.startsWith("SMS stopped: No connection to the SMS gateway")) << said.toStdString();
    EXPECT_TRUE(said.endsWith("2 not done; these tasks stay open:\nSMS to John Smith\nSMS to Ann Jones"))
        << said.toStdString();
    EXPECT_FALSE(taskField(1, "COMPLETED").toBool());
    EXPECT_FALSE(taskField(2, "COMPLETED").toBool());
}

TEST_F(TaskRuns, TheExportOpensOneCalendarFileAndMarksWhatItHolds)
{
    task(1, today, "Office");
    task(2, today.addDays(-1), "Office"); // past
    task(3, today.addDays(3), "Office", true); // completed
    task(4, today.addDays(3), "Office");
    exec("UPDATE task SET ACTION = 'Phone', PRIORITY = 4 WHERE DID = 4");
    open();
    run("AllDates");
    prompts.answers = {ui::Answer::Yes};
    run("Exporttooutlook1");
    ASSERT_EQ(prompts.opened.size(), 1);
    QFile ics(prompts.opened[0]);
    ASSERT_TRUE(ics.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(ics.readAll());
    EXPECT_EQ(text.count("BEGIN:VTODO"), 2);
    EXPECT_TRUE(text.contains("SUMMARY:Phone- Task 4"));
    EXPECT_TRUE(text.contains("CATEGORIES:Quandrel client"));
    EXPECT_TRUE(text.contains("PRIORITY:1"));
    EXPECT_EQ(taskField(4, "SYNCACTION").toInt(), 9);
    EXPECT_EQ(taskField(2, "SYNCACTION").toInt(), 0);
    prompts.answers = {ui::Answer::Yes};
    run("Exporttooutlook1");
    EXPECT_EQ(prompts.opened.size(), 1); // nothing twice
}

TEST_F(TasksPanel, BirthdaysWriteTwentyRemindersForTheCurrentProperty)
{
    exec("INSERT INTO property (ID, NAMEID, NUMBER, STREET) VALUES (4, 7, '        12', 'MAIN ST')");
    exec("INSERT INTO name (NAMEID, ID, \"NAME 1\", HOME) VALUES (7, 4, 'SMITH, JOHN', '9381 2222')");
    task(1, today, "Office", false, 7);
    exec("UPDATE task SET ID = 4");
    open();
    prompts.dialogs["TDiaryBirthdayDlg"] = [](QDialog*) {};
    contacts_diary::Birthdays(c(), "Tom", QDate(2022, 6, 20), "Office");
    contacts_diary::Birthdays(c(), "Tom", QDate(2022, 6, 20), "Office");
    EXPECT_EQ(s.data->scalar("SELECT COUNT(*) FROM task WHERE ACTIVITY LIKE 'TOM %'").toInteger(), 20);
    EXPECT_EQ(
        s.data->scalar("SELECT THISDAY FROM task WHERE ACTIVITY = 'TOM 4 Birthday next week (12 MAIN ST)'").toDate(),
        QDate(2026, 6, 13));
    EXPECT_EQ(s.data->scalar("SELECT PHONE FROM task WHERE ACTIVITY = 'TOM 4 Birthday today (12 MAIN ST)'").toText(),
        "9381 2222");
}

TEST_F(TasksPanel, TheReportPrintsTheKindAskedForInItsColours)
{
    task(1, today, "Office", true);
    task(2, today, "Office");
    exec("UPDATE task SET PRIORITY = 4 WHERE DID = 1");
    open();
    using contacts_diary::TasksPrinted;
    const report::Document all
        = report::layout(contacts_diary::TasksReport(data().ALLtasks, caption(), TasksPrinted::All, today));
    ASSERT_EQ(all.pageCount(), 1);
    const QStringList texts = all.texts(0);
    EXPECT_TRUE(texts.contains("Tasks - Today"));
    EXPECT_TRUE(texts.contains("Responsibility"));
    EXPECT_TRUE(texts.contains("Task 1"));
    for (const report::Item& i : all.page(0).items)
        if (i.text == u"Task 1") {
            EXPECT_EQ(QColor(i.color), QColor(Qt::red));
            EXPECT_TRUE(all.font(i.font).strikeOut);
        } else if (i.text == u"Task 2") {
            EXPECT_EQ(QColor(i.color), QColor(Qt::black));
            EXPECT_FALSE(all.font(i.font).strikeOut);
        }
    exec("UPDATE task SET COMPLETED = 0");
    data().ALLtasks.refresh();
    const report::Document none
        = report::layout(contacts_diary::TasksReport(data().ALLtasks, caption(), TasksPrinted::CompletedOnly, today));
    ASSERT_EQ(none.pageCount(), 1);
    EXPECT_TRUE(none.texts(0).contains("Printed on  29/05/2026"));
    EXPECT_FALSE(none.texts(0).contains("Task 2"));
}

} // namespace
} // namespace q::test

namespace q::test {
namespace {

TEST_F(TasksPanel, AnEditInTheListWritesItsFieldBack)
{
    task(1, today, "Office");
    open();
    auto* grid = w->findChild<ui::DataGrid*>("DBTodoList1");
    ASSERT_TRUE(grid);
    ui::DataSetModel* m = grid->gridModel();
    EXPECT_TRUE(m->flags(m->index(0, 2)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->flags(m->index(0, 6)) & Qt::ItemIsEditable); // the phone is shown only
    EXPECT_EQ(m->data(m->index(0, 2), Qt::EditRole).toString(), "");
    EXPECT_TRUE(m->setData(m->index(0, 2), "Highest", Qt::EditRole));
    EXPECT_TRUE(m->setData(m->index(0, 4), QDate(2026, 6, 3), Qt::EditRole));
    EXPECT_TRUE(m->setData(m->index(0, 3), "Office", Qt::EditRole));
    EXPECT_EQ(taskField(1, "PRIORITY").toInt(), 4);
    EXPECT_EQ(taskField(1, "THISDAY").toDate(), QDate(2026, 6, 3));
    EXPECT_EQ(taskField(1, "ACTIVITY").toText(), "Task 1");
}

// The sheet of that name brought into view, tab set by tab set.
void bringIntoView(QWidget* sheet)
{
    for (QWidget* w = sheet; w; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            tabs->setCurrentWidget(w);
    QCoreApplication::processEvents();
}

TEST_F(TasksPanel, AMoveInTheListShowsTheTasksClientAndNamesItsLetter)
{
    client(4, 7, "SMITH, JOHN");
    exec("INSERT INTO property (ID, NAMEID, STREET, NUMBER) VALUES (6, 7, 'HIGH STREET', '9')");
    client(5, 8, "JONES, ANN");
    task(1, today, "Office", false, 7);
    task(2, today, "Office", false, 8);
    setKind(1, "MAIL", "X:\\letters\\offer.docx");
    setKind(2, "Phone");
    open();
    auto* pages = mainwindow::DetailPages::of(c());
    ASSERT_TRUE(pages);
    const auto activity = [&] { return pages->tabText(pages->indexOf(pages->page(mainwindow::Page::Activity))); };
    auto* grid = w->findChild<ui::DataGrid*>("DBTodoList1");
    auto* navigator = w->findChild<QWidget*>("ActNav");
    ASSERT_EQ(dids(), (QList<qint64> {1, 2}));
    data().ALLtasks.setRecNo(1); // Jones, one property, a call
    EXPECT_EQ(activity(), "Activity");
    EXPECT_TRUE(navigator->isHidden());
    EXPECT_EQ(grid->toolTip(), "");
    data().ALLtasks.setRecNo(0); // Smith, two properties, a letter
    EXPECT_EQ(activity(), "Activity - 4 Beach Road");
    EXPECT_FALSE(navigator->isHidden());
    EXPECT_EQ(grid->toolTip(), "offer.docx");
}

TEST_F(TasksPanel, ThePendingTasksEditAsTheTaskListDoesWithTheUsersOwnChoices)
{
    rep(1, 0, "JANE DOE");
    rep(2, 0, "BOB RAY");
    client(4, 7, "SMITH, JOHN");
    task(1, today, "JANE DOE", false, 7);
    exec("UPDATE task SET ID = 4");
    setKind(1, "Email", "/letters/brochure.docx");
    asUser("JANE DOE", 1);
    open();
    mainwindow::ContactDetails(c());
    bringIntoView(w->findChild<QWidget*>("TabPending"));
    auto* grid = w->findChild<ui::DataGrid*>("DBTodoList2");
    ASSERT_TRUE(grid);
    ASSERT_EQ(data().ClientTasks.recordCount(), 1);
    EXPECT_EQ(grid->toolTip(), "brochure.docx");
    ui::DataSetModel* m = grid->gridModel();
    ASSERT_EQ(m->dataSet(), &data().ClientTasks);
    EXPECT_FALSE(m->flags(m->index(0, 6)) & Qt::ItemIsEditable);
    ASSERT_TRUE(m->gridColumns()[3].choices);
    EXPECT_EQ(m->gridColumns()[3].choices(), (QStringList {"Office", "Jane Doe"}));
    EXPECT_TRUE(m->setData(m->index(0, 3), "Office", Qt::EditRole));
    EXPECT_TRUE(m->setData(m->index(0, 2), "High", Qt::EditRole));
    EXPECT_TRUE(m->setData(m->index(0, 8), "Send the brochure", Qt::EditRole));
    data().ClientTasks.post();
    EXPECT_EQ(taskField(1, "TASK OWNER").toText(), "Office");
    EXPECT_EQ(taskField(1, "PRIORITY").toInt(), 3);
    EXPECT_EQ(taskField(1, "ACTIVITY").toText(), "Send the brochure");

    // One rule for the client's open tasks: a completed one goes, and no client lists none rather than all.
    task(2, today, "BOB RAY", false, 7);
    task(3, today, "Office", true, 7);
    contacts_diary::OpenClientsTasks2(c(), 7);
    EXPECT_EQ(CurrentList::keysOf(data().ClientTasks, "DID"), (QList<qint64> {1, 2}));
    contacts_diary::OpenClientsTasks2(c(), Value());
    EXPECT_FALSE(data().ClientTasks.isOpen());
}

TEST_F(TasksPanel, ATaskAddedElsewhereCountsOnlyWhileTheTasksPanelIsActive)
{
    client(4, 7, "SMITH, JOHN");
    open();
    prompts.dialogs["TTODOlistNewtaskDlg"] = [](QDialog* d) { d->findChild<QPushButton*>("BitBtn1")->click(); };
    panel(4); // the listings
    const QString listed = lists().countText();
    ASSERT_TRUE(contacts_diary::openNewTask(c(), 7, 4));
    EXPECT_EQ(lists().countText(), listed);
    panel(0);
    ASSERT_TRUE(contacts_diary::openNewTask(c(), 7, 4));
    EXPECT_EQ(lists().countText(), "2 Items");
}

TEST_F(TasksPanel, ThePeriodButtonsSetTheSalesListsWindow)
{
    property(1, 0, "NEAR STREET", today.addDays(-5), 500000);
    property(2, 0, "FAR STREET", today.addMonths(-2), 600000);
    open();
    panel(3);
    ASSERT_EQ(lists().walkKeys(mainwindow::Subject::Properties).size(), 2);
    run("SevenDays");
    EXPECT_EQ(lists().walkKeys(mainwindow::Subject::Properties), QList<qint64> {1});
    EXPECT_EQ(w->centrePanel(CentrePanel::Properties)->caption(), "Sales - Past Week");
    run("Today");
    EXPECT_EQ(prompts.texts().last(), "Sales NOT found");
    EXPECT_EQ(lists().countText(), "");
}

} // namespace
} // namespace q::test
