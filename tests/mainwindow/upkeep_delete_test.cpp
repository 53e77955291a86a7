// Deleting records: what the delete step takes and keeps, the owner who stays, the panels' commands with their
// questions and tags, and a delete that fails half way.
#include "mainwindow/lists/tag_set.h"
#include "mainwindow/upkeep/adding.h"
#include "mainwindow/upkeep/delete_step.h"
#include "mainwindow/upkeep/deleting.h"
#include "upkeep_fixture.h"

using namespace q;
using namespace q::mainwindow;

namespace {

struct Deleting : test::UpkeepTest {
    // Property 5 of owner 10, with a row in every kind of table that hangs on a property or a person, and
    // property 6 of owner 11 beside it with the same kinds of rows.
    void twoFullProperties()
    {
        for (const auto& [id, owner] : {std::pair {5, 10}, std::pair {6, 11}}) {
            property(id, owner, "SMITH ST", QString::number(id));
            person(owner, id, "OWNER, " + QString::number(owner), QString::number(id) + " SMITH ST");
            for (const char* t : {"admin", "agency", "notes", "housepic", "sett", "tenant", "fees"})
                f.exec(QString("INSERT INTO %1 (ID) VALUES (?)").arg(t), {id});
            f.exec("INSERT INTO activity (ID, NAMEID, SOURCE) VALUES (?, ?, 'Buyer')", {id, owner});
            f.exec("INSERT INTO title (TID, ID, VOL) VALUES (?, ?, '1'), (?, ?, '2')", {id * 10, id, id * 10 + 1, id});
            f.exec("INSERT INTO clause (CLAUSEID, ID, CONDITION) VALUES (?, ?, 'Finance')", {id, id});
            for (const char* t : {"adverts", "inspection", "expenseschedule"})
                f.exec(QString("INSERT INTO %1 (ID) VALUES (?)").arg(t), {id});
            for (const char* t : {"buyer", "personal", "perspic"})
                f.exec(QString("INSERT INTO %1 (NAMEID) VALUES (?)").arg(t), {owner});
            f.exec("INSERT INTO purchist (HISTORYID, NAMEID, ID) VALUES (?, ?, ?)", {id, owner, id});
            f.exec("INSERT INTO whosawwhat (HSW, ID, NID) VALUES (?, ?, ?)", {id, id, owner});
            f.exec("INSERT INTO task (DID, ID, NAMEID) VALUES (?, ?, ?)", {id, id, owner});
        }
        f.exec("INSERT INTO reppic (ID, NAME) VALUES (5, 'staff/5.jpg')"); // salesperson 5's photo
        f.exec("INSERT INTO fees (ID) VALUES (0)"); // the default scale
    }
};

} // namespace

TEST_F(Deleting, APropertyTakesItsOwnRowsAndLeavesHistoryAndOthers)
{
    twoFullProperties();
    DeleteStep step(f.db());
    ASSERT_TRUE(step.deleteProperty(5));
    EXPECT_FALSE(step.deleteProperty(5)); // gone already: a property tagged twice

    for (const char* t : {"property", "admin", "agency", "notes", "housepic", "sett", "tenant", "activity", "title",
             "clause", "adverts", "inspection", "expenseschedule"}) {
        EXPECT_EQ(count(t, "ID = 5"), 0) << t;
        EXPECT_GT(count(t, "ID = 6"), 0) << t;
    }
    EXPECT_EQ(count("fees", "ID = 0"), 1);
    // The owner owned nothing else: his person rows went.
    for (const char* t : {"name", "mailaddr", "buyer", "personal", "perspic"}) {
        EXPECT_EQ(count(t, "NAMEID = 10"), 0) << t;
        EXPECT_EQ(count(t, "NAMEID = 11"), 1) << t;
    }
    // History, sightings, the diary and the salesperson's photo stay.
    EXPECT_EQ(count("purchist", "ID = 5"), 1);
    EXPECT_EQ(count("whosawwhat", "ID = 5"), 1);
    EXPECT_EQ(count("task", "ID = 5"), 1);
    EXPECT_EQ(count("reppic", "ID = 5"), 1);
}

