// The contract window on the real main window: opening, the pages' fields, the commission split as a person
// types it, the file number, the lenders, the Edit menu and closing.
#include "contacts_diary/people/new_owner_window.h"
#include "contract_fixture.h"
#include "platform/base/textfile.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>

namespace q::test {
namespace {

struct ContractWindow : ContractFixture { };

TEST_F(ContractWindow, OpeningInsertsTheSaleRecordAndShowsTheContract)
{
    soldHouse();
    openContract();
    EXPECT_EQ(count("SELECT COUNT(*) FROM sett WHERE ID = 1"), 1);
    EXPECT_FALSE(sett("SETTDONE").isNull()); // an unknown settled state becomes false
    EXPECT_FALSE(sett("SETTDONE").toBool());
    EXPECT_EQ(dlg->windowTitle(), "Contract for - 12 Smith Street Bayswater");
    QStringList tabs;
    for (int i = 0; i < pages()->count(); ++i)
        if (pages()->isTabVisible(i))
            tabs << pages()->tabText(i);
    EXPECT_EQ(tabs,
        (QStringList {"Sales details", "Seller's details", "Purchaser's details", "Previous owner details",
            "Financial conditions", "Other conditions"}));
    EXPECT_EQ(text("Price"), "$ 400,000.00"); // two decimals while the window is open
    EXPECT_EQ(text("OwnerName1"), "Owner");
    EXPECT_EQ(dlg->DefaultResponsible(), "Office");
    EXPECT_EQ(dlg->responsibilityBox("SETTLEMENT")->currentText(), "Office");
    EXPECT_EQ(dlg->responsibilityBox("SETTLEMENT")->itemText(0), "Office");
}

TEST_F(ContractWindow, OpeningASoldContractWorksOutTheCompanyTotals)
{
    soldHouse();
    exec("INSERT INTO sett (ID, \"GROSS SELLING\", \"CONJUNCTION FEE\", \"CONJUNCTION FEE1\", COMCB, REF, REP1, REP3, "
         "REP4, REP2, SETTDONE) VALUES (1, 10000, 1000, 500, 700, 300, 2000, 1000, 0, 500, 0)");
    openContract();
    EXPECT_EQ(money("COMPANYG"), Money::whole(7500));
    EXPECT_EQ(money("COMPANYN"), Money::whole(4000));
    EXPECT_EQ(text("CompanyNet"), "$ 4,000.00");
}

TEST_F(ContractWindow, ASettledContractShowsTheOwnerWithoutAPurchaserPage)
{
    soldHouse();
    exec("INSERT INTO sett (ID, SETTDONE) VALUES (1, 1)");
    openContract();
    EXPECT_EQ(pages()->tabText(1), "Owners details");
    EXPECT_FALSE(pages()->isTabVisible(2));
    EXPECT_TRUE(box("MailingAfterGroup")->isHidden());
}

TEST_F(ContractWindow, ThePercentageBoxesSplitTheCommission)
{
    soldHouse();
    openContract();
    type("P1", "2.5"); // of the price
    EXPECT_EQ(money("GROSS SELLING"), Money::whole(10000));
    type("P2", "10");
    type("p16", "5");
    type("p7", "7");
    type("Referral", "300");
    EXPECT_EQ(money("COMPANYG"), Money::whole(7500));
    type("P3", "40");
    EXPECT_EQ(money("REP1G"), Money::whole(3000));
    type("p5", "50");
    EXPECT_EQ(money("REP1"), Money::whole(1500));
    EXPECT_EQ(money("COMPANYN"), Money::whole(6000));

    // A net before the gross: 0 and the reason.
    type("p20", "50");
    EXPECT_EQ(money("REP4"), Money());
    EXPECT_EQ(prompts.texts().value(0), "You must establish a Gross Fee for the selling rep first");
    type("P3", "forty");
    EXPECT_EQ(prompts.texts().value(1), "'forty' is not a valid number.");
    EXPECT_EQ(money("REP1G"), Money::whole(3000));
}

TEST_F(ContractWindow, DeductionsComeOffTheRepresentativesShare)
{
    soldHouse();
    exec("INSERT INTO sett (ID, \"GROSS SELLING\", REP1G, SETTDONE) VALUES (1, 10000, 3000, 0)");
    openContract();
    enter("P21");
    QTest::keyClicks(lineOf("P21"), "10");
    enter("Edit1"); // the next box, as the tab key goes
    EXPECT_EQ(text("Edit1"), "$ 300.00");
    EXPECT_EQ(money("REP1"), Money()); // nothing stored before the amount box is left
    leave();
    EXPECT_EQ(money("REP1"), Money::whole(2700));
    EXPECT_EQ(money("COMPANYN"), Money::whole(7300));

    type("Edit1", "$300");
    EXPECT_EQ(money("REP1"), Money::whole(2700));
    type("P21", "41.1522"); // 1,234.566: rounded to cents
    EXPECT_EQ(text("Edit1"), "$ 1,234.57");
    enter("Edit1");
    leave();
    EXPECT_EQ(money("REP1"), Money::parse("1765.43"));
    type("Edit1", "");
    EXPECT_EQ(money("REP1"), Money::whole(3000));

    type("Edit9", "100"); // the selling rep has no gross
    EXPECT_EQ(money("REP4"), Money());
    EXPECT_EQ(prompts.texts().value(0), "You must establish a Gross Fee for the Selling rep first");
}

TEST_F(ContractWindow, TabbingThroughChangesNothing)
{
    soldHouse();
    exec("INSERT INTO sett (ID, \"GROSS SELLING\", COMPANYG, COMPANYN, REP1G, SETTDONE) VALUES (1, 10000, 10000, "
         "10000, 3000, 0)");
    exec("INSERT INTO agency (ID) VALUES (1)");
    exec("UPDATE property SET REF1 = 7 WHERE ID = 1");
    openContract();
    const QString before = s.data
                               ->scalar("SELECT group_concat(quote(GROSS), '|') FROM (SELECT \"GROSS SELLING\" AS "
                                        "GROSS FROM sett UNION ALL SELECT COUNT(*) FROM agents UNION ALL SELECT "
                                        "COUNT(*) FROM reps UNION ALL SELECT COUNT(*) FROM bank UNION ALL SELECT "
                                        "COUNT(*) FROM setagent UNION ALL SELECT REP1 FROM sett)")
                               .toText();
    for (const char* name : {"P1", "GrossSelling", "P3", "P21", "Edit1", "p5", "venrep", "listagent", "FinanceSource",
             "VenSetAgent", "VenCONTACT", "Con1Agent"}) {
        enter(name);
        leave();
    }
    EXPECT_EQ(s.data
                  ->scalar("SELECT group_concat(quote(GROSS), '|') FROM (SELECT \"GROSS SELLING\" AS GROSS FROM "
                           "sett UNION ALL SELECT COUNT(*) FROM agents UNION ALL SELECT COUNT(*) FROM reps UNION ALL "
                           "SELECT COUNT(*) FROM bank UNION ALL SELECT COUNT(*) FROM setagent UNION ALL SELECT REP1 "
                           "FROM sett)")
                  .toText(),
        before);
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(ContractWindow, TheFileNumberIsTheNextOne)
{
    soldHouse();
    house(2, "3", "VIEW STREET", "BAYSWATER", 51);
    house(3, "4", "VIEW STREET", "BAYSWATER", 52);
    exec("UPDATE property SET REF1 = 9 WHERE ID = 2");
    exec("UPDATE property SET REF1 = 10 WHERE ID = 3"); // in number order, not as text
    openContract();
    enter("ref1");
    EXPECT_EQ(count("SELECT REF1 FROM property WHERE ID = 1"), 11);
    EXPECT_EQ(text("ref1"), "11");
}

TEST_F(ContractWindow, ANewLenderIsAddedOnceAndAnEmptyOneNever)
{
    soldHouse();
    exec("INSERT INTO bank (BANKID, NAME) VALUES (4, 'Westpac')");
    openContract();
    enter("FinanceSource");
    EXPECT_EQ(box<QComboBox>("FinanceSource")->itemText(0), "Westpac");
    type("FinanceSource", "WESTPAC");
    EXPECT_EQ(count("SELECT COUNT(*) FROM bank"), 1);
    EXPECT_EQ(sett("FINANCE SOURCE").toText(), "Westpac"); // the list completes the name it has
    type("OptFinanceSource", "Home Lenders");
    EXPECT_EQ(count("SELECT COUNT(*) FROM bank WHERE BANKID = 5 AND NAME = 'Home Lenders'"), 1);
    type("OptFinanceSource", "");
    EXPECT_EQ(count("SELECT COUNT(*) FROM bank"), 2);
    EXPECT_TRUE(sett("OPTFINANCE SOURCE").isNull());
}

TEST_F(ContractWindow, ExitAsksTwiceBeforeItDeletesTheContract)
{
    soldHouse();
    exec("INSERT INTO sett (ID, DEPOSIT, SETTDONE) VALUES (1, 5000, 0)");
    openContract();
    prompts.answers = {ui::Answer::No, ui::Answer::No};
    dlg->Exit1Click();
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(money("DEPOSIT"), Money::whole(5000));
    prompts.answers = {ui::Answer::Cancel};
    dlg->Exit1Click();
    EXPECT_TRUE(dlg->isVisible());
    prompts.answers = {ui::Answer::No, ui::Answer::Yes};
    dlg->Exit1Click();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM sett WHERE ID = 1"), 0);
}

TEST_F(ContractWindow, ExitAndSaveKeepsWhatWasTyped)
{
    soldHouse();
    openContract();
    enter("Deposit");
    QTest::keyClicks(lineOf("Deposit"), "5000");
    box<QAction>("Exitandsave1")->trigger();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(money("DEPOSIT"), Money::whole(5000));
}

TEST_F(ContractWindow, WhatIsTypedLastIsSavedByTheMenusAndEveryWayOfClosing)
{
    soldHouse();
    exec("INSERT INTO sett (ID, \"GROSS SELLING\", COMPANYG, REP1G, REP4G, SETTDONE) VALUES (1, 10000, 10000, 3000, "
         "2000, 0)");
    exec("INSERT INTO agency (ID, SELLAID) VALUES (1, 0)");
    openContract();
    // The Print menu reads the record as it stands: the deduction typed last is in it, and the company's net.
    enter("Edit1");
    QTest::keyClicks(lineOf("Edit1"), "500");
    Q_EMIT dlg->printMenu()->aboutToShow();
    EXPECT_EQ(money("REP1"), Money::whole(2500));
    EXPECT_EQ(money("COMPANYN"), Money::whole(7500));
    EXPECT_EQ(QApplication::focusWidget(), lineOf("Edit1")); // the focus stays
    leave();
    EXPECT_EQ(money("REP1"), Money::whole(2500)); // and leaving it after runs nothing twice

    // A deduction percentage fills its amount box, which the close then stores.
    enter("P23");
    QTest::keyClicks(lineOf("P23"), "10");
    dlg->close();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(money("REP4"), Money::whole(1800));

    // A new representative typed last, and "Exit and save".
    openContract();
    enter("purrep");
    QTest::keyClicks(lineOf("purrep"), "Kim Vale");
    box<QAction>("Exitandsave1")->trigger();
    EXPECT_EQ(count("SELECT COUNT(*) FROM reps WHERE REP = 'Kim Vale' AND AGENTID = 0"), 1);
    EXPECT_EQ(sett("PURREP").toInteger(), agency("SELLREPID").toInteger());
    EXPECT_FALSE(sett("PURREP").isNull());

    // A net percentage typed last, and "Exit" answered Yes.
    openContract();
    enter("p5");
    QTest::keyClicks(lineOf("p5"), "50");
    prompts.answers = {ui::Answer::Yes};
    dlg->Exit1Click();
    EXPECT_EQ(money("REP1"), Money::whole(1500));
    EXPECT_EQ(money("COMPANYN"), Money::whole(6700));
}

TEST_F(ContractWindow, WithoutAPurchaserThePurchaserPageShowsNobody)
{
    soldHouse();
    exec("INSERT INTO name (NAMEID, \"NAME 1\") VALUES (NULL, 'Nameless')");
    openContract();
    EXPECT_TRUE(dlg->NamePurchaser().isEmpty());
    EXPECT_EQ(text("PurName1"), "");
}

TEST_F(ContractWindow, ThePurchaserWindowSettlesFromTheSettlementDateAndThePreviousOwnersFollow)
{
    soldHouse();
    exec("INSERT INTO sett (ID, SETTLEMENT, SETTDONE) VALUES (1, '2026-05-20', 0)");
    exec("INSERT INTO cycle (NAME, ACTION, ACTIVITY, CONTACT) VALUES ('SALE', 'Phone', 'Welcome call', '40 DAY')");
    for (const char* file : {"SUBURBS.TXT", "mailSuburbs.TXT", "source.TXT", "mysuburbs.txt"})
        writeTextLines(root.path(QStringLiteral("text files/") + QString::fromLatin1(file)), {"BAYSWATER"});
    // Earlier owners in the order they were recorded, not the newest first.
    exec("INSERT INTO name (NAMEID, \"NAME 1\") VALUES (70, 'Later'), (71, 'Earlier')");
    exec("INSERT INTO purchist (HISTORYID, NAMEID, BOUGHT, ID) VALUES (9, 71, '2001-01-01', 1), (3, 70, '2015-01-01', "
         "1), (4, 70, '2015-01-01', 2)");
    openContract();
    auto* grid = box<QAbstractItemView>("PreviousOwners");
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "Earlier");
    EXPECT_EQ(grid->model()->index(1, 0).data().toString(), "Later");

    prompts.dialogs["NewOwnerDlg"] = [this](QDialog* d) {
        auto* owner = static_cast<contacts_diary::TNewOwnerDlg*>(d);
        owner->setSettlementDate(QDate(2026, 5, 20)); // passed: the sale settles
        d->findChild<QLineEdit*>("Edit1")->setText(QStringLiteral("WHITE, AMY"));
        owner->SaveExit();
        // An earlier owner recorded meanwhile.
        exec("INSERT INTO name (NAMEID, \"NAME 1\") VALUES (90, 'Meanwhile')");
        exec("INSERT INTO purchist (HISTORYID, NAMEID, BOUGHT, ID) VALUES (20, 90, '1990-01-01', 1)");
    };
    dlg->Enternewpurchaserdetails1Click();
    // The sale plan starts on the contract's settlement date (today only when it has none).
    EXPECT_EQ(sett("SETTLEMENT").toDate(), QDate(2026, 5, 20));
    EXPECT_EQ(s.data->scalar("SELECT THISDAY FROM task WHERE PROJECT = 'SALE'").toDate(), QDate(2026, 6, 29));
    ASSERT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "Earlier");
    EXPECT_EQ(grid->model()->index(2, 0).data().toString(), "Meanwhile");
}

TEST_F(ContractWindow, ClearingTheOldContractLeavesTheListingSideAndOtherSales)
{
    soldHouse();
    house(2, "3", "VIEW STREET", "BAYSWATER", 50);
    exec("INSERT INTO sett (ID, DEPOSIT, SETTDONE) VALUES (1, 5000, 0)");
    exec("INSERT INTO agency (ID, AGENTID, REPID, SELLAID, SELLREPID, SELLAGENT1, SELLREP1) VALUES (1, 0, 3, 4, 5, 6, "
         "7)");
    task(1, 1, 50, "Offer on 12 Smith Street Bayswater");
    task(2, 2, 50, "Offer on 3 View Street Bayswater");
    openContract();
    box<QAction>("Clearoldcontractdetails1")->trigger();
    EXPECT_TRUE(sett("DEPOSIT").isNull());
    EXPECT_EQ(count("SELECT COUNT(*) FROM agency WHERE ID = 1 AND AGENTID = 0 AND REPID = 3 AND SELLAID IS NULL AND "
                    "SELLREPID IS NULL AND SELLAGENT1 IS NULL AND SELLREP1 IS NULL"),
        1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM task"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM property WHERE ID = 1 AND SOLD IS NULL AND SALE IS NULL"), 1);
    EXPECT_TRUE(data().propertyTable.value("SALE").isNull());
    EXPECT_EQ(text("Price"), "");
}

TEST_F(ContractWindow, TheEditMenuHoldsThePurchaserDetailsEntry)
{
    soldHouse();
    openContract();
    QAction* details = dlg->editPurchaserDetailsAction();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->objectName(), "Editpurchaserdetails1");
    EXPECT_TRUE(details->isEnabled());
    dlg.reset();
    openContract(sales::TContractDlg::Mode::Wizard);
    EXPECT_EQ(dlg->editPurchaserDetailsAction(), nullptr);
    EXPECT_EQ(dlg->findChild<QMenuBar*>(), nullptr);
    // Below the wizard on a 1366 x 768 screen: the pages scroll rather than hold the window up.
    EXPECT_LE(dlg->minimumSizeHint().height(), 520);
    EXPECT_LE(dlg->minimumHeight(), 520);
}

} // namespace
} // namespace q::test
