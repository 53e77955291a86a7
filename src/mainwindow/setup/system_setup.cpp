#include "mainwindow/setup/system_setup.h"

#include "foundation/dataroot.h"
#include "foundation/services.h"
#include "mainwindow/commands.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/setup/direct_sms.h"
#include "mainwindow/setup/setup_rules.h"
#include "platform/base/clock.h"
#include "platform/base/paths.h"
#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/binding.h"
#include "platform/ui/focus.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"
#include "platform/ui/spelling.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace q::mainwindow {

namespace {

const QString Feed = QStringLiteral("listing feed");
const QStringList LogoFields {
    QStringLiteral("LOGO"), QStringLiteral("LOGO2"), QStringLiteral("LOGO3"), QStringLiteral("LOGO4")};

void ensureRow(db::Table& t, const QString& keyField, qint64 key)
{
    if (!t.isOpen())
        t.open();
    if (t.findKey({key}))
        return;
    t.append();
    t.setValue(keyField, key);
    t.post();
    t.findKey({key});
}

void cancelIfEditing(db::DataSet& ds)
{
    if (ds.isOpen() && ds.isEditing())
        ds.cancel();
}

} // namespace

std::function<void(MainContext&, QWidget*)>& TAgencyIDdlg::logoPicker()
{
    static std::function<void(MainContext&, QWidget*)> picker;
    return picker;
}

