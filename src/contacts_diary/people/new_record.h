#pragma once
// A new property with its owner, in one step, as the new record window saves it: the `property` row, the owner's
// `name` and `mailaddr` rows (or an owner on file moved onto the new property), the empty detail rows `resad`,
// `farm`, `admin` and `business`, a `title` row and the property's `activity` row.
#include "contacts_diary/people/ownership.h"

#include <QList>
#include <QString>

#include <optional>

namespace q::contacts_diary {

inline const QString UnknownStreet = QStringLiteral("Unknown street");
inline const QString UnknownName = QStringLiteral("Unknown name");

// The property types of the "Type" list, and the one that gets rural handling.
QStringList propertyTypes();
bool isRural(const QString& type);

// What the window holds when it saves.
struct NewRecord {
    QString type; // PROPTYPE
    QString unit, number, street, road, suburb; // "Rural Road" counts for a rural type only; numbers as typed
    PersonBoxes owner;
    MailingBoxes mailing;
    QString category; // the "Category" box text, "[a,b]"
    std::optional<qint64> person; // an owner on file, picked from the list; none: a new person
    bool stampAltered = false; // ALTERED and ALTEREDON ("Save && exit")
};

struct SavedRecord {
    qint64 propertyId = 0;
    qint64 owner = 0;
};

// Saves `copies` records (at least one) in one transaction: nothing is written unless all are. The first copy
// has the picked person, or a new one, as its owner; the others the same owner, who hangs on the last copy. An
// empty street is saved as "Unknown street" and an empty first name line as "Unknown name". Detail rows that a
// deleted property left under the new ID are kept as they are.
QList<SavedRecord> saveNewRecord(db::Database& db, const NewRecord& record, int copies = 1);

// `EnteredAddress`: "3/12 SMITH ST", "12 SMITH ST" (the address as typed, numbers without their padding).
QString enteredAddress(const QString& unit, const QString& number, const QString& street);

// The mailing address that leaving the address's "Suburb" proposes: "3/12 Smith St"; for a rural property without
// a unit the number and the rural road, with the street as care-of line.
struct ProposedMailing {
    QString address1;
    std::optional<QString> careOf; // only for the rural form
};
ProposedMailing proposedMailing(
    const QString& type, const QString& unit, const QString& number, const QString& street, const QString& road);

// Adds the suburb, proper-cased, to the standard suburbs file unless a line of it already names the suburb
// (compared as whole lines, without regard to case). An empty suburb adds nothing. Answers whether it was added.
// Throws q::Error when the file cannot be read or written.
bool addStandardSuburb(const QString& file, const QString& suburb);

} // namespace q::contacts_diary
