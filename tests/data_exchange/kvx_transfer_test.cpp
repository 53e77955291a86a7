// A KVX record made ready and written: the price, codes and address of the record, a new property with its owner
// and rows, a matched property's details that never overwrite what is stored without cause, and the agencies.
#include "data_exchange/kvx/record_transfer.h"
#include "kvx_test_records.h"
#include "matching_fixture.h"

namespace q::data_exchange::kvx {
namespace {

using test::kvxRecord;

TEST(KvxRecord, IsMadeReadyAsTheTablesTakeIt)
{
    struct Case {
        QMap<int, QString> in;
        QMap<int, QString> out;
    };
    const Case cases[] = {
        {{{Price, "450K"}}, {{Price, "450000"}, {PriceLow, ""}}},
        {{{Price, "$450,000"}}, {{Price, "450000"}}},
        {{{Price, "450000-480000"}}, {{Price, "480000"}, {PriceLow, "450000"}, {PriceHigh, "480000"}}},
        {{{Price, "500000-0"}}, {{Price, "500000"}, {PriceLow, ""}, {PriceHigh, ""}}},
        {{{Price, "AUCTION"}, {Status, "CR"}}, {{Price, "0"}, {Status, "AUCTION"}}},
        {{{Price, "AUCTION"}, {Status, "SOLD"}}, {{Price, "0"}, {Status, "SOLD"}}},
        {{{Price, ""}}, {{Price, "0"}}},
        {{{Address, "12 SMITH ST"}}, {{Number, "12"}, {Street, "SMITH STREET"}}},
        {{{Address, "5/12 ST GEORGES TCE"}}, {{Number, "5/12"}, {Street, "ST GEORGES TERRACE"}}},
        {{{Address, "12 SMITH"}}, {{Number, "12"}, {Street, "SMITH "}}},
        {{{Address, ""}}, {{Number, ""}, {Street, ""}}},
        {{{Dwelling, "10"}}, {{Dwelling, "Office Suite"}, {PropertyType, "Commercial/Industrial"}}},
        {{{Dwelling, "H"}}, {{Dwelling, "HOUSE"}, {PropertyType, ""}}},
        {{{Parking, "3"}, {Facilities, "0"}, {CraneType, "8"}},
            {{Parking, "3"}, {Facilities, ""}, {CraneType, "Swing Arm"}}},
        {{{Features, "POOL"}, {MoreFeatures, "SPA"}}, {{Features, "POOL/SPA"}}},
        {{{Features, ""}, {MoreFeatures, "SPA"}}, {{Features, "SPA"}}},
        {{{Features, "POOL"}, {MoreFeatures, "0"}}, {{Features, "POOL"}, {MoreFeatures, ""}}},
        // A line with more than 81 fields (found by fuzzing) brings nothing into the derived slots.
        {{{PriceHigh, "JUNK"}, {Street, "JUNK"}, {PropertyType, "JUNK"}},
            {{PriceHigh, ""}, {Street, ""}, {PropertyType, ""}}},
    };
    for (const Case& c : cases) {
        const FeedRecord r = kvxRecord(c.in);
        for (auto it = c.out.begin(); it != c.out.end(); ++it)
            EXPECT_EQ(r.slot(it.key()), it.value()) << c.in.first().toStdString() << " slot " << it.key();
    }
    // No street type carries over from one record to the next.
    EXPECT_EQ(kvxRecord({{Address, "3 BROWN RD"}}).slot(Street), u"BROWN ROAD");
    EXPECT_EQ(kvxRecord({{Address, "12 SMITH"}}).slot(Street), u"SMITH ");
}

TEST(KvxRecord, TheEmailAndTheTourKeepWhatTheOtherSlotsDrop)
{
    QMap<int, QString> fields {{Email, "Jo@Mail.com"}, {Tour, "tours.example/View?id=7"}, {Rep, "a?b@c"}};
    const QByteArray clean = cleanCopy(test::kvxLine(fields), kvxListingLayout()).text;
    const QList<FeedRecord> records = readKvxRecords(clean);
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].slot(Email), u"JO@MAIL.COM");
    EXPECT_EQ(records[0].slot(Tour), u"tours.example/View?id=7");
    EXPECT_EQ(records[0].slot(Rep), u"ABC");
}

