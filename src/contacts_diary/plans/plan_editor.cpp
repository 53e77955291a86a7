#include "contacts_diary/plans/plan_editor.h"

#include "documents/letters/run_data.h"
#include "documents/letters/templates.h"
#include "documents/letters/word_run.h"
#include "documents/report_preview.h"
#include "foundation/session.h"
#include "foundation/text/names.h"
#include "mainwindow/pages/pick_lists.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/ui/application.h"
#include "platform/ui/prompts.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScopeGuard>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <optional>

namespace q::contacts_diary {

namespace {

enum StepColumn { Contact, Action, Letter, Owner, Activity, Columns };

QString& fieldOf(PlanStep& s, int column)
{
    switch (column) {
    case Contact:
        return s.CONTACT;
    case Action:
        return s.ACTION;
    case Letter:
        return s.LETTER;
    case Owner:
        return s.EVENTOWNER;
    default:
        return s.ACTIVITY;
    }
}

const QString saveQuestion = QStringLiteral("Do you want to save the changes to this plan?");

// Asks for a new plan's name, first offering "NEW PLAN", until it is one a plan can take; each refusal says why.
// Nothing when the person cancels, nor, with `takenEnds`, when the name is another plan's.
std::optional<QString> askNewPlanName(
    QWidget* parent, db::Database& db, const QString& title, const QString& prompt, bool takenEnds)
{
    QString name = QStringLiteral("NEW PLAN");
    for (;;) {
        const std::optional<QString> typed = ui::prompts().inputText(parent, title, prompt, name);
        if (!typed)
            return std::nullopt;
        name = *typed;
        const PlanNameProblem problem = newPlanNameProblem(db, name);
        if (problem == PlanNameProblem::None)
            return name;
        ui::inform(parent, planNameMessage(problem));
        if (takenEnds && problem == PlanNameProblem::Taken)
            return std::nullopt;
    }
}

} // namespace

// The grid's rows: the steps as the editor holds them.
class PlanStepsModel : public QAbstractTableModel {
public:
    explicit PlanStepsModel(TEditContactCycle& editor) : QAbstractTableModel(&editor), editor_(editor) { }

    void reset()
    {
        beginResetModel();
        endResetModel();
    }
    void rowChanged(int row) { Q_EMIT dataChanged(index(row, 0), index(row, Columns - 1)); }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(editor_.steps().size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : Columns; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole))
            return {};
        PlanStep step = editor_.steps().value(index.row());
        return fieldOf(step, index.column());
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole)
            return false;
        PlanStep step = editor_.steps().value(index.row());
        fieldOf(step, index.column()) = value.toString();
        editor_.setStep(index.row(), step);
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        if (orientation == Qt::Vertical)
            return section + 1;
        static const char* const titles[] = {"Contact in..", "Type of action", "Document linked to event ..",
            "Person responsible for event", "Comment in schedule"};
        return QString::fromLatin1(titles[section]);
    }

private:
    TEditContactCycle& editor_;
};

namespace {

// The editors of the grid's cells: the timing a list to pick from or type into, the kind of action and the person
// responsible lists to pick from, the document a name with a button that picks the file.
class StepDelegate : public QStyledItemDelegate {
public:
    StepDelegate(TEditContactCycle& editor, mainwindow::MainContext& c)
        : QStyledItemDelegate(&editor), editor_(editor), c_(c)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const QString current = index.data(Qt::EditRole).toString();
        switch (index.column()) {
        case Contact: {
            auto* box = new QComboBox(parent);
            box->setEditable(true);
            box->setInsertPolicy(QComboBox::NoInsert);
            box->addItems(contactTimings());
            box->lineEdit()->setMaxLength(12);
            return box;
        }
        case Action:
        case Owner: {
            QStringList items = eventOwnerRoles();
            if (index.column() == Action) {
                // The kinds are read afresh each time, so that an edit of the list shows at once.
                items.clear();
                ui::guard(parent->window(),
                    [&] { items = mainwindow::readPickList(c_.session.NetDrive, QStringLiteral("actions.txt")); });
                items.removeAll(QString());
            }
            if (!current.isEmpty() && !items.contains(current, Qt::CaseInsensitive))
                items.prepend(current);
            auto* box = new QComboBox(parent);
            box->addItems(items);
            return box;
        }
        case Letter: {
            auto* e = new QLineEdit(parent);
            e->setMaxLength(100);
            QAction* pick = e->addAction(ui::themeIcon(QStringLiteral("document-open")), QLineEdit::TrailingPosition);
            pick->setToolTip(QStringLiteral("Choose the document"));
            const int row = index.row();
            connect(pick, &QAction::triggered, e, [this, e, row] {
                ui::guard(e->window(), [&] {
                    editor_.LinkDocument(row);
                    e->setText(editor_.steps().value(row).LETTER);
                });
            });
            return e;
        }
        default: {
            auto* e = new QLineEdit(parent);
            e->setMaxLength(200);
            return e;
        }
        }
    }

