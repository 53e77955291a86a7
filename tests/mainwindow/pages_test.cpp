// The detail pages over a data root: which pages a property gets, what the boxes show as the list moves, the
// boxes that no field fills, and the lists that read their files at each drop-down.
#include "mainwindow/lists/default_lists.h"
#include "mainwindow/pages/detail_pages.h"
#include "mainwindow/pages/page_hooks.h"
#include "mainwindow/pages/page_kit.h"
#include "platform/base/clock.h"
#include "platform/base/textfile.h"
#include "platform/ui/scripted_prompts.h"
#include "support/main_fixture.h"
#include "support/printers.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace q;
using namespace q::mainwindow;

namespace {

struct Pages : ::testing::Test {
    test::MainFixture f;
    FixedClock clock {QDateTime(QDate(2026, 6, 15), QTime(10, 0))};
    ui::ScriptedPrompts prompts;
    MainContext c = f.context();
    std::unique_ptr<DetailPages> pages;

    Pages() { setClock(&clock); }
    ~Pages() override
    {
        pages.reset();
        setClock(nullptr);
    }

    void property(int id, int nameId, const QString& number, const QString& street, const QString& type = {})
    {
        f.exec("INSERT INTO property (ID, NAMEID, NUMBER, STREET, PROPTYPE, REDUCTION, LISTED) "
               "VALUES (?, ?, ?, ?, ?, 1, '2026-01-01')",
            {id, nameId, number, street, type.isEmpty() ? Value() : Value(type)});
    }
    void person(int nameId, const QString& name1)
    {
        f.exec("INSERT INTO name (NAMEID, \"NAME 1\") VALUES (?, ?)", {nameId, name1});
        f.exec("INSERT INTO buyer (NAMEID) VALUES (?)", {nameId});
    }
    // The window's start, then the pages over the property list.
    void open(bool listings = true)
    {
        f.data->openAtStartup();
        pages = std::make_unique<DetailPages>(c);
        if (listings)
            ALLListings(c);
    }
    template <typename T = QWidget> T* box(const char* name) const
    {
        T* w = pages->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString text(const char* name) const
    {
        QWidget* w = box(name);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return e->text();
        if (auto* b = qobject_cast<QComboBox*>(w))
            return b->currentText();
        if (auto* l = qobject_cast<QLabel*>(w))
            return l->text();
        return {};
    }
    // Brings a sheet into view, tab set by tab set.
    void view(const char* sheet)
    {
        QWidget* w = box(sheet);
        while (w && w != pages.get()) {
            QWidget* stack = w->parentWidget();
            if (auto* tabs = qobject_cast<QTabWidget*>(stack ? stack->parentWidget() : nullptr)) {
                tabs->setCurrentWidget(w);
                w = tabs;
            }
            w = w->parentWidget();
        }
        QCoreApplication::processEvents();
    }
    void move() // the next row of the list, as the grid moves it
    {
        f.lists->navigator()->next();
        PropertyListRowUpdate(c);
        QCoreApplication::processEvents();
    }
    QStringList visibleTabs() const
    {
        QStringList out;
        for (int i = 0; i < pages->count(); ++i)
            if (pages->isTabVisible(i))
                out << pages->tabText(i);
        return out;
    }
};

} // namespace

TEST_F(Pages, OpeningARecordShowsThePagesOfItsType)
{
    property(1, 10, "        12", "KING STREET", "Rural");
    property(2, 10, "        14", "LAKE ROAD", "Unit");
    property(3, 10, "        16", "MAIN STREET");
    open();
    ASSERT_FALSE(detailsVisible(c));
    PropertyDetails(c);
    EXPECT_TRUE(detailsVisible(c));
    EXPECT_EQ(pages->currentPage(), Page::General);
    EXPECT_EQ(
        visibleTabs(), (QStringList {"General details", "Rural", "Administration", "Activity", "Contact details"}));
    ASSERT_NE(pages->sheetInView(), nullptr);
    EXPECT_EQ(pages->sheetInView()->objectName(), "TabMarket");
    EXPECT_EQ(text("number"), "12");
    EXPECT_EQ(text("proptype"), "Rural");

    // Another type text leaves the type pages as they were; the page the user is on stays.
    pages->setCurrentWidget(pages->page(Page::Rural));
    move();
    EXPECT_EQ(
        visibleTabs(), (QStringList {"General details", "Rural", "Administration", "Activity", "Contact details"}));
    EXPECT_EQ(pages->currentPage(), Page::Rural);
    // An empty type is residential; the Rural page the user was on gives way to the Residential one.
    move();
    EXPECT_EQ(visibleTabs(),
        (QStringList {"General details", "Residential", "Administration", "Activity", "Contact details"}));
    EXPECT_EQ(pages->currentPage(), Page::Residential);

    hideDetails(c);
    EXPECT_FALSE(detailsVisible(c));
    EXPECT_EQ(pages->sheetInView(), nullptr);
}

TEST_F(Pages, TheActivityPageNamesTheOwnersPropertyWhenThereAreSeveral)
{
    person(10, "JONES");
    person(11, "BROWN");
    property(1, 10, "        12", "KING STREET");
    property(2, 11, "         3", "ALPHA ROAD");
    property(3, 11, "         5", "BETA ROAD");
    open(false);
    AllContacts(c); // BROWN first, with two properties
    ContactDetails(c);
    EXPECT_EQ(pages->currentPage(), Page::Activity);
    const int activity = pages->indexOf(pages->page(Page::Activity));
    EXPECT_EQ(pages->tabText(activity), "Activity - 3 Alpha Road");
    EXPECT_FALSE(box("ActNav")->isHidden());
    QTest::mouseClick(box<QToolButton>("ActNav.next"), Qt::LeftButton);
    EXPECT_EQ(f.data->propertyTable.value("ID").toInt(), 3);
    EXPECT_EQ(pages->tabText(activity), "Activity - 5 Beta Road");

    f.data->QueryBuyers.next(); // JONES, one property
    BuyerListRowUpdate(c);
    EXPECT_EQ(pages->tabText(activity), "Activity");
    EXPECT_TRUE(box("ActNav")->isHidden());
    EXPECT_TRUE(box("actnav3")->isHidden());
    setContactPageCaption(c, "Owner details");
    EXPECT_EQ(pages->tabText(pages->indexOf(pages->page(Page::Contact))), "Owner details");
}

TEST_F(Pages, EverySheetShowsTheCurrentRowWhenItComesIntoView)
{
    property(1, 10, "        12", "KING STREET");
    property(2, 10, "        14", "LAKE ROAD");
    f.exec("INSERT INTO resad (ID, RATES) VALUES (1, 1200), (2, 1500)");
    f.exec("INSERT INTO admin (ID, \"WINCARD TITLE\") VALUES (1, 'Family home'), (2, 'Lake views')");
    f.exec("INSERT INTO fees (ID, \"BASE FEE\") VALUES (0, 500), (1, 900)");
    open();
    PropertyDetails(c);
    EXPECT_EQ(text("admin.WINCARD TITLE"), "Family home");
    move(); // the rates sheet is out of sight meanwhile
    EXPECT_EQ(text("st"), "LAKE ROAD");
    EXPECT_EQ(text("admin.WINCARD TITLE"), "Lake views");
    view("TabInclusions");
    EXPECT_EQ(text("resad.RATES"), "$ 1,500");
    view("TabWindowCard");
    EXPECT_EQ(text("admin.WINCARD TITLE#2"), "Lake views");

    // Typing reaches the row; moving on stores it.
    auto* title = box<QLineEdit>("admin.WINCARD TITLE#2");
    title->setFocus();
    QTest::keyClicks(title, "!");
    f.lists->navigator()->prior();
    EXPECT_EQ(f.db().scalar("SELECT \"WINCARD TITLE\" FROM admin WHERE ID = 2").toText(), "Lake views!");
    EXPECT_EQ(pages->editors("admin", "WINCARD TITLE").size(), 2);

    // The fee boxes show the property's own scale, never the agency's in row 0.
    view("TabListing");
    EXPECT_EQ(text("fees.BASE FEE"), "$ 900");
    f.lists->navigator()->next();
    EXPECT_EQ(text("fees.BASE FEE"), "");
}

TEST_F(Pages, UnitBoxesAlwaysShowTheCurrentProperty)
{
    property(1, 10, "        12", "KING STREET", "Rural");
    property(2, 10, "        14", "LAKE ROAD", "Rural");
    f.exec("UPDATE property SET AREA = '1,250', \"LAND AREA\" = '40000' WHERE ID = 1");
    f.exec("UPDATE property SET AREA = NULL, \"LAND AREA\" = 'about 2 acres' WHERE ID = 2");
    f.exec("INSERT INTO farm (ID, AVERAGERAIN, CROPANN) VALUES (1, 612.5, 100), (2, NULL, 0)");
    open();
    PropertyDetails(c);
    EXPECT_EQ(text("housesqm1"), "1250");
    EXPECT_EQ(text("housesq2"), "134.50");
    EXPECT_EQ(text("land"), "40000");
    EXPECT_EQ(text("hecland"), "4.00");
    EXPECT_EQ(text("acrland"), "9.88");
    view("TabWater");
    EXPECT_EQ(text("rain"), "612.50");
    EXPECT_EQ(text("rain2"), "24.00");
    view("TabLandUse");
    EXPECT_EQ(text("crop2"), "247.10");

    move();
    EXPECT_EQ(text("housesqm3"), "");
    EXPECT_EQ(text("land"), "about 2 acres");
    EXPECT_EQ(text("hecland"), ""); // not the figures of the property before
    EXPECT_EQ(text("acrland"), "");
    EXPECT_EQ(text("crop"), "");
    EXPECT_FALSE(box<QLineEdit>("land")->isModified());
}

TEST_F(Pages, RemindersShowWhileTheirDateIsSet)
{
    property(1, 10, "        12", "KING STREET");
    property(2, 11, "        14", "LAKE ROAD");
    f.exec("INSERT INTO agency (ID, \"LISTING EXPIRE\") VALUES (1, '2026-09-01'), (2, NULL)");
    f.exec("INSERT INTO activity (ID, NAMEID, \"NEXT CONTACT\") VALUES (1, 10, '2026-07-01')");
    f.exec("INSERT INTO name (NAMEID) VALUES (10), (11)");
    f.exec("INSERT INTO personal (NAMEID, BIRTHDAY3) VALUES (10, '1990-02-03')");
    open();
    PropertyDetails(c);
    const auto shown = [&](const char* bell) { return !box(bell)->isHidden(); };
    view("TabListing");
    EXPECT_TRUE(shown("alarmbell"));
    view("TabDates");
    EXPECT_TRUE(shown("alarmbell2"));
    view("TabPersonal");
    EXPECT_FALSE(shown("alarmbell3"));
    EXPECT_TRUE(shown("alarmbell5"));
    move();
    EXPECT_FALSE(shown("alarmbell5"));
    view("TabListing");
    EXPECT_FALSE(shown("alarmbell"));
    view("TabDates");
    EXPECT_FALSE(shown("alarmbell2"));
}

TEST_F(Pages, TheAgencyDisplayShowsTheNamesBehindTheKeys)
{
    property(1, 10, "        12", "KING STREET");
    property(2, 10, "        14", "LAKE ROAD");
    f.exec("INSERT INTO agents (AGENTID, AGENT, PHONE) VALUES (0, 'Harbour Realty', '08 9000 1000'), "
           "(5, 'Other Agents', '08 9000 5000')");
    f.exec("INSERT INTO reps (REPID, AGENTID, REP, PHONE) VALUES (1, 0, 'Carol Hughes', '0400 111 222')");
    f.exec("INSERT INTO agency (ID, AGENTID, REPID, SELLAID, SELLREPID, APPRAISEDBY1) VALUES (1, 0, 1, 5, 9, 1)");
    f.exec("INSERT INTO name (NAMEID, RESPONSIBLEREPID) VALUES (10, 1)");
    f.exec("UPDATE property SET NAMEID = 10");
    open();
    PropertyDetails(c);
    EXPECT_EQ(text("venagent"), "Harbour Realty");
    EXPECT_EQ(text("A1"), "08 9000 1000");
    EXPECT_EQ(text("venrep"), "Carol Hughes");
    EXPECT_EQ(text("R1"), "0400 111 222");
    EXPECT_EQ(text("puragent"), "Other Agents");
    EXPECT_EQ(text("purrep"), ""); // a key that no representative has
    EXPECT_EQ(text("R3"), "");
    EXPECT_EQ(text("venagent1"), "");
    EXPECT_EQ(text("apprep1"), "Carol Hughes");
    EXPECT_EQ(text("ResponsibleRep"), "Carol Hughes");

    // What this program writes is seen at the next move; the other property has no agency row.
    f.data->agentsTable.first();
    f.data->agentsTable.field("AGENT").set(Value("Harbour Realty Group"));
    f.data->agentsTable.post();
    move();
    EXPECT_EQ(text("venagent"), "");
    EXPECT_EQ(text("A1"), "");
    f.lists->navigator()->prior();
    PropertyListRowUpdate(c);
    EXPECT_EQ(text("venagent"), "Harbour Realty Group");
}

TEST_F(Pages, TheTypeBoxSetsTheStyleAndEmptyTypesBecomeResidential)
{
    property(1, 10, "        12", "KING STREET");
    f.exec("UPDATE property SET STYLE = 'Villa'");
    open();
    PropertyDetails(c);
    pages->setCurrentWidget(pages->page(Page::Administration));
    auto* type = box<ui::DropDownBox>("proptype");
    QCoreApplication::processEvents();
    type->setCurrentIndex(type->findText("Rural"));
    Q_EMIT type->activated(type->currentIndex());
    EXPECT_EQ(f.db().scalar("SELECT STYLE FROM property").toText(), "Rural");
    EXPECT_EQ(f.db().scalar("SELECT PROPTYPE FROM property").toText(), "Rural");
    EXPECT_EQ(pages->currentPage(), Page::Administration); // the page the user was on
    EXPECT_TRUE(pages->isTabVisible(pages->indexOf(pages->page(Page::Rural))));
    pages->proptypeExit();
    EXPECT_EQ(f.db().scalar("SELECT PROPTYPE FROM property").toText(), "Rural");
    // Picking the type shown again keeps the style.
    f.exec("UPDATE property SET STYLE = 'Grazing'");
    f.data->propertyTable.refresh();
    QCoreApplication::processEvents();
    Q_EMIT type->activated(type->currentIndex());
    f.data->propertyTable.post();
    EXPECT_EQ(f.db().scalar("SELECT STYLE FROM property").toText(), "Grazing");

    QCoreApplication::processEvents();
    type->setCurrentIndex(type->findText("Business"));
    Q_EMIT type->activated(type->currentIndex());
    f.data->propertyTable.post();
    EXPECT_TRUE(f.db().scalar("SELECT STYLE FROM property").isNull());
    f.exec("UPDATE property SET PROPTYPE = NULL");
    f.data->propertyTable.refresh();
    view("TabMarket"); // the box is left where it is seen
    EXPECT_EQ(type->currentText(), "");
    pages->proptypeExit();
    EXPECT_EQ(f.db().scalar("SELECT PROPTYPE FROM property").toText(), "RESIDENTIAL");
}

TEST_F(Pages, ListsReadTheirFilesAtEachDropDown)
{
    property(1, 10, "        12", "KING STREET");
    f.exec("UPDATE property SET CONSTRUCTION = 'Brick/Tile'");
    const QString folder = f.root.path("text files");
    writeTextLines(folder + "/construction.txt", {"Timber/Iron", "Brick/Tile", "brick/Iron"});
    open();
    PropertyDetails(c);
    view("TabSheet5");
    auto* materials = box<ui::DropDownBox>("construction");
    materials->showPopup();
    materials->hidePopup();
    EXPECT_EQ(materials->count(), 3);
    EXPECT_EQ(materials->itemText(0), "brick/Iron"); // sorted, whatever the case
    EXPECT_EQ(materials->currentText(), "Brick/Tile");
    EXPECT_EQ(materials->maxVisibleItems(), 20);

    // A list whose file is gone says so and drops down empty; the stored value stays.
    QFile::remove(folder + "/construction.txt");
    materials->showPopup();
    materials->hidePopup();
    EXPECT_EQ(materials->count(), 0);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.startsWith("Cannot open file"));
    f.data->propertyTable.post();
    EXPECT_EQ(f.db().scalar("SELECT CONSTRUCTION FROM property").toText(), "Brick/Tile");

