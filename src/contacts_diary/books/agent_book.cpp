#include "contacts_diary/books/agent_book.h"

#include "contacts_diary/books/new_agency.h"
#include "contacts_diary/books/settlement_book.h"
#include "contacts_diary/window_parts.h"
#include "documents/report_preview.h"
#include "mainwindow/commands.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/pictures/image_picker.h"
#include "mainwindow/window/placement.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "platform/ui/binding.h"
#include "platform/ui/focus.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout.h"
#include "platform/ui/letter_bar.h"
#include "platform/ui/prompts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace q::contacts_diary {

namespace {

const QString Alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
constexpr int branchBoxes = 8;
constexpr int photoSide = 75;

QLabel* photoBox(const char* name)
{
    auto* l = new QLabel;
    l->setObjectName(QString::fromLatin1(name));
    l->setFixedSize(photoSide + 4, photoSide + 4);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------

TAgentBookDlg::TAgentBookDlg(mainwindow::MainContext& c, QWidget* parent) : QDialog(parent), c_(c), own_(c)
{
    own_.window = this;
    setObjectName(QStringLiteral("AgentBookDlg"));
    setWindowTitle(QStringLiteral("Agent address book"));
    db::Database& db = c_.data.db();
    agencies_ = std::make_unique<db::Query>(db, this);
    agencies_->setObjectName(QStringLiteral("Agentstable"));
    agencies_->setLive(true);
    reps_ = std::make_unique<db::Query>(db, this);
    reps_->setObjectName(QStringLiteral("QueryReps"));
    reps_->setLive(true);
    targets_ = std::make_unique<db::Query>(db, this);
    targets_->setObjectName(QStringLiteral("Table1"));
    agencyFields_ = std::make_unique<ui::Binder>(*agencies_);
    repFields_ = std::make_unique<ui::Binder>(*reps_);

    auto* menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* file = menuOf(menu, "FileMenu", "&File");
    menuItem(file, this, "Exit", "E&xit", "application-exit", &TAgentBookDlg::ExitClick);
    QMenu* edit = menuOf(menu, "EditMenu", "&Edit");
    menuItem(edit, this, "Add1", "&Add new agency", "list-add", &TAgentBookDlg::Add1Click);
    menuItem(edit, this, "Delete", "&Delete agency", "list-remove", &TAgentBookDlg::DeleteClick);
    edit->addSeparator();
    menuItem(edit, this, "Addrep1", "A&dd salesperson", "list-add-user", &TAgentBookDlg::Addrep1Click);
    menuItem(edit, this, "Deleterep1", "D&elete salesperson", "list-remove-user", &TAgentBookDlg::Deleterep1Click);
    menuItem(edit, this, "Removeimageofsalesperson1", "Remove &image of salesperson", "edit-delete",
        &TAgentBookDlg::Removeimageofsalesperson1Click);
    menuItem(edit, this, "Movereptoanothercompany1", "&Move salesperson to another company", "go-next",
        &TAgentBookDlg::Movereptoanothercompany1Click);
    edit->addSeparator();
    menuItem(edit, this, "Moveprimaryagent1", "Make this agency the &primary agent", "go-home",
        &TAgentBookDlg::Moveprimaryagent1Click);
    menuItem(edit, this, "Resetagentstable1", "&Rebuild agent tables removing duplicate agents ", "view-refresh",
        &TAgentBookDlg::Resetagentstable1Click);
    menuItem(menuOf(menu, "PrintMenu", "&Print"), this, "Print1", "Entire agent book", "document-print-preview",
        &TAgentBookDlg::Print1Click);
    menuItem(menuOf(menu, "ExportMenu", "E&xport"), this, "Exportto1", "E&xport agency details to Microsoft Outlook",
        "contact-new", &TAgentBookDlg::Exportto1Click);

    list_ = new ui::DataGrid;
    list_->setObjectName(QStringLiteral("DBGridName"));
    list_->bind(agencies_.get(), {{QStringLiteral("Agency"), QStringLiteral("AGENT")}});
    list_->setMinimumWidth(240);
    letterBar_ = new ui::LetterBar(QStringLiteral("AdvButtonsBar1"), Alphabet, Qt::Vertical);
    connect(letterBar_, &ui::LetterBar::lettersClicked, this,
        [this](const QString& letters) { ui::guard(this, [&] { Setbook(letters); }); });
    // A post reads the row again too: only another agency brings other salespeople and branches.
    connect(agencies_.get(), &db::DataSet::scrolled, this, [this] {
        if (agencies_->isOpen() && !agencies_->isEditing() && currentAgency() != shownAgency_)
            ui::guard(this, [this] { DBGridNameCellClick(); });
    });

    agencyPage_ = qobject_cast<QGroupBox*>(agencyPage());
    pages_ = new QStackedWidget;
    pages_->setObjectName(QStringLiteral("Pages"));
    repPage_ = salespersonPage();
    newRepPage_ = newSalespersonPage();
    movePage_ = movePage();
    progressPage_ = progressPage();
    noPage_ = new QLabel;
    noPage_->setObjectName(QStringLiteral("NoPage"));
    static_cast<QLabel*>(noPage_)->setAlignment(Qt::AlignCenter);
    for (QWidget* p : {repPage_, newRepPage_, movePage_, progressPage_, noPage_})
        pages_->addWidget(p);

    auto* right = new QWidget;
    right->setObjectName(QStringLiteral("RightPanel"));
    ui::setLayout(right, ui::Column {agencyPage_, pages_, ui::Stretch {}});
    auto* root = new QHBoxLayout(this);
    root->setMenuBar(menu);
    root->addWidget(list_, 1);
    root->addWidget(letterBar_);
    root->addWidget(right, 3);
    resize(1000, 640);

    Setbook(QStringLiteral("a"));
    Branchlists();
    FindBranches();
}

TAgentBookDlg::~TAgentBookDlg() = default;

QWidget* TAgentBookDlg::agencyPage()
{
    auto* page = new QGroupBox(QStringLiteral("Agency"));
    page->setObjectName(QStringLiteral("Panel1"));
    ui::Binder& b = *agencyFields_;
    struct Box {
        const char* field;
        const char* name;
        const char* label;
    };
    const Box boxes[] = {{"AGENT", "DBEdit1", "Agency"}, {"ADDRESS", "DBEdit2", "Address"},
        {"SUBURB", "DBEdit3", "Suburb"}, {"PHONE", "DBEdit4", "Phone"}, {"FAX", "DBEdit5", "Fax"},
        {"EMAIL", "DBEdit6", "Email"}, {"COMPCODE", "DBEdit7", "ABN#"}, {"EXTERNALID", "DBEdit8", "ID Number"}};
    auto* rules = new ui::FocusRules(this);
    QList<QLineEdit*> edits;
    for (const Box& x : boxes) {
        QLineEdit* e = b.text(QString::fromLatin1(x.field), QString::fromLatin1(x.name));
        const QString field = QString::fromLatin1(x.field);
        rules->onExit(e, [this, field] { ui::guard(this, [&] { agencyFieldLeft(field); }); });
        edits.append(e);
    }
    auto* details = new QWidget;
    details->setObjectName(QStringLiteral("AgencyDetails"));
    ui::setLayout(details,
        ui::Row {ui::Form {{QStringLiteral("Agency"), edits[0]}, {QStringLiteral("Address"), edits[1]},
                     {QStringLiteral("Suburb"), edits[2]}, {QStringLiteral("Phone"), edits[3]}},
            ui::Spacing {18},
            ui::Form {{QStringLiteral("Fax"), edits[4]}, {QStringLiteral("Email"), edits[5]},
                {QStringLiteral("ABN#"), edits[6]}, {QStringLiteral("ID Number"), edits[7]}}});

    auto* branches = new QGroupBox(QStringLiteral("Branchs"));
    branches->setObjectName(QStringLiteral("Branches"));
    auto* grid = new QGridLayout(branches);
    for (int n = 1; n <= branchBoxes; ++n) {
        auto* combo = new QComboBox;
        combo->setObjectName(QStringLiteral("Branch%1").arg(n));
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setMinimumContentsLength(18);
        branches_.append(combo);
        branchEdited_.append(false);
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, n] { branchEdited_[n - 1] = true; });
        connect(combo, &QComboBox::activated, this, [this, n] {
            if (fillingBranches_)
                return;
            branchEdited_[n - 1] = true;
            ui::guard(this, [&] { BranchChange(n); });
        });
        connect(combo->lineEdit(), &QLineEdit::editingFinished, this, [this, n] {
            if (!fillingBranches_ && branchEdited_[n - 1])
                ui::guard(this, [&] { BranchChange(n); });
        });
        auto* number = new QLabel(QString::number(n));
        number->setObjectName(QStringLiteral("Branch%1Label").arg(n));
        number->setBuddy(combo);
        grid->addWidget(number, (n - 1) / 2, (n - 1) % 2 * 2, Qt::AlignRight);
        grid->addWidget(combo, (n - 1) / 2, (n - 1) % 2 * 2 + 1);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    ui::setLayout(page, ui::Column {details, branches});
    return page;
}

QWidget* TAgentBookDlg::salespersonPage()
{
    auto* page = new QGroupBox(QStringLiteral("Salespeople"));
    page->setObjectName(QStringLiteral("Panel6"));
    ui::Binder& b = *repFields_;
    struct Box {
        const char* field;
        const char* name;
    };
    const Box boxes[] = {{"REP", "DBEdit9"}, {"PHONE", "DBEdit10"}, {"MOBILE", "DBEdit11"}, {"FAX", "DBEdit12"},
        {"EMAIL", "DBEdit13"}, {"JOB", "DBEdit14"}, {"EXTERNALID", "DBEdit15"}};
    auto* rules = new ui::FocusRules(this);
    QList<QLineEdit*> edits;
    for (const Box& x : boxes) {
        QLineEdit* e = b.text(QString::fromLatin1(x.field), QString::fromLatin1(x.name));
        // Leaving a field with something in it saves the salesperson.
        rules->onExit(e, [this, e] {
            if (!e->text().isEmpty())
                ui::guard(this, [this] { salespersonFieldLeft(); });
        });
        edits.append(e);
    }
    photo_ = photoBox("PMultiMedia1");
    QPushButton* image = namedButton("Btnimage1", "&Image", "insert-image");
    image->setToolTip(QStringLiteral("Add, change or remove image"));
    connect(image, &QPushButton::clicked, this, [this] { ui::guard(this, [this] { Btnimage1Click(); }); });

    QWidget* navigator = recordNavigator(
        "DBNavigator1", *reps_, {"First salesperson", "Prior salesperson", "Next salesperson", "Last salesperson"},
        this, [this] { repFields_->flush(); }, [this] { showPhoto(); });

    auto* fields = new QWidget;
    fields->setObjectName(QStringLiteral("SalespersonDetails"));
    ui::setLayout(fields,
        ui::Row {ui::Form {{QStringLiteral("Name"), edits[0]}, {QStringLiteral("Phone"), edits[1]},
                     {QStringLiteral("Mobile"), edits[2]}, {QStringLiteral("Fax"), edits[3]}},
            ui::Spacing {18},
            ui::Form {{QStringLiteral("Email"), edits[4]}, {QStringLiteral("Position"), edits[5]},
                {QStringLiteral("ID Number"), edits[6]}},
            ui::Spacing {12}, ui::Column {photo_, image, ui::Stretch {}}});
    ui::setLayout(page, ui::Column {fields, navigator});
    return page;
}

QWidget* TAgentBookDlg::newSalespersonPage()
{
    auto* page = new QGroupBox(QStringLiteral("New salesperson"));
    page->setObjectName(QStringLiteral("panel2"));
    const char* names[] = {"Edit8", "Edit9", "Edit10", "Edit11", "Edit12", "Edit13", "Edit14"};
    for (const char* n : names)
        newRep_.append(namedBox(n));
    newPhoto_ = photoBox("PMultiMedia2");
    QPushButton* image = namedButton("Btnimage2", "&Image", "insert-image");
    image->setToolTip(QStringLiteral("Add, change or remove image"));
    QPushButton* save = namedButton("BitBtn3", "&Save", "document-save");
    QPushButton* exit = namedButton("BitBtn4", "&Exit", "dialog-cancel");
    connect(image, &QPushButton::clicked, this, [this] { ui::guard(this, [this] { Btnimage2Click(); }); });
    connect(save, &QPushButton::clicked, this, [this] { ui::guard(this, [this] { BitBtn3Click(); }); });
    connect(exit, &QPushButton::clicked, this, [this] { ui::guard(this, [this] { BitBtn4Click(); }); });
    auto* fields = new QWidget;
    fields->setObjectName(QStringLiteral("NewSalespersonDetails"));
    ui::setLayout(fields,
        ui::Row {ui::Form {{QStringLiteral("Name"), newRep_[0]}, {QStringLiteral("Phone"), newRep_[1]},
                     {QStringLiteral("Mobile"), newRep_[2]}, {QStringLiteral("Fax"), newRep_[3]}},
            ui::Spacing {18},
            ui::Form {{QStringLiteral("Email"), newRep_[4]}, {QStringLiteral("Title"), newRep_[5]},
                {QStringLiteral("ID Number"), newRep_[6]}},
            ui::Spacing {12}, ui::Column {newPhoto_, image, ui::Stretch {}}});
    ui::setLayout(page, ui::Column {fields, ui::Buttons {save, exit}});
    return page;
}

QWidget* TAgentBookDlg::movePage()
{
    auto* page = new QGroupBox(QStringLiteral("Move salesperson"));
    page->setObjectName(QStringLiteral("Panel5"));
    auto* grid = new ui::DataGrid;
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->bind(targets_.get(), {{QStringLiteral("Agency"), QStringLiteral("AGENT")}});
    grid->setMinimumHeight(120);
    QPushButton* move = namedButton("BitBtn5", "&Move rep", "go-next");
    QPushButton* exit = namedButton("BitBtn6", "&Exit", "dialog-cancel");
    connect(move, &QPushButton::clicked, this, [this] { ui::guard(this, [this] { BitBtn5Click(); }); });
    connect(exit, &QPushButton::clicked, this, [this] { ui::guard(this, [this] { BitBtn6Click(); }); });
    auto* prompt = new QLabel(QStringLiteral("Select agency to move representative to"));
    prompt->setObjectName(QStringLiteral("MovePrompt"));
    prompt->setBuddy(grid);
    ui::setLayout(page, ui::Column {prompt, grid, ui::Buttons {move, exit}});
    return page;
}

QWidget* TAgentBookDlg::progressPage()
{
    auto* page = new QGroupBox(QStringLiteral("Rebuilding the agent tables"));
    page->setObjectName(QStringLiteral("reset"));
    agentsGauge_ = new QProgressBar;
    agentsGauge_->setObjectName(QStringLiteral("Gauge1"));
    repsGauge_ = new QProgressBar;
    repsGauge_->setObjectName(QStringLiteral("Gauge2"));
    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("Status"));
    ui::setLayout(page,
        ui::Column {
            ui::Form {{QStringLiteral("Agents"), agentsGauge_}, {QStringLiteral("Salesperson"), repsGauge_}}, status_});
    return page;
}

