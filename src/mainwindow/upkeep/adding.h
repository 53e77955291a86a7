#pragma once
// The lists that show what was just added. "&Add a new property and ownership" (AddClick) and "Add a &buyer or
// contact" (Addbuyer1Click) open an entry window, which saves the records; once it has closed, the command shows
// the new record's list with these.
#include "mainwindow/lists/clauses.h"
#include "mainwindow/main_context.h"
#include "platform/db/select.h"

#include <functional>

namespace q::mainwindow {

// The properties at the address the new-record window saved last (splitEnteredAddress): in a street that begins
// with the saved street, in lower case, upper case or as typed, with its
// number and unit, in street order.
db::Select addedPropertyStatement(const QString& NewRecordAddress);
// Shows that list as the property list, captioned "Address - " and the address.
int showAddedProperty(MainContext& c, const QString& NewRecordAddress);

// The people of a panel's list whose first or second name line begins with the surname (in capitals or as
// typed): the owners with a suburb in the Owners panel, the buyers or contacts in theirs (the restricted user's
// own and nobody's), in name order.
db::Select addedPeopleStatement(int panel, const QString& NewPersonSurname, const foundation::Session& session);
// Shows that list in the panel's list, captioned "Surname - " and the surname; nothing in the other panels.
int showAddedPeople(MainContext& c, int panel, const QString& NewPersonSurname);

// The commands around their entry windows, which the people and ownership subject provides: each runs modally
// and answers what it leaves behind.
using NewRecordWindow = std::function<QString(MainContext&)>; // NewRecordAddress after it closed
using PersonWindow = std::function<QString(MainContext&, int panel)>; // NewPersonSurname after it closed
using OwnershipWindow = std::function<void(MainContext&)>;
// AddClick: the new-record window, then the list of the property it saved last ("Address - " when none).
void addProperty(MainContext& c, const NewRecordWindow& newRecordWindow);
// Addbuyer1Click: the panel's window (new buyer, new contact, or in the Owners panel the new-record window), then
// the list of the people of the surname; nothing in the other panels.
void addPerson(MainContext& c, int panel, const PersonWindow& personWindow);
// NameChange: the ownership window for the current property; afterwards the list and `propertyTable` are on
// that property again.
void changeOwnership(MainContext& c, const OwnershipWindow& ownershipWindow);

} // namespace q::mainwindow
