#pragma once
// How an incoming feed record finds the agency's own property: by its title, by its address or by the service's
// listing number; how the record's agency and salesperson become rows of `agents` and `reps` and the property's
// `agency` row; and how an older sale moves into the property's sale history.
//
// Each function works through bound statements on the shared tables and is meant to run inside the caller's record
// transaction (`Database::Slices::record`): a throw drops the record whole. A new key is the highest plus 1, taken
// at the moment of the insert. Texts are compared as the tables store them: cut to their field's size, without
// trailing blanks, an empty text as null; NUMBER and UNIT are right-aligned in 10 (`foundation::PadLeft`).
#include "platform/base/money.h"

#include <QDate>
#include <QString>

#include <optional>

namespace q::db {
class Database;
}

namespace q::data_exchange {

// A feed's street number split for the address lookup: "5/12" is unit "5", letter "E", number "12".
struct AddressSplit {
    QString AddressUnit; // the unit part, empty when there is none
    QString AddressUnitLetter; // the unit as a letter, "A" to "G" for the units 1 to 7, or "X"
    QString AddressNumber; // the street number without its unit part
};

// The importers' variants of the unit split and of the address lookup.
enum class MatchRules {
    // The listing and sales download: a record without a street is never found by its address, and a feed suburb
    // that names Busselton accepts any stored suburb.
    Listing,
    // The valuer-general sales download and the whole-suburb ownership download: a unit other than 1 to 7 has no
    // letter, the number after "/" keeps its letters, a number without "/" loses its outer blanks; the stored and
    // the feed suburb must contain one another, and an empty street is looked up as it is.
    ValuerGeneral,
    // The valuer-general export file: as ValuerGeneral, except that a unit after "/" never has a letter and a
    // number without "/" keeps its blanks.
    ValuerGeneralFile,
    // The KVX listing download: as Listing, except that the unit split off before "/" loses its blanks before it
    // is right-aligned.
    KvxListing,
};

// `Aunit`: splits a street number. Without "/", a letter A to G in the number is the unit 1 to 7 and the number
// is the text before it ("12A" is unit "1", letter "A", number "12": stored addresses rely on it). With "/", the
// unit is the text before it and the number the text after it (at most 15 characters), letters and all: "5/12A"
// is unit "5" of number "12A", never unit 1 of 12.
AddressSplit Aunit(const QString& number, MatchRules rules);

// `Findaddress`: the property at that street, number and unit whose suburb fits, trying the forms of the number
// in turn ("12A" as number 12A, as unit 1 of 12, as unit "A" of 12; "5/12" as unit 5 of 12, as unit "E" of 12,
// as number "12E"). Every stored row with a form's key is tested for its suburb, without regard to case, and a
// form whose rows all lie in other suburbs gives way to the next, so the same address in another suburb neither
// hides this one nor is taken for it. `split` is left as the attempts left it (right-aligned in 10), for the
// caller's report line.
std::optional<qint64> Findaddress(db::Database& db, const QString& number, const QString& street, const QString& suburb,
    MatchRules rules, AddressSplit& split);

// The KVX ownership file's lookup, which gives unit and number apart: one key (street, number, unit), the stored
// and the feed suburb containing one another.
std::optional<qint64> Findaddress(
    db::Database& db, const QString& unit, const QString& number, const QString& street, const QString& suburb);

// `FindTitle`: the property of the title with that volume and folio; none when either is empty or no such title
// names a property (an ID null or 0).
std::optional<qint64> FindTitle(db::Database& db, const QString& volume, const QString& folio);

// The listing-number lookup: the property whose `admin` row holds the service's listing number; none for an empty
// number. A number that is not a whole number throws q::Error, so the record is neither updated nor created.
std::optional<qint64> findListingNumber(db::Database& db, const QString& listNo);

// What a record names its property by, in the order the importers try them.
struct RecordKeys {
    QString volume, folio; // the title; both must be given
    QString number, street, suburb; // the address
    QString listNo; // the service's listing number; the valuer-general and ownership feeds have none
};
enum class MatchedBy { None, Title, Address, ListingNumber };
struct RecordMatch {
    std::optional<qint64> propertyId; // `MatchedPropertyId`; none: the record may create a property
    MatchedBy by = MatchedBy::None;
    // The street number split: right-aligned after a match by address, as `Aunit` gives it otherwise (the form a
    // new property takes).
    AddressSplit split;
};
// The matching order: the title, then the address, then the listing number. A listing number that is no whole
// number throws, as the lookup does.
RecordMatch matchRecord(db::Database& db, const RecordKeys& keys, MatchRules rules);

// `SaveToHistory`: the property's earlier sales move one place down (SALE1/SOLD1 is the most recent) and the given
// sale becomes SALE1/SOLD1, unless one of SOLD1 to SOLD4 already holds that date. A slot whose date cannot be read
// is cleared. An invalid date is stored as none.
void SaveToHistory(db::Database& db, qint64 propertyId, const QDate& date, const Money& price);

// The agency and salesperson that a record names. `sellAgency` and `sellRep` are the KVX feed's selling side.
struct RecordAgency {
    QString agency, agencyPhone, rep, repPhone;
    QString sellAgency, sellRep;
    bool sold = false; // the KVX status "SOLD": the selling side is recorded too
};

// The side of the `agency` row that a found agency is written to: AGENTID and REPID, or SELLAID and SELLREPID.
enum class AgencySide { Listing, Selling };

// `AssignAgency`: the property's `agency` row (added when missing) names the record's agency and salesperson.
// Sales without an agency, or with one called "PRIVATE SALE", go to the private-sale agency with the salesperson
// "OWNER" (the agency phone standing in for a missing salesperson phone). With `clearListingAgents` the
// conjunctional agents (LISTAGENT1, LISTREP1, SELLAID, SELLREPID, SELLAGENT1, SELLREP1) are cleared. The KVX rules
// (MatchRules::KvxListing) find agencies by name alone and record the selling agency of a sold listing as well;
// `clearListingAgents` is then not used.
void AssignAgency(db::Database& db, qint64 propertyId, const RecordAgency& agency, bool clearListingAgents,
    MatchRules rules = MatchRules::Listing);

// `Findagent`: finds or adds the `agents` row of the agency (by name without regard to case, then, under the
// listing rules, by its phone without blanks) and its salesperson's `reps` row, and writes them into the property's
// `agency` row on the given side. An empty phone never matches. A private sale keeps the private-sale salesperson
// the property already has rather than adding another each time it is read.
void Findagent(db::Database& db, qint64 propertyId, bool clear, const QString& agencyName, const QString& repPhone,
    const QString& repName, const QString& agencyPhone, MatchRules rules = MatchRules::Listing,
    AgencySide side = AgencySide::Listing);

// `FindRep`: the last of the agency's salespeople who is the record's (by name without regard to case, or, under
// the listing rules, by phone or mobile without blanks; an empty phone never matches) becomes the `agency` row's
// salesperson on the given side. False when none is.
bool FindRep(db::Database& db, qint64 propertyId, qint64 agentId, const QString& repName, const QString& repPhone,
    MatchRules rules = MatchRules::Listing, AgencySide side = AgencySide::Listing);

// The first `agents` row of that name (without regard to case, as the field stores it) in the order of its name
// index; none for an empty name.
std::optional<qint64> agencyByName(db::Database& db, const QString& name);
// A new agency or salesperson, its key the highest plus 1 taken at the insert.
qint64 addAgency(db::Database& db, const QString& name, const QString& phone);
qint64 addRep(db::Database& db, qint64 agentId, const QString& name, const QString& phone);

// The private-sale agency's name.
inline const QString PrivateSale = QStringLiteral("PRIVATE SALE");

} // namespace q::data_exchange
