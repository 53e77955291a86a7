// The command surface by panel, by the agency's state and by the user's access level.
#include "mainwindow/window/agency_state.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QMenu>

using namespace q;
using namespace q::mainwindow;

namespace {

struct Surface : test::WindowFixture {
    QStringList shownOf(const QStringList& names)
    {
        QStringList out;
        for (const QString& n : names)
            if (w->commands().action(n)->isVisible())
                out << n;
        return out;
    }
    QStringList topMenus()
    {
        return shownOf(
            {"File1", "Edit", "Print", "tools", "Print1", "Printb", "Systemsetup3", "Help1", "File2", "Tasks", "View",
                "PrintTasks", "Toolst", "Help2", "File3", "Editc", "Findc", "Printc", "Toolsc", "Printp1", "helpc"});
    }
    QStringList toolBars()
    {
        QStringList out;
        for (const char* b :
            {"FunctionToolBar", "TaskToolBar", "MatchBuyersToolBar", "MatchPropertyToolBar", "PeriodToolBar"})
            if (barShown(b))
                out << QString::fromLatin1(b);
        return out;
    }
    QStringList switchedButtons()
    {
        return shownOf({"TBback", "TBtaxmap", "TBphone", "TBweb", "TBexpenditure", "TBcma", "TBactionplans", "TBlink",
            "TBPicGallery"});
    }
    // Every panel in turn; the Tasks panel last, as it is the one the window opens on.
    template <class F> void everyPanel(F check)
    {
        for (int p : {3, 7, 4, 1, 5, 8, 6, 2, 9, 10, 0}) {
            panel(p);
            check(p);
        }
    }
};

} // namespace

TEST_F(Surface, EachPanelHasItsMenusToolbarsAndButtons)
{
    open();
    EXPECT_EQ(w->windowMenu(), WindowMenu::Task);
    EXPECT_EQ(topMenus(), (QStringList {"File2", "Tasks", "View", "PrintTasks", "Toolst", "Help2"}));
    EXPECT_EQ(toolBars(), (QStringList {"TaskToolBar", "PeriodToolBar"}));

    const QStringList main {"File1", "Edit", "Print", "tools", "Help1"};
    const QStringList people {"File3", "Editc", "Findc", "Printc", "Toolsc", "helpc"};
    const QStringList functionOnly {"FunctionToolBar"};
    const QStringList withPeriod {"FunctionToolBar", "PeriodToolBar"};
    const QStringList salesButtons {
        "TBback", "TBtaxmap", "TBphone", "TBweb", "TBexpenditure", "TBactionplans", "TBlink"};
    struct Case {
        WindowMenu menu;
        QStringList menus, bars, buttons;
        const char* pressed; // the period button pressed, when the period bar shows
        bool reports, n14; // the seven report entries of "Print"; the separator of "Edit"
    };
    const QHash<int, Case> cases {
        {0,
            {WindowMenu::Task, {"File2", "Tasks", "View", "PrintTasks", "Toolst", "Help2"},
                {"TaskToolBar", "PeriodToolBar"}, {}, "Today", true, false}},
        {1, {WindowMenu::Main, {"File1", "Print1", "Systemsetup3", "Help1"}, {}, {}, nullptr, true, false}},
        {2, {WindowMenu::Main, {"File1", "Help1"}, {}, {}, nullptr, true, false}},
        {3, {WindowMenu::Main, main, withPeriod, salesButtons, "ThreeMonths", true, false}},
        {4, {WindowMenu::Main, main, withPeriod, salesButtons + QStringList {"TBPicGallery"}, "AllDates", true, true}},
        {5, {WindowMenu::Main, main, withPeriod, salesButtons, "AllDates", true, true}},
        {6,
            {WindowMenu::Main, main, functionOnly,
                {"TBback", "TBtaxmap", "TBphone", "TBweb", "TBexpenditure", "TBcma", "TBactionplans"}, nullptr, true,
                false}},
        {7, {WindowMenu::Contacts, people, functionOnly, {"TBactionplans"}, nullptr, true, false}},
        {8, {WindowMenu::Contacts, people, functionOnly, {"TBactionplans", "TBlink"}, nullptr, true, false}},
        {9, {WindowMenu::Contacts, people, functionOnly, {"TBactionplans"}, nullptr, true, false}},
        {10,
            {WindowMenu::Main, main, functionOnly, {"TBtaxmap", "TBphone", "TBweb", "TBactionplans"}, nullptr, false,
                false}},
    };
    everyPanel([&](int p) {
        const Case& c = cases[p];
        SCOPED_TRACE(p);
        EXPECT_EQ(w->windowMenu(), c.menu);
        EXPECT_EQ(topMenus(), c.menus);
        EXPECT_EQ(toolBars(), c.bars);
        if (barShown("FunctionToolBar")) {
            EXPECT_EQ(switchedButtons(), c.buttons);
        }
        if (c.pressed) {
            EXPECT_TRUE(action(c.pressed)->isChecked());
            // "All" and the past periods belong to the Tasks panel; Sales has no "All".
            EXPECT_EQ(shown("AllDates"), p != 3);
            EXPECT_EQ(shown("pastWeek"), p == 0);
        }
        if (c.menu == WindowMenu::Main && p > 2) {
            EXPECT_EQ(
                shownOf({"sr1", "pr1", "appreport", "lr1", "Sar1", "Rer1", "Ad1", "N2"}).size(), c.reports ? 8 : 0);
            EXPECT_TRUE(shown("CreateReport20")) << "the report styles stay";
            EXPECT_EQ(shown("N14"), c.n14);
        }
        EXPECT_FALSE(action("TBback")->isEnabled());
    });
}

