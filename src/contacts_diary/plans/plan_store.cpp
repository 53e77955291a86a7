#include "contacts_diary/plans/plan_store.h"

#include "contacts_diary/diary/tasks.h"
#include "contacts_diary/plans/plan_engine.h"
#include "foundation/plans/interval.h"
#include "foundation/text/strings.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/db/database.h"
#include "platform/db/storage.h"

#include <QHash>

#include <optional>

namespace q::contacts_diary {

namespace {

const db::TableDef& def(db::Database& db, const char* table)
{
    return db.catalogue().get(QString::fromLatin1(table));
}

// The file name of a document, whichever slash its folder was written with.
QString fileNameOnly(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return cut < 0 ? path : path.mid(cut + 1);
}

// The address of a re-dated task: "3/12 Smith Street", "12 Smith Street"; no suburb.
QString shortAddress(const QString& unit, const QString& number, const QString& street)
{
    if (!trimBlanks(unit).isEmpty())
        return foundation::UnpadNumber(unit) + u'/' + foundation::UnpadNumber(number) + u' ' + street;
    return foundation::UnpadNumber(number) + u' ' + street;
}

void insertStep(db::Database& db, const QString& plan, const PlanStep& s, const Value& sequence)
{
    mainwindow::insertRow(db, QStringLiteral("cycle"),
        {{QStringLiteral("NAME"), plan}, {QStringLiteral("CONTACT"), s.CONTACT}, {QStringLiteral("ACTION"), s.ACTION},
            {QStringLiteral("LETTER"), s.LETTER}, {QStringLiteral("ACTIVITY"), s.ACTIVITY},
            {QStringLiteral("EVENTOWNER"), s.EVENTOWNER}, {QStringLiteral("SEQUENCE"), sequence}});
}

QDate sequenceOf(const QString& timing)
{
    return foundation::IntervalToDate(timing, dayZero());
}

// The first row of a statement, each column by name; none when it gives no row.
std::optional<QHash<QString, Value>> firstRow(db::Database& db, const QString& sql, const QList<Value>& values)
{
    db::Statement st = db.prepare(sql);
    for (int i = 0; i < values.size(); ++i)
        st.bind(i + 1, values[i]);
    if (!st.step())
        return std::nullopt;
    QHash<QString, Value> row;
    for (int c = 0; c < st.columnCount(); ++c)
        row.insert(upperAscii(st.columnName(c)), st.value(c));
    return row;
}

} // namespace

QStringList contactTimings()
{
    return {QStringLiteral("1 day"), QStringLiteral("2 days"), QStringLiteral("3 days"), QStringLiteral("4 days"),
        QStringLiteral("5 days"), QStringLiteral("6 days"), QStringLiteral("1 week"), QStringLiteral("2 weeks"),
        QStringLiteral("3 weeks"), QStringLiteral("1 Month"), QStringLiteral("2 Months"), QStringLiteral("3 Months"),
        QStringLiteral("4 Months"), QStringLiteral("5 Months"), QStringLiteral("6 Months"), QStringLiteral("7 Months"),
        QStringLiteral("8 Months"), QStringLiteral("9 Months"), QStringLiteral("10 Months"),
        QStringLiteral("11 Months"), QStringLiteral("1 Year"), QStringLiteral("2 Years"), QStringLiteral("3 Years")};
}

QStringList eventOwnerRoles()
{
    return {QStringLiteral("Office or Assistant"), QStringLiteral("Appraising representative"),
        QStringLiteral("Listing representative"), QStringLiteral("Selling representative"),
        QStringLiteral("Representative rep")};
}

QStringList planNames(db::Database& db)
{
    return db.texts(QStringLiteral("SELECT NAME FROM %1 WHERE NAME IS NOT NULL ORDER BY NAME, rowid")
                        .arg(db.qualified("cyclename")));
}

QList<PlanStep> planSteps(db::Database& db, const QString& plan)
{
    QList<PlanStep> steps;
    db::Statement st = db.prepare(QStringLiteral("SELECT CONTACT, ACTION, LETTER, ACTIVITY, EVENTOWNER FROM %1 "
                                                 "WHERE upper(NAME) = ? ORDER BY SEQUENCE, rowid")
                                      .arg(db.qualified("cycle")));
    st.bind(1, upperAscii(plan));
    while (st.step())
        steps.append({st.value(0).toText(), st.value(1).toText(), st.value(2).toText(), st.value(3).toText(),
            st.value(4).toText()});
    return steps;
}

QString storedPlanName(const QString& name)
{
    return upperAscii(trimBlanks(name));
}

PlanNameProblem newPlanNameProblem(db::Database& db, const QString& name)
{
    const QString stored = storedPlanName(name);
    if (stored.isEmpty())
        return PlanNameProblem::Empty;
    if (stored.size() > PlanNameSize)
        return PlanNameProblem::TooLong;
    // A plan of either name could never be applied: choosing it removes the client's plan instead.
    if (stored == plan_name::Delete || stored == upperAscii(plan_name::Remove))
        return PlanNameProblem::Kept;
    const qint64 taken
        = db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE upper(NAME) = ?").arg(db.qualified("cyclename")),
                {stored})
              .toInteger();
    return taken > 0 ? PlanNameProblem::Taken : PlanNameProblem::None;
}

