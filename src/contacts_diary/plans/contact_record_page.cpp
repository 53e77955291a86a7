#include "contacts_diary/diary/diary_windows.h"
#include "contacts_diary/diary/tasks.h"
#include "contacts_diary/people/person_responsible.h"
#include "contacts_diary/plans/contact_record.h"
#include "contacts_diary/plans/plan_choosers.h"
#include "contacts_diary/plans/plan_editor.h"
#include "contacts_diary/plans/plan_store.h"
#include "foundation/text/names.h"
#include "mainwindow/commands.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "mainwindow/pages/rules/sheet_actions.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "mainwindow/window/placement.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/private_folders.h"
#include "platform/base/text.h"
#include "platform/db/storage.h"
#include "platform/office/calendar.h"
#include "platform/ui/application.h"
#include "platform/ui/binding.h"
#include "platform/ui/focus.h"
#include "platform/ui/prompts.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QUuid>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace q::contacts_diary {

using mainwindow::Invocation;
using mainwindow::MainContext;
using mainwindow::MainData;

namespace {

const QString removeWarning = QStringLiteral(
    "WARNING - You are about to remove all tasks associated with this plan for this client. Do you want to do this?");
const QString notesPrompt = QStringLiteral("Please enter any notes related to this contact");
const QString startPrompt = QStringLiteral("Enter the date to start this plan (dd/mm/yyyy)");

// A date as the start boxes take it: dd/mm/yyyy (or d/m/yy).
QDate enteredDate(const QString& typed)
{
    const QDate d = parseDate(trimBlanks(typed));
    if (!d.isValid())
        throw Error(QStringLiteral("'%1' is not a valid date").arg(typed));
    return d;
}

QString today()
{
    return q::today().toString(QStringLiteral("dd/MM/yyyy"));
}

bool hasProperty(MainData& d)
{
    return d.propertyTable.isOpen() && !d.propertyTable.isEmpty();
}

} // namespace

void refillPlanLists(MainContext& c)
{
    if (!c.window)
        return;
    QStringList items {plan_name::Remove};
    for (const QString& name : planNames(*c.session.data))
        items.append(foundation::ProperCase(name));
    std::sort(items.begin() + 1, items.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const char* name : {"actionPlan1", "ActionPlan2", "ActionPlan3"}) {
        auto* box = c.window->findChild<QComboBox*>(QString::fromLatin1(name));
        if (!box)
            continue;
        {
            const QSignalBlocker quiet(box);
            box->clear();
            box->addItems(items);
        }
        box->setMaxVisibleItems(std::max<int>(8, static_cast<int>(items.size())));
        if (ui::Binder* b = ui::Binder::of(box))
            b->reload();
    }
    if (c.data.ActivityTable.isOpen() && !c.data.ActivityTable.isEditing())
        c.data.ActivityTable.refresh();
}

// ---------------------------------------------------------------------------------------------------------------
// The handlers