// --- the list

void TAgentBookDlg::Setbook(const QString& letters)
{
    if (agencies_->isOpen() && agencies_->isEditing())
        agencies_->post();
    letters_ = letters;
    agencies_->setStatement(byFirstLetter(
        db::Select(QStringLiteral("A.*")).from(QStringLiteral("AGENTS A")), QStringLiteral("A.AGENT"), letters)
                                .orderBy(QStringLiteral("A.AGENT COLLATE NOCASE, A.AGENTID")));
    agencies_->open();
    // Without agencies under the letters nothing is shown, and nothing is put into edit.
    agencyPage_->setVisible(!agencies_->isEmpty());
    QStringList initials;
    for (const QChar l : letters)
        initials.append(QString(l).toUpper());
    static_cast<QLabel*>(noPage_)->setText(agencies_->isEmpty()
            ? QStringLiteral("No agency's name begins with %1.").arg(initials.join(QStringLiteral(", ")))
            : QString());
    DBGridNameCellClick();
}

void TAgentBookDlg::DBGridNameCellClick()
{
    shownAgency_ = currentAgency();
    findreps();
    FindBranches();
}

std::optional<qint64> TAgentBookDlg::currentAgency() const
{
    if (!agencies_->isOpen() || agencies_->isEmpty())
        return std::nullopt;
    return agencies_->value(QStringLiteral("AGENTID")).toInteger();
}

