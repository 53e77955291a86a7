// The current list: the one fill, the bindings of the record tables, ordering, the letter filter and tags.
#include "mainwindow/lists/access.h"
#include "mainwindow/lists/default_lists.h"
#include "mainwindow/lists/list_grid.h"
#include "platform/base/clock.h"
#include "platform/ui/scripted_prompts.h"
#include "support/main_fixture.h"

#include <gtest/gtest.h>

using namespace q;
using namespace q::mainwindow;

namespace {

struct Lists : ::testing::Test {
    test::MainFixture f;
    FixedClock clock {QDateTime(QDate(2026, 5, 31), QTime(10, 0))};
    ui::ScriptedPrompts prompts;
    Lists() { setClock(&clock); }
    ~Lists() override { setClock(nullptr); }

    void property(int id, int nameId, const QString& street, const QString& number, const QVariant& reduction,
        const QString& cls = {}, const QString& sold = {}, int sale = 0)
    {
        f.exec("INSERT INTO property (ID, NAMEID, STREET, NUMBER, SUBURB, REDUCTION, CLASS, LISTED, SOLD, SALE) "
               "VALUES (?, ?, ?, ?, 'WEMBLEY', ?, ?, '2026-01-01', ?, ?)",
            {id, nameId, street, number, reduction.isNull() ? Value() : Value(reduction.toInt()),
                cls.isEmpty() ? Value() : Value(cls), sold.isEmpty() ? Value() : Value(sold),
                sale ? Value(sale) : Value()});
    }
    void person(int nameId, const QString& name1, const QVariant& rep = {}, bool budget = true)
    {
        f.exec("INSERT INTO name (NAMEID, \"NAME 1\", RESPONSIBLEREPID) VALUES (?, ?, ?)",
            {nameId, name1, rep.isNull() ? Value() : Value(rep.toInt())});
        f.exec("INSERT INTO buyer (NAMEID, BUDGET) VALUES (?, ?)", {nameId, budget ? Value(500000) : Value()});
    }
    QStringList column(db::DataSet& ds, const QString& field)
    {
        QStringList out;
        for (int r = 0; r < ds.recordCount(); ++r)
            out << ds.valueAt(r, field).toText();
        return out;
    }
};

} // namespace

TEST_F(Lists, CurrentListingsKeepToTheirRules)
{
    property(1, 10, "ALPHA ST", "1", 1);
    property(2, 10, "BETA ST", "2", {}, "AUCTION");
    property(3, 10, "GAMMA ST", "3", {}, "auction house");
    property(4, 10, "DELTA ST", "4", 1, "Under Offer");
    property(5, 10, "EPSILON ST", "5", 1, "withdrawn by owner");
    property(6, 10, "ZETA ST", "6", 1, "silent");
    property(7, 10, "ETA ST", "7", 1, {}, "2026-02-01", 400000);
    property(8, 10, "THETA ST", "8", 1, "EXCLUSIVE");
    auto c = f.context();
    EXPECT_EQ(ALLListings(c), 3);
    EXPECT_EQ(column(f.data->QueryProperty, "ID"), (QStringList {"1", "2", "8"}));
    EXPECT_EQ(f.lists->countText(), "3 Records");
    EXPECT_EQ(f.lists->caption(ListKind::Properties), "Listings");
    EXPECT_EQ(f.lists->navigator(), &f.data->QueryProperty);
    EXPECT_EQ(f.data->QueryProperty.value("ADDRESS").toText(), "1 ALPHA ST");
}

TEST_F(Lists, SalesReachBackThreeCalendarMonths)
{
    property(1, 10, "A ST", "1", {}, {}, "2026-02-27", 1);
    property(2, 10, "B ST", "2", {}, {}, "2026-02-28", 1);
    property(3, 10, "C ST", "3", {}, {}, "2026-05-31", 1);
    auto c = f.context();
    EXPECT_EQ(Sales3Months(c), 2);
    EXPECT_EQ(c.period.ReportFrom.date(), QDate(2026, 2, 28));
}

