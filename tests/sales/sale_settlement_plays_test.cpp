// The sale and settlement plays walked through the real wizard: Next, Back and Skip as a person presses them.
#include "contacts_diary/people/new_owner_window.h"
#include "platform/ui/binding.h"
#include "sales/contract/contract_window.h"
#include "sales/wizard/settlement_page.h"
#include "wizard_fixture.h"

#include <QApplication>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace q::test {

namespace {

struct SalePlays : WizardFixture {
    SalePlays()
    {
        house(1, padded("12"), "SMITH STREET", "BAYSWATER", 50);
        exec("INSERT INTO agency (ID) VALUES (1)");
        exec("INSERT INTO mailaddr (NAMEID, FULLNAMES, ADDRESS, SUBURB) VALUES (50, 'Mr A Owner', '12 Smith Street', "
             "'BAYSWATER')");
        plan("UNDER OFFER", "Chase the deposit");
        plan("SALE", "Welcome call", "40 DAY");
        current(1);
    }
    QString text(const QString& sql) { return s.data->scalar(sql).toText(); }
    QDate day(const QString& sql) { return s.data->scalar(sql).toDate(); }
    Money money(const QString& sql) { return s.data->scalar(sql).toMoney(); }
    template <class T> T* in(QWidget* window, const char* name)
    {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    // The purchaser typed into the new owner window of stage 5.
    void purchaser(const QString& name)
    {
        contacts_diary::TNewOwnerDlg* owner = wiz->newOwner();
        ASSERT_TRUE(owner);
        in<QLineEdit>(owner, "Edit1")->setText(name);
    }
};

TEST_F(SalePlays, ASaleRecordsTodayKeepsTheEarlierSaleOnceAndLeadsToTheContractAndItsLetters)
{
    exec("UPDATE property SET SOLD = '2020-03-01', SALE = 350000 WHERE ID = 1");
    current(1);
    start(sales::Play::Sale);
    next(2); // the address unchanged: the sale details
    ASSERT_EQ(wiz->WizardStage(), 3);
    // The earlier sale is in the history as soon as today's overwrites it.
    EXPECT_EQ(day("SELECT SOLD FROM property WHERE ID = 1"), QDate(2026, 5, 29));
    EXPECT_EQ(text("SELECT CLASS FROM property WHERE ID = 1"), "UNDER OFFER");
    EXPECT_EQ(day("SELECT SOLD1 FROM property WHERE ID = 1"), QDate(2020, 3, 1));
    EXPECT_EQ(money("SELECT SALE1 FROM property WHERE ID = 1"), Money::whole(350000));
    auto* price = in<QLineEdit>(wiz.get(), "saleprice");
    price->setText("$420,000");
    price->setModified(true);
    Q_EMIT price->editingFinished();

    // Back and on again takes neither today's sale nor the typed price for an earlier one.
    press("Btnback");
    ASSERT_EQ(wiz->WizardStage(), 1);
    next();
    EXPECT_EQ(count("SELECT COUNT(*) FROM property WHERE ID = 1 AND SOLD2 IS NULL AND SALE2 IS NULL"), 1);
    EXPECT_EQ(money("SELECT SALE1 FROM property WHERE ID = 1"), Money::whole(350000));

    next(); // clear diaries: the UNDER OFFER plan, the seller kept as a buyer; then the purchaser
    EXPECT_EQ(money("SELECT SALE FROM property WHERE ID = 1"), Money::whole(420000));
    EXPECT_EQ(text("SELECT \"CYCLE DESCRIPTION\" FROM activity WHERE ID = 1"), "UNDER OFFER");
    EXPECT_EQ(count("SELECT COUNT(*) FROM task WHERE ID = 1 AND PROJECT = 'UNDER OFFER'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM buyer WHERE NAMEID = 50"), 1);
    ASSERT_EQ(wiz->WizardStage(), 5);
    ASSERT_TRUE(wiz->NewOwnerOpen());
    EXPECT_EQ(wiz->newOwner()->settlementDate(), QDate(2026, 6, 28)); // 30 days after the contract date
    purchaser("BUYER, BEN");

    next(); // a future settlement: no stage 7, the contract window
    ASSERT_EQ(wiz->WizardStage(), 8);
    EXPECT_FALSE(wiz->NewOwnerOpen());
    const qint64 buyer = count("SELECT PURID FROM property WHERE ID = 1");
    EXPECT_EQ(s.data->scalar("SELECT \"NAME 1\" FROM name WHERE NAMEID = ?", {buyer}).toText(), "BUYER, BEN");
    sales::TContractDlg* contract = wiz->contract();
    ASSERT_TRUE(contract && contract->isVisible());

    next(); // the sales advice, from the contract's record
    EXPECT_FALSE(contract->isVisible());
    EXPECT_EQ(desk.merged, QStringList {"sales advice.docx"});
    EXPECT_EQ(desk.data.last().records.size(), 1);
    EXPECT_TRUE(QFile::exists(program.filePath("merge.csv")));

    // Back to the contract shows the one window there is.
    press("Btnback");
    EXPECT_EQ(wiz->WizardStage(), 8);
    EXPECT_EQ(wiz->contract(), contract);
    EXPECT_EQ(wiz->findChildren<sales::TContractDlg*>().size(), 1);

    next();
    EXPECT_EQ(desk.merged.size(), 2);
    // Skipping the purchaser's letter: the next one still writes the contract's record of its own.
    QFile::remove(program.filePath("merge.dat"));
    press("Btnskip");
    ASSERT_EQ(wiz->WizardStage(), 11);
    EXPECT_EQ(desk.merged.last(), "Conjuncting selling agent agreement.docx");
    EXPECT_TRUE(QFile::exists(program.filePath("merge.dat")));
    next(4);
    EXPECT_EQ(desk.merged.mid(3),
        (QStringList {"instruct purchaser settlement agent.docx", "acceptance vendor.docx",
            "Conjuncting listing agent agreement.docx", "instruct vendor settlement agent.docx"}));
    next();
    EXPECT_EQ(enabledButtons(), "Btnfin");
}

TEST_F(SalePlays, ASalePlayStartedAgainFilesTheEarlierSaleOnlyOnce)
{
    exec("UPDATE property SET SOLD = '2020-03-01', SALE = 350000 WHERE ID = 1");
    current(1);
    start(sales::Play::Sale);
    next(3); // today's sale, its price saved at the clear diaries stage
    ASSERT_EQ(wiz->WizardStage(), 5);
    press("Btnfin"); // abandoned
    wiz.reset();

    current(1);
    start(sales::Play::Sale);
    next(2);
    ASSERT_EQ(wiz->WizardStage(), 3);
    EXPECT_EQ(day("SELECT SOLD1 FROM property WHERE ID = 1"), QDate(2020, 3, 1));
    EXPECT_EQ(count("SELECT COUNT(*) FROM property WHERE ID = 1 AND SOLD2 IS NULL AND SALE2 IS NULL"), 1);
    press("Btnfin");
    wiz.reset();

    // Once the play's sale is no longer under offer (settled, or the contract cleared), it is a sale of its own.
    exec("UPDATE property SET CLASS = 'SOLD', SALE = 420000 WHERE ID = 1");
    current(1);
    start(sales::Play::Sale);
    next(2);
    EXPECT_EQ(day("SELECT SOLD1 FROM property WHERE ID = 1"), QDate(2026, 5, 29));
    EXPECT_EQ(money("SELECT SALE1 FROM property WHERE ID = 1"), Money::whole(420000));
    EXPECT_EQ(day("SELECT SOLD2 FROM property WHERE ID = 1"), QDate(2020, 3, 1));
}

TEST_F(SalePlays, ThePlayWindowsStandAtTheirPlaceAndEndAboveTheWizardsButtons)
{
    start(sales::Play::Sale);
    wiz->setGeometry(200, 130, 1100, 560);
    QApplication::processEvents();
    next(3);
    contacts_diary::TNewOwnerDlg* owner = wiz->newOwner();
    ASSERT_TRUE(owner);
    const int buttons = wiz->button("Btnnext")->mapToGlobal(QPoint(0, 0)).y();
    EXPECT_EQ(owner->pos(), wiz->frameGeometry().topLeft() + QPoint(10, 60));
    EXPECT_LT(owner->frameGeometry().bottom(), buttons);
    purchaser("BUYER, BEN");
    next();
    ASSERT_EQ(wiz->WizardStage(), 8);
    EXPECT_EQ(wiz->contract()->pos(), wiz->frameGeometry().topLeft() + QPoint(10, 50));
    EXPECT_LT(wiz->contract()->frameGeometry().bottom(), buttons);
}

TEST_F(SalePlays, ARefusedPurchaserKeepsThePlayAtTheWindowAsTypedAndNextSavesAgain)
{
    start(sales::Play::Sale);
    next(3);
    ASSERT_EQ(wiz->WizardStage(), 5);
    contacts_diary::TNewOwnerDlg* owner = wiz->newOwner();
    purchaser("BUYER, BEN");
    owner->setSettlementDate(QDate(2026, 7, 15));
    exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON name BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    next();
    EXPECT_TRUE(prompts.texts().last().contains("disk full"));
    EXPECT_EQ(wiz->WizardStage(), 5);
    EXPECT_TRUE(stageLabel(5)->font().bold());
    EXPECT_EQ(wiz->newOwner(), owner);
    EXPECT_TRUE(owner->isVisible());
    EXPECT_EQ(in<QLineEdit>(owner, "Edit1")->text(), "BUYER, BEN");
    EXPECT_EQ(owner->settlementDate(), QDate(2026, 7, 15));
    EXPECT_EQ(enabledButtons(), "Btnback Btnstart Btnnext Btnfin");
    EXPECT_TRUE(s.data->scalar("SELECT PURID FROM property WHERE ID = 1").isNull());

    exec("DROP TRIGGER refuse");
    next();
    EXPECT_EQ(wiz->WizardStage(), 8);
    EXPECT_EQ(text("SELECT N.\"NAME 1\" FROM name N, property P WHERE N.NAMEID = P.PURID AND P.ID = 1"), "BUYER, BEN");
    EXPECT_EQ(day("SELECT SETTLEMENT FROM sett WHERE ID = 1"), QDate(2026, 7, 15));
}

TEST_F(SalePlays, ASettlementDateThatHasPassedSettlesAtOnceAndEndsWithTheSalePlan)
{
    start(sales::Play::Sale);
    next(3);
    ASSERT_EQ(wiz->WizardStage(), 5);
    purchaser("BUYER, BEN");
    wiz->newOwner()->setSettlementDate(QDate(2026, 5, 20));
    prompts.answers = {ui::Answer::Yes, ui::Answer::Yes};
    next();
    EXPECT_EQ(wiz->WizardStage(), 7);
    const qint64 buyer = count("SELECT NAMEID FROM property WHERE ID = 1");
    EXPECT_NE(buyer, 50);
    EXPECT_EQ(text("SELECT CLASS FROM property WHERE ID = 1"), "SOLD");
    EXPECT_EQ(count("SELECT COUNT(*) FROM task WHERE PROJECT = 'SALE' AND NAMEID = ?", {buyer}), 1);
    EXPECT_FALSE(wiz->contract());
    EXPECT_TRUE(desk.merged.isEmpty());
    EXPECT_EQ(enabledButtons(), "Btnfin");
}

// The windows that a modal window blocks, as Qt tells them.
struct BlockedWindows : QObject {
    QSet<QObject*> windows;
    BlockedWindows() { QApplication::instance()->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowBlocked)
            windows.insert(watched);
        else if (event->type() == QEvent::WindowUnblocked)
            windows.remove(watched);
        return false;
    }
};

struct SettlementPlay : SalePlays {
    SettlementPlay()
    {
        exec("INSERT INTO name (NAMEID, \"NAME 1\") VALUES (60, 'BUYER, BEN')");
        exec("INSERT INTO mailaddr (NAMEID, FULLNAMES, DEAR, CAREOF, ADDRESS, SUBURB, COUNTRY) "
             "VALUES (60, 'Mr B Buyer', 'Ben', 'Smith Legal', '1 Rose Ave', 'PERTH', 'Australia')");
        exec("UPDATE property SET PURID = 60, SALE = 400000, SOLD = '2026-05-01' WHERE ID = 1");
        exec("INSERT INTO sett (ID, SETTLEMENT) VALUES (1, '2026-06-30')");
        exec("INSERT INTO task (DID, ID, NAMEID, ACTIVITY) VALUES (1, 1, 50, 'Settlement due on 12 Smith Street')");
        current(1);
    }
    sales::TWizsetDlg* page() { return qobject_cast<sales::TWizsetDlg*>(wiz->settlementPage()); }
};

TEST_F(SettlementPlay, SettlesOnceAppliesTheSalePlanFromTheSettlementAndMailsBothParties)
{
    start(sales::Play::Settle);
    next();
    ASSERT_TRUE(page());
    EXPECT_EQ(page()->windowTitle(), "12 Smith Street Bayswater");
    EXPECT_EQ(in<QLineEdit>(page(), "Edit10")->text(), "Smith Legal");
    EXPECT_EQ(in<QLineEdit>(page(), "Edit12")->text(), "Australia");
    in<QPushButton>(page(), "BtnOcc")->click();
    EXPECT_EQ(in<QLineEdit>(page(), "Edit2")->text(), "12 Smith Street");
    in<QLineEdit>(page(), "VenAddress")->setText("3 Hill Road");
    in<QLineEdit>(page(), "VenSuburb")->setText("Como");

    next(); // settles, applies the plan, and merges the seller's letter
    EXPECT_FALSE(page());
    ASSERT_EQ(wiz->WizardStage(), 4);
    EXPECT_EQ(count("SELECT NAMEID FROM property WHERE ID = 1"), 60);
    EXPECT_EQ(text("SELECT ADDRESS FROM mailaddr WHERE NAMEID = 60"), "12 Smith Street");
    EXPECT_EQ(text("SELECT ADDRESS || '|' || SUBURB FROM mailaddr WHERE NAMEID = 50"), "3 Hill Road|COMO");
    EXPECT_EQ(count("SELECT COUNT(*) FROM task WHERE ACTIVITY LIKE 'Settlement due%'"), 0);
    EXPECT_EQ(text("SELECT CLASS FROM property WHERE ID = 1"), "SOLD");
    EXPECT_EQ(day("SELECT THISDAY FROM task WHERE PROJECT = 'SALE' AND NAMEID = 60"), QDate(2026, 8, 10)); // 40 days on
    EXPECT_EQ(count("SELECT COUNT(*) FROM buyer WHERE NAMEID = 60"), 1);
    EXPECT_EQ(desk.merged, QStringList {"settled vendor.docx"});
    EXPECT_EQ(desk.data[0].value(0, "Mail_Address"), "3 Hill Road");
    EXPECT_EQ(desk.data[0].value(0, "Careof"), "");
    EXPECT_FALSE(QFile::exists(program.filePath("merge.csv")));

    // Back from the seller's letter lands on the settlement, which does not settle again.
    press("Btnback");
    EXPECT_EQ(wiz->WizardStage(), 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM purchist"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM task WHERE PROJECT = 'SALE'"), 1);

