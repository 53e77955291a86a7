#pragma once
// The heads of the finds' statements: what a list selects, from where, joined how, and its order. A find adds its
// own conditions to one of these (mainwindow/lists/clauses.h).
#include "platform/db/select.h"

#include <QString>

namespace q::navigation {

// The sixteen list columns of the properties ("FROM PROPERTY P"), in street order.
db::Select propertyList();
// Every column of the property and of one joined table: propertiesWith("C", "ACTIVITY", "P.ID=C.ID") selects
// "P.*, C.*" from "PROPERTY P, ACTIVITY C" where "(P.ID=C.ID)", in street order.
db::Select propertiesWith(const QString& alias, const QString& table, const QString& join);
// A list of people: the columns, the sources and the join, in name order (N."NAME 1", N."NAME 2").
db::Select peopleList(const QString& columns, const QString& sources, const QString& join);

} // namespace q::navigation
