// The expenses window as the main window's Expenses drop-down opens it: the four entries, the three ways an
// expense is added, what leaving each box writes, deleting, the two pages and the access levels.
#include "mainwindow/commands.h"
#include "mainwindow/lists/list_grid.h"
#include "platform/ui/binding.h"
#include "sales/expenses/expense_window.h"
#include "sales_fixture.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace q::test {

namespace {

// Two listings of the own agency (1 in Perth, 2 in Subiaco, whose vendor has paid towards an expense), a sold and
// unsettled house (3), two representatives, and the master lists.
struct ExpenseWindow : SalesFixture {
    void agency()
    {
        house(1, "        12", "SMITH STREET", "PERTH", 10);
        house(2, "         7", "HAY ST", "SUBIACO", 11);
        house(3, "         9", "KING ROAD", "WEMBLEY", 12);
        exec("INSERT INTO agency (ID, AGENTID) VALUES (1, 0), (2, 0), (3, 5)");
        exec("UPDATE property SET SOLD = ?, SALE = 400000 WHERE ID = 3", {QDate(2026, 5, 2)});
        exec("INSERT INTO sett (ID, SETTDONE) VALUES (3, 0)");
        exec("INSERT INTO reps (REPID, AGENTID, REP, PHONE) VALUES (1, 0, 'Jo Bloggs', '9444 1111'), "
             "(2, 0, 'Al Able', '9444 2222'), (3, 1, 'Bo Branch', '')");
        exec("INSERT INTO budget (REPID, MAY) VALUES (1, 60)");
        exec("INSERT INTO expensecategory (CATEGORYID, CATEGORY) VALUES (1, 'Press'), (2, 'Internet')");
        exec("INSERT INTO expenseitems (ITEMID, ITEM, CATEGORY, COST) VALUES (10, 'Weekend paper', 1, 250), "
             "(13, 'Banner', 2, 40)");
        exec("INSERT INTO addacc (ACCNO, ACCNAME) VALUES ('WN-1', 'West News')");
        // 5: a scheduled expense, only its ADDCOST set; 7: Jo Bloggs's general expense.
        exec("INSERT INTO expenditure (AID, ID, ADDCOST, \"DATE PUBLISHED\", GENERAL) VALUES (5, 1, 500, ?, 0)",
            {QDate(2026, 6, 1)});
        exec("INSERT INTO expenditure (AID, ID, REPID, ADDCOST, VENCON, GENERAL) VALUES (6, 2, 1, 80, 50, 0)");
        exec("INSERT INTO expenditure (AID, REPID, ADDCOST, \"DATE PUBLISHED\", GENERAL) VALUES (7, 1, 100, ?, 1)",
            {QDate(2026, 5, 10)});
    }
    // The window from an entry of the Expenses drop-down; `run` works in it as a person would. Answers whether it
    // was shown.
    bool expenses(const char* entry, const std::function<void(sales::TAdds&)>& run = {})
    {
        if (!w) {
            open();
            showProperties();
        }
        bool shown = false;
        prompts.dialogs["Adds"] = [&](QDialog* d) {
            shown = true;
            d->activateWindow();
            if (run)
                run(*static_cast<sales::TAdds*>(d));
        };
        w->commands().run(QString::fromUtf8(entry));
        return shown;
    }
    template <class T = QLineEdit> static T* box(sales::TAdds& a, const char* name)
    {
        T* e = a.findChild<T*>(QString::fromUtf8(name));
        EXPECT_TRUE(e) << name;
        return e;
    }
    // Types into a box and moves on to another, as a person would.
    static void type(sales::TAdds& a, const char* name, const QString& text, const char* next = "RefNumber")
    {
        QWidget* e = box<QWidget>(a, name);
        e->setFocus();
        if (auto* combo = qobject_cast<QComboBox*>(e))
            combo->lineEdit()->selectAll();
        else
            static_cast<QLineEdit*>(e)->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
        box<QWidget>(a, next)->setFocus();
    }
    static void pass(sales::TAdds& a, const char* name, const char* next = "RefNumber")
    {
        box<QWidget>(a, name)->setFocus();
        box<QWidget>(a, next)->setFocus();
    }
    static QString shown(sales::TAdds& a, const char* name)
    {
        QWidget* e = box<QWidget>(a, name);
        if (auto* combo = qobject_cast<QComboBox*>(e))
            return combo->currentText();
        if (auto* label = qobject_cast<QLabel*>(e))
            return label->text();
        return static_cast<QLineEdit*>(e)->text();
    }
    Value stored(const QString& field, qint64 aid)
    {
        return s.data->scalar(QStringLiteral("SELECT \"%1\" FROM expenditure WHERE AID = ?").arg(field), {aid});
    }
    static QList<qint64> listed(sales::TAdds& a)
    {
        QList<qint64> aids;
        for (int row = 0; row < a.QueryExpenses().recordCount(); ++row)
            aids << a.QueryExpenses().valueAt(row, "AID").toInteger();
        return aids;
    }
    void period(const QDate& begin, const QDate& end, bool ok = true)
    {
        prompts.dialogs["perioddlg"] = [=](QDialog* d) {
            d->findChild<QDateEdit*>("StartDate")->setDate(begin);
            d->findChild<QDateEdit*>("EndDate")->setDate(end);
            if (ok)
                d->findChild<QPushButton*>("OKBtn")->click();
        };
    }
};

} // namespace

