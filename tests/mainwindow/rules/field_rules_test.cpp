// The field rules on a page: a small form with the page's box names over the window's data sets, driven by focus
// changes and real keys as a person drives it.
#include "mainwindow/pages/rules/agency_fields.h"
#include "mainwindow/pages/rules/field_rules.h"
#include "mainwindow/rules/rules_fixture.h"
#include "platform/ui/binding.h"
#include "platform/ui/layout.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

using namespace q;
using namespace q::mainwindow;

namespace {

// A photograph-like picture, large enough to be stamped.
void writePicture(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(160, 120, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(random.bounded(256), random.bounded(256), random.bounded(256)));
    ASSERT_TRUE(image.save(path, "JPG", 95));
}

struct FieldRulesOnAPage : test::RulesFixture {
    MainContext c = f.context();
    QWidget page;
    ui::Binder prop {property()}, agency {d().AgencyTable}, appraisal {d().AppTable}, buyer {d().BuyerTable};
    QLineEdit *unit, *number, *list, *reduction, *sale, *age, *homeOpenFrom;
    ui::DateBox *listed, *sold, *underOffer, *expiry;
    QLineEdit* land = unbound("land");
    QLineEdit* hectares = unbound("hecland");
    QLineEdit* acres = unbound("acrland");
    QLineEdit* squareMetres = unbound("housesqm1");
    QLineEdit* squares = unbound("housesq1");
    QLineEdit* expiryDays = unbound("expireday");
    QComboBox* venagent = editableCombo("venagent");
    QComboBox* venrep = editableCombo("venrep");
    QComboBox* responsible = editableCombo("ResponsibleRep");
    QComboBox* appraiser = editableCombo("apprep1");
    QLineEdit* category = unbound("source"); // stands for the tick list: its text is what is ticked
    QComboBox *wantedType, *landUse;
    QLabel* agencyPhone = new QLabel;
    QLabel* bell = new QLabel("bell");
    QPushButton* ours = new QPushButton("Our property");
    QLineEdit* suggestedList;

    FieldRulesOnAPage()
    {
        f.exec("INSERT INTO agents (AGENTID, AGENT) VALUES (0, 'Home Realty')");
        f.exec("INSERT INTO reps (REPID, AGENTID, REP) VALUES (3, 0, 'Ann Lee'), (4, 0, 'Bob Ray')");
        f.exec("INSERT INTO name (NAMEID, \"NAME 1\", RESPONSIBLEREPID) VALUES (10, 'GREY, Tom', 4)");
        f.exec("INSERT INTO property (ID, NAMEID, NUMBER, STREET, LIST, SALE, SOLD, UNDEROFF, CLASS, \"LAND AREA\","
               " HOMEOPENDATE, HOMEOPENFROM) VALUES (1, 10, '        12', 'KING STREET', 450000, 400000, '2025-01-10',"
               " '2025-01-02', 'SOLD', '1,000', '2026-06-20', '10:00:00'),"
               " (2, 10, '         3', 'BAY ROAD', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
        for (int id : {1, 2}) {
            const QString picture = f.root.path(QStringLiteral("images/%1.jpg").arg(id));
            writePicture(picture);
            f.exec("INSERT INTO housepic (ID, NAME) VALUES (?, ?)", {id, picture});
        }
        f.exec("INSERT INTO agency (ID, AGENTID, REPID) VALUES (1, 0, 3)");
        f.exec("INSERT INTO appras (ID, \"SUGGEST LIST\") VALUES (1, 500000)");
        open();

        unit = prop.text("UNIT", "unum1", ui::LetterCase::Upper);
        number = prop.text("NUMBER", "number", ui::LetterCase::Upper);
        list = prop.money("LIST", "list");
        reduction = prop.money("REDUCTION", "reduction");
        listed = prop.date("LISTED", "listed");
        sale = prop.money("SALE", "sale");
        sold = prop.date("SOLD", "sold");
        underOffer = prop.date("UNDEROFF", "undero");
        age = prop.text("AGE", "DBEdit12"); // named as the page likes: found by its field
        expiry = agency.date("LISTING EXPIRE", "DBPlannerDatePicker9");
        suggestedList = appraisal.money("SUGGEST LIST", "DBEdit40");
        homeOpenFrom = prop.number("HOMEOPENFROM", "DBEdit61");
        wantedType = buyer.combo("PROPTYPE", "DBEdit70", {"Residential", "Rural"}, false);
        landUse = buyer.combo("PROPUSE", "DBEdit71", {"Cropping", "Grazing"});
        agencyPhone->setObjectName("A1");
        ours->setObjectName("Btnours");
        bell->setObjectName("alarmbell");
        bell->hide();
        ui::setLayout(&page,
            ui::Form {{"Unit", unit}, {"Number", number}, {"List", list}, {"Current", reduction}, {"Listed", listed},
                {"Sale", sale}, {"Sold", sold}, {"Under offer", underOffer}, {"Age", age}, {"Land", land},
                {"Hectares", hectares}, {"Acres", acres}, {"Sqm", squareMetres}, {"Squares", squares},
                {"Expiry days", expiryDays}, {"Expiry", expiry}, {"Agency", venagent}, {"Phone", agencyPhone},
                {"Salesperson", venrep}, {"Responsible", responsible}, {"Suggested list", suggestedList},
                {"From", homeOpenFrom}, {"Category", category}, {"Property type", wantedType}, {"Land use", landUse},
                {"Appraised by", appraiser}, {"", ours}, {"", bell}});
        land->setText("1,000"); // as the record display shows it
        category->setText("[Buyer]"); // a record display that is behind: no contact record is stored
        page.show();
        QApplication::setActiveWindow(&page);
        installFieldRules(c, &page);
        unit->setFocus();
    }

    QLineEdit* unbound(const char* name)
    {
        auto* e = new QLineEdit;
        e->setObjectName(name);
        return e;
    }
    QComboBox* editableCombo(const char* name)
    {
        auto* c = new QComboBox;
        c->setEditable(true);
        c->setObjectName(name);
        return c;
    }
    // A person clicks into the box and types.
    void type(QWidget* box, const QString& text)
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
    }
    void clear(QWidget* box)
    {
        type(box, {});
        QTest::keyClick(box, Qt::Key_Backspace);
    }
    void leave() { unit->setFocus(); }
    Value field(const QString& name, int id = 1)
    {
        return stored(QStringLiteral("SELECT \"%1\" FROM property WHERE ID = ?").arg(name), {id});
    }
    // Whether the property's picture carries a stamp.
    bool stamped(int id = 1) { return !stored("SELECT SNAME FROM housepic WHERE ID = ?", {id}).isNull(); }
    void pick(QComboBox* box, const QString& item)
    {
        box->setFocus();
        box->setCurrentIndex(box->findText(item));
        Q_EMIT box->activated(box->currentIndex());
    }
};

} // namespace

