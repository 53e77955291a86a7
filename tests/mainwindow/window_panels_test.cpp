// The panel switch: representative sections, the lists it fills or closes, the tag set, the advanced search
// window, a switch that fails, and the returns from the match lists.
#include "mainwindow/lists/default_lists.h"
#include "mainwindow/lists/list_grid.h"
#include "mainwindow/lists/tag_set.h"
#include "platform/ui/list_panel.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>

using namespace q;
using namespace q::mainwindow;

namespace {

struct Panels : test::WindowFixture {
    Panels()
    {
        rep(9, 0, "WHITE");
        rep(5, 0, "ADAMS");
        rep(7, 0, "SMITH");
        rep(11, 1, "BRANCH REP"); // another branch
    }
};

} // namespace

TEST_F(Panels, RepresentativeSectionsFollowTheClientRestriction)
{
    struct Section {
        int panel, section;
        bool restricted;
    };
    const Section sections[] = {{3, 5, false}, {4, 5, false}, {5, 3, true}, {7, 1, true}, {8, 2, true}, {9, 1, true}};
    for (const bool restrictedUser : {true, false}) {
        SCOPED_TRACE(restrictedUser);
        if (restrictedUser)
            asUser("SMITH", 7);
        else
            asUser("Office Administrator", {});
        open();
        EXPECT_EQ(items(0, 0),
            restrictedUser ? QStringList({"Office", "Everyone", QString(22, '-'), "Smith"})
                           : QStringList({"Office", "Everyone", QString(22, '-'), "Adams", "Smith", "White"}));
        EXPECT_EQ(tools(0)->isItemEnabled(0, 1), !restrictedUser);
        EXPECT_EQ(w->panelSwitch().taskCategories().size(), restrictedUser ? 2 : 4);
        for (const Section& s : sections) {
            panel(s.panel);
            const bool own = restrictedUser && s.restricted;
            EXPECT_EQ(items(s.panel, s.section), own ? QStringList {"Smith"} : QStringList({"Adams", "Smith", "White"}))
                << s.panel;
            EXPECT_EQ(tools(s.panel)->isCollapsed(s.section), !own) << s.panel;
            EXPECT_EQ(w->panelSwitch().representativeOf(s.panel, 0), own ? Value(7) : Value(5));
        }
    }
    // A representative added meanwhile shows at the next activation.
    rep(3, 0, "AARON");
    panel(3);
    EXPECT_EQ(items(3, 5).first(), "Aaron");
}

TEST_F(Panels, TheTasksPanelListsTodaysTasksOfTheUser)
{
    const QDate today = clock.now().date();
    task(1, today, "Smith");
    task(2, today, "SMITH", true); // completed ones are listed
    task(3, today, "Office");
    task(4, today.addDays(1), "smith");
    task(5, today, "Jones");
    exec("UPDATE task SET DELETED = 1 WHERE DID = 5");
    task(6, today, "Jones");
    asUser("SMITH", 7);
    open();
    auto dids = [&] { return CurrentList::keysOf(data().ALLtasks, "DID"); };
    EXPECT_EQ(dids(), (QList<qint64> {1, 2}));
    EXPECT_EQ(lists().countText(), "2 Items");
    EXPECT_EQ(w->centrePanel(CentrePanel::Tasks)->caption(), "Tasks - Today");

    panel(4);
    panel(0);
    EXPECT_EQ(dids(), (QList<qint64> {1, 2}));
    EXPECT_EQ(action("ViewCompleted1")->text(), "Hide completed tasks");
    asUser("Administrator", {});
    panel(4);
    panel(0);
    EXPECT_EQ(dids(), (QList<qint64> {1, 2, 3, 6}));
    EXPECT_EQ(lists().countText(), "4 Items");
    // A name is a value, not a piece of the statement.
    task(7, today, "o'brien");
    asUser("O'BRIEN", 8);
    panel(4);
    panel(0);
    EXPECT_EQ(dids(), QList<qint64> {7});
}