TEST_F(ExpenseWindow, EachEntryOfTheDropDownListsItsPropertiesOrSaysThereAreNone)
{
    open();
    for (const char* entry : {"Expensethis", "Expenseour", "Expenseourvc"})
        EXPECT_FALSE(expenses(entry)) << entry;
    period(QDate(2026, 5, 1), QDate(2026, 5, 31));
    EXPECT_FALSE(expenses("expensesunsettled1"));
    EXPECT_EQ(prompts.texts(),
        (QStringList {"Your company has no listings in the data base", "Your company has no listings in the data base",
            "Your company has no listings with vendor contribution in the data base",
            "Your company has no unsettled properties in this period"}));

    agency();
    w.reset();
    prompts.messages.clear();
    const auto ids = [](sales::TAdds& a) {
        QList<qint64> out;
        for (int row = 0; row < a.QueryProperties().recordCount(); ++row)
            out << a.QueryProperties().valueAt(row, "ID").toInteger();
        return out;
    };
    QList<qint64> seen;
    const auto look = [&](sales::TAdds& a) { seen = ids(a); };
    EXPECT_TRUE(expenses("Expenseour", look));
    EXPECT_EQ(seen, (QList<qint64> {1, 2}));
    EXPECT_TRUE(expenses("Expenseourvc", look));
    EXPECT_EQ(seen, (QList<qint64> {2}));
    pick(3);
    EXPECT_TRUE(expenses("Expensethis", look));
    EXPECT_EQ(seen, (QList<qint64> {3}));
    period(QDate(2026, 5, 1), QDate(2026, 5, 2));
    EXPECT_TRUE(expenses("expensesunsettled1", look));
    EXPECT_EQ(seen, (QList<qint64> {3}));
    // The period asked is the report period from then on, also when it was cancelled; then nothing opens and
    // nothing is said.
    EXPECT_EQ(w->context().period.ReportFrom.date(), QDate(2026, 5, 1));
    EXPECT_EQ(w->context().period.ReportTo.date(), QDate(2026, 5, 2));
    period(QDate(2026, 4, 1), QDate(2026, 4, 30), false);
    EXPECT_FALSE(expenses("expensesunsettled1"));
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_EQ(w->context().period.ReportFrom.date(), QDate(2026, 4, 1));
    EXPECT_EQ(w->context().period.ReportTo.date(), QDate(2026, 4, 30));
    EXPECT_TRUE(w->commands().action("TBexpenditure")->isEnabled());
}

TEST_F(ExpenseWindow, AccessLevelsTwoAndThreeCannotReachExpenses)
{
    agency();
    for (int level : {2, 3}) {
        asUser(QStringLiteral("Sam"), 1, level);
        w.reset();
        open();
        showProperties();
        for (const char* entry : {"TBexpenditure", "Expensethis", "Expenseour", "Expenseourvc", "expensesunsettled1"})
            EXPECT_TRUE(w->commands().isWithdrawn(QString::fromUtf8(entry))) << entry << level;
        EXPECT_FALSE(expenses("Expenseour")) << level;
    }
}

