#include "sales/contract/contract_conditions.h"

#include "documents/letters/templates.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "mainwindow/pages/page_kit.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "platform/ui/binding.h"
#include "platform/ui/focus.h"
#include "platform/ui/grid.h"
#include "platform/ui/person_edits.h"
#include "platform/ui/prompts.h"
#include "sales/contract/contract_tasks.h"
#include "sales/contract/contract_window.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace q::sales {

namespace {

using mainwindow::pages::fields;

QDate dateOf(const Value& v)
{
    return v.isNull() ? QDate() : v.toDate();
}

QLabel* icon(const char* name, const char* theme, const QString& hint)
{
    auto* l = new QLabel;
    l->setObjectName(QLatin1String(name));
    l->setPixmap(ui::themeIcon(QLatin1String(theme)).pixmap(20, 20));
    l->setToolTip(hint);
    l->setVisible(false);
    return l;
}

QLineEdit* daysBox(const char* name, const QString& hint)
{
    auto* e = new QLineEdit;
    e->setObjectName(QLatin1String(name));
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setFixedWidth(56);
    e->setToolTip(hint);
    return e;
}

int wholeDays(const QString& typed)
{
    bool ok = false;
    const int n = typed.toInt(&ok);
    if (!ok)
        throw Error(QStringLiteral("'%1' is not a valid integer value").arg(typed));
    return n;
}

} // namespace

ConditionsPage::ConditionsPage(TContractDlg& window, QWidget* parent) : QWidget(parent), w_(window)
{
    setObjectName(QStringLiteral("ConditionsPage"));
    clauses_ = std::make_unique<db::Table>(w_.context().data.db(), QStringLiteral("clause"));
    clauses_->setIndex(QStringLiteral("PROPERTY INDEX"));
    clauses_->setRange({w_.propertyId()}, {w_.propertyId()});
    clauses_->open();
    // A condition's reminder task is found by its text, which its action and message make: whenever a post changes
    // them, the task takes the new text (or goes), so that deleting the condition or clearing the contract finds it.
    clauses_->beforePost = [this](db::DataSet&) { storedReminder_ = storedReminderText(); };
    clauses_->afterPost = [this](db::DataSet&) { followReminder(); };
    build();
    connect(clauses_.get(), &db::DataSet::scrolled, this, [this] { rowShown(); });
    connect(clauses_.get(), &db::DataSet::rowsChanged, this, [this] { rowShown(); });
    // The property row is read again after the contract was cleared (or the record changed elsewhere): the
    // conditions are read again with it, so that deleted ones leave the grid.
    connect(&w_.context().data.propertyTable, &db::DataSet::rowsChanged, this, [this] {
        ui::guard(&w_, [this] {
            post();
            clauses_->refresh();
        });
    });
    rowShown();
}

ConditionsPage::~ConditionsPage()
{
    // The boxes go before the rows they show.
    delete grid_;
    delete fields_;
}