QString planNameMessage(PlanNameProblem problem)
{
    switch (problem) {
    case PlanNameProblem::None:
        break;
    case PlanNameProblem::Empty:
        return QStringLiteral("You must give the new plan a name.");
    case PlanNameProblem::TooLong:
        return QStringLiteral("A plan name may hold at most %1 characters.").arg(PlanNameSize);
    case PlanNameProblem::Kept:
        return QStringLiteral("This name is kept for removing a client's plan. Please enter another name.");
    case PlanNameProblem::Taken:
        return QStringLiteral("This name is not unique. Please enter another name.");
    }
    return {};
}

void createPlan(db::Database& db, const QString& name)
{
    db.transact([&] {
        const PlanNameProblem problem = newPlanNameProblem(db, name);
        if (problem != PlanNameProblem::None)
            throw Error(planNameMessage(problem));
        const QString plan = storedPlanName(name);
        mainwindow::insertRow(db, QStringLiteral("cycle"), {{QStringLiteral("NAME"), plan}});
        mainwindow::insertRow(db, QStringLiteral("cyclename"), {{QStringLiteral("NAME"), plan}});
    });
}

void savePlanAs(db::Database& db, const QString& name, const QList<PlanStep>& steps)
{
    checkTimings(steps);
    db.transact([&] {
        const PlanNameProblem problem = newPlanNameProblem(db, name);
        if (problem != PlanNameProblem::None)
            throw Error(planNameMessage(problem));
        const QString plan = storedPlanName(name);
        for (const PlanStep& s : steps)
            insertStep(db, plan, s, sequenceOf(s.CONTACT));
        mainwindow::insertRow(db, QStringLiteral("cyclename"), {{QStringLiteral("NAME"), plan}});
    });
}

void checkTimings(const QList<PlanStep>& steps)
{
    for (int i = 0; i < steps.size(); ++i) {
        try {
            (void)sequenceOf(steps[i].CONTACT);
        } catch (const Error&) {
            throw Error(QStringLiteral("The timing \"%1\" of step %2 cannot be read. Give a number and then day, week, "
                                       "month or year, such as 2 weeks.")
                            .arg(steps[i].CONTACT)
                            .arg(i + 1));
        }
    }
}

