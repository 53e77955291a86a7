#pragma once
// The figures of the market charts, read from the property records (never written): monthly listings and sales,
// the sources of business, the sale cycle, the streets' sales and the agencies' shares. Each is a function of the
// data and the chart's choices; the windows (market_charts.h) only draw them.
//
// A sale without a price (SALE empty or 0) counts as a sale, but not in an average sale value, which it would
// otherwise lower as a sale of $0.
#include "documents/charts/chart_clauses.h"
#include "platform/base/money.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace q::db {
class Database;
}

namespace q::documents {

// A point of a series: its place on the bottom axis (from 0) and its value.
struct ChartPoint {
    int x = 0;
    qint64 y = 0;
    bool operator==(const ChartPoint&) const = default;
};

// A slice of a pie, or a labelled bar.
struct ChartSlice {
    QString label;
    qint64 value = 0;
    bool operator==(const ChartSlice&) const = default;
};

// The average of whole amounts rounded to a whole number, halves to the even neighbour; 0 of no amounts.
qint64 averageValue(q::Money total, qint64 count);

// Market trends: the properties listed and those sold in the period, in the chosen suburbs and styles, by the
// month of the listing or the sale; the month of ReportFrom is month 0. Listings: for each month up to the last
// listing's, the new listings, those of them that have sold (counted in their listing month) and the stock, which
// is the month before's stock less the month before's sold ones plus the new ones; a point only where it is above
// 0. Sale values: for each month up to the last sale's, the average sale value (0 without sales).
struct MarketTrends {
    QStringList months; // the labels of the bottom axis, "Jan 26"
    QList<ChartPoint> saleValues, sales, listings, newListings;
    QString filterLine;
};
MarketTrends marketTrends(db::Database& db, const ChartInput& in, const ChartProgress& progress = {});

// Source of business: for each line of the pick list in its order, the clients (`name` rows) whose "BUSINESS
// SOURCE" (a comma list of the sources ticked) holds it as one of its items; a source without clients is left out.
// Labels in proper case.
QList<ChartSlice> businessSources(db::Database& db, const QStringList& sources);

// Sale cycle: how many years owners held a property, from the dates of its earlier sales (SOLD1 to SOLD4 up to
// today, distinct, newest first) to its last sale, and to its listing. Year k (1 to 12) counts the periods of more
// than 365(k-1) and at most 365k days; longer ones are not counted.
struct SaleCycle {
    QList<qint64> sales, listings; // years 1 to 12
    QString filterLine;
};
SaleCycle saleCycle(db::Database& db, const ChartInput& in, const QDate& today, const ChartProgress& progress = {});
// The year of a holding of that many days, 1 to 12; 0 for none (no days, or more than twelve years).
int holdingYear(qint64 days);

// Street performance: the sales with a price in the period, in the chosen suburbs and streets, by street in the
// order of the street names; for each street the number of sales and their average value. Labels in proper case.
struct StreetFigures {
    QString street;
    qint64 sales = 0;
    qint64 value = 0;
    bool operator==(const StreetFigures&) const = default;
};
QList<StreetFigures> streetPerformance(db::Database& db, const ChartInput& in, const ChartProgress& progress = {});

// Market share: the listings (reduced price set, not withdrawn) and the sales of the period in the chosen suburbs,
// each counted for its listing agency. Each pie holds the ten agencies with the most (at equal counts the agency
// first in the agencies' order), highest first, and "Others" for the rest.
struct MarketShare {
    qint64 listingCount = 0, saleCount = 0;
    QList<ChartSlice> listings, sales;
};
MarketShare marketShare(db::Database& db, const ChartInput& in, const ChartProgress& progress = {});
// The slices of one pie: the agencies' counts in the agencies' order, and the rows counted in all.
QList<ChartSlice> shareSlices(const QList<ChartSlice>& agencies, qint64 rows);
// The agencies of `agents`, key and name, in the order of their keys: the order the agency charts list them in.
QList<std::pair<qint64, QString>> agencyNames(db::Database& db);

} // namespace q::documents
