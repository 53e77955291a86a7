// The master list of expense categories and items, as the expenses window opens it over the real main window.
#include "platform/db/table.h"
#include "platform/ui/grid.h"
#include "sales/expenses/expense_categories.h"
#include "sales_fixture.h"

#include <QPushButton>
#include <QTest>

namespace q::test {

namespace {

struct ExpenseCategories : SalesFixture {
    void SetUp() override { open(); }

    void categories(const std::function<void(sales::TexpenseChartDlg&)>& check)
    {
        bool seen = false;
        prompts.dialogs[QStringLiteral("expenseChartDlg")] = [&](QDialog* d) {
            seen = true;
            check(*qobject_cast<sales::TexpenseChartDlg*>(d));
            d->accept();
        };
        sales::openExpenseCategories(w->context(), w.get());
        EXPECT_TRUE(seen);
    }
    QStringList rows(const char* sql)
    {
        QStringList out;
        db::Statement st = s.data->prepare(QString::fromLatin1(sql));
        while (st.step()) {
            QStringList cells;
            for (int k = 0; k < st.columnCount(); ++k)
                cells.append(st.value(k).toText());
            out.append(cells.join(u'|'));
        }
        return out;
    }
    static void press(QWidget* grid, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(grid, key, modifiers);
    }
};

TEST_F(ExpenseCategories, newRowsTakeTheHighestKeyPlusOneAsTheyAreWritten)
{
    categories([&](sales::TexpenseChartDlg& d) {
        EXPECT_EQ(d.windowTitle(), "Master Category and Item list");
        EXPECT_FALSE(d.findChild<QPushButton*>("BitBtn2")->isEnabled()); // no category to hold an item

        prompts.inputs = {QStringLiteral("Signs"), std::nullopt, QStringLiteral("Board")};
        d.addCategory();
        d.addCategory(); // cancelled: nothing added
        d.addItem();
        EXPECT_EQ(prompts.initials, (QStringList {"New category", "New category", "New Item"}));
        EXPECT_EQ(rows("SELECT CATEGORYID, CATEGORY FROM expensecategory"), (QStringList {"1|Signs"}));
        EXPECT_EQ(rows("SELECT ITEMID, ITEM, CATEGORY, COST FROM expenseitems"), (QStringList {"1|Board|1|"}));

        // Another workstation adds a category and an item while the window is open: the next keys follow theirs.
        exec("INSERT INTO expensecategory (CATEGORYID, CATEGORY) VALUES (7, 'Print')");
        exec("INSERT INTO expenseitems (ITEMID, ITEM, CATEGORY) VALUES (4, 'Flyer', 7)");
        prompts.inputs = {QStringLiteral("Web"), QStringLiteral("Banner")};
        d.addCategory();
        d.addItem();
        // A row begun in a grid itself is written at once, with its key and no name.
        d.itemGrid()->setFocus();
        press(d.itemGrid(), Qt::Key_Insert);
    });
    EXPECT_EQ(rows("SELECT CATEGORYID, CATEGORY FROM expensecategory ORDER BY CATEGORYID"),
        (QStringList {"1|Signs", "7|Print", "8|Web"}));
    EXPECT_EQ(rows("SELECT ITEMID, ITEM, CATEGORY FROM expenseitems ORDER BY ITEMID"),
        (QStringList {"1|Board|1", "4|Flyer|7", "5|Banner|8", "6||8"}));
}

TEST_F(ExpenseCategories, cellsArePostedAsTheyAreLeftAndAnUnreadableCostIsRefused)
{
    exec("INSERT INTO expensecategory (CATEGORYID, CATEGORY) VALUES (1, 'Signs')");
    exec("INSERT INTO expenseitems (ITEMID, ITEM, CATEGORY, COST) VALUES (1, 'Board', 1, 120)");
    categories([&](sales::TexpenseChartDlg& d) {
        ui::DataSetModel* items = d.itemGrid()->gridModel();
        EXPECT_EQ(items->data(items->index(0, 1), Qt::DisplayRole).toString(), "$ 120.00");
        EXPECT_TRUE(items->setData(items->index(0, 1), QStringLiteral("85.50")));
        EXPECT_EQ(s.data->scalar("SELECT COST FROM expenseitems WHERE ITEMID = 1").toMoney(), Money::parse("85.50"));

        items->setData(items->index(0, 1), QStringLiteral("a lot"));
        EXPECT_TRUE(prompts.texts().contains("\"a lot\" is not a valid amount for COST."));
        EXPECT_EQ(s.data->scalar("SELECT COST FROM expenseitems WHERE ITEMID = 1").toMoney(), Money::parse("85.50"));
        EXPECT_FALSE(d.items().isEditing());

        ui::DataSetModel* categories = d.categoryGrid()->gridModel();
        categories->setData(categories->index(0, 0), QStringLiteral("Signboards"));
        EXPECT_EQ(s.data->scalar("SELECT CATEGORY FROM expensecategory").toText(), "Signboards");
    });
}

TEST_F(ExpenseCategories, deletingAsksOnlyInTheGridAndACategoryLeavesItsItems)
{
    exec("INSERT INTO expensecategory (CATEGORYID, CATEGORY) VALUES (1, 'Signs'), (2, 'Print')");
    exec("INSERT INTO expenseitems (ITEMID, ITEM, CATEGORY) VALUES (1, 'Board', 1), (2, 'Pole', 1), "
         "(3, 'Flyer', 2)");
    categories([&](sales::TexpenseChartDlg& d) {
        EXPECT_EQ(d.items().recordCount(), 2); // the first category's

        // In the grid itself: asked first; No keeps the row.
        prompts.answers = {ui::Answer::No, ui::Answer::Yes};
        d.itemGrid()->setFocus();
        press(d.itemGrid(), Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(d.items().recordCount(), 2);
        press(d.itemGrid(), Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(prompts.texts(), (QStringList {"Delete Record?", "Delete Record?"}));
        EXPECT_EQ(d.items().recordCount(), 1);

        // The buttons ask nothing.
        d.deleteCategory();
        EXPECT_EQ(prompts.texts().size(), 2);
        EXPECT_EQ(d.categories().value("CATEGORY").toText(), "Print");
        EXPECT_EQ(d.items().value("ITEM").toText(), "Flyer");
        d.deleteItem();
        EXPECT_TRUE(d.items().isEmpty());
        d.deleteItem(); // an empty grid: nothing
    });
    // The deleted category's remaining item keeps its old category.
    EXPECT_EQ(rows("SELECT ITEMID, CATEGORY FROM expenseitems"), (QStringList {"2|1"}));
    EXPECT_EQ(rows("SELECT CATEGORY FROM expensecategory"), (QStringList {"Print"}));
}

} // namespace

} // namespace q::test
