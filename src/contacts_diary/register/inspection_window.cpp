#include "contacts_diary/register/inspection_window.h"

#include "contacts_diary/register/activity_chart.h"
#include "contacts_diary/register/activity_register.h"
#include "contacts_diary/window_parts.h"
#include "documents/letters/templates.h"
#include "documents/letters/word_run.h"
#include "documents/merge_files.h"
#include "documents/report_preview.h"
#include "foundation/period_dialog.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/pages/pick_lists.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "mainwindow/window/placement.h"
#include "platform/base/clock.h"
#include "platform/base/paths.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "platform/ui/grid.h"
#include "platform/ui/prompts.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace q::contacts_diary {

namespace {

const QString ActivityTypes = QStringLiteral("Activity types.txt");

// The pop-up memo of "Notes and comments": taller than its row, and Enter ends the editing rather than starting a
// new line.
class MemoEditor : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    std::function<void()> finished;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && finished) {
            finished();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
};

// The in-place editors of the register's columns.
class EventEditors : public QStyledItemDelegate {
public:
    enum class Kind { Date, Pick, Clients, Memo };
    EventEditors(Kind kind, std::function<QStringList()> items, QObject* parent)
        : QStyledItemDelegate(parent), kind_(kind), items_(std::move(items))
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        switch (kind_) {
        case Kind::Date: {
            auto* e = new QDateEdit(parent);
            e->setObjectName(QStringLiteral("DateEditor"));
            e->setCalendarPopup(true);
            e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
            return e;
        }
        case Kind::Pick: {
            auto* e = new QComboBox(parent);
            e->setObjectName(QStringLiteral("PickEditor"));
            e->addItems(items_());
            return e;
        }
        case Kind::Clients: {
            auto* e = new QComboBox(parent);
            e->setObjectName(QStringLiteral("ClientsEditor"));
            e->setEditable(true);
            for (int n = 1; n <= 10; ++n)
                e->addItem(QString::number(n));
            e->lineEdit()->setValidator(new QIntValidator(0, 99999, e));
            return e;
        }
        case Kind::Memo: {
            auto* e = new MemoEditor(parent);
            e->setObjectName(QStringLiteral("MemoEditor"));
            auto* self = const_cast<EventEditors*>(this);
            e->finished = [self, e] {
                Q_EMIT self->commitData(e);
                Q_EMIT self->closeEditor(e);
            };
            return e;
        }
        }
        return nullptr;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QVariant v = index.data(Qt::EditRole);
        if (auto* d = qobject_cast<QDateEdit*>(editor))
            d->setDate(v.toDate().isValid() ? v.toDate() : q::today());
        else if (auto* m = qobject_cast<QPlainTextEdit*>(editor))
            m->setPlainText(v.toString());
        else if (auto* box = qobject_cast<QComboBox*>(editor)) {
            const QString text = v.isValid() ? v.toString() : QString();
            if (box->isEditable()) {
                box->setEditText(text);
            } else {
                // A stored value that is not in the list (a kind since taken off it, a representative of another
                // branch) shows as it stands, with nothing chosen.
                box->setPlaceholderText(text);
                box->setCurrentIndex(box->findText(text));
            }
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* d = qobject_cast<QDateEdit*>(editor))
            model->setData(index, d->date());
        else if (auto* m = qobject_cast<QPlainTextEdit*>(editor))
            model->setData(index, m->toPlainText());
        else if (auto* box = qobject_cast<QComboBox*>(editor)) {
            if (!box->isEditable()) {
                // Only a choice made is written: a cell left as it opened keeps its value, in the list or not.
                if (box->currentIndex() >= 0 && box->currentText() != index.data(Qt::EditRole).toString())
                    model->setData(index, box->currentText());
            } else if (box->currentText().trimmed().isEmpty()) {
                model->setData(index, QVariant());
            } else {
                model->setData(index, box->currentText().trimmed().toLongLong());
            }
        }
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        if (kind_ != Kind::Memo) {
            editor->setGeometry(option.rect);
            return;
        }
        // The memo drops below its row, or stands above it near the foot of the grid.
        QRect r(option.rect.topLeft(), QSize(std::max(option.rect.width(), 320), 120));
        if (const QWidget* view = editor->parentWidget(); view && r.bottom() > view->height())
            r.moveBottom(option.rect.bottom());
        editor->setGeometry(r);
    }

private:
    Kind kind_;
    std::function<QStringList()> items_;
};

} // namespace

