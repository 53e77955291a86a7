// The contract's dates on the real window: the tasks that follow a date and its responsibility box, the days
// boxes, the Delete key, "Paid", unconditional and settled, as a person types and clicks them.
#include "contract_fixture.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "navigation/panels/panel_table.h"
#include "sales/contract/contract_commands.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>

namespace q::test {
namespace {

struct ContractDates : ContractFixture {
    // The sold house with its purchaser 60; the owner's and purchaser's home telephones.
    void soldWithPurchaser()
    {
        soldHouse();
        exec("UPDATE property SET PURID = 60 WHERE ID = 1");
        exec("UPDATE name SET HOME = '9381 1111' WHERE NAMEID = 50");
        exec("INSERT INTO name (NAMEID, \"NAME 1\", HOME) VALUES (60, 'Buyer', '9381 2222')");
    }
    // The property's tasks as "text|day|owner", in key order.
    QStringList tasks()
    {
        QStringList out;
        db::Statement st = s.data->prepare("SELECT ACTIVITY || '|' || IFNULL(THISDAY, '') || '|' || IFNULL(\"TASK "
                                           "OWNER\", '') FROM task WHERE ID = 1 ORDER BY DID");
        while (st.step())
            out << st.value(0).toText();
        return out;
    }
    QString keys() { return s.data->scalar("SELECT group_concat(DID) FROM task").toText(); }
    QString notes() { return s.data->scalar("SELECT \"ACTIVITY NOTES\" FROM notes WHERE ID = 1").toText(); }
    void pressDelete(const char* name)
    {
        enter(name);
        lineOf(name)->selectAll();
        QTest::keyClick(lineOf(name), Qt::Key_Delete);
        leave();
    }
    bool bell(const char* name) { return box<QLabel>(name)->isVisibleTo(dlg.get()); }
    // Empties a date box as a person may, one character at a time.
    void backspaceAway(const char* name)
    {
        enter(name);
        QLineEdit* e = lineOf(name);
        e->end(false);
        for (qsizetype n = e->text().size(); n > 0; --n)
            QTest::keyClick(e, Qt::Key_Backspace);
        leave();
    }
};

TEST_F(ContractDates, TheSettlementDateWritesItsTasksOnceAndTabbingWritesNone)
{
    soldWithPurchaser();
    openContract();
    type("SettlementDate", "01/03/2021");
    EXPECT_EQ(tasks(),
        (QStringList {"Settlement due on 12 Smith Street Bayswater|2021-03-01|Office",
            "Arrange key exchange tomorrow on 12 Smith Street Bayswater|2021-02-26|Office"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM task WHERE LETTER = '60' AND PHONE = '9381 2222' AND NAMEID = 50"), 1);
    EXPECT_TRUE(bell("BellSETTLEMENT"));

    const QString before = keys();
    for (const char* name : {"SettlementDate", "ResSettled", "Edit3", "ContractDate", "UnderOffer", "DepositDate",
             "ResDeposit", "deposday", "FinanceDate", "OptSent"}) {
        enter(name);
        leave();
    }
    EXPECT_EQ(keys(), before);

    type("ResSettled", "Ann");
    type("SettlementDate", "01/03/2021");
    EXPECT_EQ(tasks(),
        (QStringList {"Settlement due on 12 Smith Street Bayswater|2021-03-01|Ann",
            "Arrange key exchange tomorrow on 12 Smith Street Bayswater|2021-02-26|Ann"}));
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(ContractDates, TheDaysBoxSetsTheDateAndANewAmountRenamesItsTasks)
{
    soldWithPurchaser(); // sold on Friday 1 May 2026
    openContract();
    type("Deposit", "5000");
    type("deposday", "8");
    EXPECT_EQ(sett("DEPOSIT DATE").toText(), "09/05/2026");
    EXPECT_EQ(tasks(),
        (QStringList {"Deposit ($ 5,000.00) due on 12 Smith Street Bayswater|2026-05-11|Office",
            "Deposit due tomorrow for 12 Smith Street Bayswater|2026-05-08|Office"}));
    type("Deposit", "6000");
    EXPECT_EQ(tasks().value(0), "Deposit ($ 6,000.00) due on 12 Smith Street Bayswater|2026-05-11|Office");

    type("deposday", "eight");
    EXPECT_EQ(prompts.texts().value(0), "'eight' is not a valid integer value");
    EXPECT_EQ(sett("DEPOSIT DATE").toText(), "09/05/2026");

    // Paid: the reminders go, whatever their amount said, and the notes say so once.
    auto* paid = box<QCheckBox>("DepositDone");
    enter("DepositDone");
    paid->click();
    EXPECT_TRUE(tasks().isEmpty());
    EXPECT_FALSE(bell("BellDEPOSITDATE"));
    paid->click();
    paid->click();
    EXPECT_EQ(notes(), "Friday, May 29, 2026  Deposit received");
}

TEST_F(ContractDates, DeleteClearsOnlyItsOwnDateAndItsTasks)
{
    soldWithPurchaser();
    exec("INSERT INTO sett (ID, SETTDONE, EXCHANGE, SETTLEMENT, \"FINANCE SOURCE\", \"FINANCE DATE\", \"FINANCE "
         "ACTUAL DATE\") VALUES (1, 0, '2026-05-02', '2026-06-01', 'Westpac', '2026-05-20', '2026-05-18')");
    task(1, 1, 50, "Settlement due on 12 Smith Street Bayswater");
    task(2, 1, 50, "Arrange key exchange tomorrow on 12 Smith Street Bayswater");
    task(3, 1, 50, "Finance from Westpac due for 12 Smith Street Bayswater");
    task(4, 1, 50, "Finance from Westpac due in 5 days for 12 Smith Street Bayswater");
    openContract();

    pressDelete("ExchangeDate");
    EXPECT_TRUE(sett("EXCHANGE").isNull());
    EXPECT_FALSE(sett("SETTLEMENT").isNull());
    EXPECT_EQ(tasks().size(), 4);
    pressDelete("FinanceActualDate");
    EXPECT_TRUE(sett("FINANCE ACTUAL DATE").isNull());
    EXPECT_FALSE(sett("FINANCE DATE").isNull());
    EXPECT_EQ(tasks().size(), 4);

    pressDelete("SettlementDate");
    EXPECT_TRUE(sett("SETTLEMENT").isNull());
    EXPECT_EQ(tasks().size(), 2);
    pressDelete("FinanceDate");
    EXPECT_TRUE(sett("FINANCE DATE").isNull());
    EXPECT_TRUE(tasks().isEmpty());
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(ContractDates, ADateEmptiedByBackspacingTakesItsTasksAsDeleteDoes)
{
    soldWithPurchaser();
    exec("INSERT INTO sett (ID, SETTDONE, DEPOSIT) VALUES (1, 0, 5000)");
    openContract();
    type("SettlementDate", "01/06/2026");
    type("DepositDate", "11/05/2026");
    type("ContractDate", "04/05/2026");
    ASSERT_EQ(tasks().size(), 5);

    backspaceAway("DepositDate");
    EXPECT_TRUE(sett("DEPOSIT DATE").isNull());
    EXPECT_EQ(tasks().size(), 3);
    EXPECT_FALSE(bell("BellDEPOSITDATE"));
    backspaceAway("SettlementDate");
    EXPECT_TRUE(sett("SETTLEMENT").isNull());
    backspaceAway("ContractDate");
    EXPECT_TRUE(tasks().isEmpty());
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(ContractDates, UnconditionalActsOnAClickAndNoLeavesItUnticked)
{
    soldWithPurchaser();
    exec("UPDATE property SET CLASS = 'SOLD' WHERE ID = 1");
    exec("INSERT INTO sett (ID, SETTDONE, UNCONDITIONAL, DEPOSIT, \"DEPOSIT DATE\") VALUES (1, 0, 0, 5000, "
         "'2026-05-11')");
    task(1, 1, 50, "Deposit ($ 5,000.00) due on 12 Smith Street Bayswater");
    task(2, 1, 50, "Building inspection for 12 Smith Street Bayswater due today"); // a condition's own
    openContract();
    auto* unconditional = box<QCheckBox>("unconditional");
    enter("unconditional");
    leave();
    EXPECT_EQ(s.data->scalar("SELECT CLASS FROM property WHERE ID = 1").toText(), "SOLD");

    prompts.answers = {ui::Answer::No};
    enter("unconditional");
    unconditional->click();
    EXPECT_EQ(prompts.texts().value(0), "Have all the conditions on this contract been satisfied?");
    EXPECT_FALSE(unconditional->isChecked());
    EXPECT_FALSE(sett("UNCONDITIONAL").toBool());
    EXPECT_EQ(tasks().size(), 2);

    prompts.answers = {ui::Answer::Yes};
    unconditional->click();
    EXPECT_TRUE(sett("UNCONDITIONAL").toBool());
    EXPECT_TRUE(sett("DEPOSIT DATE").isNull());
    EXPECT_EQ(tasks(), (QStringList {"Building inspection for 12 Smith Street Bayswater due today||"}));
    EXPECT_EQ(notes(), "Friday, May 29, 2026  Contract conditions are satisfied");

    unconditional->click();
    EXPECT_EQ(s.data->scalar("SELECT CLASS FROM property WHERE ID = 1").toText(), "UNDER OFFER");
}

TEST_F(ContractDates, TheOfferTaskFollowsTheContractDateThereAndBack)
{
    soldWithPurchaser();
    openContract();
    type("ContractDate", "02/05/2026"); // a Saturday
    EXPECT_EQ(tasks(), (QStringList {"Offer on 12 Smith Street Bayswater|2026-05-04|Office"}));
    EXPECT_TRUE(bell("BellSOLD"));
    type("ContractDate", "01/05/2026");
    EXPECT_EQ(tasks(), (QStringList {"Offer on 12 Smith Street Bayswater|2026-05-01|Office"}));

    // After the old contract is cleared, the same date typed again is a new contract's.
    box<QAction>("Clearoldcontractdetails1")->trigger();
    ASSERT_TRUE(tasks().isEmpty());
    type("ContractDate", "01/05/2026");
    EXPECT_EQ(tasks(), (QStringList {"Offer on 12 Smith Street Bayswater|2026-05-01|Office"}));
}

TEST_F(ContractDates, SettlingSellsThePropertyAndAResponsibleShowsFromItsTask)
{
    soldWithPurchaser();
    exec("INSERT INTO sett (ID, SETTDONE, SETTLEMENT) VALUES (1, 0, '2026-06-01')");
    exec("INSERT INTO task (DID, ID, ACTIVITY, \"TASK OWNER\") VALUES (1, 1, 'Settlement due on 12 Smith Street "
         "Bayswater', 'Ann')");
    openContract();
    EXPECT_EQ(dlg->responsibilityBox("SETTLEMENT")->currentText(), "Ann");
    EXPECT_EQ(dlg->responsibilityBox("DEPOSIT DATE")->currentText(), "Office");

    enter("settled");
    box<QCheckBox>("settled")->click();
    EXPECT_EQ(s.data->scalar("SELECT CLASS FROM property WHERE ID = 1").toText(), "SOLD");
    EXPECT_TRUE(sett("SETTDONE").toBool());
    EXPECT_TRUE(tasks().isEmpty());
    EXPECT_EQ(pages()->tabText(1), "Owners details");
    EXPECT_EQ(notes(), "Friday, May 29, 2026  Contract settled");
}

TEST_F(ContractDates, ViewContractOpensTheContractOfAPropertyWithASale)
{
    soldHouse(0);
    exec("INSERT INTO notes (ID, \"ACTIVITY NOTES\") VALUES (1, 'Keys with the neighbour')");
    open();
    showProperties();
    int opened = 0;
    prompts.dialogs["ContractDlg"] = [&](QDialog* d) {
        ++opened;
        // The window notes the deposit received and writes a task for the owner.
        d->findChild<QCheckBox*>("DepositDone")->click();
        exec("INSERT INTO task (DID, ID, NAMEID, THISDAY, ACTIVITY) VALUES (9, 1, 50, '2026-06-01', 'Call the "
             "owner about the deposit')");
        d->reject();
    };
    const auto viewContract
        = [this] { w->commands().runPanelItem(navigation::panelHandler(mainwindow::panel::Sales), 2, 0); };
    viewContract();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(prompts.texts().value(0), "This property does not have a sale price OR does not have a sale date");

    exec("UPDATE property SET SALE = 400000 WHERE ID = 1");
    data().propertyTable.refresh();
    // A note typed in the main window and not yet saved.
    data().NoteTable.setValue("ACTIVITY NOTES", "Keys with the neighbour\r\nOwner away in June");
    viewContract();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM sett WHERE ID = 1"), 1);

    // Both the typed note and the window's line are kept, and the main window shows them.
    const QString both = "Keys with the neighbour\r\nOwner away in June\r\nFriday, May 29, 2026  Deposit received";
    EXPECT_EQ(data().NoteTable.value("ACTIVITY NOTES").toText(), both);
    data().postPending();
    EXPECT_EQ(s.data->scalar("SELECT \"ACTIVITY NOTES\" FROM notes WHERE ID = 1").toText(), both);
    // The owner's pending tasks are read again.
    EXPECT_EQ(mainwindow::CurrentList::keysOf(data().ClientTasks, "DID"), QList<qint64> {9});
}

} // namespace
} // namespace q::test