TEST_F(FieldRulesOnAPage, TabbingThroughThePageChangesNothing)
{
    for (QWidget* w : page.findChildren<QWidget*>())
        if (w->isVisible() && (w->focusPolicy() & Qt::TabFocus))
            w->setFocus();
    leave();
    EXPECT_FALSE(field("ALTERED").toBool());
    EXPECT_EQ(field("CLASS"), Value("SOLD"));
    EXPECT_EQ(field("LAND AREA"), Value("1,000"));
    EXPECT_TRUE(field("SALE1").isNull());
    EXPECT_TRUE(stored("SELECT SLIST1 FROM appras").isNull());
    EXPECT_EQ(stored("SELECT COUNT(*) FROM task").toInt(), 0);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM inspection").toInt(), 0);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM activity").toInt(), 0);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM buyer").toInt(), 0);
    EXPECT_FALSE(stamped());
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(FieldRulesOnAPage, LeavingEditedBoxesRunsTheirRules)
{
    property().next();
    type(list, "450000");
    type(number, "7"); // leaving the price box lists the property
    EXPECT_EQ(field("REDUCTION", 2).toMoney(), Money::whole(450000));
    EXPECT_EQ(field("LISTED", 2).toDate(), q::today());
    type(unit, "4a");
    EXPECT_EQ(field("NUMBER", 2), Value("         7"));
    type(age, "30");
    EXPECT_EQ(field("UNIT", 2), Value("        4A"));
    clear(unit);
    EXPECT_EQ(field("BUILT", 2), Value("1996"));
    clear(number);
    EXPECT_TRUE(field("UNIT", 2).isNull()); // an emptied number is none, not ten blanks
    leave();
    EXPECT_TRUE(field("NUMBER", 2).isNull());
    EXPECT_TRUE(field("ALTERED", 2).toBool());
}

TEST_F(FieldRulesOnAPage, AnOfferDateMakesTheOfferOnlyWhenTyped)
{
    underOffer->setFocus();
    leave();
    EXPECT_EQ(field("CLASS"), Value("SOLD"));
    underOffer->setFocus();
    underOffer->selectAll();
    QTest::keyClicks(underOffer, "20/06/2026");
    leave();
    EXPECT_EQ(field("CLASS"), Value("UNDER OFFER"));
    EXPECT_TRUE(stamped());
}

