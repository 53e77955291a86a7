// The pages of System setup: the agency, its Internet accounts and the download settings, each box bound to the
// row it edits; what editing a box does is the window's (system_setup.cpp) and setup_rules.h's.
#include "foundation/dataroot.h"
#include "foundation/services.h"
#include "mainwindow/commands.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/setup/direct_sms.h"
#include "mainwindow/setup/setup_rules.h"
#include "mainwindow/setup/system_setup.h"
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

#include <algorithm>

namespace q::mainwindow {

namespace {

const QStringList Days {QStringLiteral("MONDAY"), QStringLiteral("TUESDAY"), QStringLiteral("WEDNESDAY"),
    QStringLiteral("THURSDAY"), QStringLiteral("FRIDAY"), QStringLiteral("SATURDAY"), QStringLiteral("SUNDAY")};

// A picture of the agency row: shows the stored image; a double click asks to clear it.
class LogoBox : public QLabel {
public:
    LogoBox(const QString& name, std::function<void()> cleared) : cleared_(std::move(cleared))
    {
        setObjectName(name);
        setToolTip(QStringLiteral("Double click to delete"));
        setFrameShape(QFrame::StyledPanel);
        setAlignment(Qt::AlignCenter);
        setMinimumSize(120, 56);
        setMaximumHeight(64);
    }

protected:
    void mouseDoubleClickEvent(QMouseEvent*) override { cleared_(); }

private:
    std::function<void()> cleared_;
};

} // namespace

QWidget* TAgencyIDdlg::agencyPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Agency"));
    ui::Binder& a = *agency_;
    ui::Binder& b = *branch_;
    ui::Binder& f = *fees_;
    auto* limit = f.money(QStringLiteral("BASE LIMIT"), QStringLiteral("DBEdit99"));
    limit->setToolTip(QStringLiteral("Base sale value"));
    auto* fee = f.money(QStringLiteral("BASE FEE"), QStringLiteral("DBEdit97"));
    fee->setToolTip(QStringLiteral("Base fee"));
    auto* rate = f.number(QStringLiteral("RATE"), QStringLiteral("DBEdit98"));
    rate->setToolTip(QStringLiteral("Rate for amounts in excess of base limit"));