std::optional<qint64> TAgentBookDlg::currentSalesperson() const
{
    if (!reps_->isOpen() || reps_->isEmpty())
        return std::nullopt;
    return reps_->value(QStringLiteral("REPID")).toInteger();
}

void TAgentBookDlg::findreps(std::optional<qint64> repId)
{
    if (reps_->isOpen() && reps_->isEditing())
        reps_->post();
    const std::optional<qint64> agency = currentAgency();
    const bool named = agency && !agencies_->value(QStringLiteral("AGENT")).isNull();
    if (!named) {
        reps_->close();
        if (pages_->currentWidget() == repPage_ || !agency)
            pages_->setCurrentWidget(noPage_);
        return;
    }
    reps_->setStatement(db::Select(QStringLiteral("R.*"))
                            .from(QStringLiteral("REPS R"))
                            .where(QStringLiteral("R.AGENTID = ?"), {*agency})
                            .orderBy(QStringLiteral("R.REPID")));
    reps_->open();
    if (repId)
        reps_->locate({QStringLiteral("REPID")}, {*repId});
    if (pages_->currentWidget() == repPage_ || pages_->currentWidget() == noPage_)
        pages_->setCurrentWidget(reps_->isEmpty() ? noPage_ : repPage_);
    showPhoto();
}

