#include "sales/expenses/expense_window.h"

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

const QString Aid = QStringLiteral("AID");
const QString AddCost = QStringLiteral("ADDCOST");
const QString SimpleCost = QStringLiteral("SIMPLECOST");
const QString Gst = QStringLiteral("GST");
const QString AddReal = QStringLiteral("ADDREAL");
const QString Published = QStringLiteral("DATE PUBLISHED");

QString text8(const char* s)
{
    return QString::fromUtf8(s);
}

QString amount2(const Value& v)
{
    return v.isNull() ? QString() : v.toMoney().format(QStringLiteral("$"), 2);
}

// A menu item of the window, disabled until connectItem gives it its work.
void showInBox(ui::DropDownBox* box, const QString& text, QString& shown)
{
    box->setEditText(text);
    shown = text;
}

void fillBox(ui::DropDownBox* box, const QStringList& items)
{
    const QString typed = box->currentText();
    box->clear();
    box->addItems(items);
    box->setEditText(typed);
}

} // namespace

TAdds::TAdds(mainwindow::MainContext& c, const db::Select& properties, QWidget* parent) : QDialog(parent), c_(c)
{
    setObjectName(QStringLiteral("Adds"));
    setWindowTitle(QStringLiteral("Expenses"));
    db::Database& db = c_.data.db();

    properties_ = std::make_unique<db::Query>(db, this);
    properties_->setObjectName(QStringLiteral("QueryProperties"));
    properties_->setStatement(properties);
    properties_->progress = c_.lists.progress; // the main window's "Searching .." while the list is read
    properties_->open();
    reps_ = std::make_unique<db::Query>(db, this);
    reps_->setObjectName(QStringLiteral("QueryOurReps"));
    reps_->setStatement(db::Select(QStringLiteral("R.*"))
                            .from(QStringLiteral("REPS R"))
                            .where(QStringLiteral("R.AGENTID=?"), {c_.session.CurrentBranch})
                            .orderBy(QStringLiteral("R.REP")));
    reps_->open();
    expenses_ = std::make_unique<db::Query>(db, this);
    expenses_->setObjectName(QStringLiteral("QueryExpenses"));
    expenses_->setLive(true);
    fields_ = std::make_unique<ui::Binder>(*expenses_);
    fields_->onUserChange = [this](const QString& field) { costsChanged(field); };
    rules_ = new ui::FocusRules(this);

    buildMenus();

    // The two lists on the left.
    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("PageControl1"));
    propertyGrid_ = new ui::DataGrid;
    propertyGrid_->setObjectName(QStringLiteral("PropertyGrid"));
    const auto unpadded = [](const Value& v) { return foundation::UnpadNumber(v.toText()); };
    propertyGrid_->bind(properties_.get(),
        {{QStringLiteral("Unit"), QStringLiteral("UNIT"), 40, Qt::AlignLeft | Qt::AlignVCenter, unpadded},
            {QStringLiteral("Number"), QStringLiteral("NUMBER"), 55, Qt::AlignLeft | Qt::AlignVCenter, unpadded},
            {QStringLiteral("Street"), QStringLiteral("STREET"), 150},
            {QStringLiteral("Suburb"), QStringLiteral("SUBURB"), 130}});
    repGrid_ = new ui::DataGrid;
    repGrid_->setObjectName(QStringLiteral("RepGrid"));
    repGrid_->bind(reps_.get(),
        {{QStringLiteral("Representative"), QStringLiteral("REP"), 200},
            {QStringLiteral("Phone"), QStringLiteral("PHONE"), 120}});
    auto* propertyPage = new QWidget;
    propertyPage->setObjectName(QStringLiteral("PropertyPage"));
    ui::setLayout(propertyPage, ui::Column {propertyGrid_});
    auto* repPage = new QWidget;
    repPage->setObjectName(QStringLiteral("GeneralPage"));
    ui::setLayout(repPage, ui::Column {repGrid_});
    pages_->addTab(propertyPage, QStringLiteral("Property expenses"));
    pages_->addTab(repPage, QStringLiteral("General expenses"));
    pages_->setMinimumWidth(360);

    // The expenses of the chosen row, and the one in the boxes.
    expenseGrid_ = new ui::DataGrid;
    expenseGrid_->setObjectName(QStringLiteral("ExpenseGrid"));
    expenseGrid_->bind(expenses_.get(),
        {ui::GridColumn {QStringLiteral("Amount"), AddCost, 100, Qt::AlignRight | Qt::AlignVCenter, amount2},
            ui::GridColumn {QStringLiteral("Vendor paid"), QStringLiteral("VENCON"), 100,
                Qt::AlignRight | Qt::AlignVCenter, amount2, {}, {}, QColor(Qt::red)},
            ui::GridColumn {QStringLiteral("Vendor pledge"), QStringLiteral("PLEDGE"), 100,
                Qt::AlignRight | Qt::AlignVCenter, amount2, {}, {}, QColor(Qt::darkBlue)},
            ui::GridColumn {QStringLiteral("Date"), Published, 90}});
    expenseGrid_->setMinimumHeight(140);
    expenseGrid_->setMinimumWidth(430); // its four columns without a scroll bar across
    connect(expenses_.get(), &db::DataSet::scrolled, this, [this] {
        if (!loading_)
            ui::guard(this, [this] { refreshBoxes(); });
    });
    navigator_ = contacts_diary::recordNavigator("DBNavigator1", *expenses_,
        {"First expense", "Prior expense", "Next expense", "Last expense"}, this, [this] { fields_->flush(); });

    // The list takes the width that the summary beside it leaves.
    auto* top = new QHBoxLayout;
    top->addWidget(ui::Group {QStringLiteral("Total expenditure items"), ui::Column {expenseGrid_}}.box(), 1);
    top->addWidget(buildSummary(), 0);
    auto* right = new QWidget;
    ui::setLayout(right,
        ui::Column {
            top, ui::Group {QStringLiteral("Individual expenditure items"), ui::Column {navigator_, buildBoxes()}}});
    auto* body = new QHBoxLayout;
    body->addWidget(pages_, 2);
    body->addWidget(right, 5);
    auto* outer = new QVBoxLayout(this);
    outer->setMenuBar(findChild<QMenuBar*>(QStringLiteral("MainMenu1")));
    outer->addLayout(body);

    // Only a move to another property reloads; the vendor-contribution list shows a property once per expense.
    connect(properties_.get(), &db::DataSet::scrolled, this, [this] {
        if (loading_ || generalPage() || subject() == listedFor_)
            return;
        ui::guard(this, [this] {
            showInBox(category_, {}, categoryShown_);
            showInBox(item_, {}, itemShown_);
            ExpenseRowAdded = false;
            findads(true);
        });
    });
    // Choosing another representative lists that one's expenses at once, so that nothing done next reaches the
    // expenses of the one before.
    connect(reps_.get(), &db::DataSet::scrolled, this, [this] {
        if (loading_ || !generalPage() || subject() == listedFor_)
            return;
        ui::guard(this, [this] {
            ExpenseRowAdded = false;
            findads(true);
        });
    });
    connect(pages_, &QTabWidget::currentChanged, this,
        [this](int page) { ui::guard(this, [this, page] { showGeneralPage(page == 1); }); });

    reloadPickLists();
    fillBox(account_, accountNames(db));
    fillBox(rep_, representativeNames(db, c_.session.CurrentBranch));
    findads(true);
}

