#pragma once
// "Representative expense budget" (`TRepBudgetDlg`): each representative's budget for the twelve months of the
// financial year, July to June, against which the expenses window weighs that representative's general expenses.
// The budget row is found by REPID, so that two representatives of one name keep a row each; a representative
// chosen for the first time gets a row of empty months, and an empty `budget` table first gets the agency's own
// row (REPID 0). What is typed is kept by "Save" or "Save && Exit", or when another representative is chosen;
// closing the window otherwise drops it.
#include "mainwindow/main_context.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace q::db {
class Table;
}
namespace q::ui {
class Binder;
}

namespace q::sales {

class TRepBudgetDlg : public QDialog {
    Q_OBJECT
public:
    explicit TRepBudgetDlg(mainwindow::MainContext& c, QWidget* parent = nullptr);
    ~TRepBudgetDlg() override;

    QComboBox* repList() const { return repList_; }
    // The budget row shown: the chosen representative's.
    db::Table& budget() { return *budget_; }
    qint64 shownRep() const { return repId_; }

    // The representative at this place of `Replist` becomes the one shown (what was typed for the one before is
    // kept), and gets a budget row when it has none.
    void chooseRep(int place);
    void saveClick();
    void saveExitClick();

    void done(int result) override;

private:
    mainwindow::MainContext& c_;
    std::unique_ptr<db::Table> budget_;
    std::unique_ptr<ui::Binder> months_;
    QComboBox* repList_;
    QList<QLineEdit*> boxes_;
    qint64 repId_ = -1;
    bool saving_ = false;
};

// Edit > "Representative budget allocation" of the expenses window: the window, modal, centred on the screen, with
// the hourglass while it opens; `over` owns it.
void openRepBudget(mainwindow::MainContext& c, QWidget* over);

} // namespace q::sales