TEST_F(FieldRulesOnAPage, ASaleRememberedOnOnePropertyIsForgottenOnTheNext)
{
    sale->setFocus(); // remembers 400000 of 10/01/2025
    property().next();
    QTest::keyClicks(sale, "300000");
    type(sold, "01/06/2026");
    leave();
    EXPECT_EQ(field("SALE", 2).toMoney(), Money::whole(300000));
    EXPECT_TRUE(field("SALE1", 2).isNull());
    EXPECT_TRUE(stamped(2));
    EXPECT_FALSE(stamped(1));
}

TEST_F(FieldRulesOnAPage, DeleteInTheListingDateClearsTheListing)
{
    f.exec("UPDATE property SET LISTED = '2026-01-01', REDUCTION = 440000 WHERE ID = 1");
    property().refresh();
    listed->setFocus();
    QTest::keyClick(listed, Qt::Key_Delete);
    for (const char* name : {"LIST", "LISTED", "REDUCTION"})
        EXPECT_TRUE(field(name).isNull()) << name;
    EXPECT_EQ(listed->text(), "");
}

TEST_F(FieldRulesOnAPage, UnitBoxesConvertRefuseLettersAndStoreOnlyAnEdit)
{
    type(hectares, "25");
    EXPECT_EQ(land->text(), "250,000.0000");
    EXPECT_EQ(acres->text(), "61.7761");
    QTest::keyClicks(hectares, "x"); // refused, and the digit before the caret goes with it
    EXPECT_EQ(prompts.texts(), QStringList {"You can only enter numbers into this field"});
    EXPECT_EQ(hectares->text(), "2");
    EXPECT_EQ(land->text(), "20,000.0000");
    type(squares, "100"); // leaving the land boxes stores the square metres as shown
    EXPECT_EQ(field("LAND AREA"), Value("20,000.0000"));
    EXPECT_EQ(squareMetres->text(), "929.0000");
    leave();
    EXPECT_EQ(field("AREA"), Value("929"));

    type(squareMetres, "123456");
    leave();
    EXPECT_EQ(prompts.messages.size(), 2); // too large for the field: refused
    EXPECT_EQ(field("AREA"), Value("929"));

    type(hectares, "3");
    property().next(); // what was typed on one property is never stored on the next
    leave();
    EXPECT_TRUE(field("LAND AREA", 2).isNull());
}

TEST_F(FieldRulesOnAPage, AgencyBoxesMakeWhatIsTypedAndListTheSlotsSalespeople)
{
    type(venagent, "Coast Realty");
    EXPECT_EQ(stored("SELECT AGENTID FROM agency").toInt(), 0); // nothing stored while typing
    type(venrep, "Kim Hart");
    EXPECT_EQ(stored("SELECT AGENTID FROM agency").toInt(), 1);
    EXPECT_EQ(stored("SELECT AGENT FROM agents WHERE AGENTID = 1"), Value("Coast Realty"));
    EXPECT_EQ(venagent->count(), 2); // the agency lists are read again
    leave();
    EXPECT_EQ(stored("SELECT REP FROM reps WHERE REPID = 5"), Value("Kim Hart"));
    EXPECT_EQ(stored("SELECT AGENTID FROM reps WHERE REPID = 5").toInt(), 1);
    EXPECT_EQ(stored("SELECT REPID FROM agency").toInt(), 5);

    venrep->setFocus();
    QTest::keyClick(venrep, Qt::Key_F4);
    venrep->hidePopup();
    EXPECT_EQ(venrep->currentText(), "");
    ASSERT_EQ(venrep->count(), 1);
    EXPECT_EQ(venrep->itemText(0), "Kim Hart");
    leave();
    EXPECT_EQ(stored("SELECT REPID FROM agency").toInt(), 5); // opening the list changes nothing
}

TEST_F(FieldRulesOnAPage, ARestrictedUserCannotReplaceTheResponsibleSalesperson)
{
    f.session.userName = "ANN LEE";
    responsible->setEditText("Bob Ray");
    type(responsible, "x");
    EXPECT_EQ(responsible->currentText(), "Bob Ray");
    QTest::keyClick(responsible, Qt::Key_F4);
    EXPECT_EQ(prompts.texts(), QStringList {noResponsibleRepPermission});
    EXPECT_FALSE(responsible->view()->isVisible()); // the list stays closed
    EXPECT_EQ(stored("SELECT RESPONSIBLEREPID FROM name").toInt(), 4);

    f.session.userName.clear();
    QTest::keyClick(responsible, Qt::Key_F4);
    EXPECT_TRUE(responsible->view()->isVisible());
    responsible->hidePopup();
    EXPECT_EQ(responsible->count(), 2);
    responsible->setCurrentIndex(0);
    Q_EMIT responsible->activated(0);
    EXPECT_EQ(stored("SELECT RESPONSIBLEREPID FROM name").toInt(), 3);
}