    const char* logoCaptions[] = {"Report header", "Window card header", "Report footer", "Buyer sheet logo"};
    QList<ui::Item> logoCells;
    auto* logoGrid = new QWidget;
    logoGrid->setObjectName(QStringLiteral("Logos"));
    auto* logoRow = new QGridLayout(logoGrid);
    logoRow->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        auto* logo = new LogoBox(i == 0 ? QStringLiteral("logo") : QStringLiteral("logo%1").arg(i + 1),
            [this, i] { ui::guard(this, [&] { logoDblClick(i); }); });
        logos_.append(logo);
        auto* cell = new QVBoxLayout;
        cell->setSpacing(2);
        cell->addWidget(new QLabel(QString::fromUtf8(logoCaptions[i])));
        cell->addWidget(logo);
        logoRow->addLayout(cell, i / 2, i % 2);
    }
    auto* disclaimer = a.memo(QStringLiteral("DISCLAIM"), QStringLiteral("DBMemo2"));
    auto* auction = a.memo(QStringLiteral("DISCLAIM2"), QStringLiteral("DBMemo3"));
    for (QPlainTextEdit* m : {disclaimer, auction}) {
        m->setMinimumHeight(60);
        m->setMaximumHeight(80);
        static ui::SpellChecker* checker = nullptr;
        if (!checker)
            checker = new ui::SpellChecker(c_.session.ProgramDir);
        ui::enableSpellCheckKey(m, *checker, [this](const ui::SpellCheckResult& r) {
            if (r.changed)
                ui::guard(this, [this] {
                    agency_->flush();
                    c_.data.agentIDtable.postIfEditing();
                });
        });
    }
    imagePath_ = workstation_->text(QStringLiteral("imagepath"), QStringLiteral("DBEdit15"));
    backupReminder_ = new QCheckBox(QStringLiteral("Prompt for backup if no backup made for 5 days or more"));
    backupReminder_->setObjectName(QStringLiteral("CheckBox1"));
    connect(
        backupReminder_, &QCheckBox::clicked, this, [this](bool on) { ui::guard(this, [&] { CheckBox1Click(on); }); });

    // The group beside the logos is narrow: without a floor the form squeezes these boxes to a digit or three.
    const int amountWidth = limit->fontMetrics().horizontalAdvance(QStringLiteral("$ 99,999,999")) + 16;
    for (QLineEdit* e : {limit, fee, rate}) {
        e->setMinimumWidth(amountWidth);
        e->setMaximumWidth(std::max(150, amountWidth));
    }
    auto* scale = new QWidget;
    ui::setLayout(scale,
        ui::Form {{QStringLiteral("Base  limit "), limit},
            {QStringLiteral("Fee for sales up to and including base limit"), fee},
            {QStringLiteral("Rate for values in excess of base limt"), rate}});
    auto* left = new QWidget;
    ui::setLayout(left,
        ui::Column {
            ui::Form {{QStringLiteral("Company name"), a.text(QStringLiteral("AGENT"), QStringLiteral("DBEdit1"))},
                {QStringLiteral("Trading as"), b.text(QStringLiteral("TRADINGAS"), QStringLiteral("DBEdit28"))},
                {QStringLiteral("Phone"), b.text(QStringLiteral("PHONE"), QStringLiteral("DBEdit2"))},
                {QStringLiteral("Address"), b.text(QStringLiteral("ADDRESS"), QStringLiteral("DBEdit11"))},
                {QStringLiteral("Suburb"), b.text(QStringLiteral("SUBURB"), QStringLiteral("DBEdit12"))},
                {QStringLiteral("State"), b.text(QStringLiteral("STATE"), QStringLiteral("DBEdit26"))}},
            ui::Stretch {}});
    auto* right = new QWidget;
    ui::setLayout(right,
        ui::Column {
            ui::Form {{QStringLiteral("ID Number"), a.text(QStringLiteral("EXTERNALID"), QStringLiteral("DBEdit19"))},
                {QStringLiteral("Fax"), b.text(QStringLiteral("FAX"), QStringLiteral("DBEdit13"))},
                {QStringLiteral("E-mail"), b.text(QStringLiteral("EMAIL"), QStringLiteral("DBEdit14"))},
                {QStringLiteral("ACN/ABN"), b.text(QStringLiteral("COMPCODE"), QStringLiteral("DBEdit23"))},
                {QStringLiteral("Franchise office number"),
                    b.text(QStringLiteral("FRANCODE"), QStringLiteral("DBEdit24"))},
                {QStringLiteral("Company Branch cost center"),
                    b.text(QStringLiteral("COMPBRANCHCODE"), QStringLiteral("DBEdit25"))}},
            ui::Stretch {}});
    auto* disclaimers = new QWidget;
    ui::setLayout(disclaimers,
        ui::Row {ui::Column {new QLabel(QStringLiteral("Disclaimer")), disclaimer},
            ui::Column {new QLabel(QStringLiteral("Disclaimer for auction documents")), auction}});
    ui::setLayout(page,
        ui::Column {ui::Row {left, ui::Spacing {18}, right},
            ui::Row {ui::Group {QStringLiteral("Commission"), scale}, ui::Spacing {18}, logoGrid}, disclaimers,
            ui::Form {{QStringLiteral("Location of all property images"), imagePath_}}, backupReminder_});
    connect(imagePath_, &QLineEdit::textEdited, this, [this] { imagePathEdited_ = true; });
    auto* rules = new ui::FocusRules(this);
    rules->onEnter(imagePath_, [this] { DBEdit15Enter(); });
    rules->onExit(imagePath_, [this] { ui::guard(this, [this] { DBEdit15Exit(); }); });
    return page;
}

