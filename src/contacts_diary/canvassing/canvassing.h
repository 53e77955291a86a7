#pragma once
// Telephone canvassing: a phone list of the owners in one street, or of the owners who bought a given number of
// years ago, worked through one call after another in the canvassing window (telephone_window.h). The lists are
// the main window's property list, which keeps them after the window closes. These are the rules as functions of
// data; the two commands hang off the toolbar button "List" (`TBphone`).
#include "platform/db/select.h"
#include "platform/office/calendar.h"
#include "platform/report/report.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

namespace q::db {
class Database;
}
namespace q::mainwindow {
struct MainContext;
}

namespace q::contacts_diary {

// The owners in a street, in three spellings (lower case, upper case, as typed, each a prefix), within the
// suburbs (each upper-cased; a prefix, but for WEMBLEY and CANNINGTON, which are matched exactly); every suburb
// when there are none. Owners whose mailing address says "nomail" are left out. In street order.
db::Select phoneStreetList(const QString& street, const QStringList& suburbs);

// The year of purchases that ended the given years ago: from the end less 365 days to now less the years.
struct PurchaseYear {
    QDateTime begin, end;
};
PurchaseYear purchaseYear(const QDateTime& now, int yearsAgo);
db::Select phoneTargetsList(const PurchaseYear& year);

// The outcomes of a call, as the "Log response" menu lists them.
enum class CallResponse { NoAnswer, Negative, Positive, AnsweringMachine };
QString callLogText(CallResponse response, const QDateTime& now);
// savenotes: the text goes at the end of the person's call log (`personal`.NOTES) after one blank; a person
// without a `personal` row gets one.
void savenotes(db::Database& db, qint64 nameId, const QString& text);

// "Create appointment": an appointment whose notes hold the property's address, the owner's mailing name, home
// phone and e-mail, for the person to complete in the calendar program.
office::CalendarItem appointmentFor(db::Database& db, qint64 propertyId, const QDate& day);

// "Telephone canvassing report": every row of the phone list, in its order.
report::Report TelephoneReport(db::Database& db, const db::Select& phoneList, const QDate& printedOn);

// Tproperties.PhoneStreet and Tproperties.Phonetargets.
void PhoneStreet(mainwindow::MainContext& c);
void Phonetargets(mainwindow::MainContext& c);

void installCanvassing(mainwindow::MainContext& c);

} // namespace q::contacts_diary
