#pragma once
// The action plans as the plan editor keeps them: a plan is its name in `cyclename` and its steps in `cycle`. The
// editor holds the steps of one plan in memory while they are edited; a save writes them, with each step's offset
// in days (SEQUENCE), and re-dates the diary of every client who has the plan, all in one transaction. Every
// timing is read before anything is written, so a step whose timing cannot be read leaves the plan, and the
// clients' tasks, as they were.
#include "platform/base/value.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace q::db {
class Database;
}

namespace q::contacts_diary {

// What a step may say in the editor's lists.
QStringList contactTimings(); // "1 day" ... "3 Years"
QStringList eventOwnerRoles(); // "Office or Assistant", "Appraising representative" ...

// One step of a plan.
struct PlanStep {
    QString CONTACT; // the timing, "2 WEEKS"
    QString ACTION; // the kind of task, "Phone"
    QString LETTER; // the document's file name, without its folder
    QString ACTIVITY; // the text of the task
    QString EVENTOWNER; // the role responsible
    bool operator==(const PlanStep&) const = default;
};

// The names of every plan, in the order of `cyclename`.
QStringList planNames(db::Database& db);
// The stored steps of a plan (its name in any case), in SEQUENCE order.
QList<PlanStep> planSteps(db::Database& db, const QString& plan);

// The longest plan name: a client's first plan field and a step's plan hold 50 characters.
constexpr int PlanNameSize = 50;

// Why a name cannot be a new plan's. Names compare in upper case; "DELETE" and the choosers' "..Remove Action
// Plan" are kept for removing a client's plan.
enum class PlanNameProblem { None, Empty, TooLong, Kept, Taken };
PlanNameProblem newPlanNameProblem(db::Database& db, const QString& name);
// What the editor says of it.
QString planNameMessage(PlanNameProblem problem);
// The name as a plan is stored: upper case, without surrounding blanks.
QString storedPlanName(const QString& name);

// "Create a new plan": the plan with one empty step. Throws q::Error (planNameMessage) for a name it cannot take.
void createPlan(db::Database& db, const QString& name);
// "Save As...": the steps under a new name; no client is changed. Throws q::Error for a name it cannot take, or a
// timing that cannot be read.
void savePlanAs(db::Database& db, const QString& name, const QList<PlanStep>& steps);

// Throws q::Error naming the first step whose timing holds DAY, WEEK, MONTH or YEAR without a whole number first.
void checkTimings(const QList<PlanStep>& steps);

// How far a re-dating is: clients done of the count.
using RedateProgress = std::function<void(int done, int count)>;

struct PlanSave {
    int clients = 0; // clients re-dated
    int skipped = 0; // clients left as they were: no first contact and no start on the plan's tasks
    int written = 0; // tasks written again
    int removed = 0; // tasks removed
};

// "Save". With `modified`, the steps replace the plan's stored ones and the plan's clients are re-dated
// (redatePlan); without it only the stored steps' SEQUENCE is worked out again and no task changes. One
// transaction; throws q::Error, writing nothing, for a timing that cannot be read.
PlanSave savePlan(db::Database& db, const QString& plan, const QList<PlanStep>& steps, bool modified,
    const QDate& today, int CurrentBranch, const RedateProgress& progress = {});

// The re-dating of one plan: for every client whose CYCLE DESCRIPTION, ACTION PLAN 1 or ACTION PLAN 2 is the plan,
// the tasks whose PROJECT is the plan are written again from the client's FIRST CONTACT (when that is empty, from
// the start recorded on those tasks; a client with neither is left alone). Steps due before today make no task;
// the first task after the start becomes the client's next contact. Runs in the caller's transaction.
PlanSave redatePlan(db::Database& db, const QString& plan, const QList<PlanStep>& steps, const QDate& today,
    int CurrentBranch, const RedateProgress& progress = {});

// The representative a re-dated step is owned by, by its role: a REPID, or null for the office. `agency` holds the
// client's AGENTID, REPID, SELLAID, SELLREPID and APPRAISEDBY1 by name; `responsibleRep` the person's
// RESPONSIBLEREPID.
Value redatedStepRep(const QString& role, const std::function<Value(const QString&)>& agency,
    const Value& responsibleRep, int CurrentBranch);

// "Delete plan": the plan's tasks in the whole diary (PROJECT is the plan), its steps and its name, in one
// transaction. Clients' plan fields keep the name. Answers the tasks removed.
int deletePlan(db::Database& db, const QString& plan);

} // namespace q::contacts_diary
