// The advanced search window and the saved searches, clicked as a person clicks them: the panels that open the
// window, a search and what it leaves, the date pickers' switches, the streets list, saving, and running a saved
// search again.
#include "foundation/text/strings.h"
#include "navigation/search/saved_searches.h"
#include "navigation/search/search_window.h"
#include "navigation_fixture.h"
#include "platform/ui/binding.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

using namespace q;
using namespace q::mainwindow;
using foundation::PadLeft;
using navigation::SearchMode;
using navigation::TsearchDlg;

namespace {

struct SearchWindow : test::NavigationFixture {
    SearchWindow() { open(); }

    TsearchDlg* dlg() { return qobject_cast<TsearchDlg*>(w->searchWindow()); }
    void create(int panelIndex = panel::Properties)
    {
        panel(panelIndex);
        click(panelIndex, section(panelIndex), 0);
    }
    void repeat(int panelIndex = panel::Properties) { click(panelIndex, section(panelIndex), 1); }
    static int section(int panelIndex)
    {
        return panelIndex == panel::Properties ? 2 : panelIndex == panel::Listings ? 3 : 4;
    }
    template <class T> T* box(const char* name) { return dlg()->findChild<T*>(QLatin1String(name)); }
    void type(const char* name, const QString& text)
    {
        if (auto* combo = box<QComboBox>(name))
            combo->setEditText(text);
        else
            box<QLineEdit>(name)->setText(text);
    }
    void press(const char* action) { box<QAction>(action)->trigger(); }
    navigation::DatePicker* picker(const char* name) { return box<navigation::DatePicker>(name); }
    QList<navigation::SavedSearch> saved() { return navigation::savedSearches(*s.data); }
    // Answers the saved searches window: the row, then a button ("SearchNow", "DeleteSearch", "Exit").
    void inSavedSearches(int row, QStringList buttons)
    {
        prompts.dialogs["TusersearchDlg"] = [row, buttons](QDialog* d) {
            auto* grid = d->findChild<QTableWidget*>("DBGrid1");
            if (row >= 0)
                grid->selectRow(row);
            for (const QString& b : buttons)
                if (d->isVisible())
                    d->findChild<QPushButton*>(b)->click();
        };
    }
};

} // namespace

TEST_F(SearchWindow, EachPanelOpensOneWindowInItsModeAndBackMovesTheFocus)
{
    const struct {
        int panel;
        const char* caption;
        SearchMode mode;
    } cases[] = {{panel::Properties, "Advanced search", SearchMode::Properties},
        {panel::Listings, "Search for listings", SearchMode::Listings},
        {panel::Sales, "Search for sales", SearchMode::Sales}};
    for (const auto& k : cases) {
        create(k.panel);
        ASSERT_TRUE(dlg()) << k.caption;
        EXPECT_EQ(dlg()->windowTitle(), k.caption);
        EXPECT_EQ(dlg()->mode(), k.mode);
        EXPECT_FALSE(dlg()->isModal());
        EXPECT_TRUE(action("TBback")->isEnabled());
        EXPECT_EQ(caption(CentrePanel::Properties), "Your search");
    }
    // Opened again from the Properties panel, which leaves an open search window alone, it is the same window
    // with what it holds; the Listings and Sales panels close it at every click and make a new one.
    type("Cviews", "River");
    TsearchDlg* first = dlg();
    click(panel::Properties, 2, 0);
    EXPECT_EQ(dlg(), first);
    EXPECT_EQ(box<QLineEdit>("Cviews")->text(), "River");

    press("Exit1");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w->searchWindow(), nullptr);
    EXPECT_FALSE(action("TBback")->isEnabled());
}

