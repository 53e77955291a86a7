#include "navigation/panels/period_lists.h"

#include "contacts_diary/diary/task_rules.h"
#include "mainwindow/lists/default_lists.h"

namespace q::navigation {

namespace {

const QString beginMark = QStringLiteral("BEGINDATE");
const QString endMark = QStringLiteral("ENDDATE");

bool namesPeriod(const db::Select& statement)
{
    for (const QString& condition : statement.conditions())
        if (condition.contains(u':' + beginMark, Qt::CaseInsensitive)
            || condition.contains(u':' + endMark, Qt::CaseInsensitive))
            return true;
    return false;
}

// The same list whatever its order and period.
db::Select comparable(db::Select statement)
{
    statement.orderBy({});
    statement.bind(beginMark, {}).bind(endMark, {});
    return statement;
}

} // namespace

db::Select& within(db::Select& statement, const QString& field, const ReportPeriod& period)
{
    statement.where(u'(' + field + QStringLiteral(" >= :begindate)"));
    statement.where(u'(' + field + QStringLiteral(" <= :enddate)"));
    return bindPeriod(statement, period);
}

db::Select& bindPeriod(db::Select& statement, const ReportPeriod& period)
{
    if (namesPeriod(statement))
        statement.bind(beginMark, period.ReportFrom).bind(endMark, period.ReportTo);
    return statement;
}

ReportPeriod periodOf(const db::Select& statement, const ReportPeriod& fallback)
{
    const QHash<QString, Value>& p = statement.parameters();
    if (!p.contains(beginMark) || !p.contains(endMark))
        return fallback;
    return {p.value(beginMark).toDateTime(), p.value(endMark).toDateTime()};
}

Clause ourListing(int branch)
{
    return mainwindow::oneOfIs({QStringLiteral("G.AGENTID"), QStringLiteral("G.LISTAGENT1")}, branch);
}

Clause ourSale(int branch)
{
    return mainwindow::oneOfIs({QStringLiteral("G.SELLAID"), QStringLiteral("G.SELLAGENT1"),
                                   QStringLiteral("G.AGENTID"), QStringLiteral("G.LISTAGENT1")},
        branch);
}

Clause listedBy(const Value& repId)
{
    return mainwindow::oneOfIs({QStringLiteral("G.REPID"), QStringLiteral("G.LISTREP1")}, repId);
}

Clause soldBy(const Value& repId)
{
    return mainwindow::oneOfIs({QStringLiteral("G.REPID"), QStringLiteral("G.SELLREPID"), QStringLiteral("G.LISTREP1"),
                                   QStringLiteral("G.SELLREP1")},
        repId);
}

Clause appraisedBy(const Value& repId)
{
    // No index serves the appraisers: the agency rows are read first and the appraisals looked up.
    return mainwindow::rare(
        mainwindow::oneOfIs({QStringLiteral("G.APPRAISEDBY1"), QStringLiteral("G.APPRAISEDBY2")}, repId));
}

Clause addressIs(const mainwindow::EnteredAddress& address)
{
    return mainwindow::allOf(
        {mainwindow::streetStarts(QStringLiteral("P.STREET"), address.street), mainwindow::numberIs(address)});
}

db::Select ListingList::statement() const
{
    db::Select st(columns);
    st.from(sources);
    for (const Clause& c : listing)
        narrow(st, c);
    if (listedWithin) {
        st.where(QStringLiteral("(P.LISTED >= :begindate)"));
        st.where(QStringLiteral("(P.LISTED <= :enddate)"));
    }
    for (const Clause& c : own)
        narrow(st, c);
    st.orderBy(order);
    return bindPeriod(st, period);
}

QList<Clause> listingConditions(ListingList::Offer offer, bool withdrawnToo)
{
    QList<Clause> out;
    if (offer == ListingList::Offer::PricedOrAuction)
        out.append({QStringLiteral("((P.REDUCTION IS NOT NULL) OR (UPPER(P.CLASS) LIKE 'AUCTION'))"), {}});
    else
        out.append({QStringLiteral("((P.REDUCTION IS NOT NULL) OR ((P.REDUCTION IS NULL) AND ((UPPER(P.CLASS) "
                                   "LIKE 'AUCTION') OR (UPPER(P.CLASS) LIKE 'EOI') OR (UPPER(P.CLASS) LIKE "
                                   "'TENDER') OR (UPPER(P.CLASS) LIKE 'OFFERS'))))"),
            {}});
    out.append({QStringLiteral("(P.SALE IS NULL)"), {}});
    if (!withdrawnToo)
        out.append({QStringLiteral("(UPPER(P.CLASS) NOT LIKE 'WITHDRAWN%')"), {}});
    out.append({QStringLiteral("(UPPER(P.CLASS) NOT LIKE '%UNDER OFFE%')"), {}});
    out.append({QStringLiteral("(UPPER(P.CLASS) NOT LIKE '%SILENT%')"), {}});
    return out;
}

ListingList defaultListing(const ReportPeriod& period)
{
    ListingList l = baseListing(period);
    l.listing = listingConditions(ListingList::Offer::PricedOrAuction);
    return l;
}

ListingList baseListing(const ReportPeriod& period)
{
    ListingList l;
    l.columns = mainwindow::propertyListColumns();
    l.sources = QStringLiteral("PROPERTY P");
    l.listing = listingConditions(ListingList::Offer::PricedOrOffered);
    l.order = mainwindow::propertyListOrder();
    l.period = period;
    return l;
}

std::optional<ListingList> listingOf(const db::Select& statement, const std::optional<ListingList>& last)
{
    const ReportPeriod period = periodOf(statement, {});
    const db::Select shown = comparable(statement);
    QList<ListingList> candidates;
    if (last)
        candidates.append(*last);
    candidates.append(defaultListing(period));
    for (ListingList& l : candidates) {
        if (comparable(l.statement()) == shown) {
            l.period = periodOf(statement, l.period);
            return l;
        }
    }
    return std::nullopt;
}

QString withoutPeriod(const QString& caption)
{
    return contacts_diary::withoutPeriodSuffix(caption);
}

QString periodSuffix(const QString& caption)
{
    return caption.mid(withoutPeriod(caption).size());
}

} // namespace q::navigation