TEST_F(ExpenseWindow, AnExpenseIsAddedOnceByEachOfTheThreeWays)
{
    agency();
    expenses("Expenseour", [&](sales::TAdds& a) {
        EXPECT_EQ(a.windowTitle(), "Expenses for - 12 Smith Street Perth");
        EXPECT_EQ(listed(a), (QList<qint64> {5}));
        // Another workstation adds an expense while the window is open: the next key follows it.
        exec("INSERT INTO expenditure (AID, ID) VALUES (20, 9)");
        a.AddExpense();
        EXPECT_EQ(listed(a), (QList<qint64> {21, 5}));
        EXPECT_EQ(stored("ID", 21).toInteger(), 1);
        EXPECT_EQ(stored("DATE PUBLISHED", 21).toDate(), QDate(2026, 5, 29));
        EXPECT_EQ(stored("GENERAL", 21).toBool(), false);
        EXPECT_EQ(a.focusWidget(), box<QWidget>(a, "Category"));
        // Entering the empty Category box again adds nothing: one row per visit.
        pass(a, "Category");
        EXPECT_EQ(count("SELECT COUNT(*) FROM expenditure WHERE ID = 1"), 2);

        // On the next property the Category box adds one row, dated today, and only one.
        a.QueryProperties().next();
        EXPECT_EQ(a.windowTitle(), "Expenses for - 7 Hay St Subiaco");
        EXPECT_EQ(listed(a), (QList<qint64> {6}));
        pass(a, "Category");
        pass(a, "Category");
        EXPECT_EQ(count("SELECT COUNT(*) FROM expenditure WHERE ID = 2"), 2);
        EXPECT_EQ(stored("DATE PUBLISHED", 22).toDate(), QDate(2026, 5, 29));

        // Back on the first, the Item box adds one without a date.
        a.QueryProperties().prior();
        pass(a, "Item");
        pass(a, "Item");
        EXPECT_EQ(count("SELECT COUNT(*) FROM expenditure WHERE ID = 1"), 3);
        EXPECT_TRUE(stored("DATE PUBLISHED", 23).isNull());
        EXPECT_EQ(stored("TBA", 23).toBool(), false);
    });
}

TEST_F(ExpenseWindow, LeavingTheCostBoxesSplitsTheGstAndTabbingThroughChangesNothing)
{
    agency();
    expenses("Expenseour", [&](sales::TAdds& a) {
        // The scheduled expense: going through its boxes keeps its ADDCOST.
        for (const char* name : {"Cost", "PlusGst", "AddCost", "ActualCost"})
            pass(a, name);
        EXPECT_EQ(stored("ADDCOST", 5).toMoney(), Money::whole(500));
        EXPECT_TRUE(stored("SIMPLECOST", 5).isNull());
        EXPECT_TRUE(stored("ADDREAL", 5).isNull());

        type(a, "AddCost", "110");
        EXPECT_EQ(shown(a, "Cost"), "$ 100.00");
        EXPECT_EQ(shown(a, "PlusGst"), "$ 10.00");
        EXPECT_EQ(shown(a, "ActualCost"), "$ 110.00");
        EXPECT_EQ(stored("SIMPLECOST", 5).toMoney(), Money::whole(100));
        EXPECT_EQ(shown(a, "Summary00"), "$ 110.00");
        EXPECT_EQ(box<QLabel>(a, "Summary20")->styleSheet(), "color: red;"); // nothing paid towards it

        // "Cost" with GST calculated: the GST and the sum, the actual cost as it was.
        type(a, "Cost", "200");
        EXPECT_EQ(shown(a, "PlusGst"), "$ 20.00");
        EXPECT_EQ(shown(a, "AddCost"), "$ 220.00");
        EXPECT_EQ(stored("ADDREAL", 5).toMoney(), Money::whole(110));
        // Without it the "=" sets only the actual cost.
        box<QCheckBox>(a, "CalculateGst")->setChecked(false);
        type(a, "AddCost", "330");
        EXPECT_EQ(stored("SIMPLECOST", 5).toMoney(), Money::whole(200));
        EXPECT_EQ(stored("ADDREAL", 5).toMoney(), Money::whole(330));
        type(a, "PlusGst", "5");
        EXPECT_EQ(stored("ADDCOST", 5).toMoney(), Money::whole(205));

        // An unreadable amount is refused at its box, which shows what is kept.
        type(a, "VendorPaid", "lots");
        EXPECT_TRUE(prompts.texts().contains("\"lots\" is not a valid amount for VENCON."));
        EXPECT_EQ(shown(a, "VendorPaid"), "");
        type(a, "VendorPaid", "205");
        EXPECT_EQ(shown(a, "Summary20"), "$ 0.00");
        EXPECT_EQ(box<QLabel>(a, "Summary20")->styleSheet(), "");
    });
}

