// The listing upload's rules apart from its window: the mode of each Web menu item, the prefill from the property
// and the checks a submission must pass.
#include "data_exchange/upload/upload_rules.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace q::data_exchange {
namespace {

TEST(UploadRules, EachMenuItemOpensItsMode)
{
    struct Case {
        const char* item;
        int tag;
        bool forSale, newListing, onWeb, subject, withdrawing;
        const char* caption;
    } cases[] = {
        {"ForsaleA1", 70, true, true, true, false, false, "New listing"},
        {"ForsaleE1", 80, true, false, true, false, false, "Edit details"},
        {"ForsaleSold1", 85, true, false, true, false, false, "Edit details"},
        {"ForsaleSubject1", 87, true, false, true, true, false, "Subject sale"},
        {"ForsaleW1", 90, true, false, false, false, true, "Withdraw from sale"},
        {"RentalA1", 70, false, true, true, false, false, "New listing"},
        {"RentalE1", 80, false, false, true, false, false, "Edit details"},
        {"RentalW1", 90, false, false, false, false, true, "Withdraw from sale"},
    };
    for (const Case& c : cases) {
        const auto m = uploadModeOf(QString::fromLatin1(c.item), c.tag);
        ASSERT_TRUE(m) << c.item;
        EXPECT_EQ(m->ForSale, c.forSale) << c.item;
        EXPECT_EQ(m->NewListing, c.newListing) << c.item;
        EXPECT_EQ(m->OnWeb, c.onWeb) << c.item;
        EXPECT_EQ(m->SubjectSale, c.subject) << c.item;
        EXPECT_EQ(m->Withdrawing, c.withdrawing) << c.item;
        EXPECT_EQ(uploadCaption(*m), QString::fromLatin1(c.caption)) << c.item;
        EXPECT_EQ(submitCaption(*m), c.withdrawing ? QStringLiteral("Withdraw") : QStringLiteral("Submit"));
    }
    EXPECT_FALSE(uploadModeOf(QStringLiteral("ForsaleA1"), 20));
}

TEST(UploadRules, TheStateFollowsThePostcode)
{
    const std::pair<const char*, const char*> cases[] = {{"SCARBOROUGH WA 6019", "WA"}, {"CANBERRA 2600", "ACT"},
        {"PARRAMATTA NSW 2150", "NSW"}, {"DARWIN 0800", "NT"}, {"ADELAIDE 5000", "SA"}, {"BRISBANE 4000", "QLD"},
        {"HOBART 7000", "TAS"}, {"MELBOURNE 3000", "VIC"}, {"NOWHERE", "WA"}, {"ODD 9999", "WA"}, {"", "WA"}};
    for (const auto& [suburb, state] : cases)
        EXPECT_EQ(stateOfPostcode(postcodeOf(QString::fromLatin1(suburb))), QString::fromLatin1(state)) << suburb;
    EXPECT_EQ(postcodeOf(QStringLiteral("NOWHERE")), QStringLiteral("6000"));
}

TEST(UploadRules, ThePricingMethodFollowsTheClassAndPrices)
{
    const Value none;
    const Value some(Money::whole(400000));
    struct Case {
        Value low, high;
        const char* cls;
        Pricing expected;
    } cases[] = {
        {none, none, "", Pricing::Fixed},
        {some, none, "", Pricing::Fixed},
        {none, none, "offers", Pricing::Offers},
        {none, none, "EOI", Pricing::EOI},
        {some, some, "OFFERS", Pricing::Range},
        {some, some, "AUCTION", Pricing::Auction},
        {none, none, "TENDER", Pricing::Tender},
        {none, none, "AUCTION DAY", Pricing::Fixed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pricingOf(c.low, c.high, QString::fromLatin1(c.cls)), c.expected) << c.cls;
    const PricingBoxes boxes = onlyTicked(Pricing::Range);
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), true), 1);
    EXPECT_TRUE(boxes[static_cast<size_t>(Pricing::Range)]);
}