    void setEditorData(QWidget* w, const QModelIndex& index) const override
    {
        const QString value = index.data(Qt::EditRole).toString();
        if (auto* box = qobject_cast<QComboBox*>(w)) {
            if (box->isEditable())
                box->setEditText(value);
            else
                box->setCurrentIndex(box->findText(value, Qt::MatchFixedString));
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setText(value);
        }
    }

    void setModelData(QWidget* w, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        QString value;
        if (auto* box = qobject_cast<QComboBox*>(w))
            value = box->currentText();
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            value = e->text();
        if (value != index.data(Qt::EditRole).toString())
            model->setData(index, value, Qt::EditRole);
    }

private:
    TEditContactCycle& editor_;
    mainwindow::MainContext& c_;
};

QAction* addCommand(QMenu* menu, const char* caption, const char* name, const std::function<void()>& run,
    QWidget* owner, const char* icon = nullptr)
{
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromLatin1(name));
    if (icon)
        a->setIcon(ui::themeIcon(QString::fromLatin1(icon)));
    QObject::connect(a, &QAction::triggered, owner, [owner, run] { ui::guard(owner, run); });
    return a;
}

} // namespace

TEditContactCycle::TEditContactCycle(mainwindow::MainContext& c, QWidget* parent) : QDialog(parent), c_(c), own_(c)
{
    own_.window = this;
    setObjectName(QStringLiteral("TEditContactCycle"));
    setWindowTitle(QStringLiteral("Action plans"));
    setSizeGripEnabled(true);

    model_ = new PlanStepsModel(*this);
    grid_ = new QTableView;
    grid_->setObjectName(QStringLiteral("DBAdvGrid1"));
    grid_->setModel(model_);
    grid_->setItemDelegate(new StepDelegate(*this, c_));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    grid_->setAlternatingRowColors(true);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 12);
    grid_->verticalHeader()->setMinimumWidth(28);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->horizontalHeader()->setHighlightSections(false);
    const int widths[] = {110, 130, 200, 210};
    for (int i = 0; i < 4; ++i)
        grid_->setColumnWidth(i, widths[i]);

    // The menu bar.
    auto* bar = new QMenuBar;
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* planMenu = bar->addMenu(QStringLiteral("&Plan"));
    openMenu_ = planMenu->addMenu(QStringLiteral("&Open a plan"));
    openMenu_->setObjectName(QStringLiteral("Openaplan1"));
    openMenu_->setIcon(ui::themeIcon(QStringLiteral("document-open")));
    addCommand(
        planMenu, "&Create a new plan", "Createanewplan1", [this] { CreatePlanClick(); }, this, "document-new");
    QAction* save = addCommand(
        planMenu, "&Save", "Save1", [this] { SaveClick(); }, this, "document-save");
    save->setShortcut(QKeySequence::Save);
    QAction* saveAs = addCommand(
        planMenu, "Save &As...", "SaveAs1", [this] { SaveAsClick(); }, this, "document-save-as");
    planMenu->addSeparator();
    addCommand(
        planMenu, "E&xit", "Exit1", [this] { close(); }, this, "application-exit");
    QMenu* editMenu = bar->addMenu(QStringLiteral("&Edit"));
    QAction* deletePlan = addCommand(
        editMenu, "Delete &plan", "Deleteplan1", [this] { DeletePlanClick(); }, this, "edit-delete");
    editMenu->addSeparator();
    QAction* addItem = addCommand(
        editMenu, "&Add event item", "Addeventitem1", [this] { AddItemClick(); }, this, "list-add");
    QAction* deleteItem = addCommand(
        editMenu, "&Delete event item", "Deleteeventitem1", [this] { DeleteItemClick(); }, this, "list-remove");
    editMenu->addSeparator();
    addCommand(
        editMenu, "C&reate new letter", "Createnewletter1", [this] { CreateLetterClick(); }, this, "document-edit");
    addCommand(
        editMenu, "Types of action", "Typesofaction1", [this] { ActionTypesClick(); }, this, "document-properties");
    // "&Print..." stands in the menu bar itself, as a word; its button beside the others has the icon.
    QAction* print = bar->addAction(QStringLiteral("&Print..."));
    print->setObjectName(QStringLiteral("Print1"));
    auto* printButton = new QAction(ui::themeIcon(QStringLiteral("document-print")), QStringLiteral("Print"), this);
    printButton->setObjectName(QStringLiteral("PrintButton"));
    for (QAction* a : {print, printButton})
        connect(a, &QAction::triggered, this, [this] { ui::guard(this, [this] { PrintClick(); }); });
    planActions_ = {save, saveAs, deletePlan, addItem, deleteItem, print, printButton};

    // The commands a plan is edited with most, as buttons.
    auto* tools = new QToolBar;
    tools->setObjectName(QStringLiteral("ToolBar1"));
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tools->setIconSize(QSize(16, 16));
    for (QAction* a : {save, addItem, deleteItem, printButton})
        tools->addAction(a);

    auto* statusBar = new QStatusBar;
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    statusBar->setSizeGripEnabled(false);
    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("StatusPanel1"));
    status_->setMinimumWidth(320);
    mark_ = new QLabel;
    mark_->setObjectName(QStringLiteral("StatusPanel2"));
    mark_->setFixedWidth(70);
    mark_->setToolTip(QStringLiteral("The plan has changes that are not saved"));
    progress_ = new QProgressBar;
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->setFixedWidth(200);
    progress_->setTextVisible(false);
    progress_->setValue(0);
    progress_->hide(); // shown while the clients are re-dated
    statusBar->addWidget(status_, 1);
    statusBar->addPermanentWidget(mark_);
    statusBar->addPermanentWidget(progress_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(bar);
    layout->addWidget(tools);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 6, 8, 6);
    body->addWidget(grid_);
    layout->addLayout(body, 1);
    layout->addWidget(statusBar);
    resize(1000, 540);
    setMinimumSize(720, 360);

    rebuildPlanMenu();
    const QStringList names = planNames(*c_.session.data);
    load(names.value(0));
}

