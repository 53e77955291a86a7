// The Action wizard's frame through its real window: the stage machine behind the buttons, the address stages,
// the play windows and the stage's letter.
#include "contacts_diary/people/new_record_window.h"
#include "mainwindow/lists/tag_set.h"
#include "wizard_fixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QTest>

namespace q::test {

namespace {

using sales::Button;
using sales::StageButtons;

// A play of 16 stages that only notes which stage ran; stage 5 sets the back step 3, stage 9 sets 2 and stage 10
// none, and stage 12 merges a letter.
struct NotingPlay : sales::WizardPlay {
    QList<int>* ran;
    explicit NotingPlay(QList<int>* ran) : ran(ran) { }
    QString title() const override { return QStringLiteral("Noting wizard - "); }
    QStringList stages() const override
    {
        QStringList out;
        for (int i = 1; i <= 16; ++i)
            out << QStringLiteral("Stage %1").arg(i);
        return out;
    }
    QList<StageButtons> buttons() const override
    {
        QList<StageButtons> out(
            16, StageButtons {Button::On, Button::On, Button::Off, Button::Off, Button::On, Button::On, Button::On});
        out[0].back = Button::Off;
        out[4].backStep = 3;
        out[8].backStep = 2;
        out[15].ends = true;
        return out;
    }
    bool beginsWithAddress() const override { return false; }
    void run(sales::TActwizDlg& frame, int stage) override
    {
        ran->append(stage);
        if (stage == 12)
            frame.makemail({QStringLiteral("app1.doc")});
    }
};

struct WizardFrame : WizardFixture {
    QList<int> ran;
    WizardFrame()
    {
        house(1, padded("12"), "SMITH STREET", "BAYSWATER", 50);
        current(1);
    }
    void startNoting()
    {
        wiz = std::make_unique<sales::TActwizDlg>(w->context(), w.get());
        wiz->setWindowTitle(QStringLiteral("Noting wizard - "));
        wiz->Choice(std::make_unique<NotingPlay>(&ran));
        wiz->show();
    }
};

TEST_F(WizardFrame, NextBackAndSkipMoveByTheStagesTheirStagesSet)
{
    startNoting();
    EXPECT_EQ(enabledButtons(), "Btnnext Btnfin");
    EXPECT_EQ(wiz->windowTitle(), "Noting wizard - 12 SMITH STREET");
    next(5);
    EXPECT_EQ(stageLabel(5)->text(), "Stage 5"); // the stage's name alone
    EXPECT_TRUE(stageLabel(5)->font().bold());
    EXPECT_FALSE(stageLabel(4)->font().bold());
    EXPECT_TRUE(stageLabel(16)->isVisible());
    press("Btnback"); // stage 5 set 3
    EXPECT_EQ(wiz->WizardStage(), 2);
    next(8); // 9 sets 2, 10 keeps it
    press("Btnback");
    EXPECT_EQ(wiz->WizardStage(), 8);
    next(4);
    EXPECT_EQ(wiz->WizardStage(), 12);
    press("Btnskipnext");
    EXPECT_EQ(wiz->WizardStage(), 15);
    press("Btnskip");
    EXPECT_EQ(wiz->WizardStage(), 17); // beyond the play: nothing runs
    EXPECT_EQ(ran.last(), 15);
    EXPECT_EQ(ran, (QList<int> {1, 2, 3, 4, 5, 2, 3, 4, 5, 6, 7, 8, 9, 10, 8, 9, 10, 11, 12, 15}));
}

TEST_F(WizardFrame, TheStageListKeepsItsWidthAndTheWorkTakesTheRest)
{
    startNoting();
    wiz->resize(1200, 700);
    QApplication::processEvents();
    auto* stages = wiz->findChild<QFrame*>("stages");
    ASSERT_NE(stages, nullptr);
    const int atWelcome = stages->width();
    EXPECT_LE(atWelcome, 300); // the welcome text is narrow: the rest of the width is the work's, not the list's
    next(1);
    QApplication::processEvents();
    EXPECT_EQ(stages->width(), atWelcome);
}

TEST_F(WizardFrame, StartLeavesOnlyStartAndFinishAndTheEndOnlyFinish)
{
    startNoting();
    next(3);
    press("Btnstart");
    EXPECT_EQ(wiz->WizardStage(), 0);
    EXPECT_EQ(enabledButtons(), "Btnstart Btnfin");
    next(0);
    wiz->pressSkip(2); // from 0 to stage 3 again
    next(13);
    EXPECT_EQ(enabledButtons(), "Btnfin");
    EXPECT_EQ(wiz->shownMessage(), "Press finish to exit");
}

TEST_F(WizardFrame, MovingOnClosesOnlyTheWizardsLetter)
{
    QWidget other; // a document the user has open
    other.show();
    startNoting();
    next(12);
    ASSERT_EQ(desk.windows.size(), 1);
    EXPECT_TRUE(wiz->WizardLetterOpen());
    EXPECT_EQ(desk.merged, QStringList {"app1.docx"});
    next();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(desk.windows[0].isNull());
    EXPECT_FALSE(wiz->WizardLetterOpen());
    EXPECT_TRUE(other.isVisible());
}

TEST_F(WizardFrame, EscapeLeavesThePlayWhereItIsAndTheCloseBoxFinishes)
{
    w->tags().tag(mainwindow::ListKind::Properties, 1);
    startNoting();
    next(3);
    QTest::keyClick(wiz.get(), Qt::Key_Escape);
    EXPECT_TRUE(wiz->isVisible());
    EXPECT_EQ(wiz->WizardStage(), 3);
    EXPECT_EQ(w->tags().count(), 1);
    wiz->close();
    EXPECT_FALSE(wiz->isVisible());
    EXPECT_EQ(w->tags().count(), 0);
}

TEST_F(WizardFrame, FinishEmptiesTheTagSetAndClosesTheWizard)
{
    w->tags().tag(mainwindow::ListKind::Properties, 1);
    startNoting();
    next();
    press("Btnfin");
    EXPECT_FALSE(wiz->isVisible());
    EXPECT_EQ(w->tags().count(), 0);
}

TEST_F(WizardFrame, ThePanelsOpenTheWizardOnlyOnAProperty)
{
    current(999);
    sales::runWizard(w->context(), sales::Play::Appraisal);
    EXPECT_EQ(prompts.texts(), QStringList {"You must select a property first"});

    current(1);
    QString title;
    prompts.dialogs["ActwizDlg"] = [&](QDialog* d) {
        title = d->windowTitle();
        d->findChild<QPushButton*>("Btnfin")->click();
    };
    sales::runWizard(w->context(), sales::Play::Appraisal);
    EXPECT_EQ(title, "Appraisal wizard - 12 SMITH STREET");
}

TEST_F(WizardFrame, ASaleRecordHoldingOnlyItsKeyIsNoContract)
{
    exec("INSERT INTO sett (ID) VALUES (1)");
    EXPECT_FALSE(sales::hasContract(*s.data, 1));
    exec("UPDATE sett SET DEPOSIT = 5000 WHERE ID = 1");
    EXPECT_TRUE(sales::hasContract(*s.data, 1));
    EXPECT_FALSE(sales::hasContract(*s.data, 2));
}

// --- the address stages, through the appraisal play

TEST_F(WizardFrame, TypedAddressFillsTheBoxesAsItIsTyped)
{
    start(sales::Play::Appraisal);
    next();
    EXPECT_EQ(edit("newaddress")->text(), "12 SMITH STREET");
    type("5/");
    EXPECT_EQ(edit("Edit1")->text(), "5");
    type("5/12 ");
    EXPECT_EQ(edit("Edit2")->text(), "12");
    type("5/12 SMITH STREET");
    EXPECT_EQ(edit("Edit3")->text(), "SMITH STREET");
    type("");
    EXPECT_EQ(edit("Edit1")->text() + edit("Edit2")->text() + edit("Edit3")->text(), "");
    type("7 king st");
    EXPECT_EQ(edit("Edit2")->text(), "7");
    Q_EMIT edit("Edit3")->editingFinished();
    EXPECT_EQ(edit("newaddress")->text(), "7 KING ST");
}

TEST_F(WizardFrame, AnUnchangedAddressKeepsTheProperty)
{
    house(2, padded("3"), "KING STREET", "BAYSWATER", 51);
    start(sales::Play::Appraisal);
    next(2);
    EXPECT_EQ(wiz->WizardStage(), 3);
    EXPECT_EQ(wiz->currentSubject().propertyId, 1);
    EXPECT_TRUE(wiz->findChild<QWidget*>("App")->isVisible());
}

TEST_F(WizardFrame, ATypedAddressOnFileBecomesTheProperty)
{
    house(2, padded("3"), "KING STREET", "BAYSWATER", 51);
    house(3, padded("3"), "KING_STREET", "BAYSWATER", 52); // an underscore is no wildcard
    start(sales::Play::Appraisal);
    next();
    type("3 king street");
    next();
    EXPECT_EQ(wiz->WizardStage(), 3);
    EXPECT_EQ(data().QueryProperty.recordCount(), 1);
    EXPECT_EQ(wiz->currentSubject().propertyId, 2);
    EXPECT_EQ(wiz->correspondenceId(), 2);
    EXPECT_EQ(wiz->windowTitle(), "Appraisal wizard - 3 king street");
}

TEST_F(WizardFrame, AnAddressWithoutABlankGoesBackToTheAddressAsTyped)
{
    start(sales::Play::Appraisal);
    next();
    type("12SMITH");
    next();
    EXPECT_EQ(prompts.texts().last(), "You must enter a space between the number and name");
    EXPECT_EQ(wiz->WizardStage(), 1);
    EXPECT_TRUE(stageLabel(1)->font().bold());
    EXPECT_EQ(edit("newaddress")->text(), "12SMITH");
    EXPECT_TRUE(edit("newaddress")->isVisible());
    EXPECT_EQ(enabledButtons(), "Btnstart Btnnext Btnfin");
}

TEST_F(WizardFrame, AnAddressNotOnFileIsEnteredAndFiledOnlyOnceSaved)
{
    start(sales::Play::Appraisal);
    next();
    type("5/40 high street");
    next();
    contacts_diary::TAddrecordDlg* record = wiz->newRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->unitText(), "5");
    EXPECT_EQ(record->numberText(), "40");
    EXPECT_EQ(record->streetText(), "HIGH STREET");
    EXPECT_EQ(wiz->correspondenceId(), 1); // not yet another client's

