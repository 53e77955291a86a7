#include "data_exchange/feeds/owner_change.h"
#include "matching_fixture.h"

namespace q::data_exchange {
namespace {

using test::MatchingFixture;

OwnerNames names(const QString& name1, const QString& name2 = {})
{
    OwnerNames n;
    n.name1 = name1;
    n.name2 = name2;
    return n;
}

TEST(OwnerChangeDifferentOwner, ComparesWholeNamesInEitherOrder)
{
    struct Case {
        const char *in1, *in2, *stored1, *stored2;
        bool different;
    };
    const Case cases[] {
        {"SMITH, JOHN", "SMITH, MARY", "SMITH, JOHN", nullptr, true}, // a second owner where none was stored
        {"SMITH, MARY", "SMITH, JOHN", "SMITH, JOHN", "SMITH, MARY", false},
        {"SMITH, JOHN", "", "SMITH, JOHN", "SMITH, MARY", false}, // the stored owner has more names
        {"SMITH, JOHN", "", "Smith, John", nullptr, true}, // case-sensitive
        {"", "", "JONES, KIM", nullptr, false},
        {"SMITH, JOHN ", "", "SMITH, JOHN", nullptr, false}, // as stored: no trailing blank
        {"BROWN, ANN", "", "SMITH, JOHN", nullptr, true},
    };
    for (const Case& c : cases) {
        const Value s2 = c.stored2 ? Value(QString::fromLatin1(c.stored2)) : Value();
        EXPECT_EQ(DifferentOwner(names(QString::fromLatin1(c.in1), QString::fromLatin1(c.in2)),
                      QString::fromLatin1(c.stored1), s2),
            c.different)
            << c.in1 << " / " << c.in2;
    }
}

struct OwnerChangeMailing : MatchingFixture {
    OwnerChangeMailing()
    {
        property(1, 10, {}, QStringLiteral("12"), QStringLiteral("BROWN STREET"));
        exec(QStringLiteral("UPDATE property SET ABSENT = 1"));
        exec(QStringLiteral(
            "INSERT INTO mailaddr (NAMEID, CITY, NUMBER, ADDRESS) VALUES (10, 'PERTH', '4', 'PO BOX 1')"));
    }
};

TEST_F(OwnerChangeMailing, RebuildsTheMailingRowFromTheRecord)
{
    struct Case {
        OwnerRules rules;
        const char *unit, *number, *address;
        bool absent;
    };
    const Case cases[] {
        {OwnerRules::ValuerGeneral, " 3 ", " 12", "3/12 BROWN STREET", false},
        {OwnerRules::QorvaOwnership, "", "        12", "12 BROWN STREET", false},
        {OwnerRules::KvxTransfer, "5", "12", "5/12 BROWN STREET", false},
        {OwnerRules::ValuerGeneralFile, "         3", "        12", "3/12 BROWN STREET", true},
        {OwnerRules::PhoneImport, "3", "12", "12 BROWN STREET", true},
    };
    for (const Case& c : cases) {
        exec(QStringLiteral("UPDATE property SET ABSENT = 1"));
        resetmailaddress(db(), 10, 1, names(QStringLiteral("SMITH, JOHN"), QStringLiteral("SMITH, MARY")),
            {QString::fromLatin1(c.unit), QString::fromLatin1(c.number), QStringLiteral("BROWN STREET"),
                QStringLiteral("BROOKMERE")},
            c.rules);
        EXPECT_EQ(text(QStringLiteral("mailaddr"), QStringLiteral("ADDRESS"), QStringLiteral("NAMEID = 10")),
            QString::fromLatin1(c.address));
        EXPECT_EQ(
            field(QStringLiteral("property"), QStringLiteral("ABSENT"), QStringLiteral("ID = 1")).toBool(), c.absent)
            << c.address;
    }
    EXPECT_EQ(text(QStringLiteral("mailaddr"), QStringLiteral("FULLNAMES"), QStringLiteral("NAMEID = 10")),
        u"Mr and Mrs J Smith");
    EXPECT_EQ(text(QStringLiteral("mailaddr"), QStringLiteral("SUBURB"), QStringLiteral("NAMEID = 10")), u"BROOKMERE");
    EXPECT_TRUE(field(QStringLiteral("mailaddr"), QStringLiteral("CITY"), QStringLiteral("NAMEID = 10")).isNull());
    EXPECT_TRUE(field(QStringLiteral("mailaddr"), QStringLiteral("NUMBER"), QStringLiteral("NAMEID = 10")).isNull());
    EXPECT_EQ(count(QStringLiteral("mailaddr")), 1);
}

TEST_F(OwnerChangeMailing, TheRepairFillsOnlyAMissingAddress)
{
    const RecordAddress at {{}, QStringLiteral("12"), QStringLiteral("BROWN STREET"), QStringLiteral("BROOKMERE")};
    repairMailing(db(), 10, 1, names(QStringLiteral("SMITH, JOHN")), at, OwnerRules::ValuerGeneral);
    EXPECT_EQ(text(QStringLiteral("mailaddr"), QStringLiteral("ADDRESS"), QStringLiteral("NAMEID = 10")), u"PO BOX 1");
    repairMailing(db(), 11, 1, names({}), at, OwnerRules::ValuerGeneral);
    EXPECT_EQ(count(QStringLiteral("mailaddr"), QStringLiteral("NAMEID = 11")), 0);
    repairMailing(db(), 11, 1, names(QStringLiteral("SMITH, JOHN")), at, OwnerRules::ValuerGeneral);
    EXPECT_EQ(
        text(QStringLiteral("mailaddr"), QStringLiteral("ADDRESS"), QStringLiteral("NAMEID = 11")), u"12 BROWN STREET");
}

// Property 1 at 12 Brown Street is owned by person 10 (SMITH, JOHN), whose mail goes there and whose contact record
// on it holds the LISTING plan, with a task of that plan and one of another in the diary. Person 30 (JONES, KIM) owns
// property 5 and has no address yet.
struct OwnerChange : MatchingFixture {
    OwnerChange()
    {
        property(1, 10, {}, QStringLiteral("12"), QStringLiteral("BROWN STREET"));
        person(10, 1, QStringLiteral("SMITH, JOHN"));
        mailing(10, QStringLiteral("12 BROWN STREET"));
        exec(QStringLiteral("INSERT INTO notes (ID, \"PROPERTY NOTES\") VALUES (1, 'Quiet street')"));
        exec(QStringLiteral("INSERT INTO activity (ID, NAMEID, SOURCE, \"CYCLE DESCRIPTION\", \"NEXT ACTIVITY\", "
                            "\"NEXT CONTACT\") VALUES (1, 10, 'BUYER', 'LISTING', 'Call', '2008-07-10')"));
        exec(QStringLiteral(
            "INSERT INTO cycle (NAME, CONTACT, ACTIVITY) VALUES ('LISTING', '1 WEEK', 'Call the vendor')"));
        exec(QStringLiteral("INSERT INTO task (DID, THISDAY, ACTIVITY, NAMEID, ID, PROJECT) VALUES "
                            "(1, '2008-07-08', 'Call the vendor', 10, 1, 'LISTING'), "
                            "(2, '2008-07-09', 'Valuation', 10, 1, 'APPRAISAL')"));
        property(5, 30, {}, QStringLiteral("4"), QStringLiteral("HIGH ROAD"), QStringLiteral("KARRINYUP"));
        person(30, 5, QStringLiteral("JONES, KIM"));
        mailing(30, QStringLiteral("Forwarding address required"));
    }
    const RecordAddress at {
        {}, QStringLiteral("        12"), QStringLiteral("BROWN STREET"), QStringLiteral("BROOKMERE")};
    void ourListing() { exec(QStringLiteral("INSERT INTO agency (ID, AGENTID) VALUES (1, 0)")); }
    void change(const OwnerNames& n, OwnerRules rules = OwnerRules::ValuerGeneral)
    {
        record([&] {
            const PreviousOwner previous = notePreviousOwner(db(), 1);
            changeOwner(db(), 1, n, at, previous, rules, clock.now(), 0);
        });
    }
    qint64 owner()
    {
        return field(QStringLiteral("property"), QStringLiteral("NAMEID"), QStringLiteral("ID = 1")).toInteger();
    }
};

TEST_F(OwnerChange, AKnownNewOwnerKeepsARealAddressAndTakesThePropertysForAnyOther)
{
    property(6, 40, {}, QStringLiteral("9"), QStringLiteral("PARK LANE"));
    person(40, 6, QStringLiteral("BROWN, ANN"));
    mailing(40, QStringLiteral("PO BOX 7"));
    ourListing();
    change(names(QStringLiteral("brown, ann")));
    EXPECT_EQ(owner(), 40);
    EXPECT_EQ(field(QStringLiteral("name"), QStringLiteral("ID"), QStringLiteral("NAMEID = 40")).toInteger(), 1);
    EXPECT_EQ(text(QStringLiteral("mailaddr"), QStringLiteral("ADDRESS"), QStringLiteral("NAMEID = 40")), u"PO BOX 7");
    // Kim Jones's mailing row asks for an address: he gets the property's when he buys.
    exec(QStringLiteral("UPDATE property SET NAMEID = 10 WHERE ID = 1"));
    change(names(QStringLiteral("JONES, KIM")));
    EXPECT_EQ(owner(), 30);
    EXPECT_EQ(
        text(QStringLiteral("mailaddr"), QStringLiteral("ADDRESS"), QStringLiteral("NAMEID = 30")), u"12 BROWN STREET");
}

TEST_F(OwnerChange, APreviousOwnerWithAnotherPropertyMovesThereWithHisMail)
{
    property(
        7, 10, QStringLiteral("2"), QStringLiteral("30"), QStringLiteral("OCEAN PARADE"), QStringLiteral("COTTESLOE"));
    change(names(QStringLiteral("WHITE, EVE")));
    EXPECT_EQ(owner(), 31);
    EXPECT_EQ(text(QStringLiteral("name"), QStringLiteral("NAME 1"), QStringLiteral("NAMEID = 31")), u"WHITE, EVE");
    EXPECT_EQ(
        text(QStringLiteral("mailaddr"), QStringLiteral("ADDRESS"), QStringLiteral("NAMEID = 31")), u"12 BROWN STREET");
    EXPECT_EQ(field(QStringLiteral("name"), QStringLiteral("ID"), QStringLiteral("NAMEID = 10")).toInteger(), 7);
    // His mail went to the house he sold: it now goes to the one he keeps.
    EXPECT_EQ(text(QStringLiteral("mailaddr"), QStringLiteral("ADDRESS"), QStringLiteral("NAMEID = 10")),
        u"2/30 OCEAN PARADE");
    EXPECT_EQ(text(QStringLiteral("mailaddr"), QStringLiteral("SUBURB"), QStringLiteral("NAMEID = 10")), u"COTTESLOE");
    EXPECT_EQ(text(QStringLiteral("activity"), QStringLiteral("SOURCE"), QStringLiteral("ID = 1")), u"OLDV,BUYER");
    EXPECT_EQ(count(QStringLiteral("task")), 1);
}

TEST_F(OwnerChange, TheExportFileMarksThePropertySoldNotTheOneHeKeeps)
{
    property(
        7, 10, QStringLiteral("2"), QStringLiteral("30"), QStringLiteral("OCEAN PARADE"), QStringLiteral("COTTESLOE"));
    exec(QStringLiteral("INSERT INTO activity (ID, NAMEID, SOURCE, \"CYCLE DESCRIPTION\") VALUES (7, 10, 'VENDOR', "
                        "'APPRAISAL')"));
    change(names(QStringLiteral("WHITE, EVE")), OwnerRules::ValuerGeneralFile);
    EXPECT_EQ(text(QStringLiteral("activity"), QStringLiteral("SOURCE"), QStringLiteral("ID = 1")), u"OLDV,BUYER");
    EXPECT_EQ(text(QStringLiteral("activity"), QStringLiteral("CYCLE DESCRIPTION"), QStringLiteral("ID = 1")), u"");
    EXPECT_EQ(text(QStringLiteral("activity"), QStringLiteral("SOURCE"), QStringLiteral("ID = 7")), u"VENDOR");
    EXPECT_EQ(
        text(QStringLiteral("activity"), QStringLiteral("CYCLE DESCRIPTION"), QStringLiteral("ID = 7")), u"APPRAISAL");
}

TEST_F(OwnerChange, APreviousOwnerWithoutAPersonRowStillLeavesAFormerVendorsRecord)
{
    exec(QStringLiteral("DELETE FROM name WHERE NAMEID = 10"));
    change(names(QStringLiteral("WHITE, EVE")));
    EXPECT_EQ(text(QStringLiteral("activity"), QStringLiteral("SOURCE"), QStringLiteral("ID = 1")), u"OLDV,BUYER");
    EXPECT_EQ(count(QStringLiteral("task")), 1); // his plan left the diary
}

TEST_F(OwnerChange, TheAgencysVendorIsKeptOnAPlaceholderAndHisPlanLeavesTheDiary)
{
    ourListing();
    change(names(QStringLiteral("WHITE, EVE")));
    const qint64 placeholder
        = field(QStringLiteral("name"), QStringLiteral("ID"), QStringLiteral("NAMEID = 10")).toInteger();
    EXPECT_EQ(placeholder, 6);
    EXPECT_EQ(text(QStringLiteral("property"), QStringLiteral("STREET"), QStringLiteral("ID = 6")),
        u"Current address unknown");
    EXPECT_EQ(field(QStringLiteral("property"), QStringLiteral("NAMEID"), QStringLiteral("ID = 6")).toInteger(), 10);
    EXPECT_EQ(
        text(QStringLiteral("notes"), QStringLiteral("PROPERTY NOTES"), QStringLiteral("ID = 6")), u"Quiet street");
    EXPECT_EQ(text(QStringLiteral("mailaddr"), QStringLiteral("ADDRESS"), QStringLiteral("NAMEID = 10")),
        u"Fowarding address unknown");
    EXPECT_EQ(
        text(QStringLiteral("mailaddr"), QStringLiteral("FULLNAMES"), QStringLiteral("NAMEID = 10")), u"Mr J Smith");
    EXPECT_EQ(text(QStringLiteral("activity"), QStringLiteral("SOURCE"), QStringLiteral("ID = 1")), u"OLDV,BUYER");
    EXPECT_EQ(field(QStringLiteral("activity"), QStringLiteral("NAMEID"), QStringLiteral("ID = 1")).toInteger(), 10);
    for (const char* f : {"CYCLE DESCRIPTION", "NEXT ACTIVITY", "NEXT CONTACT"})
        EXPECT_TRUE(field(QStringLiteral("activity"), QString::fromLatin1(f), QStringLiteral("ID = 1")).isNull()) << f;
    EXPECT_EQ(count(QStringLiteral("task")), 1); // the LISTING task went; the other plan's stays
    EXPECT_EQ(count(QStringLiteral("task"), QStringLiteral("PROJECT = 'APPRAISAL'")), 1);
}

TEST_F(OwnerChange, ABuyerOrPurchaserIsKeptAndAnyoneElseRemoved)
{
    // Never the agency's client: he goes with his mailing row; his plan leaves the diary.
    change(names(QStringLiteral("WHITE, EVE")));
    EXPECT_EQ(count(QStringLiteral("name"), QStringLiteral("NAMEID = 10")), 0);
    EXPECT_EQ(count(QStringLiteral("mailaddr"), QStringLiteral("NAMEID = 10")), 0);
    EXPECT_EQ(count(QStringLiteral("task"), QStringLiteral("PROJECT = 'LISTING'")), 0);
    EXPECT_EQ(count(QStringLiteral("property")), 2);

    // A buyer, or the purchaser of a property awaiting settlement, stays on file.
    const char* const clients[] {
        "INSERT INTO buyer (NAMEID) VALUES (%1)", "UPDATE property SET PURID = %1 WHERE ID = 5"};
    for (int i = 0; i < 2; ++i) {
        const qint64 client = 80 - 10 * i;
        person(client, 1, QStringLiteral("CLIENT, NO %1").arg(i));
        exec(QStringLiteral("UPDATE property SET NAMEID = %1 WHERE ID = 1").arg(client));
        exec(QString::fromLatin1(clients[i]).arg(client));
        change(names(QStringLiteral("GREEN, TIM")));
        EXPECT_EQ(count(QStringLiteral("name"), QStringLiteral("NAMEID = %1").arg(client)), 1) << clients[i];
        EXPECT_EQ(
            text(QStringLiteral("mailaddr"), QStringLiteral("ADDRESS"), QStringLiteral("NAMEID = %1").arg(client)),
            u"Fowarding address unknown");
    }
}

TEST_F(OwnerChange, BlankNamesOrTheSameOwnerChangeNothing)
{
    ourListing();
    change(names({}));
    EXPECT_EQ(owner(), 10);
    // The index finds him whatever the case of his names: he stays, and nobody is added or moved.
    change(names(QStringLiteral("Smith, John")));
    EXPECT_EQ(owner(), 10);
    EXPECT_EQ(count(QStringLiteral("name")), 2);
    EXPECT_EQ(count(QStringLiteral("property")), 2);
    EXPECT_EQ(text(QStringLiteral("activity"), QStringLiteral("SOURCE"), QStringLiteral("ID = 1")), u"BUYER");
}

TEST_F(OwnerChange, TheOwnershipDownloadsWriteAllNamesAndPhones)
{
    OwnerNames n = names(QStringLiteral("WHITE, EVE"), QStringLiteral("WHITE, TOM"));
    n.name3 = QStringLiteral("WHITE, AMY");
    n.home = QStringLiteral("9000 0001");
    n.mobile = QStringLiteral("0400 000 002");
    change(n, OwnerRules::QorvaOwnership);
    EXPECT_EQ(owner(), 31);
    EXPECT_EQ(text(QStringLiteral("name"), QStringLiteral("NAME 3"), QStringLiteral("NAMEID = 31")), u"WHITE, AMY");
    EXPECT_EQ(text(QStringLiteral("name"), QStringLiteral("MOBILE"), QStringLiteral("NAMEID = 31")), u"0400 000 002");
    // The previous owner is removed with the property's contact record; the diary keeps its tasks.
    EXPECT_EQ(count(QStringLiteral("name"), QStringLiteral("NAMEID = 10")), 0);
    EXPECT_EQ(count(QStringLiteral("activity")), 0);
    EXPECT_EQ(count(QStringLiteral("task")), 2);
    // The KVX download always adds the new owner as a new person.
    exec(QStringLiteral("UPDATE property SET NAMEID = 30 WHERE ID = 1"));
    change(names(QStringLiteral("WHITE, EVE"), QStringLiteral("WHITE, TOM")), OwnerRules::KvxOwnership);
    EXPECT_EQ(owner(), 32);
    EXPECT_EQ(count(QStringLiteral("name"), QStringLiteral("\"NAME 1\" = 'WHITE, EVE'")), 2);
    // Jones owns property 5 as well: he moves there, without his home phone.
    EXPECT_EQ(field(QStringLiteral("name"), QStringLiteral("ID"), QStringLiteral("NAMEID = 30")).toInteger(), 5);
}

} // namespace
} // namespace q::data_exchange