namespace {

QWidget* named(MainContext& c, const QString& name)
{
    return c.window ? c.window->findChild<QWidget*>(name) : nullptr;
}

void showBell(MainContext& c, const QString& bell, bool shown)
{
    if (QWidget* w = named(c, bell))
        w->setVisible(shown);
}

// The owner of a next-contact or birthday task: the salesperson responsible shown for the client, else the one the
// user picks; the office when the user picks none.
QString taskOwner(MainContext& c)
{
    auto* shown = qobject_cast<QComboBox*>(named(c, QStringLiteral("ResponsibleRep")));
    const QString responsible = shown ? trimBlanks(shown->currentText()) : QString();
    if (!responsible.isEmpty())
        return responsible;
    const std::optional<QString> chosen = choosePersonResponsible(c, c.window, QStringLiteral("Select a person"));
    if (!chosen || trimBlanks(*chosen).isEmpty())
        return QStringLiteral("Office");
    if (shown)
        shown->setEditText(*chosen);
    return *chosen;
}

void actionPlan1Change(MainContext& c, int slot)
{
    MainData& d = c.data;
    auto* box = qobject_cast<QComboBox*>(
        named(c, slot == 1 ? QStringLiteral("actionPlan1") : QStringLiteral("ActionPlan%1").arg(slot)));
    if (!box || !hasProperty(d) || planSlotField(slot).isEmpty())
        return;
    const QString chosen = box->currentText();
    const auto restore = [&] {
        restoreSlotPlan(d, slot);
        if (ui::Binder* b = ui::Binder::of(box))
            b->reload();
    };
    if (chosen == plan_name::Remove) {
        if (!ui::askYesNo(c.window, removeWarning, ui::Icon::Question)) {
            restore();
            return;
        }
        removeSlotPlan(c, slot);
        showBell(c, QStringLiteral("alarmbell2"), false);
        return;
    }
    if (trimBlanks(chosen).isEmpty())
        return;
    const std::optional<QString> typed = ui::prompts().inputText(
        c.window, QStringLiteral("Commence ") + chosen + QStringLiteral(" plan on .."), startPrompt, today());
    if (!typed) {
        restore();
        return;
    }
    QDate start;
    try {
        start = enteredDate(*typed);
    } catch (const Error&) {
        restore();
        throw;
    }
    applySlotPlan(c, slot, chosen, start);
    showBell(c, QStringLiteral("alarmbell2"), true);
}

void DeletePlanClick(MainContext& c, int slot)
{
    if (!hasProperty(c.data))
        return;
    if (ui::askYesNo(c.window, removeWarning, ui::Icon::Question))
        removeSlotPlan(c, slot);
    showBell(c, QStringLiteral("alarmbell2"), false);
}

void MovePlansClick(MainContext& c)
{
    const QString plan = savedSlotPlan(c.data, 1);
    if (trimBlanks(plan).isEmpty())
        return;
    const std::optional<QString> typed = ui::prompts().inputText(
        c.window, QStringLiteral("Move ") + plan + QStringLiteral(" plan to .."), startPrompt, today());
    if (!typed)
        return;
    moveFirstPlan(c, enteredDate(*typed));
    showBell(c, QStringLiteral("alarmbell2"), true);
}

void EditActionPlans(MainContext& c)
{
    {
        std::optional<ui::BusyCursor> busy(std::in_place);
        TEditContactCycle editor(c, c.window);
        mainwindow::centreOver(&editor, mainwindow::listArea(c));
        busy.reset();
        ui::prompts().exec(&editor);
    }
    refillPlanLists(c);
}

void contactagainClick(MainContext& c, int choice)
{
    MainData& d = c.data;
    if (!hasProperty(d))
        return;
    const QDate date = contactAgainDate(choice, q::today());
    const bool removing = isRemovalDate(date);
    const std::optional<QString> notes
        = ui::prompts().inputText(c.window, QStringLiteral("Next activity"), notesPrompt, QStringLiteral("Phone"));
    if (notes)
        keepNextContactTask(d, date, *notes, [&c] { return taskOwner(c); });
    setNextContact(d, removing ? QDate() : date, notes ? *notes : QStringLiteral("Phone"));
    showBell(c, QStringLiteral("alarmbell2"), !removing);

    if (QWidget* group = named(c, QStringLiteral("contactagain")))
        if (auto* buttons = group->findChild<QButtonGroup*>()) {
            buttons->setExclusive(false);
            for (QAbstractButton* b : buttons->buttons())
                b->setChecked(false);
            buttons->setExclusive(true);
        }
    if (QWidget* next = named(c, QStringLiteral("nextact")))
        next->setFocus();
}

void nextcontactExit(MainContext& c)
{
    MainData& d = c.data;
    if (!hasProperty(d))
        return;
    ensureContactRecord(d);
    const Value shown = d.ActivityTable.value(QStringLiteral("NEXT CONTACT"));
    if (shown.isNull()) {
        // The date was cleared: its tasks go with it.
        removeNextContactTasks(d, d.ActivityTable.value(QStringLiteral("NEXT ACTIVITY")).toText());
        showBell(c, QStringLiteral("alarmbell2"), false);
        return;
    }
    const std::optional<QString> notes
        = ui::prompts().inputText(c.window, QStringLiteral("Next activity"), notesPrompt, {});
    if (notes) {
        setNextContact(d, shown.toDate(), *notes);
        keepNextContactTask(d, shown.toDate(), *notes, [&c] { return taskOwner(c); });
    }
    showBell(c, QStringLiteral("alarmbell2"), true);
}

void DBPlannerDatePicker3Exit(MainContext& c)
{
    MainData& d = c.data;
    if (!hasProperty(d))
        return;
    const Value appraised = d.propertyTable.value(QStringLiteral("APPRAISED ON"));
    if (appraised.isNull())
        return; // no date to start a plan from
    const QString plan = selectAppraisalPlan(c);
    if (plan.isEmpty())
        return;
    if (d.propertyTable.isEditing())
        d.propertyTable.post();
    applyAppraisalPlan(c, plan, appraised.toDate());
    showBell(c, QStringLiteral("alarmbell2"), true);
}

void BitBtn1Click(MainContext& c)
{
    if (!hasProperty(c.data))
        return;
    const QDateTime now = q::now();
    const QByteArray file = office::writeCalendar({appointmentFor(c.data, now)}, now);
    const QString path
        = QDir(newPrivateFolder(QStringLiteral("appointments"))).filePath(QStringLiteral("Appointment.ics"));
    writeFileAtomically(path, file);
    if (!ui::prompts().openDocument(path))
        ui::warn(c.window,
            QStringLiteral("No calendar program could open the appointment. It is in %1.")
                .arg(QDir::toNativeSeparators(path)));
}

void BitBtn10Click(MainContext& c)
{
    const std::optional<qint64> property = mainwindow::currentProperty(c);
    if (!property)
        return;
    openNewTask(c, c.data.propertyTable.value(QStringLiteral("NAMEID")).toInteger(), *property);
}

// The enter and exit rules of the page's boxes.
class ContactRecordRules : public QObject {
public:
    explicit ContactRecordRules(MainContext& c) : QObject(c.window), c_(c), focus_(new ui::FocusRules(c.window)) { }