TEST(KvxRecord, LandAreasAndFeatureLines)
{
    struct Case {
        const char *area, *stored;
        bool created;
        const char* out; // nullptr: nothing stored
    };
    const Case cases[] = {{"650.5", "", false, "    650.50"}, {"650", "", true, "    650.00"},
        {"650", "    650.25", false, nullptr}, {"700", "    650.00", false, "       700"},
        {"1.2HA", "", false, "     12000"}, {"800SQM", "", false, nullptr}, {"0", "", false, nullptr}};
    for (const Case& c : cases) {
        const auto area = kvxLandArea(QString::fromLatin1(c.area), QString::fromLatin1(c.stored), c.created);
        EXPECT_EQ(area.value_or(QStringLiteral("none")), c.out ? QString::fromLatin1(c.out) : QStringLiteral("none"))
            << c.area;
    }
    const FeedRecord r = kvxRecord({{Facilities, "2"}, {Features, "POOL"}, {Stories, "2"}});
    const QString once = withFeatureLines({}, r);
    EXPECT_EQ(once, u"Kitchen\r\nPOOL\r\nStories - 2");
    // Read again the next day, nothing is added twice.
    EXPECT_EQ(withFeatureLines(once, r), once);
    EXPECT_EQ(withFeatureLines(QStringLiteral("Own words"), r), u"Own words\r\nKitchen\r\nPOOL\r\nStories - 2");
}

// Property 1 at 12 Brown Street, Brookmere, owned by SMITH, JOHN; today is 1 July 2008.
struct KvxTransfer : test::MatchingFixture {
    KvxContext context {clock.now(), 0, false};

    KvxTransfer()
    {
        property(1, 10, {}, QStringLiteral("12"), QStringLiteral("BROWN STREET"));
        person(10, 1, QStringLiteral("SMITH, JOHN"));
        mailing(10, QStringLiteral("12 BROWN STREET"));
    }
    MergedListing merge(const QMap<int, QString>& fields)
    {
        const FeedRecord r = kvxRecord(fields);
        MergedListing m;
        record([&] { m = mergeKvxRecord(db(), r, context); });
        return m;
    }
    QString p(qint64 id, const char* f)
    {
        return text(QStringLiteral("property"), QString::fromLatin1(f), QStringLiteral("ID = %1").arg(id));
    }
};

TEST_F(KvxTransfer, AnUnknownListingBecomesAPropertyWithItsOwnerAndRows)
{
    const MergedListing m = merge({{ListNo, "1234567"}, {Price, "450,000"}, {ListDate, "05/06/2008"},
        {Address, "5/14 ELM ST"}, {Suburb, "BROOKMERE"}, {Dwelling, "10"}, {Status, "CR"}, {LandArea, "650"},
        {Surname, "JONES"}, {FirstNames, "MARY"}, {MailNumber, "3"}, {MailStreet, "HIGH ST"}, {MailSuburb, "PERTH"},
        {MailPostcode, "6000"}, {Email, "MARY@MAIL.COM"}, {Income, "1200"}, {Agency, "BLUE REALTY"}, {Rep, "ANN LEE"}});
    ASSERT_TRUE(m.created);
    const qint64 id = *m.propertyId;
    EXPECT_EQ(id, 2);
    EXPECT_EQ(p(id, "UNIT"), u"         5");
    EXPECT_EQ(p(id, "NUMBER"), u"        14");
    EXPECT_EQ(p(id, "STREET"), u"ELM STREET");
    EXPECT_EQ(p(id, "STYLE"), u"OFFICE SUITE");
    EXPECT_EQ(p(id, "CLASS"), u"Current");
    EXPECT_EQ(p(id, "LIST"), u"450000");
    EXPECT_EQ(p(id, "LAND AREA"), u"    650.00");
    EXPECT_TRUE(m.events.newListing);
    const Value owner = field(QStringLiteral("property"), QStringLiteral("NAMEID"), QStringLiteral("ID = 2"));
    EXPECT_EQ(owner.toInteger(), 11);
    EXPECT_EQ(text(QStringLiteral("name"), QStringLiteral("NAME 1"), QStringLiteral("NAMEID = 11")), u"JONES, MARY");
    EXPECT_EQ(text(QStringLiteral("name"), QStringLiteral("EMAIL"), QStringLiteral("NAMEID = 11")), u"mary@mail.com");
    EXPECT_EQ(text(QStringLiteral("mailaddr"), QStringLiteral("ADDRESS"), QStringLiteral("NAMEID = 11")), u"3 HIGH ST");
    EXPECT_EQ(text(QStringLiteral("mailaddr"), QStringLiteral("SUBURB"), QStringLiteral("NAMEID = 11")), u"PERTH 6000");
    EXPECT_EQ(count(QStringLiteral("buyer"), QStringLiteral("NAMEID = 11")), 1);
    EXPECT_EQ(count(QStringLiteral("title"), QStringLiteral("ID = 2")), 1);
    EXPECT_EQ(text(QStringLiteral("admin"), QStringLiteral("LISTNO"), QStringLiteral("ID = 2")), u"1234567");
    // Income without expenses: the total rent is the income.
    EXPECT_EQ(text(QStringLiteral("cidetal"), QStringLiteral("TOTAL RENT"), QStringLiteral("ID = 2")), u"1200");
    EXPECT_EQ(text(QStringLiteral("agents"), QStringLiteral("AGENT"), QStringLiteral("1")), u"BLUE REALTY");

    // The same record again finds the property by its address and adds nothing.
    const MergedListing again = merge({{ListNo, "1234567"}, {Address, "5/14 ELM ST"}, {Suburb, "BROOKMERE"},
        {Status, "CR"}, {Surname, "JONES"}, {FirstNames, "MARY"}, {Agency, "BLUE REALTY"}, {Rep, "ANN LEE"}});
    EXPECT_FALSE(again.created);
    EXPECT_EQ(again.propertyId, id);
    EXPECT_EQ(count(QStringLiteral("property")), 2);
    EXPECT_EQ(count(QStringLiteral("name")), 2);
    EXPECT_EQ(count(QStringLiteral("reps")), 1);
    // Without a street and unknown, a record creates nothing.
    EXPECT_FALSE(merge({{ListNo, "99"}, {Suburb, "BROOKMERE"}}).propertyId);
    EXPECT_EQ(count(QStringLiteral("property")), 2);
}

