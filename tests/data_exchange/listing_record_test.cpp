// The listing and sales feed's text rules: the request, the address, the features and the values that must be
// numbers before anything is written.
#include "data_exchange/qorva/listing_record.h"
#include "platform/base/error.h"

#include <gtest/gtest.h>
#include <random>

namespace q::data_exchange {
namespace {

TEST(ListingRecord, TheRequestKeepsTheServiceOrderAndEncodesEveryValue)
{
    ListingQuery q;
    q.user = QStringLiteral("agency");
    q.password = QStringLiteral("p&w=1 x");
    q.suburbNumber = QStringLiteral("412");
    q.start = QDate(2026, 9, 30);
    q.today = QDate(2026, 12, 29);
    q.cacheNumber = QStringLiteral("77");
    net::RequestUrl listings(QStringLiteral("http://host"), QStringLiteral("/default.aspx"));
    addListingQuery(listings, q);
    // The listings look back 180 days whatever the start date says.
    EXPECT_EQ(listings.text(),
        QStringLiteral("http://host/default.aspx?rt=data_house&un=agency&pw=p%26w%3D1%20x&status=US&suburb=412"
                       "&start=2-July-2026&end=29-December-2026&dfile=77"));
    q.mode = ListingMode::Sales;
    net::RequestUrl sales(QStringLiteral("http://host"), QStringLiteral("/default.aspx"));
    addListingQuery(sales, q);
    EXPECT_TRUE(sales.text().contains(QStringLiteral("&status=SO&suburb=412&start=30-September-2026&")));
}

TEST(ListingRecord, AddressesLoseTheirPrefixOnceAndKeepTheirUnit)
{
    struct Case {
        const char* field9;
        const char* number;
        const char* street;
        const char* name;
        const char* type;
    } cases[] = {
        {"LOT 12 SMITH ST", "12", "SMITH ST", "SMITH", "ST"},
        {"5, 12 SMITH ST", "5/12", "SMITH ST", "SMITH", "ST"},
        // The prefix stays dropped when the unit is read, and a LOT word must be whole.
        {"UNIT 5, 12 SMITH ST", "5/12", "SMITH ST", "SMITH", "ST"},
        {"12 LOTUS CT", "12", "LOTUS CT", "LOTUS", "CT"},
        {"LOTUS CT", "", "LOTUS CT", "LOTUS", "CT"},
        {"LT 7 HAY RD", "7", "HAY RD", "HAY", "RD"},
        {"12 & 14 SMITH ST", "14", "SMITH ST", "SMITH", "ST"},
        {"12 - 14 SMITH ST", "12-14", "SMITH ST", "SMITH", "ST"},
        {"3 ST JOHNS RD", "3", "ST JOHNS RD", "ST JOHNS", "RD"},
        {"9 BROADWAY", "9", "BROADWAY", "BROADWAY", ""},
        {"  ", "", "", "", ""},
    };
    for (const Case& c : cases) {
        const ListingAddress a = splitListingAddress(QString::fromLatin1(c.field9));
        EXPECT_EQ(a.number, QString::fromLatin1(c.number)) << c.field9;
        EXPECT_EQ(a.street, QString::fromLatin1(c.street)) << c.field9;
        EXPECT_EQ(a.streetName, QString::fromLatin1(c.name)) << c.field9;
        EXPECT_EQ(a.streetType, QString::fromLatin1(c.type)) << c.field9;
    }
    EXPECT_EQ(fixedStreetName(QStringLiteral("MARJORIE AV")), QStringLiteral("MARJORIE AVENUE"));
    EXPECT_EQ(fixedStreetName(QStringLiteral(" ")), QString());
}

TEST(ListingRecord, FeaturesGiveConstructionParkingAndRooms)
{
    const ListingFeatures f = readFeatures(
        QStringLiteral("Pool, Lounge/Dining, Gas HWS, B T roof, Carport: 2, Garage: 2, Water Closets: 2, Storeys: 2"));
    for (const char* k : {"POOL", "LOUNGE/DINING", "LOUNGE", "DINING", "GAS HWS"})
        EXPECT_TRUE(f.has(QString::fromLatin1(k))) << k;
    EXPECT_FALSE(f.has(QStringLiteral("STUDY")));
    EXPECT_EQ(f.construction, QStringLiteral("BRICK/TILE"));
    // The garage replaces the carport.
    EXPECT_EQ(f.parking, QStringLiteral("Double Garage"));
    EXPECT_EQ(f.toilets, 2);
    EXPECT_EQ(f.levels, QStringLiteral("2"));

    // The last construction that fits wins; a count beyond four stays as the feed writes it.
    const ListingFeatures g = readFeatures(QStringLiteral("JWB T, carport: 6"));
    EXPECT_EQ(g.construction, QStringLiteral("JARRAHWEATHERBOARD/TILE"));
    EXPECT_EQ(g.parking, QStringLiteral("Carport: 6"));
    EXPECT_EQ(g.toilets, 0);
    EXPECT_TRUE(readFeatures(QString()).parking.isEmpty());
}

TEST(ListingRecord, ClassesDwellingsTitlesAndMeasures)
{
    // Each class rule that fits overrides the one before: a sale price beats the list price's words.
    const char* classes[][3] = {
        {"UNDER OFFER", "", "UNDER OFFER"},
        {"AUCTION", "", "AUCTION"},
        {"450000", "440000", "SALE"},
        {"UNDER OFFER", "440000", "SALE"},
        {"AUCTION", "440000", "SALE"},
        {"450000", "UNDER OFFER", "UNDER OFFER"},
        {"AUCTION", "UNDER OFFER", "UNDER OFFER"},
        {"450000", "", ""},
    };
    for (const auto& [list, sale, expected] : classes)
        EXPECT_EQ(listingClass(QString::fromLatin1(list), QString::fromLatin1(sale)), QString::fromLatin1(expected))
            << list << " / " << sale;

    EXPECT_EQ(dwellingWord(QStringLiteral("L")), QStringLiteral("VACANT LAND"));
    EXPECT_EQ(dwellingWord(QStringLiteral("HOUSE")), QStringLiteral("HOUSE"));

    // Land area and frontage are text: only the decimals are adjusted, and nothing is refused.
    struct Measure {
        const char* text;
        const char* land; // of a known property
        const char* landNew; // of a new one
        const char* frontageNew;
    } measures[] = {
        {"700.5", "700.50", "700.50", "700.50"},
        {"700.567", "700.56", "700.56", "700.56"},
        {"700", "700", "700.00", "700.00"},
        {"2.5HA", "2.5H", "2.5H", "2.5H"},
        {"1,012", "1,012", "1,012.00", "1,012.00"},
        {"450 SQM", "", "", "450 SQM.00"},
        {"20M", "", "", "20M.00"},
        {"0", "", "", ""},
        {"", "", "", ""},
    };
    for (const Measure& m : measures) {
        const QString text = QString::fromLatin1(m.text);
        EXPECT_EQ(listingLandArea(text, false), QString::fromLatin1(m.land)) << m.text;
        EXPECT_EQ(listingLandArea(text, true), QString::fromLatin1(m.landNew)) << m.text;
        EXPECT_EQ(listingFrontage(text, true), QString::fromLatin1(m.frontageNew)) << m.text;
    }

    EXPECT_EQ(dateText(QStringLiteral("5/11/2004 10:00")), QStringLiteral("5/11/2004"));
}

TEST(ListingRecord, NumbersThatAreNoNumbersFailBeforeAnythingIsWritten)
{
    EXPECT_EQ(yearBuilt(QStringLiteral("1985+")), QStringLiteral("1985"));
    EXPECT_EQ(yearBuilt(QStringLiteral("1960S")), QStringLiteral("1960"));
    EXPECT_EQ(yearBuilt(QStringLiteral("NEW")), QStringLiteral("0"));
    EXPECT_EQ(yearBuilt(QStringLiteral("OLD")), QString());
    EXPECT_EQ(yearBuilt(QString()), QString());
    EXPECT_THROW(yearBuilt(QStringLiteral("19X5")), Error);

    EXPECT_EQ(listingNumber(QStringLiteral("123456")), 123456);
    EXPECT_EQ(listingNumber(QString()), 0);
    for (const char* bad : {"12A", "-5", "1 2", "../56", "99999999999999999999"})
        EXPECT_THROW(listingNumber(QString::fromLatin1(bad)), Error) << bad;
}

// Random slots never crash the rules; they either give values or refuse with q::Error.
TEST(ListingRecord, RandomTextNeverBreaksTheRules)
{
    std::mt19937 random(20261229);
    const QString alphabet = QStringLiteral("0123456789 ,&/-+.:LOTUNITSQMABHV\\\"'");
    for (int i = 0; i < 5000; ++i) {
        QString text;
        const int length = static_cast<int>(random() % 24);
        for (int k = 0; k < length; ++k)
            text.append(alphabet.at(static_cast<int>(random() % alphabet.size())));
        const ListingAddress a = splitListingAddress(text);
        EXPECT_FALSE(a.number.contains(u' ')) << text.toStdString();
        readFeatures(text);
        for (auto rule :
            {+[](const QString& t) { (void)yearBuilt(t); }, +[](const QString& t) { (void)listingLandArea(t, true); },
                +[](const QString& t) { (void)listingNumber(t); }}) {
            try {
                rule(text);
            } catch (const Error&) {
            }
        }
    }
}

} // namespace
} // namespace q::data_exchange