TAdds::~TAdds() = default;

bool TAdds::hasProperties() const
{
    return !properties_->isEmpty();
}

bool TAdds::generalPage() const
{
    return pages_->currentIndex() == 1;
}

ExpenseView TAdds::view() const
{
    ExpenseView v;
    v.properties = properties_->statement();
    v.currentProperty = properties_->isEmpty() ? 0 : properties_->value(QStringLiteral("ID")).toInteger();
    v.currentRep = reps_->isEmpty() ? 0 : reps_->value(QStringLiteral("REPID")).toInteger();
    v.generalPage = generalPage();
    return v;
}

void TAdds::reloadPickLists()
{
    db::Database& db = c_.data.db();
    fillBox(category_, categoryNames(db));
    fillBox(item_, itemNames(db, std::nullopt));
}

void TAdds::recomputeSummary()
{
    const Value aid = expenses_->isEmpty() ? Value() : expenses_->value(Aid);
    loading_ = true;
    expenses_->refresh();
    if (!aid.isNull())
        expenses_->locate({Aid}, {aid});
    loading_ = false;
    showSummary();
    refreshBoxes();
    enableBoxes();
}

Value TAdds::subject() const
{
    if (!hasSubject())
        return {};
    return generalPage() ? reps_->value(QStringLiteral("REPID")) : properties_->value(QStringLiteral("ID"));
}