QPixmap TAgentBookDlg::fittedPhoto(const QImage& picture)
{
    if (picture.isNull())
        return {};
    return QPixmap::fromImage(picture.scaled(photoSide, photoSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TAgentBookDlg::showPhoto()
{
    photo_->clear();
    if (!reps_->isOpen() || reps_->isEmpty())
        return;
    const QString name = reps_->value(QStringLiteral("IMAGE")).toText();
    if (name.isEmpty())
        return;
    QImage picture(resolvePath(joinPath(joinPath(c_.session.ImagesDir, QStringLiteral("staff")), name)));
    if (picture.isNull())
        picture.loadFromData(reps_->value(QStringLiteral("IMAGE1")).toBytes());
    photo_->setPixmap(fittedPhoto(picture));
}

// --- branches

void TAgentBookDlg::Branchlists()
{
    db::Database& db = c_.data.db();
    const QStringList names
        = db.texts(QStringLiteral("SELECT AGENT FROM %1 WHERE AGENT IS NOT NULL ORDER BY AGENT COLLATE NOCASE, AGENTID")
                       .arg(db.qualified(db.catalogue().get(QStringLiteral("agents")))));
    fillingBranches_ = true;
    for (QComboBox* b : std::as_const(branches_)) {
        b->clear();
        b->addItems(names);
        b->setEditText({});
    }
    fillingBranches_ = false;
}

void TAgentBookDlg::FindBranches()
{
    fillingBranches_ = true;
    db::Database& db = c_.data.db();
    const QString sql = QStringLiteral("SELECT AGENT FROM %1 WHERE AGENTID = ? ORDER BY rowid LIMIT 1")
                            .arg(db.qualified(db.catalogue().get(QStringLiteral("agents"))));
    for (int n = 1; n <= branchBoxes; ++n) {
        QComboBox* b = branches_[n - 1];
        branchEdited_[n - 1] = false;
        const Value link = currentAgency() ? agencies_->value(QStringLiteral("BRANCH%1").arg(n)) : Value();
        b->setEditText(link.isNull() ? QString() : db.scalar(sql, {link}).toText());
    }
    fillingBranches_ = false;
}

void TAgentBookDlg::BranchChange(int n)
{
    branchEdited_[n - 1] = false;
    if (!currentAgency())
        return;
    const QString text = branches_[n - 1]->currentText();
    const QString field = QStringLiteral("BRANCH%1").arg(n);
    Value link;
    if (!text.isEmpty()) {
        db::Database& db = c_.data.db();
        // The agency of exactly that name: "HARBOUR REALTY" is another agency than "Harbour Realty".
        link = db.scalar(QStringLiteral("SELECT AGENTID FROM %1 WHERE AGENT = ? ORDER BY AGENTID, rowid LIMIT 1")
                             .arg(db.qualified(db.catalogue().get(QStringLiteral("agents")))),
            {text});
        if (link.isNull())
            return; // a name of no agency leaves the link as it was
    }
    if (agencies_->value(field) == link)
        return;
    agencies_->edit();
    agencies_->setValue(field, link);
    agencies_->post();
}

// --- the pages' fields

void TAgentBookDlg::agencyFieldLeft(const QString& field)
{
    agencyFields_->flush();
    if (!agencies_->isOpen() || !agencies_->isEditing())
        return;
    const bool own = agencies_->value(QStringLiteral("AGENTID")).toInteger() == 0
        && !agencies_->value(QStringLiteral("AGENTID")).isNull();
    static const QStringList settings {QStringLiteral("AGENT"), QStringLiteral("PHONE"), QStringLiteral("ADDRESS"),
        QStringLiteral("COMPCODE"), QStringLiteral("EXTERNALID")};
    db::Database& db = c_.data.db();
    db.transact([&] {
        if (own && settings.contains(field))
            recordOwnAgency(db, agencies_->value(QStringLiteral("AGENT")).toText(),
                agencies_->value(QStringLiteral("PHONE")).toText(),
                agencies_->value(QStringLiteral("ADDRESS")).toText());
        agencies_->post();
    });
    if (field == u"AGENT") {
        Branchlists();
        FindBranches();
    }
}

void TAgentBookDlg::salespersonFieldLeft()
{
    repFields_->flush();
    if (reps_->isOpen() && reps_->isEditing())
        reps_->post();
}

// --- agencies

void TAgentBookDlg::Add1Click()
{
    TAgentbookNewDlg dlg(c_.data.db(), this);
    ui::prompts().exec(&dlg);
    Setbook(QStringLiteral("a"));
    Branchlists();
    FindBranches();
}

void TAgentBookDlg::DeleteClick()
{
    const std::optional<qint64> agency = currentAgency();
    if (!agency)
        return;
    if (*agency == c_.session.CurrentBranch || *agency == 0) {
        ui::prompts().message(this, QStringLiteral("You can not delete this agency"), ui::Icon::Question,
            ui::Answer::Yes | ui::Answer::No);
    } else if (ui::prompts().message(this,
                   QStringLiteral("Delete ") + agencies_->value(QStringLiteral("AGENT")).toText(), ui::Icon::Question,
                   ui::Answer::Yes | ui::Answer::No)
        == ui::Answer::Yes) {
        if (agencies_->isEditing())
            agencies_->cancel();
        deleteAgency(c_.data.db(), *agency, c_.session.CurrentBranch);
        Setbook(letters_);
    }
    Branchlists();
    FindBranches();
}

void TAgentBookDlg::Moveprimaryagent1Click()
{
    const std::optional<qint64> agency = currentAgency();
    if (!agency)
        return;
    if (ui::prompts().message(this,
            QStringLiteral("This action has significant consequences for your data. Do you want to continue?"),
            ui::Icon::Warning, ui::Answer::Yes | ui::Answer::No)
        != ui::Answer::Yes)
        return;
    PrimaryAgentResult result = PrimaryAgentResult::Done;
    {
        ui::BusyCursor busy;
        if (agencies_->isEditing())
            agencies_->post();
        result = makePrimaryAgent(c_.data.db(), *agency);
    }
    if (result == PrimaryAgentResult::NoOwnAgency)
        ui::inform(this,
            QStringLiteral("The book has no agency of its own (0) to exchange with. Rebuild the agent tables first, "
                           "which restores it."));
    Setbook(QStringLiteral("a"));
    Branchlists();
    FindBranches();
}

void TAgentBookDlg::Resetagentstable1Click()
{
    if (agencies_->isOpen() && agencies_->isEditing())
        agencies_->post();
    if (reps_->isOpen() && reps_->isEditing())
        reps_->post();
    QWidget* before = pages_->currentWidget();
    pages_->setCurrentWidget(progressPage_);
    agencyPage_->hide();
    {
        ui::BusyCursor busy;
        try {
            rebuildAgentTables(c_.data.db(), [this](const RebuildProgress& p) {
                status_->setText(p.status);
                agentsGauge_->setRange(0, std::max(1, p.agentsCount));
                agentsGauge_->setValue(std::min(p.agents, std::max(1, p.agentsCount)));
                repsGauge_->setRange(0, std::max(1, p.repsCount));
                repsGauge_->setValue(std::min(p.reps, std::max(1, p.repsCount)));
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
        } catch (...) {
            pages_->setCurrentWidget(before == progressPage_ ? noPage_ : before);
            Setbook(letters_);
            throw;
        }
    }
    pages_->setCurrentWidget(noPage_);
    Setbook(QStringLiteral("a"));
    Branchlists();
    FindBranches();
}

// --- salespeople

void TAgentBookDlg::Addrep1Click()
{
    if (!currentAgency()) {
        ui::inform(this, QStringLiteral("Choose the agency of the new salesperson first."));
        return;
    }
    pages_->setCurrentWidget(newRepPage_);
    newRepPhoto_.clear();
    newPhoto_->clear();
    newRep_[0]->setFocus();
}

void TAgentBookDlg::BitBtn3Click()
{
    const std::optional<qint64> agency = currentAgency();
    if (newRep_[0]->text().trimmed().isEmpty()) {
        ui::prompts().message(this, QStringLiteral("You must enter a salespersons name before saving!"),
            ui::Icon::Information, ui::Answer::Ok);
        return;
    }
    if (!agency)
        return;
    SalespersonEntry entry {newRep_[0]->text(), newRep_[1]->text(), newRep_[2]->text(), newRep_[3]->text(),
        newRep_[4]->text(), newRep_[5]->text(), newRep_[6]->text()};
    if (!newRepPhoto_.isEmpty()) {
        entry.IMAGE = QFileInfo(newRepPhoto_).fileName();
        entry.IMAGE1 = mainwindow::bitmapOf(newRepPhoto_);
    }
    const qint64 rep = addSalesperson(c_.data.db(), *agency, entry);
    newRepPhoto_.clear();
    newPhoto_->clear();
    pages_->setCurrentWidget(repPage_);
    agencyPage_->show();
    findreps(rep);
}

void TAgentBookDlg::BitBtn4Click()
{
    pages_->setCurrentWidget(noPage_);
    agencyPage_->setVisible(currentAgency().has_value());
    findreps();
}

void TAgentBookDlg::Deleterep1Click()
{
    const std::optional<qint64> rep = currentSalesperson();
    if (!rep)
        return;
    if (ui::prompts().message(this,
            QStringLiteral("Deleting this rep will remove them from all properties. Do you want to continue?"),
            ui::Icon::Information, ui::Answer::Yes | ui::Answer::No)
        != ui::Answer::Yes)
        return;
    if (ui::prompts().message(this, QStringLiteral("Delete ") + reps_->value(QStringLiteral("REP")).toText(),
            ui::Icon::Question, ui::Answer::Yes | ui::Answer::No)
        != ui::Answer::Yes)
        return;
    if (reps_->isEditing())
        reps_->cancel();
    deleteSalesperson(c_.data.db(), *rep);
    findreps();
}

QString TAgentBookDlg::keepPhoto(const QString& chosen)
{
    const QString staff = resolvePath(joinPath(c_.session.ImagesDir, QStringLiteral("staff")));
    return resolvePath(joinPath(staff, keepStaffPhoto(staff, chosen)));
}

void TAgentBookDlg::Btnimage1Click()
{
    const std::optional<qint64> rep = currentSalesperson();
    if (!rep)
        return;
    mainwindow::TImageOpenDlg picker(c_, this);
    picker.ImageTarget = QStringLiteral("rep");
    picker.setWindowTitle(QStringLiteral("Image of ") + reps_->value(QStringLiteral("REP")).toText());
    ui::prompts().exec(&picker);
    const QString chosen = picker.ChosenImage();
    if (chosen.isEmpty())
        return;
    if (reps_->isEditing())
        reps_->post();
    setSalespersonPhoto(c_.data.db(), *rep, QFileInfo(keepPhoto(chosen)).fileName(), mainwindow::bitmapOf(chosen));
    findreps(rep);
}

void TAgentBookDlg::Btnimage2Click()
{
    mainwindow::TImageOpenDlg picker(c_, this);
    picker.ImageTarget = QStringLiteral("rep");
    picker.setWindowTitle(QStringLiteral("Image of ") + newRep_[0]->text());
    ui::prompts().exec(&picker);
    const QString chosen = picker.ChosenImage();
    if (chosen.isEmpty())
        return;
    newRepPhoto_ = keepPhoto(chosen);
    newPhoto_->setPixmap(fittedPhoto(QImage(chosen)));
}

void TAgentBookDlg::Removeimageofsalesperson1Click()
{
    const std::optional<qint64> rep = currentSalesperson();
    if (!rep)
        return;
    if (ui::prompts().message(this, QStringLiteral("Do you want to remove the image?"), ui::Icon::Information,
            ui::Answer::Yes | ui::Answer::No)
        != ui::Answer::Yes)
        return;
    if (ui::prompts().message(this, QStringLiteral("Remove image for ") + reps_->value(QStringLiteral("REP")).toText(),
            ui::Icon::Question, ui::Answer::Yes | ui::Answer::No)
        != ui::Answer::Yes)
        return;
    if (reps_->isEditing())
        reps_->post();
    removeSalespersonPhoto(c_.data.db(), *rep);
    findreps(rep);
}

void TAgentBookDlg::Movereptoanothercompany1Click()
{
    if (!currentSalesperson())
        return;
    targets_->setStatement(db::Select(QStringLiteral("A.AGENTID, A.AGENT"))
                               .from(QStringLiteral("AGENTS A"))
                               .orderBy(QStringLiteral("A.AGENT COLLATE NOCASE, A.AGENTID")));
    targets_->open();
    pages_->setCurrentWidget(movePage_);
}

void TAgentBookDlg::BitBtn5Click()
{
    const std::optional<qint64> rep = currentSalesperson();
    if (!rep || !targets_->isOpen() || targets_->isEmpty())
        return;
    if (reps_->isEditing())
        reps_->post();
    moveSalesperson(c_.data.db(), *rep, targets_->value(QStringLiteral("AGENTID")).toInteger());
    pages_->setCurrentWidget(noPage_);
    findreps();
}

void TAgentBookDlg::BitBtn6Click()
{
    pages_->setCurrentWidget(noPage_);
    findreps();
}

// --- the book as a whole

void TAgentBookDlg::Print1Click()
{
    report::LayoutRun run(AgentBookReport(c_.data.db(), q::today()));
    if (!documents::previewReport(own_, run) && run.finished())
        ui::inform(this, QStringLiteral("No agency of the book has salespeople to print."));
}

void TAgentBookDlg::Exportto1Click()
{
    const std::optional<qint64> agency = currentAgency();
    if (!agency)
        return;
    if (agencies_->isEditing())
        agencies_->post();
    const QString card = writeContactCard(agencyContact(c_.data.db(), *agency));
    if (!ui::prompts().openDocument(card))
        ui::warn(this, QStringLiteral("No program on this computer opens ") + QDir::toNativeSeparators(card));
}

void TAgentBookDlg::ExitClick()
{
    accept();
}

void TAgentBookDlg::done(int result)
{
    const bool saved = ui::guard(this, [this] {
        agencyFields_->flush();
        repFields_->flush();
        if (agencies_->isOpen() && agencies_->isEditing())
            agencyFieldLeft(QStringLiteral("AGENT"));
        salespersonFieldLeft();
    });
    if (saved)
        QDialog::done(result);
}

// ---------------------------------------------------------------------------------------------------------------

void installAddressBooks(mainwindow::MainContext& c)
{
    c.commands.connectHandler(QStringLiteral("agent1Click"), [&c](const mainwindow::Invocation&) {
        TAgentBookDlg dlg(c, c.window);
        mainwindow::centreOver(&dlg, mainwindow::mainArea(c));
        ui::prompts().exec(&dlg);
    });
    c.commands.connectHandler(QStringLiteral("sol1Click"), [&c](const mainwindow::Invocation&) {
        TSettAgentBookDlg dlg(c, c.window);
        mainwindow::centreOver(&dlg, mainwindow::mainArea(c));
        ui::prompts().exec(&dlg);
    });
}

} // namespace q::contacts_diary
