#pragma once
// The client restriction of a logged-in salesperson, in one place. A user whose name does not hold
// "ADMINISTRATOR" sees, in the lists of people, only the people that are theirs or nobody's, and in the
// appraisal list only the appraisals they made; property and owner lists are never restricted.
#include "foundation/session.h"
#include "platform/db/select.h"

namespace q::mainwindow {

// The rule is read again at every use: nothing caches it.
bool isRestricted(const foundation::Session& session);
// The representative the restriction keeps to ("current repid").
Value restrictedRep(const foundation::Session& session);

// Lists of people (alias N): "AND ((N.RESPONSIBLEREPID=:THEREP) OR (N.RESPONSIBLEREPID IS NULL))".
db::Select& restrictPeople(db::Select& statement, const foundation::Session& session);
// The appraisal list (agency alias G): the user is first or second appraiser.
db::Select& restrictAppraisals(db::Select& statement, const foundation::Session& session);

} // namespace q::mainwindow
