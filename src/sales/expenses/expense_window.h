#pragma once
// "Expenses" (`TAdds`, form `Adds`): the marketing expenses of the properties that the Expenses drop-down lists
// (page "Property expenses") or the general expenses of the branch's representatives (page "General expenses"),
// one expense in the boxes below the list, and "Expenditure to Date" beside them. The rules (GST split, the
// summaries, the caption, the writes) are expense_rules.h; the master lists expense_lists.h.
//
// A rule that writes runs when its box was left after an edit, so going through the boxes changes nothing. Every
// row the window adds takes its key inside the inserting transaction. Choosing another property or representative
// lists that one's expenses at once.
#include "mainwindow/main_context.h"
#include "platform/db/query.h"
#include "sales/expenses/expense_rules.h"
#include "sales/expenses/expense_view.h"

#include <QDialog>

#include <array>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace q::ui {
class Binder;
class DataGrid;
class DateBox;
class DropDownBox;
class FocusRules;
} // namespace q::ui

namespace q::sales {

class TAdds : public QDialog {
    Q_OBJECT
public:
    // The window over the properties that `Expenditure` chose; they are listed at once.
    TAdds(mainwindow::MainContext& c, const db::Select& properties, QWidget* parent = nullptr);
    ~TAdds() override;

    bool hasProperties() const;

    // What the commands of the window's menus read of it.
    ExpenseView view() const;
    // After the categories and items were changed elsewhere: the Item and Category lists read again.
    void reloadPickLists();
    // After expenses were added or removed elsewhere (a schedule applied): the list read again, and its summary.
    void recomputeSummary();
    // The address of the current property as the caption last showed it.
    const QString& PropertyAddressText() const { return PropertyAddressText_; }

    db::Query& QueryProperties() { return *properties_; }
    db::Query& QueryOurReps() { return *reps_; }
    db::Query& QueryExpenses() { return *expenses_; }
    const Summary& summary() const { return summary_; }

    // The pages: "Property expenses" and "General expenses".
    void showGeneralPage(bool general);
    bool generalPage() const;

    void AddExpense(); // "&Add expense"
    void DeleteExpense(); // "&Delete expense"
    void DeleteAllExpenses(); // "Delete a&ll expenses items for this property"
    void ExpenseSchedule(); // "E&xpense schedule"
    void Exit(); // File > "Exit": posts (a post that fails is shown) and closes

    void done(int result) override;

private:
    void buildMenus();
    QWidget* buildBoxes();
    QWidget* buildSummary();
    // `findads`: the expenses of the active page's current row, the caption, and the boxes.
    void findads(bool properCaption);
    void setCaption(bool properCaption);
    void showSummary();
    void refreshBoxes();
    void enableBoxes();
    bool hasSubject() const;
    // The property ID or REPID whose expenses the active page lists; null when its list is empty.
    Value subject() const;
    // The three ways a row is added; `today` dates it.
    void addRow(bool today);
    void addRowFromCategory(); // entering the empty Category box
    void addRowFromItem(); // entering the empty Item box
    void postPending(); // what the boxes hold, posted

    // What leaving a box writes, after an edit there.
    void costsChanged(const QString& field);
    void categoryLeft();
    void itemLeft();
    void representativeLeft();
    void accountLeft();
    // The Item list: the items of the category named so, every item when the name is empty.
    void refillItems(const QString& category);
    ExpenseCosts costs() const; // the four cost fields of the current expense
    void writeCosts(const ExpenseCosts& costs); // with GENERAL by the page

    mainwindow::MainContext& c_;
    std::unique_ptr<db::Query> properties_, reps_, expenses_;
    std::unique_ptr<ui::Binder> fields_;
    ui::FocusRules* rules_;
    QTabWidget* pages_;
    ui::DataGrid* propertyGrid_;
    ui::DataGrid* repGrid_;
    ui::DataGrid* expenseGrid_;
    QWidget* navigator_;
    ui::DropDownBox *category_, *item_, *rep_, *account_;
    QString categoryShown_, itemShown_, repShown_, accountShown_; // what each box showed, to tell an edit
    QLabel* repLabel_;
    QCheckBox *tba_, *complimentary_, *calculateGst_;
    QLineEdit *cost_, *gst_, *addCost_, *actual_, *refNo_, *pledge_, *paid_;
    ui::DateBox* date_;
    std::array<QLabel*, 3> summaryHeads_ {};
    std::array<QLabel*, 3> summaryRows_ {};
    std::array<std::array<QLabel*, 3>, 3> summaryCells_ {};
    Summary summary_ {};
    QString PropertyAddressText_;
    Value listedFor_; // the subject whose expenses are listed
    bool ExpenseRowAdded = false;
    bool costBoxesEnabled_ = true;
    bool loading_ = false;
};

// `Expenditure`: the four items of the main window's Expenses drop-down (Tag 2 "&This property", 1 "&Our
// listings", 0 "Our listings with &vendor contribution", 4 "&Sold but unsettled properties") open the window over
// their properties, or say that there are none.
void Expenditure(mainwindow::MainContext& c, int tag);
void installExpenses(mainwindow::MainContext& c);

} // namespace q::sales
