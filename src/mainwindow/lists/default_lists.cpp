#include "mainwindow/lists/default_lists.h"

#include "mainwindow/commands.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/access.h"
#include "mainwindow/lists/current_list.h"
#include "platform/base/clock.h"

#include <QAction>

namespace q::mainwindow {

QString propertyListColumns()
{
    return QStringLiteral("P.ID,P.NAMEID,P.UNIT,P.NUMBER,P.STREET,P.SUBURB,P.STYLE,P.BED,P.BATH,P.LIST,P.LISTED,"
                          "P.REDUCTION,P.REDUCED,P.SALE,P.SOLD,P.CLASS");
}

QString propertyListOrder()
{
    return QStringLiteral("P.STREET,P.NUMBER,P.UNIT");
}

QString peopleListOrder()
{
    return QStringLiteral("N.\"NAME 1\", N.\"NAME 2\"");
}

namespace {

db::Select& period(db::Select& st, const ReportPeriod& p)
{
    return st.bind(QStringLiteral("begindate"), p.ReportFrom).bind(QStringLiteral("enddate"), p.ReportTo);
}

void enableIfDeclared(Commands& commands, const QString& name)
{
    if (commands.has(name))
        commands.action(name)->setEnabled(true);
}

// A period list that found rows shows its period on the period bar.
int pressPeriod(Commands& commands, const QString& button, int rows)
{
    if (rows > 0 && commands.has(button))
        commands.action(button)->setChecked(true);
    return rows;
}

} // namespace

db::Select salesStatement(const ReportPeriod& p)
{
    db::Select st(propertyListColumns());
    st.from(QStringLiteral("PROPERTY P"))
        .where(QStringLiteral("(NOT P.SALE IS NULL)"))
        .where(QStringLiteral("(P.SOLD >= :begindate)"))
        .where(QStringLiteral("(P.SOLD <= :enddate)"))
        .orderBy(propertyListOrder());
    return period(st, p);
}

db::Select listingsStatement(const ReportPeriod& p)
{
    db::Select st(propertyListColumns());
    st.from(QStringLiteral("PROPERTY P"))
        .where(QStringLiteral("((P.REDUCTION IS NOT NULL) OR (UPPER(P.CLASS) LIKE 'AUCTION'))"))
        .where(QStringLiteral("(P.SALE IS NULL)"))
        .where(QStringLiteral("(UPPER(P.CLASS) NOT LIKE 'WITHDRAWN%')"))
        .where(QStringLiteral("(UPPER(P.CLASS) NOT LIKE '%UNDER OFFE%')"))
        .where(QStringLiteral("(UPPER(P.CLASS) NOT LIKE '%SILENT%')"))
        .where(QStringLiteral("(P.LISTED >= :begindate)"))
        .where(QStringLiteral("(P.LISTED <= :enddate)"))
        .orderBy(propertyListOrder());
    return period(st, p);
}

db::Select appraisalsStatement(const ReportPeriod& p, const foundation::Session& session)
{
    db::Select st(QStringLiteral("P.* , A.*, G.*"));
    st.from(QStringLiteral("PROPERTY P, APPRAS A, AGENCY G"))
        .where(QStringLiteral("(P.ID=A.ID)"))
        .where(QStringLiteral("(P.ID=G.ID)"))
        .where(QStringLiteral("(P.\"APPRAISED ON\" >= :begindate)"))
        .where(QStringLiteral("(P.\"APPRAISED ON\" <= :enddate)"));
    restrictAppraisals(st, session);
    // The street order kept off the street index: walking every property in street order to look each one's
    // appraisal up costs seconds on a large agency, where reading the properties once and sorting the appraised
    // ones does not. A find's condition on the street or suburb still reads the rows through its index.
    st.orderBy(QStringLiteral("+P.STREET,P.NUMBER,P.UNIT"));
    return period(st, p);
}

db::Select peopleStatement(bool buyersOnly, const foundation::Session& session)
{
    db::Select st(QStringLiteral("N.*, B.*"));
    st.from(QStringLiteral("NAME N, BUYER B")).where(QStringLiteral("N.NAMEID=B.NAMEID"));
    if (buyersOnly)
        st.where(QStringLiteral("((NOT B.BUDGETLOW IS NULL) OR (NOT B.BUDGET IS NULL))"));
    restrictPeople(st, session);
    st.orderBy(peopleListOrder());
    return st;
}

int Sales3Months(MainContext& c)
{
    c.period.ReportTo = q::now();
    c.period.ReportFrom = c.period.ReportTo.addMonths(-3);
    return pressPeriod(c.commands, QStringLiteral("ThreeMonths"),
        c.lists.show({ListKind::Properties, salesStatement(c.period), QStringLiteral("Sales - Past Three Months"),
            QStringLiteral("No sales found in the past three months")}));
}

int ALLListings(MainContext& c)
{
    c.period.ReportTo = q::now();
    c.period.ReportFrom = c.period.ReportTo.addYears(-100);
    return pressPeriod(c.commands, QStringLiteral("AllDates"),
        c.lists.show({ListKind::Properties, listingsStatement(c.period), QStringLiteral("Listings"),
            QStringLiteral("No properties found")}));
}

int Allappraisals(MainContext& c)
{
    c.period.ReportTo = q::now();
    c.period.ReportFrom = c.period.ReportTo.addYears(-100);
    const int rows = c.lists.show({ListKind::Appraisals, appraisalsStatement(c.period, c.session),
        QStringLiteral("Appraisals"), QStringLiteral("No appraisals found")});
    if (rows > 0)
        enableIfDeclared(c.commands, QStringLiteral("appreport"));
    return pressPeriod(c.commands, QStringLiteral("AllDates"), rows);
}

int AllBuyers(MainContext& c)
{
    ListFill fill {ListKind::Contacts, peopleStatement(true, c.session), QStringLiteral("Buyers")};
    fill.columns = buyersColumns();
    return c.lists.show(fill);
}

int AllContacts(MainContext& c)
{
    return c.lists.show({ListKind::Contacts, peopleStatement(false, c.session), QStringLiteral("Contacts")});
}

int Allproperties(MainContext& c)
{
    db::Query& q = c.data.QueryProperty;
    q.close();
    q.setStatement(db::Select(propertyListColumns())
                       .from(QStringLiteral("PROPERTY P"))
                       .where(QStringLiteral("P.STREET IS NOT NULL"))
                       .orderBy(propertyListOrder()));
    q.open();
    const int rows = q.recordCount();
    if (rows > 0) {
        for (const QString& name : {QStringLiteral("TBsep4"), QStringLiteral("TBactionplans")})
            if (c.commands.has(name))
                c.commands.setShown(name, true);
        for (const QString& name : {QStringLiteral("TBphone"), QStringLiteral("TBweb"), QStringLiteral("TBcma"),
                 QStringLiteral("TBtaxmap"), QStringLiteral("TBexpenditure")})
            if (c.commands.has(name))
                c.commands.setShown(name, Commands::tagOf(c.commands.action(name)) != 0);
    }
    return rows;
}

} // namespace q::mainwindow