TEST_F(Panels, TheClientOfTheTaskIsTheCurrentRecord)
{
    const QDate today = clock.now().date();
    person(20, "GREEN, ANN");
    exec("INSERT INTO mailaddr (NAMEID, DEAR) VALUES (20, 'Mr & Mrs Green')");
    property(1, 20, "ALPHA ST");
    task(1, today, "Office", false, 20);
    task(2, today, "Office", false, 0);
    open();
    ASSERT_EQ(data().ALLtasks.recordCount(), 2);
    EXPECT_EQ(data().ALLtasks.value("NAME").toText(), "Mr & Mrs Green");
    EXPECT_EQ(data().propertyTable.value("ID").toInt(), 1);
    EXPECT_EQ(data().NameTable.value("NAMEID").toInt(), 20);
    data().ALLtasks.next();
    EXPECT_EQ(data().ALLtasks.value("NAME").toText(), "");
    EXPECT_TRUE(data().propertyTable.isEmpty()); // a task without client has no record
    EXPECT_TRUE(data().NameTable.isEmpty());
}

TEST_F(Panels, OnlyTheListThatIsLeftLosesItsTags)
{
    property(1, 10, "ALPHA ST", QDate(2026, 5, 1), 500000);
    property(2, 10, "BETA ST", QDate(2026, 5, 2), 600000);
    open();
    panel(3);
    ASSERT_EQ(lists().countText(), "2 Records");
    w->tags().tag(ListKind::Properties, 2);
    panel(1); // leaving Sales
    EXPECT_TRUE(w->tags().isEmpty());
    w->tags().tag(ListKind::Properties, 1);
    panel(0); // leaving Load data
    panel(2); // leaving Tasks
    EXPECT_EQ(w->tags().ids(), QList<qint64> {1});
}

TEST_F(Panels, AnEmptySalesListIsCurrentWithItsCaptionAndMessage)
{
    person(20, "GREEN, ANN", {}, false); // a contact, no buyer
    open();
    panel(9);
    ASSERT_EQ(lists().navigator(), &data().QueryBuyers);
    panel(3);
    EXPECT_EQ(prompts.texts(), QStringList {"No sales found in the past three months"});
    EXPECT_EQ(w->frontPanel(), CentrePanel::Properties);
    EXPECT_EQ(w->centrePanel(CentrePanel::Properties)->caption(), "Sales - Past Three Months");
    EXPECT_EQ(lists().countText(), "");
    EXPECT_EQ(lists().navigator(), &data().QueryProperty);
    EXPECT_TRUE(lists().walkKeys(Subject::People).isEmpty()); // the contacts are no batch command's list now
    panel(8); // an empty Buyers list says nothing
    EXPECT_EQ(lists().navigator(), &data().QueryBuyers);
    EXPECT_EQ(prompts.texts().size(), 1);
}

TEST_F(Panels, APanelWithoutAListLeavesNoHiddenListCurrent)
{
    property(1, 10, "ALPHA ST");
    exec("UPDATE property SET \"APPRAISED ON\" = '2026-03-01' WHERE ID = 1");
    exec("INSERT INTO appras (ID) VALUES (1)");
    exec("INSERT INTO agency (ID) VALUES (1)");
    open();
    panel(5);
    ASSERT_EQ(lists().walkKeys(Subject::Properties), QList<qint64> {1});
    panel(6);
    EXPECT_EQ(w->frontPanel(), CentrePanel::Message);
    EXPECT_EQ(w->centrePanel(CentrePanel::Message)->caption(), "Properties");
    EXPECT_TRUE(lists().walkKeys(Subject::Properties).isEmpty());
    EXPECT_TRUE(data().propertyTable.isEmpty()); // no record for a command on the current one
    EXPECT_EQ(data().Queryappraisal.recordCount(), 1); // the appraisal list keeps its rows
    EXPECT_EQ(lists().countText(), "");
}

TEST_F(Panels, ASwitchClosesTheAdvancedSearchWindow)
{
    open();
    panel(6);
    for (const bool samePanel : {true, false}) {
        QPointer<QWidget> search = new QWidget;
        w->setSearchWindow(search);
        EXPECT_TRUE(action("TBback")->isEnabled());
        action("TBback")->trigger();
        EXPECT_TRUE(search->isVisible());
        if (samePanel)
            w->panelSwitch().AdvNavBar1PanelActivate(6, 6);
        else
            panel(4);
        EXPECT_TRUE(search.isNull()) << samePanel;
        EXPECT_FALSE(action("TBback")->isEnabled());
    }
    auto* closing = new QWidget;
    w->setSearchWindow(closing);
    delete closing; // the window closed itself
    EXPECT_FALSE(action("TBback")->isEnabled());
    EXPECT_EQ(w->searchWindow(), nullptr);
}

