#pragma once
// The Edit menu's bulk changes of property records: "Add a common &note for each property", "Add &to contacts ",
// "Scan for absentee owners" and "Purge listings older than ..". Each walks its records with statements of its
// own and writes each record in a transaction of its own, committed in slices.
#include "mainwindow/upkeep/upkeep_support.h"

#include <QDate>

namespace q::mainwindow {

// A memo with a line added at its end: "" and "a" give "a"; "x" and "a" give "x", a line break and "a".
QString withLineAdded(const QString& memo, const QString& line);
// Appends the line to the ACTIVITY NOTES of each property that exists (a property without a `notes` row gets one).
void addNote(db::Database& db, const QList<qint64>& properties, const QString& note, const Progress& progress = {});
// AddcommentClick: the note typed in "Common note", for the tagged properties or every property of the current
// list (asking first when that is more than 100).
void addCommonNote(MainContext& c, const Progress& progress = {});

// The categories put before a client's earlier ones: "Buyer" and "Seller" give "Buyer,Seller".
QString withCategories(const QString& categories, const QString& earlier);
// Makes each property's owner a contact (an empty `buyer` row when he has none) and adds the categories to the
// property's client categories (`activity` SOURCE, the row made when missing).
void makeContacts(
    db::Database& db, const QList<qint64>& properties, const QString& categories, const Progress& progress = {});
// Addtocontacts1Click: categories ticked from "source.txt", for the current property, or for the tagged ones
// after a question.
void addToContacts(MainContext& c, const Progress& progress = {});

// An owner lives away from his property when his mailing address is not empty and does not hold the property's
// street, in any letter case.
bool isAbsentOwner(const QString& mailingAddress, const QString& street);
// Sets `property` ABSENT for every property with a street, from its owner's mailing address; a property is
// written only when its mark changes. Answers how many were written.
int markAbsentOwners(db::Database& db, const Progress& progress = {});
// Scanforabsenteeowners1Click: the scan, then the property list shows every property with a street.
void scanForAbsenteeOwners(MainContext& c, const Progress& progress = {});

// The listings the purge withdraws: a current price, no sale price, a suburb, the current price set from `from` to
// `to` (both days included), and a class that is empty or none of "MULTI-UNDER OFFER", "WITHDRAWN FROM SALE",
// "EXCLUSIVE-UNDER OFFER" (also as its old 20-character form "EXCLUSIVE-UNDER OFFE") and any holding "SILENT".
QList<qint64> listingsToPurge(db::Database& db, const QDate& from, const QDate& to);
// Gives each of them the class "WITHDRAWN FROM SALE".
void withdrawListings(db::Database& db, const QList<qint64>& properties, const Progress& progress = {});
// PurgeListingsClick: the period from "Period selection" (from 01/01/1900), the purge, and the property list of
// every property with a street.
void purgeListings(MainContext& c, const Progress& progress = {});

} // namespace q::mainwindow