void ConditionsPage::build()
{
    fields_ = new ui::Binder(*clauses_, this);

    Cons_ = new ui::DropDownBox;
    Cons_->setObjectName(QStringLiteral("Cons"));
    Cons_->setEditable(true);
    Cons_->setInsertPolicy(QComboBox::NoInsert);
    Cons_->setMinimumWidth(320);
    Cons_->lineEdit()->setMaxLength(70);
    Cons_->setToolTip(QStringLiteral("Pick a standard condition or type a new one"));

    dueDays_ = daysBox("Edit8", QStringLiteral("Days from the contract date"));
    dueDate_ = new ui::DateBox;
    dueDate_->setObjectName(QStringLiteral("ConditionDueDate"));
    dueDate_->setFixedWidth(110);
    priorDays_ = daysBox("Edit10", QStringLiteral("Days before the due date"));
    reminderDate_ = new ui::DateBox;
    reminderDate_->setObjectName(QStringLiteral("ConditionReminderdate"));
    reminderDate_->setFixedWidth(110);

    resCon_ = new ui::DropDownBox;
    resCon_->setObjectName(QStringLiteral("resCon"));
    resCon_->setEditable(true);
    resCon_->setMinimumWidth(180);
    resCon_->setToolTip(QStringLiteral("Whose diary the reminders go into"));
    connect(
        resCon_, &ui::DropDownBox::aboutToDropDown, this, [this] { ui::guard(&w_, [this] { fillResponsibility(); }); });

    ui::DropDownBox* recipient = fields_->combo(QStringLiteral("RECIPIENT"), QStringLiteral("Recipient"),
        {QStringLiteral("Seller"), QStringLiteral("Purchaser")}, false);
    ui::DropDownBox* action = fields_->combo(QStringLiteral("ACTION"), QStringLiteral("DBComboBox3"),
        {QStringLiteral("General"), QStringLiteral("Mail"), QStringLiteral("Email"), QStringLiteral("SMS")}, false);
    recipient->setMinimumWidth(140);
    action->setMinimumWidth(110);
    connect(action, &QComboBox::activated, this, [this](int) { ui::guard(&w_, [this] { DBComboBox3Change(); }); });

    mailIcon_ = icon("MailIcon", "mail-message-new", QStringLiteral("A letter is mailed on the reminder date"));
    emailIcon_ = icon("EmailIcon", "mail-send", QStringLiteral("A document is e-mailed on the reminder date"));
    smsIcon_ = icon("SMSIcon", "smartphone", QStringLiteral("An SMS is sent on the reminder date"));
    document_ = new QLabel;
    document_->setObjectName(QStringLiteral("DocumentName"));
    QLineEdit* sms = fields_->text(QStringLiteral("SMSTEXT"), QStringLiteral("SMSText"));
    sms->setMaxLength(138);
    sms->setMinimumWidth(320);
    sms->setVisible(false);
    smsText_ = sms;

    auto* actionRow = new QHBoxLayout;
    actionRow->addWidget(action);
    for (QWidget* x : std::initializer_list<QWidget*> {mailIcon_, emailIcon_, smsIcon_, document_, sms})
        actionRow->addWidget(x);
    actionRow->addStretch();
    // The days box, then the date it gives under its own caption.
    auto row = [](QWidget* days, const QString& caption, QWidget* date) {
        auto* r = new QHBoxLayout;
        r->addWidget(days);
        r->addSpacing(16);
        r->addWidget(new QLabel(caption));
        r->addSpacing(6);
        r->addWidget(date);
        r->addStretch();
        return r;
    };
    auto* dueRow = row(dueDays_, QStringLiteral("Due"), dueDate_);
    auto* reminderRow = row(priorDays_, QStringLiteral("Reminder"), reminderDate_);

    auto* entry = new QGroupBox(QStringLiteral("Conditions"));
    entry->setObjectName(QStringLiteral("ConditionsGroup"));
    auto* recipientRow = new QHBoxLayout;
    recipientRow->addWidget(recipient);
    recipientRow->addStretch();
    auto* responsibleRow = new QHBoxLayout;
    responsibleRow->addWidget(resCon_);
    responsibleRow->addStretch();
    entry->setLayout(fields({
        {{QStringLiteral("Condition"), Cons_}},
        {{QStringLiteral("Due (days)"), dueRow}},
        {{QStringLiteral("Responsiblity"), responsibleRow}},
        {{QStringLiteral("Recipient"), recipientRow}},
        {{QStringLiteral("Action"), actionRow}},
        {{QStringLiteral("Days prior"), reminderRow}},
    }));

    // The message of an SMS condition, asked for when "SMS" is picked.
    smsPanel_ = new QGroupBox(QStringLiteral("Enter SMS text message"));
    smsPanel_->setObjectName(QStringLiteral("SMSPanel"));
    smsMessage_ = new QLineEdit;
    smsMessage_->setObjectName(QStringLiteral("SMSMessage"));
    smsMessage_->setMaxLength(138);
    smsMessage_->setMinimumWidth(320);
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("Button2"));
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { ui::guard(&w_, [this] { Button1Click(); }); });
    connect(cancel, &QPushButton::clicked, this, [this] { ui::guard(&w_, [this] { Button2Click(); }); });
    auto* panel = new QHBoxLayout(smsPanel_);
    panel->addWidget(smsMessage_, 1);
    panel->addWidget(ok);
    panel->addWidget(cancel);
    smsPanel_->setVisible(false);

    grid_ = new ui::DataGrid;
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setToolTip(QStringLiteral("Double click to delete condition"));
    grid_->bind(clauses_.get(),
        {
            {QStringLiteral("Condition"), QStringLiteral("CONDITION"), 320},
            {QStringLiteral("Reminder"), QStringLiteral("REMINDER"), 100},
            {QStringLiteral("Due"), QStringLiteral("COMPLETED"), 100},
        });
    grid_->setMinimumHeight(140);
    connect(grid_, &ui::DataGrid::rowActivated, this, [this](int row) {
        ui::guard(&w_, [this, row] {
            clauses_->setRecNo(row);
            DBGrid1DblClick();
        });
    });

    auto* left = new QVBoxLayout;
    left->addWidget(entry);
    left->addWidget(smsPanel_);
    left->addStretch();
    auto* all = new QHBoxLayout(this);
    all->setContentsMargins(0, 0, 0, 0);
    all->addLayout(left);
    all->addWidget(grid_, 1);

    rowBoxes_ = {dueDays_, dueDate_, priorDays_, reminderDate_, resCon_, recipient, action, sms};

    onEditedExit(Cons_, [this] { ConsExit(); });
    onEditedExit(dueDays_, [this] { dueDaysExit(); });
    onEditedExit(dueDate_, [this] { ConditionDueDateExit(); });
    onEditedExit(priorDays_, [this] { priorDaysExit(); });
    onEditedExit(reminderDate_, [this] { ConditionReminderdateExit(); });
    // Accepting the responsible person as shown is also a choice: the due-day check is written when the condition is
    // due and has none yet (nothing else is written, so tabbing where nothing is due changes nothing).
    onEditedExit(
        resCon_, [this] { resConExit(); }, [this] { writeDueCheck(); });
    // The typed message is saved on leaving its box, and the reminder sends it from then on.
    onEditedExit(sms, [this] { post(); });
}

