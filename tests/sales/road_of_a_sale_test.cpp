// The road of a sale through the real windows, as a person goes it: a listing picked in the Listings panel, its
// "Sales wizard" item, every stage of the sale with the wizard's buttons, the new owner window and the contract
// window typed into, each letter printed and filed; then the Sales panel's "Settlement wizard" and its letters.
#include "contacts_diary/people/new_owner_window.h"
#include "mainwindow/lists/list_grid.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "sales/contract/contract_window.h"
#include "sales/wizard/settlement_page.h"
#include "wizard_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace q::test {

namespace {

struct RoadOfASale : WizardFixture {
    RoadOfASale()
    {
        rep(1, 0, "Jane Citizen");
        // Two listings; 12 Smith Street, listed by Jane, had a contract that fell over.
        exec("INSERT INTO property (ID, NAMEID, NUMBER, STREET, SUBURB, LIST, REDUCTION, LISTED, CLASS) VALUES (1, 40, "
             "?, 'ACACIA AVENUE', 'WEMBLEY', 380000, 380000, '2026-04-01', 'FOR SALE')",
            {padded("3")});
        exec("INSERT INTO property (ID, NAMEID, NUMBER, STREET, SUBURB, LIST, REDUCTION, LISTED, CLASS) VALUES (2, 50, "
             "?, 'SMITH STREET', 'BAYSWATER', 470000, 460000, '2026-03-02', 'FOR SALE')",
            {padded("12")});
        exec("INSERT INTO name (NAMEID, ID, \"NAME 1\") VALUES (40, 1, 'ACACIA, ANN')");
        exec("INSERT INTO name (NAMEID, ID, \"NAME 1\", HOME) VALUES (50, 2, 'OWNER, ALAN', '9381 1111')");
        exec("INSERT INTO mailaddr (NAMEID, FULLNAMES, DEAR, ADDRESS, SUBURB) VALUES (50, 'Mr A Owner', 'Alan', '12 "
             "Smith Street', 'BAYSWATER')");
        exec("INSERT INTO agency (ID, AGENTID, REPID) VALUES (2, 0, 1)");
        exec("INSERT INTO sett (ID, \"GROSS SELLING\", SETTLEMENT, SETTDONE) VALUES (2, 9000, '2026-04-30', 0)");
        exec("INSERT INTO clause (CLAUSEID, ID, CONDITION) VALUES (1, 2, 'Subject to finance')");
        task(1, 2, 50, "Settlement due on 12 Smith Street Bayswater");
        task(2, 2, 50, "Call about the garden");
        plan("UNDER OFFER", "Chase the deposit");
        plan("SALE", "Welcome call", "40 DAY");
    }

    QString text(const QString& sql, const QList<Value>& values = {}) { return s.data->scalar(sql, values).toText(); }
    QDate day(const QString& sql, const QList<Value>& values = {}) { return s.data->scalar(sql, values).toDate(); }
    Money money(const QString& sql) { return s.data->scalar(sql).toMoney(); }
    // The property's tasks as "text|day", in key order.
    QStringList tasks()
    {
        QStringList out;
        db::Statement st = s.data->prepare(
            "SELECT ACTIVITY || '|' || IFNULL(THISDAY, '') FROM task WHERE ID = 2 OR ID IS NULL ORDER BY DID");
        while (st.step())
            out << st.value(0).toText();
        return out;
    }
    QStringList filed() { return QDir(root.path("Previous/2")).entryList(QDir::Files, QDir::Name); }