bool TAdds::hasSubject() const
{
    return generalPage() ? !reps_->isEmpty() : !properties_->isEmpty();
}

void TAdds::showGeneralPage(bool general)
{
    if (generalPage() != general) {
        pages_->setCurrentIndex(general ? 1 : 0); // comes back here through the page's change
        return;
    }
    repLabel_->setVisible(!general);
    rep_->setVisible(!general);
    expenseGrid_->setColumnHidden(1, general);
    expenseGrid_->setColumnHidden(2, general);
    ExpenseRowAdded = false;
    findads(false);
}

void TAdds::findads(bool properCaption)
{
    // What was typed into the expense shown goes with it; when it cannot be saved the person is told, and the list
    // still follows the row now chosen.
    if (!ui::guard(this, [this] { postPending(); }) && expenses_->isEditing())
        expenses_->cancel();
    const bool general = generalPage();
    const Value subject = this->subject();
    listedFor_ = subject;
    db::Select st = db::Select(QStringLiteral("E.*")).from(QStringLiteral("EXPENDITURE E"));
    // A row whose GENERAL was never set counts as a property expense, as a null Boolean reads false.
    if (general)
        st.where(QStringLiteral("E.REPID=?"), {subject}).where(QStringLiteral("COALESCE(E.GENERAL, 0)"));
    else
        st.where(QStringLiteral("E.ID=?"), {subject}).where(QStringLiteral("NOT COALESCE(E.GENERAL, 0)"));
    st.orderBy(QStringLiteral("E.\"DATE PUBLISHED\""));
    loading_ = true;
    expenses_->setStatement(st);
    expenses_->open();
    expenses_->first();
    loading_ = false;

    static const char* propertyHeads[] = {"Cost", "Actual cost", "Pledge"};
    static const char* generalHeads[] = {"Financial year", "Last month", "This month"};
    for (int col = 0; col < 3; ++col)
        summaryHeads_[col]->setText(text8(general ? generalHeads[col] : propertyHeads[col]));
    summaryRows_[1]->setText(general ? QStringLiteral("Budget") : QStringLiteral("Contribution"));
    summaryRows_[2]->setText(QStringLiteral("Balance"));

    showSummary();
    setCaption(properCaption);
    refreshBoxes();
    enableBoxes();
}

void TAdds::setCaption(bool properCaption)
{
    if (!hasSubject()) {
        setWindowTitle(QStringLiteral("Expenses"));
        return;
    }
    if (generalPage()) {
        const QString rep = reps_->value(QStringLiteral("REP")).toText();
        setWindowTitle(expenseCaption(properCaption ? foundation::ProperCase(rep) : rep));
        return;
    }
    const db::Query& p = *properties_;
    PropertyAddressText_
        = expenseAddress({p.value(QStringLiteral("UNIT")).toText(), p.value(QStringLiteral("NUMBER")).toText(),
                             p.value(QStringLiteral("STREET")).toText(), p.value(QStringLiteral("SUBURB")).toText()},
            properCaption);
    setWindowTitle(expenseCaption(PropertyAddressText_));
}