void ConditionsPage::onEditedExit(QWidget* box, std::function<void()> rule, std::function<void()> unedited)
{
    ui::onPersonEdit(box, this, [this, box] { edited_[box] = true; });
    w_.focusRules().onExit(box, [this, box, rule = std::move(rule), unedited = std::move(unedited)] {
        if (!edited_.value(box)) {
            if (unedited)
                unedited();
            return;
        }
        edited_[box] = false;
        rule();
    });
}

void ConditionsPage::fillboxes()
{
    QStringList standard;
    db::Database& db = w_.context().data.db();
    {
        db::Statement st
            = db.prepare(QStringLiteral("SELECT CONDITION FROM %1 WHERE CONDITION IS NOT NULL ORDER BY CONID, rowid")
                             .arg(db.qualified("conditio")));
        while (st.step())
            standard.append(st.value(0).toText());
    }
    {
        const QString shown = Cons_->currentText();
        const QSignalBlocker quiet(Cons_);
        Cons_->clear();
        Cons_->addItems(standard);
        Cons_->setEditText(shown);
    }
    fillResponsibility();
    rowShown();
}

void ConditionsPage::fillResponsibility()
{
    QStringList names {QStringLiteral("Office")};
    db::Database& db = w_.context().data.db();
    {
        db::Statement st = db.prepare(QStringLiteral(
            "SELECT REP FROM %1 WHERE AGENTID = 0 AND REP IS NOT NULL ORDER BY REP COLLATE NOCASE, rowid")
                                          .arg(db.qualified("reps")));
        while (st.step())
            names.append(st.value(0).toText());
    }
    const QString shown = resCon_->currentText();
    const QSignalBlocker quiet(resCon_);
    resCon_->clear();
    resCon_->addItems(names);
    resCon_->setEditText(shown);
}

QString ConditionsPage::condition() const
{
    return clauses_->isEmpty() ? QString() : clauses_->value(QStringLiteral("CONDITION")).toText();
}

QString ConditionsPage::taskOwner() const
{
    const QString typed = resCon_->currentText().trimmed();
    return typed.isEmpty() ? w_.DefaultResponsible() : typed;
}

ContractParties ConditionsPage::parties() const
{
    return contractParties(w_.context().data.db(), w_.propertyId(), w_.ownerNameId(), w_.purchaserNameId(), q::today());
}

void ConditionsPage::post()
{
    if (clauses_->isEditing())
        clauses_->post();
}

