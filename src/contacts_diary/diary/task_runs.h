#pragma once
// The task runs of the Tasks panel: the due letters and e-mails of the listed tasks, the list mail merge, the SMS
// run and the export of the tasks to the desktop's calendar. Each walks a snapshot of the listed tasks' keys and
// reads and writes through statements of its own.
//
// A task is completed, and its client's contact logged, only once its letter, e-mail or SMS has gone: a task whose
// delivery failed stays open, and the run names it at its end with the cause.
#include "platform/base/value.h"
#include "platform/office/calendar.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace q::db {
class Database;
}
namespace q::documents {
class TQORVAsmsDlg;
}
namespace q::mainwindow {
struct MainContext;
}

namespace q::contacts_diary {

// What a run did: the tasks done, and one line for each task it took up but could not do.
struct TaskRunReport {
    int done = 0;
    QStringList failed; // "Mail for 12 Beach Road: the mail server is not set ..."
    QString stopped; // why the run ended before its last task; empty when it went through
};

// The plan step a sent task moves the client's contact record to: LAST CONTACT today and LAST ACTIVITY the task's
// kind, and, when the record's plan (CYCLE DESCRIPTION, compared in upper case) has a step dated after today from
// the task's start, NEXT CONTACT and NEXT ACTIVITY of the first such step. Read before anything is sent, so that a
// step whose timing cannot be read stops the task before it goes.
struct ContactStep {
    qint64 propertyId = 0;
    Value nameId;
    QString action;
    std::optional<QDate> NEXT_CONTACT;
    QString NEXT_ACTIVITY;
};
ContactStep nextContactStep(db::Database& db, qint64 propertyId, const Value& nameId, const QString& action,
    const QDate& start, const QDate& today);
// Writes it (the contact record made when missing).
void advanceContactRecord(db::Database& db, const ContactStep& step, const QDate& today);

// TaskMailCreateClick: every open "Mail" or "Email" task of the list that names a letter, whose property exists and
// whose client is not marked nomail (an e-mail also needs the client's e-mail address): the letter found by its
// file name in the letters folder is merged for the task's property; a letter is printed on the default printer,
// an e-mail goes by the mail server with the letter attached as PDF; the merged letter is filed in the property's
// correspondence folder as "Mail on " (or "Email on ") + the time stamp + ".docx", the contact logged, the plan
// step taken and the task completed.
TaskRunReport letterRun(mainwindow::MainContext& c, const QList<qint64>& listed);

// TaskMailCreateClick from "Mail merge": a document the user picks, merged with one record per listed task whose
// property exists, whatever its kind or state, and shown for printing.
void listMailMerge(mainwindow::MainContext& c, const QList<qint64>& listed);

// One SMS of the SMS run.
struct SmsOrder {
    qint64 did = 0;
    qint64 propertyId = 0;
    Value nameId;
    QString recipientName; // the client's first name and surname
    QString number; // international, digits only
    QString text; // salutation + ", " + the task's text + " Regards " + the owner proper-cased
    QString representative; // the owner, or "Office"
    QString action;
    QDate start;
};
// The open "SMS" tasks of the list whose property exists and whose client has a mobile number.
QList<SmsOrder> smsOrders(db::Database& db, const QList<qint64>& listed);

// What became of one message of the run.
struct SmsOutcome {
    bool sent = false;
    QString failure; // why it was not sent
    bool serviceUnreachable = false; // no message can go now: the run stops
};
// Sends each order; a sent one advances the contact record (its LAST ACTIVITY the task's ACTION) and completes its
// task. A message the service refused (or a cause `send` throws) leaves its task open and the run goes on; a service
// that cannot be reached stops the run, and that task and every one after it stay open, each named in the report.
TaskRunReport smsRun(db::Database& db, const QList<SmsOrder>& orders,
    const std::function<SmsOutcome(const SmsOrder&)>& send, const QDate& today);

// The SMS window of one run, unseen: made and prepared (its lists, its run file, its connection to the service)
// at the first message, and used for every message after it. It files, logs and counts each message it sends.
class TaskSmsWindow {
public:
    explicit TaskSmsWindow(mainwindow::MainContext& c);
    ~TaskSmsWindow();
    SmsOutcome send(const SmsOrder& order);

private:
    mainwindow::MainContext& c_;
    std::unique_ptr<documents::TQORVAsmsDlg> window_;
};

// The listed tasks that the calendar export takes: due today or later, open, and not exported since their last
// edit (SYNCACTION 9). Each is a to-do due on its day, "ACTION- Activity" as its summary, the text as its
// description, the category "Quandrel client", its priority from PRIORITY.
struct ExportedTask {
    qint64 did = 0;
    office::CalendarItem item;
};
QList<ExportedTask> exportedTasks(db::Database& db, const QList<qint64>& listed, const QDate& today);
// Marks them exported.
void markExported(db::Database& db, const QList<ExportedTask>& tasks);

// The appointment of the current person: an event of half an hour from the next half hour, the names, home
// number, e-mail and mobile as its description.
office::CalendarItem appointmentFor(db::Database& db, const Value& nameId, const QDateTime& now);

} // namespace q::contacts_diary