    void attach()
    {
        MainData& d = c_.data;
        static const char* const dates[][2] = {{"FirstContact", "FIRST CONTACT"}, {"Lastcontact", "LAST CONTACT"},
            {"lastact", "LAST ACTIVITY"}, {"nextact", "NEXT ACTIVITY"}};
        for (const auto& entry : dates)
            onEditedExit(entry[0], d.ActivityTable, entry[1], [this] { ensureContactRecord(c_.data); });
        onEditedExit("nextcontact", d.ActivityTable, "NEXT CONTACT", [this] { nextcontactExit(c_); });
        onEditedExit("DBPlannerDatePicker3", d.propertyTable, "APPRAISED ON", [this] { DBPlannerDatePicker3Exit(c_); });

        stampOnEntry(QStringLiteral("ActivityNotes"), d.NoteTable, false);
        stampOnEntry(QStringLiteral("clientnotes"), d.personalTable, true);

        static const char* const birthdays[] = {"BIRTHADY1", "BIRTHDAY2", "BIRTHDAY3", "BIRTHDAY4", "BIRTHDAY5"};
        static const char* const names[] = {"WIFE", "CHILD0", "CHILD1", "CHILD2", "CHILD3"};
        for (int i = 0; i < 5; ++i)
            birthday(i + 1, QString::fromLatin1(birthdays[i]), QString::fromLatin1(names[i]));

        for (auto it = enters_.cbegin(); it != enters_.cend(); ++it)
            focus_->onEnter(it.key(), [rules = it.value()] {
                for (const auto& r : rules)
                    r();
            });
        for (auto it = exits_.cbegin(); it != exits_.cend(); ++it)
            focus_->onExit(it.key(), [rules = it.value()] {
                for (const auto& r : rules)
                    r();
            });
    }

private:
    using Rule = std::function<void()>;