TEST_F(Deleting, AnOwnerOfAnotherPropertyMovesToIt)
{
    struct Case {
        const char* mailing;
        bool moves; // the mailing address moves with him
    } cases[] = {{"3/12 smith st", true}, {"PO Box 7", false}, {"", false}};
    qint64 id = 1;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mailing);
        const qint64 owner = 100 + id;
        property(id, owner, "SMITH ST", "12", "WEMBLEY", "3");
        property(id + 1, owner, "HAY ST", "7", "SUBIACO");
        person(owner, id, "DOE, JOHN", k.mailing);
        f.exec("UPDATE name SET \"NAME 2\" = 'DOE, JANE' WHERE NAMEID = ?", {owner});
        ASSERT_TRUE(DeleteStep(f.db()).deleteProperty(id));
        EXPECT_EQ(field("name", "ID", "NAMEID = ?", {owner}).toInteger(), id + 1);
        const QString address = field("mailaddr", "ADDRESS", "NAMEID = ?", {owner}).toText();
        if (k.moves) {
            EXPECT_EQ(address, "7 HAY ST");
            EXPECT_EQ(field("mailaddr", "SUBURB", "NAMEID = ?", {owner}).toText(), "SUBIACO");
            EXPECT_EQ(field("mailaddr", "FULLNAMES", "NAMEID = ?", {owner}).toText(), "Mr and Mrs J Doe");
        } else {
            EXPECT_EQ(address, k.mailing);
            EXPECT_EQ(field("mailaddr", "FULLNAMES", "NAMEID = ?", {owner}).toText(), "Old name");
        }
        id += 2;
    }
    // A property without an owner changes no person.
    property(50, 0, "LONE ST", "1");
    person(0, 51, "NOBODY");
    EXPECT_TRUE(DeleteStep(f.db()).deleteProperty(50));
    EXPECT_EQ(count("name", "NAMEID = 0"), 1);
}

TEST_F(Deleting, EachPanelDeletesWhatItShows)
{
    // Owner 10 owns 1 and 2 and is a contact; owner 11 owns 3.
    property(1, 10, "A ST", "1");
    property(2, 10, "B ST", "2");
    property(3, 11, "C ST", "3");
    person(10, 1, "ALPHA");
    person(11, 3, "BRAVO");
    buyer(10);
    showProperties();
    struct Case {
        int panel;
        bool people;
        qint64 key;
        qint64 properties, people_, buyers; // what is left
    } cases[] = {
        {panel::LoadData, false, 1, 3, 2, 1}, // deletes nothing
        {panel::Contacts, true, 10, 3, 2, 0}, // the buyer row alone
        {panel::Owners, true, 10, 2, 2, 0}, // his first property; he stays on the second
        {panel::Listings, false, 3, 1, 1, 0}, // the property, and its owner who had no other
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.panel);
        f.tags->tag(k.people ? ListKind::Contacts : ListKind::Properties, k.key);
        prompts.answers = {ui::Answer::Yes};
        const int shown = prompts.messages.size();
        k.people ? deletePeople(c, k.panel) : deleteProperties(c, k.panel);
        ASSERT_EQ(prompts.messages.size(), shown + 1);
        EXPECT_EQ(prompts.messages.last().text,
            "WARNING - You are about to delete all tagged records. Do you wish to continue?");
        EXPECT_TRUE(f.tags->isEmpty());
        EXPECT_EQ(count("property"), k.properties);
        EXPECT_EQ(count("name"), k.people_);
        EXPECT_EQ(count("buyer"), k.buyers);
    }
    EXPECT_EQ(ids(f.data->QueryProperty), (QList<qint64> {2})); // the list no longer shows what went
    EXPECT_EQ(f.lists->countText(), "1 Records");
}