    // The agency lists hold the agencies; "Edit list" opens the file, and a missing one opens nothing.
    f.exec("INSERT INTO agents (AGENTID, AGENT) VALUES (0, 'zed'), (1, 'Acme'), (2, NULL), (3, 'Acme')");
    auto* agency = box<ui::DropDownBox>("venagent");
    agency->showPopup();
    agency->hidePopup();
    ASSERT_EQ(agency->count(), 3); // in name order, each with a name, the same name twice
    EXPECT_EQ(agency->itemText(0), "Acme");
    EXPECT_EQ(agency->itemText(1), "Acme");
    EXPECT_EQ(agency->itemText(2), "zed");
    writeTextLines(folder + "/style.txt", {"House"});
    QTest::mouseClick(box<QPushButton>("EditStyle"), Qt::LeftButton);
    QTest::mouseClick(box<QPushButton>("EditComStyle"), Qt::LeftButton);
    ASSERT_EQ(prompts.opened.size(), 1);
    EXPECT_TRUE(prompts.opened[0].endsWith("text files/style.txt"));
}

TEST_F(Pages, TickListsShowAndStoreTheirCategories)
{
    property(1, 10, "        12", "KING STREET");
    f.exec("INSERT INTO name (NAMEID, \"BUSINESS SOURCE\") VALUES (10, 'Referral')");
    writeTextLines(f.root.path("text files") + "/business source.TXT", {"Referral", "Signboard", "Home open"});
    open();
    PropertyDetails(c);
    view("TabPersonal");
    auto* source = box<TickListBox>("Bsource");
    EXPECT_EQ(source->text(), "[Referral]");
    source->showPopup();
    auto* items = static_cast<QStandardItemModel*>(source->model());
    ASSERT_EQ(items->rowCount(), 3);
    EXPECT_EQ(items->item(0)->checkState(), Qt::Checked);
    // A click ticks and keeps the list open.
    QTest::mouseClick(
        source->view()->viewport(), Qt::LeftButton, {}, source->view()->visualRect(items->index(2, 0)).center());
    source->hidePopup();
    EXPECT_EQ(source->text(), "[Referral,Home open]");

    pages->BsourceExit();
    EXPECT_EQ(f.db().scalar("SELECT \"BUSINESS SOURCE\" FROM name").toText(), "Referral,Home open");
    // Leaving the list without a change writes nothing, also when its file is gone.
    QFile::remove(f.root.path("text files") + "/business source.TXT");
    source->showPopup();
    source->hidePopup();
    EXPECT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(source->text(), "[Referral,Home open]");
    pages->BsourceExit();
    EXPECT_FALSE(f.data->NameTable.isEditing());
    EXPECT_EQ(f.db().scalar("SELECT \"BUSINESS SOURCE\" FROM name").toText(), "Referral,Home open");
}