    next();
    EXPECT_EQ(desk.merged.last(), "settled purchaser.docx");
    EXPECT_EQ(desk.data.last().value(0, "Careof"), "Smith Legal");
    next();
    EXPECT_EQ(enabledButtons(), "Btnfin");
}

TEST_F(SettlementPlay, ThePageIsTypedInWhileTheWizardRunsModallyAndAnUnreadableDateKeepsIt)
{
    // The wizard as the panels run it, with exec(): a window outside it would be blocked.
    wiz = std::make_unique<sales::TActwizDlg>(w->context(), w.get());
    wiz->setWindowTitle(QStringLiteral("Settlement wizard - "));
    wiz->Choice(sales::makePlay(sales::Play::Settle));
    BlockedWindows blocked;
    const auto script = [&] {
        next();
        sales::TWizsetDlg* shown = page();
        ASSERT_TRUE(shown);
        QApplication::processEvents();
        EXPECT_FALSE(blocked.windows.contains(shown) || blocked.windows.contains(shown->windowHandle()));
        // Typed as a person types, through the page's own window.
        QLineEdit* address = in<QLineEdit>(shown, "VenAddress");
        QApplication::setActiveWindow(shown);
        address->setFocus();
        for (const char ch : std::string("3 Hill Road"))
            QTest::keyClick(shown->windowHandle(), ch);
        EXPECT_EQ(address->text(), "3 Hill Road");

        in<QLineEdit>(shown, "DateSettlement")->setText("31/02/2026");
        next();
        EXPECT_EQ(wiz->WizardStage(), 1);
        EXPECT_EQ(page(), shown);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(address->text(), "3 Hill Road");
        EXPECT_EQ(count("SELECT NAMEID FROM property WHERE ID = 1"), 50);

        in<QLineEdit>(shown, "DateSettlement")->setText("30/06/2026");
        next();
        EXPECT_EQ(wiz->WizardStage(), 4);
        EXPECT_EQ(text("SELECT ADDRESS FROM mailaddr WHERE NAMEID = 50"), "3 Hill Road");
    };
    QTimer::singleShot(0, wiz.get(), [&] {
        script();
        wiz->button("Btnfin")->click();
    });
    wiz->exec();
    EXPECT_TRUE(prompts.texts().contains("'31/02/2026' is not a valid date."));
}

TEST_F(SettlementPlay, WithoutARecordedPurchaserNothingIsWrittenAndTheWayOnIsClosed)
{
    exec("UPDATE property SET PURID = NULL WHERE ID = 1");
    start(sales::Play::Settle);
    next();
    EXPECT_FALSE(page());
    EXPECT_FALSE(enabled("Btnnext"));
    EXPECT_EQ(wiz->shownMessage(), sales::NoPurchaserRecorded);
    EXPECT_EQ(count("SELECT NAMEID FROM property WHERE ID = 1"), 50);
}

} // namespace

} // namespace q::test
