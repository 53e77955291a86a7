#include "sales/tenancy/tenancy_window.h"

#include "contacts_diary/window_parts.h"
#include "documents/letters/templates.h"
#include "documents/letters/word_run.h"
#include "documents/merge_files.h"
#include "documents/report_preview.h"
#include "foundation/period_dialog.h"
#include "mainwindow/commands.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/pages/pick_lists.h"
#include "mainwindow/window/placement.h"
#include "platform/base/clock.h"
#include "platform/base/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/binding.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"
#include "sales/tenancy/tenancy_records.h"

#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace q::sales {

namespace {

const QString LongDate = QStringLiteral("d MMMM yyyy");

QAction* toolButton(
    QToolBar* bar, QWidget* window, const char* name, const char* icon, const char* hint, std::function<void()> run)
{
    QAction* a = bar->addAction(ui::themeIcon(QString::fromLatin1(icon)), QString::fromUtf8(hint));
    a->setObjectName(QString::fromLatin1(name));
    a->setToolTip(QString::fromUtf8(hint));
    QObject::connect(a, &QAction::triggered, window, [window, run = std::move(run)] { ui::guard(window, run); });
    return a;
}

} // namespace

TTenancyDlg::TTenancyDlg(mainwindow::MainContext& c, QWidget* parent) : QDialog(parent), c_(c), own_(c)
{
    own_.window = this;
    setObjectName(QStringLiteral("TenancyDlg"));
    db::DataSet& property = c_.data.propertyTable;
    if (property.isOpen() && !property.isEmpty())
        propertyId_ = property.value(QStringLiteral("ID")).toInteger();
    const QString street
        = property.isOpen() && !property.isEmpty() ? property.value(QStringLiteral("STREET")).toText() : QString();
    setWindowTitle(QStringLiteral("Tenancies for ") + street);
    // The suburbs are read first: without them there is no window.
    const QStringList suburbs = mainwindow::readPickList(c_.session.NetDrive, QStringLiteral("suburbs.txt"));

    tenancies_ = std::make_unique<db::Table>(c_.data.db(), QStringLiteral("tenancy"), this);
    tenancies_->setObjectName(QStringLiteral("TenancyTable"));
    tenancies_->setAutoKey(QStringLiteral("TID")); // the highest key plus 1, taken as the row is written
    tenancies_->setIndex(QStringLiteral("PROPERTY INDEX"));
    tenancies_->follow(&property, {QStringLiteral("ID")}, {QStringLiteral("ID")});
    tenancies_->onNewRecord = [this](db::DataSet& t) {
        // Also after an expiry search, when the list no longer follows the property.
        if (t.value(QStringLiteral("ID")).isNull())
            t.setValue(QStringLiteral("ID"), propertyId_);
    };
    tenancies_->open();
    fields_ = std::make_unique<ui::Binder>(*tenancies_);
    profileFields_ = std::make_unique<ui::Binder>(*tenancies_);

    auto* menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* file = contacts_diary::menuOf(menu, "File1", "&File");
    contacts_diary::menuItem(file, this, "Exit1", "E&xit", "application-exit", &TTenancyDlg::Exit1Click);
    QAction* print = menu->addAction(QStringLiteral("&Print"));
    print->setObjectName(QStringLiteral("Print"));
    connect(print, &QAction::triggered, this, [this] { ui::guard(this, [this] { PrintClick(); }); });
    QMenu* mail = contacts_diary::menuOf(menu, "Mail1", "&Mail");
    contacts_diary::menuItem(mail, this, "Sendalettertothistenant1", "&Send a letter to this tenant",
        "mail-message-new", &TTenancyDlg::Sendalettertothistenant1Click);
    contacts_diary::menuItem(mail, this, "Sendalettertoalltenants1", "Send a letter to &all tenants", "mail-send",
        &TTenancyDlg::Sendalettertoalltenants1Click);
    QMenu* email = contacts_diary::menuOf(menu, "Email1", "&Email");
    contacts_diary::menuItem(
        email, this, "Emailthistenant1", "Email &this tenant", "mail-message-new", &TTenancyDlg::Emailthistenant1Click);
    QAction* all = email->addAction(QStringLiteral("Email &all tenants"));
    all->setObjectName(QStringLiteral("Emailalltenants1"));
    all->setEnabled(false); // a command of its own is still to come

    auto* bar = new QToolBar;
    bar->setObjectName(QStringLiteral("DBAdvToolBar1"));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setIconSize(QSize(20, 20));
    const auto move = [this](void (db::DataSet::*step)()) {
        return [this, step] {
            saveEdits();
            (tenancies_.get()->*step)();
        };
    };
    toolButton(bar, this, "DBAdvToolBarButton1", "go-first", "First tenancy", move(&db::DataSet::first));
    toolButton(bar, this, "DBAdvToolBarButton2", "go-previous", "Previous tenancy", move(&db::DataSet::prior));
    toolButton(bar, this, "DBAdvToolBarButton3", "go-next", "Next tenancy", move(&db::DataSet::next));
    toolButton(bar, this, "DBAdvToolBarButton4", "go-last", "Last tenancy", move(&db::DataSet::last));
    bar->addSeparator();
    toolButton(bar, this, "DBAdvToolBarButton5", "list-add", "New tenancy", [this] { DBAdvToolBarButton5Click(); });
    toolButton(bar, this, "DBAdvToolBarButton6", "list-remove", "Delete tenancy", [this] { deleteTenancy(); });
    bar->addSeparator();
    QAction* expiry = toolButton(bar, this, "DBAdvToolBarButton7", "view-calendar-upcoming-events",
        "Tenancy expiry dates", [this] { Findexpire(); });
    if (auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(expiry)))
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    heading_ = ui::heading(QStringLiteral("Tenancies for ") + street);
    heading_->setObjectName(QStringLiteral("ListCaption"));

    grid_ = new ui::DataGrid;
    grid_->setObjectName(QStringLiteral("TenancyGrid"));
    grid_->bind(tenancies_.get(),
        {{QStringLiteral("Tenant"), QStringLiteral("TENANT"), 190},
            {QStringLiteral("Contact name"), QStringLiteral("CONTACT NAME"), 150},
            {QStringLiteral("Phone"), QStringLiteral("PHONE"), 110},
            {QStringLiteral("Commenced"), QStringLiteral("COMMENCE"), 90},
            {QStringLiteral("Review"), QStringLiteral("REVIEW"), 90},
            {QStringLiteral("Expiry"), QStringLiteral("EXPIRE"), 90},
            ui::GridColumn {QStringLiteral("Outgoings"), QStringLiteral("OUTGOINGS"), 100}.right(),
            ui::GridColumn {QStringLiteral("Rent / Month"), QStringLiteral("RENT"), 100}.right()});
    grid_->setMinimumHeight(160);
    connect(
        grid_, &ui::DataGrid::rowActivated, this, [this](int) { ui::guard(this, [this] { TenancyGridDblClick(); }); });

    // The tenancy under the cursor: names as wide as they need, dates and amounts as wide as theirs.
    const auto named = [](QLineEdit* e) {
        e->setMinimumWidth(220);
        return e;
    };
    const auto dated = [](QLineEdit* e) {
        e->setMaximumWidth(110);
        return e;
    };
    const auto amount = [](QLineEdit* e) {
        e->setMinimumWidth(120);
        e->setMaximumWidth(140);
        return e;
    };
    tenant_ = named(fields_->text(QStringLiteral("TENANT"), QStringLiteral("DBEdit1")));
    auto* tenancy = new QGroupBox(QStringLiteral("Tenancy"));
    tenancy->setObjectName(QStringLiteral("TenancyDetails"));
    ui::setLayout(tenancy,
        ui::Row {
            ui::Form {{QStringLiteral("Tenant"), tenant_},
                {QStringLiteral("Contact name"),
                    named(fields_->text(QStringLiteral("CONTACT NAME"), QStringLiteral("DBEdit2")))},
                {QStringLiteral("Phone"), named(fields_->text(QStringLiteral("PHONE"), QStringLiteral("DBEdit3")))},
                {QStringLiteral("Business"),
                    named(fields_->text(QStringLiteral("BUSINESS"), QStringLiteral("DBEdit4")))}},
            ui::Spacing {24},
            ui::Form {{QStringLiteral("Commenced"),
                          dated(fields_->date(QStringLiteral("COMMENCE"), QStringLiteral("DBEdit5")))},
                {QStringLiteral("Review"), dated(fields_->date(QStringLiteral("REVIEW"), QStringLiteral("DBEdit6")))},
                {QStringLiteral("Expiry"), dated(fields_->date(QStringLiteral("EXPIRE"), QStringLiteral("DBEdit7")))},
                {QStringLiteral("Rent / Month"),
                    amount(fields_->money(QStringLiteral("RENT"), QStringLiteral("DBEdit8"), 2))},
                {QStringLiteral("Outgoings"),
                    amount(fields_->money(QStringLiteral("OUTGOINGS"), QStringLiteral("DBEdit9"), 2))}}});

    // The tenant's profile, shown on a double-click in the list.
    profile_ = new QGroupBox(QStringLiteral("Tenant profile"));
    profile_->setObjectName(QStringLiteral("TenantProfile"));
    auto* close = new QPushButton(ui::themeIcon(QStringLiteral("window-close")), QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("BitBtn1"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, profile_, &QWidget::hide);
    const auto wide = [](QLineEdit* e) {
        e->setMinimumWidth(200);
        return e;
    };
    ui::setLayout(profile_,
        ui::Column {
            ui::Form {{QStringLiteral("Company or Business name"),
                          wide(profileFields_->text(QStringLiteral("COMPANY NAME"), QStringLiteral("DBEdit10")))},
                {QStringLiteral("Director or Manager"),
                    profileFields_->text(QStringLiteral("DIRECTOR"), QStringLiteral("DBEdit11"))},
                {QStringLiteral("Contact name"),
                    profileFields_->text(QStringLiteral("CONTACT NAME"), QStringLiteral("DBEdit12"))},
                {QStringLiteral("Mailing address"),
                    profileFields_->text(QStringLiteral("MAIL ADDRESS"), QStringLiteral("DBEdit13"))},
                {QStringLiteral("Suburb"),
                    profileFields_->combo(QStringLiteral("MAIL SUBURB"), QStringLiteral("DBComboBox1"), suburbs, true,
                        ui::LetterCase::Upper)},
                {QStringLiteral("Phone"), profileFields_->text(QStringLiteral("PHONE"), QStringLiteral("DBEdit14"))},
                {QStringLiteral("Fax"), profileFields_->text(QStringLiteral("FAX"), QStringLiteral("DBEdit15"))},
                {QStringLiteral("Mobile"), profileFields_->text(QStringLiteral("MOBILE"), QStringLiteral("DBEdit16"))},
                {QStringLiteral("Email"), profileFields_->text(QStringLiteral("EMAIL"), QStringLiteral("DBEdit17"))}},
            ui::Stretch {}, ui::Buttons {close}});
    profile_->setMaximumWidth(430);
    profile_->hide();

    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("Panel1"));
    ui::setLayout(list, ui::Column {heading_, grid_, tenancy});
    list->layout()->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget;
    ui::setLayout(body, ui::Row {ui::Item(list), profile_});
    body->layout()->setContentsMargins(0, 0, 0, 0);
    static_cast<QBoxLayout*>(body->layout())->setStretch(0, 1);

    auto* box = new QVBoxLayout(this);
    box->setMenuBar(menu);
    box->setContentsMargins(8, 4, 8, 8);
    box->addWidget(bar);
    box->addWidget(body, 1);
    resize(1160, 600);
}

