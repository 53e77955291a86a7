#pragma once
// The figures of the Management panel's money charts, read from the sale records, the marketing expenses and the
// listings (never written): the income and expenses of the financial year by month, and the agencies' performance.
// Each is a function of the data, the period and today; the windows (management_charts.h) only draw them.
#include "documents/charts/chart_clauses.h"
#include "platform/base/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace q::db {
class Database;
}

namespace q::sales {

// An amount of a month: its place on the bottom axis (0 for July) and the amount.
struct MonthAmount {
    int x = 0;
    q::Money amount;
    bool operator==(const MonthAmount&) const = default;
};

// The financial year that holds the day: 1 July to 30 June.
std::pair<QDate, QDate> financialYear(const QDate& day);

// Income and expenses: the settlements of the period (SETTLEMENT from ReportFrom to ReportTo) and the marketing
// expenses, for each month of the financial year that holds today, July first. A month's income is the company's
// net commission (COMPANYN) of its settlements: received when the month has begun by today, pending when it is
// still to come. Its expense is the ADDCOST of the expenses published in it; its gross profit, income less expense,
// only where both are there. A month shows only the amounts that are not 0.
struct IncomeExpense {
    qint64 settlements = 0; // the settlements of the period, whatever their months
    QStringList months; // "July 08" ... "June 09"
    QList<MonthAmount> received, expenditure, grossProfit, pending;
    q::Money highestIncome; // the highest monthly income, 0 at least: the top of both charts' value axes
};
IncomeExpense incomeExpense(db::Database& db, const documents::ChartInput& in, const QDate& today,
    const documents::ChartProgress& progress = {});

// Company performance: the listings of the period (LISTED from ReportFrom to ReportTo) in the chosen suburbs,
// with a price reduction set and not withdrawn, by listing agency in the agencies' order. A sale counts when
// LISTED and SOLD are set, SOLD is not before LISTED and SALE is above 0: its days on the market run from LISTED
// to SOLD, its difference is (SALE - expected) / SALE x 100, rounded, where expected is PRICEHIGH or else LIST. A
// sale that has neither (empty or 0) has no expected price and stays out of the agency's average difference. Only
// agencies with 2 sales or more are shown; averages are rounded, halves to the even neighbour.
struct AgencyPerformance {
    QString agent;
    qint64 days = 0;
    qint64 difference = 0;
    bool operator==(const AgencyPerformance&) const = default;
};
struct CompanyPerformance {
    qint64 listings = 0; // the listings of the period, sold or not
    QList<AgencyPerformance> agencies;
    // The right axis: from twice the lowest average difference to the highest, 0 within.
    qint64 lowest = 0, highest = 0;
};
CompanyPerformance companyPerformance(
    db::Database& db, const documents::ChartInput& in, const documents::ChartProgress& progress = {});

// numerator / denominator rounded to a whole number, halves to the even neighbour; 0 for a denominator of 0.
qint64 roundedRatio(qint64 numerator, qint64 denominator);

} // namespace q::sales
