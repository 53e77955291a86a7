#pragma once
// The lists that five panels open with, and every property with a street for the bulk commands. Each fills its
// list through CurrentList::show and answers the number of rows.
#include "mainwindow/main_context.h"
#include "platform/db/select.h"

namespace q::mainwindow {

// The sixteen columns of the property lists.
QString propertyListColumns();
// The order of the property lists: "P.STREET,P.NUMBER,P.UNIT".
QString propertyListOrder();
// The order of the people lists: N."NAME 1", N."NAME 2".
QString peopleListOrder();

// Sales of the past three months (the period ends now and starts three calendar months back).
int Sales3Months(MainContext& c);
// Current listings: a current price or offered at auction, not sold, withdrawn, under offer or silent.
int ALLListings(MainContext& c);
// Every appraisal (the restricted user's own).
int Allappraisals(MainContext& c);
// Every buyer, and every contact: a person with a `buyer` row (a buyer has a budget). The restricted user sees
// theirs and nobody's. Silent when empty.
int AllBuyers(MainContext& c);
int AllContacts(MainContext& c);
// Every property with a street, in street order, into `QueryProperty` for the walks of the bulk commands; not
// made the current list. Answers the number of rows.
int Allproperties(MainContext& c);

// The statements themselves, for the finds that start from them.
db::Select salesStatement(const ReportPeriod& period);
db::Select listingsStatement(const ReportPeriod& period);
db::Select appraisalsStatement(const ReportPeriod& period, const foundation::Session& session);
db::Select peopleStatement(bool buyersOnly, const foundation::Session& session);

} // namespace q::mainwindow
