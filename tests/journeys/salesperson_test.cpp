// A salesperson of the lowest access level signs in through the login window and works the panels: the buyers,
// contacts, appraisals and tasks are only the ones that are theirs (or nobody's), the finds and the buyer match
// keep to them too, and the wizards, contracts, expenses, System setup and the Edit menu are out of reach however
// they are asked for; the people and task Edit menus stay his, and the owners are everyone's.
#include "foundation/login/sign_in.h"
#include "foundation/login/users.h"
#include "journey_fixture.h"
#include "mainwindow/lists/current_list.h"

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace q::test {

namespace {

struct Salesperson : JourneyFixture {
    Salesperson()
    {
        rep(8, 0, "Sam Wu");
        rep(9, 0, "Jo Hart");
        foundation::saveUser(*s.data, "SAM WU", "apple", 3);
        foundation::saveUser(*s.data, "JO HART", "pear", 1);
        // A listing in Wembley that every buyer below can afford.
        exec("INSERT INTO property (ID, NUMBER, STREET, SUBURB, REDUCTION, LISTED, CLASS) VALUES (1, '         5', "
             "'HAY STREET', 'WEMBLEY', 400000, '2026-05-01', 'EXCLUSIVE')");
        exec("INSERT INTO agency (ID, AGENTID, REPID, APPRAISEDBY1) VALUES (1, 0, 8, 9)");
        // Buyers and contacts of Sam (8), of Jo (9) and of nobody.
        person(10, "ADAMS, SAM'S BUYER", 8);
        person(11, "BAKER, JO'S BUYER", 9);
        person(12, "CLARK, NOBODY'S BUYER");
        person(20, "DAVIS, SAM'S CONTACT", 8, false);
        person(21, "EVANS, JO'S CONTACT", 9, false);
        exec("UPDATE buyer SET BUDGETLOW = 300000, BUDGET = 500000, SUBURBS = 'WEMBLEY' WHERE BUDGET IS NOT NULL");
        // An owner who is Jo's client.
        exec("INSERT INTO property (ID, NAMEID, NUMBER, STREET, SUBURB) VALUES (61, 61, '         9', 'PARK ROAD', "
             "'WEMBLEY')");
        exec("INSERT INTO name (NAMEID, ID, \"NAME 1\", RESPONSIBLEREPID) VALUES (61, 61, 'GRANT, JO''S OWNER', 9)");
        // Appraisals: Sam appraised 30 Cole Street, Jo 40 Dale Street.
        for (int id : {30, 40}) {
            exec("INSERT INTO property (ID, NUMBER, STREET, SUBURB, \"APPRAISED ON\") VALUES (?, ?, ?, 'WEMBLEY', "
                 "'2026-05-20')",
                {id, QStringLiteral("        %1").arg(id), id == 30 ? "COLE STREET" : "DALE STREET"});
            exec("INSERT INTO agency (ID, AGENTID, APPRAISEDBY1) VALUES (?, 0, ?)", {id, id == 30 ? 8 : 9});
            exec("INSERT INTO appras (ID, \"SUGGEST LIST\") VALUES (?, 450000)", {id});
        }
        // Today's tasks of each.
        task(1, QDate(2026, 5, 29), "SAM WU");
        task(2, QDate(2026, 5, 29), "JO HART");
        task(3, QDate(2026, 5, 29), "Office");
    }

    QList<qint64> listed(mainwindow::ListKind kind, const char* key)
    {
        db::Query& q = lists().query(kind);
        return q.isOpen() ? mainwindow::CurrentList::keysOf(q, key) : QList<qint64>();
    }
    QList<qint64> people() { return listed(mainwindow::ListKind::Contacts, "NAMEID"); }
};

} // namespace

TEST_F(Salesperson, SeesOnlyTheirOwnClientsAndTasksAndCannotReachWhatTheirLevelMayNot)
{
    prompts.dialogs[QStringLiteral("passwordDlg")] = [](QDialog* d) {
        auto* user = child<QComboBox>(d, "user");
        user->setCurrentIndex(user->findText(QStringLiteral("SAM WU")));
        QTest::keyClicks(child<QLineEdit>(d, "Password"), QStringLiteral("apple"));
        shot(d, "login");
        press(d, "BitBtn1");
    };
    start([](QWidget* owner) { return foundation::signIn(owner); });
    EXPECT_EQ(w->windowTitle(), "Quandrel [Sam Wu]");
    ASSERT_EQ(s.accessLevel, 3);
    ASSERT_EQ(s.userRepId.toInteger(), 8);

    // The buyers and contacts: his own and nobody's, in the lists and in the finds.
    panel(mainwindow::panel::Buyers);
    shot(w.get(), "buyers");
    EXPECT_EQ(people(), (QList<qint64> {10, 12}));
    prompts.inputs = {QStringLiteral("BAKER")};
    clickItem(mainwindow::panel::Buyers, 0, 14); // "Surname"
    EXPECT_EQ(prompts.texts().last(), "No buyers could be found");
    prompts.inputs = {QStringLiteral("ADAMS")};
    clickItem(mainwindow::panel::Buyers, 0, 14);
    EXPECT_EQ(people(), QList<qint64> {10});
    panel(mainwindow::panel::Contacts);
    EXPECT_FALSE(people().contains(11));
    EXPECT_FALSE(people().contains(21));
    EXPECT_TRUE(people().contains(20));
    prompts.inputs = {QStringLiteral("EVANS")};
    clickItem(mainwindow::panel::Contacts, 0, 8); // "Surname"
    EXPECT_FALSE(people().contains(21));
    EXPECT_EQ(prompts.texts().last(), "No contacts could be found");

    // The listing's buyer match leaves Jo's buyer out.
    panel(mainwindow::panel::Listings);
    pick(1);
    clickItem(mainwindow::panel::Listings, 1, 0); // "Match with .. Buyers"
    EXPECT_EQ(mainwindow::CurrentList::keysOf(data().QueryBuyers, "NAMEID"), (QList<qint64> {10, 12}));

    // The appraisals he made, and his own representative alone in the panel's section.
    panel(mainwindow::panel::Appraisals);
    EXPECT_EQ(listed(mainwindow::ListKind::Appraisals, "ID"), QList<qint64> {30});
    EXPECT_EQ(items(mainwindow::panel::Appraisals, 3), QStringList {"Sam Wu"});

    // His tasks; "Everyone" is greyed and changes nothing.
    panel(mainwindow::panel::Tasks);
    shot(w.get(), "tasks");
    EXPECT_EQ(listed(mainwindow::ListKind::Tasks, "DID"), QList<qint64> {1});
    EXPECT_FALSE(tools(mainwindow::panel::Tasks)->isItemEnabled(0, 1));
    w->commands().runPanelItem(QStringLiteral("AdvToolPanel7ItemClick"), 0, 1);
    EXPECT_EQ(listed(mainwindow::ListKind::Tasks, "DID"), QList<qint64> {1});
    EXPECT_EQ(items(mainwindow::panel::Tasks, 0).mid(3), QStringList {"Sam Wu"});

    // Out of reach: every wizard, the contracts and company figures, expenses and System setup, however they are
    // asked for. No window has a script now: one that opened would end its command in an error shown.
    prompts.dialogs.clear();
    for (const auto& [panelIndex, section, item] : {std::tuple {mainwindow::panel::Properties, 3, 0},
             std::tuple {mainwindow::panel::Properties, 3, 1}, std::tuple {mainwindow::panel::Properties, 3, 2},
             std::tuple {mainwindow::panel::Properties, 3, 3}, std::tuple {mainwindow::panel::Listings, 4, 0},
             std::tuple {mainwindow::panel::Appraisals, 2, 0}, std::tuple {mainwindow::panel::Sales, 3, 0},
             std::tuple {mainwindow::panel::Sales, 3, 1}, std::tuple {mainwindow::panel::Sales, 2, 0},
             std::tuple {mainwindow::panel::Management, 1, 0}, std::tuple {mainwindow::panel::Management, 2, 3}}) {
        EXPECT_TRUE(w->isWithdrawn(panelIndex, section, item)) << panelIndex << "/" << section << "/" << item;
        panel(panelIndex);
        const auto shown = prompts.messages.size();
        w->commands().runPanelItem(tools(panelIndex)->objectName() + QStringLiteral("ItemClick"), section, item);
        EXPECT_EQ(prompts.messages.size(), shown) << prompts.texts().join(u'\n').toStdString();
    }
    const auto shown = prompts.messages.size();
    for (const char* command : {"TBexpenditure", "Expensethis", "Systemsetup1"}) {
        QAction* a = action(command);
        ASSERT_TRUE(a) << command;
        EXPECT_FALSE(a->isEnabled() && a->isVisible()) << command;
        w->commands().run(QString::fromLatin1(command));
    }
    EXPECT_EQ(prompts.messages.size(), shown) << prompts.texts().join(u'\n').toStdString();
    // The Edit menu of the property panels, from which records are added, stays greyed, and its commands are
    // refused when run by name: no "New record" window opens and no property is added.
    panel(mainwindow::panel::Properties);
    QMenu* edit = w->menu(QStringLiteral("Edit"));
    ASSERT_TRUE(edit);
    EXPECT_FALSE(edit->menuAction()->isEnabled());
    ASSERT_FALSE(edit->actions().isEmpty());
    const QString addProperty = edit->actions().first()->objectName();
    ASSERT_FALSE(addProperty.isEmpty());
    EXPECT_EQ(w->commands().handlerOf(edit->actions().first()), "AddClick");
    const qint64 properties = cell("SELECT COUNT(*) FROM property").toInteger();
    w->commands().run(addProperty);
    EXPECT_EQ(prompts.messages.size(), shown) << prompts.texts().join(u'\n').toStdString();
    EXPECT_EQ(cell("SELECT COUNT(*) FROM property").toInteger(), properties);

    // The task and people Edit menus stay usable: he adds a buyer of his own through "Add a buyer".
    for (const auto& [panelIndex, menuName] :
        {std::pair {mainwindow::panel::Tasks, "Tasks"}, std::pair {mainwindow::panel::Buyers, "Editc"}}) {
        panel(panelIndex);
        QMenu* usable = w->menu(QString::fromLatin1(menuName));
        ASSERT_TRUE(usable) << menuName;
        EXPECT_TRUE(usable->menuAction()->isEnabled()) << menuName;
        if (panelIndex == mainwindow::panel::Tasks) {
            QAction* newTask = action("Addaction1");
            ASSERT_TRUE(newTask);
            EXPECT_TRUE(newTask->isEnabled() && newTask->isVisible());
        }
    }
    QAction* addBuyer = action("MenuItem35");
    ASSERT_TRUE(addBuyer);
    EXPECT_TRUE(addBuyer->isEnabled() && addBuyer->isVisible());
    EXPECT_EQ(addBuyer->text(), "Add a buyer");
    bool entered = false;
    prompts.dialogs[QStringLiteral("TNewbuyerDlg")] = [&](QDialog* d) {
        entered = true;
        typeInto(d, "Edit1", "FOSTER, SAM'S NEW BUYER");
        typeInto(d, "Edit14", "0412 000 111");
        typeInto(d, "Edit17", "300000");
        typeInto(d, "Edit16", "450000");
        menu(d, "Saveexit1");
    };
    w->commands().run(QStringLiteral("MenuItem35"));
    EXPECT_TRUE(entered);
    const qint64 added = cell("SELECT NAMEID FROM name WHERE \"NAME 1\" = 'FOSTER, SAM''S NEW BUYER'").toInteger();
    ASSERT_GT(added, 0) << prompts.texts().join(u'\n').toStdString();
    EXPECT_EQ(cell("SELECT BUDGETLOW || '-' || BUDGET FROM buyer WHERE NAMEID = ?", {added}).toText(), "300000-450000");

    // The owners are never kept to his own: Jo's client shows in the Owners panel's find.
    panel(mainwindow::panel::Owners);
    prompts.inputs = {QStringLiteral("GRANT")};
    clickItem(mainwindow::panel::Owners, 0, 6); // "Surname"
    EXPECT_EQ(listed(mainwindow::ListKind::Owners, "NAMEID"), QList<qint64> {61});
}

} // namespace q::test
