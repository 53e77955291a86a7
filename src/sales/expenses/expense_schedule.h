#pragma once
// "Expense schedule" (`TExpenseScheduleDlg`): edits the named templates of a campaign's expenses (`expensetypes`,
// one row per week, category, item and cost; their names in `schedulenames`) and applies the one shown to the
// expenses window's current property, which turns each row into a dated expense and records the schedule applied
// (`expenseschedule`). The writes are expense_rules.h.
#include "mainwindow/main_context.h"
#include "platform/db/table.h"

#include <QDialog>

#include <memory>

class QAction;
class QMenu;

namespace q::ui {
class DataGrid;
}

namespace q::sales {

class TExpenseScheduleDlg : public QDialog {
    Q_OBJECT
public:
    // Over the property's expenses; the address names it in the Apply item.
    TExpenseScheduleDlg(
        mainwindow::MainContext& c, qint64 propertyId, const QString& PropertyAddressText, QWidget* parent = nullptr);
    ~TExpenseScheduleDlg() override;

    const QString& CurrentScheduleName() const { return CurrentScheduleName_; }
    db::Table& ScheduleType() { return *rows_; }
    ui::DataGrid* grid() const { return grid_; }
    QMenu* openMenu() const { return open_; }

    void New(); // "&New"
    void Open(const QString& name); // an item of "&Open..."
    void Save(); // "&Save"
    void SaveAs(); // "Save &As..."
    void AddItem(); // "&Add schedule item"
    void DeleteItem(); // "&Delete schedule item"
    void Apply(); // "&Apply schedule"
    void PrintAuthorisation(); // "&Print authorisation ..."

    // Editing in the grid: a category or an item picked by name for the row.
    void pickCategory(int row, const QString& name);
    void pickItem(int row, const QString& name);

    // A row edited in the grid is posted before the window goes; when that fails the window stays.
    void done(int result) override;

private:
    void rebuildOpenMenu();
    void show(const QString& name);
    void setCaptions();
    // A name for a new schedule that no other has, ignoring case; none when the question was cancelled.
    std::optional<QString> askName(const QString& title);

    mainwindow::MainContext& c_;
    qint64 propertyId_;
    QString address_;
    QString CurrentScheduleName_;
    std::unique_ptr<db::Table> rows_;
    ui::DataGrid* grid_;
    QMenu* open_;
    QAction* apply_;
};

} // namespace q::sales