PlanSave savePlan(db::Database& db, const QString& plan, const QList<PlanStep>& steps, bool modified,
    const QDate& today, int CurrentBranch, const RedateProgress& progress)
{
    const QString name = upperAscii(plan);
    checkTimings(steps);
    PlanSave done;
    db.transact([&] {
        if (modified) {
            done = redatePlan(db, name, steps, today, CurrentBranch, progress);
            db.exec(QStringLiteral("DELETE FROM %1 WHERE upper(NAME) = ?").arg(db.qualified("cycle")), {name});
            for (const PlanStep& s : steps)
                insertStep(db, name, s, sequenceOf(s.CONTACT));
            db.noteWrite(def(db, "cycle"), true);
            return;
        }
        // The steps as stored, each with its offset again (another workstation may have written them).
        QList<std::pair<qint64, QString>> stored;
        db::Statement st
            = db.prepare(QStringLiteral("SELECT rowid, CONTACT FROM %1 WHERE upper(NAME) = ? ORDER BY rowid")
                             .arg(db.qualified("cycle")));
        st.bind(1, name);
        while (st.step())
            stored.append({st.integer(0), st.value(1).toText()});
        st.reset();
        QList<PlanStep> timings;
        for (const auto& [rowid, contact] : std::as_const(stored))
            timings.append({contact, {}, {}, {}, {}});
        checkTimings(timings);
        const db::FieldDef& sequence = *def(db, "cycle").field(QStringLiteral("SEQUENCE"));
        for (const auto& [rowid, contact] : std::as_const(stored))
            db.exec(QStringLiteral("UPDATE %1 SET SEQUENCE = ? WHERE rowid = ?").arg(db.qualified("cycle")),
                {db::toStorage(sequence, sequenceOf(contact)), rowid});
        db.noteWrite(def(db, "cycle"), true);
    });
    return done;
}

Value redatedStepRep(const QString& role, const std::function<Value(const QString&)>& agency,
    const Value& responsibleRep, int CurrentBranch)
{
    const auto own = [&](const char* agencyField) {
        const Value v = agency(QString::fromLatin1(agencyField));
        return !v.isNull() && v.toInteger() == CurrentBranch;
    };
    const auto rep = [&](const char* field) { return agency(QString::fromLatin1(field)); };
    if (role == u"Appraising representative")
        return rep("APPRAISEDBY1");
    if (role == u"Listing representative") {
        if (own("AGENTID") && !rep("REPID").isNull())
            return rep("REPID");
        if (own("SELLAID"))
            return rep("SELLREPID");
        return {};
    }
    if (role == u"Selling representative") {
        if (own("SELLAID") && !rep("SELLREPID").isNull())
            return rep("SELLREPID");
        if (own("AGENTID"))
            return rep("REPID");
        return {};
    }
    if (role == u"Representative rep")
        return responsibleRep;
    return {};
}