TTenancyDlg::~TTenancyDlg()
{
    grid_->bind(nullptr, {});
    fields_.reset();
    profileFields_.reset();
}

bool TTenancyDlg::profileShown() const
{
    return !profile_->isHidden();
}

void TTenancyDlg::saveEdits()
{
    fields_->flush();
    profileFields_->flush();
    if (tenancies_->isOpen() && tenancies_->isEditing())
        tenancies_->post();
}

QList<qint64> TTenancyDlg::listed()
{
    saveEdits();
    return mainwindow::CurrentList::keysOf(*tenancies_, QStringLiteral("TID"));
}

void TTenancyDlg::DBAdvToolBarButton5Click()
{
    if (propertyId_ == 0 && c_.data.propertyTable.isEmpty())
        return; // no property to hang it on
    saveEdits();
    tenancies_->append();
    tenancies_->post(); // with its key, at once
    tenant_->setFocus();
}

void TTenancyDlg::deleteTenancy()
{
    if (tenancies_->state() == db::DataSet::State::Insert) {
        tenancies_->cancel();
        return;
    }
    if (tenancies_->isEmpty())
        return;
    if (!ui::askYesNo(this, QStringLiteral("Delete Record?")))
        return;
    tenancies_->cancel(); // what was typed into the row goes with it
    tenancies_->remove();
}

