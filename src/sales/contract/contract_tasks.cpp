#include "sales/contract/contract_tasks.h"

#include "contacts_diary/diary/tasks.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/db/database.h"
#include "platform/db/storage.h"

#include <QFileInfo>
#include <QLocale>
#include <QSet>

namespace q::sales {

namespace {

const db::TableDef& taskDef(db::Database& db)
{
    return db.catalogue().get(QStringLiteral("task"));
}

QString qualified(db::Database& db, const char* table)
{
    return db.qualified(db.catalogue().get(QLatin1String(table)));
}

// A text as the task field stores it (no trailing blanks, cut to its width), so that it is found again.
Value storedActivity(db::Database& db, const QString& text)
{
    return db::toStorage(*taskDef(db).field(QStringLiteral("ACTIVITY")), text);
}

// The rowid of the property's first task of the text.
std::optional<qint64> firstTask(db::Database& db, qint64 propertyId, const QString& text)
{
    const Value row
        = db.scalar(QStringLiteral("SELECT rowid FROM %1 WHERE ID = ? AND ACTIVITY IS ? ORDER BY DID, rowid LIMIT 1")
                        .arg(qualified(db, "task")),
            {propertyId, storedActivity(db, text)});
    if (row.isNull())
        return std::nullopt;
    return row.toInteger();
}

void updateTask(db::Database& db, qint64 rowid, const mainwindow::FieldValues& values)
{
    QStringList sets;
    QList<Value> binds;
    const db::TableDef& task = taskDef(db);
    for (const auto& [field, value] : values) {
        sets.append(QStringLiteral("\"%1\" = ?").arg(field));
        binds.append(db::toStorage(*task.field(field), value));
    }
    binds.append(rowid);
    db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(db.qualified(task), sets.join(QStringLiteral(", "))),
        binds);
    db.noteWrite(task, true);
}

Value dateOrNull(const QDate& day)
{
    return day.isValid() ? Value(day) : Value();
}

QString money(const Value& v)
{
    return v.isNull() ? QString() : v.toMoney().format(QStringLiteral("$"), 2);
}

} // namespace

const QStringList& contractTaskMarkers()
{
    static const QStringList markers {QStringLiteral("Deposit"), QStringLiteral("Option"), QStringLiteral("Finance"),
        QStringLiteral("Reminder - "), QStringLiteral("due today"), QStringLiteral("key exchange"),
        QStringLiteral("Settlement"), QStringLiteral("settlement"), QStringLiteral("Offer on"),
        QStringLiteral("offer on")};
    return markers;
}

bool isContractTask(const QString& activity)
{
    for (const QString& marker : contractTaskMarkers())
        if (activity.contains(marker, Qt::CaseSensitive))
            return true;
    return false;
}

int deleteContractTasks(db::Database& db, qint64 propertyId)
{
    const QString task = qualified(db, "task");
    int deleted = 0;
    db.transact([&] {
        // An SMS condition's reminder is the message itself, which carries no marker word.
        QSet<QString> messages;
        {
            db::Statement st = db.prepare(
                QStringLiteral("SELECT SMSTEXT FROM %1 WHERE ID = ? AND ACTION = 'SMS' AND SMSTEXT IS NOT NULL")
                    .arg(qualified(db, "clause")));
            st.bind(1, propertyId);
            while (st.step())
                messages.insert(storedActivity(db, st.value(0).toText()).toText());
        }
        QList<qint64> rows;
        {
            db::Statement st = db.prepare(QStringLiteral("SELECT rowid, ACTIVITY FROM %1 WHERE ID = ?").arg(task));
            st.bind(1, propertyId);
            while (st.step()) {
                const QString activity = st.value(1).toText();
                if (isContractTask(activity) || (!activity.isEmpty() && messages.contains(activity)))
                    rows.append(st.value(0).toInteger());
            }
        }
        for (qint64 row : rows)
            deleted += db.exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(task), {row});
        if (deleted > 0)
            db.noteWrite(taskDef(db), true);
    });
    return deleted;
}

// --- dates

