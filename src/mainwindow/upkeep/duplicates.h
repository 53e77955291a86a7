#pragma once
#include <array>
// Duplicate removal: "Delete du&plicate properties" (DupsClick) and "Delete duplicate records"
// (RemovedupcontactsClick). Each reads its list once, in one statement sorted so that duplicates stand together,
// compares each row with the record kept before it, and deletes the weaker of each pair, each deletion a
// transaction of its own. Nothing is looked up row by row: the preference values come with the rows.
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/db/select.h"

#include <QDate>

namespace q::mainwindow {

// A row of the property list as the comparison needs it.
struct PropertyRow {
    qint64 id = 0;
    QString unit, number, street, suburb;
    QDate sold; // null when never sold
    qint64 volume = 0; // the title volume
};
// The title volume: the VOL of the property's first title as a whole number; 0 when it is empty or no number.
qint64 titleVolume(const QString& vol);
// Of two rows of one address, the later one in the walk stays when it has the higher title volume, or the same
// volume and the later (or the same) sale date; a missing sale date is the earliest.
bool laterRowStays(const PropertyRow& kept, const PropertyRow& row);
// The properties to delete from rows in address order: two rows with one unit, number, street and suburb (in any
// case) and a street are duplicates, and the kept record of a pair is compared with the rows after it.
QList<qint64> duplicateProperties(const QList<PropertyRow>& rows);
// The rows of a property list's statement (alias P), in address order with the suburb, ignoring case.
QList<PropertyRow> propertyRowsInAddressOrder(db::Database& db, const db::Select& list);

// A row of a people list as the comparison needs it.
struct PersonRow {
    qint64 nameId = 0;
    std::array<QString, 4> names; // "NAME 1" to "NAME 4"
    int completeness = 0; // the fields of the person's `name` row that hold a value
    bool hasAddress = false; // owns, or is buying, a property with a street
};
// The people to remove from rows in name order: a person whose four name lines equal the kept record's (in any
// case) goes when he owns and buys no property with a street, is not the kept person himself, and has no more
// fields filled in than the kept one; otherwise he becomes the kept record.
QList<qint64> duplicatePeople(const QList<PersonRow>& rows);
// The rows of a people list's statement (alias N), in order of the four name lines, ignoring case.
QList<PersonRow> personRowsInNameOrder(db::Database& db, const db::Select& list);
// Removes a duplicate person: his `mailaddr`, `buyer` and `name` rows, with ISBUYER false on the property the
// window shows him with (which stays, as do his other rows). False when he has come to own or buy an addressed
// property meanwhile, or is gone.
bool removeDuplicatePerson(db::Database& db, qint64 nameId);

// The end message: "3 Duplicate records were deleted", or "No Duplicate records were deleted".
QString duplicatesMessage(int deleted);

// DupsClick over the property list, RemovedupcontactsClick over the list of a people panel (the owner list in
// the Owners panel, the buyer and contact list in the others). The tag set is emptied, the list is shown again in
// its first column's order, and the count of deleted records is shown. Answer that count.
int removeDuplicateProperties(MainContext& c, const Progress& progress = {});
int removeDuplicatePeople(MainContext& c, int panel, const Progress& progress = {});

} // namespace q::mainwindow