// The selected condition in every box: its text, its dates as stored, the owner of its due-day check, its action.
void ConditionsPage::rowShown()
{
    const bool any = !clauses_->isEmpty();
    for (QWidget* box : std::as_const(rowBoxes_))
        box->setEnabled(any);
    {
        const QSignalBlocker quiet(Cons_);
        Cons_->setEditText(condition());
    }
    dueDate_->setDate(any ? dateOf(clauses_->value(QStringLiteral("COMPLETED"))) : QDate());
    reminderDate_->setDate(any ? dateOf(clauses_->value(QStringLiteral("REMINDER"))) : QDate());
    dueDays_->clear();
    priorDays_->clear();
    for (QWidget* box :
        {static_cast<QWidget*>(Cons_), static_cast<QWidget*>(dueDate_), static_cast<QWidget*>(reminderDate_),
            static_cast<QWidget*>(dueDays_), static_cast<QWidget*>(priorDays_), static_cast<QWidget*>(resCon_)})
        edited_[box] = false;
    QString owner = w_.DefaultResponsible();
    if (any)
        if (const std::optional<QString> found
            = taskOwnerOf(w_.context().data.db(), w_.propertyId(), conditionDueText(condition(), w_.ContractAddress()));
            found && !found->isEmpty())
            owner = *found;
    resCon_->setEditText(owner);
    showAction();
}

void ConditionsPage::showAction()
{
    const QString action = clauses_->isEmpty() ? QString() : clauses_->value(QStringLiteral("ACTION")).toText();
    const bool mail = action == QLatin1String("Mail"), email = action == QLatin1String("Email"),
               sms = action == QLatin1String("SMS");
    mailIcon_->setVisible(mail);
    emailIcon_->setVisible(email);
    smsIcon_->setVisible(sms);
    smsText_->setVisible(sms);
    document_->setVisible(mail || email);
    document_->setText(mail || email ? clauses_->value(QStringLiteral("DOCUMENT")).toText() : QString());
}

void ConditionsPage::ConsExit()
{
    const QString text = Cons_->currentText().trimmed();
    if (text.isEmpty())
        return;
    post();
    db::Database& db = w_.context().data.db();
    qint64 clauseId = 0;
    bool known = false;
    db.transact([&] {
        // `savecondition`: the standard list learns a text it has in no letter case.
        db::Statement st
            = db.prepare(QStringLiteral("SELECT RECIPIENT, ACTION, DOCUMENT, SMSTEXT FROM %1 WHERE UPPER(CONDITION) = "
                                        "UPPER(?) ORDER BY rowid LIMIT 1")
                             .arg(db.qualified("conditio")));
        st.bind(1, text);
        Value recipient = QStringLiteral("Seller"), action = QStringLiteral("General"), document, sms;
        if (st.step()) {
            known = true;
            recipient = st.value(0);
            action = st.value(1);
            document = st.value(2);
            sms = st.value(3);
        }
        st.reset();
        if (!known) {
            const qint64 conId
                = mainwindow::FindPrimaryKey(db, QStringLiteral("conditio"), QStringLiteral("CONID")) + 1;
            mainwindow::insertRow(db, QStringLiteral("conditio"),
                {{QStringLiteral("CONID"), conId}, {QStringLiteral("CONDITION"), text}});
        }
        clauseId = mainwindow::FindPrimaryKey(db, QStringLiteral("clause"), QStringLiteral("CLAUSEID")) + 1;
        mainwindow::insertRow(db, QStringLiteral("clause"),
            {{QStringLiteral("CLAUSEID"), clauseId}, {QStringLiteral("CONDITION"), text},
                {QStringLiteral("ID"), w_.propertyId()}, {QStringLiteral("RECIPIENT"), recipient},
                {QStringLiteral("ACTION"), action}, {QStringLiteral("DOCUMENT"), document},
                {QStringLiteral("SMSTEXT"), sms}});
    });
    if (!known)
        fillboxes();
    clauses_->refresh();
    clauses_->locate({QStringLiteral("CLAUSEID")}, {clauseId});
    rowShown();
}

