#pragma once
// What the new contact and new buyer windows read and write, as functions of the data: the person taken from the
// list, the save of a contact or a buyer, the salesperson looked up by name, and the links between buyers and the
// properties they saw (`whosawwhat`).
//
// A person entered without a property hangs on a placeholder `property` row whose ISBUYER is true. Each save is one
// transaction: the budgets are checked first, every key (highest plus 1) is taken inside it, and a refused input
// leaves nothing half made.
#include "platform/base/money.h"
#include "platform/base/value.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace q::db {
class Database;
}

namespace q::foundation {
struct Session;
}

namespace q::contacts_diary {

// The boxes of a person, as typed.
struct PersonDetails {
    QStringList names; // "NAME 1" to "NAME 4"
    QString FULLNAMES, DEAR, CAREOF, ADDRESS, ADDRESS2, SUBURB, CITY, COUNTRY; // the mailing block
    QString HOME, WORK, FAX, MOBILE, EMAIL;
    QString SOURCE; // the ticked categories, comma-joined, without brackets
    QString responsible; // the "Responsible" text; empty leaves RESPONSIBLEREPID as it is
};

// What a buyer wants, and the notes of the new buyer window.
struct BuyerDetails {
    QString budgetMin, budgetMax; // as typed
    QStringList suburbs;
    QString STYLE, PROPTYPE, PROPUSE;
    QString personalNotes; // `personal` NOTES
    QString activityNotes; // `notes` ACTIVITY NOTES of the placeholder
    QList<qint64> interestedIn; // the properties ticked: a link each
};

// A person on file as the windows show one taken from the list. Each group is there only when its row is: a
// window clears the boxes of a missing group that hold another person's values.
struct PersonOnFile {
    qint64 NAMEID = 0;
    Value RESPONSIBLEREPID;
    QStringList names;
    QString HOME, WORK, FAX, MOBILE, EMAIL;
    struct Mailing {
        QString FULLNAMES, DEAR, CAREOF, ADDRESS, SUBURB, CITY, ADDRESS2, COUNTRY;
    };
    std::optional<Mailing> mailing;
    std::optional<QString> SOURCE; // the contact record of the person's own property
    std::optional<QString> personalNotes;
    std::optional<QString> activityNotes;
    struct Needs {
        QString budgetMin, budgetMax; // plain numbers; empty for none
        QStringList suburbs;
        QString STYLE, PROPTYPE, PROPUSE;
    };
    std::optional<Needs> buyer;
};
// nullopt when nobody has that NAMEID.
std::optional<PersonOnFile> readPerson(db::Database& db, qint64 nameId);

// Whether the user may take a person from the list: nobody is responsible for him, or the user's own salesperson.
bool mayTakePerson(const PersonOnFile& person, const foundation::Session& session);

// The property a person's records hang on: `name`.ID, when that property is his or no property holds the key.
// A person whose ID is missing, or names a property of someone else (a purchaser awaiting settlement has ID 0),
// has none: the next save gives him a placeholder of his own.
std::optional<qint64> ownProperty(db::Database& db, qint64 nameId);

// The REPID of the salesperson of that name: the whole name, in any case, in any branch; the first in name order.
std::optional<Value> findResponsibleRep(db::Database& db, const QString& name);
// The names of the salespeople of a branch, sorted without regard to case.
QStringList branchRepresentatives(db::Database& db, int branch);
// Name line 1 up to its first comma, or the whole line.
QString enteredSurname(const QString& line1);

// An amount typed into a budget box: nullopt when the box is blank. Throws q::Error, naming the box by its label,
// when the text is no amount.
std::optional<Money> typedBudget(const QString& text, const QString& label);
// A stored budget as the box shows it: a plain number ("450000", "450000.5"); empty for none.
QString budgetText(const Value& stored);

// What a save made or changed.
struct SavedPerson {
    qint64 NAMEID = 0;
    qint64 ID = 0; // the property the person's records hang on
    bool created = false; // a new person
    int linksAdded = 0;
};

// The new contact window's save: a new person when `listed` is empty, else the listed person's rows, each created
// when missing. A listed person's property is marked ISBUYER and given the branch as its agency only when it is
// a placeholder; a person without a property of his own gets a new placeholder.
SavedPerson saveContact(
    db::Database& db, const foundation::Session& session, const PersonDetails& person, std::optional<qint64> listed);
// The new buyer window's save: as a contact, with the needs, the notes and the links to the properties ticked.
// Empty "Budget min" stores 1; empty "Budget max" leaves BUDGET as it was.
SavedPerson saveBuyer(db::Database& db, const foundation::Session& session, const PersonDetails& person,
    const BuyerDetails& buyer, std::optional<qint64> listed);

// Links between buyers and properties (`whosawwhat`: HSW, ID the property, NID the buyer's NAMEID).
bool hasLink(db::Database& db, qint64 propertyId, qint64 nameId);
// Adds the link unless one exists; answers whether it added one. Its HSW is the highest plus 1, taken in the
// transaction that inserts it (the caller's, when one is open).
bool addLink(db::Database& db, qint64 propertyId, qint64 nameId);
// Removes the first such link in "KEY INDEX" order; answers whether there was one.
bool removeLink(db::Database& db, qint64 propertyId, qint64 nameId);
QSet<qint64> linkedProperties(db::Database& db, qint64 nameId);
QSet<qint64> linkedBuyers(db::Database& db, qint64 propertyId);

} // namespace q::contacts_diary