PlanSave redatePlan(db::Database& db, const QString& plan, const QList<PlanStep>& steps, const QDate& today,
    int CurrentBranch, const RedateProgress& progress)
{
    const QString name = upperAscii(plan);
    struct Client {
        Value id, nameId, firstContact;
    };
    QList<Client> clients;
    {
        db::Statement st = db.prepare(QStringLiteral("SELECT ID, NAMEID, \"FIRST CONTACT\" FROM %1 WHERE "
                                                     "upper(\"CYCLE DESCRIPTION\") = ?1 OR upper(\"ACTION PLAN 1\") = "
                                                     "?1 OR upper(\"ACTION PLAN 2\") = ?1 ORDER BY rowid")
                                          .arg(db.qualified("activity")));
        st.bind(1, name);
        while (st.step())
            clients.append({st.value(0), st.value(1), st.value(2)});
    }

    QHash<qint64, QString> repNames;
    const auto ownerName = [&](const Value& repId) {
        if (repId.isNull())
            return QStringLiteral("Office");
        const qint64 id = repId.toInteger();
        if (!repNames.contains(id)) {
            const Value rep = db.scalar(
                QStringLiteral("SELECT REP FROM %1 WHERE REPID = ? ORDER BY rowid").arg(db.qualified("reps")), {id});
            repNames.insert(id, rep.toText().isEmpty() ? QStringLiteral("Office") : rep.toText());
        }
        return repNames.value(id);
    };

    PlanSave done;
    const QString tasks = db.qualified("task");
    for (int i = 0; i < clients.size(); ++i) {
        if (progress)
            progress(i, static_cast<int>(clients.size()));
        const Client& client = clients[i];
        // The start: the first contact, else the start the plan's tasks were written from. A client with neither
        // keeps his tasks: a start of day zero would put every step in the past and leave him none.
        Value start = client.firstContact;
        if (start.isNull())
            start = db.scalar(QStringLiteral("SELECT STARTDATE FROM %1 WHERE ID = ? AND upper(PROJECT) = ? AND "
                                             "STARTDATE IS NOT NULL ORDER BY DID, rowid")
                                  .arg(tasks),
                {client.id, name});
        if (start.isNull()) {
            ++done.skipped;
            continue;
        }
        const QDate from = start.toDate();
        const int removed = db.exec(
            QStringLiteral("DELETE FROM %1 WHERE ID = ? AND upper(PROJECT) = ?").arg(tasks), {client.id, name});
        if (removed > 0)
            db.noteWrite(def(db, "task"), true);
        done.removed += removed;

        const auto property = firstRow(db,
            QStringLiteral("SELECT UNIT, NUMBER, STREET FROM %1 WHERE ID = ? ORDER BY rowid")
                .arg(db.qualified("property")),
            {client.id});
        const auto agency = firstRow(db,
            QStringLiteral(
                "SELECT AGENTID, REPID, SELLAID, SELLREPID, APPRAISEDBY1 FROM %1 WHERE ID = ? ORDER BY rowid")
                .arg(db.qualified("agency")),
            {client.id});
        const auto person = firstRow(db,
            QStringLiteral("SELECT HOME, RESPONSIBLEREPID FROM %1 WHERE NAMEID = ? ORDER BY rowid")
                .arg(db.qualified("name")),
            {client.nameId});
        const Value mailName = db.scalar(
            QStringLiteral("SELECT FULLNAMES FROM %1 WHERE NAMEID = ? ORDER BY rowid").arg(db.qualified("mailaddr")),
            {client.nameId});
        const auto field = [](const std::optional<QHash<QString, Value>>& row, const char* name) {
            return row ? row->value(QString::fromLatin1(name)) : Value();
        };
        const QString address = shortAddress(
            field(property, "UNIT").toText(), field(property, "NUMBER").toText(), field(property, "STREET").toText());

        bool nextSet = false;
        for (const PlanStep& step : steps) {
            if (trimBlanks(step.CONTACT).isEmpty())
                continue;
            const QDate due = stepDate(step.CONTACT, from);
            const QString owner = ownerName(redatedStepRep(
                step.EVENTOWNER, [&](const QString& f) { return agency ? agency->value(f) : Value(); },
                field(person, "RESPONSIBLEREPID"), CurrentBranch));
            if (due < today)
                continue;
            DatedTask t;
            t.THISDAY = due;
            t.ACTION = step.ACTION;
            t.ACTIVITY = upperAscii(step.ACTION) == u"SMS"
                ? step.ACTIVITY
                : step.ACTIVITY + QStringLiteral("  ") + mailName.toText() + QStringLiteral(" of ") + address;
            t.LETTER = fileNameOnly(step.LETTER);
            t.PHONE = field(person, "HOME").toText();
            t.NAMEID = client.nameId;
            t.STARTDATE = from;
            t.TASK_OWNER = owner;
            t.PROJECT = name;
            t.ID = client.id;
            addTask(db, t);
            ++done.written;
            if (!nextSet && due > from) {
                nextSet = true;
                mainwindow::updateRows(db, QStringLiteral("activity"), QStringLiteral("ID"), client.id,
                    {{QStringLiteral("NEXT ACTIVITY"), step.ACTION}, {QStringLiteral("NEXT CONTACT"), due}});
            }
        }
        ++done.clients;
    }
    if (progress)
        progress(static_cast<int>(clients.size()), static_cast<int>(clients.size()));
    return done;
}

int deletePlan(db::Database& db, const QString& plan)
{
    const QString name = upperAscii(plan);
    int removed = 0;
    db.transact([&] {
        removed = db.exec(QStringLiteral("DELETE FROM %1 WHERE upper(PROJECT) = ?").arg(db.qualified("task")), {name});
        db.exec(QStringLiteral("DELETE FROM %1 WHERE upper(NAME) = ?").arg(db.qualified("cycle")), {name});
        db.exec(QStringLiteral("DELETE FROM %1 WHERE upper(NAME) = ?").arg(db.qualified("cyclename")), {name});
        for (const char* t : {"task", "cycle", "cyclename"})
            db.noteWrite(def(db, t), true);
    });
    return removed;
}

} // namespace q::contacts_diary
