#include "navigation/finds/statements.h"

#include "mainwindow/lists/default_lists.h"

namespace q::navigation {

db::Select propertyList()
{
    return db::Select(mainwindow::propertyListColumns())
        .from(QStringLiteral("PROPERTY P"))
        .orderBy(mainwindow::propertyListOrder());
}

db::Select propertiesWith(const QString& alias, const QString& table, const QString& join)
{
    return db::Select(QStringLiteral("P.*, ") + alias + QStringLiteral(".*"))
        .from(QStringLiteral("PROPERTY P, ") + table + u' ' + alias)
        .where(u'(' + join + u')')
        .orderBy(mainwindow::propertyListOrder());
}

db::Select peopleList(const QString& columns, const QString& sources, const QString& join)
{
    return db::Select(columns).from(sources).where(u'(' + join + u')').orderBy(mainwindow::peopleListOrder());
}

} // namespace q::navigation
