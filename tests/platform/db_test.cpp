// The data layer against real files: cursors, links, keys, statements and restructuring.
#include "foundation/schema/tables.h"
#include "platform/db/query.h"
#include "platform/db/restructure.h"
#include "platform/db/table.h"
#include "support/temp_root.h"

#include <gtest/gtest.h>

using namespace q;
using namespace q::db;

namespace {
void addProperty(Database& db, int id, const QString& street, const QString& suburb, const QVariant& nameId = {})
{
    Table t(db, "property");
    t.open();
    t.insert();
    t.setValue("ID", id);
    t.setValue("STREET", street);
    t.setValue("SUBURB", suburb);
    if (nameId.isValid())
        t.setValue("NAMEID", nameId.toInt());
    t.post();
}
} // namespace

TEST(Table, StoresValuesByTheirRules)
{
    test::TempRoot root;
    auto db = root.open();
    Table t(*db, "PROPERTY.DAT");
    t.open();
    t.insert();
    EXPECT_EQ(t.value("FAMILY").toBool(), false); // a default fills the new row
    EXPECT_FALSE(t.value("FAMILY").isNull());
    t.setValue("ID", 1);
    t.setValue("SUBURB", "  HILLSIDE AND A VERY LONG NAME   ");
    t.setValue("STREET", "");
    t.setValue("LISTED", "28/12/2026");
    t.setValue("LIST", Money::fromDouble(450000.125));
    t.post();
    Table u(*db, "property");
    u.open();
    ASSERT_EQ(u.recordCount(), 1);
    EXPECT_EQ(u.value("SUBURB").toText(), "  HILLSIDE AND A VERY LON"); // cut to 25, leading blanks kept
    EXPECT_TRUE(u.value("STREET").isNull()); // empty text is null
    EXPECT_EQ(u.value("LISTED").toDate(), QDate(2026, 12, 28));
    EXPECT_EQ(u.value("LIST").toMoney(), Money::fromDouble(450000.125));
    EXPECT_THROW(u.setValue("LISTED", "31/02/2026"), Error);
}

TEST(Table, AutoKeyIsHighestPlusOneAndKeyZeroIsReal)
{
    test::TempRoot root;
    auto db = root.open();
    Table agents(*db, "agents");
    agents.setAutoKey("AGENTID");
    agents.open();
    agents.insert();
    agents.setValue("AGENTID", 0);
    agents.post();
    for (int i = 0; i < 3; ++i) {
        agents.insert();
        agents.setValue("AGENT", QStringLiteral("A%1").arg(i));
        agents.post();
        EXPECT_EQ(agents.value("AGENTID").toInt(), i + 1);
    }
}

TEST(Table, IndexOrderRangesAndFindKey)
{
    test::TempRoot root;
    auto db = root.open();
    addProperty(*db, 1, "smith st", "B");
    addProperty(*db, 2, "Abel Rd", "A");
    addProperty(*db, 3, "SMITH ST", "A");
    Table t(*db, "property");
    t.setIndex("ADDRESS INDEX");
    t.open();
    QStringList order;
    for (t.first(); !t.eof(); t.next())
        order << t.value("ID").toText();
    EXPECT_EQ(order.join(','), "2,1,3"); // case-insensitive index, rowid breaks ties
    EXPECT_TRUE(t.findKey({"Smith St"}));
    EXPECT_EQ(t.value("ID").toInt(), 1);
    EXPECT_FALSE(t.findKey({"Nowhere"}));
    EXPECT_EQ(t.value("ID").toInt(), 1); // stays put
    t.setIndex("SUBURB INDEX");
    EXPECT_EQ(t.value("ID").toInt(), 1); // switching the index keeps the row
    t.setRange({"A"}, {"A"});
    EXPECT_EQ(t.recordCount(), 2);
}

TEST(Table, DetailFollowsMasterAndEditingAnEmptyDetailInsertsIt)
{
    test::TempRoot root;
    auto db = root.open();
    addProperty(*db, 10, "A St", "X");
    addProperty(*db, 11, "B St", "X");
    Table property(*db, "property");
    Table notes(*db, "notes");
    property.open();
    notes.follow(&property, {"ID"}, {"ID"});
    notes.open();
    EXPECT_TRUE(notes.isEmpty());
    notes.setValue("KEY WORDS", "first"); // edits the empty detail: a row with its master's key
    property.next(); // moving posts
    EXPECT_EQ(notes.state(), DataSet::State::Browse);
    EXPECT_TRUE(notes.isEmpty());
    property.first();
    ASSERT_EQ(notes.recordCount(), 1);
    EXPECT_EQ(notes.value("ID").toInt(), 10);
    EXPECT_EQ(notes.value("KEY WORDS").toText(), "first");
}

