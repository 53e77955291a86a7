#include "contacts_diary/plans/plan_engine.h"

#include "contacts_diary/diary/tasks.h"
#include "foundation/plans/interval.h"
#include "foundation/text/strings.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/db/database.h"
#include "platform/db/storage.h"

#include <QHash>

#include <optional>

namespace q::contacts_diary {

namespace {

using mainwindow::FieldValues;

QString planName(const QString& name)
{
    return upperAscii(name).left(50);
}

struct Step {
    QString CONTACT, ACTION, LETTER, ACTIVITY, EVENTOWNER;
};

// The steps of a plan in the order the table yields them.
QList<Step> planSteps(db::Database& db, const QString& plan)
{
    QList<Step> steps;
    if (plan.isEmpty())
        return steps;
    db::Statement st = db.prepare(QStringLiteral("SELECT CONTACT, ACTION, LETTER, ACTIVITY, EVENTOWNER FROM ")
        + db.qualified("cycle") + QStringLiteral(" WHERE UPPER(NAME) = ? ORDER BY rowid"));
    st.bind(1, plan);
    while (st.step())
        steps.append({st.value(0).toText(), st.value(1).toText(), st.value(2).toText(), st.value(3).toText(),
            st.value(4).toText()});
    return steps;
}

// What a run reads of the client: the property's address and agency row, the person and the mailing name.
struct Client {
    QString address;
    QString HOME, FULLNAMES;
    Value RESPONSIBLEREPID;
    Value AGENTID, REPID, SELLAID, SELLREPID, LISTAGENT1, LISTREP1, SELLAGENT1, SELLREP1, APPRAISEDBY1, APPRAISEDBY2;
};

Value rowValue(db::Database& db, const QString& sql, const Value& key)
{
    return db.scalar(sql, {key});
}

// "3/12 Smith Street Bayswater", "12 Smith Street Bayswater".
QString taskAddress(const QString& unit, const QString& number, const QString& street, const QString& suburb)
{
    const QString no = unit.trimmed().isEmpty()
        ? foundation::UnpadNumber(number)
        : foundation::UnpadNumber(unit) + u'/' + foundation::UnpadNumber(number);
    return no + u' ' + street + u' ' + suburb;
}

Client readClient(db::Database& db, const PlanProtocol& p)
{
    Client c;
    {
        db::Statement st = db.prepare(QStringLiteral("SELECT UNIT, NUMBER, STREET, SUBURB FROM ")
            + db.qualified("property") + QStringLiteral(" WHERE ID = ? ORDER BY rowid LIMIT 1"));
        st.bind(1, p.ClientPropertyId);
        if (st.step())
            c.address
                = taskAddress(st.value(0).toText(), st.value(1).toText(), st.value(2).toText(), st.value(3).toText());
    }
    {
        db::Statement st = db.prepare(
            QStringLiteral("SELECT AGENTID, REPID, SELLAID, SELLREPID, LISTAGENT1, LISTREP1, SELLAGENT1, SELLREP1, "
                           "APPRAISEDBY1, APPRAISEDBY2 FROM ")
            + db.qualified("agency") + QStringLiteral(" WHERE ID = ? ORDER BY rowid LIMIT 1"));
        st.bind(1, p.ClientPropertyId);
        if (st.step()) {
            Value* fields[] = {&c.AGENTID, &c.REPID, &c.SELLAID, &c.SELLREPID, &c.LISTAGENT1, &c.LISTREP1,
                &c.SELLAGENT1, &c.SELLREP1, &c.APPRAISEDBY1, &c.APPRAISEDBY2};
            for (int i = 0; i < 10; ++i)
                *fields[i] = st.value(i);
        }
    }
    {
        db::Statement st = db.prepare(QStringLiteral("SELECT HOME, RESPONSIBLEREPID FROM ") + db.qualified("name")
            + QStringLiteral(" WHERE NAMEID = ? ORDER BY rowid LIMIT 1"));
        st.bind(1, p.ClientNameId);
        if (st.step()) {
            c.HOME = st.value(0).toText();
            c.RESPONSIBLEREPID = st.value(1);
        }
    }
    c.FULLNAMES = rowValue(db,
        QStringLiteral("SELECT FULLNAMES FROM ") + db.qualified("mailaddr")
            + QStringLiteral(" WHERE NAMEID = ? ORDER BY rowid LIMIT 1"),
        p.ClientNameId)
                      .toText();
    return c;
}

// An agency field counts only when it holds a value other than 0 for a representative.
bool given(const Value& v)
{
    return !v.isNull() && !v.toText().trimmed().isEmpty();
}

class Owners {
public:
    Owners(db::Database& db, const Client& client, int branch) : db_(db), c_(client), branch_(branch) { }

