// The Buyers panel's finds: what each lists, the budget window, what a cancel or an empty result leaves, the
// restriction of a salesperson, and that a find made while a match view is in front shows the buyers it found.
#include "mainwindow/data/main_data.h"
#include "navigation/panels/people_finds.h"
#include "navigation_fixture.h"

#include <QDateEdit>
#include <QDoubleSpinBox>

using namespace q;
using namespace q::mainwindow;

namespace {

struct BuyersPanel : test::NavigationFixture {
    BuyersPanel()
    {
        navigation::keptPriceRange() = {};
        exec("INSERT INTO reps (REPID, AGENTID, REP) VALUES (7, 0, 'JANE ROE')");
    }
    void start()
    {
        open();
        panel(panel::Buyers);
    }
    void find(int item) { click(panel::Buyers, 0, item); }
    // A person with a `buyer` row: a buyer when either budget is given.
    void buyer(
        int nameId, const QString& name1, const Value& low = {}, const Value& high = 500000, const Value& rep = {})
    {
        exec("INSERT INTO name (NAMEID, ID, \"NAME 1\", RESPONSIBLEREPID) VALUES (?, ?, ?, ?)",
            {nameId, nameId + 1000, name1, rep});
        exec("INSERT INTO buyer (NAMEID, BUDGETLOW, BUDGET) VALUES (?, ?, ?)", {nameId, low, high});
    }
    void priceRange(double low, double high, bool ok = true)
    {
        prompts.dialogs["TSearchparDlg"] = [=](QDialog* d) {
            d->findChild<QDoubleSpinBox*>("lowlimit")->setValue(low);
            d->findChild<QDoubleSpinBox*>("uplimit")->setValue(high);
            d->findChild<QPushButton*>(ok ? "OKBtn" : "CancelBtn")->click();
        };
    }
    void period(const QDate& begin, const QDate& end, bool ok = true)
    {
        prompts.dialogs["perioddlg"] = [=](QDialog* d) {
            d->findChild<QDateEdit*>("StartDate")->setDate(begin);
            d->findChild<QDateEdit*>("EndDate")->setDate(end);
            d->findChild<QPushButton*>(ok ? "OKBtn" : "CancelBtn")->click();
        };
    }
    QList<qint64> shown() { return listed(ListKind::Contacts); }
};

} // namespace

TEST_F(BuyersPanel, ABudgetIsFoundWhenEitherLimitLiesInTheRange)
{
    buyer(1, "ADAMS, ANN", 350000, {});
    buyer(2, "BROWN, BOB", 100000, 320000);
    buyer(3, "CLARK, CAL", 100000, 500000);
    buyer(4, "DAVIS, DON", 400000, 400000); // both ends count
    buyer(5, "EVANS, EVE", {}, {}); // a contact, no buyer
    start();
    EXPECT_EQ(shown(), (QList<qint64> {1, 2, 3, 4}));
    EXPECT_EQ(lists().columns(ListKind::Contacts).at(1).title, "Min budget");

    priceRange(300000, 400000);
    find(2);
    EXPECT_EQ(shown(), (QList<qint64> {1, 2, 4}));
    EXPECT_EQ(caption(CentrePanel::Contacts), "Budget between 300000 and 400000");
    EXPECT_EQ(lists().columns(ListKind::Contacts).at(1).title, "Min budget");

    // The window opens with the last range; a cancel clears it and shows every buyer.
    prompts.dialogs["TSearchparDlg"] = [](QDialog* d) {
        EXPECT_EQ(d->findChild<QDoubleSpinBox*>("lowlimit")->value(), 300000);
        d->findChild<QPushButton*>("CancelBtn")->click();
    };
    find(2);
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_EQ(shown(), (QList<qint64> {1, 2, 3, 4}));
    EXPECT_EQ(caption(CentrePanel::Contacts), "Buyers");
    EXPECT_EQ(navigation::keptPriceRange().PriceRangeHigh, 0);

    priceRange(600000, 900000);
    find(2);
    EXPECT_EQ(lastMessage(), "No buyers could be found");
    EXPECT_EQ(shown(), (QList<qint64> {1, 2, 3, 4}));
}