void TTenancyDlg::TenancyGridDblClick()
{
    if (tenancies_->isEmpty())
        return;
    profile_->show();
}

void TTenancyDlg::Findexpire()
{
    const std::optional<foundation::Period> period = foundation::askPeriod(
        this, QStringLiteral("Select the period of time over which to find tenancies that are due to expire"));
    if (!period)
        return;
    ui::BusyCursor busy;
    saveEdits();
    // Every property's tenancies, in expiry order; the list stays so until the window closes.
    tenancies_->setIndex(QStringLiteral("EXPIRE DATE"));
    tenancies_->setRange({period->begin}, {period->end});
    tenancies_->unfollow();
    tenancies_->first();
    heading_->setText(QStringLiteral("Tenancies expiring from %1 to %2")
                          .arg(period->begin.toString(LongDate), period->end.toString(LongDate)));
}

void TTenancyDlg::PrintClick()
{
    const QList<qint64> rows = listed();
    documents::previewReport(own_, TenancyReport(c_.data.db(), rows, q::today()));
}

void TTenancyDlg::Sendalettertothistenant1Click()
{
    saveEdits();
    QList<qint64> one;
    if (!tenancies_->isEmpty())
        one << tenancies_->value(QStringLiteral("TID")).toInteger();
    letter(one);
}