TAgencyIDdlg::TAgencyIDdlg(MainContext& c, QWidget* parent) : QDialog(parent), c_(c)
{
    setObjectName(QStringLiteral("AgencyIDdlg"));
    setWindowTitle(QStringLiteral("System setup"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(800, 600);
    MainData& d = c_.data;
    config_ = std::make_unique<db::Table>(d.db(), QStringLiteral("config"));
    config_->setObjectName(QStringLiteral("ConfigTable"));
    suburbs_ = std::make_unique<db::Table>(d.db(), QStringLiteral("suburbs"));
    suburbs_->setObjectName(QStringLiteral("Suburb"));
    serviceSuburbs_ = std::make_unique<db::Table>(d.db(), QStringLiteral("qorvasuburbs"));
    serviceSuburbs_->setObjectName(QStringLiteral("QORVAsuburbs"));
    serviceSuburbs_->setIndex(QStringLiteral("SUBNAME INDEX"));
    agency_ = std::make_unique<ui::Binder>(d.agentIDtable);
    branch_ = std::make_unique<ui::Binder>(d.agentsTable);
    fees_ = std::make_unique<ui::Binder>(d.FeesTable);
    workstation_ = std::make_unique<ui::Binder>(d.Local_dataTable);
    download_ = std::make_unique<ui::Binder>(*config_);

    auto* menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("AdvMainMenu1"));
    QMenu* file = menu->addMenu(QStringLiteral("File"));
    QAction* save = file->addAction(ui::themeIcon(QStringLiteral("document-save")), QStringLiteral("Save && exit"));
    save->setObjectName(QStringLiteral("saveexit"));
    QAction* exit = file->addAction(ui::themeIcon(QStringLiteral("application-exit")), QStringLiteral("Exit"));
    exit->setObjectName(QStringLiteral("Exit1"));
    QMenu* edit = menu->addMenu(QStringLiteral("Edit"));
    QAction* defaults
        = edit->addAction(ui::themeIcon(QStringLiteral("document-edit")), QStringLiteral("Default selections"));
    defaults->setObjectName(QStringLiteral("EditDefaults"));
    QAction* logos = edit->addAction(ui::themeIcon(QStringLiteral("insert-image")), QStringLiteral("Logos"));
    logos->setObjectName(QStringLiteral("Editlogos"));
    logos->setEnabled(static_cast<bool>(logoPicker()));
    connect(save, &QAction::triggered, this, [this] { ui::guard(this, [this] { saveexit(); }); });
    connect(exit, &QAction::triggered, this, [this] { Exit1Click(); });
    connect(defaults, &QAction::triggered, this, [this] { ui::guard(this, [this] { EditDefaults(); }); });
    connect(logos, &QAction::triggered, this, [this] { ui::guard(this, [this] { Editlogos(); }); });

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    pages_->addTab(agencyPage(), QStringLiteral("Agency"));
    pages_->addTab(internetPage(), QStringLiteral("Internet, file transfer and SMS settings"));
    pages_->addTab(downloadPage(), QStringLiteral("Sales and listing data from external sources"));
    auto* box = new QVBoxLayout(this);
    box->setMenuBar(menu);
    box->addWidget(pages_);
}

TAgencyIDdlg::~TAgencyIDdlg() = default;

void TAgencyIDdlg::FormCreate()
{
    MainData& d = c_.data;
    filling_ = true;
    config_->open();
    suburbs_->open();
    serviceSuburbs_->open();
    // The fee fields show the agency's own scale, not the current property's fee row.
    d.FeesTable.close();
    d.FeesTable.unfollow();
    d.FeesTable.setIndex({});
    d.FeesTable.open();
    d.FeesTable.first();
    ensureRow(d.agentIDtable, QStringLiteral("AGENTID"), 0);
    ensureRow(d.agentsTable, QStringLiteral("AGENTID"), c_.session.CurrentBranch);
    if (!d.Local_dataTable.isOpen())
        d.Local_dataTable.open();
    // The download settings of the agency: a new row of its own when there is none (another agency's row is
    // never taken over).
    if (config_->findKey({0})) {
        if (config_->value(QStringLiteral("ALERTINTRO")).toText().isEmpty()) {
            config_->edit();
            config_->setValue(QStringLiteral("ALERTINTRO"), defaultAlertIntro());
            config_->post();
        }
    } else {
        config_->append();
        config_->setValue(QStringLiteral("AGENCYID"), 0);
        config_->setValue(QStringLiteral("ALERTINTRO"), defaultAlertIntro());
        config_->post();
        config_->findKey({0});
    }
    QStringList lines;
    c_.data.db().exec(QStringLiteral("DELETE FROM ") + c_.data.db().qualified(suburbs_->def())
        + QStringLiteral(" WHERE SUBURB IS NULL OR TRIM(SUBURB) = ''"));
    suburbs_->refresh();
    for (suburbs_->first(); !suburbs_->eof(); suburbs_->next())
        lines.append(suburbs_->value(QStringLiteral("SUBURB")).toText());
    suburbLines_->setPlainText(lines.join(QLatin1Char('\n')));
    fillSuburbTicks();

    db::Table& agency = d.agentIDtable;
    if (agency.value(QStringLiteral("DISCLAIM")).toText().isEmpty()
        || agency.value(QStringLiteral("DISCLAIM2")).toText().isEmpty()) {
        agency.edit();
        if (agency.value(QStringLiteral("DISCLAIM")).toText().isEmpty())
            agency.setValue(QStringLiteral("DISCLAIM"), defaultDisclaimer());
        if (agency.value(QStringLiteral("DISCLAIM2")).toText().isEmpty())
            agency.setValue(QStringLiteral("DISCLAIM2"), defaultAuctionDisclaimer());
        agency.post();
    }
    dataFolder_->setText(
        QDir::toNativeSeparators(foundation::DataRoot(c_.session.NetDrive).path(QStringLiteral("data"))));
    const ImageChoice choice = storedImageChoice(agency.value(QStringLiteral("IMAGEDIR1")),
        agency.value(QStringLiteral("IMAGEDIR2")), agency.value(QStringLiteral("IMAGEDIR3")));
    for (int i = 0; i < 3; ++i)
        imageChoice_[i]->setChecked(static_cast<int>(choice) == i + 1);
    backupReminder_->setChecked(backupReminderOn(agency.value(QStringLiteral("LASTBACK"))));
    filling_ = false;
    for (ui::Binder* b : {agency_.get(), branch_.get(), fees_.get(), workstation_.get(), download_.get()})
        b->reload();
    for (const auto& load : std::as_const(sealedLoads_))
        load();
    showLogos();
}

void TAgencyIDdlg::showLogos()
{
    for (int i = 0; i < logos_.size(); ++i) {
        QPixmap pm;
        const Value v = c_.data.agentIDtable.value(LogoFields[i]);
        if (!v.isNull())
            pm.loadFromData(v.toBytes());
        if (pm.isNull()) {
            logos_[i]->setPixmap({});
            logos_[i]->setText(QStringLiteral("(none)"));
        } else {
            logos_[i]->setPixmap(
                pm.scaled(logos_[i]->size() - QSize(8, 8), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
    }
}

void TAgencyIDdlg::fillSuburbTicks()
{
    filling_ = true;
    suburbTicks_->clear();
    const QStringList lines = memoLines();
    for (serviceSuburbs_->refresh(), serviceSuburbs_->first(); !serviceSuburbs_->eof(); serviceSuburbs_->next()) {
        const QString name = serviceSuburbs_->value(QStringLiteral("SUBNAME")).toText();
        auto* item = new QListWidgetItem(name, suburbTicks_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(lines.contains(name) ? Qt::Checked : Qt::Unchecked);
    }
    filling_ = false;
}

QStringList TAgencyIDdlg::memoLines() const
{
    QStringList lines;
    for (const QString& l : suburbLines_->toPlainText().split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            lines.append(l.trimmed());
    return lines;
}

void TAgencyIDdlg::runPendingRules()
{
    if (imagePathEdited_)
        DBEdit15Exit();
    if (autoUpdateEdited_)
        DBCheckBox11Exit();
    if (timeEdited_)
        DBEdit71Exit();
    if (atStartEdited_)
        DBCheckBox13Exit();
    if (!newSuburbName_->text().trimmed().isEmpty())
        Edit3Exit();
}

void TAgencyIDdlg::saveexit()
{
    runPendingRules();
    for (ui::Binder* b : {agency_.get(), branch_.get(), fees_.get(), workstation_.get(), download_.get()})
        b->flush();
    MainData& d = c_.data;
    if (d.agentIDtable.value(QStringLiteral("AGENT")).toText().isEmpty()
        || d.agentsTable.value(QStringLiteral("TRADINGAS")).toText().isEmpty()) {
        ui::inform(this, QStringLiteral("You must enter a company name and trading as value to exit"));
        return;
    }
    const QStringList kept = saveDownloadSuburbs(d.db(), foundation::DataRoot(c_.session.NetDrive), memoLines());
    suburbLines_->setPlainText(kept.join(QLatin1Char('\n')));
    config_->postIfEditing();
    d.agentsTable.postIfEditing();
    d.FeesTable.postIfEditing();
    d.Local_dataTable.postIfEditing();
    db::Table& agency = d.agentIDtable;
    ImageChoice choice = ImageChoice::Unset;
    for (int i = 0; i < 3; ++i)
        if (imageChoice_[i]->isChecked())
            choice = static_cast<ImageChoice>(i + 1); // the last ticked decides
    if (choice != ImageChoice::Unset) {
        const QStringList values = imageChoiceFields(choice);
        if (!agency.isEditing())
            agency.edit();
        for (int i = 0; i < 3; ++i)
            agency.setValue(QStringLiteral("IMAGEDIR%1").arg(i + 1), values[i]);
    }
    agency.postIfEditing();
    accept();
}

void TAgencyIDdlg::Exit1Click()
{
    reject();
}

void TAgencyIDdlg::reject()
{
    // Exit, the close box and Esc keep nothing that was typed and not yet stored.
    MainData& d = c_.data;
    for (db::DataSet* ds : std::initializer_list<db::DataSet*> {
             config_.get(), &d.agentsTable, &d.agentIDtable, &d.FeesTable, &d.Local_dataTable})
        cancelIfEditing(*ds);
    QDialog::reject();
}

void TAgencyIDdlg::EditDefaults()
{
    const QString folder = resolvePath(foundation::DataRoot(c_.session.NetDrive).path(QStringLiteral("text files")));
    const QString file = ui::prompts().openFileName(
        this, QStringLiteral("Default selections"), folder, QStringLiteral("Text files (*.txt);;All files (*)"));
    if (!file.isEmpty() && !ui::prompts().openDocument(file))
        ui::warn(this, QStringLiteral("No program could open the file."));
}

void TAgencyIDdlg::Editlogos()
{
    if (!logoPicker())
        return;
    logoPicker()(c_, this);
    c_.data.agentIDtable.refresh();
    showLogos();
}

void TAgencyIDdlg::logoDblClick(int logo)
{
    db::Table& agency = c_.data.agentIDtable;
    if (!agency.isEditing())
        agency.edit();
    agency.setValue(LogoFields.value(logo), Value());
    agency.post();
    showLogos();
}

void TAgencyIDdlg::DBEdit15Enter()
{
    oldImageFolder_ = imagePath_->text();
}

void TAgencyIDdlg::DBEdit15Exit()
{
    const QString text = imagePath_->text().trimmed();
    if (text.isEmpty())
        return;
    imagePathEdited_ = false;
    const QString folder = withFinalSeparator(text);
    imagePath_->setText(folder);
    // The pictures move first: should that stop part way, the setting still names the old folder, and leaving
    // the box again moves the rest.
    if (folder != oldImageFolder_)
        moveImagePaths(c_.data.db(), oldImageFolder_, folder);
    if (c_.data.housepic.isOpen())
        c_.data.housepic.refresh();
    writeWorkstation(QStringLiteral("imagepath"), folder);
    c_.session.ImagesDir = folder;
    oldImageFolder_ = folder;
}

void TAgencyIDdlg::writeWorkstation(const QString& field, const Value& value)
{
    db::Table& ws = c_.data.Local_dataTable;
    if (!ws.isEditing())
        ws.edit();
    ws.setValue(field, value);
    ws.post();
    // The base settings in "Local Data" of the program folder, which every login copies.
    const QString base = joinPath(c_.session.ProgramDir, QStringLiteral("Local Data"));
    if (QDir(base).canonicalPath() == QDir(c_.session.LocalDataDir).canonicalPath())
        return;
    auto baseDb = foundation::openLocal(base);
    baseDb->exec(QStringLiteral("UPDATE netspec SET \"") + field + QStringLiteral("\" = ?"), {value});
}

void TAgencyIDdlg::CheckBox1Click(bool ticked)
{
    db::Table& agency = c_.data.agentIDtable;
    const Value before = agency.value(QStringLiteral("LASTBACK"));
    if (!agency.isEditing())
        agency.edit();
    agency.setValue(QStringLiteral("LASTBACK"), lastBackFor(ticked, before, q::now().date()));
    agency.post();
}

void TAgencyIDdlg::BitBtn2Click()
{
    const foundation::DataRoot root(c_.session.NetDrive);
    const foundation::ServiceSettings settings = foundation::ServiceSettings::load(root);
    const QString home = settings.value(Feed, QStringLiteral("home page"));
    const QString host = settings.value(Feed, QStringLiteral("ftp host"));
    if (home.isEmpty() || host.isEmpty()) {
        ui::inform(this,
            foundation::ServiceSettings::missingMessage(
                Feed, home.isEmpty() ? QStringLiteral("home page") : QStringLiteral("ftp host")));
        return;
    }
    db::Table& a = c_.data.agentIDtable;
    if (!a.isEditing())
        a.edit();
    a.setValue(QStringLiteral("HOMEPAGE"), home);
    for (const char* f :
        {"URL", "UID", "USERPASS", "RPORT", "FTPHOST", "PROXY", "PROXYPORT", "PROXYPASS", "PROXYUSERNAME", "IMAGEDIR0"})
        a.setValue(QString::fromLatin1(f), Value());
    a.setValue(QStringLiteral("RHOST"), host);
    a.setValue(QStringLiteral("FTPPORT"), 21);
    a.setValue(QStringLiteral("FTPUSERNAME"), settings.value(Feed, QStringLiteral("ftp user")));
    a.setValue(
        QStringLiteral("FTPPASS"), foundation::sealSecret(root, settings.secret(Feed, QStringLiteral("ftp password"))));
    a.post();
    agency_->reload();
    for (const auto& load : std::as_const(sealedLoads_))
        load();
}

void TAgencyIDdlg::BitBtn3Click()
{
    openDirectSmsAccount(c_.data.db(), foundation::DataRoot(c_.session.NetDrive), this);
}

void TAgencyIDdlg::CheckListBox1ClickCheck(int row)
{
    QListWidgetItem* item = suburbTicks_->item(row);
    if (!item)
        return;
    QStringList lines = suburbLines_->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString name = item->text();
    if (item->checkState() == Qt::Checked) {
        if (!lines.contains(name))
            lines.append(name);
    } else {
        lines.removeAll(name);
    }
    suburbLines_->setPlainText(lines.join(QLatin1Char('\n')));
}

void TAgencyIDdlg::Edit3Exit()
{
    const QString name = newSuburbName_->text().trimmed();
    if (name.isEmpty() && newSuburbId_->text().trimmed().isEmpty())
        return;
    addServiceSuburb(c_.data.db(), newSuburbId_->text(), name);
    QStringList lines = memoLines();
    if (!lines.contains(name))
        lines.append(name);
    suburbLines_->setPlainText(lines.join(QLatin1Char('\n')));
    fillSuburbTicks();
    newSuburbId_->clear();
    newSuburbName_->clear();
}

void TAgencyIDdlg::DBCheckBox11Exit()
{
    autoUpdateEdited_ = false;
    bool on = autoUpdate_->isChecked();
    if (on) {
        const foundation::DataRoot root(c_.session.NetDrive);
        download_->flush();
        agency_->flush();
        const bool missing = c_.data.agentIDtable.value(QStringLiteral("EXTERNALID")).toText().isEmpty()
            || config_->value(QStringLiteral("QORVA USERNAME")).toText().isEmpty()
            || config_->value(QStringLiteral("QORVA PASSWORD")).toText().isEmpty();
        if (missing) {
            ui::warn(this,
                QStringLiteral("You must enter the company and representative ID numbers as well as the "
                               "representative password before Auto updates can take affect"));
            on = false;
            autoUpdate_->setChecked(false);
        }
    }
    writeWorkstation(QStringLiteral("auto update"), on);
}

void TAgencyIDdlg::DBCheckBox13Exit()
{
    atStartEdited_ = false;
    if (!atStart_->isChecked())
        return;
    if (!config_->isEditing())
        config_->edit();
    config_->setValue(QStringLiteral("UPDATEANYTIME"), true);
    config_->setValue(QStringLiteral("UPDATE TIME"), Value());
    config_->setValue(QStringLiteral("UPDATED"), q::now().date());
    config_->post();
    download_->reload();
    updateTime_->clear();
}

void TAgencyIDdlg::DBEdit71Exit()
{
    timeEdited_ = false;
    const QString typed = updateTime_->text().remove(QLatin1Char('_')).trimmed();
    if (typed == QLatin1String(":"))
        return; // nothing entered: the other choice stays
    const QTime t = QTime::fromString(typed.toUpper(), QStringLiteral("h:mm AP"));
    if (!t.isValid())
        throw Error(QStringLiteral("Enter the time as hours and minutes and am or pm, such as 7:30 am."));
    if (!config_->isEditing())
        config_->edit();
    config_->setValue(QStringLiteral("UPDATE TIME"), t);
    config_->setValue(QStringLiteral("UPDATEANYTIME"), false);
    config_->post();
    download_->reload();
}

void openSystemSetup(MainContext& c)
{
    MainData& d = c.data;
    // However the window ends, even by an error, the fee table shows the current property's own row again.
    struct Relink {
        MainData& d;
        ~Relink()
        {
            try {
                d.FeesTable.close();
                d.FeesTable.setIndexFields({QStringLiteral("ID")});
                d.FeesTable.follow(&d.propertyTable, {QStringLiteral("ID")}, {QStringLiteral("ID")});
                d.FeesTable.open();
            } catch (...) {
                // opened again by its next reader
            }
        }
    } relink {d};
    {
        TAgencyIDdlg dlg(c, c.window);
        dlg.FormCreate();
        ui::prompts().exec(&dlg);
    }
    if (d.ConfigTable.isOpen())
        d.ConfigTable.refresh();
    d.Local_dataTable.refresh();
    d.FeesTable.first();
    d.defaultFees = {d.FeesTable.value(QStringLiteral("BASE FEE")).toMoney(),
        d.FeesTable.value(QStringLiteral("RATE")).toMoney(), d.FeesTable.value(QStringLiteral("BASE LIMIT")).toMoney()};
    // The scheduled update follows the days and time just set.
    c.commands.runHandler(QStringLiteral("activateAutoUpdate"));
}

void installSystemSetup(MainContext& c)
{
    c.commands.connectHandler(
        QStringLiteral("Agencyidentification1Click"), [&c](const Invocation&) { openSystemSetup(c); });
}

} // namespace q::mainwindow
