#include "contacts_diary/diary/task_runs.h"

#include "contacts_diary/diary/task_rules.h"
#include "documents/correspondence.h"
#include "documents/email.h"
#include "documents/letters/run_data.h"
#include "documents/letters/templates.h"
#include "documents/letters/word_run.h"
#include "documents/office_desk.h"
#include "documents/sms/sms_commands.h"
#include "documents/sms/sms_rules.h"
#include "documents/sms/sms_window.h"
#include "foundation/plans/interval.h"
#include "foundation/text/files.h"
#include "foundation/text/names.h"
#include "mainwindow/main_context.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "platform/ui/prompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace q::contacts_diary {

using mainwindow::FieldValues;

namespace {

// A listed task as the runs read it.
struct TaskRow {
    qint64 did = 0;
    QString ACTION, ACTIVITY, LETTER, TASK_OWNER;
    Value NAMEID, ID, SYNCACTION, PRIORITY;
    QDate THISDAY, STARTDATE;
    bool COMPLETED = false;
};

QList<TaskRow> taskRows(db::Database& db, const QList<qint64>& listed)
{
    QList<TaskRow> rows;
    rows.reserve(listed.size());
    const QString sql
        = QStringLiteral("SELECT ACTION, ACTIVITY, LETTER, \"TASK OWNER\", NAMEID, ID, SYNCACTION, PRIORITY, "
                         "THISDAY, STARTDATE, COMPLETED FROM %1 WHERE DID = ? ORDER BY rowid")
              .arg(db.qualified("task"));
    db::Database::ReadSlices slices(db);
    for (qint64 did : listed) {
        db::Statement st = db.prepare(sql);
        st.bind(1, did);
        while (st.step()) {
            TaskRow r;
            r.did = did;
            r.ACTION = st.value(0).toText();
            r.ACTIVITY = st.value(1).toText();
            r.LETTER = st.value(2).toText();
            r.TASK_OWNER = st.value(3).toText();
            r.NAMEID = st.value(4);
            r.ID = st.value(5);
            r.SYNCACTION = st.value(6);
            r.PRIORITY = st.value(7);
            r.THISDAY = st.value(8).toDate();
            r.STARTDATE = st.value(9).toDate();
            r.COMPLETED = st.value(10).toBool();
            rows.append(r);
        }
        st.reset();
        slices.next();
    }
    slices.finish();
    return rows;
}

bool propertyExists(db::Database& db, const Value& id)
{
    return !id.isNull()
        && db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = ?").arg(db.qualified("property")), {id})
               .toInteger()
        > 0;
}

QString personField(db::Database& db, const Value& nameId, const char* field)
{
    return db
        .scalar(QStringLiteral("SELECT \"%1\" FROM %2 WHERE NAMEID = ? ORDER BY rowid LIMIT 1")
                    .arg(QLatin1String(field), db.qualified("name")),
            {nameId})
        .toText();
}

QString dearOf(db::Database& db, const Value& nameId)
{
    return db
        .scalar(
            QStringLiteral("SELECT DEAR FROM %1 WHERE NAMEID = ? ORDER BY rowid LIMIT 1").arg(db.qualified("mailaddr")),
            {nameId})
        .toText();
}

QString addressOf(db::Database& db, const Value& id)
{
    db::Statement st = db.prepare(QStringLiteral("SELECT NUMBER, STREET FROM %1 WHERE ID = ? ORDER BY rowid LIMIT 1")
                                      .arg(db.qualified("property")));
    st.bind(1, id);
    QString a;
    if (st.step())
        a = QString(st.value(0).toText().trimmed() + QLatin1Char(' ') + foundation::ProperCase(st.value(1).toText()))
                .trimmed();
    st.reset();
    return a;
}

QString taskName(db::Database& db, const TaskRow& t)
{
    const QString at = addressOf(db, t.ID);
    return foundation::ProperCase(t.ACTION) + (at.isEmpty() ? QString() : QStringLiteral(" for ") + at);
}

void completeTask(db::Database& db, qint64 did)
{
    mainwindow::updateRows(
        db, QStringLiteral("task"), QStringLiteral("DID"), did, {{QStringLiteral("COMPLETED"), true}});
}

} // namespace