void ConditionsPage::dueDaysExit()
{
    const QString typed = dueDays_->text().trimmed();
    if (typed.isEmpty() || clauses_->isEmpty())
        return;
    const int days = wholeDays(typed);
    const QDate sold = dateOf(w_.context().data.propertyTable.value(QStringLiteral("SOLD")));
    if (!sold.isValid())
        return;
    dueDate_->setDate(sold.addDays(days));
    ConditionDueDateExit();
}

void ConditionsPage::ConditionDueDateExit()
{
    if (clauses_->isEmpty())
        return;
    const QDate due = dueDate_->date();
    clauses_->setValue(QStringLiteral("COMPLETED"), due.isValid() ? Value(due) : Value());
    post();
    // A due-day check already written moves with the date.
    redateConditionDue(
        w_.context().data.db(), w_.propertyId(), conditionDueText(condition(), w_.ContractAddress()), due);
}

void ConditionsPage::priorDaysExit()
{
    const QString typed = priorDays_->text().trimmed();
    if (typed.isEmpty() || clauses_->isEmpty())
        return;
    const int days = wholeDays(typed);
    const QDate due = dueDate_->date();
    if (!due.isValid())
        return;
    reminderDate_->setDate(due.addDays(-days));
    ConditionReminderdateExit();
}

void ConditionsPage::ConditionReminderdateExit()
{
    if (clauses_->isEmpty())
        return;
    const QDate reminder = reminderDate_->date();
    clauses_->setValue(QStringLiteral("REMINDER"), reminder.isValid() ? Value(reminder) : Value());
    post();
    const QString action = clauses_->value(QStringLiteral("ACTION")).toText();
    const QString message = clauses_->value(QStringLiteral("SMSTEXT")).toText();
    const QString reminderText = conditionReminderText(condition(), w_.ContractAddress());
    const bool sms = action == QLatin1String("SMS");
    if (!reminder.isValid()) {
        // No reminder date, no reminder: the one written for the earlier date goes.
        deleteTasks(w_.context().data.db(), w_.propertyId(), {reminderTextOf(action, message)});
    } else if (!(sms && message.isEmpty())) {
        // An SMS condition without its message has nothing to remind of (and an empty text would name other tasks).
        ConditionReminder r;
        r.text = sms ? message : reminderText;
        r.REMINDER = reminder;
        r.action = action;
        r.document = clauses_->value(QStringLiteral("DOCUMENT")).toText();
        r.toPurchaser = clauses_->value(QStringLiteral("RECIPIENT")).toText() == QLatin1String("Purchaser");
        r.taskOwner = taskOwner();
        // The reminder the condition had under its other kind goes.
        QStringList other {sms ? reminderText : message};
        other.removeAll(QString());
        writeConditionReminder(w_.context().data.db(), parties(), r, other);
    }
    ConditionDefault();
}

void ConditionsPage::resConExit()
{
    if (clauses_->isEmpty())
        return;
    writeDueCheck();
    ConditionDefault();
}

void ConditionsPage::writeDueCheck()
{
    if (clauses_->isEmpty())
        return;
    post();
    const QDate due = dateOf(clauses_->value(QStringLiteral("COMPLETED")));
    if (due.isValid())
        writeConditionDue(
            w_.context().data.db(), parties(), conditionDueText(condition(), w_.ContractAddress()), due, taskOwner());
}

void ConditionsPage::ConditionDefault()
{
    if (clauses_->isEmpty())
        return;
    db::Database& db = w_.context().data.db();
    const db::TableDef& conditio = db.catalogue().get(QStringLiteral("conditio"));
    db.transact([&] {
        db.exec(QStringLiteral("UPDATE %1 SET RECIPIENT = ?, ACTION = ?, DOCUMENT = ?, SMSTEXT = ? WHERE "
                               "UPPER(CONDITION) = UPPER(?)")
                    .arg(db.qualified(conditio)),
            {clauses_->value(QStringLiteral("RECIPIENT")), clauses_->value(QStringLiteral("ACTION")),
                clauses_->value(QStringLiteral("DOCUMENT")), clauses_->value(QStringLiteral("SMSTEXT")), condition()});
        db.noteWrite(conditio, false);
    });
}

