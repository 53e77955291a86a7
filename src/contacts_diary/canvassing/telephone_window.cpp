#include "contacts_diary/canvassing/telephone_window.h"

#include "contacts_diary/canvassing/canvassing.h"
#include "contacts_diary/canvassing/short_merge_record.h"
#include "contacts_diary/window_parts.h"
#include "documents/letters/run_data.h"
#include "documents/letters/templates.h"
#include "documents/letters/word_run.h"
#include "documents/report_preview.h"
#include "foundation/text/strings.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/current_list.h"
#include "platform/base/clock.h"
#include "platform/base/paths.h"
#include "platform/base/private_folders.h"
#include "platform/db/database.h"
#include "platform/office/calendar.h"
#include "platform/ui/application.h"
#include "platform/ui/binding.h"
#include "platform/ui/focus.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"
#include "platform/ui/spelling.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QVBoxLayout>

namespace q::contacts_diary {

namespace {

// The caption above a memo, named after it.
QLabel* caption(const char* text, QWidget* memo)
{
    auto* l = new QLabel(QString::fromUtf8(text));
    l->setObjectName(memo->objectName() + QStringLiteral("Label"));
    l->setBuddy(memo);
    l->setStyleSheet(QStringLiteral("font-weight: 600"));
    return l;
}

QString unpadded(const Value& v)
{
    return foundation::UnpadNumber(v.toText());
}

} // namespace

TTelephoneDlg::TTelephoneDlg(mainwindow::MainContext& c, QWidget* parent) : QDialog(parent), c_(c), own_(c)
{
    own_.window = this;
    setObjectName(QStringLiteral("TelephoneDlg"));
    setWindowTitle(QStringLiteral("Telephone canvassing"));
    db::Database& db = c_.data.db();
    db::DataSet* list = &c_.data.QueryProperty;
    scripts_ = std::make_unique<db::Table>(db, QStringLiteral("telecan"), this);
    scripts_->setObjectName(QStringLiteral("ScriptTable"));
    scripts_->setAutoKey(QStringLiteral("SCRIPTID"));
    scripts_->open();
    name_ = std::make_unique<db::Table>(db, QStringLiteral("name"), this);
    name_->setObjectName(QStringLiteral("Nametable"));
    name_->setIndexFields({QStringLiteral("NAMEID")});
    name_->follow(list, {QStringLiteral("NAMEID")}, {QStringLiteral("NAMEID")});
    name_->open();
    mail_ = std::make_unique<db::Table>(db, QStringLiteral("mailaddr"), this);
    mail_->setObjectName(QStringLiteral("MailTable"));
    mail_->setIndexFields({QStringLiteral("NAMEID")});
    mail_->follow(list, {QStringLiteral("NAMEID")}, {QStringLiteral("NAMEID")});
    mail_->open();
    notes_ = std::make_unique<db::Table>(db, QStringLiteral("notes"), this);
    notes_->setObjectName(QStringLiteral("Notestable"));
    notes_->setIndexFields({QStringLiteral("ID")});
    notes_->follow(list, {QStringLiteral("ID")}, {QStringLiteral("ID")});
    notes_->open();
    scriptFields_ = std::make_unique<ui::Binder>(*scripts_);
    nameFields_ = std::make_unique<ui::Binder>(*name_);
    mailFields_ = std::make_unique<ui::Binder>(*mail_);
    noteFields_ = std::make_unique<ui::Binder>(*notes_);
    spelling_ = std::make_unique<ui::SpellChecker>(c_.session.ProgramDir);

    auto* menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* file = menuOf(menu, "FileMenu", "&File");
    menuItem(file, this, "Print1", "&Print...", "document-print-preview", &TTelephoneDlg::Print1Click);
    menuItem(file, this, "Exit1", "E&xit", "application-exit", [this] { accept(); });
    QMenu* edit = menuOf(menu, "EditMenu", "&Edit");
    menuItem(edit, this, "Newscript1", "&New script", "document-new", &TTelephoneDlg::Newscript1Click);
    menuItem(edit, this, "Deletescript1", "Delete script", "edit-delete", &TTelephoneDlg::Deletescript1Click);
    QMenu* mail = menuOf(menu, "MailMenu", "Mail");
    menuItem(mail, this, "Thisperson1", "This person", "mail-message-new", &TTelephoneDlg::Thisperson1Click);
    menuItem(mail, this, "Entirelist1", "Entire list", "mail-send", &TTelephoneDlg::Entirelist1Click);
    QAction* appointment = menu->addAction(QStringLiteral("Create appointment"));
    appointment->setObjectName(QStringLiteral("Createappointment1"));
    connect(appointment, &QAction::triggered, this, [this] { ui::guard(this, [this] { Createappointment1Click(); }); });
    QMenu* log = menuOf(menu, "LogresponseMenu", "Log response");
    menuItem(log, this, "Noanswer1", "No answer", "call-stop", [this] { logResponse(CallResponse::NoAnswer); });
    menuItem(log, this, "Negativeresponse1", "Negative response", "face-sad",
        [this] { logResponse(CallResponse::Negative); });
    menuItem(log, this, "Positiveresponse1", "Positive response", "face-smile",
        [this] { logResponse(CallResponse::Positive); });
    menuItem(log, this, "Answeringmachine1", "Answering machine", "audio-input-microphone",
        [this] { logResponse(CallResponse::AnsweringMachine); });

    // The scripts: the aim, the navigator and the statement.
    QPlainTextEdit* aim = scriptFields_->memo(QStringLiteral("AIM"), QStringLiteral("DBMemo1"));
    script_ = scriptFields_->memo(QStringLiteral("SCRIPT"), QStringLiteral("DBMemo2"));
    QPlainTextEdit* notes = noteFields_->memo(QStringLiteral("ACTIVITY NOTES"), QStringLiteral("DBMemo3"));
    aim->setMaximumHeight(70);
    for (QPlainTextEdit* m : {script_, notes})
        m->setMinimumHeight(90);
    auto* rules = new ui::FocusRules(this);
    for (QPlainTextEdit* m : {aim, script_, notes})
        rules->onExit(m, [this] { ui::guard(this, [this] { saveEdits(); }); });
    for (QPlainTextEdit* m : {script_, notes})
        ui::enableSpellCheckKey(m, *spelling_, [this](const ui::SpellCheckResult& r) {
            if (r.changed)
                ui::guard(this, [this] { saveEdits(); });
        });
    QWidget* navigator = recordNavigator("DBNavigator1", *scripts_,
        {"First script", "Previous script", "Next script", "Last script"}, this, [this] { saveEdits(); });
    navigator->setToolTip(QStringLiteral("Script navigator"));

    // The owner of the row under the cursor, to be read, not changed, here.
    const auto shown = [](QLineEdit* e) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::ClickFocus);
        return e;
    };
    auto* details = new QGroupBox(QStringLiteral("Property details"));
    details->setObjectName(QStringLiteral("GroupBox1"));
    ui::setLayout(details,
        ui::Form {{QStringLiteral("Phone number"),
                      shown(nameFields_->text(QStringLiteral("HOME"), QStringLiteral("DBEdit1")))},
            {QStringLiteral("Salutation"), shown(mailFields_->text(QStringLiteral("DEAR"), QStringLiteral("DBEdit2")))},
            {QStringLiteral("Fullnames"),
                shown(mailFields_->text(QStringLiteral("FULLNAMES"), QStringLiteral("DBEdit3")))},
            {QStringLiteral("Owners"), shown(nameFields_->text(QStringLiteral("NAME 1"), QStringLiteral("DBEdit4")))},
            {QString(), shown(nameFields_->text(QStringLiteral("NAME 2"), QStringLiteral("DBEdit5")))}});
    details->setMinimumWidth(320);

    auto* scriptsPart = new QWidget;
    scriptsPart->setObjectName(QStringLiteral("Scripts"));
    ui::setLayout(scriptsPart,
        ui::Column {caption("Reason for making this phone call", aim), aim, navigator,
            caption("Introductory statement associated with this aim", script_), script_});
    auto* notesPart = new QWidget;
    notesPart->setObjectName(QStringLiteral("Notes"));
    ui::setLayout(notesPart, ui::Column {caption("Activity notes on this client", notes), notes});
    auto* upper = new QWidget;
    upper->setObjectName(QStringLiteral("Panel1"));
    ui::setLayout(upper, ui::Row {scriptsPart, details, notesPart});

    grid_ = new ui::DataGrid;
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->bind(list,
        {{QStringLiteral("Unit"), QStringLiteral("UNIT"), 50, Qt::AlignRight | Qt::AlignVCenter, unpadded},
            {QStringLiteral("Number"), QStringLiteral("NUMBER"), 60, Qt::AlignRight | Qt::AlignVCenter, unpadded},
            {QStringLiteral("Address"), QStringLiteral("STREET"), 200},
            {QStringLiteral("Suburb"), QStringLiteral("SUBURB"), 150},
            {QStringLiteral("Style"), QStringLiteral("STYLE"), 120},
            ui::GridColumn {QStringLiteral("Bed"), QStringLiteral("BED"), 45}.right(),
            ui::GridColumn {QStringLiteral("Bath"), QStringLiteral("BATH"), 45}.right(),
            {QStringLiteral("Sale date"), QStringLiteral("SOLD"), 90},
            ui::GridColumn {QStringLiteral("Sale value"), QStringLiteral("SALE"), 100}.right()});

    auto* split = new QSplitter(Qt::Vertical);
    split->setObjectName(QStringLiteral("Splitter1"));
    split->addWidget(upper);
    split->addWidget(grid_);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    split->setSizes({300, 340});
    split->setChildrenCollapsible(false);
    auto* box = new QVBoxLayout(this);
    box->setMenuBar(menu);
    box->setContentsMargins(8, 8, 8, 8);
    box->addWidget(split);
    resize(1120, 680);
}