    // A button of the wizard clicked with the mouse, which takes the focus from the box the user typed in.
    void click(const char* name)
    {
        QPushButton* b = frame()->button(QString::fromLatin1(name));
        ASSERT_TRUE(b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Typing into a box of a play window as a person does: the window in front, the box entered, its text
    // selected and typed over, and left for the contract's page tabs (or the next box), which have no rules.
    static void typeInto(QWidget* window, const char* name, const QString& typed)
    {
        QWidget* box = window->findChild<QLineEdit*>(QString::fromLatin1(name));
        QLineEdit* line = qobject_cast<QLineEdit*>(box);
        if (auto* combo = window->findChild<QComboBox*>(QString::fromLatin1(name)); !line && combo) {
            box = combo;
            line = combo->lineEdit();
        }
        ASSERT_TRUE(line) << name;
        QApplication::setActiveWindow(window);
        if (auto* pages = window->findChild<QTabWidget*>())
            for (int i = 0; i < pages->count(); ++i)
                if (pages->widget(i)->isAncestorOf(box))
                    pages->setCurrentIndex(i);
        box->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        line->selectAll();
        QTest::keyClicks(line, typed);
        if (auto* pages = window->findChild<QTabWidget*>())
            pages->tabBar()->setFocus(Qt::TabFocusReason);
        else
            box->nextInFocusChain()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
};

TEST_F(RoadOfASale, FromTheListingsSalesWizardToTheFiledSettlementLetters)
{
    w->show();
    panel(mainwindow::panel::Listings);
    pick(2);

    // The old contract is cleared only when the user agrees: declined, nothing starts.
    bool started = false;
    prompts.dialogs["ActwizDlg"] = [&](QDialog*) { started = true; };
    prompts.answers = {ui::Answer::Cancel};
    clickItem(mainwindow::panel::Listings, 4, 0); // "Sales wizard"
    EXPECT_FALSE(started);
    EXPECT_TRUE(prompts.texts().last().startsWith("There is already a contract on this property."));
    EXPECT_EQ(money("SELECT \"GROSS SELLING\" FROM sett WHERE ID = 2"), Money::whole(9000));
    EXPECT_EQ(count("SELECT COUNT(*) FROM clause"), 1);
    EXPECT_EQ(tasks().size(), 2);
    EXPECT_EQ(text("SELECT CLASS FROM property WHERE ID = 2"), "FOR SALE");

    // Agreed: the contract goes, its tasks with it, and the sales wizard runs on the property.
    prompts.answers = {ui::Answer::Ok};
    prompts.dialogs["ActwizDlg"] = [&](QDialog* d) {
        running = qobject_cast<sales::TActwizDlg*>(d);
        ASSERT_TRUE(running);
        QApplication::setActiveWindow(d);
        EXPECT_EQ(d->windowTitle(), "Sales wizard - 12 SMITH STREET");
        EXPECT_EQ(count("SELECT COUNT(*) FROM clause"), 0);
        EXPECT_EQ(tasks(), QStringList {"Call about the garden|"});
        EXPECT_TRUE(s.data->scalar("SELECT \"GROSS SELLING\" FROM sett WHERE ID = 2").isNull());

        click("Btnnext"); // the address, as the property has it
        EXPECT_EQ(edit("newaddress")->text(), "12 SMITH STREET");
        click("Btnnext"); // found: the sale details, today's, under offer
        ASSERT_EQ(running->WizardStage(), 3);
        EXPECT_EQ(day("SELECT SOLD FROM property WHERE ID = 2"), QDate(2026, 5, 29));
        EXPECT_EQ(text("SELECT CLASS FROM property WHERE ID = 2"), "UNDER OFFER");
        QTest::keyClicks(edit("saleprice"), "455000");

        click("Btnnext"); // clear diaries: the price kept, the seller's plan "UNDER OFFER" from now
        ASSERT_EQ(running->WizardStage(), 5);
        EXPECT_EQ(money("SELECT SALE FROM property WHERE ID = 2"), Money::whole(455000));
        EXPECT_EQ(text("SELECT \"CYCLE DESCRIPTION\" FROM activity WHERE ID = 2"), "UNDER OFFER");
        EXPECT_EQ(tasks(),
            (QStringList {
                "Call about the garden|", "Chase the deposit Mr A Owner of 12 SMITH STREET BAYSWATER|2026-06-01"}));
        EXPECT_EQ(count("SELECT COUNT(*) FROM buyer WHERE NAMEID = 50"), 1);

        // The purchaser; the settlement offered 30 days after the sale date falls on a Sunday, agreed for the Tuesday.
        contacts_diary::TNewOwnerDlg* owner = running->newOwner();
        ASSERT_TRUE(owner && owner->isVisible());
        EXPECT_EQ(owner->settlementDate(), QDate(2026, 6, 28));
        typeInto(owner, "Edit1", "BUYER, BEN");
        owner->setSettlementDate(QDate(2026, 6, 30));
        click("Btnnext"); // saved: a settlement to come, so the contract
        ASSERT_EQ(running->WizardStage(), 8);
        EXPECT_FALSE(running->NewOwnerOpen());
        const qint64 buyer = count("SELECT PURID FROM property WHERE ID = 2");
        EXPECT_EQ(text("SELECT \"NAME 1\" FROM name WHERE NAMEID = ?", {buyer}), "BUYER, BEN");
        EXPECT_EQ(count("SELECT NAMEID FROM property WHERE ID = 2"), 50);
        EXPECT_EQ(day("SELECT SETTLEMENT FROM sett WHERE ID = 2"), QDate(2026, 6, 30));
        const QStringList before
            = {"Call about the garden|", "Chase the deposit Mr A Owner of 12 SMITH STREET BAYSWATER|2026-06-01",
                "Offer on 12 SMITH STREET BAYSWATER|2026-05-29",
                "Arrange key exchange tomorrow on 12 SMITH STREET BAYSWATER|2026-06-29",
                "Settlement due on 12 SMITH STREET BAYSWATER|2026-06-30"};
        EXPECT_EQ(tasks(), before);

        // The contract as a person types it: the price, the settlement, the deposit and the split.
        sales::TContractDlg* contract = running->contract();
        ASSERT_TRUE(contract && contract->isVisible());
        EXPECT_EQ(contract->windowTitle(), "Contract for - 12 Smith Street Bayswater");
        typeInto(contract, "Price", "450000");
        typeInto(contract, "SettlementDate", "01/07/2026");
        typeInto(contract, "Deposit", "45000");
        typeInto(contract, "deposday", "7");
        typeInto(contract, "P1", "2.5");
        typeInto(contract, "P3", "40");
        typeInto(contract, "p5", "50");
        EXPECT_EQ(day("SELECT SETTLEMENT FROM sett WHERE ID = 2"), QDate(2026, 7, 1));
        EXPECT_EQ(day("SELECT \"DEPOSIT DATE\" FROM sett WHERE ID = 2"), QDate(2026, 6, 5));
        EXPECT_EQ(money("SELECT \"GROSS SELLING\" FROM sett WHERE ID = 2"), Money::whole(11250));
        EXPECT_EQ(money("SELECT REP1G FROM sett WHERE ID = 2"), Money::whole(4500));
        EXPECT_EQ(money("SELECT REP1 FROM sett WHERE ID = 2"), Money::whole(2250));
        EXPECT_EQ(money("SELECT COMPANYN FROM sett WHERE ID = 2"), Money::whole(9000));
        // Its dated tasks, addressed as the contract writes them; they replace the purchaser window's settlement
        // reminders, so the diary holds one set.
        EXPECT_EQ(tasks().mid(0, 3), before.mid(0, 3));
        EXPECT_EQ(tasks().mid(3),
            (QStringList {"Settlement due on 12 Smith Street Bayswater|2026-07-01",
                "Arrange key exchange tomorrow on 12 Smith Street Bayswater|2026-06-30",
                "Deposit ($ 45,000.00) due on 12 Smith Street Bayswater|2026-06-05",
                "Deposit due tomorrow for 12 Smith Street Bayswater|2026-06-04"}));

        // The sales advice from the contract as typed, printed: filed for the client, the contact logged.
        click("Btnnext");
        ASSERT_EQ(running->WizardStage(), 9);
        EXPECT_FALSE(contract->isVisible());
        EXPECT_EQ(money("SELECT SALE FROM property WHERE ID = 2"), Money::whole(450000));
        ASSERT_EQ(desk.merged, QStringList {"sales advice.docx"});
        const office::MergeTable& advice = desk.data.last();
        EXPECT_EQ(advice.value(0, "Purchaser#1"), "BUYER, BEN");
        EXPECT_EQ(advice.value(0, "Owner#1"), "OWNER, ALAN");
        EXPECT_EQ(advice.value(0, "Sale price"), "$ 450,000.00");
        EXPECT_EQ(advice.value(0, "Settlement date"), "01 July 2026");
        EXPECT_EQ(advice.value(0, "L_Rep"), "Jane Citizen");
        click("Btnprint");
        ASSERT_EQ(filed().size(), 1);
        EXPECT_TRUE(filed()[0].endsWith("Mailed [sales advice].docx"));
        EXPECT_EQ(day("SELECT \"LAST CONTACT\" FROM activity WHERE ID = 2"), QDate(2026, 5, 29));
        EXPECT_TRUE(text("SELECT \"ACTIVITY NOTES\" FROM notes WHERE ID = 2").contains("Mailed [sales advice]"));

        // The six letters to the parties, each printed with "Print mail".
        for (int stage = 10; stage <= 15; ++stage) {
            click("Btnnext");
            ASSERT_EQ(running->WizardStage(), stage);
            click("Btnmail");
        }
        EXPECT_EQ(desk.merged.mid(1),
            (QStringList {"acceptance purchaser.docx", "Conjuncting selling agent agreement.docx",
                "instruct purchaser settlement agent.docx", "acceptance vendor.docx",
                "Conjuncting listing agent agreement.docx", "instruct vendor settlement agent.docx"}));
        EXPECT_EQ(filed().size(), 7);
        click("Btnnext");
        EXPECT_EQ(running->WizardStage(), 16);
        EXPECT_EQ(enabledButtons(), "Btnfin");
        click("Btnfin");
        running = nullptr;
    };
    clickItem(mainwindow::panel::Listings, 4, 0);
    ASSERT_EQ(desk.merged.size(), 7);
    const qint64 buyer = count("SELECT PURID FROM property WHERE ID = 2");

    // Settlement day: the Sales panel lists the sale, and its "Settlement wizard" settles it.
    clock.set(QDateTime(QDate(2026, 7, 1), QTime(9, 0)));
    panel(mainwindow::panel::Sales);
    pick(2);
    prompts.dialogs["ActwizDlg"] = [&](QDialog* d) {
        running = qobject_cast<sales::TActwizDlg*>(d);
        ASSERT_TRUE(running);
        QApplication::setActiveWindow(d);
        click("Btnnext"); // the settlement page
        auto* page = qobject_cast<sales::TWizsetDlg*>(running->settlementPage());
        ASSERT_TRUE(page);
        EXPECT_EQ(page->findChild<QLineEdit*>("Edit1")->text(), "B. Buyer"); // his mailing name
        typeInto(page, "VenAddress", "3 Hill Road");
        typeInto(page, "VenSuburb", "Como");

        click("Btnnext"); // settled, the plan from the settlement date, and the seller's letter
        ASSERT_EQ(running->WizardStage(), 4);
        EXPECT_EQ(count("SELECT NAMEID FROM property WHERE ID = 2"), buyer);
        EXPECT_TRUE(s.data->scalar("SELECT SETTDONE FROM sett WHERE ID = 2").toBool());
        EXPECT_EQ(text("SELECT ADDRESS || '|' || SUBURB FROM mailaddr WHERE NAMEID = 50"), "3 Hill Road|COMO");
        EXPECT_EQ(count("SELECT COUNT(*) FROM purchist WHERE NameID = ?", {buyer}), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM purchist WHERE NameID = 50 AND ID = 2"), 1);
        EXPECT_EQ(text("SELECT CLASS FROM property WHERE ID = 2"), "SOLD");
        EXPECT_EQ(count("SELECT COUNT(*) FROM task WHERE PROJECT = 'SALE' AND NAMEID = ?", {buyer}), 1);
        // The contract's tasks went with the settlement; the seller's others stay.
        EXPECT_EQ(tasks(),
            (QStringList {"Call about the garden|",
                "Chase the deposit Mr A Owner of 12 SMITH STREET BAYSWATER|2026-06-01",
                "Welcome call B. Buyer of 12 SMITH STREET BAYSWATER|2026-08-10"}));
        EXPECT_EQ(desk.merged.last(), "settled vendor.docx");
        EXPECT_EQ(desk.data.last().value(0, "Settlement date"), "01/07/2026");
        click("Btnmail");
        click("Btnnext");
        EXPECT_EQ(desk.merged.last(), "settled purchaser.docx");
        click("Btnmail");
        click("Btnnext");
        EXPECT_EQ(enabledButtons(), "Btnfin");
        click("Btnfin");
        running = nullptr;
    };
    clickItem(mainwindow::panel::Sales, 3, 1); // "Settlement wizard"
    const QStringList letters = filed();
    ASSERT_EQ(letters.size(), 9);
    EXPECT_TRUE(letters.filter("Mailed [settled vendor]").size() == 1);
    EXPECT_TRUE(letters.filter("Mailed [settled purchaser]").size() == 1);
    EXPECT_EQ(data().propertyTable.value("NAMEID").toInteger(), buyer);
}

} // namespace

} // namespace q::test