TEST_F(Pages, TheBuyerSheetSuitsTheWantedType)
{
    property(1, 10, "        12", "KING STREET");
    f.exec("INSERT INTO name (NAMEID) VALUES (10)");
    f.exec("INSERT INTO buyer (NAMEID, PROPTYPE, PROPUSE, STYLE) VALUES (10, 'RURAL', 'Grazing', 'House')");
    writeTextLines(f.root.path("text files") + "/mylanduse.txt", {"Cropping", "Grazing"});
    open();
    PropertyDetails(c);
    view("TabPurchasing");
    EXPECT_TRUE(box("wanttype")->isHidden());
    EXPECT_TRUE(box("wantbed")->isHidden());
    EXPECT_TRUE(box("buyer.POOL")->isHidden());
    EXPECT_FALSE(box("myuse")->isHidden());
    EXPECT_EQ(text("myuse"), "Grazing");
    auto* use = box<ui::DropDownBox>("myuse");
    use->showPopup();
    use->hidePopup();
    EXPECT_EQ(use->count(), 2);
    auto* style = box<ui::DropDownBox>("wanttype");
    style->showPopup();
    style->hidePopup();
    EXPECT_EQ(style->count(), 0); // no style list for a rural buyer

    // The standard suburbs take the place of the memo's lines.
    writeTextLines(f.root.path("text files") + "/mysuburbs.txt", {"Wembley", "Floreat"});
    QTest::mouseClick(box<QPushButton>("BitBtn4"), Qt::LeftButton);
    EXPECT_EQ(box<QPlainTextEdit>("buyer.SUBURBS")->toPlainText(), "Wembley\nFloreat");
    f.data->BuyerTable.post();
    EXPECT_EQ(f.db().scalar("SELECT SUBURBS FROM buyer").toText(), "Wembley\nFloreat");

    f.exec("UPDATE buyer SET PROPTYPE = 'Commercial/Industrial'");
    f.data->BuyerTable.refresh();
    ShowBuyerNeeds(c);
    EXPECT_FALSE(box("wanttype")->isHidden());
    EXPECT_EQ(text("style"), "Enterprise");
    EXPECT_FALSE(box("buyer.LEASEMIN")->isHidden());
    EXPECT_TRUE(box("myuse")->isHidden());
}