    // The plan's default owner: later fields of the plan's list win when they are given.
    QString defaultOwner(const QString& plan)
    {
        std::optional<Value> id;
        const auto take = [&id](const Value& v) {
            if (given(v))
                id = v;
        };
        if (plan == plan_name::Sale) {
            if (own(c_.LISTAGENT1))
                take(c_.LISTREP1);
            if (own(c_.AGENTID))
                take(c_.REPID);
            if (own(c_.SELLAGENT1))
                take(c_.SELLREP1);
            if (own(c_.SELLAID))
                take(c_.SELLREPID);
        } else if (plan == plan_name::Appraisal) {
            for (const Value* v : {&c_.LISTREP1, &c_.REPID, &c_.RESPONSIBLEREPID, &c_.APPRAISEDBY2, &c_.APPRAISEDBY1})
                take(*v);
        } else {
            for (const Value* v : {&c_.APPRAISEDBY2, &c_.APPRAISEDBY1, &c_.RESPONSIBLEREPID, &c_.LISTREP1, &c_.REPID})
                take(*v);
        }
        return name(id);
    }

    // The owner of a step by the role its EVENTOWNER names; the plan's default for none.
    QString stepOwner(const QString& role, const QString& plan)
    {
        const QString r = upperAscii(role.trimmed());
        if (r.isEmpty()) {
            if (!default_)
                default_ = defaultOwner(plan);
            return *default_;
        }
        std::optional<Value> id;
        if (r == u"APPRAISING REPRESENTATIVE") {
            if (given(c_.APPRAISEDBY1))
                id = c_.APPRAISEDBY1;
        } else if (r == u"LISTING REPRESENTATIVE") {
            if (own(c_.AGENTID) && given(c_.REPID))
                id = c_.REPID;
        } else if (r == u"SELLING REPRESENTATIVE") {
            if (own(c_.SELLAID) && given(c_.SELLREPID))
                id = c_.SELLREPID;
            else if (own(c_.AGENTID) && given(c_.REPID))
                id = c_.REPID;
        } else if (r == u"REPRESENTATIVE REP") {
            if (given(c_.RESPONSIBLEREPID))
                id = c_.RESPONSIBLEREPID;
        }
        return name(id);
    }

private:
    bool own(const Value& agency) const { return given(agency) && agency.toInteger() == branch_; }

    // A representative's name; "Office" for none, and for an id that names nobody.
    QString name(const std::optional<Value>& id)
    {
        if (!id || id->toInteger() == 0)
            return QStringLiteral("Office");
        const qint64 key = id->toInteger();
        auto it = names_.find(key);
        if (it == names_.end()) {
            const QString rep = db_.scalar(QStringLiteral("SELECT REP FROM ") + db_.qualified("reps")
                                           + QStringLiteral(" WHERE REPID = ? ORDER BY rowid LIMIT 1"),
                                       {key})
                                    .toText();
            it = names_.insert(key, trimTrailingBlanks(rep).isEmpty() ? QStringLiteral("Office") : rep);
        }
        return *it;
    }