TEST(Table, CursorsOnOneTableSeeEachOthersPosts)
{
    test::TempRoot root;
    auto db = root.open();
    addProperty(*db, 1, "A St", "X");
    Table a(*db, "property"), b(*db, "property");
    a.open();
    b.open();
    EXPECT_EQ(b.value("STREET").toText(), "A St");
    a.setValue("STREET", "Changed St");
    a.post();
    EXPECT_EQ(b.value("STREET").toText(), "Changed St");
    a.insert();
    a.setValue("ID", 2);
    a.post();
    EXPECT_EQ(b.recordCount(), 2);
}

TEST(Table, EditOfARowDeletedElsewhereFailsAndKeepsTheEdit)
{
    test::TempRoot root;
    auto db = root.open();
    auto other = root.open();
    addProperty(*db, 1, "A St", "X");
    Table t(*db, "property");
    t.open();
    t.setValue("STREET", "Mine");
    other->exec("DELETE FROM property");
    try {
        t.post();
        FAIL() << "post succeeded";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::RecordDeleted);
    }
    EXPECT_EQ(t.state(), DataSet::State::Edit);
    EXPECT_EQ(t.value("STREET").toText(), "Mine");
}

TEST(Query, ReadsKeysFirstAndKeepsListedRows)
{
    test::TempRoot root;
    auto db = root.open();
    addProperty(*db, 1, "A St", "X");
    addProperty(*db, 2, "B St", "Y");
    addProperty(*db, 3, "C St", "X");
    Query q(*db);
    q.setStatement(
        Select("P.ID,P.STREET,P.SUBURB").from("PROPERTY P").where("P.SUBURB = ?", {"X"}).orderBy("P.STREET DESC"));
    q.open();
    EXPECT_FALSE(q.isMaterialised());
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.valueAt(0, "ID").toInt(), 3);
    db->exec("UPDATE property SET SUBURB='Z' WHERE ID=3");
    q.first();
    EXPECT_EQ(q.recordCount(), 2); // a listed row stays listed until the list is reopened
    q.close();
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
}

TEST(Query, ARemovedConditionTakesItsOwnValuesAlong)
{
    test::TempRoot root;
    auto db = root.open();
    addProperty(*db, 1, "A St", "X");
    addProperty(*db, 2, "B St", "Y");
    Select st = Select("ID").from("PROPERTY").where("SUBURB = ?", {"Y"}).where("STREET LIKE ?", {"A%"});
    st.where("ID > ?", {0}).removeWhere("SUBURB = ?");
    EXPECT_EQ(st.conditions(), (QStringList {"STREET LIKE ?", "ID > ?"}));
    Query q(*db);
    q.setStatement(st);
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.valueAt(0, "ID").toInt(), 1);
}

TEST(Query, NullTextPassesNotEqualAndNotLike)
{
    test::TempRoot root;
    auto db = root.open();
    addProperty(*db, 1, "A St", "X");
    db->exec("UPDATE property SET CLASS='SOLD' WHERE ID=1");
    addProperty(*db, 2, "B St", "X"); // CLASS null
    Query q(*db);
    q.setStatement(Select("ID").from("PROPERTY").where("CLASS <> 'SOLD'"));
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
    q.setStatement(Select("ID").from("PROPERTY").where("CLASS NOT LIKE 'S%'"));
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
    q.setStatement(Select("ID").from("PROPERTY").where("STREET LIKE 'a%'"));
    q.open();
    EXPECT_EQ(q.recordCount(), 0); // LIKE is case-sensitive
}

TEST(Database, TextsAreTheFirstColumnOfEveryRowWithTheValuesBound)
{
    test::TempRoot root;
    auto db = root.open();
    addProperty(*db, 1, "A St", "X");
    addProperty(*db, 2, "B St", "Y");
    addProperty(*db, 3, "C St", "X");
    db->exec("UPDATE property SET STREET = NULL WHERE ID = 3");
    EXPECT_EQ(db->texts("SELECT STREET FROM property WHERE SUBURB = ? ORDER BY ID", {"X"}), (QStringList {"A St", ""}));
    EXPECT_TRUE(db->texts("SELECT STREET FROM property WHERE ID > ?", {3}).isEmpty());
}

TEST(Query, DuplicateColumnNamesAndGrouping)
{
    test::TempRoot root;
    auto db = root.open();
    addProperty(*db, 1, "A St", "X");
    db->exec("INSERT INTO appras (ID) VALUES (1)");
    Query q(*db);
    q.setStatement(Select("P.ID, A.ID").from("PROPERTY P, APPRAS A").where("P.ID = A.ID"));
    q.open();
    EXPECT_TRUE(q.hasField("ID_1"));
    q.setStatement(Select("SUBURB, COUNT(*) AS N").from("PROPERTY").groupBy("SUBURB"));
    q.open();
    EXPECT_TRUE(q.isMaterialised());
    EXPECT_EQ(q.value("N").toInt(), 1);
}