QDate forwardToMonday(const QDate& day)
{
    switch (day.dayOfWeek()) {
    case Qt::Saturday:
        return day.addDays(2);
    case Qt::Sunday:
        return day.addDays(1);
    default:
        return day;
    }
}

QDate backToFriday(const QDate& day)
{
    switch (day.dayOfWeek()) {
    case Qt::Saturday:
        return day.addDays(-1);
    case Qt::Sunday:
        return day.addDays(-2);
    default:
        return day;
    }
}

namespace {

struct DateRow {
    ContractDate date;
    const char* field;
};
constexpr DateRow dateRows[] {{ContractDate::Sold, "SOLD"}, {ContractDate::Settlement, "SETTLEMENT"},
    {ContractDate::Deposit, "DEPOSIT DATE"}, {ContractDate::OptionBalance, "OPTBALANCEDUE"},
    {ContractDate::Finance, "FINANCE DATE"}, {ContractDate::OptionFinance, "OPTFINANCEDUE"}};

} // namespace

QString dateField(ContractDate date)
{
    for (const DateRow& r : dateRows)
        if (r.date == date)
            return QLatin1String(r.field);
    return {};
}

std::optional<ContractDate> contractDateOf(const QString& field)
{
    for (const DateRow& r : dateRows)
        if (field.compare(QLatin1String(r.field), Qt::CaseInsensitive) == 0)
            return r.date;
    return std::nullopt;
}

SaleFigures SaleFigures::of(const Value& deposit, const Value& balance, const Value& source, const Value& optionSource)
{
    return {money(deposit), money(balance), source.toText(), optionSource.toText()};
}

QList<ContractTask> contractTasks(ContractDate date, const QDate& day, const SaleFigures& f, const QString& address)
{
    const QString on = QStringLiteral(" due on ") + address;
    const QString tomorrowFor = QStringLiteral(" due tomorrow for ") + address;
    constexpr int High = contacts_diary::task_code::High;
    switch (date) {
    case ContractDate::Sold:
        return {{QStringLiteral("Offer on ") + address, forwardToMonday(day), {}, false, false, 0}};
    case ContractDate::Settlement:
        return {{QStringLiteral("Settlement due on ") + address, forwardToMonday(day), QStringLiteral("Sale"), true,
                    true, 0},
            {QStringLiteral("Arrange key exchange tomorrow on ") + address, backToFriday(day.addDays(-1)),
                QStringLiteral("Phone"), false, false, 0}};
    case ContractDate::Deposit:
        return {{QStringLiteral("Deposit (") + f.deposit + QLatin1Char(')') + on, forwardToMonday(day),
                    QStringLiteral("Remind"), true, false, High},
            {QStringLiteral("Deposit") + tomorrowFor, backToFriday(day.addDays(-1)), QStringLiteral("Phone"), true,
                false, High}};
    case ContractDate::OptionBalance:
        return {{QStringLiteral("Balance of Option fee (") + f.balance + QLatin1Char(')') + on, forwardToMonday(day),
                    QStringLiteral("Remind"), true, false, High},
            {QStringLiteral("Balance of Option fee") + tomorrowFor, backToFriday(day.addDays(-1)),
                QStringLiteral("Phone"), true, false, High}};
    case ContractDate::Finance:
    case ContractDate::OptionFinance: {
        const QString from = date == ContractDate::Finance ? QStringLiteral("Finance from ") + f.source
                                                           : QStringLiteral("Option Finance from ") + f.optionSource;
        // The reminder comes five days before the due task's own (Monday) date.
        const QDate due = forwardToMonday(day);
        return {{from + QStringLiteral(" due for ") + address, due, QStringLiteral("Remind"), true, false, High},
            {from + QStringLiteral(" due in 5 days for ") + address, backToFriday(due.addDays(-5)),
                QStringLiteral("Phone"), true, false, High}};
    }
    }
    return {};
}

QStringList taskTexts(ContractDate date, const SaleFigures& figures, const QString& address)
{
    QStringList texts;
    for (const ContractTask& t : contractTasks(date, QDate(2000, 1, 3), figures, address))
        texts.append(t.ACTIVITY);
    return texts;
}