void ConditionsPage::DBComboBox3Change()
{
    if (clauses_->isEmpty())
        return;
    const QString action = clauses_->value(QStringLiteral("ACTION")).toText();
    if (action == QLatin1String("Mail") || action == QLatin1String("Email")) {
        const QString title = action == QLatin1String("Mail")
            ? QStringLiteral("Select a document to mail on the reminder date")
            : QStringLiteral("Select a document to Email on the reminder date");
        const QString chosen = ui::prompts().openFileName(&w_, title,
            documents::lettersFolder(w_.context().session.NetDrive), QStringLiteral("Documents (*.doc *.docx)"));
        if (!chosen.isEmpty())
            clauses_->setValue(QStringLiteral("DOCUMENT"), QFileInfo(chosen).fileName());
    } else if (action == QLatin1String("SMS")) {
        smsMessage_->setText(clauses_->value(QStringLiteral("SMSTEXT")).toText());
        smsPanel_->setVisible(true);
        smsMessage_->setFocus();
    }
    post();
    showAction();
}

void ConditionsPage::Button1Click()
{
    smsPanel_->setVisible(false);
    if (clauses_->isEmpty())
        return;
    clauses_->setValue(QStringLiteral("SMSTEXT"), smsMessage_->text());
    post();
    showAction();
}

void ConditionsPage::Button2Click()
{
    smsPanel_->setVisible(false);
}

QString ConditionsPage::reminderTextOf(const QString& action, const QString& message) const
{
    return action == QLatin1String("SMS") ? message : conditionReminderText(condition(), w_.ContractAddress());
}

std::optional<QString> ConditionsPage::storedReminderText() const
{
    if (clauses_->state() != db::DataSet::State::Edit)
        return std::nullopt;
    db::Database& db = w_.context().data.db();
    db::Statement st = db.prepare(
        QStringLiteral("SELECT ACTION, SMSTEXT FROM %1 WHERE CLAUSEID IS ? AND ID = ? ORDER BY rowid LIMIT 1")
            .arg(db.qualified("clause")));
    st.bind(1, clauses_->value(QStringLiteral("CLAUSEID")));
    st.bind(2, w_.propertyId());
    if (!st.step())
        return std::nullopt;
    return reminderTextOf(st.value(0).toText(), st.value(1).toText());
}

void ConditionsPage::followReminder()
{
    const std::optional<QString> before = std::exchange(storedReminder_, std::nullopt);
    const QString action = clauses_->value(QStringLiteral("ACTION")).toText();
    const QString now = reminderTextOf(action, clauses_->value(QStringLiteral("SMSTEXT")).toText());
    if (!before || *before == now)
        return;
    db::Database& db = w_.context().data.db();
    // An SMS condition without its message had no reminder; any other had one when its reminder date was left.
    std::optional<QString> owner;
    if (!before->isEmpty()) {
        owner = taskOwnerOf(db, w_.propertyId(), *before);
        if (!owner)
            return;
    }
    const QDate reminder = dateOf(clauses_->value(QStringLiteral("REMINDER")));
    if (now.isEmpty() || !reminder.isValid()) {
        deleteTasks(db, w_.propertyId(), {*before});
        return;
    }
    ConditionReminder r;
    r.text = now;
    r.REMINDER = reminder;
    r.action = action;
    r.document = clauses_->value(QStringLiteral("DOCUMENT")).toText();
    r.toPurchaser = clauses_->value(QStringLiteral("RECIPIENT")).toText() == QLatin1String("Purchaser");
    r.taskOwner = owner && !owner->isEmpty() ? *owner : taskOwner();
    writeConditionReminder(db, parties(), r, {*before});
}

void ConditionsPage::DBGrid1DblClick()
{
    if (clauses_->isEmpty())
        return;
    post();
    const QString text = condition();
    QStringList texts {conditionReminderText(text, w_.ContractAddress()), conditionDueText(text, w_.ContractAddress())};
    // An SMS condition's reminder is its message.
    if (clauses_->value(QStringLiteral("ACTION")).toText() == QLatin1String("SMS"))
        texts.append(clauses_->value(QStringLiteral("SMSTEXT")).toText());
    texts.removeAll(QString());
    db::Database& db = w_.context().data.db();
    db.transact([&] {
        deleteTasks(db, w_.propertyId(), texts);
        clauses_->remove();
    });
    rowShown();
}

} // namespace q::sales
