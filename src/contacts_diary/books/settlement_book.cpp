#include "contacts_diary/books/settlement_book.h"

#include "contacts_diary/books/agencies.h"
#include "contacts_diary/window_parts.h"
#include "documents/report_preview.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "platform/ui/binding.h"
#include "platform/ui/focus.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout.h"
#include "platform/ui/letter_bar.h"
#include "platform/ui/prompts.h"

#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

namespace q::contacts_diary {

namespace {

struct Box {
    const char* field;
    const char* label;
    const char* hint;
};
// The entry's boxes, in the order of SettlementAgentEntry.
const Box boxes[] = {{"AGENT", "Solicitor or Settlement agent", nullptr}, {"CONTACT", "Contact", nullptr},
    {"ADDRESS", "Address #1", nullptr}, {"ADDRESS2", "Address #2", nullptr}, {"SUBURB", "Suburb", nullptr},
    {"STATE", "State", nullptr}, {"PHONE", "Phone", "Phone number"}, {"FAX", "Fax", "Fax number"},
    {"EMAIL", "Email", "Email number"}};

// The label of a box, named after it.
QLabel* labelFor(const Box& b, QLineEdit* box)
{
    auto* label = new QLabel(QString::fromUtf8(b.label));
    label->setObjectName(box->objectName() + QStringLiteral("Label"));
    label->setBuddy(box);
    return label;
}

QString setagentTable(db::Database& db)
{
    return db.qualified(db.catalogue().get(QStringLiteral("setagent")));
}

} // namespace

qint64 addSettlementAgent(db::Database& db, const SettlementAgentEntry& e)
{
    if (e.AGENT.trimmed().isEmpty())
        throw Error(QStringLiteral("You must enter a solicitor or settlement agent name before saving!"));
    qint64 key = 0;
    db.transact([&] {
        key = mainwindow::FindPrimaryKey(db, QStringLiteral("setagent"), QStringLiteral("AGENTID")) + 1;
        mainwindow::insertRow(db, QStringLiteral("setagent"),
            {{QStringLiteral("AGENTID"), key}, {QStringLiteral("AGENT"), e.AGENT}, {QStringLiteral("PHONE"), e.PHONE},
                {QStringLiteral("CONTACT"), e.CONTACT}, {QStringLiteral("FAX"), e.FAX},
                {QStringLiteral("EMAIL"), e.EMAIL}, {QStringLiteral("ADDRESS"), e.ADDRESS},
                {QStringLiteral("ADDRESS2"), e.ADDRESS2}, {QStringLiteral("SUBURB"), e.SUBURB},
                {QStringLiteral("STATE"), e.STATE}});
    });
    return key;
}

report::Report SolicitorReport(db::Database& db, const QDate& printedOn)
{
    using namespace q::report;
    Report r(QStringLiteral("Solicitor Book"), portrait.margins(12_mm),
        {column(QStringLiteral("Company"), 55_mm, QStringLiteral("AGENT")),
            column(QStringLiteral("Contact"), 35_mm, QStringLiteral("CONTACT")),
            column(QStringLiteral("Phone"), 27_mm, QStringLiteral("PHONE")),
            column(QStringLiteral("Fax"), 27_mm, QStringLiteral("FAX")),
            column(QStringLiteral("Email"), 42_mm, QStringLiteral("EMAIL"))});
    r.rows(
         Rows::of(db,
             QStringLiteral("SELECT S.* FROM %1 S ORDER BY S.AGENT COLLATE NOCASE, S.AGENTID").arg(setagentTable(db))))
        .titleBand(Band {text(QStringLiteral("Solicitor Book")).size(16).bold()}.spaceBelow(3_mm))
        .pageFooter(Band {Line {text(QStringLiteral("Printed ") + printedOn.toString(QStringLiteral("dd/MM/yyyy"))),
            pageNumber(QStringLiteral("Page %1")).right()}})
        .alternateRows(QColor(240, 240, 240));
    return r;
}

office::Contact settlementAgentContact(db::Database& db, qint64 agentId)
{
    return officeContact(db, QStringLiteral("setagent"), agentId, QStringLiteral("Quandrel settlement agency"),
        QStringLiteral("The entry is no longer in the book."));
}

// ---------------------------------------------------------------------------------------------------------------

TSettagentNewDlg::TSettagentNewDlg(db::Database& db, QWidget* parent) : QDialog(parent), db_(db)
{
    setObjectName(QStringLiteral("SettagentNewDlg"));
    setWindowTitle(QStringLiteral("New Solicitor or Settlement Agent"));
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("Fields"));
    auto* layout = new QFormLayout(form);
    layout->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->setContentsMargins(0, 0, 0, 0);
    int n = 1;
    for (const Box& b : boxes) {
        auto* e = new QLineEdit;
        e->setObjectName(QStringLiteral("Edit%1").arg(n++));
        if (b.hint)
            e->setToolTip(QString::fromUtf8(b.hint));
        e->setMinimumWidth(280);
        boxes_.append(e);
        layout->addRow(labelFor(b, e), e);
    }
    auto* save = new QPushButton(ui::themeIcon(QStringLiteral("document-save")), QStringLiteral("&Save"));
    save->setObjectName(QStringLiteral("BitBtn1"));
    save->setDefault(true);
    auto* exit = new QPushButton(ui::themeIcon(QStringLiteral("dialog-cancel")), QStringLiteral("&Exit"));
    exit->setObjectName(QStringLiteral("BitBtn2"));
    connect(save, &QPushButton::clicked, this, [this] { ui::guard(this, [this] { BitBtn1Click(); }); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    ui::setLayout(this, ui::Column {form, ui::Stretch {}, ui::Buttons {save, exit}});
}

void TSettagentNewDlg::BitBtn1Click()
{
    if (boxes_[0]->text().trimmed().isEmpty()) {
        ui::prompts().message(this,
            QStringLiteral("You must enter a solicitor or settlement agent name before saving!"), ui::Icon::Information,
            ui::Answer::Ok);
        return;
    }
    const auto t = [this](int i) { return boxes_[i]->text(); };
    added_ = addSettlementAgent(db_, {t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8)});
    accept();
}

// ---------------------------------------------------------------------------------------------------------------

TSettAgentBookDlg::TSettAgentBookDlg(mainwindow::MainContext& c, QWidget* parent) : QDialog(parent), c_(c), own_(c)
{
    own_.window = this;
    setObjectName(QStringLiteral("SettAgentBookDlg"));
    setWindowTitle(QStringLiteral("Settlement agent , convaincing agent or solicitors address book"));
    entries_ = std::make_unique<db::Query>(c_.data.db(), this);
    entries_->setObjectName(QStringLiteral("Settagents"));
    entries_->setLive(true);
    fields_ = std::make_unique<ui::Binder>(*entries_);

    auto* menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("MainMenu1"));
    menuItem(
        menuOf(menu, "FileMenu", "&File"), this, "Exit1", "E&xit", "application-exit", &TSettAgentBookDlg::Exit1Click);
    QMenu* edit = menuOf(menu, "EditMenu", "&Edit");
    menuItem(edit, this, "Add1", "&Add solicitor or settlement agent", "list-add", &TSettAgentBookDlg::Add1Click);
    menuItem(edit, this, "Delete1", "&Delete solicitor or settlement agent", "list-remove",
        &TSettAgentBookDlg::Delete1Click);
    menuItem(menuOf(menu, "PrintMenu", "&Print"), this, "Print1", "The entire book", "document-print-preview",
        &TSettAgentBookDlg::Print1Click);
    menuItem(menuOf(menu, "ExportMenu", "E&xport"), this, "Exportto1", "E&xport agency details to Microsoft Outlook",
        "contact-new", &TSettAgentBookDlg::Exportto1Click);

