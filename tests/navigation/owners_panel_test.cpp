// The Owners panel's finds: whom each lists, the absentee owners' window, the salespeople's owners, what a cancel
// and an empty result leave, and that what a person types is only ever searched for.
#include "navigation_fixture.h"

#include <QLineEdit>

using namespace q;
using namespace q::mainwindow;

namespace {

struct OwnersPanel : test::NavigationFixture {
    OwnersPanel()
    {
        // Person n hangs on property n; property 9 has no suburb, and its owner is never listed.
        owner(1, "SMITH, JOHN", "WEMBLEY", "john@mail.au", "9381 1111");
        owner(2, "JONES, MARY", "FLOREAT", "Mary@mail.au", "0411 111 222");
        owner(3, "smithers, ann", "WEMBLEY", {}, {});
        owner(4, {}, "WEMBLEY", "jo@mail.au", "9381 2222"); // no first name line
        owner(9, "SMITH, NOSUBURB", {}, "john@mail.au", "9381 1111");
        exec("UPDATE name SET WORK = '9381 1111' WHERE NAMEID = 2"); // a work number is not searched
    }
    void owner(int id, const Value& name1, const Value& suburb, const Value& email, const Value& home)
    {
        exec("INSERT INTO property (ID, NAMEID, NUMBER, STREET, SUBURB) VALUES (?, ?, '1', 'Hay Street', ?)",
            {id, id, suburb});
        exec("INSERT INTO name (NAMEID, ID, \"NAME 1\", EMAIL, HOME) VALUES (?, ?, ?, ?, ?)",
            {id, id, name1, email, home});
    }
    void find(int item) { click(mainwindow::panel::Owners, 0, item); }
    QList<qint64> owners() { return listed(ListKind::Owners); }
};

TEST_F(OwnersPanel, TypedFindsByEmailPhoneAndSurname)
{
    open();
    panel(mainwindow::panel::Owners);
    prompts.inputs = {QString("jo")};
    find(3);
    EXPECT_EQ(owners(), (QList<qint64> {4, 1})); // the beginning; no first name line is needed here
    EXPECT_EQ(caption(CentrePanel::Owners), "Email address - jo");
    EXPECT_EQ(w->frontPanel(), CentrePanel::Owners);
    EXPECT_EQ(lists().countText(), "2 Records");
    EXPECT_EQ(lists().kind(), ListKind::Owners);

    prompts.inputs = {QString("mary")};
    find(3);
    EXPECT_TRUE(owners().isEmpty()); // letter case counts

    prompts.inputs = {QString("1111")};
    find(5);
    EXPECT_EQ(owners(), (QList<qint64> {1})); // the home number only

    // Upper case or as typed, in either name line.
    prompts.inputs = {QString("smith")};
    find(6);
    EXPECT_EQ(owners(), (QList<qint64> {1, 3}));
    EXPECT_EQ(caption(CentrePanel::Owners), "Surname - smith");
}

TEST_F(OwnersPanel, PlansCategoriesOurOwnersAndTheSalespeoplesOwners)
{
    pickList("source.txt", {"Investor", "Local"});
    exec("INSERT INTO activity (ID, NAMEID, SOURCE, \"ACTION PLAN 1\") VALUES (1, 1, 'Investor, Local', 'Sale')");
    exec("INSERT INTO activity (ID, NAMEID, SOURCE) VALUES (2, 3, 'Investor')"); // plan of 3, category of 2
    exec("UPDATE activity SET \"CYCLE DESCRIPTION\" = 'SALE' WHERE ID = 2");
    exec("INSERT INTO agency (ID, AGENTID, LISTAGENT1, SELLAID) VALUES (1, 5, 0, NULL), (2, 5, 5, 5), (3, 5, 5, 0)");
    exec("INSERT INTO agency (ID, SELLAGENT1) VALUES (4, 0)"); // owner 4 has no first name line
    rep(7, 0, "BROWN, TOM");
    exec("UPDATE name SET RESPONSIBLEREPID = 7 WHERE NAMEID IN (2, 4, 9)");
    open();
    panel(mainwindow::panel::Owners);

    choosePlan("sale");
    find(1);
    EXPECT_EQ(owners(), (QList<qint64> {1, 3})); // the plan through the owner's NAMEID
    EXPECT_EQ(caption(CentrePanel::Owners), "Action plan - SALE");
    choosePlan("x' OR '1'='1");
    find(1);
    EXPECT_TRUE(owners().isEmpty());

    tick({"Investor", "Local"});
    find(2);
    EXPECT_EQ(owners(), (QList<qint64> {1})); // every category, through the property
    tick({"Investor"});
    find(2);
    EXPECT_EQ(owners(), (QList<qint64> {2, 1}));
    EXPECT_EQ(caption(CentrePanel::Owners), "Category - Investor");

    find(4);
    EXPECT_EQ(owners(), (QList<qint64> {1, 3}));
    EXPECT_EQ(caption(CentrePanel::Owners), "Our owners");

    ASSERT_EQ(items(mainwindow::panel::Owners, 1), QStringList {"Brown, Tom"});
    click(mainwindow::panel::Owners, 1, 0);
    EXPECT_EQ(owners(), (QList<qint64> {2}));
    EXPECT_EQ(caption(CentrePanel::Owners), "Brown, Tom");
}

TEST_F(OwnersPanel, CancelShowsTheMessagePanelAndNothingFoundSaysSo)
{
    open();
    panel(mainwindow::panel::Owners);
    prompts.inputs = {std::nullopt};
    find(6);
    EXPECT_EQ(prompts.texts(), QStringList {"Enter the surname"}); // the input box, and no message
    EXPECT_EQ(w->frontPanel(), CentrePanel::Message);

    // Typed quotes, SQL and wildcards are only searched for.
    for (const char* typed : {"x' OR 1=1 --", "\" OR \"\"=\"", "%", "N.\"NAME 1\""}) {
        prompts.inputs = {QString::fromLatin1(typed)};
        find(6);
        EXPECT_TRUE(owners().isEmpty()) << typed;
        EXPECT_EQ(lastMessage(), "No owners could be found") << typed;
        EXPECT_EQ(w->frontPanel(), CentrePanel::Message);
        EXPECT_EQ(lists().countText(), "");
    }
}

TEST_F(OwnersPanel, TheAbsenteeOwnersWindowFillsTheListAndItsCancelFindsNobody)
{
    exec("UPDATE property SET ABSENT = 1 WHERE ID IN (2, 3, 9)");
    exec("UPDATE property SET BDA = 'COAST' WHERE ID = 3");
    open();
    panel(mainwindow::panel::Owners);
    prompts.dialogs["absDlg"] = [](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Absentee owners");
        d->findChild<QLineEdit*>("suburb")->setText("wem, flo");
        d->findChild<QLineEdit*>("BDA")->setText("coast,");
        d->findChild<QPushButton*>("Btnsearch")->click();
    };
    find(0);
    EXPECT_EQ(owners(), (QList<qint64> {3}));
    EXPECT_EQ(caption(CentrePanel::Owners), "Absentee owners");
    EXPECT_EQ(lists().countText(), "1 Records");

    // A cancel: the message over the list, then the message panel; the list is closed, not hidden.
    std::optional<CentrePanel> frontAtMessage;
    prompts.onMessage = [&](const ui::ScriptedPrompts::Shown&) { frontAtMessage = w->frontPanel(); };
    prompts.dialogs["absDlg"] = [](QDialog* d) { d->findChild<QPushButton*>("BtnCancel")->click(); };
    find(0);
    EXPECT_EQ(lastMessage(), "No owners could be found");
    EXPECT_EQ(frontAtMessage, CentrePanel::Owners);
    EXPECT_EQ(w->frontPanel(), CentrePanel::Message);
    EXPECT_EQ(lists().countText(), "");
    EXPECT_EQ(lists().kind(), ListKind::Owners);
    EXPECT_TRUE(owners().isEmpty());
    EXPECT_EQ(currentPerson(w->context()), std::nullopt);

    // A search that finds nobody ends the same way.
    prompts.inputs = {QString("smith")};
    find(6);
    ASSERT_EQ(owners(), (QList<qint64> {1, 3}));
    frontAtMessage.reset();
    prompts.inputs = {QString("nobody")};
    find(6);
    EXPECT_EQ(frontAtMessage, CentrePanel::Owners);
    EXPECT_EQ(w->frontPanel(), CentrePanel::Message);
}

} // namespace