    // A save that fails: the window says why, and the play stays at the address.
    exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON property BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    next();
    EXPECT_TRUE(prompts.texts().last().contains("disk full"));
    EXPECT_EQ(wiz->WizardStage(), 2);
    EXPECT_TRUE(wiz->AddressRecordOpen());
    EXPECT_EQ(wiz->currentSubject().propertyId, 0); // the search found none: no other property to write to
    EXPECT_EQ(count("SELECT COUNT(*) FROM property WHERE STREET = 'HIGH STREET'"), 0);

    exec("DROP TRIGGER refuse");
    record->findChild<QLineEdit*>("Edit1")->setText("JONES");
    next();
    EXPECT_EQ(wiz->WizardStage(), 3);
    EXPECT_FALSE(wiz->AddressRecordOpen());
    const qint64 added = count("SELECT ID FROM property WHERE STREET = 'HIGH STREET'");
    ASSERT_GT(added, 1);
    EXPECT_EQ(wiz->currentSubject().propertyId, added);
    EXPECT_EQ(wiz->correspondenceId(), added);
    EXPECT_EQ(wiz->WizardAddress(), "5/40 HIGH STREET");
}

TEST_F(WizardFrame, BackFromARefusedNewRecordFreesItUnsavedAndLandsOnTheAddress)
{
    start(sales::Play::Appraisal);
    next();
    type("40 high street");
    next();
    ASSERT_TRUE(wiz->AddressRecordOpen());
    exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON property BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    next(); // refused at stage 3, which set the back step 2
    ASSERT_EQ(wiz->WizardStage(), 2);
    press("Btnback");
    EXPECT_EQ(wiz->WizardStage(), 1);
    EXPECT_TRUE(edit("newaddress")->isVisible());
    EXPECT_FALSE(wiz->AddressRecordOpen());
    exec("DROP TRIGGER refuse");
    EXPECT_EQ(count("SELECT COUNT(*) FROM property WHERE STREET = 'HIGH STREET'"), 0);
}

TEST_F(WizardFrame, AnAddressThatFoundNothingIsSearchedAgainAndNoStageRunsWithoutAProperty)
{
    start(sales::Play::Appraisal);
    next();
    type("40 high street");
    next();
    ASSERT_TRUE(wiz->AddressRecordOpen());
    EXPECT_EQ(wiz->currentSubject().propertyId, 0);
    press("Btnback"); // the record freed
    ASSERT_EQ(wiz->WizardStage(), 1);
    EXPECT_EQ(edit("newaddress")->text(), "12 SMITH STREET");
    next(); // the address the play started on: found again
    EXPECT_EQ(wiz->WizardStage(), 3);
    EXPECT_EQ(wiz->currentSubject().propertyId, 1);
    EXPECT_TRUE(wiz->findChild<QWidget*>("App")->isVisible());

    // A stage that writes, reached with no property found: back to the address, nothing written.
    press("Btnback");
    ASSERT_EQ(wiz->WizardStage(), 1);
    type("40 high street");
    next();
    press("Btnback");
    wiz->pressSkip(1);
    EXPECT_EQ(wiz->WizardStage(), 1);
    EXPECT_EQ(wiz->shownMessage(), sales::NoPropertyMessage);
    EXPECT_TRUE(edit("newaddress")->isVisible());
    EXPECT_FALSE(wiz->findChild<QWidget*>("App")->isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM property"), 1);
}

TEST_F(WizardFrame, EscapeInTheNewRecordIsItsExitAndThePlayIsBackAtTheAddress)
{
    start(sales::Play::Appraisal);
    next();
    type("40 high street");
    next();
    contacts_diary::TAddrecordDlg* record = wiz->newRecord();
    ASSERT_TRUE(record);
    QTest::keyClick(record, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(wiz->AddressRecordOpen());
    EXPECT_EQ(wiz->WizardStage(), 1);
    EXPECT_TRUE(edit("newaddress")->isVisible());
    EXPECT_EQ(count("SELECT COUNT(*) FROM property WHERE STREET = 'HIGH STREET'"), 0);
    next(); // the address shown is searched again
    EXPECT_EQ(wiz->WizardStage(), 3);
    EXPECT_EQ(wiz->currentSubject().propertyId, 1);
}

// The sale and settlement wizards work in the contract window, which levels 2 and 3 may not reach; level 3 adds no
// records, so it has none of the wizards.
struct WizardLevels : WizardFrame, ::testing::WithParamInterface<int> { };

TEST_P(WizardLevels, TheContractWizardsAreWithdrawnFromLevelsTwoAndThree)
{
    w.reset();
    asUser("SAM WU", 8, GetParam());
    open();
    current(1);
    int opened = 0;
    prompts.dialogs["ActwizDlg"] = [&](QDialog* d) {
        ++opened;
        d->findChild<QPushButton*>("Btnfin")->click();
    };
    using namespace mainwindow;
    const struct {
        int panel, section, item;
        bool contract;
    } items[] {{PropertiesPanel, 3, 0, false}, {PropertiesPanel, 3, 2, true}, {PropertiesPanel, 3, 3, true},
        {ListingsPanel, 4, 0, true}, {AppraisalsPanel, 2, 0, false}, {SalesPanel, 3, 0, true},
        {SalesPanel, 3, 1, true}};
    const bool level3 = GetParam() == 3;
    for (const auto& i : items) {
        const bool withdrawn = i.contract || level3;
        EXPECT_EQ(w->isWithdrawn(i.panel, i.section, i.item), withdrawn)
            << i.panel << "." << i.section << "." << i.item;
        EXPECT_EQ(tools(i.panel)->isItemEnabled(i.section, i.item), !withdrawn) << i.panel << "." << i.item;
    }
    // Clicked however it is reached, a withdrawn item runs nothing.
    w->commands().runPanelItem(QStringLiteral("AdvToolPanel6ItemClick"), 3, 0);
    w->commands().runPanelItem(QStringLiteral("AdvToolPanel1ItemClick"), 3, 0);
    EXPECT_EQ(opened, level3 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Restricted, WizardLevels, ::testing::Values(2, 3));

} // namespace

} // namespace q::test
