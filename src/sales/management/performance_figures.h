#pragma once
// The figures of the representative performance report: for every representative of the working branch, the
// appraisals, listings and sales of a period and what became of them, and the commission each earned. A function
// of the tables and the period (never written); the report (performance_report.h) only prints them.
#include "platform/base/money.h"
#include "platform/base/value.h"

#include <QDate>
#include <QList>
#include <QString>

namespace q::db {
class Database;
}

namespace q::sales {

// One representative's line. Counts are whole numbers; the percentages and the days on the market are rounded to
// whole numbers, halves to the even neighbour, and are 0 where there is nothing to divide by.
struct RepPerformance {
    Value REPID;
    QString REP;
    qint64 appraisals = 0;
    qint64 appraisalsConverted = 0; // percent of the appraisals that the same representative listed later
    qint64 listings = 0;
    q::Money listingValue; // the REDUCTION of the listings
    qint64 listingsConverted = 0; // percent of the listings sold later
    qint64 sales = 0;
    q::Money saleValue; // the SALE of the sales
    qint64 daysOnMarket = 0; // the average from LISTED to SOLD of the sales that have both dates
    qint64 asListing = 0; // percent of the sales: the VENREP and VENREP1 slots of the contracts held
    qint64 asSelling = 0; // PURREP and PURREP1
    qint64 alone = 0; // a slot held while the contract's other three are empty
    q::Money commission; // REP1 for VENREP, REP3 for VENREP1, REP4 for PURREP, REP2 for PURREP1
    bool operator==(const RepPerformance&) const = default;
};

struct PerformanceSummary {
    QList<RepPerformance> reps; // every representative of the branch, in the order the table keeps them
    q::Money commission; // of all of them
};

// The properties that the branch listed (AGENTID) or sold (SELLAID) and that were appraised, listed or sold from
// ReportFrom to ReportTo, both days included. Of those, a representative's
// - appraisals: APPRAISED ON set, and APPRAISEDBY1 or APPRAISEDBY2 the representative; converted when the
//   property was listed after it was appraised and REPID or LISTREP1 is the representative;
// - listings: LISTED set, and REPID or LISTREP1 the representative; converted when SOLD is after LISTED;
// - sales: SOLD set, and SELLREPID, SELLREP1, REPID or LISTREP1 the representative, whichever agency sold it; the
//   contract's (`sett`) slots then give the shares and the commission, each slot held counting once.
// A sale without a LISTED date has no days on the market and stays out of that average. Every date is compared
// as it stands, inside the period or not; an empty date is earlier than any other.
PerformanceSummary performanceSummary(
    db::Database& db, const Value& CurrentBranch, const QDate& ReportFrom, const QDate& ReportTo);

} // namespace q::sales
