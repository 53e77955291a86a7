#pragma once
// The listing and sales feed of the institute's data service, as text: the request of one suburb, and the rules
// that turn one line of the answer into the values the property records take. Functions of text only; what the
// values do to the tables is listing_merge.h.
//
// The feed is comma-separated, its first line the column headings; each further line is one listing (status
// "US") or one sale ("SO"). Fields go by their 1-based slot:
//
//    1 listing number        9 street address        18 year built         25 sale date and time
//    2 listing date, time   10 suburb               19 title: vol/folio    26 sale price text
//    4 list price text      11 dwelling code        20 description
//    5 agency, 6 its phone  12 bedrooms, 13 baths   21 features text
//    7 salesperson, 8 phone 15 land area, 16 front  22 zoning, 24 inspection times
#include "platform/net/url.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace q::data_exchange {

enum class ListingMode {
    Listings = 0, // status "US": the suburb's listings of the last 180 days
    Sales = 1, // status "SO": the suburb's sales since the start date
};

// The date as the service reads it: "5-January-2026".
QString serviceDate(const QDate& date);

// The query of one suburb's request, in the service's order (rt, un, pw, status, suburb, start, end, dfile), every
// value percent-encoded. The listings ask for the last 180 days whatever the start date; the sales from it.
struct ListingQuery {
    ListingMode mode = ListingMode::Listings;
    QString user; // lower case
    QString password;
    QString suburbNumber; // the service's number of the suburb (`qorvasuburbs` SUBID)
    QDate start; // the sales' start date
    QDate today;
    QString cacheNumber; // "dfile": a random number from 0 to 999
};
void addListingQuery(net::RequestUrl& url, const ListingQuery& query);

// Field 9 taken apart. A "LOT", "LT" or "UNIT" word in front is dropped, then of "12 & 14 SMITH ST" only
// "14 SMITH ST" stays, "5, 12 SMITH ST" is "5/12 SMITH ST" and "12 - 14 SMITH ST" is "12-14 SMITH ST". The street
// number is the first word; of the street after it, the first word is the name, and when two words follow, the
// first of them joins the name (ST JOHNS RD: name ST JOHNS, type RD).
struct ListingAddress {
    QString number; // "12", "5/12", "12-14"; empty when the address starts with no number
    QString street; // the street as the feed writes it, after the number ("SMITH ST")
    QString streetName; // "SMITH"
    QString streetType; // "ST"; empty for a street of one word
};
ListingAddress splitListingAddress(const QString& field9);

// The street with the shared fixed corrections (`correctedStreet`: "CORINTHIAN" is "CORINTHIAN ROAD"); a single
// blank is no street.
QString fixedStreetName(const QString& street);

// The dwelling word of a code: the shared property type words ("H" HOUSE ... "L" VACANT LAND) and "A"
// APARTMENT; any other text as it is.
QString dwellingWord(const QString& code);

// What the features text (field 21) says.
struct ListingFeatures {
    QStringList present; // the yes/no keywords found ("POOL", "GAS HWS", ...), upper case
    QString construction; // "BRICK/TILE", upper case; empty when no keyword fits
    QString parking; // "Double Garage", or the carport or garage value itself ("Garage: 5"); empty for none
    int toilets = 0; // "Water Closets: n", 1 to 4; 0 when the text does not say
    QString levels; // "Storeys: n", "1" to "4"; empty when the text does not say
    bool has(const QString& keyword) const { return present.contains(keyword); }
};
ListingFeatures readFeatures(const QString& field21);

// The listing's class from its prices, read as the price rules read them ("UNDER OFFER", "AUCTION", an amount or
// empty). Each rule that fits replaces the one before: the list price's "UNDER OFFER" or "AUCTION", then "SALE"
// for a sale price, then "UNDER OFFER" for a sale price that says so; else empty.
QString listingClass(const QString& listPrice, const QString& salePrice);

// The year built (field 18) as the property stores it: "1985+" is "1985", the decade "1960S" is "1960", a text
// naming "N" (new) is "0", one with "O" (old) is empty. Throws q::Error for any other text that is no year.
QString yearBuilt(const QString& field18);

// The land area (field 15) as the property stores it: text, with a decimal part cut or padded to two places
// ("700.5" is "700.50", "2.5HA" is "2.5H") and, for a new property, ".00" after a value without a point. Empty for
// "0", for the empty text, and for an area holding an "S", "M" or "Q" ("450 SQM").
QString listingLandArea(const QString& field15, bool newProperty);
// The frontage (field 16) the same way, but without the land area's letter rule: empty only for "0" and the
// empty text.
QString listingFrontage(const QString& field16, bool newProperty);

// The listing number (field 1) when it is a whole number of digits; throws q::Error for any other text, and
// gives 0 for the empty one.
qint64 listingNumber(const QString& field1);

// The text of a date-and-time field up to its first blank, as the report lines write it.
QString dateText(const QString& dateAndTime);

} // namespace q::data_exchange