TEST(UploadRules, StyleMaterialsAndAreaAsTheWindowShowsThem)
{
    struct Kind {
        const char* type;
        const char* label;
        const char* file;
        StyleKind::Source source;
    } kinds[] = {
        {"", "Property Style", "QORVAResstyle.TXT", StyleKind::Style},
        {"residential", "Property Style", "QORVAResstyle.TXT", StyleKind::Style},
        {"LIFE STYLE/HOBBY FARM", "Property Style", "QORVAResstyle.TXT", StyleKind::Style},
        {"RURAL", "Rural land use", "QORVARuralstyle.TXT", StyleKind::LandUse},
        {"BUSINESS", "Bussiness type", "QORVABusstyle.TXT", StyleKind::Style},
        {"COMMERCIAL/INDUSTRIAL", "Commercial use", "QORVAComstyle.TXT", StyleKind::Style},
        {"FLATS", "Style", "QORVAResstyle.TXT", StyleKind::None},
    };
    for (const Kind& k : kinds) {
        const StyleKind s = styleKindOf(QString::fromLatin1(k.type));
        EXPECT_EQ(s.label, QString::fromLatin1(k.label)) << k.type;
        EXPECT_EQ(s.listFile, QString::fromLatin1(k.file)) << k.type;
        EXPECT_EQ(s.source, k.source) << k.type;
    }
    const QStringList styles {QStringLiteral("House"), QStringLiteral("Town House")};
    EXPECT_EQ(pickedValue(QStringLiteral("TOWN HOUSE"), styles), QStringLiteral("Town House"));
    EXPECT_EQ(pickedValue(QStringLiteral("TOWNHOUSE"), styles), QString());
    EXPECT_EQ(pickedValue(QStringLiteral("house"), styles, false), QString());

    EXPECT_EQ(splitConstruction(QStringLiteral("Brick/Tile")).walls, QStringLiteral("Brick"));
    EXPECT_EQ(splitConstruction(QStringLiteral("Brick/Tile")).roof, QStringLiteral("Tile"));
    EXPECT_EQ(splitConstruction(QStringLiteral("BRICK")).walls, QString());
    EXPECT_EQ(splitConstruction(QStringLiteral("BRICK")).roof, QStringLiteral("BRICK"));

    EXPECT_EQ(landAreaText(QStringLiteral("2.75")), QStringLiteral("2"));
    EXPECT_EQ(landAreaText(QStringLiteral("12,500.0000")), QStringLiteral("12500"));
}

TEST(UploadRules, TheHeadlineKeepsOnlyWhatTheSiteTakes)
{
    EXPECT_EQ(uploadHeadline(QStringLiteral("Sun & sea <new>")), QStringLiteral("Sun  sea new"));
    EXPECT_EQ(uploadHeadline(QStringLiteral("A\r\nB! \"C\" #1 $2 %3 'x' *y* ?z @w ^v `u {t} |s ~r")),
        QStringLiteral("A B C 1 2 3 x y z w v u t s r"));
    EXPECT_EQ(
        uploadHeadline(QStringLiteral("(3+1), 2-4 ./:;=[\\]_ Café")), QStringLiteral("(3+1), 2-4 ./:;=[\\]_ Caf"));
}

TEST(UploadRules, TheChecksInTheirCases)
{
    const QDate listed(2026, 5, 1);
    EXPECT_TRUE(CheckExpiryDate(Value(listed), Value(listed)));
    EXPECT_TRUE(CheckExpiryDate(Value(listed.addDays(-1)), Value(listed)));
    EXPECT_FALSE(CheckExpiryDate(Value(listed.addDays(1)), Value(listed)));
    EXPECT_FALSE(CheckExpiryDate(Value(), Value(listed)));

    EXPECT_TRUE(CheckStyle(QString()));
    EXPECT_FALSE(CheckStyle(QStringLiteral("House")));

    const Value price(Money::whole(500000));
    const Value day(listed);
    struct Sale {
        Value sale, sold, under;
        bool fails;
    } sales[] = {{{}, {}, {}, false}, {price, day, day, false}, {price, {}, {}, true}, {{}, day, {}, true},
        {price, day, {}, true}, {Value(Money()), day, day, true}};
    for (const Sale& s : sales)
        EXPECT_EQ(CheckSaleDetails({s.sale, s.sold, s.under}).has_value(), s.fails);
    EXPECT_TRUE(CheckSaleDetails({price, {}, {}})->contains(QStringLiteral("Sale value can not be zero")));

    EXPECT_TRUE(CheckRepresentatives(QString(), QString()));
    EXPECT_FALSE(CheckRepresentatives(QStringLiteral("Ann"), QString()));
    EXPECT_FALSE(CheckRepresentatives(QString(), QStringLiteral("Bob")));
}

TEST(UploadRules, TheUploadIsNamedForTheAgencyAndTheMoment)
{
    EXPECT_EQ(dayNumberText(QDateTime(QDate(2009, 12, 9), QTime(15, 0))), QStringLiteral("40156.625"));
    EXPECT_EQ(dayNumberText(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), QStringLiteral("0"));
    const QString base = uploadBaseName(
        QStringLiteral("/root"), QStringLiteral("34567-0"), QDateTime(QDate(2009, 12, 9), QTime(15, 0)));
    EXPECT_EQ(base, QStringLiteral("/root/internet files/34567-0-40156.625"));
    // A typed id names no other folder.
    EXPECT_EQ(uploadBaseName(QStringLiteral("/root"), QStringLiteral("../x"), QDateTime(QDate(1899, 12, 31), {})),
        QStringLiteral("/root/internet files/_x-1"));
}

} // namespace
} // namespace q::data_exchange
