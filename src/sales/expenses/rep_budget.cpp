#include "sales/expenses/rep_budget.h"

#include "contacts_diary/window_parts.h"
#include "mainwindow/data/main_data.h"
#include "platform/base/clock.h"
#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/binding.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"
#include "sales/expenses/budget_boxes.h"
#include "sales/expenses/budgets.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace q::sales {

TRepBudgetDlg::TRepBudgetDlg(mainwindow::MainContext& c, QWidget* parent) : QDialog(parent), c_(c)
{
    setObjectName(QStringLiteral("RepBudgetDlg"));
    setWindowTitle(QStringLiteral("Representative expense budget"));
    db::Database& db = c_.data.db();
    const int branch = c_.session.CurrentBranch;

    // The first row of an empty table is the agency's own, which the expenditure analysis keeps.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + db.qualified("budget")).toInteger() == 0)
        ensureBudgetRow(db, AgencyBudget, branch);

    budget_ = std::make_unique<db::Table>(db, QStringLiteral("budget"), this);
    budget_->setObjectName(QStringLiteral("RepBudgetTable"));
    budget_->setIndex(QStringLiteral("REPINDEX"));
    months_ = std::make_unique<ui::Binder>(*budget_);

    repList_ = new ui::DropDownBox;
    repList_->setObjectName(QStringLiteral("Replist"));
    repList_->setMinimumWidth(240);
    db::Table reps(db, QStringLiteral("reps"));
    reps.setIndex(QStringLiteral("AGENCY INDEX"));
    reps.setRange({branch}, {branch});
    reps.open();
    for (reps.first(); !reps.eof(); reps.next())
        repList_->addItem(reps.value(QStringLiteral("REP")).toText(), reps.value(QStringLiteral("REPID")).toInteger());

    // July to December of the year begun, then January to June, in two columns.
    auto* monthsBox = new QGroupBox(QStringLiteral("Monthly budget"));
    monthsBox->setObjectName(QStringLiteral("Months"));
    auto* grid = new QGridLayout(monthsBox);
    grid->setHorizontalSpacing(12);
    const QList<BudgetMonth> months = budgetMonths(q::today());
    boxes_.append(addMonthBoxes(grid, *months_, months, 120, MonthsLaid::InColumns));
    grid->setColumnMinimumWidth(2, 110);

    QPushButton* save = contacts_diary::namedButton("BitBtn1", "Save", "document-save");
    QPushButton* saveExit = contacts_diary::namedButton("BitBtn2", "Save && Exit", "document-save-as");
    connect(save, &QPushButton::clicked, this, [this] { ui::guard(this, [this] { saveClick(); }); });
    connect(saveExit, &QPushButton::clicked, this, [this] { ui::guard(this, [this] { saveExitClick(); }); });
    connect(repList_, &QComboBox::activated, this, [this](int place) { ui::guard(this, [&] { chooseRep(place); }); });

    ui::setLayout(this,
        ui::Column {ui::Form {{QStringLiteral("Select a representative"), repList_}}, ui::Item(monthsBox),
            ui::Stretch {}, ui::Buttons {save, saveExit}});

    if (repList_->count() > 0)
        chooseRep(0);
    else
        for (QLineEdit* box : boxes_)
            box->setEnabled(false); // a branch without representatives has no budget to enter
}

TRepBudgetDlg::~TRepBudgetDlg()
{
    months_.reset();
}

void TRepBudgetDlg::chooseRep(int place)
{
    if (place < 0 || place >= repList_->count())
        return;
    const qint64 repId = repList_->itemData(place).toLongLong();
    if (budget_->isOpen()) {
        try {
            months_->flush();
            if (budget_->isEditing())
                budget_->post(); // as a move does: the months typed stay with the one they were typed for
        } catch (...) {
            // The months shown are still the previous representative's: the list names that one again.
            for (int i = 0; i < repList_->count(); ++i)
                if (repList_->itemData(i).toLongLong() == repId_)
                    repList_->setCurrentIndex(i);
            throw;
        }
    }
    repList_->setCurrentIndex(place);
    ensureBudgetRow(c_.data.db(), repId, c_.session.CurrentBranch);
    budget_->setRange({repId}, {repId});
    if (budget_->isOpen())
        budget_->refresh();
    else
        budget_->open();
    budget_->first();
    repId_ = repId;
    months_->reload();
}

void TRepBudgetDlg::saveClick()
{
    months_->flush();
    if (budget_->isOpen() && budget_->isEditing())
        budget_->post();
}

void TRepBudgetDlg::saveExitClick()
{
    saving_ = true;
    contacts_diary::saveAndClose(this, [this] { saveClick(); });
    saving_ = false;
}

void TRepBudgetDlg::done(int result)
{
    if (!saving_ && budget_->isOpen() && budget_->isEditing())
        budget_->cancel();
    QDialog::done(result);
}

void openRepBudget(mainwindow::MainContext& c, QWidget* over)
{
    std::unique_ptr<TRepBudgetDlg> dlg;
    {
        ui::BusyCursor busy;
        dlg = std::make_unique<TRepBudgetDlg>(c, over ? over : c.window);
    }
    dlg->adjustSize();
    ui::centreOnScreen(dlg.get());
    ui::prompts().exec(dlg.get());
}

} // namespace q::sales