int deleteTasks(db::Database& db, qint64 propertyId, const QStringList& texts)
{
    int n = 0;
    db.transact([&] {
        for (const QString& text : texts)
            if (!text.isEmpty()) // an empty text would name every task without one
                n += contacts_diary::deleteTasksWithActivity(db, propertyId, text);
    });
    return n;
}

int renameTasks(db::Database& db, qint64 propertyId, const QString& from, const QString& to)
{
    if (from == to)
        return 0;
    int n = 0;
    db.transact([&] {
        n = db.exec(
            QStringLiteral("UPDATE %1 SET ACTIVITY = ? WHERE ID = ? AND ACTIVITY IS ?").arg(qualified(db, "task")),
            {storedActivity(db, to), propertyId, storedActivity(db, from)});
        if (n > 0)
            db.noteWrite(taskDef(db), false);
    });
    return n;
}

std::optional<QString> taskOwnerOf(db::Database& db, qint64 propertyId, const QString& text)
{
    const std::optional<qint64> row = firstTask(db, propertyId, text);
    if (!row)
        return std::nullopt;
    return db.scalar(QStringLiteral("SELECT \"TASK OWNER\" FROM %1 WHERE rowid = ?").arg(qualified(db, "task")), {*row})
        .toText();
}

ContractParties contractParties(
    db::Database& db, qint64 propertyId, const Value& ownerNameId, const Value& purchaserNameId, const QDate& today)
{
    const auto home = [&db](const Value& nameId) {
        return nameId.isNull() ? QString()
                               : db.scalar(QStringLiteral("SELECT HOME FROM %1 WHERE NAMEID = ? ORDER BY rowid LIMIT 1")
                                               .arg(db.qualified(db.catalogue().get(QStringLiteral("name")))),
                                       {nameId})
                                     .toText();
    };
    return {propertyId, ownerNameId, purchaserNameId, home(ownerNameId), home(purchaserNameId), today};
}

QStringList writeDateTasks(db::Database& db, const ContractParties& parties, ContractDate date, const QDate& day,
    const QString& taskOwner, const SaleFigures& figures, const QString& address, const QStringList& earlierTexts)
{
    const QList<ContractTask> tasks = contractTasks(date, day, figures, address);
    QStringList texts;
    for (const ContractTask& t : tasks)
        texts.append(t.ACTIVITY);
    db.transact([&] {
        QStringList gone = texts;
        for (const QString& earlier : earlierTexts)
            if (!gone.contains(earlier))
                gone.append(earlier);
        deleteTasks(db, parties.propertyId, gone);
        for (const ContractTask& t : tasks) {
            contacts_diary::TaskFields fields = contacts_diary::DatedTask {t.THISDAY, t.ACTION, t.ACTIVITY,
                t.letterIsPurchaser && !parties.purchaserNameId.isNull() ? parties.purchaserNameId.toText() : QString(),
                t.toPurchaser ? parties.purchaserHome : parties.ownerHome, parties.ownerNameId,
                dateOrNull(parties.today), taskOwner, QString(), parties.propertyId}
                                                    .fields();
            if (t.PRIORITY != 0)
                fields.append({QStringLiteral("PRIORITY"), t.PRIORITY});
            contacts_diary::addTask(db, fields);
        }
    });
    return texts;
}

// --- conditions

QString conditionReminderText(const QString& condition, const QString& address)
{
    return QStringLiteral("Reminder - ") + condition + QStringLiteral(" for ") + address;
}

QString conditionDueText(const QString& condition, const QString& address)
{
    return condition + QStringLiteral(" for ") + address + QStringLiteral(" due today");
}