ContactStep nextContactStep(db::Database& db, qint64 propertyId, const Value& nameId, const QString& action,
    const QDate& start, const QDate& today)
{
    ContactStep step;
    step.propertyId = propertyId;
    step.nameId = nameId;
    step.action = action;
    // The plan's steps by its name in upper case, however the contact record stores it.
    const QString plan
        = upperAscii(db.scalar(QStringLiteral("SELECT \"CYCLE DESCRIPTION\" FROM %1 WHERE ID = ? ORDER BY rowid "
                                              "LIMIT 1")
                                   .arg(db.qualified("activity")),
                           {propertyId})
                         .toText());
    if (plan.isEmpty())
        return step;
    db::Statement st = db.prepare(QStringLiteral("SELECT CONTACT, ACTION FROM %1 WHERE UPPER(NAME) = ? ORDER BY rowid")
                                      .arg(db.qualified("cycle")));
    st.bind(1, plan);
    QList<std::pair<QString, QString>> steps;
    while (st.step())
        steps.append({st.value(0).toText(), st.value(1).toText()});
    st.reset();
    for (const auto& [timing, next] : steps) {
        const QDate due = foundation::IntervalToDate(timing, start);
        if (due > today) {
            step.NEXT_CONTACT = due;
            step.NEXT_ACTIVITY = next;
            break;
        }
    }
    return step;
}

void advanceContactRecord(db::Database& db, const ContactStep& step, const QDate& today)
{
    FieldValues values {{QStringLiteral("LAST CONTACT"), today}, {QStringLiteral("LAST ACTIVITY"), step.action}};
    if (step.NEXT_CONTACT) {
        values.append({QStringLiteral("NEXT CONTACT"), *step.NEXT_CONTACT});
        values.append({QStringLiteral("NEXT ACTIVITY"), step.NEXT_ACTIVITY});
    }
    db.transact([&] {
        if (mainwindow::updateRows(db, QStringLiteral("activity"), QStringLiteral("ID"), step.propertyId, values) > 0)
            return;
        FieldValues row {{QStringLiteral("NAMEID"), step.nameId}, {QStringLiteral("ID"), step.propertyId}};
        row.append(values);
        mainwindow::insertRow(db, QStringLiteral("activity"), row);
    });
}