QLineEdit* TAgencyIDdlg::sealedBox(db::Table& table, const QString& field, const QString& objectName)
{
    auto* e = new QLineEdit;
    e->setObjectName(objectName);
    e->setEchoMode(QLineEdit::Password);
    const foundation::DataRoot root(c_.session.NetDrive);
    connect(e, &QLineEdit::textEdited, this, [this, &table, field, root](const QString& text) {
        ui::guard(this, [&] {
            if (!table.isEditing())
                table.edit();
            table.setValue(field, foundation::sealSecret(root, text));
        });
    });
    auto load = [this, e, &table, field, root] {
        if (filling_ || !table.isOpen() || table.isEmpty())
            return;
        e->setText(foundation::openSecret(root, table.value(field).toText()));
    };
    connect(&table, &db::DataSet::scrolled, e, load);
    sealedLoads_.append(load);
    return e;
}

QWidget* TAgencyIDdlg::internetPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Internet"));
    ui::Binder& a = *agency_;
    auto* rhost = a.text(QStringLiteral("RHOST"), QStringLiteral("DBEdit5"));
    rhost->setToolTip(QStringLiteral("FTP site to which the XML file is sent"));
    auto* port = a.number(QStringLiteral("FTPPORT"), QStringLiteral("DBEdit16"));
    port->setToolTip(QStringLiteral("Port number used for data transfer"));
    auto* feedDefaults = new QPushButton(ui::themeIcon(QStringLiteral("document-revert")),
        QStringLiteral("Insert default values to allow listing feed to QORVA"));
    feedDefaults->setObjectName(QStringLiteral("BitBtn2"));
    connect(feedDefaults, &QPushButton::clicked, this, [this] { ui::guard(this, [this] { BitBtn2Click(); }); });
    // The instructions merge a letter, which the letters connect; what is typed here is taken along.
    auto* instructions = new QPushButton(ui::themeIcon(QStringLiteral("help-contents")),
        QStringLiteral("Instructions for setting up listing feed to QORVA"));
    instructions->setObjectName(QStringLiteral("BitBtn1"));
    instructions->setEnabled(c_.commands.isConnected(QStringLiteral("listingFeedInstructions")));
    connect(instructions, &QPushButton::clicked, this, [this] {
        ui::guard(this, [this] {
            agency_->flush();
            branch_->flush();
            c_.commands.runHandler(QStringLiteral("listingFeedInstructions"));
        });
    });
    auto* sms = new QPushButton(
        ui::themeIcon(QStringLiteral("smartphone")), QStringLiteral("Create and mamage my directSMS account"));
    sms->setObjectName(QStringLiteral("BitBtn3"));
    connect(sms, &QPushButton::clicked, this, [this] { ui::guard(this, [this] { BitBtn3Click(); }); });
    dataFolder_ = new QLabel;
    dataFolder_->setObjectName(QStringLiteral("Label12"));
    dataFolder_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* folderIcon = new QLabel;
    folderIcon->setObjectName(QStringLiteral("FolderImage"));
    folderIcon->setPixmap(ui::themeIcon(QStringLiteral("folder-network")).pixmap(22, 22));

    auto* feed = new QWidget;
    ui::setLayout(feed,
        ui::Column {
            ui::Form {{QStringLiteral("FTP site address"), rhost}, {QStringLiteral("FTP port"), port},
                {QStringLiteral("FTP  company name (optional)"),
                    a.text(QStringLiteral("FTPHOST"), QStringLiteral("DBEdit38"))},
                {QStringLiteral("FTP Username "), a.text(QStringLiteral("FTPUSERNAME"), QStringLiteral("DBEdit34"))},
                {QStringLiteral("FTP password"),
                    sealedBox(c_.data.agentIDtable, QStringLiteral("FTPPASS"), QStringLiteral("DBEdit37"))}},
            ui::Row {feedDefaults, ui::Stretch {}}, ui::Row {instructions, ui::Stretch {}}, ui::Stretch {}});
    auto* network = new QWidget;
    ui::setLayout(network,
        ui::Form {{QStringLiteral("Network Import && Export address"),
                      a.text(QStringLiteral("NETWORK ADDRESS"), QStringLiteral("DBEdit9"))},
            {QStringLiteral("Live update Network address"),
                a.text(QStringLiteral("UPDATE ADDRESS"), QStringLiteral("DBEdit35"))},
            {QStringLiteral("Proxy"), a.text(QStringLiteral("PROXY"), QStringLiteral("DBEdit27"))},
            {QStringLiteral("Proxy port"), a.text(QStringLiteral("PROXYPORT"), QStringLiteral("DBEdit29"))},
            {QStringLiteral("Proxy username"), a.text(QStringLiteral("PROXYUSERNAME"), QStringLiteral("DBEdit31"))},
            {QStringLiteral("Proxy password"),
                sealedBox(c_.data.agentIDtable, QStringLiteral("PROXYPASS"), QStringLiteral("DBEdit30"))}});
    ui::setLayout(page,
        ui::Column {ui::Form {{QStringLiteral("Internet Home page address"),
                        a.text(QStringLiteral("HOMEPAGE"), QStringLiteral("DBEdit6"))}},
            ui::Row {ui::Group {QStringLiteral("QORVA listings site"), feed},
                ui::Group {QStringLiteral("Network and proxy"), network}},
            ui::Row {sms, ui::Stretch {}}, ui::Row {folderIcon, dataFolder_, ui::Stretch {}}, ui::Stretch {}});
    return page;
}