TEST_F(FieldRulesOnAPage, ExpiryDaysMakeTheRemindersOnce)
{
    type(expiryDays, "60");
    type(expiry, ""); // into the date box, as the tab order goes
    EXPECT_EQ(expiryDays->text(), "");
    EXPECT_EQ(stored("SELECT \"LISTING EXPIRE\" FROM agency").toDate(), QDate(2026, 8, 14));
    EXPECT_EQ(expiry->text(), "14/08/2026");
    EXPECT_EQ(stored("SELECT COUNT(*) FROM task WHERE \"TASK OWNER\" = 'Ann Lee'").toInt(), 2);
    EXPECT_TRUE(bell->isVisibleTo(&page));
    leave();
    EXPECT_EQ(stored("SELECT COUNT(*) FROM task").toInt(), 2);

    type(expiryDays, "ten");
    leave();
    EXPECT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(stored("SELECT \"LISTING EXPIRE\" FROM agency").toDate(), QDate(2026, 8, 14));
}

TEST_F(FieldRulesOnAPage, AnAppraisalIsKeptOnlyWhenItsPriceChanges)
{
    suggestedList->setFocus();
    leave();
    EXPECT_TRUE(stored("SELECT SLIST1 FROM appras").isNull());
    suggestedList->setFocus();
    suggestedList->selectAll();
    QTest::keyClicks(suggestedList, "520000");
    QTest::keyClick(suggestedList, Qt::Key_Return);
    property().next(); // a move before the box is left keeps the earlier appraisal all the same
    EXPECT_EQ(stored("SELECT SLIST1 FROM appras WHERE ID = 1").toMoney(), Money::whole(500000));
    EXPECT_EQ(stored("SELECT \"SUGGEST LIST\" FROM appras WHERE ID = 1").toMoney(), Money::whole(520000));
}

TEST_F(FieldRulesOnAPage, AHomeOpenAndTheCategoriesAreStoredOnlyWhenEdited)
{
    homeOpenFrom->setFocus();
    leave();
    category->setFocus();
    leave();
    EXPECT_EQ(stored("SELECT COUNT(*) FROM inspection").toInt(), 0);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM activity").toInt(), 0);

    type(homeOpenFrom, "11:30");
    leave();
    type(homeOpenFrom, "11:30"); // the same time again: no second home open
    leave();
    EXPECT_EQ(stored("SELECT COUNT(*) FROM inspection WHERE TYPE = 'Home open' AND REPNAME = 'Ann Lee'"
                     " AND ADDRESS = 'KING STREET' AND TIME = '11:30:00'")
                  .toInt(),
        1);
    EXPECT_EQ(stored("SELECT COUNT(*) FROM inspection").toInt(), 1);

    type(category, "[Buyer,Seller]");
    leave();
    EXPECT_EQ(stored("SELECT SOURCE FROM activity WHERE ID = 1"), Value("Buyer,Seller"));
    EXPECT_EQ(stored("SELECT \"FIRST CONTACT\" FROM activity WHERE ID = 1").toDate(), q::today());
}

TEST_F(FieldRulesOnAPage, TheBuyersTypeBoxIsFoundByItsField)
{
    landUse->addItem("Dairy");
    pick(wantedType, "Residential");
    EXPECT_EQ(stored("SELECT PROPTYPE FROM buyer WHERE NAMEID = 10"), Value("Residential"));
    EXPECT_TRUE(field("ISBUYER").toBool());
    EXPECT_EQ(landUse->count(), 0); // read again when it drops down
}

TEST_F(FieldRulesOnAPage, TheWorkingBranchIsReadWhenItIsUsed)
{
    f.exec("INSERT INTO agents (AGENTID, AGENT) VALUES (2, 'Hill Realty')");
    f.exec("INSERT INTO reps (REPID, AGENTID, REP) VALUES (7, 2, 'Cy Moss')");
    f.session.CurrentBranch = 2; // another branch picked after the pages were built
    ours->click();
    EXPECT_EQ(stored("SELECT AGENTID FROM agency").toInt(), 2);
    EXPECT_EQ(venagent->currentText(), "Hill Realty");

    appraiser->setFocus();
    QTest::keyClick(appraiser, Qt::Key_F4);
    appraiser->hidePopup();
    ASSERT_EQ(appraiser->count(), 1);
    EXPECT_EQ(appraiser->itemText(0), "Cy Moss");
}