void TAdds::showSummary()
{
    QList<ExpenseLine> lines;
    const db::Query& e = *expenses_;
    for (int row = 0; row < e.recordCount(); ++row)
        lines.append({e.valueAt(row, AddCost).toMoney(), e.valueAt(row, QStringLiteral("VENCON")).toMoney(),
            e.valueAt(row, AddReal).toMoney(), e.valueAt(row, QStringLiteral("PLEDGE")).toMoney(),
            e.valueAt(row, Published).toDate()});
    if (generalPage()) {
        const std::optional<MonthBudgets> budget = reps_->isEmpty()
            ? std::nullopt
            : representativeBudget(c_.data.db(), reps_->value(QStringLiteral("REPID")).toInteger());
        summary_ = SetSumRep(lines, budget, q::today());
    } else {
        summary_ = SetSumProperty(lines);
    }
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const SummaryCell& cell = summary_[row][col];
            QLabel* l = summaryCells_[row][col];
            l->setText(cell.text());
            const char* colour = cell.tone == Tone::Red ? "red" : cell.tone == Tone::Blue ? "blue" : nullptr;
            l->setStyleSheet(colour ? QStringLiteral("color: %1;").arg(text8(colour)) : QString());
        }
}

void TAdds::refreshBoxes()
{
    db::Database& db = c_.data.db();
    if (expenses_->isEmpty()) {
        showInBox(category_, {}, categoryShown_);
        showInBox(item_, {}, itemShown_);
        showInBox(rep_, {}, repShown_);
        showInBox(account_, {}, accountShown_);
        return;
    }
    const Value category = expenses_->value(QStringLiteral("CATEGORY"));
    const QString categoryText = categoryName(db, category);
    showInBox(category_, categoryText, categoryShown_);
    if (!categoryText.isEmpty())
        fillBox(item_, itemNames(db, category.toInteger()));
    showInBox(item_, itemName(db, expenses_->value(QStringLiteral("ITEM"))), itemShown_);
    showInBox(rep_, representativeName(db, expenses_->value(QStringLiteral("REPID"))), repShown_);
    showInBox(account_, accountName(db, expenses_->value(QStringLiteral("ACCNO"))), accountShown_);
}

void TAdds::enableBoxes()
{
    const bool row = !expenses_->isEmpty();
    for (QWidget* w : std::initializer_list<QWidget*> {cost_, gst_, addCost_, actual_})
        w->setEnabled(row && costBoxesEnabled_);
    for (QWidget* w : std::initializer_list<QWidget*> {
             tba_, complimentary_, date_, rep_, refNo_, account_, pledge_, paid_, navigator_})
        w->setEnabled(row);
    category_->setEnabled(hasSubject());
    item_->setEnabled(hasSubject());
}

void TAdds::postPending()
{
    fields_->flush();
    if (expenses_->isOpen() && expenses_->isEditing())
        expenses_->post();
}

void TAdds::addRow(bool today)
{
    if (!hasSubject())
        return;
    postPending();
    const qint64 aid = addExpense(c_.data.db(), generalPage(), subject().toInteger());
    findads(true);
    loading_ = true;
    expenses_->locate({Aid}, {aid});
    if (today) {
        expenses_->edit();
        expenses_->setValue(Published, q::today());
        expenses_->post();
    }
    loading_ = false;
    refreshBoxes();
    fields_->reload();
    ExpenseRowAdded = true;
}

void TAdds::addRowFromCategory()
{
    if (category_->currentText().isEmpty() && !ExpenseRowAdded)
        addRow(true);
}