TEST_F(Deleting, TheCurrentRecordAfterAQuestionAndTaggedOnesInTheirOrder)
{
    for (int i = 1; i <= 4; ++i)
        property(i, Value(), QString("%1 ST").arg(QChar('A' + i)), "1");
    showProperties();
    f.data->QueryProperty.setRecNo(1); // property 2

    prompts.answers = {ui::Answer::No};
    deleteProperties(c, panel::Properties);
    EXPECT_EQ(count("property"), 4);
    prompts.answers = {ui::Answer::Yes};
    deleteProperties(c, panel::Properties);
    EXPECT_EQ(prompts.messages.last().text, "Delete this record?");
    EXPECT_EQ(count("property", "ID = 2"), 0);

    f.tags->tag(ListKind::Properties, 4);
    f.tags->tag(ListKind::Properties, 1);
    QStringList captions;
    deleteProperties(c, panel::Properties, [&](const QString& caption, int, int) { captions << caption; });
    EXPECT_EQ(captions, (QStringList {"Deleting record 1 of 2 records", "Deleting record 2 of 2 records"}));
    EXPECT_EQ(ids(f.data->QueryProperty), (QList<qint64> {3}));
}

TEST_F(Deleting, AFailedDeleteIsUndoneWholeAndStopsTheWalk)
{
    for (int i = 1; i <= 3; ++i) {
        property(i, 10 + i, "SMITH ST", QString::number(i));
        person(10 + i, i, "OWNER");
        f.exec("INSERT INTO notes (ID) VALUES (?)", {i});
    }
    showProperties();
    f.exec("CREATE TEMP TRIGGER keep_two BEFORE DELETE ON notes WHEN OLD.ID = 2 "
           "BEGIN SELECT RAISE(ABORT, 'the notes are locked'); END");
    for (int i = 1; i <= 3; ++i)
        f.tags->tag(ListKind::Properties, i);
    try {
        deleteProperties(c, panel::Properties);
        FAIL() << "the failure was not reported";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().startsWith("Record 2 of 3 could not be deleted")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("the notes are locked"));
    }
    EXPECT_EQ(count("property"), 2); // 1 went; 2 is whole, its owner too; 3 was not reached
    EXPECT_EQ(count("name", "NAMEID = 12"), 1);
    EXPECT_EQ(count("notes", "ID = 2"), 1);
    EXPECT_EQ(f.tags->count(), 3); // kept for another try
    EXPECT_EQ(ids(f.data->QueryProperty), (QList<qint64> {2, 3}));
}

TEST_F(Deleting, RemovingASaleKeepsTheEarlierSales)
{
    property(1, Value(), "A ST", "1");
    f.exec("UPDATE property SET SALE = 450000, SOLD = '2026-01-02', SALE1 = 300000, SOLD1 = '2010-03-04' WHERE ID = 1");
    showProperties();
    removeSale(c);
    EXPECT_TRUE(field("property", "SALE", "ID = 1").isNull());
    EXPECT_TRUE(field("property", "SOLD", "ID = 1").isNull());
    EXPECT_EQ(field("property", "SALE1", "ID = 1").toInteger(), 300000);
    EXPECT_EQ(field("property", "ALTEREDON", "ID = 1").toDateTime(), clock.now());
}

TEST_F(Deleting, TheAddedPropertysListTakesTheAddressLiterally)
{
    property(1, Value(), "Smith Street", "12", "WEMBLEY", "3");
    property(2, Value(), "SMITH STREET EAST", "12", "WEMBLEY", "3");
    property(3, Value(), "Smith Street", "12", "WEMBLEY", "4");
    property(4, Value(), "Smith Street", "12");
    property(5, Value(), "50% ROAD", "1");
    property(6, Value(), "50X ROAD", "1");
    EXPECT_EQ(showAddedProperty(c, "3/12 Smith Street"), 2); // the street as typed, and in capitals
    EXPECT_EQ(ids(f.data->QueryProperty), (QList<qint64> {2, 1}));
    EXPECT_EQ(f.lists->caption(ListKind::Properties), "Address - 3/12 Smith Street");
    EXPECT_EQ(showAddedProperty(c, "12 Smith Street"), 4); // no unit: no unit condition
    EXPECT_EQ(showAddedProperty(c, "1 50% ROAD"), 1); // a '%' in the street is no wildcard
    // Ordered by its own member: a header click keeps the conditions.
    f.lists->sortBy(ListKind::Properties, 2, false);
    EXPECT_EQ(ids(f.data->QueryProperty), (QList<qint64> {5}));
}

