#include "contacts_diary/plans/contact_record.h"

#include "contacts_diary/diary/tasks.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "mainwindow/pages/rules/sheet_actions.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/db/storage.h"
#include "platform/office/calendar.h"

#include <QLocale>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace q::contacts_diary {

using mainwindow::MainContext;
using mainwindow::MainData;

namespace {

bool hasProperty(MainData& d)
{
    return d.propertyTable.isOpen() && !d.propertyTable.isEmpty();
}

// The contact record in edit, on the current property's row, or a new row for it.
db::Table& recordInEdit(MainData& d)
{
    db::Table& a = d.ActivityTable;
    if (!a.isOpen())
        a.open();
    if (!a.isEditing()) {
        if (a.isEmpty())
            a.insert();
        else
            a.edit();
    }
    const Value id = d.propertyTable.value(QStringLiteral("ID"));
    const Value nameId = d.propertyTable.value(QStringLiteral("NAMEID"));
    if (a.value(QStringLiteral("ID")) != id)
        a.setValue(QStringLiteral("ID"), id);
    if (a.value(QStringLiteral("NAMEID")) != nameId)
        a.setValue(QStringLiteral("NAMEID"), nameId);
    return a;
}

PlanProtocol protocolFor(MainData& d, int slot)
{
    PlanProtocol p;
    p.PlanSlot = slot;
    p.ClientNameId = d.propertyTable.value(QStringLiteral("NAMEID")).toInteger();
    p.ClientPropertyId = d.propertyTable.value(QStringLiteral("ID")).toInteger();
    return p;
}

Value text(const QString& t)
{
    return trimBlanks(t).isEmpty() ? Value() : Value(t);
}

QDateTime startOf(const QDate& day)
{
    return QDateTime(day, QTime(0, 0));
}

} // namespace

bool isRemovalDate(const QDate& date)
{
    return date == QDate(1900, 1, 1) || date == QDate(1900, 12, 30);
}

void ensureContactRecord(MainData& d)
{
    if (!hasProperty(d))
        return;
    recordInEdit(d).post();
}

QString savedSlotPlan(MainData& d, int slot)
{
    const QString field = planSlotField(slot);
    if (field.isEmpty() || !hasProperty(d))
        return {};
    db::Database& db = d.db();
    return db
        .scalar(QStringLiteral("SELECT \"%1\" FROM %2 WHERE ID = ? ORDER BY rowid LIMIT 1")
                    .arg(field, db.qualified("activity")),
            {d.propertyTable.value(QStringLiteral("ID"))})
        .toText();
}

void restoreSlotPlan(MainData& d, int slot)
{
    db::Table& a = d.ActivityTable;
    const QString field = planSlotField(slot);
    if (field.isEmpty() || !a.isOpen() || !a.isEditing())
        return;
    const Value saved = text(savedSlotPlan(d, slot));
    if (a.value(field) != saved)
        a.setValue(field, saved);
}

namespace {

// The record's change that goes with a run (the slot naming its new plan, or cleared) and the run itself are one
// transaction: a run that fails, on a step timing that cannot be read or a diary busy elsewhere, leaves the record
// and the tasks as they were, and the record is shown as stored.
PlanRun runWithRecord(
    MainContext& c, PlanProtocol& p, const mainwindow::FieldValues& change, const QString& plan, const QDateTime& start)
{
    MainData& d = c.data;
    db::Table& a = d.ActivityTable;
    // What was typed into the record's other boxes is saved on its own; the slot's choice goes with the run.
    if (a.isOpen() && a.isEditing()) {
        restoreSlotPlan(d, p.PlanSlot);
        a.post();
    }
    try {
        PlanRun run;
        d.db().transact([&] {
            db::Table& r = recordInEdit(d);
            for (const auto& [field, value] : change)
                r.setValue(field, value);
            r.post();
            run = AdjustPlan(c, plan, start, p);
        });
        return run;
    } catch (...) {
        if (a.isOpen()) {
            a.cancel();
            a.refresh();
        }
        throw;
    }
}

} // namespace