void TAdds::addRowFromItem()
{
    // The new row shows its own empty category; its items are still those of the category the box held.
    const QString category = category_->currentText();
    if (item_->currentText().isEmpty() && !ExpenseRowAdded)
        addRow(false);
    refillItems(category);
}

void TAdds::AddExpense()
{
    costBoxesEnabled_ = true;
    showInBox(account_, {}, accountShown_);
    addRow(true);
    showInBox(category_, {}, categoryShown_);
    showInBox(item_, {}, itemShown_);
    showInBox(rep_, {}, repShown_);
    enableBoxes();
    category_->setFocus();
}

void TAdds::DeleteExpense()
{
    if (expenses_->isEmpty())
        return;
    expenses_->remove();
    costBoxesEnabled_ = true;
    refreshBoxes();
    showSummary();
    enableBoxes();
}

void TAdds::DeleteAllExpenses()
{
    if (expenses_->isEmpty())
        return;
    if (expenses_->isEditing())
        expenses_->cancel();
    // The keys first: the list as shown is what goes, in one transaction.
    QList<Value> keys;
    for (int row = 0; row < expenses_->recordCount(); ++row)
        keys.append(expenses_->valueAt(row, Aid));
    db::Database& db = c_.data.db();
    db.transact([&] {
        for (const Value& aid : keys)
            mainwindow::deleteRows(db, QStringLiteral("expenditure"), Aid, aid);
    });
    // The same property or representative: the caption stays, the list and its summary are read again.
    recomputeSummary();
}

void TAdds::ExpenseSchedule()
{
    if (properties_->isEmpty())
        return;
    postPending();
    TExpenseScheduleDlg dlg(c_, properties_->value(QStringLiteral("ID")).toInteger(), PropertyAddressText_, this);
    dlg.resize(720, 480);
    mainwindow::centreOver(&dlg, c_.window);
    ui::prompts().exec(&dlg);
    recomputeSummary();
}

void TAdds::Exit()
{
    done(QDialog::Accepted);
}

void TAdds::done(int result)
{
    // What is typed is posted before the window goes; a post that fails says why, and the window closes all the
    // same, the edit given up.
    if (!ui::guard(this,
            [this] {
                rules_->leaveCurrent();
                postPending();
            })
        && expenses_->isEditing())
        expenses_->cancel();
    QDialog::done(result);
}

ExpenseCosts TAdds::costs() const
{
    return {expenses_->value(SimpleCost), expenses_->value(Gst), expenses_->value(AddCost), expenses_->value(AddReal)};
}

void TAdds::writeCosts(const ExpenseCosts& k)
{
    expenses_->setValue(SimpleCost, k.SIMPLECOST);
    expenses_->setValue(Gst, k.GST);
    expenses_->setValue(AddCost, k.ADDCOST);
    expenses_->setValue(AddReal, k.ADDREAL);
    expenses_->setValue(QStringLiteral("GENERAL"), generalPage());
}

void TAdds::costsChanged(const QString& field)
{
    const bool calculate = calculateGst_->isChecked();
    if (field == AddCost)
        writeCosts(addCostLeft(costs(), calculate));
    else if (field == SimpleCost)
        writeCosts(costLeft(costs(), calculate));
    else if (field == Gst)
        writeCosts(gstLeft(costs()));
    else if (field == QStringLiteral("TBA")) {
        costBoxesEnabled_ = !expenses_->value(QStringLiteral("TBA")).toBool();
        enableBoxes();
        if (!costBoxesEnabled_)
            date_->setFocus();
        return;
    } else if (field != AddReal && field != QStringLiteral("VENCON") && field != QStringLiteral("PLEDGE")
        && field != Published)
        return; // posted with the row
    expenses_->post();
    if (field != Published)
        showSummary();
}