TEST_F(KvxTransfer, AMatchedPropertyKeepsItsNamedOwnerAndWhatTheRecordLacks)
{
    exec(QStringLiteral("INSERT INTO cidetal (ID, OFFICE, AMEN, DOOR) VALUES (1, '120', 'Area - 300', 'Crane')"));
    exec(QStringLiteral("INSERT INTO resad (ID, CHARGEDES) VALUES (1, 'Land tax - 900')"));
    exec(QStringLiteral("INSERT INTO admin (ID, LISTNO) VALUES (1, 55)"));
    const QMap<int, QString> fields {{Address, "12 BROWN ST"}, {Suburb, "brookmere"}, {Surname, "OTHER"},
        {FirstNames, "PERSON"}, {Dwelling, "10"}, {Features, "POOL"}, {Status, "XX"}};
    const MergedListing m = merge(fields);
    EXPECT_EQ(m.propertyId, 1);
    EXPECT_EQ(text(QStringLiteral("name"), QStringLiteral("NAME 1"), QStringLiteral("NAMEID = 10")), u"SMITH, JOHN");
    EXPECT_EQ(
        text(QStringLiteral("mailaddr"), QStringLiteral("ADDRESS"), QStringLiteral("NAMEID = 10")), u"12 BROWN STREET");
    EXPECT_EQ(count(QStringLiteral("buyer"), QStringLiteral("NAMEID = 10")), 1);
    EXPECT_EQ(p(1, "STYLE"), u"Office Suite");
    EXPECT_EQ(p(1, "PROPTYPE"), u"Commercial/Industrial");
    // An unknown status changes neither the class nor the agency.
    EXPECT_EQ(p(1, "CLASS"), u"");
    EXPECT_EQ(count(QStringLiteral("agency"), QStringLiteral("AGENTID IS NOT NULL")), 0);
    // Empty feed values keep the stored details; no listing number keeps the stored one.
    EXPECT_EQ(text(QStringLiteral("cidetal"), QStringLiteral("OFFICE"), QStringLiteral("ID = 1")), u"120");
    EXPECT_EQ(text(QStringLiteral("cidetal"), QStringLiteral("AMEN"), QStringLiteral("ID = 1")), u"Area - 300");
    EXPECT_EQ(text(QStringLiteral("cidetal"), QStringLiteral("DOOR"), QStringLiteral("ID = 1")), u"Crane");
    EXPECT_EQ(text(QStringLiteral("resad"), QStringLiteral("CHARGEDES"), QStringLiteral("ID = 1")), u"Land tax - 900");
    EXPECT_EQ(text(QStringLiteral("admin"), QStringLiteral("LISTNO"), QStringLiteral("ID = 1")), u"55");
    // The next day's download adds no feature line twice.
    merge(fields);
    EXPECT_EQ(p(1, "PROPDESC"), u"POOL");

    // An owner without a name is filled in from the record.
    exec(QStringLiteral("UPDATE name SET \"NAME 1\" = ',' WHERE NAMEID = 10"));
    merge({{Address, "12 BROWN ST"}, {Suburb, "BROOKMERE"}, {Company, "ACME TRADING"}, {MailNumber, "1"},
        {MailStreet, "KING ST"}});
    EXPECT_EQ(text(QStringLiteral("name"), QStringLiteral("NAME 1"), QStringLiteral("NAMEID = 10")), u"ACME TRADING");
    EXPECT_EQ(text(QStringLiteral("mailaddr"), QStringLiteral("ADDRESS"), QStringLiteral("NAMEID = 10")), u"1 KING ST");
}

