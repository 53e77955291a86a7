// The expenses window's parts: its menus (their items enabled as their windows are connected), the boxes of an
// expense bound to the row being edited, and the running summary.
#include "contacts_diary/window_parts.h"
#include "foundation/text/names.h"
#include "foundation/text/strings.h"
#include "mainwindow/commands.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "mainwindow/window/placement.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/ui/application.h"
#include "platform/ui/binding.h"
#include "platform/ui/focus.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"
#include "sales/expenses/advertising_analysis.h"
#include "sales/expenses/expense_categories.h"
#include "sales/expenses/expense_lists.h"
#include "sales/expenses/expense_print.h"
#include "sales/expenses/expense_schedule.h"
#include "sales/expenses/expense_window.h"
#include "sales/expenses/rep_budget.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace q::sales {

namespace {

QAction* waitingItem(QMenu* menu, const char* name, const char* caption, int tag = 0)
{
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromUtf8(name));
    mainwindow::Commands::setTag(a, tag);
    a->setEnabled(false);
    return a;
}

// Connects an item whose window is there: enabled, its work guarded so that an error is shown, not thrown on.
template <typename Work> void connectItem(QWidget* window, QAction* a, Work work)
{
    a->setEnabled(true);
    QObject::connect(a, &QAction::triggered, window, [window, work] { ui::guard(window, work); });
}

