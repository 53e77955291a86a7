#pragma once
// The Edit menus' bulk deletes: "Delete an entire suburb", "Delete properties that do not have a specific
// address" and "Delete records for which no one is responsible" (Menuitem38Click). A property whose owner is a
// buyer or contact (has a `buyer` row) is never deleted by the first two, so the placeholder properties of buyers
// and contacts stay.
#include "mainwindow/upkeep/upkeep_support.h"

namespace q::mainwindow {

// A stored suburb belongs to a chosen one when it is that name, in any case, or that name followed by its
// postcode (with or without the state before it): "Wembley 6014" and "WEMBLEY WA 6014" are Wembley,
// "WEMBLEY DOWNS" is not.
bool isSuburbOf(const QString& storedSuburb, const QString& chosenSuburb);

// The properties of the suburbs in street order, those whose owner is a buyer or contact included.
QList<qint64> propertiesInSuburbs(db::Database& db, const QStringList& suburbs);
// The properties without a suburb, a number or a street.
QList<qint64> propertiesWithoutAddress(db::Database& db);
// Deletes each property whose owner has no `buyer` row; answers how many went.
int deleteUnlessClient(db::Database& db, const QList<qint64>& properties, const Progress& progress);

// Deleteanentiresuburb1Click: the ticked suburbs of "mysuburbs.txt", each for itself, after a warning; then their
// rows in the `suburbs` list.
void deleteSuburbs(MainContext& c, const Progress& progress = {});
// Deletepropertiesthatdonothaveaspecificaddress1Click.
void deleteNonSpecificAddresses(MainContext& c, const Progress& progress = {});
// Menuitem38Click: the people of the panel's list whom no salesperson looks after, deleted as the panel's
// "Delete record" deletes, after "You are about to Delete 3 records?". The tag set is not used for the count and
// stays as it was when the user says No.
void deleteUnattended(MainContext& c, int panel, const Progress& progress = {});

} // namespace q::mainwindow
