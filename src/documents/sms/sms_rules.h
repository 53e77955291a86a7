#pragma once
// The rules of an SMS apart from its window: the forms of a number, the personalised text, the home-open reminder,
// the representatives a message is sent from or copied to, and what a message to a client leaves behind (the filed
// text, the client's last contact, the representative's counters).
#include "platform/base/value.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

namespace q::db {
class Database;
}

namespace q::documents {

// A client's or a representative's number as the services take it, digits only: a national number's leading 0
// gives way to "61" ("0412 345 678" gives "61412345678"), and one stored without it takes "61" before it ("412 345
// 678"). A number stored in international form ("+61 412 345 678", "61412345678", "0061 412 345 678", "+44 20 ...")
// keeps its own country code. Empty when the number holds no digit.
QString internationalNumber(const QString& stored);

// The number a representative's entry of the SMS menu holds: "61" and the mobile's digits as a whole number, so
// without their leading zeros ("0412 345 678", "412 345 678" and "(0412) 345 678" all give "61412345678"). A
// mobile stored in international form ("+61 412 345 678", "61412345678") keeps its own prefix: only its digits are
// kept. Empty when the mobile holds no digit other than zeros: the entry has no number.
QString representativeNumber(const QString& mobile);

// The personalised text: the salutation, a comma, the text, " Regards " and the sender's name proper-cased; no
// blank after the comma. "Mr Smith,Your home open is on Saturday Regards Jane Doe".
QString personalisedText(const QString& dear, const QString& text, const QString& from);

// "Just a reminder of the home open on Sat, 05 Mar from 1:00 pm to 1:30 pm".
QString homeOpenText(const QDate& day, const QTime& from, const QTime& to);

// A representative as an SMS knows one.
struct SmsRep {
    qint64 repId = 0;
    QString rep; // REP, as stored
    QString mobile;
    QString phone;
    // The number a message from this representative carries: the digits of the mobile, else of the phone.
    QString senderNumber() const;
    // The number a copy goes to: the mobile in international form, else the phone in international form.
    QString copyNumber() const;
};

// The representative of that name, in any letter case; none for "Office" or a name nobody has.
std::optional<SmsRep> repByName(db::Database& db, const QString& rep);
// The representative of a key (a person's RESPONSIBLEREPID); none for a null key or one without a row.
std::optional<SmsRep> repById(db::Database& db, const Value& repId);
// The representatives of a branch in the order of the "Agency index".
QList<SmsRep> branchReps(db::Database& db, int branch);

// One more message for a representative: the month count starts again when SMSTHEMONTH is not this month's number
// (the year is not compared); then 1 is added to SMSTOTAL and SMSMONTH and 0.16 to SMSTOTALVALUE and
// SMSMONTHVALUE.
void countSms(db::Database& db, qint64 repId, const QDate& today);

// A message sent to a client is filed in the property's correspondence folder as stamp + " SMS message sent.txt"
// (the text, then an empty line) and logged as the client's last contact of the kind "SMS". Answers the file.
QString fileClientSms(
    db::Database& db, const QString& NetDrive, const QString& text, qint64 propertyId, const Value& nameId);

// The name of a saved message as the user typed it is a plain file name: no folder, no drive, no ".." and no
// character that a file name cannot hold.
bool isPlainFileName(const QString& name);

} // namespace q::documents
