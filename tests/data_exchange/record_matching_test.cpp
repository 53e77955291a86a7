#include "data_exchange/feeds/record_matching.h"
#include "matching_fixture.h"
#include "platform/base/error.h"

namespace q::data_exchange {
namespace {

using test::MatchingFixture;

TEST(RecordMatchingUnitSplit, SplitsUnitsAndLettersByTheImportersRules)
{
    struct Case {
        const char* number;
        MatchRules rules;
        const char *unit, *letter, *rest;
    };
    const Case cases[] {
        {"12A", MatchRules::Listing, "1", "A", "12"}, // stored addresses hold 12A as unit 1 of 12
        {"12", MatchRules::Listing, "", "", "12"},
        {"5/12", MatchRules::Listing, "5", "E", "12"},
        {"9/12", MatchRules::Listing, "9", "X", "12"},
        {"5/12a", MatchRules::Listing, "5", "E", "12A"}, // flat 5 of 12A, not flat 1 of 12
        {"5/12A", MatchRules::KvxListing, "5", "E", "12A"},
        {"9/12", MatchRules::ValuerGeneral, "9", "", "12"},
        {" 12B ", MatchRules::ValuerGeneral, "2", "B", "12"},
        {"3/12", MatchRules::ValuerGeneralFile, "3", "", "12"},
        {"5/12A", MatchRules::ValuerGeneralFile, "5", "", "12A"},
        {"12C", MatchRules::ValuerGeneralFile, "3", "C", "12"},
    };
    for (const Case& c : cases) {
        const AddressSplit s = Aunit(QString::fromLatin1(c.number), c.rules);
        EXPECT_EQ(s.AddressUnit, QString::fromLatin1(c.unit)) << c.number;
        EXPECT_EQ(s.AddressUnitLetter, QString::fromLatin1(c.letter)) << c.number;
        EXPECT_EQ(s.AddressNumber, QString::fromLatin1(c.rest)) << c.number;
    }
}

struct RecordMatchingAddress : MatchingFixture {
    std::optional<qint64> find(const QString& number, const QString& street,
        const QString& suburb = QStringLiteral("BROOKMERE"), MatchRules rules = MatchRules::Listing)
    {
        AddressSplit split;
        return Findaddress(db(), number, street, suburb, rules, split);
    }
};

TEST_F(RecordMatchingAddress, TriesTheFormsOfTheNumberInTurn)
{
    property(1, 10, QStringLiteral("5"), QStringLiteral("12"), QStringLiteral("SMITH STREET"));
    property(2, 10, {}, QStringLiteral("12E"), QStringLiteral("HIGH ROAD"));
    property(3, 10, QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("PARK LANE"));
    property(4, 10, QStringLiteral("A"), QStringLiteral("12"), QStringLiteral("BAY VIEW"));
    property(5, 10, {}, QStringLiteral("12A"), QStringLiteral("BAY VIEW"));
    property(6, 10, {}, QStringLiteral("7"), QStringLiteral("Lake Drive"), QStringLiteral("North Brookmere"));
    EXPECT_EQ(find(QStringLiteral("5/12"), QStringLiteral("SMITH STREET")), 1);
    EXPECT_EQ(find(QStringLiteral("5/12"), QStringLiteral("HIGH ROAD")), 2);
    EXPECT_EQ(find(QStringLiteral("12A"), QStringLiteral("PARK LANE")), 3);
    EXPECT_EQ(find(QStringLiteral("12A"), QStringLiteral("BAY VIEW")), 5); // the number as it stands comes first
    EXPECT_EQ(find(QStringLiteral("7"), QStringLiteral("LAKE DRIVE")), 6); // any case; the suburb contains the feed's
    EXPECT_FALSE(find(QStringLiteral("6/12"), QStringLiteral("SMITH STREET")));
    EXPECT_FALSE(find(QStringLiteral("7"), QStringLiteral("LAKE DRIVE"), QStringLiteral("SCARBOROUGH")));

    AddressSplit split;
    EXPECT_EQ(Findaddress(db(), QStringLiteral("5/12"), QStringLiteral("SMITH STREET"), QStringLiteral("BROOKMERE"),
                  MatchRules::Listing, split),
        1);
    EXPECT_EQ(split.AddressUnit, QStringLiteral("         5"));
    EXPECT_EQ(split.AddressNumber, QStringLiteral("        12"));
}

TEST_F(RecordMatchingAddress, EveryRowAtTheAddressIsTestedForItsSuburb)
{
    // The same address in two suburbs: each suburb's record finds its own property, every time.
    property(1, 10, {}, QStringLiteral("12"), QStringLiteral("SMITH STREET"), QStringLiteral("KARRINYUP"));
    property(2, 10, {}, QStringLiteral("12"), QStringLiteral("SMITH STREET"), QStringLiteral("SCARBOROUGH"));
    EXPECT_EQ(find(QStringLiteral("12"), QStringLiteral("SMITH STREET"), QStringLiteral("KARRINYUP")), 1);
    EXPECT_EQ(find(QStringLiteral("12"), QStringLiteral("SMITH STREET"), QStringLiteral("SCARBOROUGH")), 2);
    EXPECT_EQ(find(QStringLiteral("12"), QStringLiteral("SMITH STREET"), QStringLiteral("SCARBOROUGH"),
                  MatchRules::ValuerGeneral),
        2);
    // 12A elsewhere as number 12A does not hide 12A of this suburb, stored as unit 1 of 12.
    property(3, 10, {}, QStringLiteral("12A"), QStringLiteral("PARK LANE"), QStringLiteral("KARRINYUP"));
    property(
        4, 10, QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("PARK LANE"), QStringLiteral("SCARBOROUGH"));
    EXPECT_EQ(find(QStringLiteral("12A"), QStringLiteral("PARK LANE"), QStringLiteral("SCARBOROUGH")), 4);
    EXPECT_EQ(
        Findaddress(db(), {}, QStringLiteral("12"), QStringLiteral("SMITH STREET"), QStringLiteral("SCARBOROUGH")), 2);
}

TEST_F(RecordMatchingAddress, TheImportersDifferInStreetsSuburbsAndUnits)
{
    property(1, 10, {}, QStringLiteral("12"), {}, QStringLiteral("BROOKMERE"));
    property(2, 10, {}, QStringLiteral("4"), QStringLiteral("BUSSELL HIGHWAY"), QStringLiteral("VASSE"));
    property(3, 10, {}, QStringLiteral("12"), QStringLiteral("SMITH STREET"));
    property(4, 10, {}, QStringLiteral("8"), QStringLiteral("HIGH ROAD"), {});
    // A record without a street is never found by the listing rules; the valuer-general rules look it up.
    EXPECT_FALSE(find(QStringLiteral("12"), {}));
    EXPECT_EQ(find(QStringLiteral("12"), {}, QStringLiteral("BROOKMERE"), MatchRules::ValuerGeneral), 1);
    // A Busselton record accepts any suburb under the listing rules only.
    EXPECT_EQ(find(QStringLiteral("4"), QStringLiteral("BUSSELL HIGHWAY"), QStringLiteral("BUSSELTON")), 2);
    EXPECT_FALSE(find(QStringLiteral("4"), QStringLiteral("BUSSELL HIGHWAY"), QStringLiteral("BUSSELTON"),
        MatchRules::ValuerGeneral));
    // An empty stored suburb matches no suburb.
    EXPECT_FALSE(find(QStringLiteral("8"), QStringLiteral("HIGH ROAD")));
    // A flat without a unit letter is never taken for the house at its number.
    for (const MatchRules rules : {MatchRules::ValuerGeneral, MatchRules::ValuerGeneralFile})
        EXPECT_FALSE(find(QStringLiteral("3/12"), QStringLiteral("SMITH STREET"), QStringLiteral("BROOKMERE"), rules));
    EXPECT_FALSE(find(QStringLiteral("9/12"), QStringLiteral("SMITH STREET"), QStringLiteral("BROOKMERE"),
        MatchRules::ValuerGeneral));
    // The KVX unit loses its blanks before it is right-aligned.
    property(5, 10, QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("HIGH ROAD"));
    EXPECT_EQ(
        find(QStringLiteral(" 5 /3"), QStringLiteral("HIGH ROAD"), QStringLiteral("BROOKMERE"), MatchRules::KvxListing),
        5);
}

TEST_F(RecordMatchingAddress, TitlesAndListingNumbersNameTheirProperty)
{
    exec(QStringLiteral("INSERT INTO title (TID, ID, VOL, FOLIO) VALUES (1, 7, '1234', '567'), (2, 0, '99', '1')"));
    exec(QStringLiteral("INSERT INTO admin (ID, LISTNO) VALUES (8, 4411)"));
    EXPECT_EQ(FindTitle(db(), QStringLiteral("1234"), QStringLiteral("567")), 7);
    EXPECT_FALSE(FindTitle(db(), QStringLiteral("99"), QStringLiteral("1"))); // a title of no property
    EXPECT_FALSE(FindTitle(db(), QStringLiteral("1234"), {}));
    EXPECT_EQ(findListingNumber(db(), QStringLiteral("4411")), 8);
    EXPECT_FALSE(findListingNumber(db(), {}));
    EXPECT_FALSE(findListingNumber(db(), QStringLiteral("4412")));
    EXPECT_THROW(findListingNumber(db(), QStringLiteral("44A")), Error);
}

TEST_F(RecordMatchingAddress, ARecordIsMatchedByTitleThenAddressThenListingNumber)
{
    property(1, 10, {}, QStringLiteral("12"), QStringLiteral("SMITH STREET"));
    exec(QStringLiteral("INSERT INTO title (TID, ID, VOL, FOLIO) VALUES (1, 7, '1234', '567')"));
    exec(QStringLiteral("INSERT INTO admin (ID, LISTNO) VALUES (8, 4411)"));
    struct Case {
        RecordKeys keys;
        std::optional<qint64> id;
        MatchedBy by;
        const char* number; // the split's number
    };
    const QString street = QStringLiteral("SMITH STREET"), suburb = QStringLiteral("BROOKMERE");
    const Case cases[] {
        {{QStringLiteral("1234"), QStringLiteral("567"), QStringLiteral("12"), street, suburb, {}}, 7, MatchedBy::Title,
            "12"},
        {{QStringLiteral("1234"), {}, QStringLiteral("12"), street, suburb, QStringLiteral("4411")}, 1,
            MatchedBy::Address, "        12"},
        {{{}, {}, QStringLiteral("12A"), street, suburb, QStringLiteral("4411")}, 8, MatchedBy::ListingNumber, "12"},
        {{{}, {}, QStringLiteral("5/14"), street, suburb, {}}, std::nullopt, MatchedBy::None, "14"},
    };
    for (const Case& c : cases) {
        const RecordMatch m = matchRecord(db(), c.keys, MatchRules::Listing);
        EXPECT_EQ(m.propertyId, c.id) << c.keys.number.toStdString();
        EXPECT_EQ(m.by, c.by);
        EXPECT_EQ(m.split.AddressNumber, QString::fromLatin1(c.number));
    }
}

struct RecordMatchingHistory : MatchingFixture {
    RecordMatchingHistory()
    {
        exec(QStringLiteral(
            "INSERT INTO property (ID, SALE1, SOLD1, SALE2, SOLD2, SALE3, SOLD3, SALE4, SOLD4) VALUES "
            "(1, 400000, '2006-05-01', 300000, '2004-03-01', 200000, '2001-02-01', 100000, '1998-01-01')"));
    }
    QString slots()
    {
        QStringList out;
        for (int i = 1; i <= 4; ++i) {
            const Value sale
                = field(QStringLiteral("property"), QStringLiteral("SALE%1").arg(i), QStringLiteral("ID = 1"));
            const Value sold
                = field(QStringLiteral("property"), QStringLiteral("SOLD%1").arg(i), QStringLiteral("ID = 1"));
            out.append((sale.isNull() ? QString() : sale.toMoney().toString(0)) + u'@'
                + (sold.isNull() ? QString() : sold.toDate().toString(Qt::ISODate)));
        }
        return out.join(u' ');
    }
};

TEST_F(RecordMatchingHistory, ASaleMovesTheHistoryDownUnlessItIsThereAlready)
{
    const QString before = slots();
    SaveToHistory(db(), 1, QDate(2001, 2, 1), Money::whole(5));
    EXPECT_EQ(slots(), before);
    SaveToHistory(db(), 1, QDate(2008, 3, 1), Money::whole(500000));
    EXPECT_EQ(slots(), u"500000@2008-03-01 400000@2006-05-01 300000@2004-03-01 200000@2001-02-01");
    // A slot whose date is no date is cleared; a sale without a date keeps none of another's.
    exec(QStringLiteral("UPDATE property SET SOLD3 = 'soon' WHERE ID = 1"));
    SaveToHistory(db(), 1, QDate(), Money::whole(7));
    EXPECT_EQ(slots(), u"7@ 500000@2008-03-01 400000@2006-05-01 200000@2001-02-01");
}

struct RecordMatchingAgency : MatchingFixture {
    RecordMatchingAgency()
    {
        exec(QStringLiteral("INSERT INTO agents (AGENTID, AGENT, PHONE) VALUES (0, 'OUR AGENCY', NULL), "
                            "(3, 'Coastal Realty', '9123 4567'), (4, 'HILLS ESTATE AGENTS', NULL)"));
        exec(QStringLiteral("INSERT INTO reps (REPID, AGENTID, REP, PHONE, MOBILE) VALUES "
                            "(1, 3, 'JOHN CARTER', '9111 0000', NULL), (2, 4, 'ANN LEE', NULL, NULL)"));
        exec(QStringLiteral("INSERT INTO agency (ID, AGENTID, REPID, LISTAGENT1, SELLAID) VALUES (1, 0, 0, 4, 4)"));
    }
    Value agency(const char* f)
    {
        return field(QStringLiteral("agency"), QString::fromLatin1(f), QStringLiteral("ID = 1"));
    }
    void assign(const RecordAgency& a, bool clear = false, MatchRules rules = MatchRules::Listing)
    {
        record([&] { AssignAgency(db(), 1, a, clear, rules); });
    }
};

TEST_F(RecordMatchingAgency, FindsTheAgencyByNameOrPhoneAndItsSalesperson)
{
    assign({QStringLiteral("COASTAL REALTY"), {}, QStringLiteral("john carter"), {}}, true);
    EXPECT_EQ(agency("AGENTID").toInteger(), 3);
    EXPECT_EQ(agency("REPID").toInteger(), 1);
    EXPECT_TRUE(agency("LISTAGENT1").isNull());
    EXPECT_TRUE(agency("SELLAID").isNull());
    // By phone when the name is unknown; a new salesperson is added once and found by name afterwards.
    for (int run = 0; run < 2; ++run)
        assign({QStringLiteral("COASTAL REALTY PTY LTD"), QStringLiteral("9 1234 567"), QStringLiteral("MAY WONG"),
            QStringLiteral("0400 111 222")});
    EXPECT_EQ(agency("AGENTID").toInteger(), 3);
    EXPECT_EQ(count(QStringLiteral("agents")), 3);
    EXPECT_EQ(count(QStringLiteral("reps"), QStringLiteral("AGENTID = 3")), 2);
    EXPECT_EQ(agency("REPID").toInteger(), 3);
    // The salesperson's phone without blanks finds him under another name.
    assign({QStringLiteral("COASTAL REALTY"), {}, QStringLiteral("J CARTER"), QStringLiteral("91110000")});
    EXPECT_EQ(agency("REPID").toInteger(), 1);
}

TEST_F(RecordMatchingAgency, AnEmptyPhoneMatchesNobody)
{
    // Neither a phoneless agency (our own among them) nor a salesperson without a phone or mobile is the record's.
    assign({QStringLiteral("UNKNOWN REALTY"), {}, QStringLiteral("BOB KING"), {}});
    EXPECT_EQ(agency("AGENTID").toInteger(), 5);
    EXPECT_EQ(
        text(QStringLiteral("agents"), QStringLiteral("AGENT"), QStringLiteral("AGENTID = 5")), u"UNKNOWN REALTY");
    assign({QStringLiteral("HILLS ESTATE AGENTS"), {}, QStringLiteral("TOM BROWN"), {}});
    EXPECT_EQ(agency("AGENTID").toInteger(), 4);
    EXPECT_EQ(agency("REPID").toInteger(), 4);
    EXPECT_EQ(text(QStringLiteral("reps"), QStringLiteral("REP"), QStringLiteral("REPID = 4")), u"TOM BROWN");
}

TEST_F(RecordMatchingAgency, APrivateSaleKeepsItsOwnerSalesperson)
{
    for (int run = 0; run < 3; ++run)
        assign({{}, QStringLiteral("9555 0000"), {}, {}});
    const qint64 privateId = agency("AGENTID").toInteger();
    EXPECT_EQ(text(QStringLiteral("agents"), QStringLiteral("AGENT"), QStringLiteral("AGENTID = %1").arg(privateId)),
        u"PRIVATE SALE");
    EXPECT_EQ(
        text(QStringLiteral("agents"), QStringLiteral("PHONE"), QStringLiteral("AGENTID = %1").arg(privateId)), u"000");
    EXPECT_EQ(count(QStringLiteral("reps"), QStringLiteral("AGENTID = %1").arg(privateId)), 1);
    EXPECT_EQ(
        text(QStringLiteral("reps"), QStringLiteral("REP"), QStringLiteral("AGENTID = %1").arg(privateId)), u"OWNER");
    EXPECT_EQ(text(QStringLiteral("reps"), QStringLiteral("PHONE"), QStringLiteral("AGENTID = %1").arg(privateId)),
        u"9555 0000");
    // Another property's private sale has an owner of its own.
    record([&] { AssignAgency(db(), 2, {QStringLiteral("PRIVATE SALE"), {}, {}, {}}, false); });
    EXPECT_EQ(count(QStringLiteral("reps"), QStringLiteral("AGENTID = %1").arg(privateId)), 2);
    EXPECT_EQ(
        field(QStringLiteral("agency"), QStringLiteral("AGENTID"), QStringLiteral("ID = 2")).toInteger(), privateId);
}

TEST_F(RecordMatchingAgency, TheKvxRulesGoByNameAndRecordTheSellingSide)
{
    RecordAgency a {QStringLiteral("NEW LISTERS"), QStringLiteral("9123 4567"), QStringLiteral("KIM HO"), {}};
    a.sellAgency = QStringLiteral("coastal realty");
    a.sellRep = QStringLiteral("JOHN CARTER");
    a.sold = true;
    assign(a, false, MatchRules::KvxListing);
    // Not found by its phone: a new agency, with its salesperson; the sold listing's selling side is recorded.
    EXPECT_EQ(agency("AGENTID").toInteger(), 5);
    EXPECT_EQ(agency("REPID").toInteger(), 3);
    EXPECT_TRUE(agency("LISTAGENT1").isNull());
    EXPECT_EQ(agency("SELLAID").toInteger(), 3);
    EXPECT_EQ(agency("SELLREPID").toInteger(), 1);
}

} // namespace
} // namespace q::data_exchange