TEST(Query, DateColumnComparesWithAMomentByItsDay)
{
    test::TempRoot root;
    auto db = root.open();
    addProperty(*db, 1, "A St", "X");
    db->exec("UPDATE property SET SOLD='2026-12-28'");
    Query q(*db);
    q.setStatement(Select("ID").from("PROPERTY").where("SOLD >= ?", {QDateTime(QDate(2026, 12, 28), QTime(15, 0))}));
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
}

TEST(Restructure, CarriesDataByFieldNumberAndLeavesMatchingTablesAlone)
{
    test::TempRoot root(true, false);
    auto db = root.open();
    db->exec(
        "CREATE TABLE \"cyclename\" (\"OLDNAME\" VARCHAR(10), \"EXTRA1\" INTEGER, \"EXTRA2\" TEXT, \"GONE\" TEXT)");
    db->exec("INSERT INTO cyclename VALUES ('SALE', 5, 'x', 'dropped')");
    const TableDef& def = foundation::catalogue().get("cyclename");
    EXPECT_EQ(ensureTable(*db, def), TableChange::Rebuilt);
    Table t(*db, "cyclename");
    t.open();
    ASSERT_EQ(t.recordCount(), 1);
    EXPECT_EQ(t.value(0).toText(), "SALE");
    EXPECT_EQ(ensureTable(*db, def), TableChange::None);
}

// The main window's pattern: a list query, the property row that follows it, the owner that follows the property
// and the mailing address that follows the owner; moving the list moves them all.
TEST(Links, AChainFollowsTheList)
{
    test::TempRoot root;
    auto db = root.open();
    db->exec("INSERT INTO name (NAMEID, \"NAME 1\") VALUES (5, 'DOE, JOHN'), (6, 'ROE, JANE')");
    db->exec("INSERT INTO mailaddr (NAMEID, SUBURB) VALUES (5, 'HILLSIDE'), (6, 'LAKESIDE')");
    db->exec("INSERT INTO property (ID, NAMEID, STREET) VALUES (1, 5, 'A St'), (2, 6, 'B St'), (3, 5, 'C St')");
    Query list(*db);
    list.setStatement(Select("P.ID, P.NAMEID, P.STREET").from("PROPERTY P").orderBy("P.STREET"));
    Table property(*db, "property"), name(*db, "name"), mail(*db, "mailaddr");
    property.follow(&list, {"ID"}, {"ID"});
    name.follow(&property, {"NAMEID"}, {"NAMEID"});
    mail.follow(&name, {"NAMEID"}, {"NAMEID"});
    for (DataSet* ds : std::initializer_list<DataSet*> {&list, &property, &name, &mail})
        ds->open();
    EXPECT_EQ(mail.value("SUBURB").toText(), "HILLSIDE");
    list.next();
    EXPECT_EQ(property.value("STREET").toText(), "B St");
    EXPECT_EQ(name.value("NAME 1").toText(), "ROE, JANE");
    EXPECT_EQ(mail.value("SUBURB").toText(), "LAKESIDE");

    // The owner binding: the properties follow the person through "NAME INDEX", all of them, the first current.
    property.follow(&name, {"NAMEID"}, {"NAMEID"});
    property.setIndex("NAME INDEX");
    name.unfollow();
    name.first();
    EXPECT_EQ(name.value("NAMEID").toInt(), 5);
    EXPECT_EQ(property.recordCount(), 2);
    EXPECT_EQ(property.value("ID").toInt(), 1);
}

TEST(Slices, EachRecordWholeOrNotAtAll)
{
    test::TempRoot root;
    auto db = root.open();
    {
        Database::Slices slices(*db, 0); // a slice per record
        for (int i = 1; i <= 3; ++i) {
            try {
                slices.record([&] {
                    db->exec("INSERT INTO property (ID) VALUES (?)", {i});
                    db->exec("INSERT INTO notes (ID) VALUES (?)", {i});
                    if (i == 2)
                        throw Error("record 2 fails half-way");
                });
            } catch (const Error&) {
            }
        }
    }
    EXPECT_EQ(db->scalar("SELECT group_concat(ID) FROM property").toText(), "1,3");
    EXPECT_EQ(db->scalar("SELECT group_concat(ID) FROM notes").toText(), "1,3");
    EXPECT_FALSE(db->inTransaction());
}

TEST(Database, KeepsWorkingDuringALongStatement)
{
    test::TempRoot root(true, false);
    auto db = root.open();
    int calls = 0;
    db->setKeepWorking([&] { ++calls; }, 1000);
    const char* count = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                        "SELECT count(*) FROM n";
    EXPECT_EQ(db->scalar(count).toInt(), 100000);
    EXPECT_GT(calls, 100);
    db->setKeepWorking({});
    calls = 0;
    db->scalar(count);
    EXPECT_EQ(calls, 0);
}
