#include "sales/management/management_figures.h"

#include "documents/charts/market_figures.h"
#include "platform/base/value.h"
#include "platform/db/database.h"
#include "platform/db/select.h"

#include <QHash>
#include <QLocale>

#include <algorithm>

namespace q::sales {

using documents::ChartInput;
using documents::ChartProgress;

namespace {

template <class Read> void readRows(db::Database& db, const db::Select& select, Read read)
{
    db::Statement st = db.prepare(select);
    while (st.step())
        read(st);
}

void report(const ChartProgress& progress, int done, int count)
{
    if (progress)
        progress(done, count);
}

q::Money moneyOf(const Value& v)
{
    return v.isNull() ? q::Money() : v.toMoney();
}

bool hasAmount(const Value& v)
{
    return !v.isNull() && !v.toMoney().isZero();
}

// The month of the financial year (0 for July) that holds the day, or -1 outside the year.
int monthOf(const QDate& yearStart, const QDate& day)
{
    if (!day.isValid())
        return -1;
    const int m = (day.year() - yearStart.year()) * 12 + day.month() - yearStart.month();
    return m >= 0 && m < 12 ? m : -1;
}

} // namespace

std::pair<QDate, QDate> financialYear(const QDate& day)
{
    const int first = day.month() >= 7 ? day.year() : day.year() - 1;
    return {QDate(first, 7, 1), QDate(first + 1, 6, 30)};
}

qint64 roundedRatio(qint64 numerator, qint64 denominator)
{
    if (denominator == 0)
        return 0;
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const bool negative = numerator < 0;
    const qint64 n = negative ? -numerator : numerator;
    qint64 whole = n / denominator;
    const qint64 rest = n % denominator;
    if (2 * rest > denominator || (2 * rest == denominator && whole % 2 == 1))
        ++whole;
    return negative ? -whole : whole;
}

IncomeExpense incomeExpense(db::Database& db, const ChartInput& in, const QDate& today, const ChartProgress& progress)
{
    report(progress, 0, 2);
    const std::pair<QDate, QDate> year = financialYear(today);
    const QDate yearStart = year.first, yearEnd = year.second;
    IncomeExpense out;
    QList<q::Money> income(12), expense(12);

    db::Select settled(QStringLiteral("S.SETTLEMENT,S.COMPANYN"));
    settled.from(QStringLiteral("SETT S"))
        .where(QStringLiteral("S.SETTLEMENT >= ?"), {in.ReportFrom})
        .where(QStringLiteral("S.SETTLEMENT <= ?"), {in.ReportTo})
        .orderBy(QStringLiteral("S.SETTLEMENT,S.rowid"));
    readRows(db, settled, [&](const db::Statement& st) {
        ++out.settlements;
        if (const int m = monthOf(yearStart, st.value(0).toDate()); m >= 0)
            income[m] += moneyOf(st.value(1));
    });
    report(progress, 1, 2);

    db::Select spent(QStringLiteral("E.\"DATE PUBLISHED\",E.ADDCOST"));
    spent.from(QStringLiteral("EXPENDITURE E"))
        .where(QStringLiteral("E.\"DATE PUBLISHED\" >= ?"), {yearStart})
        .where(QStringLiteral("E.\"DATE PUBLISHED\" <= ?"), {yearEnd});
    readRows(db, spent, [&](const db::Statement& st) {
        if (const int m = monthOf(yearStart, st.value(0).toDate()); m >= 0)
            expense[m] += moneyOf(st.value(1));
    });
    report(progress, 2, 2);

    // "July 08": the English month names whatever the desktop's language.
    const QLocale english(QLocale::English);
    for (int m = 0; m < 12; ++m) {
        const QDate first = yearStart.addMonths(m);
        out.months.append(english.monthName(first.month()) + u' ' + first.toString(QStringLiteral("yy")));
        out.highestIncome = std::max(out.highestIncome, income.at(m));
        if (!income.at(m).isZero())
            (first <= today ? out.received : out.pending).append({m, income.at(m)});
        if (!expense.at(m).isZero())
            out.expenditure.append({m, expense.at(m)});
        if (!income.at(m).isZero() && !expense.at(m).isZero())
            out.grossProfit.append({m, income.at(m) - expense.at(m)});
    }
    return out;
}

CompanyPerformance companyPerformance(db::Database& db, const ChartInput& in, const ChartProgress& progress)
{
    report(progress, 0, 2);
    const QList<std::pair<qint64, QString>> agents = documents::agencyNames(db);

    // Columns: AGENTID, LISTED, SOLD, SALE, PRICEHIGH, LIST.
    db::Select listed(QStringLiteral("A.AGENTID,P.LISTED,P.SOLD,P.SALE,P.PRICEHIGH,P.LIST"));
    listed.from(QStringLiteral("PROPERTY P, AGENCY A"))
        .where(QStringLiteral("P.ID=A.ID"))
        .where(QStringLiteral("(P.LISTED >= ?)"), {in.ReportFrom})
        .where(QStringLiteral("(P.LISTED <= ?)"), {in.ReportTo});
    mainwindow::narrow(listed, documents::chartSuburbs(in.ChartSuburbs));
    listed.where(QStringLiteral("((P.REDUCTION<>0) AND (P.REDUCTION IS NOT NULL))"));
    listed.where(QStringLiteral("(UPPER(P.CLASS) NOT LIKE ?)"), {QStringLiteral("WITHDRAWN%")});

    struct Sums {
        qint64 sales = 0, days = 0, priced = 0, difference = 0;
    };
    QHash<qint64, Sums> byAgent;
    CompanyPerformance out;
    readRows(db, listed, [&](const db::Statement& st) {
        ++out.listings;
        if (st.isNull(0) || st.isNull(1) || st.isNull(2) || st.isNull(3))
            return;
        const q::Money sale = st.value(3).toMoney();
        const QDate listedOn = st.value(1).toDate();
        const qint64 days = listedOn.daysTo(st.value(2).toDate());
        // Sold before it was listed is a mistyped date, not a fast sale: it would take days off the average.
        if (sale.units() <= 0 || listedOn < in.ReportFrom || listedOn > in.ReportTo || days < 0)
            return;
        Sums& sums = byAgent[st.integer(0)];
        ++sums.sales;
        sums.days += days;
        const Value expected = hasAmount(st.value(4)) ? st.value(4) : st.value(5);
        if (hasAmount(expected)) {
            ++sums.priced;
            sums.difference += roundedRatio((sale - expected.toMoney()).units() * 100, sale.units());
        }
    });
    report(progress, 1, 2);

    for (const auto& [id, agent] : agents) {
        const Sums sums = byAgent.value(id);
        if (sums.sales < 2)
            continue;
        const AgencyPerformance a {
            agent, roundedRatio(sums.days, sums.sales), roundedRatio(sums.difference, sums.priced)};
        out.agencies.append(a);
        out.highest = std::max(out.highest, a.difference);
        out.lowest = std::min(out.lowest, a.difference);
    }
    out.lowest *= 2;
    report(progress, 2, 2);
    return out;
}

} // namespace q::sales
