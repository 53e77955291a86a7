#pragma once
// "Master Category and Item list" (`TexpenseChartDlg`): the categories of the expenses and, in each, its items
// with their usual cost before GST, from which expenses and schedule rows take their category and item. Both grids
// are edited in place and each edit is posted as the cell is left; a row deleted from a grid itself (Ctrl+Delete)
// is asked about first, one deleted by the buttons is not. A new row takes the highest key plus 1 as it is
// written, so that rows another workstation added meanwhile keep theirs.
#include "mainwindow/main_context.h"

#include <QDialog>

#include <memory>

class QPushButton;

namespace q::db {
class Table;
}
namespace q::ui {
class DataGrid;
}

namespace q::sales {

class TexpenseChartDlg : public QDialog {
    Q_OBJECT
public:
    explicit TexpenseChartDlg(mainwindow::MainContext& c, QWidget* parent = nullptr);
    ~TexpenseChartDlg() override;

    db::Table& categories() { return *categories_; }
    db::Table& items() { return *items_; }
    ui::DataGrid* categoryGrid() const { return categoryGrid_; }
    ui::DataGrid* itemGrid() const { return itemGrid_; }

    // "Add a category" ("Category" / "Enter Category name", "New category" offered) and "Add an item" ("Item" /
    // "Enter Item name", "New Item" offered, in the current category): the row named as answered; Cancel adds none.
    void addCategory();
    void addItem();
    // "Delete item", "Delete category": the current row, without asking; a category's items stay as they are.
    void deleteItem();
    void deleteCategory();
    // "&Exit": what the grids hold is posted and the window closes.
    void exitClick();

    void done(int result) override;

private:
    void postGrids();
    // A row begun in a grid itself (the Insert key): written at once with its key and no name.
    void startRow(db::Table& table);
    void showButtons();
    bool eventFilter(QObject* watched, QEvent* event) override;

    mainwindow::MainContext& c_;
    std::unique_ptr<db::Table> categories_, items_;
    ui::DataGrid* categoryGrid_;
    ui::DataGrid* itemGrid_;
    QPushButton* addItem_;
    QPushButton* deleteItem_;
    QPushButton* deleteCategory_;
};

// Edit > "Expense &categories && items" of the expenses window: the window, modal, centred over `over`.
void openExpenseCategories(mainwindow::MainContext& c, QWidget* over);

} // namespace q::sales