TEST_F(SearchWindow, ASearchMakesWhatItFindsTheCurrentListAndSaysWhenItFindsNothing)
{
    house(1, "Hay Street", PadLeft("1", 10), "WEMBLEY");
    house(2, "Hay Street", PadLeft("2", 10), "FLOREAT");
    house(3, "Murray Street", PadLeft("3", 10), "WEMBLEY");
    exec("UPDATE property SET VIEWS = 'Ocean' WHERE ID = 3");
    create();
    type("Cstreet", "hay");
    box<navigation::CheckList>("Csuburb")->setEditText("[Wembley]");
    press("Btnsearch");
    EXPECT_EQ(listed(ListKind::Properties), (QList<qint64> {1}));
    EXPECT_EQ(w->frontPanel(), CentrePanel::Properties);
    EXPECT_EQ(caption(CentrePanel::Properties), "Your search");
    EXPECT_EQ(lists().countText(), "1 Records");
    EXPECT_EQ(lists().walkKeys(Subject::Properties), (QList<qint64> {1}));

    // What is typed is only text.
    press("Clear1");
    type("Cviews", "' OR 1=1 --");
    press("Btnsearch");
    EXPECT_TRUE(listed(ListKind::Properties).isEmpty());
    EXPECT_EQ(lastMessage(), "No properties could be found");
    EXPECT_EQ(lists().countText(), "");

    // A range that is no number is refused by its box's name, and the list is left as it was.
    type("Cviews", "ocean");
    press("Btnsearch");
    EXPECT_EQ(listed(ListKind::Properties), (QList<qint64> {3}));
    type("CbedU", "four");
    press("Btnsearch");
    EXPECT_TRUE(lastMessage().startsWith("Bed (to): \"four\" is not a number")) << lastMessage().toStdString();
    EXPECT_EQ(listed(ListKind::Properties), (QList<qint64> {3}));
}

TEST_F(SearchWindow, APickSwitchesItsDateWindowOnAndTheOthersOff)
{
    create(panel::Listings);
    picker("ClistdateL")->pick(QDate(2026, 3, 1));
    EXPECT_TRUE(dlg()->dateWindowOn(TsearchDlg::Listed));
    EXPECT_TRUE(action("Period")->isChecked());
    // A quick selection adds its window to the others and shows its period on the bar.
    auto* quick = box<QComboBox>("CsaleQuick");
    quick->setCurrentIndex(6);
    Q_EMIT quick->activated(6); // "Past 6 months"
    EXPECT_TRUE(dlg()->dateWindowOn(TsearchDlg::Listed));
    EXPECT_TRUE(dlg()->dateWindowOn(TsearchDlg::Sold));
    EXPECT_EQ(picker("CsaledateL")->date(), QDate(2025, 11, 29));
    EXPECT_EQ(picker("CsaledateU")->date(), QDate(2026, 5, 29));
    EXPECT_TRUE(action("SixMonths")->isChecked());
    picker("CsaledateU")->pick(QDate(2026, 5, 1));
    EXPECT_FALSE(dlg()->dateWindowOn(TsearchDlg::Listed));
    EXPECT_TRUE(dlg()->dateWindowOn(TsearchDlg::Sold));

    // A date typed and left for another box of the window is a pick as well.
    QApplication::setActiveWindow(dlg());
    ui::DateBox* typed = picker("CappdateL")->box();
    typed->setFocus();
    QTest::keyClicks(typed, "01/02/2026");
    box<QLineEdit>("clocation")->setFocus();
    EXPECT_TRUE(dlg()->dateWindowOn(TsearchDlg::Appraised));
    EXPECT_FALSE(dlg()->dateWindowOn(TsearchDlg::Sold));

    // Clearing leaves the window on but without dates; a date that is no date is named.
    press("Clear1");
    EXPECT_TRUE(dlg()->dateWindowOn(TsearchDlg::Appraised));
    EXPECT_FALSE(dlg()->criteria().appraised.lower.isValid());
    EXPECT_EQ(box<navigation::CheckList>("Csuburb")->currentText(), "[]");
    picker("CappdateU")->box()->setText("31/02/2026");
    press("Btnsearch");
    EXPECT_TRUE(lastMessage().startsWith("Appraised date (to): \"31/02/2026\" is not a date"));
}

TEST_F(SearchWindow, ADateStillBeingTypedCountsWhenSearchedOrSavedButNotWhenTheWindowIsLeft)
{
    house(1, "Hay Street", PadLeft("1", 10), "WEMBLEY");
    house(2, "Hay Street", PadLeft("2", 10), "WEMBLEY");
    exec("UPDATE property SET LISTED = '2026-03-10', SOLD = '2025-01-10'");
    exec("UPDATE property SET LISTED = '2026-01-10' WHERE ID = 2");
    create();
    QApplication::setActiveWindow(dlg());
    auto* quick = box<QComboBox>("CsaleQuick");
    quick->setCurrentIndex(6);
    Q_EMIT quick->activated(6); // "Past 6 months": the sale date window is on, and finds nothing
    ui::DateBox* from = picker("ClistdateL")->box();
    from->setFocus();
    QTest::keyClicks(from, "01/03/2026");
    // The main window clicked meanwhile is no move between the boxes of this one.
    QApplication::setActiveWindow(w.get());
    EXPECT_FALSE(dlg()->dateWindowOn(TsearchDlg::Listed));
    QApplication::setActiveWindow(dlg());
    from->setFocus();
    // "Search" takes the focus nowhere: the date typed is its window's pick, the only window on.
    press("Btnsearch");
    EXPECT_TRUE(dlg()->dateWindowOn(TsearchDlg::Listed));
    EXPECT_FALSE(dlg()->dateWindowOn(TsearchDlg::Sold));
    EXPECT_EQ(listed(ListKind::Properties), (QList<qint64> {1}));

    // A date typed is saved as well; the boxes of a window that takes no part are not read, whatever they hold.
    picker("CappdateU")->box()->setText("31/02/2026");
    ui::DateBox* sold = picker("CsaledateU")->box();
    sold->setFocus();
    sold->selectAll();
    QTest::keyClicks(sold, "15/05/2026");
    prompts.inputs = {QString("Sold")};
    press("Save1");
    ASSERT_EQ(saved().size(), 1) << lastMessage().toStdString();
    EXPECT_TRUE(saved()[0].text.contains("(P.SOLD >= :soldfrom) AND (P.SOLD <= :soldto)"));
    EXPECT_FALSE(saved()[0].text.contains("P.LISTED"));
}