void TAdds::categoryLeft()
{
    const QString name = category_->currentText();
    if (name == categoryShown_ || expenses_->isEmpty())
        return;
    const std::optional<qint64> id = findCategory(c_.data.db(), name);
    if (!id) {
        showInBox(category_, categoryShown_, categoryShown_); // a name that is not in the list changes nothing
        return;
    }
    expenses_->edit();
    expenses_->setValue(QStringLiteral("CATEGORY"), *id);
    expenses_->post();
    showInBox(category_, categoryName(c_.data.db(), *id), categoryShown_);
}

void TAdds::refillItems(const QString& category)
{
    db::Database& db = c_.data.db();
    std::optional<qint64> id;
    if (!category.isEmpty())
        id = findCategory(db, category);
    if (!category.isEmpty() && !id)
        fillBox(item_, {});
    else
        fillBox(item_, itemNames(db, id));
}

void TAdds::itemLeft()
{
    const QString name = item_->currentText();
    if (!name.isEmpty() && name != itemShown_ && !expenses_->isEmpty()) {
        db::Database& db = c_.data.db();
        // The item of the category in the Category box; with that box empty, the item of that name in any.
        const QString category = category_->currentText();
        std::optional<qint64> categoryId;
        if (!category.isEmpty())
            categoryId = findCategory(db, category);
        const std::optional<ItemChoice> item
            = category.isEmpty() || categoryId ? findItem(db, name, categoryId) : std::nullopt;
        // An item name that is not in the list changes nothing.
        if (item) {
            expenses_->edit();
            expenses_->setValue(QStringLiteral("ITEM"), item->ITEMID);
            expenses_->setValue(QStringLiteral("TYPE"), item->ITEM);
            // The usual cost is the cost typed into "Cost": GST, the sum and the actual cost follow from it.
            const bool costTaken = !item->COST.isNull() && expenses_->value(SimpleCost).isNull();
            if (costTaken)
                writeCosts(itemCostTaken(costs(), item->COST.toMoney(), calculateGst_->isChecked()));
            expenses_->post();
            showInBox(item_, item->ITEM, itemShown_);
            if (costTaken)
                showSummary();
        } else {
            showInBox(item_, itemShown_, itemShown_);
        }
    }
    refillItems(category_->currentText());
}

void TAdds::representativeLeft()
{
    const QString name = rep_->currentText();
    if (name == repShown_ || expenses_->isEmpty())
        return;
    const std::optional<qint64> id = findRepresentative(c_.data.db(), name, c_.session.CurrentBranch);
    if (!id) {
        showInBox(rep_, {}, repShown_); // REPID stays as it was
        return;
    }
    expenses_->edit();
    expenses_->setValue(QStringLiteral("REPID"), *id);
    expenses_->post();
    showInBox(rep_, representativeName(c_.data.db(), *id), repShown_);
}

void TAdds::accountLeft()
{
    const QString name = account_->currentText();
    if (name.isEmpty() || name == accountShown_ || expenses_->isEmpty())
        return;
    db::Database& db = c_.data.db();
    std::optional<QString> number = accountNumber(db, name);
    if (!number) {
        QString prompt = QStringLiteral("Enter the number for this account");
        for (;;) {
            const std::optional<QString> answer
                = ui::prompts().inputText(this, QStringLiteral("Account number"), prompt);
            if (!answer)
                return; // no account is added
            if (answer->trimmed().isEmpty()) {
                prompt = QStringLiteral("You MUST enter a number for this account");
                continue;
            }
            // A number longer than an expense holds would be cut there and lose its account.
            if (answer->size() > AccountNumberSize) {
                ui::warn(
                    this, QStringLiteral("An account number may have at most %1 characters.").arg(AccountNumberSize));
                continue;
            }
            addAccount(db, *answer, name);
            number = *answer;
            break;
        }
    }
    expenses_->edit();
    expenses_->setValue(QStringLiteral("ACCNO"), *number);
    expenses_->post();
    fillBox(account_, accountNames(db));
    showInBox(account_, accountName(db, *number), accountShown_);
}

} // namespace q::sales
