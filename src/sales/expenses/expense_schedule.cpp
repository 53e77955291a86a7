#include "sales/expenses/expense_schedule.h"

#include "contacts_diary/window_parts.h"
#include "documents/report_preview.h"
#include "documents/reports/report_input.h"
#include "foundation/text/names.h"
#include "mainwindow/data/main_data.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/ui/application.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"
#include "sales/expenses/expense_lists.h"
#include "sales/expenses/expense_rules.h"
#include "sales/expenses/expense_status.h"

#include <QAction>
#include <QMenuBar>
#include <QVBoxLayout>

namespace q::sales {

namespace {

const QString Name = QStringLiteral("NAME");
const QString Category = QStringLiteral("CATEGORY");
const QString Commence = QStringLiteral("COMMENCE");

} // namespace

TExpenseScheduleDlg::TExpenseScheduleDlg(
    mainwindow::MainContext& c, qint64 propertyId, const QString& PropertyAddressText, QWidget* parent)
    : QDialog(parent), c_(c), propertyId_(propertyId), address_(PropertyAddressText)
{
    setObjectName(QStringLiteral("ExpenseScheduleDlg"));
    db::Database& db = c_.data.db();

    rows_ = std::make_unique<db::Table>(db, QStringLiteral("expensetypes"), this);
    rows_->setObjectName(QStringLiteral("ScheduleType"));
    rows_->setIndex(QStringLiteral("Date index"));
    rows_->addCalculated(QStringLiteral("expensecategory"), db::FieldType::String, 200,
        [&db](const db::RowView& r) { return Value(categoryName(db, r.value(Category))); });
    rows_->addCalculated(QStringLiteral("expenseitem"), db::FieldType::String, 200,
        [&db](const db::RowView& r) { return Value(itemName(db, r.value(QStringLiteral("ITEM")))); });

    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* file = contacts_diary::menuOf(bar, "File1", "&File");
    contacts_diary::menuItem(file, this, "New1", "&New", "document-new", &TExpenseScheduleDlg::New);
    open_ = file->addMenu(QStringLiteral("&Open..."));
    open_->setObjectName(QStringLiteral("Open1"));
    open_->menuAction()->setObjectName(QStringLiteral("Open1"));
    contacts_diary::menuItem(file, this, "Save1", "&Save", "document-save", &TExpenseScheduleDlg::Save);
    contacts_diary::menuItem(file, this, "SaveAs1", "Save &As...", "document-save-as", &TExpenseScheduleDlg::SaveAs);
    contacts_diary::menuItem(file, this, "Printauthorisation1", "&Print authorisation ...", "document-print",
        &TExpenseScheduleDlg::PrintAuthorisation);
    contacts_diary::menuItem(file, this, "Exit1", "E&xit", "application-exit", [this] { reject(); });
    QMenu* edit = contacts_diary::menuOf(bar, "Edit1", "&Edit");
    contacts_diary::menuItem(
        edit, this, "Addscheduleitem1", "&Add schedule item", "list-add", &TExpenseScheduleDlg::AddItem);
    contacts_diary::menuItem(
        edit, this, "Deletescheduleitem1", "&Delete schedule item", "list-remove", &TExpenseScheduleDlg::DeleteItem);
    apply_ = bar->addAction(QStringLiteral("&Apply schedule"));
    apply_->setObjectName(QStringLiteral("Applyschedule1"));
    connect(apply_, &QAction::triggered, this, [this] { ui::guard(this, [this] { Apply(); }); });

    grid_ = new ui::DataGrid;
    grid_->setObjectName(QStringLiteral("ScheduleGrid"));
    ui::GridColumn week {QStringLiteral("Week"), QStringLiteral("WEEK"), 60};
    week.editable = true;
    week.right();
    ui::GridColumn category {QStringLiteral("Expense category"), QStringLiteral("expensecategory"), 220};
    category.choices = [&db] { return categoryNames(db); };
    category.write = [this](db::DataSet&, int row, const QVariant& v) { pickCategory(row, v.toString()); };
    ui::GridColumn item {QStringLiteral("Expense item"), QStringLiteral("expenseitem"), 220};
    // The items of the row's category, the row being current once its cell is clicked.
    item.choices = [this, &db] {
        return rows_->isEmpty() || rows_->value(Category).isNull() ? QStringList()
                                                                   : itemNames(db, rows_->value(Category).toInteger());
    };
    item.write = [this](db::DataSet&, int row, const QVariant& v) { pickItem(row, v.toString()); };
    ui::GridColumn cost {QStringLiteral("Cost"), QStringLiteral("COST"), 100};
    cost.editable = true;
    cost.right();
    cost.format = [](const Value& v) { return v.isNull() ? QString() : v.toMoney().format(QStringLiteral("$"), 2); };
    grid_->bind(rows_.get(), {week, category, item, cost});

    auto* outer = new QVBoxLayout(this);
    outer->setMenuBar(bar);
    outer->addWidget(grid_);

    rebuildOpenMenu();
    const QStringList names = scheduleNames(db);
    show(names.isEmpty() ? QString() : names.first());
}

TExpenseScheduleDlg::~TExpenseScheduleDlg() = default;

void TExpenseScheduleDlg::PrintAuthorisation()
{
    if (rows_->isEditing())
        rows_->post();
    QList<ScheduleLine> schedule;
    for (int row = 0; row < rows_->recordCount(); ++row)
        schedule.append({rows_->valueAt(row, QStringLiteral("WEEK")).toInteger(),
            rows_->valueAt(row, QStringLiteral("expenseitem")).toText(),
            rows_->valueAt(row, QStringLiteral("COST")).toMoney()});
    documents::previewReport(
        c_, TExscheduleReportDlg(documents::reportInput(c_, {propertyId_}), propertyId_, schedule));
}

void TExpenseScheduleDlg::done(int result)
{
    if (!ui::guard(this, [this] {
            if (rows_->isEditing())
                rows_->post();
        })) {
        rows_->cancel();
        return;
    }
    QDialog::done(result);
}

void TExpenseScheduleDlg::rebuildOpenMenu()
{
    open_->clear();
    for (const QString& name : scheduleNames(c_.data.db())) {
        QAction* a = open_->addAction(name);
        a->setObjectName(QStringLiteral("Schedule:") + name);
        connect(a, &QAction::triggered, this, [this, name] { ui::guard(this, [this, name] { Open(name); }); });
    }
}

void TExpenseScheduleDlg::show(const QString& name)
{
    if (rows_->isOpen() && rows_->isEditing())
        rows_->post();
    CurrentScheduleName_ = name;
    rows_->setRange({name}, {name});
    if (!rows_->isOpen())
        rows_->open();
    rows_->first();
    setCaptions();
}

void TExpenseScheduleDlg::setCaptions()
{
    setWindowTitle(QStringLiteral("Expense schedule - ") + foundation::ProperCase(CurrentScheduleName_));
    apply_->setText(QStringLiteral("&Apply schedule to - ") + foundation::ProperCase(address_));
}

std::optional<QString> TExpenseScheduleDlg::askName(const QString& title)
{
    for (;;) {
        const std::optional<QString> name = ui::prompts().inputText(
            this, title, QStringLiteral("Please enter schedule name"), QStringLiteral("New schedule"));
        if (!name)
            return std::nullopt;
        rebuildOpenMenu();
        // Stored text loses its trailing blanks, so "Launch " would become a second "Launch": the name is checked
        // as it will be stored, and an empty one is asked for again.
        const QString trimmed = name->trimmed();
        if (trimmed.isEmpty())
            continue;
        if (!scheduleNameTaken(c_.data.db(), trimmed))
            return trimmed;
        ui::inform(this, QStringLiteral("This name is not unique. Please enter another name."));
    }
}

void TExpenseScheduleDlg::New()
{
    const std::optional<QString> name = askName(QStringLiteral("Schedule ..."));
    if (!name)
        return;
    addSchedule(c_.data.db(), *name);
    rebuildOpenMenu();
    show(*name);
}

void TExpenseScheduleDlg::Open(const QString& name)
{
    show(name);
}

void TExpenseScheduleDlg::Save()
{
    if (rows_->isEmpty())
        return;
    if (rows_->value(Commence).isNull()) {
        if (!rows_->isEditing())
            rows_->edit();
        rows_->setValue(Commence, q::today());
    }
    if (rows_->isEditing())
        rows_->post();
}

void TExpenseScheduleDlg::SaveAs()
{
    const std::optional<QString> name = askName(QStringLiteral("Save as ..."));
    if (!name)
        return;
    if (rows_->isEditing())
        rows_->post();
    copySchedule(c_.data.db(), CurrentScheduleName_, *name, q::today());
    rebuildOpenMenu();
    show(*name);
}

void TExpenseScheduleDlg::AddItem()
{
    rows_->append();
    rows_->setValue(Name, CurrentScheduleName_);
    rows_->post();
}

void TExpenseScheduleDlg::DeleteItem()
{
    if (!rows_->isEmpty())
        rows_->remove();
}

void TExpenseScheduleDlg::pickCategory(int row, const QString& name)
{
    const std::optional<qint64> id = findCategory(c_.data.db(), name);
    rows_->setRecNo(row);
    if (!id)
        return;
    if (!rows_->isEditing())
        rows_->edit();
    rows_->setValue(Category, *id);
    rows_->post();
}

void TExpenseScheduleDlg::pickItem(int row, const QString& name)
{
    db::Database& db = c_.data.db();
    rows_->setRecNo(row);
    const Value category = rows_->value(Category);
    if (!rows_->isEditing())
        rows_->edit();
    // The item of that exact name within the row's category; without a category there is none to take.
    if (!category.isNull())
        if (const std::optional<ItemChoice> item = findItem(db, name, category.toInteger())) {
            rows_->setValue(QStringLiteral("ITEM"), item->ITEMID);
            rows_->setValue(QStringLiteral("COST"), item->COST.isNull() ? Value(Money()) : item->COST);
        }
    rows_->post();
}

void TExpenseScheduleDlg::Apply()
{
    if (rows_->isEditing())
        rows_->post();
    const std::optional<QString> answer = ui::prompts().inputText(this,
        QStringLiteral("Commence ") + CurrentScheduleName_ + QStringLiteral(" schedule on .."),
        QStringLiteral("Enter the date to start this schedule (dd/mm/yyyy)"),
        q::today().toString(QStringLiteral("dd/MM/yyyy")));
    if (!answer)
        return;
    const QDate start = parseDate(*answer);
    if (!start.isValid())
        throw Error(QStringLiteral("'%1' is not a valid date.").arg(*answer));
    db::Database& db = c_.data.db();
    if (!appliedSchedule(db, propertyId_).isEmpty()
        && !ui::askYesNo(this,
            QStringLiteral(
                "Warning ! You are about to replace the existing expense schedule. Do you want to do this ?"),
            ui::Icon::Warning))
        return;
    applySchedule(db, propertyId_, scheduleTemplate(db, CurrentScheduleName_), start, q::today());
}

} // namespace q::sales