TEST_F(Pages, BoxesOfTheirOwnKindStoreWhatTheFieldHolds)
{
    property(1, 10, "          ", "KING STREET");
    f.exec("INSERT INTO name (NAMEID) VALUES (10)");
    f.exec("INSERT INTO mailaddr (NAMEID, NOMAIL) VALUES (10, 'F')");
    open();
    PropertyDetails(c);
    EXPECT_EQ(text("number"), ""); // a number of blanks is none
    auto* number = box<QLineEdit>("number");
    number->setFocus();
    QTest::keyClicks(number, "12a");
    EXPECT_EQ(number->text(), "12A");
    EXPECT_EQ(f.data->propertyTable.value("NUMBER").toText(), "12A");

    view("TabMailing");
    auto* privacy = box<QCheckBox>("mailaddr.NOMAIL");
    EXPECT_FALSE(privacy->isChecked());
    QTest::mouseClick(privacy, Qt::LeftButton);
    f.data->MailTable.post();
    EXPECT_EQ(f.db().scalar("SELECT NOMAIL FROM mailaddr").toText(), "T");
    // A flag never set shows unticked and stays unset.
    auto* absent = box<QCheckBox>("property.ABSENT");
    EXPECT_FALSE(absent->isChecked());
}

TEST_F(Pages, ButtonsOfLaterWorkWaitForTheirHandler)
{
    property(1, 10, "        12", "KING STREET");
    open();
    PropertyDetails(c);
    view("TabWindowCard");
    auto* brochure = box<QPushButton>("BtnBrochure");
    EXPECT_FALSE(brochure->isEnabled());
    QList<int> tags;
    f.commands.connectHandler("BtnWindowCardClick", [&](const Invocation& i) { tags << i.tag; });
    view("TabWindowCard");
    view("TabListing");
    view("TabWindowCard");
    ASSERT_TRUE(brochure->isEnabled());
    QTest::mouseClick(brochure, Qt::LeftButton);
    QTest::mouseClick(box<QPushButton>("BtnWindowCard"), Qt::LeftButton);
    EXPECT_EQ(tags, (QList<int> {1, 0}));
    // Buttons of this window's other rules run their handler by name, or are hooked by it.
    bool added = false;
    f.commands.connectHandler("BitBtn12Click", [&](const Invocation&) { added = true; });
    view("TabTitle");
    QTest::mouseClick(box<QPushButton>("BitBtn12"), Qt::LeftButton);
    EXPECT_TRUE(added);
}

