#pragma once
// Owners and their properties, as functions of data: a person's rows written from the boxes of an entry window,
// the former owner moved when a property is no longer his, the change of owner outside a sale, and the steps of
// a settlement that the new owner window, the contract window and the settlement wizard share.
//
// Every function writes through plain statements, inside the caller's transaction when one is open and in one of
// its own otherwise; a new key (highest plus 1) is taken inside it. A person is `name` with `mailaddr`; a person
// "hangs on" the property that his `name`.ID names, while a property's owner is its NAMEID.
#include "platform/base/value.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace q::db {
class Database;
}

namespace q::contacts_diary {

// The texts of a former owner whose whereabouts are not known. The importers compare them as they stand: the
// misspelt one is what a former owner without a mailing row is given.
inline const QString CurrentAddressUnknown = QStringLiteral("Current address unknown");
inline const QString ForwardingAddressRequired = QStringLiteral("Forwarding address required");
inline const QString FowardingAddressRequired = QStringLiteral("Fowarding address required");
// The category of a former client's contact record.
inline const QString FormerClient = QStringLiteral("OLDV");

// A person's name lines and telephones as the owners' windows save them into `name`.
struct PersonBoxes {
    QStringList names; // "NAME 1" to "NAME 4"; lines not given are empty
    QString HOME, WORK, FAX, MOBILE, EMAIL;
    QString name(int i) const { return i < names.size() ? names.at(i) : QString(); }
};

// A mailing address as the owners' windows save it into `mailaddr` (NUMBER is always left empty).
struct MailingBoxes {
    QString FULLNAMES, DEAR, CAREOF, ADDRESS, ADDRESS2, SUBURB, CITY, COUNTRY;
};

bool personExists(db::Database& db, const Value& nameId);
// The refusal of a save for a picked person whom another workstation has deleted meanwhile.
extern const QString PersonGone;

// Adds a person hung on `propertyId` and answers his NAMEID.
qint64 addPerson(db::Database& db, const PersonBoxes& person, const Value& propertyId);
// Writes his names and telephones.
void updatePerson(db::Database& db, qint64 nameId, const PersonBoxes& person);
// Hangs him on a property, and nothing else.
void hangPerson(db::Database& db, qint64 nameId, const Value& propertyId);
// His `mailaddr` row, added when he has none: the boxes, with NUMBER empty.
void writeMailing(db::Database& db, qint64 nameId, const MailingBoxes& mailing);
// RESPONSIBLEREPID; a null REPID leaves it as it is.
void setResponsibleRep(db::Database& db, qint64 nameId, const Value& repId);

// A property's address as the owners' rules write and compare it: "3/12 Smith St", "12 Smith St"; numbers without
// their padding.
QString propertyAddress(const QString& unit, const QString& number, const QString& street);
// The same followed by a blank and the suburb: the address line of the new owner window, the diary tasks and the
// purchase history.
QString propertyAddressLine(const QString& unit, const QString& number, const QString& street, const QString& suburb);

// A property of a person's, as the move of a former owner reads it.
struct OwnedProperty {
    qint64 ID = 0;
    QString UNIT, NUMBER, STREET, SUBURB;
    QString address() const { return propertyAddress(UNIT, NUMBER, STREET); }
};
// The first of the properties whose owner he is, in the order they were added; none when he owns nothing.
std::optional<OwnedProperty> firstPropertyOf(db::Database& db, qint64 nameId);

// Adds a property owned by the person at the street given (number and suburb empty) and answers its ID.
qint64 addPlaceholderProperty(db::Database& db, qint64 nameId, const QString& street = CurrentAddressUnknown);
// The property's contact record marked as a former client's: an existing row takes NAMEID, an empty CYCLE
// DESCRIPTION and "OLDV," before its SOURCE; a missing one is added with SOURCE "OLDV".
void markFormerClient(db::Database& db, qint64 propertyId, qint64 nameId);

// How a former owner moves when a property is no longer his. The defaults are those of the change of owner; the
// settlement of the new owner window sets the others.
struct FormerOwnerMove {
    qint64 formerOwner = 0;
    // Onto another property he owns, his mailing address (when he has a row) becomes that property's address.
    // With `leftAddress` given, only when it was the address of the property he left (compared without regard to
    // case, with or without its suburb), and his mailing name, salutation and care-of line are then made afresh
    // from his name lines.
    QString leftAddress;
    QString leftAddressLine; // the same with its suburb
    // Onto a placeholder when he owns nothing else.
    enum class PlaceholderNotes { None, Own };
    PlaceholderNotes placeholderNotes = PlaceholderNotes::Own; // the placeholder's own `notes` row
    bool markFormerClient = false; // the placeholder's contact record as a former client's
    // A former owner without a mailing row is given one with this ADDRESS; none when empty.
    QString newMailingAddress;
};
struct FormerOwnerMoved {
    qint64 propertyId = 0; // the property he now hangs on
    bool placeholder = false;
};
// Moves him; nothing when he has no `name` row (an owner who is no person is left alone).
std::optional<FormerOwnerMoved> moveFormerOwner(db::Database& db, const FormerOwnerMove& move);

// The change of owner outside a sale (the ownership details window). The first two name lines as they were when
// the window opened decide whether a new person is a change at all; a picked person other than the owner always
// is one. The owner himself picked under other names keeps the property and stays where he hangs: only his `name`
// and `mailaddr` rows take the boxes.
struct OwnerChange {
    qint64 propertyId = 0;
    Value formerOwner; // the owner when the window opened
    QString namesAtOpening; // name line 1 directly followed by name line 2, as shown then
    std::optional<qint64> picked; // a person picked from the list; none: a new person
    PersonBoxes person;
    MailingBoxes mailing;
    QString category; // the "Category" box text, "[a,b]"
};
// Answers the owner after the save, or none when nothing was written. One transaction.
std::optional<qint64> changeOwner(db::Database& db, const OwnerChange& change);

// The shared steps of a settlement.
// The sale record marked settled (SETTDONE), added when the property has none.
void markSettled(db::Database& db, qint64 propertyId);
// The purchaser made the owner: he hangs on the property and the property's NAMEID is his (ALTERED and ALTEREDON
// stamped).
void makeOwner(db::Database& db, qint64 propertyId, qint64 purchaser);
// The two purchase-history rows of a sale, with consecutive keys: the purchaser's (AMOUNT PAYED) and the
// seller's (AMOUNT).
struct PurchaseHistory {
    qint64 purchaser = 0;
    Value seller;
    QString PROPERTY; // the address as the history shows it (50 characters are kept)
    Value BOUGHT; // the sale date
    Value amount; // the sale price
    Value purchaserRowId, sellerRowId; // the rows' ID: empty, or the settled property
};
void recordPurchaseHistory(db::Database& db, const PurchaseHistory& history);
// The plan of a property's contact record (CYCLE DESCRIPTION, at most 50 characters); empty without a row.
QString currentPlan(db::Database& db, qint64 propertyId);
// SETTLEMENT of the property's sale record; an invalid date without one.
QDate settlementDate(db::Database& db, qint64 propertyId);

} // namespace q::contacts_diary