TinspectionDlg::TinspectionDlg(mainwindow::MainContext& c, qint64 propertyId, QWidget* parent)
    : QDialog(parent), c_(c), own_(c), propertyId_(propertyId)
{
    own_.window = this;
    setObjectName(QStringLiteral("inspectionDlg"));
    db::Database& db = c_.data.db();
    const RegisterAddress a = registerAddressOf(db, propertyId_);
    address_ = eventAddress(a);
    reportLine_ = reportAddress(a);
    setWindowTitle(QStringLiteral("Activity register for - ") + captionAddress(a));
    resize(900, 480);

    events_ = std::make_unique<db::Query>(db, this);
    events_->setObjectName(QStringLiteral("Query1"));
    events_->setStatement(db::Select(QStringLiteral("I.*"))
                              .from(QStringLiteral("INSPECTION I"))
                              .where(QStringLiteral("I.ID = ?"), {propertyId_}));
    events_->setLive(true);
    events_->open();

    loadRepresentatives();
    loadKinds();

    auto* menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* file = menuOf(menu, "FileMenu", "&File");
    menuItem(file, this, "Save1", "&Save", "document-save", &TinspectionDlg::Save1Click);
    menuItem(file, this, "SaveExit1", "S&ave && Exit", "document-save-as", &TinspectionDlg::SaveExit1Click);
    QMenu* edit = menuOf(menu, "EditMenu", "&Edit");
    menuItem(edit, this, "Cut1", "&Add event", "list-add", &TinspectionDlg::Cut1Click);
    menuItem(edit, this, "Copy1", "&Delete event", "list-remove", &TinspectionDlg::Copy1Click);
    edit->addSeparator();
    menuItem(
        edit, this, "ypesofactivity1", "&Types of activity", "document-edit", &TinspectionDlg::ypesofactivity1Click);
    menuItem(edit, this, "Myreport2", "&My report", "x-office-document", &TinspectionDlg::Myreport2Click);
    QAction* chart = menu->addAction(QStringLiteral("&Chart activity"));
    chart->setObjectName(QStringLiteral("Chartactivity1"));
    connect(chart, &QAction::triggered, this, [this] { ui::guard(this, [this] { Chartactivity1Click(); }); });
    QMenu* print = menuOf(menu, "PrintMenu", "&Print");
    menuItem(print, this, "Print1", "&Standard report", "document-print-preview", &TinspectionDlg::Print1Click);
    menuItem(print, this, "Myreport1", "&My report", "document-print", &TinspectionDlg::Myreport1Click);

    grid_ = new ui::DataGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    const auto editable = [](ui::GridColumn col) {
        col.editable = true;
        return col;
    };
    grid_->bind(events_.get(),
        {editable({QStringLiteral("Date of activity"), QStringLiteral("DATE"), 100}),
            editable({QStringLiteral("Type of activity"), QStringLiteral("TYPE"), 160}),
            editable({QStringLiteral("Representative responsible"), QStringLiteral("REPNAME"), 180}),
            editable(ui::GridColumn {QStringLiteral("Number of clients"), QStringLiteral("ATTENDEES"), 120}.right()),
            editable({QStringLiteral("Notes and comments"), QStringLiteral("COMMENTS"), 300})});
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
        | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->horizontalHeader()->setMinimumHeight(40);
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid_->verticalHeader()->setDefaultSectionSize(std::max(22, fontMetrics().height() + 8));
    using Kind = EventEditors::Kind;
    grid_->setItemDelegateForColumn(0, new EventEditors(Kind::Date, {}, grid_));
    grid_->setItemDelegateForColumn(1,
        new EventEditors(
            Kind::Pick, [this] { return kinds_; }, grid_));
    grid_->setItemDelegateForColumn(2,
        new EventEditors(
            Kind::Pick, [this] { return reps_; }, grid_));
    grid_->setItemDelegateForColumn(3, new EventEditors(Kind::Clients, {}, grid_));
    grid_->setItemDelegateForColumn(4, new EventEditors(Kind::Memo, {}, grid_));

    auto* box = new QVBoxLayout(this);
    box->setMenuBar(menu);
    box->setContentsMargins(6, 6, 6, 6);
    box->addWidget(grid_);
}

TinspectionDlg::~TinspectionDlg() = default;

void TinspectionDlg::loadKinds()
{
    try {
        kinds_ = mainwindow::readPickList(c_.session.NetDrive, ActivityTypes);
    } catch (const std::exception& e) {
        // The register opens all the same, with no kinds to choose from.
        kinds_.clear();
        ui::showError(this, messageOf(e));
    }
}