TEST_F(BuyersPanel, CategoriesMustAllBeHeldAndWishesAnyInAnyCase)
{
    pickList("source.txt", {"Investor", "Local"});
    pickList("mysuburbs.txt", {"Wembley", "Floreat"});
    pickList("style.txt", {"Villa", "Duplex"});
    buyer(1, "ADAMS, ANN");
    buyer(2, "BROWN, BOB");
    buyer(3, "CLARK, CAL");
    buyer(4, "DAVIS, DON", {}, {}); // no budget: never a buyer
    exec("INSERT INTO activity (ID, SOURCE) VALUES (1001, 'Investor, Local'), (1002, 'Local'), (1004, 'Investor, "
         "Local')");
    exec("UPDATE buyer SET SUBURBS = 'wembley downs', STYLE = 'villa' WHERE NAMEID = 1");
    exec("UPDATE buyer SET SUBURBS = 'Floreat' WHERE NAMEID = 2");
    exec("UPDATE buyer SET SUBURBS = 'Wembley', STYLE = 'DUPLEX' WHERE NAMEID = 4");
    start();

    tick({"Investor", "Local"});
    find(3);
    EXPECT_EQ(shown(), QList<qint64> {1});
    EXPECT_EQ(caption(CentrePanel::Contacts), "Category - Investor,Local");
    tick({"Wembley", "Floreat"});
    find(10);
    EXPECT_EQ(shown(), (QList<qint64> {1, 2}));
    EXPECT_EQ(caption(CentrePanel::Contacts), "Prefered Suburbs - Floreat,Wembley");
    tick({"Villa"});
    find(11);
    EXPECT_EQ(shown(), QList<qint64> {1});
    EXPECT_EQ(caption(CentrePanel::Contacts), "Prefered Styles - Villa");

    // Every chosen suburb counts, however many.
    QStringList many;
    for (int i = 0; i < 25; ++i)
        many << QStringLiteral("Suburb %1").arg(i, 2, 10, QChar(u'0'));
    pickList("mysuburbs.txt", many);
    exec("UPDATE buyer SET SUBURBS = 'SUBURB 24' WHERE NAMEID = 3");
    tick(many);
    find(10);
    EXPECT_EQ(shown(), QList<qint64> {3});

    // A choice that holds no entry (a pick-list line of a comma alone) is no choice, not a wish that every buyer
    // meets: the default list.
    pickList("style.txt", {","});
    tick({","});
    find(11);
    EXPECT_EQ(caption(CentrePanel::Contacts), "Buyers");
}

TEST_F(BuyersPanel, TypedFindsAndTheirEmptyAndCancelledEnds)
{
    buyer(1, "SMITH, ANN");
    buyer(2, "smithers, bob");
    buyer(3, "Smithson, Cal");
    buyer(4, "SMITHERS, DAN", {}, {}); // a contact
    exec("UPDATE name SET HOME = '9381 2222' WHERE NAMEID = 1");
    exec("UPDATE name SET MOBILE = '0411 222 333', EMAIL = 'bob@home.au' WHERE NAMEID = 2");
    start();
    prompts.inputs = {QString("smi")};
    find(14);
    EXPECT_EQ(shown(), (QList<qint64> {1, 2}));
    EXPECT_EQ(caption(CentrePanel::Contacts), "Surname - smi");
    prompts.inputs = {QString("222")};
    find(9);
    EXPECT_EQ(shown(), QList<qint64> {1}); // the home phone only
    prompts.inputs = {QString("bob@")};
    find(4);
    EXPECT_EQ(shown(), QList<qint64> {2});

    // A cancel is silent; nothing found says so, and both show every buyer.
    prompts.inputs = {std::nullopt};
    find(14);
    EXPECT_FALSE(prompts.texts().contains("No buyers could be found"));
    EXPECT_EQ(shown(), (QList<qint64> {1, 3, 2}));
    prompts.inputs = {QString("x' OR 1=1 --")};
    find(14);
    EXPECT_EQ(lastMessage(), "No buyers could be found");
    EXPECT_EQ(shown(), (QList<qint64> {1, 3, 2}));
    EXPECT_EQ(caption(CentrePanel::Contacts), "Buyers");

    // "All buyers" on an empty list says nothing.
    exec("DELETE FROM buyer");
    prompts.messages.clear();
    find(0);
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_TRUE(shown().isEmpty());
}

TEST_F(BuyersPanel, AnEmptyFindWhenThereIsNoBuyerAtAllKeepsItsCaption)
{
    buyer(1, "SMITH, ANN", {}, {}); // a contact
    start();
    prompts.inputs = {QString("JONES")};
    find(14);
    EXPECT_EQ(lastMessage(), "No buyers could be found");
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(caption(CentrePanel::Contacts), "Surname - JONES");
}

