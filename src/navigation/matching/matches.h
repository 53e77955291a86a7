#pragma once
// The five matches of buyers and properties. Two run from a property towards people (the buyers whose budget and
// wishes fit it, the tenants whose rent range fits it), one from a buyer towards properties (listings, appraised
// properties or properties for lease that fit the buyer's needs), and two read the who-saw-what links.
//
// Each statement is a function of the values it is given, so the rules are tested without a window; every value
// is bound, a stored text included. Each fill puts its statement into a list through CurrentList::show, with that
// list's binding, and answers whether it found rows. A match that finds nothing leaves the list that was current
// as it was: the caller shows its message.
#include "foundation/session.h"
#include "mainwindow/lists/list_kind.h"
#include "mainwindow/main_context.h"
#include "platform/base/money.h"
#include "platform/db/select.h"

#include <QDate>
#include <QStringList>

#include <optional>

namespace q::db {
class Database;
}

namespace q::navigation {

// A property's suburb as the buyer matches look for it in a buyer's SUBURBS: the suburb without its digits, less
// its last two characters (the blank before the postcode and one letter, so that "WEMBLEY 6014" gives "WEMBLE"),
// in upper case; empty when fewer than three characters are left. A state before the postcode goes first, so
// that "SCARBOROUGH WA 6019" gives "SCARBOROUG" as "SCARBOROUGH 6019" does.
QString suburbKey(const QString& suburb);

// What the buyer match is given of a property.
struct PropertyOffer {
    QString suburb; // as stored
    QString style; // upper case, as the caller passes it
    q::Money price;
    QString propertyType; // upper case
    QString landUse; // upper case
    QString bedrooms; // BED as stored; a text that is no whole number gives no bedroom test
};

// MatchwithBuyers: the buyers whose range holds the price (both ends inclusive, both ends set), who want the
// property's suburb or name none, and whose style, type, land use and bedroom wish (a minimum) are met or left
// open. A restricted user gets only the buyers that are theirs or nobody's.
db::Select buyersStatement(const PropertyOffer& offer, const foundation::Session& session);
// MatchwithTenants: as the buyers, on the rent range (LEASEMIN, LEASEMAX), with the style and type tests only.
db::Select tenantsStatement(const QString& suburb, const QString& style, q::Money rent, const QString& propertyType,
    const foundation::Session& session);
// Introducedto: every buyer linked to the property in `whosawwhat`, whoever is responsible for them.
db::Select introducedToStatement(qint64 propertyId);
// Haveseen: every property the buyer is linked to.
db::Select haveSeenStatement(qint64 nameId);

// What MatchWithProperty looks for: the price (or rent) window and the wishes, and the buyer's own property type,
// land use and preferred suburbs (one a line of SUBURBS).
struct BuyerNeeds {
    q::Money PriceRangeLow;
    q::Money PriceRangeHigh;
    QString StyleFilter; // at most 20 characters; empty or "NIL" means any style
    QString MatchBedrooms; // at most 3 characters; empty or "0" means no wish
    QString MatchBathrooms;
    bool MatchPool = false;
    QString propertyType; // the buyer's PROPTYPE
    QString landUse; // the buyer's PROPUSE
    QStringList suburbs; // the lines of SUBURBS; an empty text is one empty line
};

// The lines of a stored SUBURBS text: one suburb a line; no text gives one empty line, and an empty last line is
// not counted.
QStringList suburbLines(const QString& suburbs);

// The list a mode fills: "lease" and "listings" the property list, "appraisals" the appraisal list; none for any
// other text (the mode is compared exactly).
std::optional<mainwindow::ListKind> listOfMode(const QString& mode);
// MatchWithProperty's statement for a mode; none for a mode that is not one of the three. Prices are compared in
// whole units. newOnly keeps the listings listed or reduced today that have a picture.
std::optional<db::Select> propertiesStatement(
    bool newOnly, const QString& mode, const BuyerNeeds& needs, const QDate& today);

// A buyer as the matches from a person read it: the person, the wishes and both windows as stored.
struct BuyerRecord {
    qint64 nameId = 0;
    Value propertyId; // the person's ID: the placeholder property
    QString name1;
    QString email;
    Value responsibleRepId;
    Value budgetLow, budget, leaseMin, leaseMax;
    QString style, propertyType, landUse, suburbs;
    Value bed, bath;
    bool pool = false;
};
// The columns a BuyerRecord is read from, with the person as N and the buyer row as B, and the record read from a
// row of them that starts at a column (the columns in that order).
QString buyerRecordColumns();
BuyerRecord buyerRecordOf(const db::Statement& row, int first = 0);
// The person and buyer rows of a NAMEID; none when the person is not on file.
std::optional<BuyerRecord> readBuyer(db::Database& db, qint64 nameId);
// The needs of a buyer for a mode, as the Buyers panel sets them: the budget window (a missing end reads as 0) and
// every wish for "listings" and "appraisals", the lease window and the style for "lease".
BuyerNeeds needsOf(const BuyerRecord& buyer, const QString& mode);

// The fills. Each clears the tag set, fills its list and applies that list's binding; the buyer lists become the
// current list, and so do the property lists of MatchWithProperty. Without rows the list current before stays
// current, with its binding, and the count is emptied.
bool MatchwithBuyers(mainwindow::MainContext& c, const QString& suburb, const QString& style, q::Money price,
    const QString& propertyType, const QString& landUse, const QString& bedrooms);
bool MatchwithTenants(mainwindow::MainContext& c, const QString& suburb, const QString& style, q::Money rent,
    const QString& propertyType);
bool Introducedto(mainwindow::MainContext& c, qint64 propertyId);
bool Haveseen(mainwindow::MainContext& c, qint64 nameId);
bool MatchWithProperty(mainwindow::MainContext& c, bool newOnly, const QString& mode, const BuyerNeeds& needs);

} // namespace q::navigation