PlanRun applySlotPlan(MainContext& c, int slot, const QString& plan, const QDate& start)
{
    MainData& d = c.data;
    if (!hasProperty(d) || planSlotField(slot).isEmpty())
        return {};
    PlanProtocol p = protocolFor(d, slot);
    p.OldPlanName = savedSlotPlan(d, slot);
    return runWithRecord(c, p, {{planSlotField(slot), plan}}, plan, startOf(start));
}

PlanRun removeSlotPlan(MainContext& c, int slot)
{
    MainData& d = c.data;
    if (!hasProperty(d))
        return {};
    PlanProtocol p = protocolFor(d, slot);
    p.OldPlanName = savedSlotPlan(d, slot);
    mainwindow::FieldValues change {
        {QStringLiteral("NEXT ACTIVITY"), Value()}, {QStringLiteral("NEXT CONTACT"), Value()}};
    if (!planSlotField(slot).isEmpty())
        change.append({planSlotField(slot), Value()});
    return runWithRecord(c, p, change, plan_name::Delete, q::now());
}

PlanRun moveFirstPlan(MainContext& c, const QDate& start)
{
    MainData& d = c.data;
    const QString plan = savedSlotPlan(d, 1);
    if (trimBlanks(plan).isEmpty())
        return {};
    PlanProtocol p = protocolFor(d, 1);
    p.OldPlanName = plan;
    return AdjustPlan(c, plan, startOf(start), p);
}

PlanRun applyAppraisalPlan(MainContext& c, const QString& plan, const QDate& appraisedOn)
{
    MainData& d = c.data;
    if (!hasProperty(d) || trimBlanks(plan).isEmpty())
        return {};
    // The plan goes into the first slot, whose plan is the one it replaces.
    PlanProtocol p = protocolFor(d, 1);
    p.OldPlanName = savedSlotPlan(d, 1);
    return runWithRecord(
        c, p, {{QStringLiteral("CYCLE DESCRIPTION"), QStringLiteral("Appraisal")}}, plan, startOf(appraisedOn));
}

// --- the next contact

QString nextContactText(const QString& notes)
{
    return QStringLiteral("Next contact - ") + notes;
}

QDate contactAgainDate(int choice, const QDate& today)
{
    static const int days[] = {1, 2, 7, 14, 30};
    if (choice >= 0 && choice < 5)
        return today.addDays(days[choice]);
    return {1900, 1, 1};
}

namespace {

// The text of a next-contact task as the task table stores it, without trailing blanks and cut to the field's
// size: the tasks are found again by exactly that text ("Next contact -" for empty notes).
QString storedNextContactText(db::Database& db, const QString& notes)
{
    const db::FieldDef* activity = db.catalogue().get(QStringLiteral("task")).field(QStringLiteral("ACTIVITY"));
    return db::toStorage(*activity, nextContactText(notes)).toText();
}

} // namespace

bool keepNextContactTask(MainData& d, const QDate& date, const QString& notes, const std::function<QString()>& owner)
{
    if (!hasProperty(d))
        return false;
    db::Database& db = d.db();
    const Value id = d.propertyTable.value(QStringLiteral("ID"));
    const QString activity = storedNextContactText(db, notes);
    if (mainwindow::activityIN(db, id, activity, date) || isRemovalDate(date) || !date.isValid())
        return false;
    const Value nameId = d.propertyTable.value(QStringLiteral("NAMEID"));
    DatedTask t;
    t.THISDAY = date;
    t.ACTIVITY = activity;
    t.PHONE
        = db.scalar(
                QStringLiteral("SELECT HOME FROM %1 WHERE NAMEID = ? ORDER BY rowid LIMIT 1").arg(db.qualified("name")),
                {nameId})
              .toText();
    t.NAMEID = nameId;
    t.TASK_OWNER = owner ? owner() : QStringLiteral("Office");
    t.ID = id;
    addTask(db, t);
    return true;
}

void setNextContact(MainData& d, const QDate& date, const QString& activity)
{
    if (!hasProperty(d))
        return;
    db::Table& a = recordInEdit(d);
    a.setValue(QStringLiteral("NEXT CONTACT"), date.isValid() ? Value(date) : Value());
    a.setValue(QStringLiteral("NEXT ACTIVITY"), date.isValid() ? text(activity) : Value());
    a.post();
}

