#pragma once
// The diary tasks of a sale contract: single `task` rows of the property, recognised by their ACTIVITY text.
// The contract window writes, re-dates and deletes them by that text; clearing a contract or settling a sale
// deletes every task of the property that carries one of the contract's marker words.
#include <QStringList>

namespace q::db {
class Database;
}

namespace q::sales {

// A task belongs to the contract when its ACTIVITY contains one of these (case counts).
const QStringList& contractTaskMarkers();
bool isContractTask(const QString& activity);

// Deletes the contract tasks of the property (its own tasks only: an owner's tasks about another property stay,
// and reminders addressed to the purchaser go too); answers how many. Runs in the caller's transaction when one
// is open.
int deleteContractTasks(db::Database& db, qint64 propertyId);

} // namespace q::sales