TEST_F(Lists, AnEmptyListIsCurrentTooAndSaysSo)
{
    person(1, "SMITH");
    auto c = f.context();
    ASSERT_EQ(AllContacts(c), 1);
    EXPECT_EQ(f.lists->navigator(), &f.data->QueryBuyers);
    EXPECT_EQ(Sales3Months(c), 0);
    EXPECT_EQ(f.lists->navigator(), &f.data->QueryProperty); // no batch command walks the contacts now
    EXPECT_EQ(f.lists->countText(), "");
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, "No sales found in the past three months");
    EXPECT_TRUE(f.lists->walkKeys(Subject::People).isEmpty());
}

TEST_F(Lists, RecordTablesFollowTheListShape)
{
    person(10, "JONES");
    person(11, "BROWN");
    property(1, 10, "A ST", "1", 1);
    property(2, 11, "B ST", "2", 1);
    property(3, 11, "C ST", "3", 1);
    auto c = f.context();
    ALLListings(c);
    f.data->QueryProperty.setRecNo(1);
    EXPECT_EQ(f.data->propertyTable.value("ID").toInt(), 2);
    EXPECT_EQ(f.data->NameTable.value("NAME 1").toText(), "BROWN");

    AllContacts(c); // ordered by name: BROWN, JONES
    EXPECT_EQ(f.data->NameTable.value("NAMEID").toInt(), 11);
    EXPECT_EQ(f.data->propertyTable.recordCount(), 2); // every property of the current person
    f.data->QueryBuyers.next();
    EXPECT_EQ(f.data->propertyTable.value("ID").toInt(), 1);
}

TEST_F(Lists, HeaderClicksOrderOneOrSeveralColumns)
{
    property(1, 10, "A ST", "1", 300, {}, {}, 0);
    property(2, 10, "B ST", "2", 100);
    property(3, 10, "C ST", "3", 200);
    f.exec("UPDATE property SET SUBURB = 'AAA' WHERE ID = 3");
    auto c = f.context();
    ALLListings(c);
    const int price = 6, suburb = 2;
    struct Step {
        int column;
        bool shift;
        QList<SortColumn> sort;
        QString order;
        QStringList ids;
    };
    const Step steps[] = {
        {price, false, {{price, false}}, "REDUCTION ASC", {"2", "3", "1"}},
        {price, false, {{price, true}}, "REDUCTION DESC", {"1", "3", "2"}},
        {suburb, true, {{price, true}, {suburb, false}}, "REDUCTION DESC,SUBURB ASC", {"1", "3", "2"}},
        {price, true, {{price, false}, {suburb, false}}, "REDUCTION ASC,SUBURB ASC", {"2", "3", "1"}},
        {1, false, {{1, false}}, "STREET ASC,NUMBER ASC,UNIT ASC", {"1", "2", "3"}},
    };
    for (const Step& s : steps) {
        f.lists->sortBy(ListKind::Properties, s.column, s.shift);
        EXPECT_EQ(f.lists->sortColumns(ListKind::Properties), s.sort) << s.order.toStdString();
        EXPECT_EQ(f.data->QueryProperty.statement().order(), s.order);
        EXPECT_EQ(column(f.data->QueryProperty, "ID"), s.ids) << s.order.toStdString();
    }
    EXPECT_EQ(orderText(listColumns(ListKind::Owners), {{1, true}}), "\"NAME 1\" DESC,\"NAME 2\" DESC");
}

TEST_F(Lists, LetterButtonsReplaceTheirFilter)
{
    person(1, "MORGAN");
    person(2, "mcgee");
    person(3, "SMITH");
    person(4, "XAVIER");
    person(5, "ZED");
    auto c = f.context();
    AllContacts(c);
    f.lists->filterByLetters(ListKind::Contacts, "m");
    EXPECT_EQ(column(f.data->QueryBuyers, "NAMEID"), (QStringList {"1", "2"})); // names compare by their letters
    f.lists->filterByLetters(ListKind::Contacts, "s");
    EXPECT_EQ(column(f.data->QueryBuyers, "NAMEID"), (QStringList {"3"}));
    f.lists->filterByLetters(ListKind::Contacts, "xyz");
    EXPECT_EQ(column(f.data->QueryBuyers, "NAMEID"), (QStringList {"4", "5"}));
    EXPECT_EQ(f.lists->countText(), "2 Records");
}