TEST_F(Surface, ThePeopleMenuSpeaksOfThePanelsPeople)
{
    open();
    struct Case {
        int panel;
        const char *add, *remove, *unowned, *email;
        bool n16;
    };
    const Case cases[] = {
        {7, "Add a property and owner", "Delete owner", nullptr, nullptr, false},
        {8, "Add a buyer", "Delete buyer", "Delete buyers for whom no one is responsible",
            "Buyers With an email address", true},
        {9, "Add a contact", "Delete contact", "Delete contacts for whom no one is responsible",
            "Contacts With an email address", false},
    };
    for (const Case& c : cases) {
        panel(c.panel);
        EXPECT_EQ(action("MenuItem35")->text(), c.add);
        EXPECT_EQ(action("MenuItem36")->text(), c.remove);
        EXPECT_EQ(shown("Menuitem38"), c.unowned != nullptr);
        if (c.unowned) {
            EXPECT_EQ(action("Menuitem38")->text(), c.unowned);
        }
        if (c.email) {
            EXPECT_EQ(action("MenuItem132")->text(), c.email);
        }
        EXPECT_EQ(shown("N16"), c.n16);
    }
    // The Owners panel keeps the e-mail captions it last had.
    panel(7);
    EXPECT_EQ(action("MenuItem132")->text(), "Contacts With an email address");
}

TEST(AgencyState, TheKvxStateIsTestedFirstAndAlone)
{
    struct Case {
        const char* state;
        DataService service;
    };
    const Case cases[] = {{"WA", DataService::Qorva}, {"w.a.", DataService::Qorva},
        {"Western Australia", DataService::Qorva}, {"", DataService::Qorva}, {"NSW", DataService::Kvx},
        {"N.S.W.", DataService::Kvx}, {"New South Wales", DataService::Kvx}, {"VIC", DataService::Either}};
    for (const Case& c : cases)
        EXPECT_EQ(serviceOfState(c.state), c.service) << c.state;
}

TEST_F(Surface, AKvxAgencyHasNoInstituteDownloadsOrPages)
{
    exec("UPDATE agents SET STATE = 'New South Wales'");
    open();
    EXPECT_TRUE(tools(1)->isCollapsed(0));
    EXPECT_FALSE(tools(1)->isCollapsed(1));
    everyPanel([&](int) {
        EXPECT_FALSE(shown("TBweb"));
        EXPECT_FALSE(shown("TBcma"));
        EXPECT_FALSE(shown("TBtaxmap"));
    });
    EXPECT_TRUE(w->commands().isWithdrawn("TBweb"));
}