    list_ = new ui::DataGrid;
    list_->setObjectName(QStringLiteral("DBGrid1"));
    list_->bind(entries_.get(), {{QStringLiteral("Solicitor or Settlement Agent"), QStringLiteral("AGENT")}});
    list_->setMinimumWidth(260);
    letterBar_ = new ui::LetterBar(QStringLiteral("AdvButtonsBar1"), QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    connect(letterBar_, &ui::LetterBar::lettersClicked, this,
        [this](const QString& letters) { ui::guard(this, [&] { Setbook(letters); }); });

    auto* panel = new QGroupBox(QStringLiteral("Details"));
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* form = new QFormLayout(panel);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* rules = new ui::FocusRules(this);
    int n = 1;
    for (const Box& b : boxes) {
        QLineEdit* e = fields_->text(QString::fromLatin1(b.field), QStringLiteral("DBEdit%1").arg(n++));
        if (b.hint)
            e->setToolTip(QString::fromUtf8(b.hint));
        e->setMinimumWidth(300);
        rules->onExit(e, [this] { ui::guard(this, [this] { saveEntry(); }); });
        form->addRow(labelFor(b, e), e);
    }
    panel_ = panel;

    empty_ = new QLabel;
    empty_->setObjectName(QStringLiteral("NoEntries"));
    empty_->setAlignment(Qt::AlignCenter);
    auto* right = new QWidget;
    right->setObjectName(QStringLiteral("RightPanel"));
    ui::setLayout(right, ui::Column {panel_, empty_, ui::Stretch {}});
    auto* root = new QHBoxLayout(this);
    root->setMenuBar(menu);
    root->addWidget(list_, 2);
    root->addWidget(letterBar_);
    root->addWidget(right, 3);
    resize(880, 520);
    Setbook(QStringLiteral("a"));
}

TSettAgentBookDlg::~TSettAgentBookDlg() = default;

void TSettAgentBookDlg::Setbook(const QString& letters)
{
    saveEntry();
    letters_ = letters;
    entries_->setStatement(byFirstLetter(
        db::Select(QStringLiteral("S.*")).from(QStringLiteral("SETAGENT S")), QStringLiteral("S.AGENT"), letters)
                               .orderBy(QStringLiteral("S.AGENT COLLATE NOCASE, S.AGENTID")));
    entries_->open();
    // Without entries there is nothing to edit: a typed box would start an entry without a key.
    panel_->setVisible(!entries_->isEmpty());
    QStringList initials;
    for (const QChar l : letters)
        initials.append(QString(l).toUpper());
    empty_->setText(QStringLiteral("No name in the book begins with %1.").arg(initials.join(QStringLiteral(", "))));
    empty_->setVisible(entries_->isEmpty());
}

void TSettAgentBookDlg::saveEntry()
{
    fields_->flush();
    if (entries_->isOpen() && entries_->isEditing())
        entries_->post();
}

void TSettAgentBookDlg::Add1Click()
{
    saveEntry();
    TSettagentNewDlg dlg(c_.data.db(), this);
    ui::prompts().exec(&dlg);
    Setbook(QStringLiteral("a"));
}

void TSettAgentBookDlg::Delete1Click()
{
    if (!entries_->isOpen() || entries_->isEmpty())
        return;
    if (ui::prompts().message(this, QStringLiteral("Delete ") + entries_->value(QStringLiteral("AGENT")).toText(),
            ui::Icon::Question, ui::Answer::Yes | ui::Answer::No)
        != ui::Answer::Yes)
        return;
    if (entries_->isEditing())
        entries_->cancel();
    entries_->remove();
    panel_->setVisible(!entries_->isEmpty());
    empty_->setVisible(entries_->isEmpty());
}

void TSettAgentBookDlg::Print1Click()
{
    saveEntry();
    report::LayoutRun run(SolicitorReport(c_.data.db(), q::today()));
    if (!documents::previewReport(own_, run) && run.finished())
        ui::inform(this, QStringLiteral("The book has no entries to print."));
}

void TSettAgentBookDlg::Exportto1Click()
{
    if (!entries_->isOpen() || entries_->isEmpty())
        return;
    saveEntry();
    const QString card = writeContactCard(
        settlementAgentContact(c_.data.db(), entries_->value(QStringLiteral("AGENTID")).toInteger()));
    if (!ui::prompts().openDocument(card))
        ui::warn(this, QStringLiteral("No program on this computer opens ") + QDir::toNativeSeparators(card));
}

void TSettAgentBookDlg::Exit1Click()
{
    accept();
}

void TSettAgentBookDlg::done(int result)
{
    if (ui::guard(this, [this] { saveEntry(); }))
        QDialog::done(result);
}

} // namespace q::contacts_diary
