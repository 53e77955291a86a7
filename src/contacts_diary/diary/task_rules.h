#pragma once
// The rules of the Tasks panel apart from its window: the periods of the period toolbar, the captions of the task
// list, and what the commands of the Edit menu write. Each is a function of the data and of values; the panel
// calls them with the tasks it lists.
#include "platform/base/value.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace q::db {
class Database;
}

namespace q::contacts_diary {

// A period of the Tasks panel's period toolbar (by the button's Tag) on a moment: its bounds and its title.
// Tag 9 ("Period") is the period window's and answers nothing here.
struct TaskPeriod {
    QDateTime from, to;
    QString title; // "Tasks - Week"
};
std::optional<TaskPeriod> taskPeriod(int tag, const QDateTime& now);
// The Tasks panel's title of a period chosen in the period window.
QString betweenTitle(const QDate& from, const QDate& to);

// The same buttons on the Sales, Listings and Appraisals panels: a window that ends now, and the suffix of the
// list's caption. Tags 10 and 11 (and 9, the period window's) answer nothing.
struct ListPeriod {
    QDateTime from, to;
    QString suffix; // " - Past Week"
};
std::optional<ListPeriod> listPeriod(int tag, bool salesPanel, const QDateTime& now);
// A list caption without the period suffix a period button gave it.
QString withoutPeriodSuffix(const QString& caption);

// The caption of the task list after an owner choice: the period part with " (" + who + ")", or (who empty,
// "Everyone") the period part alone.
QString ownerCaption(const QString& caption, const QString& who);
// The caption after a period choice: the period's title, and the bracket of the owner the caption had.
QString periodCaption(const QString& title, const QString& caption);
// "Tasks - " and the client's name turned round ("SMITH, JOHN" gives "Tasks - John, Smith"); a name without a
// comma is the whole name, proper-cased.
QString clientTasksTitle(const QString& name1);

// The document of a task as LETTER keeps it: the full path while it fits the field's 50 characters, else the
// file name alone, which the task runs find in the letters folder.
QString storedLetter(const QString& path);
// The file name of a stored LETTER, whichever separator the path was written with.
QString letterFileName(const QString& letter);
// The hint of a task list on a task: the file name of its document for a "Mail" or "Email" task (in any case);
// none for any other.
QString taskHint(const QString& action, const QString& letter);

// Ticking a task as done writes COMPLETED; a task ticked from open to done also gets a line in its property's
// activity notes: the day ("Friday, May 29, 2026"), two blanks, ACTION, a blank, ACTIVITY, with ACTION as the key
// word. A task without a property writes no note. Unticking writes COMPLETED alone. One transaction.
void setTaskCompleted(db::Database& db, qint64 did, bool completed, const QDate& today);

// The Edit menu's deletes, over the keys of the listed tasks where they act on the list. Each answers the number
// of tasks deleted and runs in one transaction.
//
// Every completed task of the diary, whatever its owner, date or client.
int deleteCompletedTasks(db::Database& db);
// Open tasks that another open task repeats (same due day, activity, action, property and owner) later in the
// diary's date order: of identical open tasks the last is kept, so one always stays open; completed tasks stay.
int deleteDuplicatedTasks(db::Database& db, const QList<qint64>& listed);
// Every task of a client. A task without a client (NAMEID empty or 0) names no client: nothing is deleted and
// nullopt is answered.
std::optional<int> deleteClientTasks(db::Database& db, const Value& nameId);
// The listed tasks due on or before the day.
int purgeTasks(db::Database& db, const QList<qint64>& listed, const QDate& upTo);

} // namespace q::contacts_diary
