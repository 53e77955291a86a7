#pragma once
// The action-plan engine: one client's plan applied as dated diary tasks, moved to a new start, or removed. It
// has no widget; the contact record, the plan editor, the wizards, the contract window and the importers all run
// it. A run is one transaction: it checks every step's timing before it writes, so a timing that cannot be read
// leaves the diary and the contact record as they were.
//
// The client's rows are read by the keys of the protocol: the property (address) and its agency row by
// `ClientPropertyId`, the person (HOME, RESPONSIBLEREPID) and the mailing name by `ClientNameId`.
#include "platform/base/value.h"

#include <QDateTime>
#include <QString>

namespace q::db {
class Database;
}
namespace q::mainwindow {
struct MainContext;
}

namespace q::contacts_diary {

// The fixed plan names.
namespace plan_name {
inline const QString Delete = QStringLiteral("DELETE"); // remove the old plan and apply nothing
inline const QString Remove = QStringLiteral("..Remove Action Plan"); // the choosers' entry that leads to Delete
inline const QString Appraisal = QStringLiteral("APPRAISAL"), Listing = QStringLiteral("LISTING"),
                     UnderOffer = QStringLiteral("UNDER OFFER"), Sale = QStringLiteral("SALE");
} // namespace plan_name

// The plan protocol: what a caller sets before a run. Both names are upper-cased and cut to 50 characters by the
// run, in place.
struct PlanProtocol {
    QString NewPlanName; // the plan to apply; "DELETE" removes `OldPlanName`; empty only removes as well
    QString OldPlanName; // the plan the slot held; empty when none
    // The field the new plan is written to and the old one cleared from: 1 CYCLE DESCRIPTION, 2 ACTION PLAN 1,
    // 3 ACTION PLAN 2; any other value names none. A removal clears CYCLE DESCRIPTION too when it holds the plan.
    int PlanSlot = 1;
    qint64 ClientNameId = 0;
    qint64 ClientPropertyId = 0;
};

// What a run did.
struct PlanRun {
    int written = 0; // tasks added
    int moved = 0; // tasks re-dated by a move
    int removed = 0; // tasks deleted with the old plan
    QString TaskOwnerName; // the owner of the last step written
};

// The run (`TDiaryChangeDlg.storetasks`): removes, applies or moves by the protocol, from `PlanStartDate`.
// `CurrentBranch` decides which representatives are the agency's own. Throws q::Error, writing nothing, when a
// step's timing cannot be read.
PlanRun storetasks(db::Database& db, PlanProtocol& protocol, const QDateTime& PlanStartDate, int CurrentBranch);

// The usual entry (`Tproperties.AdjustPlan`): `NewPlanName` := name, the run with the hourglass, and the window's
// contact record and task lists read again.
PlanRun AdjustPlan(mainwindow::MainContext& c, const QString& name, const QDateTime& start, PlanProtocol& protocol);

// The field of the contact record that a plan slot names: "CYCLE DESCRIPTION", "ACTION PLAN 1", "ACTION PLAN 2";
// empty for any other slot.
QString planSlotField(int slot);

// A Saturday or a Sunday moved to the Monday after; any other day as it is.
QDate nextWeekday(const QDate& date);

// The due date of a step: the timing from the start (foundation::IntervalToDate), a Saturday or Sunday moved to the
// Monday after.
QDate stepDate(const QString& timing, const QDate& start);

} // namespace q::contacts_diary
