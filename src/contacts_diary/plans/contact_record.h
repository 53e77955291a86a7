#pragma once
// The client contact record: the `activity` row of the current property, shown on the page "Dates and actions",
// with its three action-plan lists, the next contact and its diary task, and the handlers elsewhere on the main
// window that write it or run a plan: the "Action plans" menu, the appraisal date, the date stamps of the two notes
// memos, the five family birthdays, "Make Appointment" and "Create new task".
//
// What a handler writes is a function of the window's data sets and the values the person gave, below; the install
// connects the handlers to the window's commands and boxes. Rules that run when a box is left run only when the
// box was edited since it was entered, so tabbing through the pages changes nothing.
#include "contacts_diary/plans/plan_engine.h"
#include "platform/base/value.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>

namespace q::office {
struct CalendarItem;
}
namespace q::mainwindow {
class MainData;
struct MainContext;
} // namespace q::mainwindow

namespace q::contacts_diary {

// Ensures the contact record of the current property: its row gets the property's NAMEID and ID and is saved, or a
// row with only those is added. Nothing without a current property.
void ensureContactRecord(mainwindow::MainData& d);

// The dates that remove a property's tasks of one activity rather than re-date them: 01/01/1900 and 30/12/1900.
bool isRemovalDate(const QDate& date);

// The plan a slot holds as saved: the plan the client's tasks were written for, whatever the list shows now.
QString savedSlotPlan(mainwindow::MainData& d, int slot);
// The slot shows and holds its saved plan again (a chosen plan whose start was not given, a removal declined).
void restoreSlotPlan(mainwindow::MainData& d, int slot);

// A plan chosen in a slot's list, applied from `start`: the record names it and the engine writes its tasks,
// removing those of the plan the slot held. This and the two below write the record in the engine's transaction:
// a run that fails leaves the record and the tasks as they were.
PlanRun applySlotPlan(mainwindow::MainContext& c, int slot, const QString& plan, const QDate& start);
// The slot's plan removed with its tasks ("..Remove Action Plan", "Delete ... plan applied to this property"): the
// slot, the next activity and the next contact are cleared first.
PlanRun removeSlotPlan(mainwindow::MainContext& c, int slot);
// "Move the primary plan": the plan of the first slot moved to start on `start`. Nothing when the slot is empty.
PlanRun moveFirstPlan(mainwindow::MainContext& c, const QDate& start);
// The plan picked when an appraisal date is entered, applied from that date into the first slot.
PlanRun applyAppraisalPlan(mainwindow::MainContext& c, const QString& plan, const QDate& appraisedOn);

// --- the next contact

// The text of a next-contact task: "Next contact - " + the notes.
QString nextContactText(const QString& notes);
// The day of a "Contact again" choice (0 "Tomorrow" to 4 "One month") from today; 5 "Delete contact" gives
// 01/01/1900, which removes.
QDate contactAgainDate(int choice, const QDate& today);
// The property's next-contact tasks of the notes move to the date (or go, for 01/01/1900); when there are none
// and the date is no removal, one is written, owned by what `owner` answers (asked only then). Answers whether a
// task was written.
bool keepNextContactTask(
    mainwindow::MainData& d, const QDate& date, const QString& notes, const std::function<QString()>& owner);
// The record's NEXT CONTACT and NEXT ACTIVITY, saved; an invalid date clears both.
void setNextContact(mainwindow::MainData& d, const QDate& date, const QString& activity);
// The property's next-contact tasks of the notes go. Answers how many.
int removeNextContactTasks(mainwindow::MainData& d, const QString& notes);

// --- notes, birthdays, appointments

// The stamp a notes memo gets at its top when a note is begun: the moment as "Friday, May 29, 2026, 10:30 am",
// with its line end; the line under it is the one to write on.
QString notesStamp(const QDateTime& now);
// FIRST CONTACT (when empty) and LAST CONTACT of the record become the moment, saved.
void saveAsLastContact(mainwindow::MainData& d, const QDateTime& now);

// The birthday reminders of one person of the property go: the tasks whose text is that person's, "NAME 4 Birthday
// today (" or "NAME 4 Birthday next week (" with the name in capitals, and no other's. Answers how many.
int removeBirthdayReminders(mainwindow::MainData& d, const QString& name);

// The appointment "Make Appointment" hands to the desktop's calendar: the current property's address, the owner's
// mailing name, home phone and e-mail, from the next full hour.
office::CalendarItem appointmentFor(mainwindow::MainData& d, const QDateTime& now);

// Connects the handlers of the contact record to the window's commands and boxes, and saves the current property
// row after every save of its contact record.
void installContactRecord(mainwindow::MainContext& c);

// Empties and fills the three plan lists: "..Remove Action Plan", then every plan in proper case; the record shown
// again.
void refillPlanLists(mainwindow::MainContext& c);

} // namespace q::contacts_diary