TEditContactCycle::~TEditContactCycle() = default;

int TEditContactCycle::currentStep() const
{
    const QModelIndex at = grid_->currentIndex();
    return at.isValid() ? at.row() : -1;
}

void TEditContactCycle::setCurrentStep(int row)
{
    grid_->setCurrentIndex(model_->index(row, 0));
}

void TEditContactCycle::setStep(int row, const PlanStep& step)
{
    if (row < 0 || row >= steps_.size() || steps_[row] == step)
        return;
    steps_[row] = step;
    model_->rowChanged(row);
    setModified(true);
}

void TEditContactCycle::load(const QString& plan)
{
    plan_ = upperAscii(plan);
    steps_ = plan_.isEmpty() ? QList<PlanStep>() : planSteps(*c_.session.data, plan_);
    model_->reset();
    if (!steps_.isEmpty())
        setCurrentStep(0);
    for (QAction* a : std::as_const(planActions_))
        a->setEnabled(!plan_.isEmpty());
    setModified(false);
    updateCaption();
}

void TEditContactCycle::rebuildPlanMenu()
{
    openMenu_->clear();
    for (const QString& name : planNames(*c_.session.data)) {
        QAction* a = openMenu_->addAction(foundation::ProperCase(name));
        connect(a, &QAction::triggered, this, [this, name] { ui::guard(this, [&] { openPlan(name); }); });
    }
    openMenu_->setEnabled(!openMenu_->isEmpty());
}