TaskRunReport letterRun(mainwindow::MainContext& c, const QList<qint64>& listed)
{
    db::Database& db = *c.session.data;
    const QString root = c.session.NetDrive;
    TaskRunReport report;
    const QList<TaskRow> rows = taskRows(db, listed);
    const mainwindow::Progress progress = mainwindow::statusProgress(c);
    documents::StandardMergeRecord records(db, documents::mergeSettings(c));
    documents::OfficeDesk& desk = documents::officeDesk();
    std::optional<office::MailServer> server;
    QTemporaryDir work(QDir::temp().filePath(QStringLiteral("quandrel-task-letters-XXXXXX")));
    if (!work.isValid())
        throw Error(QStringLiteral("No folder could be made for the letters: %1").arg(work.errorString()));
    int n = 0;
    for (const TaskRow& t : rows) {
        if (progress)
            progress(QStringLiteral("Letters and e-mails ...."), n++, static_cast<int>(rows.size()));
        const QString kind = upperAscii(t.ACTION);
        const bool email = kind == u"EMAIL";
        if ((!email && kind != u"MAIL") || t.LETTER.isEmpty() || t.COMPLETED || !propertyExists(db, t.ID))
            continue;
        const documents::MergeSubject subject {t.ID.toInteger(), t.NAMEID};
        if (!documents::isMailable(db, subject))
            continue;
        const QStringList to = email ? documents::storedAddresses(personField(db, t.NAMEID, "EMAIL")) : QStringList();
        if (email && to.isEmpty())
            continue;
        try {
            const QDate today = q::today();
            const ContactStep step = nextContactStep(db, subject.propertyId, t.NAMEID, t.ACTION, t.STARTDATE, today);
            // The letter by its file name in the letters folder, wherever the task's path was written.
            const QString letter
                = documents::existingTemplate(joinPath(documents::lettersFolder(root), letterFileName(t.LETTER)));
            documents::DataFile file = records.header();
            records.append(file, subject);
            const QString merged = work.filePath(QStringLiteral("%1.docx").arg(t.did));
            const QString pdf = work.filePath(QStringLiteral("%1.pdf").arg(t.did));
            {
                ui::BusyCursor busy;
                desk.merge({letter, office::MergeKind::Letters, merged,
                               [root](const QString& stored) { return findUnderRoot(stored, root); }},
                    file.table);
                desk.toPdf(merged, pdf);
            }
            if (email) {
                if (!server)
                    server = documents::mailServer(foundation::DataRoot(root));
                office::MailMessage message;
                message.to = to;
                message.subject = QStringLiteral("Important property information");
                message.attachments = {pdf};
                desk.send(*server, message);
            } else {
                desk.print(pdf);
            }
            // Gone: filed, logged and completed together, or the filed copy goes again.
            const QDateTime moment = q::now();
            const QString folder = documents::correspondenceFolder(root, subject.propertyId);
            const QString filed = documents::freeFilePath(folder,
                foundation::ProperCase(kind) + QStringLiteral(" on ") + documents::timeStamp(moment)
                    + QStringLiteral(".docx"));
            try {
                foundation::CopyFileTo(merged, filed);
                db.transact([&] {
                    // The plan's step first: the contact's kind is the last word, "Mail" or "Email".
                    advanceContactRecord(db, step, today);
                    documents::LogClientContact(db,
                        {subject.propertyId, t.NAMEID,
                            email ? std::optional<QString>(documents::timeStamp(moment) + QStringLiteral(" Email sent"))
                                  : std::nullopt,
                            QStringLiteral("Email"), foundation::ProperCase(kind)},
                        today);
                    completeTask(db, t.did);
                });
            } catch (...) {
                QFile::remove(filed);
                throw;
            }
            ++report.done;
        } catch (const std::exception& e) {
            report.failed.append(taskName(db, t) + QStringLiteral(": ") + messageOf(e));
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    mainwindow::clearProgress(c);
    return report;
}

void listMailMerge(mainwindow::MainContext& c, const QList<qint64>& listed)
{
    const QString document = ui::prompts().openFileName(c.window, QStringLiteral("Select document"),
        documents::lettersFolder(c.session.NetDrive), QStringLiteral("Documents (*.doc *.docx)"));
    if (document.isEmpty())
        return;
    db::Database& db = *c.session.data;
    // One record per listed task whose property exists: five tasks of one property are five letters.
    QList<documents::MergeSubject> subjects;
    for (const TaskRow& t : taskRows(db, listed))
        if (propertyExists(db, t.ID))
            subjects.append({t.ID.toInteger(), t.NAMEID});
    const documents::RunData data = documents::writeRunData(c, documents::DataLayout::Merge, subjects);
    documents::WordRun run;
    run.MergeFilePath = data.MergeFilePath;
    run.data = data.file.table;
    run.TemplatePath = document;
    run.RunMergeNow = true;
    documents::ActivateWord(c, run);
}

QList<SmsOrder> smsOrders(db::Database& db, const QList<qint64>& listed)
{
    QList<SmsOrder> orders;
    for (const TaskRow& t : taskRows(db, listed)) {
        if (upperAscii(t.ACTION) != u"SMS" || t.COMPLETED || !propertyExists(db, t.ID))
            continue;
        const QString number = documents::internationalNumber(personField(db, t.NAMEID, "MOBILE"));
        if (number.isEmpty())
            continue;
        SmsOrder o;
        o.did = t.did;
        o.propertyId = t.ID.toInteger();
        o.nameId = t.NAMEID;
        o.recipientName
            = foundation::ProperCase(foundation::FlipSurnameFirst(personField(db, t.NAMEID, "NAME 1")).name);
        o.number = number;
        o.text = dearOf(db, t.NAMEID) + QStringLiteral(", ") + t.ACTIVITY + QStringLiteral(" Regards ")
            + foundation::ProperCase(t.TASK_OWNER);
        o.representative = t.TASK_OWNER.isEmpty() ? QStringLiteral("Office") : t.TASK_OWNER;
        o.action = t.ACTION;
        o.start = t.STARTDATE;
        orders.append(o);
    }
    return orders;
}

TaskRunReport smsRun(db::Database& db, const QList<SmsOrder>& orders,
    const std::function<SmsOutcome(const SmsOrder&)>& send, const QDate& today)
{
    TaskRunReport report;
    const auto nameOf = [](const SmsOrder& o) -> QString {
        return QStringLiteral("SMS to ") + (o.recipientName.isEmpty() ? o.number : o.recipientName);
    };
    for (qsizetype i = 0; i < orders.size(); ++i) {
        const SmsOrder& o = orders[i];
        const QString name = nameOf(o);
        try {
            const ContactStep step = nextContactStep(db, o.propertyId, o.nameId, o.action, o.start, today);
            const SmsOutcome outcome = send(o);
            if (outcome.serviceUnreachable) {
                // Every later message would fail the same way: the rest stay open, named.
                report.stopped = outcome.failure;
                for (qsizetype j = i; j < orders.size(); ++j)
                    report.failed.append(nameOf(orders[j]));
                break;
            }
            if (!outcome.sent) {
                report.failed.append(name + QStringLiteral(": ")
                    + (outcome.failure.isEmpty() ? QStringLiteral("the message was not sent.") : outcome.failure));
                continue;
            }
            db.transact([&] {
                advanceContactRecord(db, step, today);
                completeTask(db, o.did);
            });
            ++report.done;
        } catch (const std::exception& e) {
            report.failed.append(name + QStringLiteral(": ") + messageOf(e));
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return report;
}

TaskSmsWindow::TaskSmsWindow(mainwindow::MainContext& c) : c_(c)
{
}

TaskSmsWindow::~TaskSmsWindow() = default;

SmsOutcome TaskSmsWindow::send(const SmsOrder& o)
{
    if (!window_) {
        auto window = std::make_unique<documents::TQORVAsmsDlg>(c_, c_.window, documents::smsHttpSettings());
        window->Quiet = true;
        window->SingleMessage = true;
        window->ToClient = true;
        window->SendAtOnce = false;
        window->MainList = false;
        window->Personalise = false;
        window->setWindowTitle(QString());
        try {
            window->FormCreate();
        } catch (const std::exception& e) {
            return {false, messageOf(e), true};
        }
        window_ = std::move(window);
    }
    const documents::SmsService* service = window_->service();
    if (!service || !service->isReady())
        return {false, window_->failure(), true};
    documents::TQORVAsmsDlg& sms = *window_;
    sms.Recipients = o.number;
    sms.RecipientName = o.recipientName;
    sms.clientPropertyId = o.propertyId;
    sms.clientNameId = o.nameId;
    sms.setMessage(o.text);
    sms.setFrom(o.representative);
    if (sms.BtnSendSMSClick())
        return {true, {}, false};
    return {false, sms.failure(), sms.service()->unreachable()};
}

QList<ExportedTask> exportedTasks(db::Database& db, const QList<qint64>& listed, const QDate& today)
{
    QList<ExportedTask> out;
    for (const TaskRow& t : taskRows(db, listed)) {
        if (!t.THISDAY.isValid() || t.THISDAY < today || t.COMPLETED || t.SYNCACTION.toInteger() == 9)
            continue;
        ExportedTask e;
        e.did = t.did;
        office::CalendarItem& i = e.item;
        i.kind = office::CalendarItem::Kind::Task;
        i.uid = QStringLiteral("quandrel-task-%1").arg(t.did);
        i.due = t.THISDAY;
        i.description = t.ACTIVITY;
        i.summary = t.ACTION + QStringLiteral("- ") + foundation::ProperCase(t.ACTIVITY);
        i.categories = {QStringLiteral("Quandrel client")};
        // Highest 1, High 3, Normal 5, Low 7, Lowest 9; none for a task without a priority.
        if (!t.PRIORITY.isNull() && t.PRIORITY.toInteger() >= 0 && t.PRIORITY.toInteger() <= 4)
            i.priority = 9 - 2 * static_cast<int>(t.PRIORITY.toInteger());
        out.append(e);
    }
    return out;
}

void markExported(db::Database& db, const QList<ExportedTask>& tasks)
{
    db.transact([&] {
        for (const ExportedTask& t : tasks)
            mainwindow::updateRows(
                db, QStringLiteral("task"), QStringLiteral("DID"), t.did, {{QStringLiteral("SYNCACTION"), 9}});
    });
}

office::CalendarItem appointmentFor(db::Database& db, const Value& nameId, const QDateTime& now)
{
    office::CalendarItem i;
    i.kind = office::CalendarItem::Kind::Event;
    i.uid = QStringLiteral("quandrel-appointment-%1-%2")
                .arg(nameId.toInteger())
                .arg(now.toString(QStringLiteral("yyyyMMddHHmmss")));
    QString body;
    for (const char* line : {"NAME 1", "NAME 2", "NAME 3", "NAME 4"})
        body += personField(db, nameId, line) + QLatin1Char('\n');
    body += QStringLiteral(" - Home Ph:") + personField(db, nameId, "HOME") + QLatin1Char('\n');
    body += QStringLiteral(" - Email:") + personField(db, nameId, "EMAIL") + QLatin1Char('\n');
    body += QStringLiteral(" - Mobile:") + personField(db, nameId, "MOBILE");
    i.description = body;
    i.summary = foundation::FlipSurnameFirst(personField(db, nameId, "NAME 1")).name;
    // The next half hour, as a calendar program offers a new appointment.
    const QTime t = now.time();
    QDateTime start(now.date(), QTime(t.hour(), t.minute() < 30 ? 30 : 0));
    if (t.minute() >= 30)
        start = start.addSecs(3600);
    i.start = start;
    i.minutes = 30;
    return i;
}

} // namespace q::contacts_diary
