#include "sales/expenses/expense_categories.h"

#include "contacts_diary/window_parts.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/window/placement.h"
#include "platform/db/table.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>

namespace q::sales {

namespace {

const QString CategoryId = QStringLiteral("CATEGORYID");
const QString Category = QStringLiteral("CATEGORY");
const QString ItemId = QStringLiteral("ITEMID");
const QString Item = QStringLiteral("ITEM");
const QString Cost = QStringLiteral("COST");

// A column edited in place: what is typed goes into the row, which is posted as the cell is left. A text that
// is no amount is refused there, and the row keeps its value.
ui::GridColumn editedColumn(const QString& title, const QString& field, int width)
{
    ui::GridColumn col {title, field, width};
    col.write = [field](db::DataSet& ds, int row, const QVariant& typed) {
        ds.setRecNo(row);
        ds.edit();
        try {
            ds.setValue(field, Value(typed.toString()));
        } catch (...) {
            ds.cancel();
            throw;
        }
        ds.post();
    };
    return col;
}

ui::DataGrid* grid(const char* name, int minimumWidth)
{
    auto* g = new ui::DataGrid;
    g->setObjectName(QString::fromLatin1(name));
    g->setMinimumWidth(minimumWidth);
    g->setMinimumHeight(260);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

} // namespace

TexpenseChartDlg::TexpenseChartDlg(mainwindow::MainContext& c, QWidget* parent) : QDialog(parent), c_(c)
{
    setObjectName(QStringLiteral("expenseChartDlg"));
    setWindowTitle(QStringLiteral("Master Category and Item list"));
    db::Database& db = c_.data.db();

    categories_ = std::make_unique<db::Table>(db, QStringLiteral("expensecategory"), this);
    categories_->setObjectName(QStringLiteral("CategoryTable"));
    categories_->setAutoKey(CategoryId); // the highest key plus 1, taken as the row is written
    categories_->open();
    items_ = std::make_unique<db::Table>(db, QStringLiteral("expenseitems"), this);
    items_->setObjectName(QStringLiteral("ItemsTable"));
    items_->setAutoKey(ItemId);
    items_->setIndex(QStringLiteral("CATEGORYINDEX"));
    items_->follow(categories_.get(), {CategoryId}, {Category});
    items_->onNewRecord = [this](db::DataSet& t) { t.setValue(Category, categories_->value(CategoryId)); };
    items_->open();

    categoryGrid_ = grid("DBGrid1", 260);
    categoryGrid_->bind(categories_.get(), {editedColumn(QStringLiteral("Category"), Category, 240)});
    itemGrid_ = grid("DBGrid2", 380);
    ui::GridColumn cost = editedColumn(QStringLiteral("Cost"), Cost, 110);
    cost.right();
    cost.format = [](const Value& v) { return v.isNull() ? QString() : v.toMoney().format(QStringLiteral("$"), 2); };
    cost.editValue = [](const db::DataSet& ds, int row) -> QVariant {
        const Value v = ds.valueAt(row, Cost);
        return v.isNull() ? QString() : v.toMoney().toString(2);
    };
    itemGrid_->bind(items_.get(), {editedColumn(QStringLiteral("Item"), Item, 250), cost});
    for (ui::DataGrid* g : {categoryGrid_, itemGrid_}) {
        g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
            | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
        g->installEventFilter(this);
    }

    QPushButton* addCategory = contacts_diary::namedButton("BitBtn1", "Add a category", "list-add");
    addItem_ = contacts_diary::namedButton("BitBtn2", "Add an item", "list-add");
    deleteItem_ = contacts_diary::namedButton("BitBtn3", "Delete item", "list-remove");
    deleteCategory_ = contacts_diary::namedButton("BitBtn4", "Delete category", "list-remove");
    QPushButton* exit = contacts_diary::namedButton("BitBtn5", "&Exit", "application-exit");
    const auto on = [this](QPushButton* b, void (TexpenseChartDlg::*run)()) {
        connect(b, &QPushButton::clicked, this, [this, run] { ui::guard(this, [&] { (this->*run)(); }); });
    };
    on(addCategory, &TexpenseChartDlg::addCategory);
    on(addItem_, &TexpenseChartDlg::addItem);
    on(deleteItem_, &TexpenseChartDlg::deleteItem);
    on(deleteCategory_, &TexpenseChartDlg::deleteCategory);
    on(exit, &TexpenseChartDlg::exitClick);
    connect(categories_.get(), &db::DataSet::rowsChanged, this, &TexpenseChartDlg::showButtons);
    connect(items_.get(), &db::DataSet::rowsChanged, this, &TexpenseChartDlg::showButtons);
    connect(categories_.get(), &db::DataSet::scrolled, this, &TexpenseChartDlg::showButtons);

    ui::setLayout(this,
        ui::Column {ui::Row {ui::Group {QStringLiteral("Categories"), ui::Column {ui::Item(categoryGrid_)}},
                        ui::Group {QStringLiteral("Items of the category"), ui::Column {ui::Item(itemGrid_)}}},
            ui::Row {addCategory, addItem_, deleteItem_, deleteCategory_, ui::Stretch {}, exit}});
    showButtons();
    resize(760, 460);
}

TexpenseChartDlg::~TexpenseChartDlg()
{
    itemGrid_->bind(nullptr, {});
    categoryGrid_->bind(nullptr, {});
}

void TexpenseChartDlg::showButtons()
{
    // An item belongs to a category: without one there is nowhere to add it.
    addItem_->setEnabled(!categories_->isEmpty());
    deleteCategory_->setEnabled(!categories_->isEmpty());
    deleteItem_->setEnabled(!items_->isEmpty());
}

void TexpenseChartDlg::postGrids()
{
    items_->postIfEditing();
    categories_->postIfEditing();
}

void TexpenseChartDlg::addCategory()
{
    postGrids();
    const std::optional<QString> name = ui::prompts().inputText(
        this, QStringLiteral("Category"), QStringLiteral("Enter Category name"), QStringLiteral("New category"));
    if (!name)
        return;
    categories_->append();
    categories_->setValue(Category, *name);
    categories_->post();
    categoryGrid_->setFocus();
}

void TexpenseChartDlg::addItem()
{
    if (categories_->isEmpty())
        return;
    postGrids();
    const std::optional<QString> name = ui::prompts().inputText(
        this, QStringLiteral("Item"), QStringLiteral("Enter Item name"), QStringLiteral("New Item"));
    if (!name)
        return;
    items_->append();
    items_->setValue(Item, *name);
    items_->post();
    itemGrid_->setFocus();
}

void TexpenseChartDlg::deleteItem()
{
    if (items_->isEmpty())
        return;
    items_->cancel();
    items_->remove();
}

void TexpenseChartDlg::deleteCategory()
{
    if (categories_->isEmpty())
        return;
    items_->postIfEditing();
    categories_->cancel();
    categories_->remove();
}

void TexpenseChartDlg::startRow(db::Table& table)
{
    if (&table == items_.get() && categories_->isEmpty())
        return;
    postGrids();
    table.append();
    table.post();
}

void TexpenseChartDlg::exitClick()
{
    postGrids();
    accept();
}

void TexpenseChartDlg::done(int result)
{
    if (!ui::guard(this, [this] { postGrids(); }))
        return;
    QDialog::done(result);
}

bool TexpenseChartDlg::eventFilter(QObject* watched, QEvent* event)
{
    auto* g = qobject_cast<ui::DataGrid*>(watched);
    // Keys typed into a cell being edited are the editor's.
    const QWidget* focus = QApplication::focusWidget();
    if (g && event->type() == QEvent::KeyPress && !(focus && g->viewport()->isAncestorOf(focus))) {
        const auto* key = static_cast<QKeyEvent*>(event);
        db::Table& table = g == categoryGrid_ ? *categories_ : *items_;
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
            ui::guard(this, [&] {
                if (!table.isEmpty() && ui::askYesNo(this, QStringLiteral("Delete Record?"))) {
                    table.cancel();
                    table.remove();
                }
            });
            return true;
        }
        if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
            ui::guard(this, [&] { startRow(table); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void openExpenseCategories(mainwindow::MainContext& c, QWidget* over)
{
    TexpenseChartDlg dlg(c, over ? over : c.window);
    mainwindow::centreOver(&dlg, over ? over : mainwindow::mainArea(c));
    ui::prompts().exec(&dlg);
}

} // namespace q::sales