TEST_F(Surface, AccessLevelsTakeCommandsAway)
{
    asUser("SMITH", 7, 3);
    open();
    QStringList ran;
    w->commands().connectHandler(
        "AdvToolPanel8ItemClick", [&](const Invocation& i) { ran << QString::number(i.section); });
    w->commands().connectHandler("DeleteClick", [&](const Invocation&) { ran << "delete"; });
    w->commands().connectHandler("Addbuyer1Click", [&](const Invocation&) { ran << "add buyer"; });
    w->commands().connectHandler("Agencyidentification1Click", [&](const Invocation&) { ran << "setup"; });

    everyPanel([&](int p) {
        SCOPED_TRACE(p);
        EXPECT_FALSE(shown("TBexpenditure"));
        for (const char* setup : {"Systemsetup1", "Systemsetup2", "Systemsetup3", "Systemsetup4", "SystemSetupLoad"})
            EXPECT_FALSE(shown(setup)) << setup;
        for (const char* passwords : {"SystemPasswords", "Managesystempasswords1", "MenuItem261"})
            EXPECT_FALSE(w->commands().isWithdrawn(passwords)); // the administrator password guards them
    });
    // The Management panel's company and contract sections and the Sales panel's contract section are gone, and
    // their items run nothing however they are clicked.
    EXPECT_FALSE(tools(2)->isSectionVisible(1));
    EXPECT_FALSE(tools(2)->isSectionVisible(2));
    EXPECT_TRUE(tools(2)->isSectionVisible(0));
    EXPECT_FALSE(tools(3)->isSectionVisible(2));
    tools(2)->itemButton(1, 0)->click();
    tools(2)->itemButton(0, 0)->click();
    EXPECT_EQ(ran, QStringList {"0"});

    // Level 3: the property panels' Edit menu is greyed out and its commands refused; the people's is usable.
    panel(4);
    EXPECT_TRUE(shown("Edit"));
    EXPECT_FALSE(action("Edit")->isEnabled());
    action("DeleteClick")->trigger();
    action("SystemSetupLoad")->trigger();
    panel(8);
    EXPECT_TRUE(action("Editc")->isEnabled());
    action("MenuItem35")->trigger();
    EXPECT_EQ(ran, (QStringList {"0", "add buyer"}));
    panel(0);
    EXPECT_TRUE(action("Tasks")->isEnabled());
}

TEST_F(Surface, TheExpensesEntriesCarryTheirTags)
{
    open();
    QStringList entries;
    for (const char* name : {"Expensethis", "Expenseour", "Expenseourvc", "expensesunsettled1"}) {
        QAction* a = w->commands().action(name);
        ASSERT_NE(a, nullptr) << name;
        entries << a->text() + u'=' + QString::number(Commands::tagOf(a));
    }
    EXPECT_EQ(entries,
        (QStringList {"&This property=2", "&Our listings=1", "Our listings with &vendor contribution=0",
            "&Sold but unsettled properties=4"}));
    asUser("SMITH", 7, 2);
    open();
    for (const char* name : {"Expensethis", "Expenseour", "Expenseourvc", "expensesunsettled1"})
        EXPECT_TRUE(w->commands().isWithdrawn(name)) << name;
}

TEST_F(Surface, LevelTwoKeepsTheEditMenuAndLevelOneChangesNothing)
{
    for (int level : {1, 2}) {
        asUser("SMITH", 7, level);
        open();
        panel(6);
        EXPECT_TRUE(action("Edit")->isEnabled());
        EXPECT_EQ(w->commands().isWithdrawn("Systemsetup1"), level == 2);
        EXPECT_EQ(tools(2)->isSectionVisible(1), level == 1);
        EXPECT_EQ(shown("TBexpenditure"), level == 1);
    }
}

TEST_F(Surface, TheAppraisalReportWaitsForAnAppraisalList)
{
    property(1, 10, "ALPHA ST");
    exec("UPDATE property SET \"APPRAISED ON\" = '2026-03-01' WHERE ID = 1");
    exec("INSERT INTO appras (ID) VALUES (1)");
    exec("INSERT INTO agency (ID) VALUES (1)");
    open();
    panel(4);
    EXPECT_FALSE(action("appreport")->isEnabled());
    panel(5);
    EXPECT_EQ(lists().countText(), "1 Records");
    EXPECT_TRUE(action("appreport")->isEnabled());
}