    QWidget* box(const QString& name) const { return named(c_, name); }

    // The record the pages show: what was noted on entering belongs to it alone.
    QList<Value> shownRecord() const
    {
        const auto key = [](const db::DataSet& ds, const char* field) {
            return ds.isOpen() && !ds.isEmpty() ? ds.value(QString::fromLatin1(field)) : Value();
        };
        return {key(c_.data.propertyTable, "ID"), key(c_.data.NameTable, "NAMEID")};
    }

    struct Noted {
        QList<Value> record;
        Value value;
        bool held = false;
    };

    // Notes the field as the box is entered; the exit rule runs when the field changed since, on the same record.
    void onEditedExit(const char* name, db::DataSet& ds, const char* fieldName, Rule rule)
    {
        onEditedExit(box(QString::fromLatin1(name)), ds, QString::fromLatin1(fieldName), std::move(rule));
    }
    void onEditedExit(QWidget* w, db::DataSet& ds, const QString& field, Rule rule)
    {
        if (!w)
            return;
        auto noted = std::make_shared<Noted>();
        enters_[w].append([this, &ds, field, noted] {
            noted->held = ds.isOpen();
            noted->record = shownRecord();
            noted->value = ds.isOpen() ? ds.value(field) : Value();
        });
        exits_[w].append([this, &ds, field, noted, rule] {
            if (!std::exchange(noted->held, false) || !ds.isOpen() || noted->record != shownRecord())
                return;
            if (ds.value(field) != noted->value)
                rule();
        });
    }

    // A notes memo shows a date stamp with a line to write on as it is entered. What is written under it is saved
    // as the memo is left; a stamp under which nothing was written goes again, so that passing through the memo
    // changes nothing. The client's notes then offer today as the last contact.
    void stampOnEntry(const QString& name, db::DataSet& ds, bool offerLastContact)
    {
        auto* memo = qobject_cast<QPlainTextEdit*>(box(name));
        if (!memo)
            return;
        struct Stamp {
            bool active = false;
            QList<Value> record;
            QString before, stamped;
        };
        auto stamp = std::make_shared<Stamp>();
        enters_[memo].append([this, memo, &ds, stamp] {
            if (!hasProperty(c_.data) || !ds.isOpen() || memo->isReadOnly())
                return;
            const QString line = notesStamp(q::now());
            stamp->active = true;
            stamp->record = shownRecord();
            stamp->before = memo->toPlainText();
            stamp->stamped = line + u'\n' + stamp->before;
            if (stamp->before.isEmpty())
                stamp->stamped.chop(1);
            {
                const QSignalBlocker quiet(memo);
                memo->setPlainText(stamp->stamped);
            }
            QTextCursor caret(memo->document());
            caret.setPosition(static_cast<int>(line.size()));
            memo->setTextCursor(caret);
        });
        exits_[memo].append([this, memo, &ds, stamp, offerLastContact] {
            if (!std::exchange(stamp->active, false))
                return;
            if (memo->toPlainText() == stamp->stamped) {
                const QSignalBlocker quiet(memo);
                memo->setPlainText(stamp->before);
                return;
            }
            if (stamp->record != shownRecord())
                return;
            if (ds.isEditing())
                ds.post();
            if (!offerLastContact)
                return;
            if (ui::prompts().inputText(c_.window, QStringLiteral("Next activity"),
                    QStringLiteral("Do you want to save today as the last contact date?"), today()))
                saveAsLastContact(c_.data, q::now());
        });
    }

