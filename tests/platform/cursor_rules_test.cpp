// Cursor rules that keep a person's edits where they belong: every move posts, a detail always follows its
// master's current row, and a failed save leaves the edit as it was.
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "support/temp_root.h"

#include <gtest/gtest.h>

using namespace q;
using namespace q::db;

namespace {
struct Agency {
    test::TempRoot root;
    std::unique_ptr<Database> db = root.open();
    Agency()
    {
        db->exec("INSERT INTO property (ID, STREET) VALUES (10, 'A St'), (11, 'B St'), (12, 'C St')");
        db->exec("INSERT INTO notes (ID, \"KEY WORDS\") VALUES (10, 'ten'), (11, 'eleven'), (12, 'twelve')");
    }
};
} // namespace

TEST(CursorRules, EveryWayOfMovingPostsTheEditAndTheDetailFollows)
{
    Agency a;
    Table property(*a.db, "property"), notes(*a.db, "notes");
    property.open();
    notes.follow(&property, {"ID"}, {"ID"});
    notes.open();

    property.setValue("STREET", "A Street");
    property.findNearest({12}); // a find is a move: the edit is posted on its own row
    EXPECT_EQ(a.db->scalar("SELECT STREET FROM property WHERE ID=10").toText(), "A Street");
    EXPECT_EQ(a.db->scalar("SELECT STREET FROM property WHERE ID=12").toText(), "C St");
    EXPECT_EQ(notes.value("KEY WORDS").toText(), "twelve");

    notes.setValue("KEY WORDS", "twelve changed");
    property.remove(); // deleting the master posts its detail first
    EXPECT_EQ(a.db->scalar("SELECT \"KEY WORDS\" FROM notes WHERE ID=12").toText(), "twelve changed");
    EXPECT_EQ(property.value("ID").toInt(), 11);
    EXPECT_EQ(notes.value("KEY WORDS").toText(), "eleven");
    notes.setValue("KEY WORDS", "eleven changed");
    notes.post();
    EXPECT_EQ(a.db->scalar("SELECT \"KEY WORDS\" FROM notes WHERE ID=11").toText(), "eleven changed");

    property.setRange({10}, {10}); // the current row changes at the same position
    EXPECT_EQ(property.value("ID").toInt(), 10);
    EXPECT_EQ(notes.value("KEY WORDS").toText(), "ten");
}

TEST(CursorRules, ADetailOfANewMasterGetsTheMastersKey)
{
    Agency a;
    Table property(*a.db, "property"), notes(*a.db, "notes");
    property.setAutoKey("ID");
    property.open();
    notes.follow(&property, {"ID"}, {"ID"});
    notes.open();
    property.insert();
    property.setValue("STREET", "New St");
    notes.setValue("KEY WORDS", "new"); // saves the new property first, so the note has its key
    notes.post();
    EXPECT_EQ(a.db->scalar("SELECT ID FROM notes WHERE \"KEY WORDS\"='new'").toInt(), 13);
    EXPECT_EQ(property.value("ID").toInt(), 13);
}

TEST(CursorRules, AFailedSaveDropsTheKeyItTookAndKeepsTheEdit)
{
    Agency a;
    // Another program that writes the file without taking turns holds its write lock.
    auto other = Database::open({{"main", a.root.root().mainFile()}}, a.db->catalogue(), {{"VOXDATA", "main"}});
    Table property(*a.db, "property");
    property.setAutoKey("ID");
    property.open();
    property.insert();
    property.setValue("STREET", "Mine");
    other->exec("BEGIN IMMEDIATE");
    other->exec("INSERT INTO property (ID) VALUES (13)");
    a.db->setBusyTimeout(100);
    EXPECT_THROW(property.post(), DbError);
    EXPECT_TRUE(property.value("ID").isNull());
    EXPECT_EQ(property.value("STREET").toText(), "Mine");
    other->exec("COMMIT");
    property.post();
    EXPECT_EQ(property.value("ID").toInt(), 14);
}

TEST(CursorRules, AClearedDefaultStaysCleared)
{
    Agency a;
    Table property(*a.db, "property");
    property.open();
    property.insert();
    property.setValue("ID", 20);
    property.setValue("FAMILY", Value());
    property.post();
    EXPECT_TRUE(a.db->scalar("SELECT FAMILY FROM property WHERE ID=20").isNull());
}

TEST(QueryRules, FollowsAMasterAndOrdersByAnAlias)
{
    Agency a;
    Table property(*a.db, "property");
    property.open();
    Query notes(*a.db);
    notes.setStatement(Select("N.ID, N.\"KEY WORDS\" AS WORDS").from("NOTES N").orderBy("WORDS"));
    notes.follow(&property, {"ID"}, {"N.ID"});
    notes.open();
    EXPECT_EQ(notes.recordCount(), 1);
    EXPECT_EQ(notes.value("WORDS").toText(), "ten");
    property.next();
    EXPECT_EQ(notes.value("WORDS").toText(), "eleven");
}

