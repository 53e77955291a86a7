#pragma once
// What the plays of the Action wizard share apart from the window: the address as the wizard shows and splits it,
// the statement that finds a typed address, the representative look-up, the plan application, and the seller or
// purchaser kept on file as a buyer. Functions of data and values, tested without a screen.
#include "contacts_diary/plans/plan_engine.h"
#include "mainwindow/lists/clauses.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/value.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace q::db {
class Database;
class DataSet;
} // namespace q::db

namespace q::sales {

// `WizardAddress`: "5/12 SMITH STREET", "12 SMITH STREET" from the stored parts (unit and number without their
// alignment blanks); empty when the property has no number.
QString wizardAddress(const QString& unit, const QString& number, const QString& street);

// The three boxes under the typed address: unit (`Edit1`), number (`Edit2`), street (`Edit3`).
struct AddressBoxes {
    QString unit, number, street;
    bool operator==(const AddressBoxes&) const = default;
};
// `newaddressChange`: the boxes after the typed text changed to `text`: a "/" just typed gives the unit, a blank
// just typed the number, and once there is a number the rest is the street.
AddressBoxes splitTyped(const QString& text, AddressBoxes boxes);
// `Addaddress`: the whole address rebuilt from the boxes ("5/12 SMITH STREET"), the street in upper case.
QString joinBoxes(const AddressBoxes& boxes);

// The address search's parts (`findaddress`): number before the first blank, at most 50 characters of street,
// a unit before a "/"; unit and number right-aligned in 10.
mainwindow::EnteredAddress searchAddress(const QString& typed);
// UPPER(P.STREET) is the street in upper case and P.NUMBER (and P.UNIT) the padded parts, exactly: typed
// wildcards stand for themselves.
mainwindow::Clause addressIs(const mainwindow::EnteredAddress& address);

// The wizard's `Findrep`: the salesperson of that name in any letter case, as the name index finds him (the
// contract window's lookup, contract_parties.h), with the fields the plays read; none when no row has it.
struct RepFound {
    qint64 REPID = 0;
    QString Rep, phone, mobile;
};
std::optional<RepFound> FindrepRow(db::Database& db, const QString& name);
// The names of the branch's salespeople in the order of "Agency index": by key within the branch.
QStringList branchReps(db::Database& db, int branch);

// The names of the action plans in table order; the appraisal play offers those whose proper-cased name holds
// "Appraisal".
QStringList planNames(db::Database& db);
QStringList appraisalPlans(const QStringList& names);

// The plan application of the plays, one transaction: the property's contact record (added with the client and
// the property when it has none) names the new plan, then the run replaces the old plan's tasks with the new
// one's, from the start.
contacts_diary::PlanRun applyWizardPlan(
    db::Database& db, contacts_diary::PlanProtocol& protocol, const QDateTime& start, int branch);
// The same for the property's owner as the property names him (its NAMEID, the protocol's client): a property
// without an owner gets a plan whose tasks, and the contact record added, name no person.
contacts_diary::PlanRun applyWizardPlan(
    db::Database& db, contacts_diary::PlanProtocol& protocol, const Value& owner, const QDateTime& start, int branch);

// A person without a `buyer` row gets one with only NAMEID, so that he is on file as a contact who may buy.
// Answers whether it was added.
bool keepAsBuyer(db::Database& db, const Value& nameId);

// The row of `table` whose `keyField` holds `key`, added with that key and the values given when there is none,
// in one transaction; answers whether it was added. A null key adds nothing.
bool ensureRow(db::Database& db, const QString& table, const QString& keyField, const Value& key,
    const mainwindow::FieldValues& values = {});

} // namespace q::sales
