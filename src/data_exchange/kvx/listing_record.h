#pragma once
// One record of the KVX listing and sales file: 81 quoted fields read into slots 1 to 81, made ready for the
// tables (the price, the code tables, the street address split into number and street), and its report line.
#include "data_exchange/feeds/feed_reading.h"
#include "data_exchange/feeds/record_matching.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace q::data_exchange::kvx {

// The slots of a record, by what they hold; 95 to 100 are derived.
enum Slot {
    ListNo = 1,
    Price = 2,
    ListDate = 3,
    StatusDate = 4,
    Photos = 5,
    Agency = 6,
    AgencyPhone = 7,
    Rep = 8,
    RepPhone = 9,
    Age = 12,
    Description = 14,
    Address = 15,
    Suburb = 16,
    Dwelling = 17,
    Bed = 18,
    Bath = 19,
    Status = 20,
    LandArea = 21,
    Zoning = 22,
    Inspection = 24,
    SaleDate = 25,
    SalePrice = 26,
    SellAgency = 27,
    SellRep = 28,
    Tour = 29,
    Features = 30,
    Parking = 31,
    MoreFeatures = 32,
    ZoningNote = 33,
    Stories = 34,
    Views = 35,
    Income = 38,
    Rented = 40,
    NetLettable = 46,
    Office = 47,
    Warehouse = 48,
    OtherArea = 49,
    Area = 50,
    WaterRates = 54,
    CouncilRates = 55,
    LandTax = 56,
    Insurance = 57,
    OtherCharges = 58,
    Facilities = 59,
    CraneType = 61,
    CraneLoad = 62,
    FactoryArea = 64,
    Access = 65,
    Expenses = 67,
    FirstNames = 68,
    Surname = 69,
    Company = 70,
    MailUnit = 71,
    MailNumber = 72,
    MailStreet = 73,
    MailSuburb = 74,
    MailState = 75,
    MailPostcode = 76,
    HomePhone = 77,
    WorkPhone = 78,
    MobilePhone = 79,
    Email = 80,
    Expiry = 81,
    PriceLow = 95,
    PriceHigh = 96,
    Number = 98,
    Street = 99,
    PropertyType = 100,
};

// The records of the file's clean copy, trimmed, in file order. The owner's e-mail (slot 80) keeps its "@" and the
// virtual tour (slot 29) its "?" and its letter case, which the field split of the other slots drops.
QList<FeedRecord> readKvxRecords(const QByteArray& clean);

// The street address of slot 15 as its number and street: `withType` writes the street type out
// ('5/12 ST GEORGES TCE' gives "5/12" and "ST GEORGES TERRACE"); without it the street keeps its name words only
// ("ST GEORGES"), as the photo file names use it. No street type carries over from one record to the next.
struct StreetAddress {
    QString number, street;
};
StreetAddress splitStreetAddress(const QString& address, bool withType);

// The record made ready: the price (slot 2, its range into 95 and 96, "AUCTION" into the status), the dwelling
// code (slot 17; a commercial one also sets the property type, slot 100), the second feature text joined to the
// first, the crane, facilities and parking codes, and the street address into slots 98 and 99.
void prepareKvxRecord(FeedRecord& record);

// The class a status code gives ("CR" "Current", "SOLD" "Sold", ...); empty for a code that changes nothing.
QString statusClass(const QString& status);
// The status codes of a listing (as against "SOLD").
bool isListingStatus(const QString& status);

// What the window and the report show of a record: number, street and suburb.
QString recordText(const FeedRecord& record);

// The report line of a record (17 values): unit, number, street, suburb, dwelling, bed, bath, list date and price,
// sale date and price, the listing agency and salesperson with their phones, the selling agency and salesperson.
QStringList kvxReportLine(const FeedRecord& record, const AddressSplit& split);
// The heading of both report files.
QString kvxReportHeading();

} // namespace q::data_exchange::kvx