TEST_F(SearchWindow, AListingsSearchWithoutItsOwnWindowListsOverAllDates)
{
    property(1, 101, "Hay Street"); // a listing: a price and no sale
    property(2, 102, "Hay Street", QDate(2026, 2, 1), 500000);
    action("ThreeMonths")->setChecked(true);
    create(panel::Listings);
    press("Btnsearch");
    EXPECT_EQ(listed(ListKind::Properties), (QList<qint64> {1}));
    EXPECT_TRUE(action("AllDates")->isChecked());
}

TEST_F(SearchWindow, ASavedSearchKeepsItsValuesAsTextAndItsWindowsLength)
{
    house(1, "O'Brien Street", PadLeft("1", 10), "WEMBLEY");
    showProperties();
    create();
    type("Cstreet", "O'Brien");
    picker("ClistdateL")->pick(QDate(2026, 3, 1));
    picker("ClistdateU")->pick(QDate(2026, 3, 31));
    prompts.inputs = {QString("Brien streets")};
    press("Save1");
    ASSERT_EQ(saved().size(), 1);
    EXPECT_EQ(saved()[0].id, 1);
    EXPECT_EQ(saved()[0].description, "Brien streets");
    EXPECT_EQ(saved()[0].period, 31);
    EXPECT_TRUE(saved()[0].text.contains("LIKE 'O''BRIEN%'")) << saved()[0].text.toStdString();
    EXPECT_TRUE(saved()[0].text.contains("(P.LISTED >= :listedfrom) AND (P.LISTED <= :listedto)"));
    EXPECT_EQ(prompts.initials.last(), "Search name");
    // The search is stored, not run: the property list is closed.
    EXPECT_TRUE(listed(ListKind::Properties).isEmpty());
    EXPECT_EQ(lists().countText(), "");

    prompts.inputs = {QString("Second")};
    press("Save1");
    prompts.inputs = {std::nullopt};
    press("Save1");
    ASSERT_EQ(saved().size(), 2);
    EXPECT_EQ(saved()[1].id, 2);
}

TEST_F(SearchWindow, LeavingTheStreetsBoxAddsWhatTheListLacksToTheListOnFile)
{
    pickList("streets.txt", {"Hay Street", "Murray Street"});
    create();
    QApplication::setActiveWindow(dlg());
    auto* streets = box<QComboBox>("Cstreet");
    const auto leave = [&](const QString& typed) {
        streets->setFocus();
        streets->setEditText(typed);
        box<QLineEdit>("clocation")->setFocus();
    };
    // Another workstation added a street meanwhile: it stays.
    pickList("streets.txt", {"Hay Street", "Murray Street", "Albert Street"});
    leave("Hay Street,King Street,");
    EXPECT_EQ(readTextLines(root.path("text files/streets.txt")),
        (QStringList {"Hay Street", "Murray Street", "Albert Street", "King Street"}));
    leave("");
    EXPECT_EQ(readTextLines(root.path("text files/streets.txt")).size(), 4); // no empty entry
    streets->showPopup();
    EXPECT_EQ(streets->count(), 4);
    streets->hidePopup();
}

