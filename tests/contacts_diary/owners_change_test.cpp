#include "contacts_diary/people/ownership.h"
#include "owners_fixture.h"

namespace q::contacts_diary {
namespace {

// Property 5 at 12 Smith St is owned by person 50 (SMITH, JOHN), whose mail goes there; person 60 (JONES, KIM)
// owns property 6.
struct ChangeOfOwner : test::OwnersFixture {
    ChangeOfOwner()
    {
        property(5, 50, {}, QStringLiteral("12"), QStringLiteral("SMITH ST"));
        person(50, 5, QStringLiteral("SMITH, JOHN"), QStringLiteral("SMITH, MARY"), QStringLiteral("9444 1234"));
        mailing(50, QStringLiteral("12 Smith St"));
        exec(QStringLiteral("INSERT INTO activity (ID, NAMEID, SOURCE) VALUES (5, 50, 'Seller')"));
        property(6, 60, {}, QStringLiteral("4"), QStringLiteral("HIGH RD"));
        person(60, 6, QStringLiteral("JONES, KIM"));
    }
    OwnerChange shownOwner()
    {
        OwnerChange c;
        c.propertyId = 5;
        c.formerOwner = 50;
        c.namesAtOpening = QStringLiteral("SMITH, JOHNSMITH, MARY");
        c.person = {{QStringLiteral("SMITH, JOHN"), QStringLiteral("SMITH, MARY")}, QStringLiteral("9444 1234")};
        c.mailing.ADDRESS = QStringLiteral("12 Smith St");
        return c;
    }
};

TEST_F(ChangeOfOwner, TheSameTwoNameLinesOrTheOwnerPickedAgainChangeNothing)
{
    OwnerChange phone = shownOwner();
    phone.person.HOME = QStringLiteral("9999 0000");
    OwnerChange third = shownOwner();
    third.person.names.append(QStringLiteral("SMITH, JOE"));
    OwnerChange himself = shownOwner();
    himself.picked = 50;
    himself.person.HOME = QStringLiteral("9999 0000");
    for (const OwnerChange& c : {phone, third, himself})
        EXPECT_FALSE(changeOwner(db(), c).has_value());
    EXPECT_EQ(count("name"), 2);
    EXPECT_EQ(field("name", "HOME", QStringLiteral("NAMEID = 50")).toText(), u"9444 1234");
    EXPECT_EQ(field("name", "NAME 1", QStringLiteral("NAMEID = 50")).toText(), u"SMITH, JOHN");
}

TEST_F(ChangeOfOwner, TheOwnerPickedAgainUnderOtherNamesIsCorrectedWhereHeStands)
{
    property(8, 50, {}, QStringLiteral("9"), QStringLiteral("PARK LANE")); // he owns another property
    OwnerChange c = shownOwner();
    c.picked = 50;
    c.person.names[0] = QStringLiteral("SMYTHE, JOHN");
    c.person.HOME = QStringLiteral("9999 0000");
    c.mailing.FULLNAMES = QStringLiteral("Mr J Smythe");
    c.mailing.CITY = QStringLiteral("PERTH");
    ASSERT_EQ(changeOwner(db(), c), 50);
    EXPECT_EQ(field("name", "NAME 1", QStringLiteral("NAMEID = 50")).toText(), u"SMYTHE, JOHN");
    EXPECT_EQ(field("name", "HOME", QStringLiteral("NAMEID = 50")).toText(), u"9999 0000");
    EXPECT_EQ(field("mailaddr", "FULLNAMES", QStringLiteral("NAMEID = 50")).toText(), u"Mr J Smythe");
    EXPECT_EQ(field("mailaddr", "ADDRESS", QStringLiteral("NAMEID = 50")).toText(), u"12 Smith St");
    EXPECT_EQ(field("mailaddr", "CITY", QStringLiteral("NAMEID = 50")).toText(), u"PERTH");
    // He still owns the property and hangs on it; no placeholder, and the contact record keeps its categories.
    EXPECT_EQ(field("property", "NAMEID", QStringLiteral("ID = 5")).toInteger(), 50);
    EXPECT_EQ(field("name", "ID", QStringLiteral("NAMEID = 50")).toInteger(), 5);
    EXPECT_EQ(count("property"), 3);
    EXPECT_EQ(field("activity", "SOURCE", QStringLiteral("ID = 5")).toText(), u"Seller");
}

TEST_F(ChangeOfOwner, ANewNameMakesANewOwnerAndAFormerOwnerWithNothingElseGoesToAPlaceholder)
{
    OwnerChange c = shownOwner();
    c.person.names = {QStringLiteral("WHITE, EVE")};
    c.mailing.CITY.clear();
    c.category = QStringLiteral("[Investor]");
    ASSERT_EQ(changeOwner(db(), c), 61);
    EXPECT_EQ(field("property", "NAMEID", QStringLiteral("ID = 5")).toInteger(), 61);
    EXPECT_TRUE(field("property", "ALTEREDON", QStringLiteral("ID = 5")).isNull());
    EXPECT_EQ(field("name", "ID", QStringLiteral("NAMEID = 61")).toInteger(), 5);
    EXPECT_EQ(field("name", "HOME", QStringLiteral("NAMEID = 61")).toText(), u"9444 1234");
    EXPECT_EQ(field("mailaddr", "ADDRESS", QStringLiteral("NAMEID = 61")).toText(), u"12 Smith St");
    EXPECT_EQ(field("activity", "NAMEID", QStringLiteral("ID = 5")).toInteger(), 61);
    EXPECT_EQ(field("activity", "SOURCE", QStringLiteral("ID = 5")).toText(), u"Investor");

    // The former owner hangs on a placeholder of his own, with its own notes row.
    EXPECT_EQ(field("property", "STREET", QStringLiteral("ID = 7")).toText(), CurrentAddressUnknown);
    EXPECT_EQ(field("property", "NAMEID", QStringLiteral("ID = 7")).toInteger(), 50);
    EXPECT_EQ(count("notes", QStringLiteral("ID = 7")), 1);
    EXPECT_EQ(field("name", "ID", QStringLiteral("NAMEID = 50")).toInteger(), 7);
    EXPECT_EQ(field("mailaddr", "ADDRESS", QStringLiteral("NAMEID = 50")).toText(), ForwardingAddressRequired);
    EXPECT_TRUE(field("mailaddr", "CAREOF", QStringLiteral("NAMEID = 50")).isNull());
    EXPECT_TRUE(field("mailaddr", "SUBURB", QStringLiteral("NAMEID = 50")).isNull());
    EXPECT_EQ(field("mailaddr", "FULLNAMES", QStringLiteral("NAMEID = 50")).toText(), u"Mr J Smith");
}

TEST_F(ChangeOfOwner, APickedPersonUnderTheSameNamesIsAChangeAndTheFormerOwnerMovesToHisNextProperty)
{
    property(8, 50, QStringLiteral("2"), QStringLiteral("9"), QStringLiteral("PARK LANE"), QStringLiteral("PERTH"));
    property(9, 50, {}, QStringLiteral("1"), QStringLiteral("LAST ST"));
    exec(QStringLiteral("UPDATE name SET \"NAME 1\" = 'SMITH, JOHN', \"NAME 2\" = 'SMITH, MARY' WHERE NAMEID = 60"));
    OwnerChange c = shownOwner(); // another person of the owner's names
    c.picked = 60;
    ASSERT_EQ(changeOwner(db(), c), 60);
    EXPECT_EQ(count("name"), 2);
    EXPECT_EQ(field("property", "NAMEID", QStringLiteral("ID = 5")).toInteger(), 60);
    EXPECT_EQ(field("name", "ID", QStringLiteral("NAMEID = 60")).toInteger(), 5);
    EXPECT_EQ(field("mailaddr", "ADDRESS", QStringLiteral("NAMEID = 60")).toText(), u"12 Smith St");

    EXPECT_EQ(count("property"), 4); // no placeholder
    EXPECT_EQ(field("name", "ID", QStringLiteral("NAMEID = 50")).toInteger(), 8);
    EXPECT_EQ(field("mailaddr", "ADDRESS", QStringLiteral("NAMEID = 50")).toText(), u"2/9 PARK LANE");
    EXPECT_EQ(field("mailaddr", "SUBURB", QStringLiteral("NAMEID = 50")).toText(), u"PERTH");
}

TEST_F(ChangeOfOwner, AnOwnerWhoIsNoPersonIsLeftWithoutAPlaceholder)
{
    exec(QStringLiteral("UPDATE property SET NAMEID = NULL WHERE ID = 5"));
    OwnerChange c = shownOwner();
    c.formerOwner = Value();
    c.namesAtOpening.clear();
    ASSERT_TRUE(changeOwner(db(), c).has_value());
    EXPECT_EQ(count("property"), 2);
}

} // namespace
} // namespace q::contacts_diary
