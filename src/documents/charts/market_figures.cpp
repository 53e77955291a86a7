#include "documents/charts/market_figures.h"

#include "foundation/text/names.h"
#include "foundation/text/strings.h"
#include "platform/base/text.h"
#include "platform/db/database.h"
#include "platform/db/select.h"

#include <QHash>
#include <QLocale>
#include <QSet>

#include <algorithm>

namespace q::documents {

namespace {

// Runs a statement and hands each row to the reader; the statement is done before the caller goes on.
template <class Read> void readRows(db::Database& db, const db::Select& select, Read read)
{
    db::Statement st = db.prepare(select);
    while (st.step())
        read(st);
}

// Reports each statement done of a chart's few.
class Steps {
public:
    Steps(const ChartProgress& progress, int count) : progress_(progress), count_(count) { report(); }
    void next()
    {
        ++done_;
        report();
    }

private:
    void report()
    {
        if (progress_)
            progress_(done_, count_);
    }
    const ChartProgress& progress_;
    int count_;
    int done_ = 0;
};

bool hasPrice(const Value& sale)
{
    return !sale.isNull() && !sale.toMoney().isZero();
}

// The month of a date counted from the month of the period's first day.
int monthIndex(const QDate& first, const QDate& date)
{
    return (date.year() - first.year()) * 12 + date.month() - first.month();
}

template <class T> void reach(QList<T>& list, int index)
{
    if (list.size() <= index)
        list.resize(index + 1);
}

db::Select inPeriod(db::Select st, const QString& dateField, const ChartInput& in)
{
    st.where(dateField + QStringLiteral(" >= ?"), {in.ReportFrom});
    st.where(dateField + QStringLiteral(" <= ?"), {in.ReportTo});
    return st;
}

// The distinct earlier sale dates up to today, newest first.
QList<QDate> earlierSales(const db::Statement& st, int firstColumn, const QDate& today)
{
    QList<QDate> dates;
    for (int k = 0; k < 4; ++k) {
        const Value v = st.value(firstColumn + k);
        if (v.isNull())
            continue;
        const QDate d = v.toDate();
        if (d <= today && !dates.contains(d))
            dates.append(d);
    }
    std::sort(dates.begin(), dates.end(), std::greater<>());
    return dates;
}

bool sameDay(const Value& a, const Value& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a.toDate() == b.toDate();
}

} // namespace

qint64 averageValue(q::Money total, qint64 count)
{
    if (count <= 0)
        return 0;
    const qint64 divisor = count * q::Money::scale;
    qint64 units = total.units();
    const bool negative = units < 0;
    if (negative)
        units = -units;
    qint64 whole = units / divisor;
    const qint64 rest = units % divisor;
    if (2 * rest > divisor || (2 * rest == divisor && whole % 2 == 1))
        ++whole;
    return negative ? -whole : whole;
}

MarketTrends marketTrends(db::Database& db, const ChartInput& in, const ChartProgress& progress)
{
    Steps steps(progress, 2);
    const QDate first(in.ReportFrom.year(), in.ReportFrom.month(), 1);
    const auto rows = [&](const QString& dateField) {
        db::Select st(dateField + QStringLiteral(",P.SALE"));
        st = inPeriod(st.from(QStringLiteral("PROPERTY P")), dateField, in);
        mainwindow::narrow(st, chartSuburbs(in.ChartSuburbs));
        mainwindow::narrow(st, chartStyles(in.StyleFilter));
        return st.orderBy(dateField + QStringLiteral(",P.rowid"));
    };

    MarketTrends out;
    QList<qint64> added, sold;
    readRows(db, rows(QStringLiteral("P.LISTED")), [&](const db::Statement& st) {
        const int m = monthIndex(first, st.value(0).toDate());
        reach(added, m);
        reach(sold, m);
        ++added[m];
        if (hasPrice(st.value(1)))
            ++sold[m]; // counted in its listing month
    });
    steps.next();
    qint64 stock = 0;
    for (int m = 0; m < added.size(); ++m) {
        stock += added.at(m) - (m > 0 ? sold.at(m - 1) : 0);
        if (sold.at(m) > 0)
            out.sales.append({m, sold.at(m)});
        if (stock > 0)
            out.listings.append({m, stock});
        if (added.at(m) > 0)
            out.newListings.append({m, added.at(m)});
    }

    QList<q::Money> takings;
    QList<qint64> priced;
    readRows(db, rows(QStringLiteral("P.SOLD")), [&](const db::Statement& st) {
        const int m = monthIndex(first, st.value(0).toDate());
        reach(takings, m);
        reach(priced, m);
        if (hasPrice(st.value(1))) {
            takings[m] += st.value(1).toMoney();
            ++priced[m];
        }
    });
    steps.next();
    for (int m = 0; m < takings.size(); ++m)
        out.saleValues.append({m, averageValue(takings.at(m), priced.at(m))});

    // "Jun 26": the three-letter month names whatever the desktop's language.
    for (int m = 0; m < std::max(added.size(), takings.size()); ++m)
        out.months.append(QLocale::c().toString(first.addMonths(m), QStringLiteral("MMM yy")));
    out.filterLine = filterLine(in.StyleFilter, in.ChartSuburbs);
    return out;
}

QList<ChartSlice> businessSources(db::Database& db, const QStringList& sources)
{
    // Each client's sources once, whatever their order in the field.
    QHash<QString, qint64> clients;
    db::Select st(QStringLiteral("N.\"BUSINESS SOURCE\",COUNT(*)"));
    st.from(QStringLiteral("NAME N")).where(QStringLiteral("N.\"BUSINESS SOURCE\" IS NOT NULL"));
    st.groupBy(QStringLiteral("N.\"BUSINESS SOURCE\""));
    readRows(db, st, [&](const db::Statement& row) {
        QSet<QString> items;
        for (const QString& item : foundation::SplitCommaList(row.value(0).toText()))
            items.insert(item.trimmed());
        for (const QString& item : items)
            clients[item] += row.integer(1);
    });
    QList<ChartSlice> out;
    for (const QString& line : sources) {
        const qint64 count = clients.value(line.trimmed());
        if (count > 0 && !line.trimmed().isEmpty())
            out.append({foundation::ProperCase(line), count});
    }
    return out;
}

int holdingYear(qint64 days)
{
    if (days <= 0 || days > 12 * 365)
        return 0;
    return static_cast<int>((days + 364) / 365);
}

SaleCycle saleCycle(db::Database& db, const ChartInput& in, const QDate& today, const ChartProgress& progress)
{
    Steps steps(progress, 2);
    // Columns: SOLD, SOLD1 to SOLD4, LISTED.
    const auto rows = [&](const QString& dated) {
        db::Select st(QStringLiteral("P.SOLD,P.SOLD1,P.SOLD2,P.SOLD3,P.SOLD4,P.LISTED"));
        st.from(QStringLiteral("PROPERTY P")).where(dated + QStringLiteral(" IS NOT NULL"));
        st.where(QStringLiteral("((P.SOLD1 IS NOT NULL) OR (P.SOLD2 IS NOT NULL) OR (P.SOLD3 IS NOT NULL) OR "
                                "(P.SOLD4 IS NOT NULL))"));
        mainwindow::narrow(st, saleCycleSuburbs(in.ChartSuburbs));
        mainwindow::narrow(st, saleCycleStyles(in.StyleFilter));
        return st;
    };
    const auto count = [](QList<qint64>& years, const QDate& later, const QDate& earlier) {
        if (const int year = holdingYear(earlier.daysTo(later)); year > 0)
            ++years[year - 1];
    };

    SaleCycle out;
    out.sales.fill(0, 12);
    out.listings.fill(0, 12);
    readRows(db, rows(QStringLiteral("P.SOLD")), [&](const db::Statement& st) {
        const QList<QDate> p = earlierSales(st, 1, today);
        const QDate sold = st.value(0).toDate();
        // Each pair of neighbouring sales that differ, as far as the earlier dates reach.
        if (!st.isNull(1) && !sameDay(st.value(1), st.value(0)) && p.size() >= 1)
            count(out.sales, sold, p.at(0));
        for (int k = 2; k <= 4; ++k)
            if (!st.isNull(k) && !sameDay(st.value(k), st.value(k - 1)) && p.size() >= k)
                count(out.sales, p.at(k - 2), p.at(k - 1));
    });
    steps.next();
    readRows(db, rows(QStringLiteral("P.LISTED")), [&](const db::Statement& st) {
        const QList<QDate> p = earlierSales(st, 1, today);
        const qsizetype before = !st.isNull(1) && !sameDay(st.value(1), st.value(0)) ? 0 : 1;
        if (p.size() > before)
            count(out.listings, st.value(5).toDate(), p.at(before));
    });
    steps.next();
    out.filterLine = filterLine(in.StyleFilter, in.ChartSuburbs);
    return out;
}

QList<StreetFigures> streetPerformance(db::Database& db, const ChartInput& in, const ChartProgress& progress)
{
    Steps steps(progress, 1);
    db::Select st(QStringLiteral("P.STREET,P.SALE"));
    st.from(QStringLiteral("PROPERTY P")).where(QStringLiteral("(P.SALE IS NOT NULL)"));
    st = inPeriod(st, QStringLiteral("P.SOLD"), in);
    mainwindow::narrow(st, chartSuburbs(in.ChartSuburbs));
    mainwindow::narrow(st, chartStreets(in.ChartStreets));
    st.orderBy(QStringLiteral("P.STREET,P.rowid"));

    QList<StreetFigures> out;
    QString street;
    q::Money takings;
    qint64 priced = 0;
    const auto close = [&] {
        if (!out.isEmpty())
            out.last().value = averageValue(takings, priced);
    };
    readRows(db, st, [&](const db::Statement& row) {
        const QString s = row.value(0).toText();
        if (out.isEmpty() || s != street) {
            close();
            street = s;
            takings = {};
            priced = 0;
            out.append({foundation::ProperCase(s), 0, 0});
        }
        ++out.last().sales;
        if (hasPrice(row.value(1))) {
            takings += row.value(1).toMoney();
            ++priced;
        }
    });
    close();
    steps.next();
    return out;
}

QList<ChartSlice> shareSlices(const QList<ChartSlice>& agencies, qint64 rows)
{
    QList<ChartSlice> kept;
    for (const ChartSlice& a : agencies)
        if (a.value > 0)
            kept.append(a);
    // Highest first; at equal counts the agency met first.
    std::stable_sort(
        kept.begin(), kept.end(), [](const ChartSlice& a, const ChartSlice& b) { return a.value > b.value; });
    if (kept.size() > 10)
        kept.resize(10);
    qint64 shown = 0;
    for (const ChartSlice& a : kept)
        shown += a.value;
    if (rows - shown > 0)
        kept.append({QStringLiteral("Others"), rows - shown});
    return kept;
}

QList<std::pair<qint64, QString>> agencyNames(db::Database& db)
{
    QList<std::pair<qint64, QString>> agencies;
    readRows(db,
        db::Select(QStringLiteral("G.AGENTID,G.AGENT"))
            .from(QStringLiteral("AGENTS G"))
            .orderBy(QStringLiteral("G.AGENTID,G.rowid")),
        [&](const db::Statement& st) {
            agencies.append({st.integer(0), st.value(1).toText()});
        });
    return agencies;
}

MarketShare marketShare(db::Database& db, const ChartInput& in, const ChartProgress& progress)
{
    Steps steps(progress, 3);
    const QList<std::pair<qint64, QString>> agencies = agencyNames(db);
    steps.next();

    // The rows of a pie by listing agency, and the slices of its agencies.
    const auto pie = [&](db::Select st, qint64& rows) {
        st.where(QStringLiteral("(A.AGENTID IS NOT NULL)")).groupBy(QStringLiteral("A.AGENTID"));
        QHash<qint64, qint64> byAgency;
        readRows(db, st, [&](const db::Statement& row) {
            byAgency.insert(row.integer(0), row.integer(1));
            rows += row.integer(1);
        });
        QList<ChartSlice> counted;
        for (const auto& [id, agent] : agencies)
            counted.append({agent, byAgency.value(id)});
        steps.next();
        return shareSlices(counted, rows);
    };
    const auto base = [&](const QString& dateField) {
        db::Select st(QStringLiteral("A.AGENTID,COUNT(*)"));
        st = inPeriod(
            st.from(QStringLiteral("PROPERTY P, AGENCY A")).where(QStringLiteral("P.ID=A.ID")), dateField, in);
        return mainwindow::narrow(st, chartSuburbs(in.ChartSuburbs));
    };

    MarketShare out;
    db::Select listed = base(QStringLiteral("P.LISTED"));
    listed.where(QStringLiteral("((P.REDUCTION<>0) AND (P.REDUCTION IS NOT NULL))"));
    listed.where(QStringLiteral("(UPPER(P.CLASS) NOT LIKE ?)"), {QStringLiteral("WITHDRAWN%")});
    out.listings = pie(listed, out.listingCount);
    out.sales = pie(base(QStringLiteral("P.SOLD")), out.saleCount);
    return out;
}

} // namespace q::documents