TEST_F(ExpenseWindow, ThePickBoxesTakeOnlyNamesInTheirLists)
{
    agency();
    expenses("Expenseour", [&](sales::TAdds& a) {
        a.AddExpense(); // AID 8, without a cost
        type(a, "Category", "press");
        EXPECT_EQ(stored("CATEGORY", 8).toInteger(), 1);
        type(a, "Category", "Radio");
        EXPECT_EQ(stored("CATEGORY", 8).toInteger(), 1);
        EXPECT_EQ(shown(a, "Category"), "Press");

        // An unknown item changes nothing; a known one brings its name and usual cost.
        type(a, "Item", "Banner");
        EXPECT_TRUE(stored("ITEM", 8).isNull());
        EXPECT_TRUE(stored("SIMPLECOST", 8).isNull());
        EXPECT_EQ(shown(a, "Item"), "");
        type(a, "Item", "Weekend paper");
        EXPECT_EQ(stored("ITEM", 8).toInteger(), 10);
        EXPECT_EQ(stored("TYPE", 8).toText(), "Weekend paper");
        EXPECT_EQ(stored("SIMPLECOST", 8).toMoney(), Money::whole(250));

        type(a, "Representative", "al able");
        EXPECT_EQ(stored("REPID", 8).toInteger(), 2);
        type(a, "Representative", "Bo Branch"); // another branch's
        EXPECT_EQ(shown(a, "Representative"), "");
        EXPECT_EQ(stored("REPID", 8).toInteger(), 2);

        type(a, "Account", "WEST news");
        EXPECT_EQ(stored("ACCNO", 8).toText(), "WN-1");
        EXPECT_EQ(count("SELECT COUNT(*) FROM addacc"), 1);
        // A new account: its number asked until one is given that an expense can hold.
        prompts.inputs = {QString(), QStringLiteral("   "), QString(51, u'4'), QStringLiteral("ST-9")};
        type(a, "Account", "Sunday Times");
        // Asked again after the empty answer, the blanks (no number either) and the long one.
        EXPECT_EQ(prompts.texts().count("You MUST enter a number for this account"), 3);
        EXPECT_TRUE(prompts.texts().contains("An account number may have at most 50 characters."));
        EXPECT_EQ(stored("ACCNO", 8).toText(), "ST-9");
        EXPECT_EQ(s.data->scalar("SELECT ACCNAME FROM addacc WHERE ACCNO = 'ST-9'").toText(), "Sunday Times");
        prompts.inputs = {std::nullopt};
        type(a, "Account", "Radio West");
        EXPECT_EQ(stored("ACCNO", 8).toText(), "ST-9");
        EXPECT_EQ(count("SELECT COUNT(*) FROM addacc"), 2);

        // "To be advised" greys the four cost boxes, whichever expense is shown, until an expense is added.
        box<QCheckBox>(a, "TBA")->click();
        EXPECT_FALSE(box(a, "AddCost")->isEnabled());
        a.QueryExpenses().last();
        EXPECT_FALSE(box(a, "Cost")->isEnabled());
        EXPECT_EQ(shown(a, "Category"), ""); // the scheduled expense has none
        a.QueryExpenses().first();
        EXPECT_EQ(shown(a, "Category"), "Press");
        EXPECT_EQ(shown(a, "Account"), "Sunday Times");
        a.AddExpense();
        EXPECT_TRUE(box(a, "Cost")->isEnabled());
    });
}

