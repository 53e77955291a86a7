#pragma once
// `TransferDATA`: what one prepared line of a text import writes into the property it matched or added, and into
// its people. Each step works through bound statements on the shared tables inside the line's own savepoint, so a
// line that fails anywhere leaves nothing behind; every new key is the highest plus 1, taken at its insert.
//
// A field that no column feeds never changes a stored value, also where a fed but empty column does ("always").
#include "data_exchange/text_import/line_values.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/value.h"

#include <QDateTime>
#include <QHash>

#include <optional>

namespace q::db {
class Database;
}

namespace q::data_exchange {

struct ImportContext {
    db::Database& db;
    QDateTime now;
    int currentBranch = 0; // `CurrentBranch`
};

// The edit of the line's property: its stored row read once, the steps' changes kept until flush() writes those
// that differ from what is stored, in one statement, stamped as every saved property is. A property holds many
// indexes, so writing each step's fields on its own, or fields that did not change, would cost the import most of
// its time.
class PropertyEdit {
public:
    // The edit of a stored property, or with `added` of a property that the first flush() adds, with every field
    // the steps set, in one insert.
    PropertyEdit(db::Database& db, qint64 id, bool added = false);
    // The field as the steps leave it: a change not yet written, else the stored value.
    Value value(const QString& field) const;
    // A stored date; invalid when there is none.
    QDate date(const QString& field) const;
    void set(const QString& field, const Value& value);
    void flush();
    // Reads the stored row again, after something else wrote it; the changes not yet written stay.
    void reload();

private:
    db::Database& db_;
    qint64 id_;
    bool adding_;
    QHash<QString, Value> stored_;
    mainwindow::FieldValues changes_;
};

// The line's property and person: what the matching or the creation step found, and what the steps change.
struct LineTarget {
    qint64 propertyId = 0;
    Value personId; // the current person (NAMEID); null when the property has no owner
    // The person is the blank one that the creation step added for a new property: the owner step names him
    // rather than adding another.
    bool blankPerson = false;
    // The settlement of this line made its purchaser the owner: the owner step leaves the property's owner alone.
    bool settled = false;
    std::optional<PropertyEdit> property;
};

// Import fields by what they hold.
namespace field {
constexpr int Suburb = 3, Surname1 = 5, FirstName1 = 6, MiddleName1 = 7, Surname2 = 8, FirstName2 = 9, MiddleName2 = 10,
              Company = 11, TitledSurname = 12, FirstNames = 13, MailName = 14, Greeting = 15, MailAddress = 16,
              MailSuburb = 17, MailState = 18, MailPostcode = 19, HomePhone = 20, WorkPhone = 21, Mobile = 22, Fax = 23,
              Email = 24, Category = 25, Xmas = 26, FirstContact = 27, LastContact = 28, NextContact = 29, Budget = 30,
              BuyerStyle = 31, Comments = 32, Responsible = 33, BuyerSuburb0 = 34, ListPrice = 38, ListingDate = 42,
              Auction = 43, AskingPrice = 44, PriceDate = 45, ListingExpiry = 46, Inspection = 47, SalePrice = 48,
              SaleDate = 49, Sold = 50, UnderOffer = 51, Settlement = 52, Section32 = 53, ListingAgency = 54,
              ListingAgencyPhone = 55, ListingRep = 56, ListingRepPhone = 57, SellingAgency = 58, SellingRep = 59,
              Purchaser = 60, PurchaserAddress = 61, PurchaserSuburb = 62, PurchaserGreeting = 63, PurchaserHome = 64,
              PurchaserWork = 65, Settled = 66, Occupier = 67, Description = 68, Style = 69, Construction = 70,
              Bedrooms = 71, Bathrooms = 72, Lot = 73, PlanDiagram = 74, StrataPlan = 75, Volume = 76, Folio = 77,
              LandArea = 78, Zoning = 79, MapReference = 80, Status = 81, SuggestedList = 82, SuggestedSale = 83,
              Expected = 84, Appraised = 85, AppraisalSource = 86, AppraisingRep = 88, Absentee = 89, Tenant = 90,
              TenantPhone = 91, PastSale1 = 92, PastSaleDate4 = 99, ActionPlan = 100, PlanStart = 101, RentWeek = 102,
              RentTwoWeeks = 103, RentFourWeeks = 104, RentMonth = 105, LeasePeriod = 106;
} // namespace field

// A Yes/No column: "Y" or "YES" is yes, "N" or "NO" no; nullopt for anything else (the empty text too).
std::optional<bool> yesNo(const QString& value);

void TransferDATA(ImportContext& c, const LineValues& v, LineTarget& t);

// The steps of the transfer, in the files of their subjects.
void ApplyListingDate(ImportContext& c, const LineValues& v, LineTarget& t, const QDate& L);
void ApplySaleDate(ImportContext& c, const LineValues& v, LineTarget& t, const QDate& D);

void findAgent(ImportContext& c, const LineValues& v, qint64 propertyId, const QString& agency,
    const QString& agencyPhone, const QString& rep, const QString& repPhone);
void findSellingAgent(ImportContext& c, qint64 propertyId, const QString& agency, const QString& rep);
void findRepResponsible(ImportContext& c, const Value& personId, const QString& rep);
void FindAppRep(ImportContext& c, qint64 propertyId, const QString& rep);

// The settlement and the purchaser (field 52 given).
void transferSettlement(ImportContext& c, const LineValues& v, LineTarget& t);
// The owner's names and rows, or the mailing person's.
void transferOwner(ImportContext& c, const LineValues& v, LineTarget& t);
// Whether the line's name columns name an owner, whom the owner step then finds or adds.
bool linesNameOwner(const LineValues& v);
// The diary tasks of the plan named in field 100.
void transferPlanTasks(ImportContext& c, const LineValues& v, const LineTarget& t);

// The row of a table whose key field holds the key, added with only that key when there is none.
void ensureRow(ImportContext& c, const char* table, const char* keyField, const Value& key);
// The next key of a table: its highest plus 1.
qint64 nextKey(ImportContext& c, const char* table, const char* keyField);

} // namespace q::data_exchange