TEST_F(BuyersPanel, ContactDatesHaveTheirOwnMessagesAndACancelKeepsTheList)
{
    buyer(1, "ADAMS, ANN");
    buyer(2, "BROWN, BOB");
    buyer(3, "CLARK, CAL", {}, {});
    exec("INSERT INTO activity (ID, \"LAST CONTACT\", \"NEXT CONTACT\") VALUES (1001, '2026-05-01', '2026-06-02'), "
         "(1002, '2026-03-01', NULL), (1003, '2026-05-01', '2026-06-02')");
    start();
    period(QDate(2026, 4, 1), QDate(2026, 5, 31));
    find(7);
    EXPECT_EQ(shown(), QList<qint64> {1});
    EXPECT_EQ(caption(CentrePanel::Contacts), "Last contact between 01/04/2026 and 31/05/2026");
    EXPECT_EQ(w->context().period.ReportFrom.date(), QDate(2026, 4, 1));

    period(QDate(2020, 1, 1), QDate(2020, 2, 1), false);
    find(8);
    EXPECT_EQ(shown(), QList<qint64> {1});
    EXPECT_EQ(caption(CentrePanel::Contacts), "Last contact between 01/04/2026 and 31/05/2026");
    EXPECT_EQ(w->context().period.ReportFrom.date(), QDate(2026, 4, 1));

    const struct {
        int item;
        const char* message;
    } empty[] = {{5, "No buyers were first contacted in the selected period"},
        {7, "No buyers were last contacted in the selected period"},
        {8, "No buyers are to be contacted in the selected period"}};
    for (const auto& e : empty) {
        period(QDate(2020, 1, 1), QDate(2020, 2, 1));
        find(e.item);
        EXPECT_EQ(lastMessage(), e.message);
        EXPECT_EQ(shown(), (QList<qint64> {1, 2})) << e.item;
    }
}

TEST_F(BuyersPanel, ASalespersonFindsTheirsAndNobodysButTheRepresentativesOwnInTheirSection)
{
    exec("INSERT INTO reps (REPID, AGENTID, REP) VALUES (8, 0, 'OTTO BLOGGS')");
    buyer(1, "SMITH, ANN", {}, 500000, 7);
    buyer(2, "SMITH, BOB", {}, 500000, 8);
    buyer(3, "SMITH, CAL");
    buyer(4, "SMITH, DAN", {}, {}, 8);
    choosePlan("BUYER");
    exec("INSERT INTO activity (ID, \"CYCLE DESCRIPTION\") VALUES (1001, 'BUYER'), (1002, 'BUYER')");
    {
        SCOPED_TRACE("every representative");
        start();
        ASSERT_EQ(items(panel::Buyers, 2), (QStringList {"Jane Roe", "Otto Bloggs"}));
        click(panel::Buyers, 2, 1);
        EXPECT_EQ(shown(), QList<qint64> {2}); // a contact is no buyer
        EXPECT_EQ(caption(CentrePanel::Contacts), "Otto Bloggs");
        find(1);
        EXPECT_EQ(shown(), (QList<qint64> {1, 2}));
    }
    w.reset();
    asUser("JANE", 7);
    start();
    prompts.inputs = {QString("SMITH")};
    find(14);
    EXPECT_EQ(shown(), (QList<qint64> {1, 3}));
    find(1);
    EXPECT_EQ(shown(), QList<qint64> {1});
    ASSERT_EQ(items(panel::Buyers, 2), QStringList {"Jane Roe"});
    click(panel::Buyers, 2, 0);
    EXPECT_EQ(shown(), QList<qint64> {1});
}

TEST_F(BuyersPanel, AFindDuringAMatchViewShowsTheBuyersItFoundAndTheirRecords)
{
    buyer(1, "ADAMS, ANN");
    buyer(2, "BROWN, BOB");
    property(5, 2, "Hay Street");
    start();

    // The properties matched to a buyer, in front with the match toolbar.
    lists().show(
        {ListKind::Properties, db::Select(propertyListColumns()).from("PROPERTY P").orderBy(propertyListOrder()),
            "Properties matching the requirements of Ann Adams", {}, Navigator::MatchedProperties});
    lists().makeCurrent(ListKind::Properties);
    w->toolBar("FunctionToolBar")->hide();
    w->toolBar("MatchPropertyToolBar")->show();
    w->centrePanel(CentrePanel::Properties)->setCloseButtonVisible(true);
    w->bringToFront(CentrePanel::Properties);

    prompts.inputs = {QString("BRO")};
    find(14);
    EXPECT_EQ(w->frontPanel(), CentrePanel::Contacts);
    EXPECT_EQ(caption(CentrePanel::Contacts), "Surname - BRO");
    EXPECT_TRUE(barShown("FunctionToolBar"));
    EXPECT_FALSE(barShown("MatchPropertyToolBar"));
    EXPECT_EQ(lists().kind(), ListKind::Contacts);
    EXPECT_EQ(data().NameTable.value("NAMEID"), Value(2));
    EXPECT_EQ(data().propertyTable.value("ID"), Value(5)); // the buyer's own property

    // A cancel shows every buyer, out of the match view as well.
    w->toolBar("MatchPropertyToolBar")->show();
    w->bringToFront(CentrePanel::Properties);
    prompts.inputs = {std::nullopt};
    find(14);
    EXPECT_EQ(w->frontPanel(), CentrePanel::Contacts);
    EXPECT_FALSE(barShown("MatchPropertyToolBar"));
    EXPECT_EQ(shown(), (QList<qint64> {1, 2}));
}