    db::Database& db_;
    const Client& c_;
    int branch_;
    std::optional<QString> default_;
    QHash<qint64, QString> names_;
};

// One task of the client's property, as a removal or move weighs it.
struct PropertyTask {
    qint64 rowid = 0;
    QString ACTIVITY, PROJECT;
    Value THISDAY, STARTDATE;
};

QList<PropertyTask> propertyTasks(db::Database& db, qint64 propertyId)
{
    QList<PropertyTask> out;
    db::Statement st = db.prepare(QStringLiteral("SELECT rowid, ACTIVITY, PROJECT, THISDAY, STARTDATE FROM ")
        + db.qualified("task") + QStringLiteral(" WHERE ID = ? ORDER BY ID, rowid"));
    st.bind(1, propertyId);
    while (st.step())
        out.append({st.integer(0), st.value(1).toText(), st.value(2).toText(), st.value(3, db::FieldType::Date),
            st.value(4, db::FieldType::Date)});
    return out;
}

// A task belongs to a plan when its PROJECT is the plan, or when it holds the text of one of the plan's steps and
// no other plan made it.
bool belongs(const PropertyTask& t, const QString& plan, const QList<Step>& steps)
{
    const QString project = upperAscii(t.PROJECT.trimmed());
    if (!project.isEmpty())
        return project == plan;
    for (const Step& s : steps)
        if (!s.ACTIVITY.isEmpty() && t.ACTIVITY.contains(s.ACTIVITY))
            return true;
    return false;
}

struct ContactRecord {
    bool exists = false;
    Value FIRST_CONTACT, NEXT_CONTACT;
    QString plans[3]; // CYCLE DESCRIPTION, ACTION PLAN 1, ACTION PLAN 2
};

ContactRecord readContactRecord(db::Database& db, qint64 propertyId)
{
    ContactRecord r;
    db::Statement st = db.prepare(
        QStringLiteral("SELECT \"FIRST CONTACT\", \"NEXT CONTACT\", \"CYCLE DESCRIPTION\", \"ACTION PLAN 1\", "
                       "\"ACTION PLAN 2\" FROM ")
        + db.qualified("activity") + QStringLiteral(" WHERE ID = ? ORDER BY rowid LIMIT 1"));
    st.bind(1, propertyId);
    if (st.step()) {
        r.exists = true;
        r.FIRST_CONTACT = st.value(0, db::FieldType::Date);
        r.NEXT_CONTACT = st.value(1, db::FieldType::Date);
        for (int i = 0; i < 3; ++i)
            r.plans[i] = st.value(2 + i).toText();
    }
    return r;
}

// Writes the client's contact record, adding it when the property has none.
void writeContactRecord(db::Database& db, const PlanProtocol& p, bool exists, const FieldValues& values)
{
    if (values.isEmpty())
        return;
    if (exists) {
        mainwindow::updateRows(db, QStringLiteral("activity"), QStringLiteral("ID"), p.ClientPropertyId, values);
        return;
    }
    FieldValues row {{QStringLiteral("NAMEID"), p.ClientNameId}, {QStringLiteral("ID"), p.ClientPropertyId}};
    row.append(values);
    mainwindow::insertRow(db, QStringLiteral("activity"), row);
}

int deleteTasks(db::Database& db, const QList<qint64>& rowids)
{
    if (rowids.isEmpty())
        return 0;
    db::Statement st
        = db.prepare(QStringLiteral("DELETE FROM ") + db.qualified("task") + QStringLiteral(" WHERE rowid = ?"));
    int n = 0;
    for (const qint64 id : rowids) {
        st.bind(1, id);
        n += st.exec();
        st.reset();
    }
    db.noteWrite(db.catalogue().get(QStringLiteral("task")), true);
    return n;
}

// The old plan's tasks of the property go, and the contact record forgets the plan: its next contact and
// activity, and the plan's name in the first slot and in the slot the run is for. Another plan named there stays,
// with its tasks; another slot that names the same plan is its caller's to clear.
int removePlan(db::Database& db, const PlanProtocol& p)
{
    if (p.OldPlanName.isEmpty())
        return 0;
    const QList<Step> steps = planSteps(db, p.OldPlanName);
    QList<qint64> gone;
    for (const PropertyTask& t : propertyTasks(db, p.ClientPropertyId))
        if (belongs(t, p.OldPlanName, steps))
            gone.append(t.rowid);
    const int removed = deleteTasks(db, gone);

    const ContactRecord record = readContactRecord(db, p.ClientPropertyId);
    if (record.exists) {
        FieldValues clear {{QStringLiteral("NEXT ACTIVITY"), Value()}, {QStringLiteral("NEXT CONTACT"), Value()}};
        for (int slot = 1; slot <= 3; ++slot)
            if ((slot == 1 || slot == p.PlanSlot) && planName(record.plans[slot - 1]) == p.OldPlanName)
                clear.append({planSlotField(slot), Value()});
        writeContactRecord(db, p, true, clear);
    }
    return removed;
}

QString fileNameOnly(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return cut < 0 ? path : path.mid(cut + 1);
}

void applyPlan(db::Database& db, const PlanProtocol& p, const QDateTime& start, int branch, PlanRun& run)
{
    const QList<Step> steps = planSteps(db, p.NewPlanName);
    // Every timing is read before anything is written, so a plan with a step that cannot be dated changes
    // nothing.
    QList<QDate> due;
    for (const Step& s : steps)
        due.append(s.CONTACT.trimmed().isEmpty() ? QDate() : stepDate(s.CONTACT, start.date()));

    run.removed = removePlan(db, p);
    if (steps.isEmpty())
        return;
    const Client client = readClient(db, p);
    Owners owners(db, client, branch);
    const QDate today = q::now().date();
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        if (!due[i].isValid())
            continue;
        run.TaskOwnerName = owners.stepOwner(s.EVENTOWNER, p.NewPlanName);
        if (due[i] < today)
            continue;
        DatedTask t;
        t.THISDAY = due[i];
        t.ACTION = s.ACTION;
        t.ACTIVITY = upperAscii(s.ACTION.trimmed()) == u"SMS"
            ? s.ACTIVITY
            : s.ACTIVITY + u' ' + client.FULLNAMES + QStringLiteral(" of ") + client.address;
        t.LETTER = fileNameOnly(s.LETTER);
        t.PHONE = client.HOME;
        t.NAMEID = p.ClientNameId;
        t.STARTDATE = start.date();
        t.TASK_OWNER = run.TaskOwnerName;
        t.PROJECT = p.NewPlanName;
        t.ID = p.ClientPropertyId;
        addTask(db, t);
        if (++run.written == 1) {
            const ContactRecord record = readContactRecord(db, p.ClientPropertyId);
            FieldValues values {{QStringLiteral("NEXT ACTIVITY"), s.ACTION}, {QStringLiteral("NEXT CONTACT"), due[i]}};
            if (!record.exists || record.FIRST_CONTACT.isNull())
                values.append({QStringLiteral("FIRST CONTACT"), start.date()});
            const QString field = planSlotField(p.PlanSlot);
            if (!field.isEmpty())
                values.append({field, p.NewPlanName});
            writeContactRecord(db, p, record.exists, values);
        }
    }
}

// Each of the plan's tasks moves by the distance between the new start and the start it was made from; a task
// that would fall before today, or that records no start, stays where it is.
void movePlan(db::Database& db, const PlanProtocol& p, const QDateTime& start, PlanRun& run)
{
    const QList<Step> steps = planSteps(db, p.NewPlanName);
    const QDate newStart = start.date();
    const QDate today = q::now().date();
    std::optional<qint64> firstShift;
    db::Statement update = db.prepare(QStringLiteral("UPDATE ") + db.qualified("task")
        + QStringLiteral(" SET THISDAY = ?, STARTDATE = ? WHERE rowid = ?"));
    for (const PropertyTask& t : propertyTasks(db, p.ClientPropertyId)) {
        if (!belongs(t, p.NewPlanName, steps) || t.STARTDATE.isNull() || t.THISDAY.isNull())
            continue;
        const qint64 shift = t.STARTDATE.toDate().daysTo(newStart);
        if (!firstShift)
            firstShift = shift;
        const QDate moved = nextWeekday(t.THISDAY.toDate().addDays(shift));
        if (moved < today)
            continue;
        update.bind(1, db::toSqlValue(moved));
        update.bind(2, db::toSqlValue(newStart));
        update.bind(3, t.rowid);
        update.exec();
        update.reset();
        ++run.moved;
    }
    if (run.moved > 0)
        db.noteWrite(db.catalogue().get(QStringLiteral("task")), true);
    if (!firstShift)
        return;
    const ContactRecord record = readContactRecord(db, p.ClientPropertyId);
    FieldValues values;
    if (!record.exists || record.FIRST_CONTACT.isNull())
        values.append({QStringLiteral("FIRST CONTACT"), newStart});
    if (record.exists && !record.NEXT_CONTACT.isNull())
        values.append({QStringLiteral("NEXT CONTACT"), record.NEXT_CONTACT.toDate().addDays(*firstShift)});
    writeContactRecord(db, p, record.exists, values);
}

} // namespace

