#include "sales/expenses/advertising_figures.h"

#include "platform/db/database.h"
#include "platform/db/select.h"
#include "sales/expenses/budgets.h"

#include <QHash>

namespace q::sales {

namespace {

// Each representative's ADDCOST total over the period, and the whole period's under the key -1 (an expense of
// anybody, of any branch, or of nobody counts there).
QHash<qint64, q::Money> spending(db::Database& db, const QDate& from, const QDate& to)
{
    db::Select spent(QStringLiteral("E.REPID,E.ADDCOST"));
    spent.from(QStringLiteral("EXPENDITURE E"))
        .where(QStringLiteral("E.\"DATE PUBLISHED\" >= ?"), {from})
        .where(QStringLiteral("E.\"DATE PUBLISHED\" <= ?"), {to});
    QHash<qint64, q::Money> sums;
    db::Statement st = db.prepare(spent);
    while (st.step()) {
        if (st.isNull(1))
            continue;
        const q::Money cost = st.value(1).toMoney();
        sums[-1] += cost;
        if (!st.isNull(0))
            sums[st.integer(0)] += cost;
    }
    return sums;
}

QList<SpendingBar> bars(const QHash<qint64, q::Money>& sums, const QList<qint64>& reps)
{
    QList<SpendingBar> out {{1, sums.value(-1).rounded(0)}};
    for (qsizetype k = 0; k < reps.size(); ++k)
        if (const q::Money sum = sums.value(reps.at(k)); !sum.isZero())
            out.append({static_cast<int>(k) + 2, sum});
    return out;
}

} // namespace

QString shortName(const QString& rep)
{
    const qsizetype blank = rep.indexOf(u' ');
    return blank < 0 ? rep : rep.left(blank + 1);
}

AdCostAnalysis adCostAnalysis(db::Database& db, int branch, int month, const QDate& today)
{
    AdCostAnalysis out;
    const int start = financialYearStart(today);
    out.yearFrom = QDate(start, 7, 1);
    out.yearTo = QDate(today.year(), today.month(), 1).addMonths(1).addDays(-1);
    out.monthFrom = QDate(month >= 7 ? start : start + 1, month, 1);
    out.monthTo = out.monthFrom.addMonths(1).addDays(-1);

    QList<qint64> reps;
    out.places.append(QStringLiteral("Total"));
    db::Select branchReps(QStringLiteral("R.REPID,R.REP"));
    branchReps.from(QStringLiteral("REPS R"))
        .where(QStringLiteral("R.AGENTID = ?"), {branch})
        .orderBy(QStringLiteral("R.rowid"));
    db::Statement st = db.prepare(branchReps);
    while (st.step()) {
        reps.append(st.integer(0));
        out.places.append(shortName(st.value(1).toText()));
    }
    out.annual = bars(spending(db, out.yearFrom, out.yearTo), reps);
    out.monthly = bars(spending(db, out.monthFrom, out.monthTo), reps);
    return out;
}

} // namespace q::sales