TEST_F(ExpenseWindow, ThePagesListThePropertysAndTheChosenRepresentativesExpenses)
{
    agency();
    expenses("Expenseour", [&](sales::TAdds& a) {
        box<QTabWidget>(a, "PageControl1")->setCurrentIndex(1);
        ASSERT_TRUE(a.generalPage());
        EXPECT_EQ(a.windowTitle(), "Expenses for - Al Able");
        EXPECT_TRUE(listed(a).isEmpty());
        EXPECT_FALSE(box<QWidget>(a, "Representative")->isVisible());
        EXPECT_EQ(shown(a, "SummaryHead0"), "Financial year");
        EXPECT_EQ(shown(a, "SummaryRow1"), "Budget");

        // Choosing another representative lists that one's general expenses at once.
        a.QueryOurReps().next();
        EXPECT_EQ(a.windowTitle(), "Expenses for - Jo Bloggs");
        EXPECT_EQ(listed(a), (QList<qint64> {7}));
        EXPECT_EQ(shown(a, "Summary02"), "$ 100.00");
        EXPECT_EQ(shown(a, "Summary12"), "$ 60.00");
        EXPECT_EQ(shown(a, "Summary22"), "$ 40.00");
        const sales::ExpenseView v = a.view();
        EXPECT_TRUE(v.generalPage);
        EXPECT_EQ(v.currentRep, 1);
        EXPECT_EQ(v.currentProperty, 1);

        // A general expense added here is the representative's.
        a.AddExpense();
        EXPECT_EQ(stored("REPID", 8).toInteger(), 1);
        EXPECT_EQ(stored("GENERAL", 8).toBool(), true);
        // "Delete all" takes the representative's general expenses, not the property expenses in the name.
        a.DeleteAllExpenses();
        EXPECT_EQ(count("SELECT COUNT(*) FROM expenditure WHERE REPID = 1"), 1);
        EXPECT_EQ(stored("ID", 6).toInteger(), 2);

        box<QTabWidget>(a, "PageControl1")->setCurrentIndex(0);
        EXPECT_EQ(a.windowTitle(), "Expenses for - 12 SMITH STREET");
        EXPECT_EQ(a.PropertyAddressText(), "12 SMITH STREET");
        EXPECT_EQ(shown(a, "SummaryHead0"), "Cost");
        EXPECT_EQ(listed(a), (QList<qint64> {5}));
        a.DeleteExpense();
        EXPECT_TRUE(listed(a).isEmpty());
        EXPECT_EQ(count("SELECT COUNT(*) FROM expenditure WHERE AID = 5"), 0);
        EXPECT_EQ(shown(a, "Summary00"), "$ 0.00");
        // Nothing to edit: only the boxes that add a row take the focus.
        EXPECT_FALSE(box(a, "AddCost")->isEnabled());
        EXPECT_TRUE(box<QWidget>(a, "Category")->isEnabled());

        // Every menu item has its work.
        for (QAction* item : a.findChildren<QAction*>())
            EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
        // The master list and the budgets open over the window; a category added there is offered at once.
        QStringList opened;
        prompts.dialogs[QStringLiteral("expenseChartDlg")] = [&](QDialog* d) {
            opened << d->objectName();
            exec("INSERT INTO expensecategory (CATEGORYID, CATEGORY) VALUES (90, 'SIGNBOARDS')");
            d->reject();
        };
        prompts.dialogs[QStringLiteral("RepBudgetDlg")] = [&](QDialog* d) {
            opened << d->objectName();
            d->reject();
        };
        a.findChild<QAction*>("Expensecategoriesitems1")->trigger();
        a.findChild<QAction*>("Representativebudgetallocation1")->trigger();
        EXPECT_EQ(opened, (QStringList {"expenseChartDlg", "RepBudgetDlg"}));
        EXPECT_GE(box<QComboBox>(a, "Category")->findText("SIGNBOARDS"), 0);
        EXPECT_TRUE(a.findChild<QAction*>("Expenditurebudgetanalysis1")->isEnabled());
        EXPECT_EQ(mainwindow::Commands::tagOf(a.findChild<QAction*>("Statusreportonrepresentativeexpenditure1")), 12);
        a.Exit();
        EXPECT_FALSE(a.isVisible());
    });
}

TEST_F(ExpenseWindow, ExitSaysWhenWhatWasTypedCouldNotBeSavedAndCloses)
{
    agency();
    expenses("Expenseour", [&](sales::TAdds& a) {
        box(a, "RefNumber")->setFocus();
        QTest::keyClicks(box(a, "RefNumber"), "AD-77");
        // Another workstation deletes the expense meanwhile.
        exec("DELETE FROM expenditure WHERE AID = 5");
        a.Exit();
        EXPECT_TRUE(prompts.texts().contains(
            "This record has been deleted by another workstation, so your changes to it could not be saved."));
        EXPECT_FALSE(a.isVisible());
    });
    EXPECT_EQ(count("SELECT COUNT(*) FROM expenditure WHERE ADNO = 'AD-77'"), 0);
}