TEST(QueryRules, OnlyATextComparisonLetsANullPass)
{
    Agency a;
    a.db->exec("UPDATE property SET SALE = 500000 WHERE ID = 10");
    const struct {
        Select statement;
        int rows;
    } cases[] = {
        {Select("ID").from("PROPERTY").where("SALE <> 0"), 1}, // a null number reads as 0
        {Select("ID").from("PROPERTY").where("CLASS <> 'SOLD'"), 3}, // a null text reads as empty
        {Select("ID").from("PROPERTY").where("CLASS <> ?", {"SOLD"}), 3},
        {Select("ID").from("PROPERTY").where("SALE <> ?", {0}), 1},
    };
    for (const auto& c : cases) {
        Query q(*a.db);
        q.setStatement(c.statement);
        q.open();
        EXPECT_EQ(q.recordCount(), c.rows) << c.statement.sql().toStdString();
    }
}

TEST(QueryRules, AStoredStatementMayOnlyRead)
{
    Agency a;
    Query q(*a.db);
    q.setReadOnlyStatement(true);
    q.setStatement(Select("ID").from("PROPERTY").where("ID IN (SELECT ID FROM notes)"));
    q.open();
    EXPECT_EQ(q.recordCount(), 3);
    q.setStatement(Select("ID").from("PROPERTY").where("load_extension('x') IS NULL"));
    EXPECT_THROW(q.open(), DbError);
    // A condition that closes the statement early and adds another one is refused, and runs no part of it.
    q.setStatement(Select("ID").from("PROPERTY").where("1); DELETE FROM notes; SELECT (1"));
    try {
        q.open();
        ADD_FAILURE() << "not refused";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Refused);
    }
    EXPECT_EQ(a.db->scalar("SELECT COUNT(*) FROM notes").toInt(), 3);
}

TEST(QueryRules, AReadOnlyStatementReadsAndDoesNothingElse)
{
    Agency a;
    for (const char* sql : {"SELECT ID FROM property WHERE ID IN (SELECT ID FROM notes) -- the notes;",
             "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 3) SELECT x FROM n;  ",
             "SELECT ID FROM property; /* a comment after it */"}) {
        Statement st = a.db->prepare(QString::fromLatin1(sql), true);
        int rows = 0;
        while (st.step())
            ++rows;
        EXPECT_EQ(rows, 3) << sql;
    }
    for (const char* sql :
        {"DELETE FROM property", "UPDATE property SET STREET = 'x'", "INSERT INTO notes (ID) VALUES (1)",
            "DROP TABLE notes", "CREATE TEMP TABLE t (x)", "PRAGMA writable_schema = 1", "ATTACH 'x.dat' AS x", "BEGIN",
            "SELECT ID FROM property; DELETE FROM property", "SELECT 1; SELECT 2", "", "-- nothing"}) {
        try {
            a.db->prepare(QString::fromLatin1(sql), true).step();
            ADD_FAILURE() << "not refused: " << sql;
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), DbError::Kind::Refused) << sql;
        }
    }
    EXPECT_EQ(a.db->scalar("SELECT COUNT(*) FROM property").toInt(), 3);

    // A read-only statement that waits for its next use still reads after the schema changed, which makes SQLite
    // prepare it again inside its step; and the guard ends with it, so other statements write as before.
    a.db->prepare("SELECT ID FROM property", true).step();
    a.db->exec("CREATE INDEX street_test ON property (STREET)");
    Statement again = a.db->prepare("SELECT ID FROM property", true);
    EXPECT_TRUE(again.step());
    again.reset();
    EXPECT_EQ(a.db->exec("DELETE FROM notes WHERE ID = 10"), 1);
}

TEST(CursorRules, ARowAddedThroughATableTakesItsPlaceInTheOrderAtTheNextMove)
{
    Agency a;
    Table property(*a.db, "property");
    property.setIndex("ADDRESS INDEX"); // by street: A St, B St, C St
    property.open();
    property.last();
    property.insert();
    property.setValue("ID", 20);
    property.setValue("STREET", "AA St");
    property.post();
    EXPECT_EQ(property.value("STREET").toText(), "AA St"); // the new row is current
    property.next(); // and the move finds its place: after it comes B St
    EXPECT_EQ(property.value("STREET").toText(), "B St");
    property.first();
    EXPECT_EQ(property.value("STREET").toText(), "A St");
}