void TinspectionDlg::loadRepresentatives()
{
    db::Database& db = c_.data.db();
    reps_ = db.texts(QStringLiteral("SELECT REP FROM %1 WHERE AGENTID = ? AND REP IS NOT NULL ORDER BY rowid")
                         .arg(db.qualified(db.catalogue().get(QStringLiteral("reps")))),
        {c_.session.CurrentBranch});
}

void TinspectionDlg::Save1Click()
{
    // A cell still being edited hands its value over as it loses the focus.
    if (QWidget* focus = QApplication::focusWidget(); focus && grid_->viewport()->isAncestorOf(focus))
        grid_->setFocus();
    // An empty register has nothing to save: putting it into edit would start an event nobody asked for.
    if (events_->isEditing())
        events_->post();
}

void TinspectionDlg::SaveExit1Click()
{
    Save1Click();
    accept();
}

void TinspectionDlg::Cut1Click()
{
    if (events_->isEditing())
        events_->post();
    addEvent(*events_, propertyId_, address_);
    grid_->setFocus();
}

void TinspectionDlg::Copy1Click()
{
    if (events_->isEmpty() && !events_->isEditing())
        return;
    if (events_->state() == db::DataSet::State::Insert) {
        events_->cancel();
        return;
    }
    events_->remove();
}

void TinspectionDlg::ypesofactivity1Click()
{
    const QString file = resolvePath(joinPath(mainwindow::textFilesFolder(c_), ActivityTypes));
    if (!ui::prompts().openDocument(file))
        ui::warn(this, QStringLiteral("No program on this computer opens ") + QDir::toNativeSeparators(file));
    loadKinds();
}

void TinspectionDlg::Myreport2Click()
{
    documents::openTemplate(
        joinPath(documents::reportsFolder(c_.session.NetDrive), QStringLiteral("Activity register.pub")));
}

void TinspectionDlg::Chartactivity1Click()
{
    foundation::Tperioddlg period(this);
    period.setPrompt(QStringLiteral("Select the period of time over which to\n"
                                    " analyse the performance by choosing the\n"
                                    "date to Begin from and the date to End on.\n"
                                    "\n"
                                    "All listings that have sold between and on\n"
                                    "these dates will be included in the analyse"));
    ui::prompts().exec(&period);
    if (!period.ok())
        return;
    c_.period.ReportFrom = QDateTime(period.startDate(), QTime(0, 0));
    c_.period.ReportTo = QDateTime(period.endDate(), QTime(0, 0));
    Save1Click();
    std::unique_ptr<TChartActivitydlg> chart;
    {
        ui::BusyCursor busy;
        chart = std::make_unique<TChartActivitydlg>(c_, propertyId_, period.startDate(), period.endDate(), this);
    }
    mainwindow::centreOver(chart.get(), mainwindow::listArea(c_));
    ui::prompts().exec(chart.get());
}

void TinspectionDlg::Print1Click()
{
    Save1Click();
    documents::previewReport(own_, InspectionReport(c_.data.db(), propertyId_, reportLine_, q::today()));
}

void TinspectionDlg::Myreport1Click()
{
    Save1Click();
    const documents::MergeSettings settings = documents::mergeSettings(c_);
    const QList<documents::MergeSubject> subjects = documents::propertySubjects(c_.data.db(), {propertyId_});
    documents::WordRun run;
    run.MergeFilePath = joinPath(c_.session.ProgramDir, QStringLiteral("report.dat"));
    {
        ui::BusyCursor busy;
        const documents::DataFile file = activityReportData(
            c_.data.db(), settings, subjects.isEmpty() ? documents::MergeSubject {propertyId_, {}} : subjects.first());
        documents::writeDataFile(run.MergeFilePath, file);
        documents::CreateCSVFormat(c_.session.ProgramDir, QStringLiteral("Report"));
        run.data = file.table;
    }
    run.TemplatePath = joinPath(documents::reportsFolder(c_.session.NetDrive), QStringLiteral("Activity register.pub"));
    documents::ActivateWord(c_, run);
}

void TinspectionDlg::done(int result)
{
    // Closing leaves no typed event behind unsaved; a failed save keeps the window open with the edit.
    if (!ui::guard(this, [this] { Save1Click(); }))
        return;
    QDialog::done(result);
}

} // namespace q::contacts_diary