QWidget* TAgencyIDdlg::downloadPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Download"));
    ui::Binder& dl = *download_;
    suburbTicks_ = new QListWidget;
    suburbTicks_->setObjectName(QStringLiteral("CheckListBox1"));
    connect(suburbTicks_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!filling_)
            ui::guard(this, [&] { CheckListBox1ClickCheck(suburbTicks_->row(item)); });
    });
    suburbLines_ = new QPlainTextEdit;
    suburbLines_->setObjectName(QStringLiteral("Memo1"));
    newSuburbId_ = new QLineEdit;
    newSuburbId_->setObjectName(QStringLiteral("Edit2"));
    newSuburbId_->setValidator(new QIntValidator(0, 999999999, newSuburbId_));
    newSuburbId_->setMinimumWidth(newSuburbId_->fontMetrics().horizontalAdvance(QStringLiteral("9999999")) + 16);
    newSuburbId_->setMaximumWidth(90);
    newSuburbName_ = new QLineEdit;
    newSuburbName_->setObjectName(QStringLiteral("Edit3"));
    // Above its boxes: beside them, in a column as narrow as the suburb lists, it left room for two characters.
    auto* newSuburbLabel = new QLabel(QStringLiteral("New suburb ID and Name"));
    newSuburbLabel->setBuddy(newSuburbId_);

    autoUpdate_ = workstation_->check(
        QStringLiteral("auto update"), QStringLiteral("DBCheckBox11"), QStringLiteral("Activate auto update"));
    atStart_ = dl.check(
        QStringLiteral("UPDATEANYTIME"), QStringLiteral("DBCheckBox13"), QStringLiteral("When the program starts"));
    updateTime_ = new QLineEdit;
    updateTime_->setObjectName(QStringLiteral("DBEdit71"));
    updateTime_->setInputMask(QStringLiteral("09:99 <aa;_"));
    updateTime_->setMaximumWidth(100);
    auto showTime = [this] {
        if (!config_->isOpen() || config_->isEmpty())
            return;
        const Value v = config_->value(QStringLiteral("UPDATE TIME"));
        updateTime_->setText(v.isNull() ? QString() : v.toTime().toString(QStringLiteral("h:mm ap")).toLower());
        updateTime_->setModified(false);
    };
    connect(config_.get(), &db::DataSet::scrolled, updateTime_, showTime);
    connect(config_.get(), &db::DataSet::opened, updateTime_, showTime);

    auto* days = new QWidget;
    auto* dayRow = new QHBoxLayout(days);
    dayRow->setContentsMargins(0, 0, 0, 0);
    const char* dayCaptions[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    for (int i = 0; i < 7; ++i)
        dayRow->addWidget(
            dl.check(Days[i], QStringLiteral("DBCheckBox%1").arg(i + 1), QString::fromUtf8(dayCaptions[i])));
    dayRow->addStretch(1);
    const char* choiceCaptions[] = {"No images", "One image", "All images"};
    auto* choices = new QWidget;
    auto* choiceRow = new QHBoxLayout(choices);
    choiceRow->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            choiceRow->addWidget(new QLabel(QStringLiteral("Or")));
        auto* box = new QCheckBox(QString::fromUtf8(choiceCaptions[i]));
        box->setObjectName(QStringLiteral("CheckBox%1").arg(i + 2));
        imageChoice_.append(box);
        choiceRow->addWidget(box);
    }
    choiceRow->addStretch(1);
    auto* updated = dl.date(QStringLiteral("UPDATED"), QStringLiteral("DBEdit3"));
    updated->setReadOnly(true);
    auto* alertIntro = dl.memo(QStringLiteral("ALERTINTRO"), QStringLiteral("DBMemo1"));
    alertIntro->setMaximumHeight(80);

    auto* left = new QWidget;
    ui::setLayout(left,
        ui::Column {ui::heading(QStringLiteral("Suburbs")), suburbTicks_,
            ui::heading(QStringLiteral("Suburbs being updated")), suburbLines_, newSuburbLabel,
            ui::Row {newSuburbId_, newSuburbName_}});
    auto* right = new QWidget;
    ui::setLayout(right,
        ui::Column {ui::Form {{QStringLiteral("Agency number"),
                                  agency_->text(QStringLiteral("EXTERNALID"), QStringLiteral("DBEdit22"))},
                        {QStringLiteral("Representative number"),
                            dl.text(QStringLiteral("QORVA USERNAME"), QStringLiteral("DBEdit20"))},
                        {QStringLiteral("Representative  password"),
                            sealedBox(*config_, QStringLiteral("QORVA PASSWORD"), QStringLiteral("DBEdit21"))},
                        {QStringLiteral("Buyer alert email header"), alertIntro},
                        {QStringLiteral("Automatic updates"),
                            ui::Row {autoUpdate_,
                                dl.check(QStringLiteral("BUYER ALERTS"), QStringLiteral("DBCheckBox12"),
                                    QStringLiteral("Activate buyer alerts")),
                                ui::Stretch {}}},
                        {QStringLiteral("Update on"), days},
                        {QStringLiteral("At"),
                            ui::Row {updateTime_, ui::Spacing {12}, new QLabel(QStringLiteral("Or")), atStart_,
                                ui::Stretch {}}},
                        {QStringLiteral("With"),
                            ui::Row {dl.check(QStringLiteral("DO ILS"), QStringLiteral("DBCheckBox8"),
                                         QStringLiteral("Internet Listing Service")),
                                dl.check(QStringLiteral("DO VGO"), QStringLiteral("DBCheckBox9"),
                                    QStringLiteral("Valuer Generals Sales")),
                                ui::Stretch {}}},
                        {QStringLiteral("Adding"),
                            dl.check(QStringLiteral("DO TPM"), QStringLiteral("DBCheckBox10"),
                                QStringLiteral("Properties without an address"))},
                        {QStringLiteral("Images"), choices}, {QStringLiteral("Last update"), updated}},
            ui::Stretch {}});
    ui::setLayout(page, ui::Row {left, ui::Spacing {12}, right});
    static_cast<QBoxLayout*>(page->layout())->setStretch(0, 2);
    static_cast<QBoxLayout*>(page->layout())->setStretch(2, 3);

    connect(autoUpdate_, &QCheckBox::clicked, this, [this] { autoUpdateEdited_ = true; });
    connect(atStart_, &QCheckBox::clicked, this, [this] { atStartEdited_ = true; });
    connect(updateTime_, &QLineEdit::textEdited, this, [this] { timeEdited_ = true; });
    auto* rules = new ui::FocusRules(this);
    rules->onExit(newSuburbName_, [this] { ui::guard(this, [this] { Edit3Exit(); }); });
    rules->onExit(autoUpdate_, [this] { ui::guard(this, [this] { DBCheckBox11Exit(); }); });
    rules->onExit(atStart_, [this] { ui::guard(this, [this] { DBCheckBox13Exit(); }); });
    rules->onExit(updateTime_, [this] { ui::guard(this, [this] { DBEdit71Exit(); }); });
    return page;
}

} // namespace q::mainwindow