TEST_F(KvxTransfer, AgenciesAndSalespeopleOfBothSides)
{
    exec(QStringLiteral("INSERT INTO agents (AGENTID, AGENT) VALUES (3, 'BLUE REALTY')"));
    const QMap<int, QString> sold {{Address, "12 BROWN ST"}, {Suburb, "BROOKMERE"}, {Status, "SOLD"},
        {SaleDate, "01/06/2008"}, {SalePrice, "500000"}, {Agency, "BLUE REALTY"}, {Rep, "ANN LEE"},
        {SellAgency, "PRIVATE SALE"}, {SellRep, "OWNER"}};
    merge(sold);
    const auto agency = [&](const char* f) {
        return field(QStringLiteral("agency"), QString::fromLatin1(f), QStringLiteral("ID = 1")).toInteger();
    };
    // A known agency with a new salesperson gets him; the private seller stays on the selling side.
    EXPECT_EQ(agency("AGENTID"), 3);
    const qint64 ann
        = field(QStringLiteral("reps"), QStringLiteral("REPID"), QStringLiteral("REP = 'ANN LEE'")).toInteger();
    EXPECT_EQ(agency("REPID"), ann);
    const qint64 privateSale
        = field(QStringLiteral("agents"), QStringLiteral("AGENTID"), QStringLiteral("AGENT = 'PRIVATE SALE'"))
              .toInteger();
    EXPECT_EQ(agency("SELLAID"), privateSale);
    EXPECT_EQ(p(1, "SALE"), u"500000");
    EXPECT_EQ(p(1, "CLASS"), u"Sold");
    // The same salesperson on the next record is found by name.
    const qint64 seller = agency("SELLREPID");
    merge(sold);
    EXPECT_EQ(count(QStringLiteral("reps"), QStringLiteral("REP = 'ANN LEE'")), 1);
    // The private seller read again is the one on the selling side, not another.
    merge(sold);
    EXPECT_EQ(count(QStringLiteral("reps"), QStringLiteral("REP = 'OWNER'")), 1);
    EXPECT_EQ(agency("SELLREPID"), seller);
    EXPECT_EQ(agency("REPID"), ann);
}

TEST_F(KvxTransfer, ARecordWithoutAnOwnerKeepsANamelessOwnersDetails)
{
    exec(QStringLiteral("UPDATE name SET \"NAME 1\" = NULL, HOME = '9444 1234', MOBILE = '0400 111 222', "
                        "WORK = '9333 0000', EMAIL = 'j@mail.com' WHERE NAMEID = 10"));
    merge({{Address, "12 BROWN ST"}, {Suburb, "BROOKMERE"}});
    for (const char* f : {"HOME", "MOBILE", "WORK", "EMAIL"})
        EXPECT_NE(text(QStringLiteral("name"), QString::fromLatin1(f), QStringLiteral("NAMEID = 10")), u"") << f;
    EXPECT_EQ(
        text(QStringLiteral("mailaddr"), QStringLiteral("ADDRESS"), QStringLiteral("NAMEID = 10")), u"12 BROWN STREET");
    // A telephone in the record replaces the stored one.
    merge({{Address, "12 BROWN ST"}, {Suburb, "BROOKMERE"}, {HomePhone, "9555 5555"}});
    EXPECT_EQ(text(QStringLiteral("name"), QStringLiteral("HOME"), QStringLiteral("NAMEID = 10")), u"9555 5555");
    EXPECT_EQ(text(QStringLiteral("name"), QStringLiteral("WORK"), QStringLiteral("NAMEID = 10")), u"9333 0000");
}

TEST_F(KvxTransfer, OnlyEmptyOrTheTextNilIsReplaced)
{
    const struct {
        const char* stored;
        const char* after;
    } cases[] = {{"nil", "House"}, {"", "House"}, {"NIL", "NIL"}, {"Nil", "Nil"}, {"Unit", "Unit"}};
    for (const auto& c : cases) {
        exec(QStringLiteral("UPDATE property SET STYLE = ?, ZONING = ? WHERE ID = 1"),
            {QString::fromLatin1(c.stored), QString::fromLatin1(c.stored)});
        merge({{Address, "12 BROWN ST"}, {Suburb, "BROOKMERE"}, {Dwelling, "H"}, {Zoning, "House"}});
        EXPECT_EQ(p(1, "STYLE"), QString::fromLatin1(c.after)) << c.stored;
        EXPECT_EQ(p(1, "ZONING"), QString::fromLatin1(c.after)) << c.stored;
    }
}

} // namespace
} // namespace q::data_exchange::kvx
