#include "contacts_diary/diary/task_windows.h"

#include "contacts_diary/diary/diary_windows.h"
#include "contacts_diary/diary/task_rules.h"
#include "contacts_diary/diary/tasks_panel.h"
#include "documents/letters/templates.h"
#include "foundation/text/names.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "mainwindow/pages/pick_lists.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace q::contacts_diary {

namespace {

const char* const priorities[] = {"Lowest", "Low", "Normal", "High", "Highest"};

QStringList sortedCopy(QStringList items)
{
    items.sort(Qt::CaseInsensitive);
    return items;
}

QComboBox* list(const char* name, bool freeText)
{
    auto* box = new QComboBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(freeText);
    if (freeText)
        box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

QLineEdit* edit(const char* name)
{
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

} // namespace

QStringList priorityNames()
{
    QStringList names;
    for (const char* p : priorities)
        names << QString::fromLatin1(p);
    return sortedCopy(names);
}

QStringList statusNames(bool editWindow)
{
    return {QStringLiteral("Completed"), QStringLiteral("Deferred"), QStringLiteral("In progress"),
        editWindow ? QStringLiteral("Not strated") : QStringLiteral("Not started")};
}

int priorityCode(const QString& name)
{
    for (int i = 0; i < 5; ++i)
        if (name == QLatin1String(priorities[i]))
            return i;
    return -1;
}

int statusCode(const QString& name)
{
    for (bool editWindow : {false, true}) {
        const qsizetype at = statusNames(editWindow).indexOf(name);
        if (at >= 0)
            return static_cast<int>(at) + 1;
    }
    return -1;
}

TaskFields newTaskFields(const TaskEntry& e, qint64 nameId, qint64 propertyId, const QDateTime& now)
{
    return {{QStringLiteral("THISDAY"), e.THISDAY.isValid() ? Value(e.THISDAY) : Value()},
        {QStringLiteral("ACTIVITY"), e.ACTIVITY}, {QStringLiteral("ACTION"), e.ACTION},
        {QStringLiteral("LETTER"), storedLetter(e.LETTER)}, {QStringLiteral("PHONE"), e.PHONE},
        {QStringLiteral("NAMEID"), nameId}, {QStringLiteral("STARTDATE"), now.date()},
        {QStringLiteral("EMAIL"), e.EMAIL}, {QStringLiteral("IMAGE"), 0},
        {QStringLiteral("PRIORITY"), std::max(0, e.PRIORITY)}, {QStringLiteral("STATUS"), std::max(0, e.STATUS)},
        {QStringLiteral("MODIFIED"), true}, {QStringLiteral("DELETED"), false},
        {QStringLiteral("TASK OWNER"), e.TASK_OWNER}, {QStringLiteral("ID"), propertyId}};
}

TaskFields editedTaskFields(const TaskEntry& e)
{
    return {{QStringLiteral("THISDAY"), e.THISDAY.isValid() ? Value(e.THISDAY) : Value()},
        {QStringLiteral("ACTIVITY"), e.ACTIVITY}, {QStringLiteral("PRIORITY"), std::max(0, e.PRIORITY)},
        {QStringLiteral("STATUS"), std::max(0, e.STATUS)}, {QStringLiteral("ACTION"), e.ACTION},
        {QStringLiteral("PHONE"), e.PHONE}, {QStringLiteral("LETTER"), storedLetter(e.LETTER)},
        {QStringLiteral("EMAIL"), e.EMAIL}, {QStringLiteral("MODIFIED"), true}, {QStringLiteral("DELETED"), false},
        {QStringLiteral("SYNCACTION"), 0}, {QStringLiteral("TASK OWNER"), e.TASK_OWNER}};
}

TaskWindow::TaskWindow(mainwindow::MainContext& c, Mode mode, QWidget* parent) : QDialog(parent), c_(c), mode_(mode)
{
    const bool editing = mode == Mode::Edit;
    setObjectName(editing ? QStringLiteral("TTODOlistEditTaskDlg") : QStringLiteral("TTODOlistNewtaskDlg"));
    setWindowTitle(editing ? QStringLiteral("Edit Tasks") : QStringLiteral("New Task"));

    kinds_ = list("Tasklist", true);
    phone_ = edit("PhoneEdit");
    mail_ = edit("MailName");
    email_ = edit("EmailEdit");
    email_->setPlaceholderText(QStringLiteral("Email address"));
    email_->setToolTip(QStringLiteral("Email address"));
    notes_ = new QPlainTextEdit;
    notes_->setObjectName(QStringLiteral("ToDoNotes"));
    notes_->setTabChangesFocus(true);
    notes_->setMinimumHeight(notes_->fontMetrics().lineSpacing() * 5);
    due_ = new QDateEdit;
    due_->setObjectName(QStringLiteral("TaskDuedate"));
    due_->setCalendarPopup(true);
    due_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    priority_ = list("PriorityList", false);
    priority_->addItems(priorityNames());
    status_ = list("StatusList", false);
    status_->addItems(statusNames(editing));
    responsible_ = list("Responsible", true);
    ok_ = new QPushButton(QStringLiteral("OK"));
    ok_->setObjectName(QStringLiteral("BitBtn1"));
    ok_->setIcon(ui::themeIcon(QStringLiteral("dialog-ok")));
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Cancel"));
    cancel_->setObjectName(QStringLiteral("BitBtn2"));
    cancel_->setIcon(ui::themeIcon(QStringLiteral("dialog-cancel")));

    auto* phoneIcon = new QLabel;
    phoneIcon->setObjectName(QStringLiteral("PhoneIcon"));
    phoneIcon->setPixmap(ui::themeIcon(QStringLiteral("call-start")).pixmap(16));
    phoneIcon->setToolTip(QStringLiteral("Phone"));
    auto* emailIcon = new QLabel;
    emailIcon->setObjectName(QStringLiteral("EmailIcon"));
    emailIcon->setPixmap(ui::themeIcon(QStringLiteral("mail-message-new")).pixmap(16));
    emailIcon->setToolTip(QStringLiteral("Email address"));

    ui::setLayout(this,
        ui::Column {
            ui::Form {{QStringLiteral("Subject"), kinds_}, {QString(), ui::Row {phoneIcon, phone_, emailIcon, email_}},
                {QStringLiteral("Mail"), mail_}, {QStringLiteral("Activity or text of SMS message"), notes_},
                {QStringLiteral("Due on"), due_}, {QStringLiteral("Priority"), priority_},
                {QStringLiteral("Status"), status_}, {QStringLiteral("Person responsible"), responsible_}},
            ui::Buttons {ok_, cancel_}});
    setMinimumWidth(520);
    for (QComboBox* box : {kinds_, priority_, status_, responsible_})
        box->setMinimumWidth(180);

    // The kinds, afresh from the pick list; a list that cannot be read is said so, and the window opens without.
    ui::guard(parent, [&] {
        kinds_->addItems(
            mainwindow::shownItems(mainwindow::readPickList(c.session.NetDrive, QStringLiteral("actions.txt")), true));
    });
    db::Database& db = *c.session.data;
    db::Statement reps = db.prepare(QStringLiteral("SELECT REP FROM %1 WHERE AGENTID = ? ORDER BY REP, rowid")
                                        .arg(db.qualified(db.catalogue().get(QStringLiteral("reps")))));
    reps.bind(1, c.session.CurrentBranch);
    QStringList names;
    while (reps.step())
        names << foundation::ProperCase(reps.value(0).toText());
    reps.reset();
    responsible_->addItems(sortedCopy(names));
    responsible_->setCurrentIndex(-1);
    if (!editing) {
        kinds_->setCurrentIndex(kinds_->count() > 3 ? 3 : -1);
        due_->setDate(q::today());
        priority_->setCurrentText(QStringLiteral("Normal"));
        status_->setCurrentText(QStringLiteral("In progress"));
    }

    connect(kinds_, &QComboBox::activated, this, [this] { ui::guard(this, [this] { TasklistChange(); }); });
    connect(ok_, &QPushButton::clicked, this, &TaskWindow::save);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TaskWindow::load(const TaskEntry& e)
{
    due_->setDate(e.THISDAY.isValid() ? e.THISDAY : q::today());
    notes_->setPlainText(e.ACTIVITY);
    priority_->setCurrentIndex(
        e.PRIORITY >= 0 && e.PRIORITY < 5 ? priority_->findText(QLatin1String(priorities[e.PRIORITY])) : -1);
    status_->setCurrentIndex(e.STATUS >= 1 && e.STATUS <= 4 ? e.STATUS - 1 : -1);
    kinds_->setCurrentText(e.ACTION);
    phone_->setText(e.PHONE);
    mail_->setText(e.LETTER);
    email_->setText(e.EMAIL);
    responsible_->setCurrentText(e.TASK_OWNER);
}

TaskEntry TaskWindow::entry() const
{
    TaskEntry e;
    e.ACTION = kinds_->currentText();
    e.PHONE = phone_->text();
    e.LETTER = mail_->text();
    e.EMAIL = email_->text();
    e.ACTIVITY = notes_->toPlainText();
    e.THISDAY = due_->date();
    e.PRIORITY = priority_->currentIndex() < 0 ? -1 : priorityCode(priority_->currentText());
    e.STATUS = status_->currentIndex() < 0 ? -1 : statusCode(status_->currentText());
    e.TASK_OWNER = responsible_->currentText();
    return e;
}

void TaskWindow::TasklistChange()
{
    const QString kind = upperAscii(kinds_->currentText());
    QString title;
    if (kind == u"EMAIL")
        title = QStringLiteral("Select a document to associate with this task");
    else if (kind == u"FAX")
        title = QStringLiteral("Select a fax document to associate with this task");
    else if (kind == u"MAIL")
        title = QStringLiteral("Select a letter to associate with this task");
    else
        return;
    const QString file = ui::prompts().openFileName(
        this, title, documents::lettersFolder(c_.session.NetDrive), QStringLiteral("All files (*)"));
    if (!file.isEmpty())
        mail_->setText(file);
}

void TaskWindow::save()
{
    if (!save_) {
        accept();
        return;
    }
    // A save that fails says why, and the entries stay for another try.
    if (ui::guard(this, [this] { save_(entry()); }))
        accept();
}

void centreOverMainPanel(QWidget* window, mainwindow::MainContext& c)
{
    QWidget* panel = mainPanel(c);
    if (!panel)
        return;
    window->adjustSize();
    const QPoint topLeft = panel->mapToGlobal(QPoint(0, 0));
    window->move(
        topLeft.x() + (panel->width() - window->width()) / 2, topLeft.y() + (panel->height() - window->height()) / 2);
}

bool openNewTask(mainwindow::MainContext& c, qint64 nameId, qint64 propertyId)
{
    TaskWindow w(c, TaskWindow::Mode::New, c.window);
    bool saved = false;
    w.onSave([&](const TaskEntry& e) {
        addTask(*c.session.data, newTaskFields(e, nameId, propertyId, q::now()));
        saved = true;
    });
    centreOverMainPanel(&w, c);
    ui::prompts().exec(&w);
    if (saved)
        reloadTaskList(c);
    return saved;
}

bool openEditTask(mainwindow::MainContext& c)
{
    db::Query& tasks = c.data.ALLtasks;
    if (!tasks.isOpen() || tasks.isEmpty())
        return false;
    const Value did = tasks.value(QStringLiteral("DID"));
    TaskEntry e;
    e.THISDAY = tasks.value(QStringLiteral("THISDAY")).toDate();
    e.ACTIVITY = tasks.value(QStringLiteral("ACTIVITY")).toText();
    const Value priority = tasks.value(QStringLiteral("PRIORITY"));
    e.PRIORITY = priority.isNull() ? -1 : priority.toInt();
    e.STATUS = tasks.value(QStringLiteral("STATUS")).toInt();
    e.ACTION = tasks.value(QStringLiteral("ACTION")).toText();
    e.PHONE = tasks.value(QStringLiteral("PHONE")).toText();
    e.LETTER = tasks.value(QStringLiteral("LETTER")).toText();
    e.EMAIL = tasks.value(QStringLiteral("EMAIL")).toText();
    e.TASK_OWNER = tasks.value(QStringLiteral("TASK OWNER")).toText();
    TaskWindow w(c, TaskWindow::Mode::Edit, c.window);
    w.load(e);
    bool saved = false;
    w.onSave([&](const TaskEntry& edited) {
        db::Database& db = *c.session.data;
        db.transact([&] {
            if (mainwindow::updateRows(db, QStringLiteral("task"), QStringLiteral("DID"), did, editedTaskFields(edited))
                == 0)
                throw Error(QStringLiteral("The task is no longer in the diary: another workstation deleted it."));
        });
        saved = true;
    });
    centreOverMainPanel(&w, c);
    ui::prompts().exec(&w);
    return saved;
}

} // namespace q::contacts_diary