TEST_F(Lists, RestrictedUsersSeeTheirOwnAndNobodysPeople)
{
    person(1, "MINE", 7);
    person(2, "NOBODYS");
    person(3, "OTHERS", 9);
    person(4, "NO BUDGET", 7, false);
    auto c = f.context();
    f.session.userName = "SMITH";
    f.session.userRepId = 7;
    EXPECT_EQ(AllBuyers(c), 2);
    EXPECT_EQ(AllContacts(c), 3);
    f.session.userName = "Office Administrator";
    EXPECT_FALSE(isRestricted(f.session));
    EXPECT_EQ(AllContacts(c), 4);
}

TEST_F(Lists, TagsAreKeptOnceInClickOrderAndWalkedInstead)
{
    for (int i = 1; i <= 4; ++i)
        property(i, 10, QString("%1 ST").arg(QChar('A' + i)), "1", 1);
    auto c = f.context();
    ALLListings(c);
    f.tags->tag(ListKind::Properties, 3);
    f.tags->tag(ListKind::Properties, 1);
    f.tags->tag(ListKind::Properties, 3); // tagging twice keeps one row
    EXPECT_EQ(f.lists->walkKeys(Subject::Properties), (QList<qint64> {3, 1}));
    f.exec("UPDATE property SET NAMEID = 30 WHERE ID = 3");
    // Walked for people, tagged properties stand for their owners, never for the whole list.
    EXPECT_EQ(f.lists->walkKeys(Subject::People), (QList<qint64> {30, 10}));
    f.tags->untag(3);
    f.tags->tag(ListKind::Properties, 4);
    EXPECT_EQ(f.session.local->scalar("SELECT group_concat(SEQUENCE || ':' || ID) FROM tag").toText(), "2:1,3:4");
    f.lists->sortBy(ListKind::Properties, 2, false); // a re-ordered list has no tags
    EXPECT_TRUE(f.tags->isEmpty());
    EXPECT_EQ(f.lists->walkKeys(Subject::Properties), (QList<qint64> {1, 2, 3, 4}));
    EXPECT_EQ(f.session.local->scalar("SELECT COUNT(*) FROM tag").toInt(), 0);
}

TEST(ListAddress, UnitsNumbersAndLetters)
{
    struct Case {
        const char *unit, *number, *expect;
        bool appraisal;
    };
    const Case cases[] = {
        {"", "        12", "12 SMITH ST", false},
        {"         3", "        12", "3/12 SMITH ST", false},
        {"         a", "        12", "a/12 SMITH ST", false},
        {"         A", "        12", "12A SMITH ST", true},
        {"          ", "12", "12 SMITH ST", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listAddress(c.unit, c.number, "SMITH ST", c.appraisal), c.expect) << c.unit;
}

TEST_F(Lists, AnEditLeftOpenIsSavedWhenAnotherListTakesTheRecordTables)
{
    person(10, "JONES");
    property(1, 10, "A ST", "1", 1);
    property(2, 10, "B ST", "2", 1);
    auto c = f.context();
    ALLListings(c);
    f.data->QueryProperty.setRecNo(1);
    f.data->propertyTable.edit();
    f.data->propertyTable.setValue("SUBURB", "FLOREAT");
    AllContacts(c); // the property table now follows the contact list's person
    EXPECT_EQ(f.db().scalar("SELECT SUBURB FROM property WHERE ID = 2").toText(), "FLOREAT");
    AllBuyers(c);
    EXPECT_EQ(f.data->propertyTable.state(), db::DataSet::State::Browse);
}