TEST_F(Deleting, TheAddedPeoplesListKeepsToTheUsersClients)
{
    property(1, 10, "A ST", "1");
    for (const auto& [id, name, rep] : {std::tuple {10, "SMITH, JOHN", 7}, std::tuple {11, "SMITH, JANE", 0},
             std::tuple {12, "Smith, Ann", 9}, std::tuple {13, "SMITHERS", 7}, std::tuple {14, "JONES", 7}}) {
        person(id, 1, name);
        buyer(id);
        if (rep)
            f.exec("UPDATE name SET RESPONSIBLEREPID = ? WHERE NAMEID = ?", {rep, id});
    }
    f.session.userName = "JOHN";
    f.session.userRepId = 7;
    EXPECT_EQ(showAddedPeople(c, panel::Contacts, "Smith"), 3);
    EXPECT_EQ(ids(f.data->QueryBuyers, "NAMEID"), (QList<qint64> {11, 10, 13}));
    EXPECT_EQ(f.lists->caption(ListKind::Contacts), "Surname - Smith");
    f.session.userName.clear();
    EXPECT_EQ(showAddedPeople(c, panel::Contacts, "Smith"), 4);
    EXPECT_EQ(showAddedPeople(c, panel::Owners, "Smith"), 4); // owners whose property has a suburb
    EXPECT_EQ(showAddedPeople(c, panel::Sales, "Smith"), 0);
}

TEST_F(Deleting, TheEntryWindowsCommandsShowWhatWasSavedAndComeBack)
{
    property(1, Value(), "A ST", "1");
    property(2, Value(), "B ST", "2");
    showProperties();
    addProperty(c, [](MainContext&) { return QString(); }); // closed without saving
    EXPECT_EQ(f.lists->caption(ListKind::Properties), "Address - ");
    EXPECT_EQ(f.data->QueryProperty.recordCount(), 0);
    addProperty(c, [](MainContext&) { return QString("2 B ST"); });
    EXPECT_EQ(ids(f.data->QueryProperty), QList<qint64> {2});

    showProperties();
    f.data->QueryProperty.setRecNo(1);
    changeOwnership(c, [&](MainContext&) { f.data->QueryProperty.first(); });
    EXPECT_EQ(f.data->propertyTable.value("ID").toInteger(), 2);
}

TEST_F(Deleting, ALongRunForgetsWhatItReadOnceAnotherWorkstationWrites)
{
    f.db().transact([&] {
        for (int i = 1; i <= 60; ++i) {
            property(i, Value(), "SMITH ST", QString::number(i));
            if (i % 2 == 0)
                f.exec("INSERT INTO notes (ID) VALUES (?)", {i});
        }
    });
    DeleteStep step(f.db(), 60); // reads which properties the tables hold rows for
    for (int i = 1; i <= 30; ++i)
        ASSERT_TRUE(step.deleteProperty(i));
    // Another workstation adds rows for properties that had none when the run began.
    auto other = f.root.open();
    other->exec("INSERT INTO notes (ID) VALUES (41)");
    other->exec("INSERT INTO inspection (ID) VALUES (43)");
    for (int i = 31; i <= 60; ++i)
        ASSERT_TRUE(step.deleteProperty(i));
    EXPECT_EQ(count("property"), 0);
    EXPECT_EQ(count("notes"), 0);
    EXPECT_EQ(count("inspection"), 0);
}