TTelephoneDlg::~TTelephoneDlg() = default;

std::optional<qint64> TTelephoneDlg::currentProperty() const
{
    const db::DataSet& list = c_.data.QueryProperty;
    if (!list.isOpen() || list.isEmpty())
        return std::nullopt;
    return list.value(QStringLiteral("ID")).toInteger();
}

void TTelephoneDlg::saveEdits()
{
    for (ui::Binder* b : {scriptFields_.get(), noteFields_.get()})
        b->flush();
    for (db::DataSet* ds : {static_cast<db::DataSet*>(scripts_.get()), static_cast<db::DataSet*>(notes_.get())})
        if (ds->isOpen() && ds->isEditing())
            ds->post();
}

void TTelephoneDlg::Print1Click()
{
    saveEdits();
    documents::previewReport(own_, TelephoneReport(c_.data.db(), c_.data.QueryProperty.statement(), q::today()));
}

void TTelephoneDlg::Newscript1Click()
{
    saveEdits();
    scripts_->append();
    scripts_->post(); // its key is taken as it is written
    script_->setFocus();
}

void TTelephoneDlg::Deletescript1Click()
{
    if (scripts_->isEmpty() && !scripts_->isEditing())
        return;
    if (scripts_->state() == db::DataSet::State::Insert) {
        scripts_->cancel();
        return;
    }
    scripts_->remove();
}