TEST_F(Panels, AFailedSwitchSaysSoAndLeavesThePanelsListEmpty)
{
    person(20, "GREEN, ANN");
    open();
    panel(9);
    ASSERT_EQ(lists().countText(), "1 Records");
    exec("ALTER TABLE buyer RENAME TO buyer_away");
    panel(8);
    exec("ALTER TABLE buyer_away RENAME TO buyer");
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].icon, ui::Icon::Error);
    // The window is in the Buyers panel's mode, with an empty list that nothing walks.
    EXPECT_EQ(w->windowMenu(), WindowMenu::Contacts);
    EXPECT_EQ(action("MenuItem35")->text(), "Add a buyer");
    EXPECT_EQ(w->frontPanel(), CentrePanel::Contacts);
    EXPECT_EQ(lists().navigator(), &data().QueryBuyers);
    EXPECT_FALSE(data().QueryBuyers.isOpen());
    EXPECT_TRUE(lists().walkKeys(Subject::People).isEmpty());
    EXPECT_EQ(lists().countText(), "");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    panel(9);
    EXPECT_EQ(lists().countText(), "1 Records");
}

TEST_F(Panels, ClosingAMatchListGoesBackToTheListItCameFrom)
{
    property(1, 20, "ALPHA ST");
    property(2, 21, "BETA ST");
    person(20, "GREEN, ANN");
    person(21, "BROWN, BOB");
    open();
    panel(4);
    ASSERT_EQ(lists().countText(), "2 Records");
    // A match shows its buyers in the contact list with a close button.
    lists().show({ListKind::Contacts, peopleStatement(true, s), "Buyers", {}, Navigator::MatchedBuyers});
    w->bringListToFront(ListKind::Contacts);
    w->centrePanel(CentrePanel::Contacts)->setCloseButtonVisible(true);
    w->toolBar("MatchBuyersToolBar")->show();
    action("Printb")->setVisible(true);
    w->tags().tag(ListKind::Contacts, 21);
    w->centrePanel(CentrePanel::Contacts)->closeButton()->click();
    EXPECT_TRUE(w->tags().isEmpty());
    EXPECT_EQ(w->frontPanel(), CentrePanel::Properties);
    EXPECT_EQ(lists().navigator(), &data().QueryProperty);
    EXPECT_EQ(lists().countText(), "2 Records");
    EXPECT_FALSE(barShown("MatchBuyersToolBar"));
    EXPECT_TRUE(barShown("PeriodToolBar"));
    EXPECT_TRUE(action("AllDates")->isChecked());
    EXPECT_FALSE(shown("pastWeek"));
    EXPECT_FALSE(shown("Printb"));
    EXPECT_TRUE(w->centrePanel(CentrePanel::Contacts)->caption().isEmpty());
    data().QueryProperty.last();
    EXPECT_EQ(data().propertyTable.value("ID").toInt(), 2); // the property binding again

    // And from properties matched to a buyer back to the buyers.
    panel(8);
    data().QueryBuyers.first(); // BROWN
    lists().show(
        {ListKind::Properties, listingsStatement(w->context().period), "Matched", {}, Navigator::MatchedProperties});
    w->bringListToFront(ListKind::Properties);
    w->centrePanel(CentrePanel::Properties)->setCloseButtonVisible(true);
    w->centrePanel(CentrePanel::Properties)->closeButton()->click();
    EXPECT_EQ(w->frontPanel(), CentrePanel::Contacts);
    EXPECT_EQ(lists().navigator(), &data().QueryBuyers);
    EXPECT_EQ(lists().countText(), "2 Records");
    EXPECT_FALSE(barShown("PeriodToolBar"));
    EXPECT_EQ(data().NameTable.value("NAMEID").toInt(), 21);
    EXPECT_EQ(data().propertyTable.value("ID").toInt(), 2); // the contact binding again
}
