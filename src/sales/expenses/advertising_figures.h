#pragma once
// The figures of the advertising cost analysis ("Expenditure analysis"), read from the expenses (never written):
// for one month of the financial year that holds today, and for the year so far, what the whole agency spent and
// what each representative of the branch spent. The window (advertising_analysis.h) only draws them.
#include "platform/base/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace q::db {
class Database;
}

namespace q::sales {

// A bar: its place on the bottom axis (1 for "Total", then 2, 3 ... for the representatives in the query's
// order) and its amount.
struct SpendingBar {
    int x = 0;
    q::Money amount;
    bool operator==(const SpendingBar&) const = default;
};

struct AdCostAnalysis {
    // The label of each place from 1 on: "Total", then each representative's short name.
    QStringList places;
    // "Monthly": the month's expenses; "Annual": those from 1 July of the financial year to the end of today's
    // month. Each starts with "Total", every expense of the period rounded to a whole amount, and then holds the
    // representatives whose sum is not zero, each at its own place and exact; one who spent nothing leaves a gap.
    QList<SpendingBar> monthly, annual;
    QDate monthFrom, monthTo, yearFrom, yearTo; // the two periods, both days included
};

// The analysis of `month` (1 = January) of the financial year that holds today, for the representatives of the
// branch (`reps` with AGENTID = branch).
AdCostAnalysis adCostAnalysis(db::Database& db, int branch, int month, const QDate& today);

// A representative's short name: the name up to and including its first blank, or the whole name without one.
QString shortName(const QString& rep);

} // namespace q::sales