int removeNextContactTasks(MainData& d, const QString& notes)
{
    if (!hasProperty(d))
        return 0;
    db::Database& db = d.db();
    const Value id = d.propertyTable.value(QStringLiteral("ID"));
    const QString activity = storedNextContactText(db, notes);
    const int n = static_cast<int>(db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE ID = ? AND ACTIVITY = ? "
                                                            "COLLATE BINARY")
                                                 .arg(db.qualified("task")),
                                         {id, activity})
                                       .toInteger());
    mainwindow::activityIN(db, id, activity, QDate(1900, 1, 1));
    return n;
}

// --- notes, birthdays, appointments

QString notesStamp(const QDateTime& now)
{
    return QLocale().toString(now, QStringLiteral("dddd, MMMM d, yyyy, h:mm ap")) + QStringLiteral("\n");
}

void saveAsLastContact(MainData& d, const QDateTime& now)
{
    if (!hasProperty(d))
        return;
    db::Table& a = recordInEdit(d);
    if (a.value(QStringLiteral("FIRST CONTACT")).isNull())
        a.setValue(QStringLiteral("FIRST CONTACT"), now.date());
    a.setValue(QStringLiteral("LAST CONTACT"), now.date());
    a.post();
}

int removeBirthdayReminders(MainData& d, const QString& name)
{
    if (!hasProperty(d))
        return 0;
    db::Database& db = d.db();
    const QString person = upperAscii(name.left(80));
    // The texts the reminders are written with: the name in capitals, the age, and which day it is.
    const QRegularExpression reminder(
        u'^' + QRegularExpression::escape(person) + QStringLiteral(" -?\\d+ Birthday (today|next week) \\("));
    const QString tasks = db.qualified("task");
    int removed = 0;
    db.transact([&] {
        QList<qint64> gone;
        db::Statement st = db.prepare(
            QStringLiteral("SELECT rowid, ACTIVITY FROM %1 WHERE ID = ? AND ACTIVITY LIKE ? ESCAPE '\\'").arg(tasks));
        st.bind(1, d.propertyTable.value(QStringLiteral("ID")));
        st.bind(2, mainwindow::likeStart(person + u' '));
        while (st.step())
            if (reminder.match(st.value(1).toText()).hasMatch())
                gone.append(st.integer(0));
        st.reset();
        for (const qint64 rowid : std::as_const(gone))
            removed += db.exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(tasks), {rowid});
        if (removed > 0)
            db.noteWrite(db.catalogue().get(QStringLiteral("task")), true);
    });
    return removed;
}

office::CalendarItem appointmentFor(MainData& d, const QDateTime& now)
{
    office::CalendarItem item;
    item.kind = office::CalendarItem::Kind::Event;
    item.uid = QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("@quandrel");
    item.start = QDateTime(now.date(), QTime(now.time().hour(), 0)).addSecs(3600);
    item.minutes = 30;
    if (!hasProperty(d))
        return item;
    db::Database& db = d.db();
    db::Table& p = d.propertyTable;
    const QString address = mainwindow::listAddress(p.value(QStringLiteral("UNIT")).toText(),
        p.value(QStringLiteral("NUMBER")).toText(), p.value(QStringLiteral("STREET")).toText());
    const Value nameId = p.value(QStringLiteral("NAMEID"));
    const QString fullNames = db.scalar(QStringLiteral("SELECT FULLNAMES FROM %1 WHERE NAMEID = ? ORDER BY rowid "
                                                       "LIMIT 1")
                                            .arg(db.qualified("mailaddr")),
                                    {nameId})
                                  .toText();
    QString home, email;
    {
        db::Statement st
            = db.prepare(QStringLiteral("SELECT HOME, EMAIL FROM %1 WHERE NAMEID = ? ORDER BY rowid LIMIT 1")
                             .arg(db.qualified("name")));
        st.bind(1, nameId);
        if (st.step()) {
            home = st.value(0).toText();
            email = st.value(1).toText();
        }
    }
    item.summary = address;
    item.location = trimBlanks(address + u' ' + p.value(QStringLiteral("SUBURB")).toText());
    item.description
        = address + u'\n' + fullNames + QStringLiteral("\n - Home Ph:") + home + QStringLiteral("\n - Email:") + email;
    return item;
}

} // namespace q::contacts_diary