QString planSlotField(int slot)
{
    switch (slot) {
    case 1:
        return QStringLiteral("CYCLE DESCRIPTION");
    case 2:
        return QStringLiteral("ACTION PLAN 1");
    case 3:
        return QStringLiteral("ACTION PLAN 2");
    default:
        return {};
    }
}

QDate nextWeekday(const QDate& date)
{
    switch (date.dayOfWeek()) {
    case Qt::Saturday:
        return date.addDays(2);
    case Qt::Sunday:
        return date.addDays(1);
    default:
        return date;
    }
}

QDate stepDate(const QString& timing, const QDate& start)
{
    return nextWeekday(foundation::IntervalToDate(timing, start));
}

PlanRun storetasks(db::Database& db, PlanProtocol& protocol, const QDateTime& PlanStartDate, int CurrentBranch)
{
    protocol.NewPlanName = planName(protocol.NewPlanName);
    protocol.OldPlanName = planName(protocol.OldPlanName);
    PlanRun run;
    db.transact([&] {
        if (protocol.NewPlanName == plan_name::Delete)
            run.removed = removePlan(db, protocol);
        else if (protocol.NewPlanName != protocol.OldPlanName)
            applyPlan(db, protocol, PlanStartDate, CurrentBranch, run);
        else
            movePlan(db, protocol, PlanStartDate, run);
    });
    return run;
}

PlanRun AdjustPlan(mainwindow::MainContext& c, const QString& name, const QDateTime& start, PlanProtocol& protocol)
{
    protocol.NewPlanName = name.left(50);
    mainwindow::BusyCursor busy;
    mainwindow::MainData& d = c.data;
    // The contact record's own edit is saved first: the run writes the same row.
    if (d.ActivityTable.isOpen() && d.ActivityTable.isEditing())
        d.ActivityTable.post();
    const PlanRun run = storetasks(d.db(), protocol, start, c.session.CurrentBranch);
    for (db::DataSet* ds : {static_cast<db::DataSet*>(&d.ActivityTable), static_cast<db::DataSet*>(&d.ALLtasks),
             static_cast<db::DataSet*>(&d.ClientTasks)})
        if (ds->isOpen())
            ds->refresh();
    return run;
}

} // namespace q::contacts_diary
