#pragma once
// The diary tasks of a sale contract: single `task` rows of the property, recognised by their ACTIVITY text.
// The contract window writes, re-dates and deletes them by that text; clearing a contract or settling a sale
// deletes every task of the property that carries one of the contract's marker words.
//
// Everything here is a function of the database and values: the window reads its boxes and the sale record, and
// hands over the dates, texts and people. Tasks are found by this property's ID and their whole text, so that the
// owner's tasks about another property are never touched. Every write is one transaction, its keys taken inside.
#include "platform/base/value.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace q::db {
class Database;
}

namespace q::sales {

// A task belongs to the contract when its ACTIVITY contains one of these (case counts).
const QStringList& contractTaskMarkers();
bool isContractTask(const QString& activity);

// Deletes the contract tasks of the property (its own tasks only: an owner's tasks about another property stay,
// and reminders addressed to the purchaser go too), with the reminders of its SMS conditions, whose text is the
// message itself; answers how many. Runs in the caller's transaction when one is open.
int deleteContractTasks(db::Database& db, qint64 propertyId);

// --- dates

// A Saturday or Sunday moves on to the Monday after; a weekday stays.
QDate forwardToMonday(const QDate& day);
// A Saturday or Sunday moves back to the Friday before; a weekday stays.
QDate backToFriday(const QDate& day);

// The contract's dates that carry tasks.
enum class ContractDate { Sold, Settlement, Deposit, OptionBalance, Finance, OptionFinance };
// The field the date is stored in: SOLD of the property, the others of the sale record.
QString dateField(ContractDate date);
std::optional<ContractDate> contractDateOf(const QString& field);

// What the task texts embed: the amounts as the window shows them ("$ 5,000.00") and the lenders' names.
struct SaleFigures {
    QString deposit, balance, source, optionSource;
    // From the sale record's DEPOSIT, OPTBALANCE, FINANCE SOURCE and OPTFINANCE SOURCE.
    static SaleFigures of(const Value& deposit, const Value& balance, const Value& source, const Value& optionSource);
    bool operator==(const SaleFigures&) const = default;
};

// One task of a date as it is written.
struct ContractTask {
    QString ACTIVITY;
    QDate THISDAY;
    QString ACTION;
    bool toPurchaser = false; // the purchaser's home telephone (else the owner's)
    bool letterIsPurchaser = false; // LETTER holds the purchaser's NAMEID ("Settlement due on")
    int PRIORITY = 0; // 0: none
};

// The texts of a date's tasks, the due task first: "Offer on", the settlement's "Settlement due on" and key
// exchange, and each due date's due task and reminder.
QStringList taskTexts(ContractDate date, const SaleFigures& figures, const QString& address);
// The tasks of a date that falls on `day`, in the order of taskTexts.
QList<ContractTask> contractTasks(
    ContractDate date, const QDate& day, const SaleFigures& figures, const QString& address);

// Who and what every task of one contract names.
struct ContractParties {
    qint64 propertyId = 0;
    Value ownerNameId; // the owner as the window found him at opening
    Value purchaserNameId; // the property's PURID
    QString ownerHome, purchaserHome;
    QDate today; // STARTDATE
};
// The parties of a property's contract with the owner's and the purchaser's home telephones read afresh.
ContractParties contractParties(
    db::Database& db, qint64 propertyId, const Value& ownerNameId, const Value& purchaserNameId, const QDate& today);

// Writes the date's tasks for the owner of the tasks: the tasks of its texts, and of the texts it had before (an
// amount or a lender changed since they were written), are replaced. One transaction; answers the tasks' texts.
QStringList writeDateTasks(db::Database& db, const ContractParties& parties, ContractDate date, const QDate& day,
    const QString& taskOwner, const SaleFigures& figures, const QString& address, const QStringList& earlierTexts = {});

// Deletes the property's tasks of these texts; answers how many.
int deleteTasks(db::Database& db, qint64 propertyId, const QStringList& texts);
// Gives the property's tasks of one text another (a text whose amount or lender changed); answers how many.
int renameTasks(db::Database& db, qint64 propertyId, const QString& from, const QString& to);
// The TASK OWNER of the property's first task of the text; nothing when there is none.
std::optional<QString> taskOwnerOf(db::Database& db, qint64 propertyId, const QString& text);

// --- conditions

QString conditionReminderText(const QString& condition, const QString& address); // "Reminder - X for address"
QString conditionDueText(const QString& condition, const QString& address); // "X for address due today"

// A condition's reminder as its row and boxes give it.
struct ConditionReminder {
    QString text; // the reminder text, or the SMS itself for an SMS condition
    QDate REMINDER;
    QString action; // "General", "Mail", "Email" or "SMS"
    QString document; // the letter or e-mail document (any folder)
    bool toPurchaser = false; // the "Recipient" reads "Purchaser"
    QString taskOwner;
};
// Writes the reminder on the reminder date (back to Friday): a task of the text is given its date, kind, letter and
// person; otherwise one is added. Tasks under `otherTexts` (the text the condition's reminder had before: its
// action or message changed) are deleted first.
void writeConditionReminder(db::Database& db, const ContractParties& parties, const ConditionReminder& reminder,
    const QStringList& otherTexts = {});
// Writes the due-day check on the due date (on to Monday), only when no task of the text exists.
void writeConditionDue(
    db::Database& db, const ContractParties& parties, const QString& text, const QDate& due, const QString& taskOwner);
// Moves the due-day check of the text to the due date (on to Monday); nothing when there is none.
void redateConditionDue(db::Database& db, qint64 propertyId, const QString& text, const QDate& due);

// --- notes

// "Monday, March 4, 2024  Deposit received": the notes line of a thing done.
QString noteLine(const QDate& day, const QString& text);
// `NoteCompleted`: appends the line to the property's ACTIVITY NOTES (inserting its notes row when it has none),
// unless a line already records this text after its date. Answers whether it wrote.
bool NoteCompleted(db::Database& db, qint64 propertyId, const QString& text, const QDate& today);

} // namespace q::sales
