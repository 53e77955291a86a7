#pragma once
// The contract commands of the main window: the contract window of the current property, clearing an old
// contract before the sales wizard starts a new sale, and whether any contract still awaits settlement.
#include <QDate>

namespace q::db {
class Database;
}
namespace q::mainwindow {
struct MainContext;
}

namespace q::sales {

// `ContractDisplay`: the contract window of the current property, run modally; a property without a contract
// date or price gets "This property does not have a sale price OR does not have a sale date" instead.
void ContractDisplay(mainwindow::MainContext& c);

// `ClearContract`: the property's sale record emptied (a new empty `sett` row), its purchaser, price, contract
// date and class cleared, its conditions and its contract tasks deleted; one transaction. The agency row's
// selling side stays.
void ClearContract(db::Database& db, qint64 propertyId);

// `checksettlements`: whether any contract's settlement lies after today.
bool checksettlements(db::Database& db, const QDate& today);

} // namespace q::sales