void TTenancyDlg::Sendalettertoalltenants1Click()
{
    letter(listed());
}

void TTenancyDlg::letter(const QList<qint64>& tenancies)
{
    documents::WordRun run;
    run.MergeFilePath = joinPath(c_.session.ProgramDir, QStringLiteral("merge.dat"));
    {
        ui::BusyCursor busy;
        const documents::DataFile file = tenancyLetterFile(c_.data.db(), tenancies);
        documents::writeDataFile(run.MergeFilePath, file); // no comma-separated twin of a tenant's letter
        run.data = file.table;
    }
    // A tenant is no client of the agency's records: the letter is merged at once and filed for nobody.
    run.kind = office::MergeKind::Letters;
    run.RunMergeNow = true;
    run.FileForClient = false;
    run.LogForList = false;
    run.TemplatePath = ui::prompts().openFileName(this, QStringLiteral("Select a document"),
        documents::lettersFolder(c_.session.NetDrive), QStringLiteral("Documents (*.doc *.docx)"));
    if (run.TemplatePath.isEmpty())
        return;
    documents::ActivateWord(c_, run);
}

void TTenancyDlg::Emailthistenant1Click()
{
    saveEdits();
    if (tenancies_->isEmpty())
        return;
    const QString address = tenantMailAddress(tenancies_->value(QStringLiteral("EMAIL")).toText());
    if (!ui::prompts().openDocument(address))
        ui::warn(this, QStringLiteral("No mail program on this computer could start the e-mail."));
}

void TTenancyDlg::Exit1Click()
{
    close();
}

void TTenancyDlg::done(int result)
{
    if (ui::guard(this, [this] { saveEdits(); }))
        QDialog::done(result);
}

void installTenancy(mainwindow::MainContext& c)
{
    c.commands.connectHandler(QStringLiteral("BitBtn6Click"), [&c](const mainwindow::Invocation&) {
        TTenancyDlg dlg(c, c.window);
        // The property pages give the window their own caption; its list keeps the street in its heading.
        dlg.setWindowTitle(QStringLiteral("Tenancy schedule"));
        mainwindow::centreOver(&dlg, mainwindow::mainArea(c));
        ui::prompts().exec(&dlg);
    });
}

} // namespace q::sales
