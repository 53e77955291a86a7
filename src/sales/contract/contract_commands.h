#pragma once
// The contract commands of the main window: the contract window of the current property, clearing an old
// contract before the sales wizard starts a new sale, whether any contract still awaits settlement, and the
// properties that each entry of the Expenses drop-down gives the expenses window.
#include "platform/base/value.h"
#include "platform/db/select.h"

#include <QDate>

namespace q::db {
class Database;
}
namespace q::mainwindow {
struct MainContext;
}

namespace q::sales {

// `ContractDisplay`: the contract window of the current property, run modally over the main window's central
// area; a property without a contract date or price gets "This property does not have a sale price OR does not
// have a sale date" instead.
void ContractDisplay(mainwindow::MainContext& c);

// `ClearContract`: the property's sale record emptied (a new empty `sett` row), its purchaser, price, contract
// date and class cleared, its contract tasks (with its SMS conditions' reminders) and its conditions deleted; one
// transaction. The agency row's selling side stays.
void ClearContract(db::Database& db, qint64 propertyId);

// `checksettlements`: whether any contract's settlement lies after today.
bool checksettlements(db::Database& db, const QDate& today);

// The entries of the Expenses drop-down.
enum class ExpenseChoice {
    ThisProperty, // "&This property"
    OurListings, // "&Our listings"
    OurListingsWithVendorContribution, // "Our listings with &vendor contribution"
    SoldButUnsettled, // "&Sold but unsettled properties"
};

// What `Expenditure` hands the expenses window for an entry: its properties, and the message when there are none.
struct ExpenseProperties {
    db::Select statement;
    QString noneMessage;
};
// The branch's listings are those whose listing agency or second listing agency is the branch; the unsettled
// properties those sold within the period (from and to, both days included) whose contract is not settled.
ExpenseProperties expenseProperties(
    ExpenseChoice choice, qint64 propertyId, const Value& CurrentBranch, const QDate& from = {}, const QDate& to = {});

} // namespace q::sales
