#include "mainwindow/lists/access.h"

namespace q::mainwindow {

bool isRestricted(const foundation::Session& session)
{
    return !session.seesEverything();
}

Value restrictedRep(const foundation::Session& session)
{
    return session.userRepId.isNull() ? Value() : Value(session.userRepId.toInteger());
}

db::Select& restrictPeople(db::Select& statement, const foundation::Session& session)
{
    if (isRestricted(session))
        statement.where(
            QStringLiteral("((N.RESPONSIBLEREPID=?) OR (N.RESPONSIBLEREPID IS NULL))"), {restrictedRep(session)});
    return statement;
}

db::Select& restrictAppraisals(db::Select& statement, const foundation::Session& session)
{
    if (isRestricted(session)) {
        const Value rep = restrictedRep(session);
        statement.where(QStringLiteral("((G.APPRAISEDBY1=?) OR (G.APPRAISEDBY2=?))"), {rep, rep});
    }
    return statement;
}

} // namespace q::mainwindow