void writeConditionReminder(
    db::Database& db, const ContractParties& parties, const ConditionReminder& reminder, const QStringList& otherTexts)
{
    QString action = reminder.action;
    QString letter;
    if (action == QLatin1String("Mail") || action == QLatin1String("Email"))
        letter = QFileInfo(reminder.document).fileName();
    else if (action != QLatin1String("SMS"))
        action = QStringLiteral("Reminder");
    const Value person = reminder.toPurchaser ? parties.purchaserNameId : parties.ownerNameId;
    const QDate day = reminder.REMINDER.isValid() ? backToFriday(reminder.REMINDER) : QDate();
    db.transact([&] {
        QStringList gone;
        for (const QString& other : otherTexts)
            if (other != reminder.text)
                gone.append(other);
        deleteTasks(db, parties.propertyId, gone);
        if (const std::optional<qint64> row = firstTask(db, parties.propertyId, reminder.text)) {
            updateTask(db, *row,
                {{QStringLiteral("LETTER"), letter}, {QStringLiteral("ACTION"), action},
                    {QStringLiteral("THISDAY"), dateOrNull(day)}, {QStringLiteral("NAMEID"), person}});
            return;
        }
        contacts_diary::addTask(db,
            contacts_diary::DatedTask {day, action, reminder.text, letter, parties.ownerHome, person,
                dateOrNull(parties.today), reminder.taskOwner, QString(), parties.propertyId});
    });
}

void writeConditionDue(
    db::Database& db, const ContractParties& parties, const QString& text, const QDate& due, const QString& taskOwner)
{
    db.transact([&] {
        if (firstTask(db, parties.propertyId, text))
            return;
        contacts_diary::addTask(db,
            contacts_diary::DatedTask {due.isValid() ? forwardToMonday(due) : QDate(), QStringLiteral("Check"), text,
                QString(), parties.ownerHome, parties.ownerNameId, dateOrNull(parties.today), taskOwner, QString(),
                parties.propertyId});
    });
}

void redateConditionDue(db::Database& db, qint64 propertyId, const QString& text, const QDate& due)
{
    db.transact([&] {
        if (const std::optional<qint64> row = firstTask(db, propertyId, text))
            updateTask(db, *row, {{QStringLiteral("THISDAY"), dateOrNull(due.isValid() ? forwardToMonday(due) : due)}});
    });
}

// --- notes

QString noteLine(const QDate& day, const QString& text)
{
    return QLocale(QLocale::English).toString(day, QStringLiteral("dddd, MMMM d, yyyy")) + QStringLiteral("  ") + text;
}

bool NoteCompleted(db::Database& db, qint64 propertyId, const QString& text, const QDate& today)
{
    bool wrote = false;
    db.transact([&] {
        const QString notes = qualified(db, "notes");
        const Value row = db.scalar(
            QStringLiteral("SELECT rowid FROM %1 WHERE ID = ? ORDER BY rowid LIMIT 1").arg(notes), {propertyId});
        const QString memo = row.isNull()
            ? QString()
            : db.scalar(QStringLiteral("SELECT \"ACTIVITY NOTES\" FROM %1 WHERE rowid = ?").arg(notes), {row}).toText();
        // A line records the text when what follows its date is the text itself: "Option Deposit received" is not
        // "Deposit received".
        const QStringList lines = QString(memo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
        for (const QString& line : lines) {
            const qsizetype gap = line.indexOf(QStringLiteral("  "));
            if (gap >= 0 && line.mid(gap + 2) == text)
                return;
        }
        const QString line = noteLine(today, text);
        if (row.isNull()) {
            mainwindow::insertRow(db, QStringLiteral("notes"),
                {{QStringLiteral("ID"), propertyId}, {QStringLiteral("ACTIVITY NOTES"), line}});
        } else {
            const QString end = memo.contains(QStringLiteral("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
            QString joined = memo;
            if (!memo.isEmpty() && !memo.endsWith(u'\n'))
                joined += end;
            joined += line;
            db.exec(QStringLiteral("UPDATE %1 SET \"ACTIVITY NOTES\" = ? WHERE rowid = ?").arg(notes), {joined, row});
            db.noteWrite(db.catalogue().get(QStringLiteral("notes")), false);
        }
        wrote = true;
    });
    return wrote;
}

} // namespace q::sales
