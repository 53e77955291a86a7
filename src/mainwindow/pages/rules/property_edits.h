#pragma once
// What happens while a person edits a property's own values on the detail pages: street and unit numbers are
// stored right-aligned, the building year and age compute each other, the frontage gets two decimals, a listing
// price sets the listing and current-price dates, a new sale or a relisting moves the old sale into the sale
// history, the Delete key clears a date, and every save stamps the property as changed.
//
// Each rule works on the property's row (`propertyTable`, or any data set over `property`), writes through its
// edit buffer and posts what it wrote. None touches a widget; the page layer calls them when a box is entered or
// left (pages/rules/field_rules.h).
#include "platform/base/money.h"
#include "platform/db/dataset.h"

#include <QDate>

namespace q::mainwindow {

// The sale remembered between entering a price box and leaving a date box (`PriorPrice`, `PriorPriceDate`). It
// belongs to the property it was taken from: the page layer forgets it whenever another property becomes current.
// Only what came from the property's own SALE and SOLD counts as an earlier sale; an asking price that was
// remembered (the current price, for the rule of its own box) never enters the sale history.
struct PriorPrice {
    Money price;
    QDate date; // invalid: none
    bool isSale = false;

    void reset() { *this = {}; }
    void rememberSale(const db::DataSet& property); // SALE and SOLD
    void rememberCurrentPrice(const db::DataSet& property); // REDUCTION and REDUCED
};

// What a rule asks of the property's picture.
enum class PictureStamp { None, Sold, UnderOffer };

// --- address numbers, year and age, frontage, bedrooms

// UNIT and NUMBER: right-aligned in 10 characters ("        12"); a blank entry is stored as none.
Value paddedNumber(const QString& typed);

// The frontage with two decimals, cut rather than rounded, right-aligned in 10: "12" gives "12.00", "12.567"
// "12.56", "1,234.5" "1234.50", and "." or an empty text "0.00".
QString frontageText(const QString& typed);

// A year or age as typed, as a whole number; throws q::Error naming the text when it is none.
int wholeNumber(const QString& typed);

// Leaving AGE sets BUILT to the year minus the age, leaving BUILT sets AGE to the year minus the building year;
// then the row is posted. Nothing happens for an empty field. Throws q::Error for a value that is no whole number,
// having written nothing.
void ageLeft(db::DataSet& property, int year);
void builtLeft(db::DataSet& property, int year);

// The Bedrooms and Bathrooms lists drop a trailing "+" or "/".
QString bedroomsText(const QString& typed);

// --- prices, dates and the sale history ("today" is the clock's date)

// Entering LIST, and entering the LISTED, "Leased on" or "Appraised on" dates: a sold property's sale is remembered.
void enterListPrice(const db::DataSet& property, PriorPrice& prior);
void enterListingDate(const db::DataSet& property, PriorPrice& prior);
// Entering REDUCTION, PRICELOW or PRICEHIGH remembers the current price; entering SALE remembers the sale.
void enterCurrentPrice(const db::DataSet& property, PriorPrice& prior);
void enterSalePrice(const db::DataSet& property, PriorPrice& prior);

// Leaving LIST: the first listed price is also the current price, both dated today.
void leaveListPrice(db::DataSet& property);
// Leaving REDUCTION: a changed current price is dated today.
void leaveCurrentPrice(db::DataSet& property, const PriorPrice& prior);
// Leaving PRICELOW (with PRICEHIGH empty) or PRICEHIGH on a property without a current price: that price is the
// listed and current price from today, and a sale the property carries moves into the history.
void leavePriceLow(db::DataSet& property, PriorPrice& prior);
void leavePriceHigh(db::DataSet& property, PriorPrice& prior);
// Leaving LISTED: the current price follows the listing date; a listing more than 90 days after the remembered
// date starts a new listing, with the old sale in the history.
void leaveListingDate(db::DataSet& property, PriorPrice& prior);
// Leaving SOLD: a sale dated more than 90 days after the earlier sale, at another price, moves the earlier sale into
// the history and stamps the picture "SOLD". The remembered sale is forgotten in every case.
PictureStamp leaveSaleDate(db::DataSet& property, PriorPrice& prior);
// Leaving UNDEROFF with a date: the property is "UNDER OFFER".
PictureStamp leaveUnderOfferDate(db::DataSet& property);

// A property that carries a sale starts a new listing: SALE and SOLD move into the history and are cleared.
void moveSaleToHistory(db::DataSet& property, PriorPrice& prior);

// Shifts the sale history (SALE1..SALE4 with SOLD1..SOLD4) one slot up and stores the given sale first; the old
// fourth sale is lost, and a slot whose lower neighbour holds no sale keeps its own. A sale without a date leaves
// SOLD1 empty. Posts the row. The Action wizard calls it too, before it records a new sale.
void SaveToHistory(db::DataSet& property, const QDate& date, Money price);

// --- the Delete key of the date and time boxes, and the change stamp

// Clears a date or time field and posts; LISTED takes LIST, REDUCTION and REDUCED with it. Answers whether there
// was anything to clear.
bool clearDateField(db::DataSet& dataSet, const QString& field);

// Every post of `propertyTable` marks the property as changed, with the moment.
void propertyTableBeforePost(db::DataSet& property);

} // namespace q::mainwindow