TEST_F(SearchWindow, RepeatSearchRunsTheChosenSearchWithItsWindowRolledForward)
{
    property(1, 101, "Hay Street"); // listed 5 January 2026
    property(2, 102, "Hay Street", QDate(2026, 5, 20), 500000);
    exec("UPDATE property SET LISTED = '2026-05-10' WHERE ID = 2");
    const auto store = [&](int id, const QString& name, const QString& text, int period) {
        exec("INSERT INTO userfind (SEARCHID, \"SEARCH DESCRIPTION\", SEARCH, PERIOD) VALUES (?, ?, ?, ?)",
            {id, name, text, dayZero().addDays(period)});
    };
    store(1, "Last month's listings",
        "SELECT P.*\r\nFROM PROPERTY P\r\nWHERE (P.ID>0)\r\nAND (P.LISTED >= :listedfrom)\r\n"
        "ORDER BY P.STREET,P.NUMBER,P.UNIT",
        31);
    store(2, "Broken", "SELECT P.*\r\nFROM PROPERTY P\r\nWHERE (P.ID>0)); DELETE FROM property; SELECT ((1", 0);
    panel(panel::Listings);
    inSavedSearches(0, {"SearchNow"});
    repeat(panel::Listings);
    EXPECT_EQ(listed(ListKind::Properties), (QList<qint64> {2}));
    EXPECT_EQ(caption(CentrePanel::Properties), "Your search");
    EXPECT_EQ(lists().countText(), "1 Records");
    EXPECT_EQ(lists().walkKeys(Subject::Properties), (QList<qint64> {2}));

    // One that would do more than read is named and not run; the window stays for another choice.
    prompts.messages.clear();
    inSavedSearches(1, {"SearchNow", "Exit"});
    repeat(panel::Listings);
    EXPECT_EQ(lastMessage(), "The saved search \"Broken\" does more than read records, so it was not run.");
    EXPECT_EQ(listed(ListKind::Properties), (QList<qint64> {2}));
    EXPECT_EQ(s.data->scalar("SELECT COUNT(*) FROM property").toInt(), 2);

    // Deleting asks with the search's own name.
    prompts.answers = {ui::Answer::Yes};
    inSavedSearches(1, {"DeleteSearch", "Exit"});
    repeat();
    EXPECT_TRUE(prompts.texts().contains("Delete search : Broken"));
    ASSERT_EQ(saved().size(), 1);
    EXPECT_EQ(saved()[0].description, "Last month's listings");
}

TEST_F(SearchWindow, WithNoSavedSearchNothingIsRunOrDeleted)
{
    house(1, "Hay Street", PadLeft("1", 10), "WEMBLEY");
    showProperties();
    prompts.messages.clear();
    inSavedSearches(-1, {"SearchNow", "DeleteSearch", "Exit"});
    repeat();
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_EQ(listed(ListKind::Properties), (QList<qint64> {1}));
    EXPECT_EQ(lists().countText(), "1 Records");
}

TEST_F(SearchWindow, TheStylesFollowTheTypeWhenTheyDropAndEachListOpensInItsEditor)
{
    pickList("style.txt", {"Villa", "Unit"});
    pickList("ruralstyle.txt", {"Farmlet", "Grazing"});
    create();
    auto* styles = box<navigation::CheckList>("Cstyle");
    type("Ctype", "Rural");
    styles->showPopup();
    styles->toggle("Grazing");
    styles->hidePopup();
    EXPECT_EQ(styles->entries(), (QStringList {"Farmlet", "Grazing"}));
    // Read again at the next drop, for the type of then; what is ticked stays.
    type("Ctype", "Residential");
    styles->showPopup();
    styles->hidePopup();
    EXPECT_EQ(styles->entries(), (QStringList {"Villa", "Unit"}));
    EXPECT_EQ(styles->currentText(), "[Grazing]");
    EXPECT_EQ(dlg()->criteria().styles, "Grazing");

    // "Styles" always opens the plain style list.
    type("Ctype", "Rural");
    box<QAction>("EditList1")->trigger();
    ASSERT_EQ(prompts.opened.size(), 1);
    EXPECT_TRUE(prompts.opened[0].endsWith("text files/style.txt")) << prompts.opened[0].toStdString();
}

TEST_F(SearchWindow, EveryTickedSuburbCountsHoweverLongTheListTheyMake)
{
    QStringList suburbs;
    for (int i = 0; i < 30; ++i)
        suburbs << QStringLiteral("Suburb number %1").arg(i, 2, 10, QChar(u'0'));
    pickList("mysuburbs.txt", suburbs);
    house(1, "Hay Street", PadLeft("1", 10), "SUBURB NUMBER 29");
    create();
    auto* list = box<navigation::CheckList>("Csuburb");
    list->showPopup();
    for (const QString& s : suburbs)
        list->toggle(s);
    list->hidePopup();
    press("Btnsearch");
    EXPECT_EQ(listed(ListKind::Properties), (QList<qint64> {1}));
}
