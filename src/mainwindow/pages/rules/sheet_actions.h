#pragma once
// What the listing, appraisal, title and client sheets do when a box is entered or left or a small button is
// pressed: the listing expiry keeps two diary reminders, "SETTLED" settles the sale record, a home open registers an
// inspection, the commission follows the agency's fee scale, a changed appraisal keeps the one before, titles and
// purchase-history rows are added and deleted, the client's categories go into the contact record, and the buyer
// sheet marks the person as a buyer.
//
// Each works on the main window's data sets for the current property and person and posts what it writes; diary
// tasks and inspections are added through cursors of their own, each with the next key taken in the transaction
// that adds the row.
#include "mainwindow/data/main_data.h"

#include <QDate>

namespace q::mainwindow {

// --- diary tasks of one activity

// The property's diary tasks whose ACTIVITY is exactly the text are moved to the date (`activityIN`), or deleted
// for the dates 01/01/1900 and 30/12/1900. Answers whether there were any.
bool activityIN(db::Database& db, const Value& propertyId, const QString& activity, const QDate& date);

// --- listing expiry

// "Listing expires on 12 KING STREET" and "Listing expires in two weeks on 12 KING STREET".
QString expiryTaskText(const QString& number, const QString& street);
QString expiryTwoWeekTaskText(const QString& number, const QString& street);
// Today plus the days typed into "Expiry (Days)"; throws q::Error when they are no whole number.
QDate expiryFromDays(const QString& days);

struct ExpiryTasks {
    int added = 0; // tasks added; 0 when both existed and were moved
    // What the diary's next command reads (`TaskNameId`, `TaskPropertyId`, `TaskOwnerName`).
    Value TaskNameId, TaskPropertyId;
    QString TaskOwnerName;
};
// Stores the listing expiry and keeps its two tasks on it: a "Phone" task on the day and a "Visit" task two weeks
// before, owned by the listing salesperson (`taskOwner`, "Office" when empty). Tasks that exist are moved, not
// added again.
ExpiryTasks setListingExpiry(MainData& d, const QDate& expiry, const QString& taskOwner);

// --- status, home open

// Leaving "Status": the row is saved; the status "SETTLED" (exactly) marks the sale record settled.
void statusLeft(MainData& d);
// Leaving the home open's "From": the home open is registered as an inspection, once. Answers whether a row was
// added.
bool registerHomeOpen(MainData& d, const QString& repName);

// --- commission and appraisal

// The commission for a sale price: the base fee, plus the rate (percent) of what the price exceeds the base limit
// by. A price below the limit earns the base fee.
Money commissionFor(Money salePrice, Money baseLimit, Money baseFee, double ratePercent);
// Entering "Commission": the fee is worked out again for the suggested sale price, on the property's scale (the
// agency's default scale for a property without one), and written into the agency row's COMMPAYABLE as well.
void commissionEntered(MainData& d);
// Leaving "Suggested sale": a property without a fee scale gets the agency's default one, with its fee.
void suggestedSaleLeft(MainData& d);

// The CURRENT appraisal as it stood when "Suggested list" was entered.
struct AppraisalBefore {
    bool held = false; // there was a suggested list price to keep
    Value list, sale, expected, appraisedOn;
    QString appraisedBy;
};
AppraisalBefore appraisalBeforeEdit(MainData& d);
// The suggested list price was changed: the appraisal before it goes into the "ORIGINAL" column when that is
// empty, otherwise into "PREVIOUS", replacing it. Saves the appraisal row.
void keepEarlierAppraisal(MainData& d, const AppraisalBefore& before);

// --- advertisements, titles, captions

// Leaving "Publication date": the advertisements are read again, on the last one.
void advertisementsReread(MainData& d);
// A new title row belongs to the current property (`titleTableNewRecord`); its TID is the next key, taken when the
// row is saved.
void titleTableNewRecord(MainData& d, db::DataSet& title);
// "Add a title for this property" saves a new title row for the property.
void addTitle(MainData& d);
// "Delete this title" deletes the title shown, when it is the current property's. Answers whether it did.
bool deleteTitle(MainData& d);
// "Display default labels": a data root without captions gets the default ones ("Label #1" to "Label #20").
void displayDefaultLabels(MainData& d);

// --- the client

// Leaving "Category": the ticked categories (the list's text, "[Buyer,Seller]") become the client contact
// record's SOURCE, the record is made when missing, and a first contact is today when none is recorded. Answers
// whether anything changed.
bool categoryLeft(MainData& d, const QString& listText);
// Leaving a budget or lease box (`field` of `buyer`): the person is a buyer while a budget is given.
void budgetLeft(MainData& d, const QString& field);
// The buyer's property type changed: the person is a buyer; a type without land use clears PROPUSE.
void buyerTypeChanged(MainData& d);
// "Add history" and "Delete  history" of the purchase history.
void addHistory(MainData& d);
bool deleteHistory(MainData& d);

} // namespace q::mainwindow