ui::DropDownBox* pickBox(const char* name)
{
    auto* box = new ui::DropDownBox;
    box->setObjectName(QString::fromUtf8(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumWidth(180);
    return box;
}

} // namespace

void TAdds::buildMenus()
{
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* file = contacts_diary::menuOf(bar, "File1", "File");
    contacts_diary::menuItem(file, this, "Exit1", "Exit", "application-exit", &TAdds::Exit);
    QMenu* edit = contacts_diary::menuOf(bar, "Edit1", "Edit");
    contacts_diary::menuItem(edit, this, "Addexpense1", "&Add expense", "list-add", &TAdds::AddExpense);
    contacts_diary::menuItem(edit, this, "Deleteexpense1", "&Delete expense", "list-remove", &TAdds::DeleteExpense);
    contacts_diary::menuItem(edit, this, "Deleteallexpensesitemsforthisproperty1",
        "Delete a&ll expenses items for this property", "edit-delete", &TAdds::DeleteAllExpenses);
    edit->addSeparator();
    connectItem(this, waitingItem(edit, "Expensecategoriesitems1", "Expense &categories && items"), [this] {
        openExpenseCategories(c_, this);
        reloadPickLists();
    });
    connectItem(this, waitingItem(edit, "Representativebudgetallocation1", "Representative budget allocation"),
        [this] { openRepBudget(c_, this); });

    QMenu* print = contacts_diary::menuOf(bar, "Print1", "Print");
    connectItem(this, waitingItem(print, "Expenditurestatusreport1", "&Expenditure status report"),
        [this] { expenditureStatusReport(c_, view()); });
    print->addSeparator();
    struct Statement {
        const char* name;
        const char* caption;
    };
    // `statmentClick`: one handler for the thirteen, told apart by Tag.
    const Statement statements[] = {{"Statementforthisproperty1", "&Statement for this property"},
        {"Statementsforallproperties1", "S&tatements for all properties"},
        {"RepresentativeexpenditureBasicdetails1", "Representative expenditure (Basic details)"},
        {"RepresentativeexpenditureFulldetailsperproperty1", "Representative expenditure (Full details per property)"},
        {"Statementforallaccountsbyaddress1", "Statement for all accounts by address"},
        {"StatementforAllproperties1", "Statement for A&ll properties"},
        {"Statementforthispropertyincludingactualcosts1", "Statement for this property - including actual costs"},
        {"Statementsforallpropertiesincludingactualcosts1", "Statements for all properties - including actual costs"},
        {"Statementforallaccountsbyrepresentative1", "Statement for all accounts by &representative"},
        {"Statementforanaccountbyaddress1", "Statement for an account by address"},
        {"Statementforanaccountbyrepresentative1", "Statement for an account by representative"},
        {"Representativeexpenditurewithinthegeneralaccount1", "Representative expenditure within the general account"},
        {"Statusreportonrepresentativeexpenditure1", "Status report on representative expenditure"}};
    int tag = 0;
    for (const Statement& s : statements) {
        const int itemTag = tag++;
        connectItem(this, waitingItem(print, s.name, s.caption, itemTag),
            [this, itemTag] { statmentClick(c_, view(), itemTag); });
    }

    QMenu* mail = contacts_diary::menuOf(bar, "Mail1", "Mail");
    connectItem(
        this, waitingItem(mail, "Thisvendor1", "&This vendor"), [this] { mailVendorStatements(c_, view(), false); });
    connectItem(this, waitingItem(mail, "Allpropertiesonlist1", "&All properties on list"), [this] {
        mailVendorStatements(c_, view(), true);
        // The letters walk a snapshot of the list; the list then stands on its last row, as it always has after
        // this command, and the window shows that property's expenses.
        properties_->last();
    });
    QMenu* graph = contacts_diary::menuOf(bar, "Graph1", "Graph");
    connectItem(this, waitingItem(graph, "Expenditurebudgetanalysis1", "&Expenditure budget analysis"),
        [this] { openAdvertisingAnalysis(c_); });

    QAction* schedule = bar->addAction(QStringLiteral("E&xpense schedule"));
    schedule->setObjectName(QStringLiteral("Expenseschedule1"));
    connect(schedule, &QAction::triggered, this, [this] { ui::guard(this, [this] { ExpenseSchedule(); }); });
}

QWidget* TAdds::buildBoxes()
{
    category_ = pickBox("Category");
    item_ = pickBox("Item");
    rep_ = pickBox("Representative");
    account_ = pickBox("Account");
    tba_ = fields_->check(QStringLiteral("TBA"), QStringLiteral("TBA"), QStringLiteral("To be advised"));
    complimentary_ = fields_->check(
        QStringLiteral("COMPLEMENTARY"), QStringLiteral("COMPLEMENTARY"), QStringLiteral("Complimentary"));
    calculateGst_ = new QCheckBox(QStringLiteral("Calculate GST"));
    calculateGst_->setObjectName(QStringLiteral("CalculateGst"));
    calculateGst_->setChecked(true);
    cost_ = fields_->money(QStringLiteral("SIMPLECOST"), QStringLiteral("Cost"), 2);
    gst_ = fields_->money(QStringLiteral("GST"), QStringLiteral("PlusGst"), 2);
    addCost_ = fields_->money(QStringLiteral("ADDCOST"), QStringLiteral("AddCost"), 2);
    actual_ = fields_->money(QStringLiteral("ADDREAL"), QStringLiteral("ActualCost"), 2);
    date_ = fields_->date(QStringLiteral("DATE PUBLISHED"), QStringLiteral("DatePublished"));
    ui::offerCalendar(date_);
    refNo_ = fields_->text(QStringLiteral("ADNO"), QStringLiteral("RefNumber"));
    pledge_ = fields_->money(QStringLiteral("PLEDGE"), QStringLiteral("VendorPledge"), 2);
    paid_ = fields_->money(QStringLiteral("VENCON"), QStringLiteral("VendorPaid"), 2);
    for (QLineEdit* e : {cost_, gst_, addCost_})
        e->setFixedWidth(105);
    for (QLineEdit* e : {actual_, pledge_, paid_})
        e->setMaximumWidth(160);
    date_->setMaximumWidth(160);

    const auto guarded = [this](void (TAdds::*rule)()) {
        return [this, rule] { ui::guard(this, [this, rule] { (this->*rule)(); }); };
    };
    rules_->onEnter(category_, guarded(&TAdds::addRowFromCategory));
    rules_->onEnter(item_, guarded(&TAdds::addRowFromItem));
    rules_->onExit(category_, guarded(&TAdds::categoryLeft));
    rules_->onExit(item_, guarded(&TAdds::itemLeft));
    rules_->onExit(rep_, guarded(&TAdds::representativeLeft));
    rules_->onExit(account_, guarded(&TAdds::accountLeft));

    repLabel_ = new QLabel(QStringLiteral("Representative"));
    repLabel_->setObjectName(QStringLiteral("RepLabel"));
    auto* boxes = new QWidget;
    boxes->setObjectName(QStringLiteral("ExpenseBoxes"));
    // What the expense is and costs on the left; who, where and what the vendor gives on the right.
    auto* what = new QFormLayout;
    what->setLabelAlignment(Qt::AlignRight);
    what->addRow(QStringLiteral("Category"), category_);
    what->addRow(QStringLiteral("Item"), item_);
    auto* marks = new QHBoxLayout;
    marks->addWidget(tba_);
    marks->addWidget(complimentary_);
    marks->addWidget(calculateGst_);
    marks->addStretch();
    what->addRow(QString(), marks);
    auto* costs = new QHBoxLayout;
    costs->addWidget(cost_);
    costs->addWidget(new QLabel(QStringLiteral("+ GST")));
    costs->addWidget(gst_);
    costs->addWidget(new QLabel(QStringLiteral("=")));
    costs->addWidget(addCost_);
    costs->addStretch();
    what->addRow(QStringLiteral("Cost"), costs);
    what->addRow(QStringLiteral("Actual cost"), actual_);
    what->addRow(QStringLiteral("Date "), date_);
    auto* who = new QFormLayout;
    who->setLabelAlignment(Qt::AlignRight);
    who->addRow(repLabel_, rep_);
    who->addRow(QStringLiteral("Ref number"), refNo_);
    who->addRow(QStringLiteral("Account"), account_);
    who->addRow(QStringLiteral("Vendor Pledge"), pledge_);
    who->addRow(QStringLiteral("Vendor paid"), paid_);
    auto* row = new QHBoxLayout(boxes);
    row->setContentsMargins(0, 0, 0, 0);
    row->addLayout(what, 3);
    row->addSpacing(16);
    row->addLayout(who, 2);
    return boxes;
}

QWidget* TAdds::buildSummary()
{
    auto* box = new QGroupBox(QStringLiteral("Expenditure to Date"));
    box->setObjectName(QStringLiteral("StringGrid1"));
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(16);
    for (int col = 0; col < 3; ++col) {
        auto* head = new QLabel;
        head->setObjectName(QStringLiteral("SummaryHead%1").arg(col));
        head->setAlignment(Qt::AlignRight | Qt::AlignBottom);
        QFont f = head->font();
        f.setBold(true);
        head->setFont(f);
        summaryHeads_[col] = head;
        grid->addWidget(head, 0, col + 1);
    }
    for (int row = 0; row < 3; ++row) {
        auto* caption = new QLabel;
        caption->setObjectName(QStringLiteral("SummaryRow%1").arg(row));
        summaryRows_[row] = caption;
        grid->addWidget(caption, row + 1, 0);
        for (int col = 0; col < 3; ++col) {
            auto* cell = new QLabel;
            cell->setObjectName(QStringLiteral("Summary%1%2").arg(row).arg(col));
            cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            cell->setMinimumWidth(95);
            summaryCells_[row][col] = cell;
            grid->addWidget(cell, row + 1, col + 1);
        }
    }
    grid->setRowStretch(4, 1);
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    return box;
}

} // namespace q::sales