void TTelephoneDlg::logResponse(CallResponse response)
{
    saveEdits();
    const db::DataSet& list = c_.data.QueryProperty;
    if (!currentProperty() || list.value(QStringLiteral("NAMEID")).isNull())
        return;
    savenotes(c_.data.db(), list.value(QStringLiteral("NAMEID")).toInteger(), callLogText(response, q::now()));
}

void TTelephoneDlg::Createappointment1Click()
{
    const std::optional<qint64> property = currentProperty();
    if (!property)
        return;
    const QByteArray calendar = office::writeCalendar({appointmentFor(c_.data.db(), *property, q::today())}, q::now());
    const QString path = joinPath(newPrivateFolder(QStringLiteral("calendar")), QStringLiteral("Appointment.ics"));
    writeFileAtomically(path, calendar);
    if (!ui::prompts().openDocument(path))
        ui::warn(this, QStringLiteral("No calendar program on this computer opens ") + QDir::toNativeSeparators(path));
}

void TTelephoneDlg::Thisperson1Click()
{
    letter(false);
}

void TTelephoneDlg::Entirelist1Click()
{
    letter(true);
}

void TTelephoneDlg::letter(bool wholeList)
{
    saveEdits();
    db::Database& db = c_.data.db();
    const documents::MergeSettings settings = documents::mergeSettings(c_);
    QList<qint64> keys;
    if (wholeList)
        keys = mainwindow::CurrentList::keysOf(c_.data.QueryProperty, QStringLiteral("ID"));
    else if (const std::optional<qint64> property = currentProperty())
        keys = {*property};
    documents::WordRun run;
    run.MergeFilePath = joinPath(c_.session.ProgramDir, QStringLiteral("merge.dat"));
    {
        ui::BusyCursor busy;
        ShortMergeRecord record(db, settings);
        documents::DataFile file = record.header();
        for (const documents::MergeSubject& s : documents::propertySubjects(db, keys)) {
            if (wholeList && !documents::isMailable(db, s))
                continue;
            record.append(file, s.propertyId);
            run.merged.append(s);
        }
        documents::writeDataFile(run.MergeFilePath, file);
        documents::CreateCSVFormat(c_.session.ProgramDir, QStringLiteral("merge"));
        run.data = file.table;
    }
    // One owner's letter is filed for that client; a list's mailing is logged for each owner it went to.
    run.FileForClient = !wholeList && !run.merged.isEmpty();
    run.LogForList = wholeList;
    if (run.FileForClient) {
        run.CorrespondenceId = run.merged.first().propertyId;
        run.CorrespondenceNameId = run.merged.first().nameId;
    }
    run.TemplatePath = ui::prompts().openFileName(this, QStringLiteral("Select a document"),
        documents::lettersFolder(c_.session.NetDrive), QStringLiteral("Documents (*.doc *.docx)"));
    if (run.TemplatePath.isEmpty())
        return;
    documents::ActivateWord(c_, run);
}

void TTelephoneDlg::done(int result)
{
    if (ui::guard(this, [this] { saveEdits(); }))
        QDialog::done(result);
}

} // namespace q::contacts_diary