TEST_F(ExpenseWindow, AnItemsUsualCostIsTheCostTypedAndCountsAtOnce)
{
    agency();
    expenses("Expenseour", [&](sales::TAdds& a) {
        // Entering the empty Item box of an expense in "Press" adds a row; the list still offers Press's items.
        type(a, "Category", "Press");
        box<QWidget>(a, "Item")->setFocus();
        EXPECT_EQ(listed(a), (QList<qint64> {8, 5}));
        auto* items = box<QComboBox>(a, "Item");
        ASSERT_EQ(items->count(), 1);
        EXPECT_EQ(items->itemText(0), "Weekend paper");

        // The item's cost before GST brings its GST, the sum and the actual cost, and the summary counts it.
        type(a, "Item", "Weekend paper");
        EXPECT_EQ(stored("SIMPLECOST", 8).toMoney(), Money::whole(250));
        EXPECT_EQ(stored("GST", 8).toMoney(), Money::whole(25));
        EXPECT_EQ(stored("ADDCOST", 8).toMoney(), Money::whole(275));
        EXPECT_EQ(stored("ADDREAL", 8).toMoney(), Money::whole(275));
        EXPECT_EQ(shown(a, "AddCost"), "$ 275.00");
        EXPECT_EQ(shown(a, "Summary00"), "$ 775.00");
        // Going through the boxes afterwards changes nothing.
        for (const char* name : {"Cost", "PlusGst", "AddCost", "ActualCost"})
            pass(a, name);
        EXPECT_EQ(stored("ADDCOST", 8).toMoney(), Money::whole(275));

        // Without "Calculate GST" the cost is the whole; an actual cost already typed stays.
        box<QCheckBox>(a, "CalculateGst")->setChecked(false);
        a.AddExpense(); // AID 9
        type(a, "ActualCost", "30");
        type(a, "Category", "Internet");
        type(a, "Item", "Banner");
        EXPECT_TRUE(stored("GST", 9).isNull());
        EXPECT_EQ(stored("ADDCOST", 9).toMoney(), Money::whole(40));
        EXPECT_EQ(stored("ADDREAL", 9).toMoney(), Money::whole(30));
        EXPECT_EQ(shown(a, "Summary01"), "$ 305.00");
    });
}

TEST_F(ExpenseWindow, TheDateIsTypedOrPickedInACalendar)
{
    agency();
    expenses("Expenseour", [&](sales::TAdds& a) {
        type(a, "DatePublished", "03/06/2026");
        EXPECT_EQ(stored("DATE PUBLISHED", 5).toDate(), QDate(2026, 6, 3));
        a.findChild<QAction*>("DatePublished.calendar")->trigger();
        auto* days = a.findChild<QCalendarWidget*>("DatePublished.days");
        ASSERT_TRUE(days);
        EXPECT_EQ(days->selectedDate(), QDate(2026, 6, 3));
        Q_EMIT days->clicked(QDate(2026, 6, 10));
        EXPECT_EQ(stored("DATE PUBLISHED", 5).toDate(), QDate(2026, 6, 10));
        EXPECT_EQ(shown(a, "DatePublished"), "10/06/2026");
    });
}

TEST_F(ExpenseWindow, DeletingAllKeepsTheCaptionAndMailingTheListEndsOnItsLastProperty)
{
    agency();
    expenses("Expenseour", [&](sales::TAdds& a) {
        a.DeleteAllExpenses();
        EXPECT_TRUE(listed(a).isEmpty());
        EXPECT_EQ(a.windowTitle(), "Expenses for - 12 Smith Street Perth");
        EXPECT_EQ(a.PropertyAddressText(), "12 Smith Street Perth");
        EXPECT_EQ(shown(a, "Summary00"), "$ 0.00");

        // No letter chosen: the file is written, and the list stands on its last property.
        a.findChild<QAction*>("Allpropertiesonlist1")->trigger();
        EXPECT_EQ(a.QueryProperties().value("ID").toInteger(), 2);
        EXPECT_EQ(a.windowTitle(), "Expenses for - 7 Hay St Subiaco");
        EXPECT_EQ(listed(a), (QList<qint64> {6}));
    });
}

} // namespace q::test
