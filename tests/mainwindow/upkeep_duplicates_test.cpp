// Duplicate removal: which of two properties or people stays, rows of one address that another row would part,
// and who is never removed.
#include "mainwindow/lists/tag_set.h"
#include "mainwindow/upkeep/duplicates.h"
#include "upkeep_fixture.h"

using namespace q;
using namespace q::mainwindow;

TEST(DuplicateRule, TheTitleThenTheLaterSaleThenTheLaterRowStays)
{
    const auto row = [](qint64 id, const char* street, qint64 volume = 0, QDate sold = {},
                         const char* suburb = "WEMBLEY", const char* number = "        12") {
        return PropertyRow {id, {}, number, street, suburb, sold, volume};
    };
    struct Case {
        const char* what;
        QList<PropertyRow> rows;
        QList<qint64> deleted;
    } cases[] = {
        {"a title wins, wherever it stands", {row(1, "SMITH ST", 1500), row(2, "SMITH ST")}, {2}},
        {"a title wins, later too", {row(1, "SMITH ST"), row(2, "SMITH ST", 1500)}, {1}},
        {"the later sale wins", {row(1, "SMITH ST", 0, QDate(2003, 1, 1)), row(2, "SMITH ST", 0, QDate(1998, 1, 1))},
            {2}},
        {"a sale beats none", {row(1, "SMITH ST", 0, QDate(1998, 1, 1)), row(2, "SMITH ST")}, {2}},
        {"else the later row", {row(1, "SMITH ST"), row(2, "SMITH ST")}, {1}},
        {"three of one address", {row(1, "SMITH ST", 7), row(2, "SMITH ST"), row(3, "SMITH ST", 9)}, {2, 1}},
        {"case does not tell them apart", {row(1, "Smith St", 0, {}, "Wembley"), row(2, "SMITH ST")}, {1}},
        {"other suburbs, other properties", {row(1, "SMITH ST", 0, {}, "FLOREAT"), row(2, "SMITH ST")}, {}},
        {"no street, no duplicate", {row(1, ""), row(2, "")}, {}},
        {"one property listed twice", {row(1, "SMITH ST"), row(1, "SMITH ST")}, {}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(duplicateProperties(k.rows), k.deleted) << k.what;
    EXPECT_EQ(titleVolume(" 1500"), 1500);
    EXPECT_EQ(titleVolume("15A"), 0);

    // A person listed twice is not his own duplicate.
    const PersonRow smith {7, {"SMITH, JOHN"}, 4, false};
    EXPECT_TRUE(duplicatePeople({smith, smith}).isEmpty());
}

namespace {

struct Duplicates : test::UpkeepTest {
    void title(qint64 tid, qint64 property, const char* vol)
    {
        f.exec("INSERT INTO title (TID, ID, VOL) VALUES (?, ?, ?)", {tid, property, vol});
    }
};

} // namespace

TEST_F(Duplicates, RowsOfOneAddressAreFoundAcrossSuburbsAndWithinTheList)
{
    // Sorted on street and number alone, the Floreat row would stand between the two Wembley rows.
    property(1, Value(), "SMITH ST", "12", "WEMBLEY");
    property(2, Value(), "SMITH ST", "12", "FLOREAT");
    property(3, Value(), "smith st", "12", "Wembley");
    property(4, Value(), "SMITH ST", "14", "WEMBLEY");
    property(5, Value(), "SMITH ST", "14", "WEMBLEY");
    title(1, 3, "2000");
    f.exec("UPDATE property SET CLASS = 'EXCLUSIVE' WHERE ID IN (1, 2, 3)");
    // A list with a condition: the walk keeps to it.
    f.lists->show({ListKind::Properties,
        db::Select(propertyListColumns()).from("PROPERTY P").where("P.CLASS = 'EXCLUSIVE'").orderBy("P.SUBURB DESC"),
        "Exclusive"});
    f.lists->sortBy(ListKind::Properties, 2, false);
    f.tags->tag(ListKind::Properties, 2);
    EXPECT_EQ(removeDuplicateProperties(c), 1);
    EXPECT_EQ(prompts.messages.last().text, "1 Duplicate records were deleted");
    EXPECT_EQ(f.db().scalar("SELECT group_concat(ID) FROM (SELECT ID FROM property ORDER BY ID)").toText(), "2,3,4,5");
    EXPECT_TRUE(f.tags->isEmpty());
    EXPECT_EQ(f.lists->sortColumns(ListKind::Properties), QList<SortColumn> {SortColumn {}});
    EXPECT_EQ(ids(f.data->QueryProperty), (QList<qint64> {2, 3}));

    EXPECT_EQ(removeDuplicateProperties(c), 0);
    EXPECT_EQ(prompts.messages.last().text, "No Duplicate records were deleted");
}

TEST_F(Duplicates, AFullerOrAddressedPersonIsNeverRemoved)
{
    // Placeholder properties of buyers have no street.
    property(1, 10, "", "", "");
    property(2, 11, "", "", "");
    property(3, 12, "", "", "");
    property(4, 13, "SMITH ST", "1"); // 13 owns an addressed property
    property(5, 20, "HAY ST", "2"); // 14 is buying it
    f.exec("UPDATE property SET PURID = 14, ISBUYER = 1 WHERE ID IN (5, 2)");
    struct Person {
        qint64 id, property;
        const char* name1;
        const char* phone;
    } people[] = {{10, 1, "SMITH, JOHN", "9381 1111"}, {11, 2, "Smith, John", ""}, {12, 3, "SMITH, JOHN", "9381 2222"},
        {13, 4, "SMITH, JOHN", ""}, {14, 3, "SMITH, JOHN", ""}, {15, 3, "JONES", "1"}, {16, 3, "JONES", "1"}};
    for (const Person& p : people) {
        person(p.id, p.property, p.name1);
        buyer(p.id);
        f.exec("INSERT INTO personal (NAMEID) VALUES (?)", {p.id});
        if (*p.phone)
            f.exec("UPDATE name SET HOME = ? WHERE NAMEID = ?", {p.phone, p.id});
    }
    f.exec("UPDATE name SET WORK = '1' WHERE NAMEID IN (12, 16)"); // more filled in than the one before
    AllContacts(c);
    EXPECT_EQ(removeDuplicatePeople(c, panel::Contacts), 1);
    // 11 goes: no more filled in than 10. 12 has more than 10 and stays, and is then the one compared with.
    EXPECT_EQ(f.db().scalar("SELECT group_concat(NAMEID) FROM (SELECT NAMEID FROM name ORDER BY NAMEID)").toText(),
        "10,12,13,14,15,16");
    for (const char* t : {"mailaddr", "buyer"})
        EXPECT_EQ(count(t, "NAMEID = 11"), 0) << t;
    EXPECT_EQ(count("personal", "NAMEID = 11"), 1);
    EXPECT_EQ(field("property", "ISBUYER", "ID = 2").toBool(), false);
    EXPECT_EQ(field("property", "NAMEID", "ID = 2").toInteger(), 11);
    EXPECT_EQ(ids(f.data->QueryBuyers, "NAMEID").size(), 6);
}

TEST_F(Duplicates, PropertiesWithoutAStreetNumberAreNoDuplicates)
{
    property(1, Value(), "SMITH ST", "", "WEMBLEY");
    property(2, Value(), "SMITH ST", "", "WEMBLEY");
    property(3, Value(), "SMITH ST", "5", "WEMBLEY");
    property(4, Value(), "SMITH ST", "5", "WEMBLEY");
    f.lists->show({ListKind::Properties,
        db::Select(propertyListColumns()).from("PROPERTY P").orderBy(propertyListOrder()), "Properties"});
    EXPECT_EQ(removeDuplicateProperties(c), 1);
    EXPECT_EQ(f.db().scalar("SELECT group_concat(ID) FROM (SELECT ID FROM property ORDER BY ID)").toText(), "1,2,4");
}