void TEditContactCycle::setModified(bool modified)
{
    modified_ = modified;
    mark_->setText(modified ? QStringLiteral("Modified") : QString());
}

void TEditContactCycle::updateCaption()
{
    setWindowTitle(QStringLiteral("Action plan (") + plan_ + u')');
}

void TEditContactCycle::save()
{
    if (plan_.isEmpty())
        return;
    commitEdit();
    ui::BusyCursor busy;
    if (modified_) {
        status_->setText(QStringLiteral("Task schedule adjustment"));
        progress_->show();
    }
    const auto clear = qScopeGuard([this] {
        progress_->setValue(0);
        progress_->hide();
        status_->clear();
    });
    savePlan(
        *c_.session.data, plan_, steps_, modified_, q::today(), c_.session.CurrentBranch, [this](int done, int count) {
            progress_->setMaximum(std::max(1, count));
            progress_->setValue(done);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    load(plan_);
}

void TEditContactCycle::commitEdit()
{
    // A cell being edited hands its text to the plan when another cell becomes current.
    const int row = currentStep();
    grid_->setCurrentIndex({});
    if (row >= 0 && row < steps_.size())
        setCurrentStep(row);
}

void TEditContactCycle::openPlan(const QString& name)
{
    if (modified_)
        save();
    load(name);
}

void TEditContactCycle::CreatePlanClick()
{
    db::Database& db = *c_.session.data;
    // A name in use creates nothing; a name that is empty, too long or kept is asked for again.
    const std::optional<QString> name = askNewPlanName(
        this, db, QStringLiteral("Create plan ..."), QStringLiteral("Please enter a unique plan name"), true);
    if (!name)
        return;
    if (modified_)
        save();
    createPlan(db, *name);
    rebuildPlanMenu();
    load(storedPlanName(*name));
}

void TEditContactCycle::SaveClick()
{
    save();
}

void TEditContactCycle::SaveAsClick()
{
    if (plan_.isEmpty())
        return;
    commitEdit();
    db::Database& db = *c_.session.data;
    checkTimings(steps_);
    const std::optional<QString> name
        = askNewPlanName(this, db, QStringLiteral("Save as ..."), QStringLiteral("Please enter plan name"), false);
    if (!name)
        return;
    savePlanAs(db, *name, steps_);
    rebuildPlanMenu();
    load(storedPlanName(*name));
}

void TEditContactCycle::DeletePlanClick()
{
    if (plan_.isEmpty())
        return;
    if (ui::prompts().message(this,
            QStringLiteral("You are about to delete this plan and remove all events related to this plan from the task "
                           "schedule. Do you want to do this?"),
            ui::Icon::Warning, ui::Answer::Yes | ui::Answer::No)
        != ui::Answer::Yes)
        return; // the changes stay to be saved
    {
        ui::BusyCursor busy;
        deletePlan(*c_.session.data, plan_);
    }
    rebuildPlanMenu();
    load(planNames(*c_.session.data).value(0));
}

void TEditContactCycle::AddItemClick()
{
    if (plan_.isEmpty())
        return;
    commitEdit();
    const int row = static_cast<int>(steps_.size());
    steps_.append(PlanStep {});
    model_->reset();
    setModified(true);
    const QModelIndex cell = model_->index(row, Contact);
    grid_->setCurrentIndex(cell);
    if (grid_->isVisible()) {
        grid_->setFocus();
        grid_->edit(cell);
    }
}

void TEditContactCycle::DeleteItemClick()
{
    commitEdit();
    const int row = currentStep();
    if (row < 0 || row >= steps_.size())
        return;
    steps_.removeAt(row);
    model_->reset();
    setModified(true);
    if (!steps_.isEmpty())
        setCurrentStep(std::min(row, static_cast<int>(steps_.size()) - 1));
}

void TEditContactCycle::LinkDocument(int row)
{
    if (row < 0 || row >= steps_.size())
        return;
    const QString file = ui::prompts().openFileName(this, QStringLiteral("Select a document"),
        documents::lettersFolder(c_.session.NetDrive), QStringLiteral("Word Documents (*.doc *.docx)"));
    if (file.isEmpty())
        return;
    PlanStep step = steps_[row];
    step.LETTER = QFileInfo(QString(file).replace(u'\\', u'/')).fileName();
    if (upperAscii(step.ACTION) != u"EMAIL")
        step.ACTION = QStringLiteral("Mail");
    steps_[row] = step;
    model_->rowChanged(row);
    setModified(true);
}

void TEditContactCycle::CreateLetterClick()
{
    // The letter is written on the current record's data, so that its merge fields show what they stand for.
    const documents::RunData data
        = documents::writeRunData(c_, documents::DataLayout::Merge, documents::currentSubjects(c_));
    documents::WordRun run;
    run.MergeFilePath = data.MergeFilePath;
    run.data = data.file.table;
    run.RunMergeNow = false;
    run.TemplatePath = ui::prompts().openFileName(this, QStringLiteral("Select a document"),
        documents::lettersFolder(c_.session.NetDrive), QStringLiteral("Word documents (*.doc *.docx)"));
    if (!run.TemplatePath.isEmpty())
        documents::ActivateWord(own_, run);
}

void TEditContactCycle::ActionTypesClick()
{
    const QString file = resolvePath(joinPath(mainwindow::textFilesFolder(c_), QStringLiteral("actions.txt")));
    if (!QFileInfo::exists(file))
        throw Error(QStringLiteral("Cannot open file %1").arg(QDir::toNativeSeparators(file)));
    if (!ui::prompts().openDocument(file))
        ui::warn(this, QStringLiteral("No program could open %1.").arg(QDir::toNativeSeparators(file)));
}

void TEditContactCycle::PrintClick()
{
    if (plan_.isEmpty())
        return;
    commitEdit();
    documents::previewReport(own_, cycleReport(windowTitle(), steps_, q::today()));
}

void TEditContactCycle::done(int result)
{
    commitEdit();
    if (modified_ && !plan_.isEmpty()
        && ui::prompts().message(this, saveQuestion, ui::Icon::Warning, ui::Answer::Yes | ui::Answer::No)
            == ui::Answer::Yes
        && !ui::guard(this, [this] { save(); }))
        return; // not saved: the window stays, with the changes
    QDialog::done(result);
}

report::Report cycleReport(const QString& caption, const QList<PlanStep>& steps, const QDate& today)
{
    using namespace q::report;
    Report r(caption, portrait.margins(12_mm),
        {column(QStringLiteral("Timing"), 26_mm, QStringLiteral("CONTACT")),
            column(QStringLiteral("Action"), 26_mm, QStringLiteral("ACTION")),
            column(QStringLiteral("Responsibility"), 48_mm, QStringLiteral("EVENTOWNER")).grows(),
            column(QStringLiteral("Activity"), 86_mm, QStringLiteral("ACTIVITY")).grows()});
    QList<QList<Value>> records;
    for (const PlanStep& s : steps)
        records.append(QList<Value> {s.CONTACT, s.ACTION, s.EVENTOWNER, s.ACTIVITY});
    const QImage plan = ui::themeIcon(QStringLiteral("view-calendar-tasks")).pixmap(128).toImage();
    r.rows(Rows::of({QStringLiteral("CONTACT"), QStringLiteral("ACTION"), QStringLiteral("EVENTOWNER"),
                        QStringLiteral("ACTIVITY")},
               records))
        .titleBand(Band {text(QStringLiteral(" Contact plan - ")).size(16).bold().middle().width(50_mm),
            picture(plan, 12_mm, 12_mm).middle(), text(caption).size(16).bold().middle()}
                       .spaceBelow(4_mm))
        .pageFooter(Band {text(QStringLiteral("Printed on  ") + today.toString(QStringLiteral("dd/MM/yyyy"))),
            pageNumber(QStringLiteral("Page %1")).right()}
                        .ruleAbove())
        .alternateRows(QColor(240, 240, 240))
        .printedWhenEmpty();
    return r;
}

} // namespace q::contacts_diary
