#pragma once
// Deleting records from the Edit menus: "&Delete property" (DeleteClick) on the property panels, "&Delete
// record" (RemoveBuyer) on the people panels, and "Remove Sale price and date" (RemovesaleClick).
#include "mainwindow/upkeep/delete_step.h"
#include "mainwindow/upkeep/upkeep_support.h"

#include <functional>

namespace q::mainwindow {

// Deletes the records one by one, each in a transaction of its own, committing in slices; the caption reads
// "Deleting record 2 of 5 records". A failure stops the walk with an error that says where: the records before it
// stay deleted. Answers how many were deleted.
int deleteEach(
    db::Database& db, const QList<qint64>& keys, const std::function<bool(qint64)>& remove, const Progress& progress);

// DeleteClick: the tagged properties after "WARNING - You are about to delete all tagged records. Do you wish to
// continue?", or the current property after "Delete this record?", as the panel's delete removes them. The tag
// set is emptied and the list read again.
void deleteProperties(MainContext& c, int panel, const Progress& progress = {});
// RemoveBuyer: the same for the tagged people, or the current person, of the Owners, Buyers and Contacts panels.
void deletePeople(MainContext& c, int panel, const Progress& progress = {});
// RemovesaleClick: clears the current property's sale price and date; the earlier sales stay.
void removeSale(MainContext& c);

} // namespace q::mainwindow