    // A birthday picker: a date entered or changed writes that person's reminders, a date cleared removes them.
    void birthday(int tag, const QString& field, const QString& nameField)
    {
        QWidget* picker = box(QStringLiteral("DBPlannerDatePicker%1").arg(tag + 4));
        if (!picker)
            return;
        db::DataSet& personal = c_.data.personalTable;
        const QString bell = QStringLiteral("alarmbell%1").arg(tag + 2);
        auto noted = std::make_shared<Noted>();
        enters_[picker].append([this, &personal, field, noted] {
            noted->held = personal.isOpen();
            noted->record = shownRecord();
            noted->value = personal.isOpen() ? personal.value(field) : Value();
        });
        exits_[picker].append([this, &personal, field, nameField, bell, noted] {
            if (!std::exchange(noted->held, false) || !personal.isOpen() || noted->record != shownRecord())
                return;
            const Value now = personal.value(field);
            if (now == noted->value)
                return;
            const QString person = personal.value(nameField).toText();
            if (!now.isNull()) {
                if (personal.isEditing())
                    personal.post();
                Birthdays(c_, person, now.toDate(), taskOwner(c_));
                showBell(c_, bell, true);
            } else if (!noted->value.isNull()) {
                if (personal.isEditing())
                    personal.post();
                showBell(c_, bell, false);
                removeBirthdayReminders(c_.data, person);
            }
        });
    }

    MainContext& c_;
    ui::FocusRules* focus_;
    QHash<QWidget*, QList<Rule>> enters_, exits_;
};

// ActivityTableAfterPost: a saved contact record saves the property row again, which marks it altered now.
void hookContactRecord(MainData& d)
{
    const auto posted = d.ActivityTable.afterPost;
    d.ActivityTable.afterPost = [&d, posted](db::DataSet& a) {
        if (posted)
            posted(a);
        db::Table& p = d.propertyTable;
        if (!p.isOpen() || p.isEmpty() || p.value(QStringLiteral("ID")) != a.value(QStringLiteral("ID")))
            return;
        if (!p.isEditing())
            p.edit();
        p.post();
    };
}

} // namespace

void installContactRecord(MainContext& c)
{
    mainwindow::Commands& k = c.commands;
    k.connectHandler(QStringLiteral("EditActionPlans"), [&c](const Invocation&) { EditActionPlans(c); });
    k.connectHandler(QStringLiteral("actionPlan1Change"), [&c](const Invocation& i) { actionPlan1Change(c, i.tag); });
    k.connectHandler(QStringLiteral("DeletePlanClick"), [&c](const Invocation& i) { DeletePlanClick(c, i.tag); });
    k.connectHandler(QStringLiteral("MovePlansClick"), [&c](const Invocation&) { MovePlansClick(c); });
    k.connectHandler(QStringLiteral("contactagainClick"), [&c](const Invocation& i) { contactagainClick(c, i.tag); });
    k.connectHandler(QStringLiteral("BitBtn1Click"), [&c](const Invocation&) { BitBtn1Click(c); });
    k.connectHandler(QStringLiteral("BitBtn10Click"), [&c](const Invocation&) { BitBtn10Click(c); });
    hookContactRecord(c.data);
    if (!c.window)
        return;
    // The three plan lists give their slot by their Tag.
    const char* const lists[] = {"actionPlan1", "ActionPlan2", "ActionPlan3"};
    for (int slot = 1; slot <= 3; ++slot)
        if (auto* box = c.window->findChild<QComboBox*>(QString::fromLatin1(lists[slot - 1]))) {
            box->setProperty("Tag", slot);
            QObject::connect(box, &QComboBox::activated, box, [&c, slot](int) {
                c.commands.runHandler(QStringLiteral("actionPlan1Change"), Invocation {nullptr, slot});
            });
        }
    (new ContactRecordRules(c))->attach();
}

} // namespace q::contacts_diary
