#pragma once
// The owner change on incoming records: whether the owner names a record brings differ from the stored owner,
// the rebuild of a person's mailing row from the record, the repair of an unchanged owner's mailing row, and the
// change itself: the new owner found or added, and the previous owner moved onto another property he owns, kept
// on a placeholder "Current address unknown" as the agency's former vendor, or removed.
//
// The importers differ in small ways; one `OwnerRules` value per importer selects them. Each function works
// through bound statements on the shared tables and is meant to run inside the caller's record transaction. Blank
// names (both first lines empty) never match a person and never change an owner.
#include "platform/base/value.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace q::db {
class Database;
}

namespace q::data_exchange {

// The owner names of a record, in the form of `name`."NAME 1" ("SURNAME, GIVEN NAMES" or a company), upper case.
// `home` and `mobile` are written by the whole-suburb ownership downloads only.
struct OwnerNames {
    QString name1, name2, name3, name4, home, mobile;
    // Neither of the first two lines holds a name.
    bool blank() const;
};

// The address a mailing row is rebuilt from: the record's (or, for a previous owner who owns another property,
// that property's). Unit and number may be right-aligned: they lose their outer blanks.
struct RecordAddress {
    QString unit, number, street, suburb;
};

// `DifferentOwner`: true when a non-empty incoming name is neither of the two stored ones, or the stored second
// name is empty while the record brings one. Whole texts, case-sensitive, compared as stored (cut to 50, no
// trailing blanks): the two names in the other order are the same owner, a record without names never differs.
bool DifferentOwner(const OwnerNames& incoming, const Value& storedName1, const Value& storedName2);

// Whose owner change it is.
enum class OwnerRules {
    ValuerGeneral, // the valuer-general sales download: the procedure as it stands
    ValuerGeneralFile, // the export file import: no plan removal; "Current address unknown" counts as an address
    QorvaOwnership, // the QORVA whole-suburb download: HOME and MOBILE; a reduced contact-record step
    KvxListing, // the KVX listing download's mailing rows (no owner change of its own)
    KvxTransfer, // the same mailing rows, as the KVX record transfer writes them
    KvxOwnership, // the KVX whole-suburb download: as QorvaOwnership, the new owner always a new person
    PhoneImport, // the phone import's mailing rows: number and street, no unit; ABSENT untouched
};

// The previous owner, noted before a record changes anything (owner change step 1): the property's NAMEID, and
// his mailing ADDRESS when it does not contain the property's STREET (empty otherwise, or without a row).
struct PreviousOwner {
    std::optional<qint64> nameId; // none when the property had no owner
    QString mailText;
};
PreviousOwner notePreviousOwner(db::Database& db, qint64 propertyId);

// The first person, in the order of the name index, whose first two lines are these, without regard to case
// (both compared as stored: an empty line matches an empty one only).
std::optional<qint64> personNamed(db::Database& db, const QString& name1, const QString& name2);

// The check of the stored owner that the sale steps make: true when the record's names are not blank and the
// property has no owner row or `DifferentOwner` holds.
bool ownerDiffers(db::Database& db, qint64 propertyId, const OwnerNames& incoming);

// The owner check of a record that keeps its owner or not: true when `ownerDiffers`; otherwise the stored owner's
// mailing row is repaired (`repairMailing`) and false comes back.
bool checkOwner(
    db::Database& db, qint64 propertyId, const OwnerNames& incoming, const RecordAddress& address, OwnerRules rules);

// `resetmailaddress`: the person's `mailaddr` row (added when missing) gets FULLNAMES, DEAR and CAREOF from
// `BuildMailNames` of the first two names, CITY and NUMBER empty, ADDRESS "unit/number street" or "number street",
// SUBURB the address's suburb; and, except for the export file and the phone import, the property's ABSENT is
// cleared.
void resetmailaddress(db::Database& db, qint64 nameId, qint64 propertyId, const OwnerNames& names,
    const RecordAddress& address, OwnerRules rules);

// The mailing repair for an owner who did not change: a missing mailing row, or one without an address, is
// rebuilt by `resetmailaddress`; an address is left as it is. Nothing for blank names.
void repairMailing(db::Database& db, qint64 nameId, qint64 propertyId, const OwnerNames& names,
    const RecordAddress& address, OwnerRules rules);

// A buyer or contact (a `buyer` row), or the purchaser of a property awaiting settlement: someone the agency still
// deals with, whom no change of owner may delete.
bool stillAClient(db::Database& db, qint64 nameId);

// The owner change, after the importer has written the property's own rows. The new owner is the person with the
// record's first two names (without regard to case), or a new person; he owns the property and hangs on it, and
// his mailing row takes the property's address unless he has a real one. When he is not the previous owner, the
// previous owner:
// - owns another property: he hangs on it, and his mail goes to that property's address when it went to this one;
// - was the agency's vendor (it listed or sold the property), or is a buyer, a contact or a purchaser awaiting
//   settlement: he is kept on a new placeholder property "Current address unknown", the matched property's notes
//   go with him, and his mailing address becomes "Fowarding address unknown";
// - is neither: his `name` and `mailaddr` rows are deleted.
// His contact record on the property is marked as a former vendor's ("OLDV,") and, under the sales download's
// rules, his action plan leaves the diary (the plan engine, from `now`). Nothing happens for blank names.
void changeOwner(db::Database& db, qint64 propertyId, const OwnerNames& names, const RecordAddress& address,
    const PreviousOwner& previous, OwnerRules rules, const QDateTime& now, int currentBranch);

// The texts of the owner change, as stored.
inline const QString FowardingAddressUnknown = QStringLiteral("Fowarding address unknown");

} // namespace q::data_exchange
