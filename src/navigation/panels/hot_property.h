#pragma once
// The Hot property panel: prospects for new business, for every suburb or one.
//
// "My next listing" takes the streets where exactly one property came onto the market in the past 90 days and
// whose properties had at most one price change in the past 182 days, and lists the properties there that were
// last sold at least two years ago. "Ready to sell again" lists the sales of this calendar month three years ago,
// "Sale by owner" the unsold properties of the agencies-book entry "PRIVATE SALE".
//
// Streets are compared by their whole name, letter case aside, and a chosen suburb holds in every pass. The
// passes are functions of the data and the day; the window only asks for the suburb and shows the list.
#include "mainwindow/main_context.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/db/select.h"

#include <QDate>
#include <QStringList>

#include <optional>

namespace q::db {
class Database;
}

namespace q::navigation {

// Pass 1: the streets of the properties listed in the past 90 days, unsold and neither withdrawn, under offer nor
// silent ("P.STREET", street order). An empty suburb stands for every suburb.
db::Select recentListings(const QDate& today, const QString& suburb);
// Pass 2: the streets that occur exactly once, letter case aside, each as it was first written, in order. The walk
// reports its progress ("Filtering street data ..").
QStringList streetsListedOnce(const QStringList& streets, const mainwindow::Progress& progress = {});
// Pass 3: the street and the reduction date of every property of those streets ("P.STREET, P.REDUCED").
db::Select streetPrices(const QStringList& streets, const QString& suburb);
struct StreetPrice {
    QString street;
    QDate reduced; // null when never reduced
};
// Pass 4: the streets of which at most one property was reduced after today minus 182 days, in order
// ("Filtering listing data ..").
QStringList streetsWithoutPriceChanges(
    const QList<StreetPrice>& rows, const QDate& today, const mainwindow::Progress& progress = {});
// The properties of those streets last sold on or before today minus 730 days.
db::Select longHeldInStreets(const QStringList& streets, const QDate& today, const QString& suburb);

// The passes over the data, to the statement of the prospects; nullopt when a pass left nothing (no recent
// listing, or no street left).
std::optional<db::Select> myNextListingStatement(
    db::Database& db, const QDate& today, const QString& suburb, const mainwindow::Progress& progress = {});
// The sales from the first to the last day of this month three years ago.
db::Select readyToSellStatement(const QDate& today, const QString& suburb);
// The unsold properties whose agency is the private-sale entry ("P.*, G.*").
db::Select saleByOwnerStatement(qint64 privateSale, const QString& suburb);

// The panel's three commands; oneSuburb asks for the suburb first ("Select suburb").
void MyNewListing(mainwindow::MainContext& c, bool oneSuburb);
void ReadyToSell(mainwindow::MainContext& c, bool oneSuburb);
void SaleByOwner(mainwindow::MainContext& c, bool oneSuburb);

} // namespace q::navigation