TEST_F(Pages, PendingTasksAreTheClientsOpenOnes)
{
    property(1, 10, "        12", "KING STREET");
    f.exec("INSERT INTO reps (REPID, AGENTID, REP) VALUES (1, 0, 'JOHN SMITH'), (3, 0, 'MARY LEE'), "
           "(4, 2, 'OTHER BRANCH')");
    f.exec("INSERT INTO task (DID, NAMEID, THISDAY, ACTION, COMPLETED, \"TASK OWNER\", DELETED) VALUES "
           "(1, 10, '2026-07-01', 'Phone', NULL, 'Smith', NULL), (2, 10, '2026-06-20', 'Mail', 0, 'SMITH', 0), "
           "(3, 10, '2026-06-01', 'Phone', 1, 'Smith', 0), (4, 11, '2026-06-01', 'Phone', 0, 'Smith', 0), "
           "(5, 10, '2026-06-05', 'Phone', 0, 'Mary Lee', 0), (6, 10, '2026-06-06', 'Phone', 0, 'Smith', 1)");
    f.session.userName = "SMITH";
    f.session.userRepId = Value(3);
    open();
    ContactDetails(c);
    view("TabPending");
    EXPECT_EQ(pages->pendingTaskOwners(), (QStringList {"Office", "Mary Lee"}));
    db::Query& tasks = f.data->ClientTasks;
    // Every owner's open tasks of the client, also a logged-in salesperson's colleague's; not a deleted one.
    ASSERT_EQ(tasks.recordCount(), 3);
    EXPECT_EQ(tasks.valueAt(0, "DID").toInt(), 5); // by due date
    EXPECT_EQ(tasks.valueAt(1, "DID").toInt(), 2);
    EXPECT_EQ(tasks.valueAt(2, "DID").toInt(), 1);
}
