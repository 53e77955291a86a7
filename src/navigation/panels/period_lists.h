#pragma once
// What the period panels (Sales, Listings, Appraisals) share: their lists' date window, the conditions on a
// property's agency row, and the Listings panel's list in the parts that its finds replace.
//
// Each find builds its statement whole, from the panel's base statement and its own conditions, so that no
// find inherits another's conditions and a header click, which replaces only the order, never loses one. The
// date window keeps its marks ":begindate" and ":enddate", which the period bar binds again.
#include "mainwindow/lists/clauses.h"
#include "mainwindow/main_context.h"
#include "platform/db/select.h"

#include <QList>
#include <QString>

#include <optional>

namespace q::navigation {

using mainwindow::Clause;
using mainwindow::ReportPeriod;

// Field from :begindate to :enddate (a date column compares with a moment by its day), the period bound.
db::Select& within(db::Select& statement, const QString& field, const ReportPeriod& period);
// The period bound to :begindate and :enddate when a condition names them; a list without a date window binds
// none, so the period bar leaves it as it is.
db::Select& bindPeriod(db::Select& statement, const ReportPeriod& period);
// The period of a list's statement: its :begindate and :enddate, or the fallback when it binds none.
ReportPeriod periodOf(const db::Select& statement, const ReportPeriod& fallback);

// Conditions on the property's agency row (alias G). The own agency or working branch as the listing agency
// (AGENTID or LISTAGENT1), or as any of the sale's agencies (SELLAID, SELLAGENT1, AGENTID or LISTAGENT1).
Clause ourListing(int branch);
Clause ourSale(int branch);
// A salesperson as lister (REPID or LISTREP1), as seller or lister (REPID, SELLREPID, LISTREP1 or SELLREP1),
// or as first or second appraiser.
Clause listedBy(const Value& repId);
Clause soldBy(const Value& repId);
Clause appraisedBy(const Value& repId);
// The address finds: the street begins with the entered street (in lower case, upper case or as entered) and
// the number, with the unit when one was entered, is the entered one (both right-aligned in 10 characters).
Clause addressIs(const mainwindow::EnteredAddress& address);

// A Listings list in the parts that the panel's finds replace.
struct ListingList {
    // What makes a property a listing. The default list takes a current price or an auction; the base list of
    // the finds also takes, without a price, expressions of interest, tenders and offers.
    enum class Offer { PricedOrAuction, PricedOrOffered };

    QString columns; // what the list selects
    QString sources;
    QList<Clause> listing; // a listing: the offer, unsold, and not withdrawn, under offer or silent
    bool listedWithin = true; // LISTED within the period
    QList<Clause> own; // the find's own conditions
    QString order;
    ReportPeriod period;

    db::Select statement() const;
};

// The listing conditions: the offer, not sold, not withdrawn (unless withdrawnToo), not under offer, not silent.
QList<Clause> listingConditions(ListingList::Offer offer, bool withdrawnToo = false);
// The panel's default list (ALLListings) in its parts.
ListingList defaultListing(const ReportPeriod& period);
// The base list that the Listings finds start from: the sixteen list columns, in street order.
ListingList baseListing(const ReportPeriod& period);
// The Listings list that a statement holds: the panel's last list or its default list, however sorted and
// whatever period the period bar gave it (taken from the statement); nullopt for any other list (an auction
// or home-open list, the commercial leases, a search).
std::optional<ListingList> listingOf(const db::Select& statement, const std::optional<ListingList>& last);

// The caption's period part (" - Past Week", " Between ..."), which the period bar gave it.
QString periodSuffix(const QString& caption);
QString withoutPeriod(const QString& caption);

} // namespace q::navigation
