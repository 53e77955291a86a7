#include "sales/contract/contract_window.h"

#include "foundation/text/names.h"
#include "foundation/text/strings.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/error.h"
#include "platform/db/database.h"
#include "platform/ui/focus.h"
#include "platform/ui/layout.h"
#include "sales/contract/contract_conditions.h"
#include "sales/contract/contract_dates.h"
#include "sales/contract/contract_documents.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace q::sales {

namespace {

// "3/12 Smith Street Bayswater": the unit and number without their alignment blanks, in proper case.
QString contractAddress(const db::DataSet& property)
{
    const QString unit = foundation::UnpadNumber(property.value(QStringLiteral("UNIT")).toText());
    const QString number = foundation::UnpadNumber(property.value(QStringLiteral("NUMBER")).toText());
    QString address = unit.isEmpty() ? number : unit + QLatin1Char('/') + number;
    address += QLatin1Char(' ') + property.value(QStringLiteral("STREET")).toText() + QLatin1Char(' ')
        + property.value(QStringLiteral("SUBURB")).toText();
    return foundation::ProperCase(address);
}

} // namespace

TContractDlg::TContractDlg(mainwindow::MainContext& c, Mode mode, QWidget* parent)
    : QDialog(parent)
    , c_(c)
    , mode_(mode)
{
    setObjectName(QStringLiteral("ContractDlg"));
    const std::optional<qint64> property = mainwindow::currentProperty(c);
    if (!property)
        throw Error(QStringLiteral("You must select a property first"));
    propertyId_ = *property;
    db::Table& p = c.data.propertyTable;
    ownerNameId_ = p.value(QStringLiteral("NAMEID"));

    db::Database& db = c.data.db();
    settTable_ = std::make_unique<db::Table>(db, QStringLiteral("sett"));
    settTable_->setRange({propertyId_}, {propertyId_});
    settTable_->open();
    if (settTable_->isEmpty()) {
        settTable_->insert();
        settTable_->setValue(QStringLiteral("ID"), propertyId_);
        settTable_->post();
    }
    NamePurchaser_ = std::make_unique<db::Table>(db, QStringLiteral("name"));
    MailPurchaser_ = std::make_unique<db::Table>(db, QStringLiteral("mailaddr"));
    const Value purchaser = purchaserNameId();
    NamePurchaser_->setRange({purchaser}, {purchaser});
    NamePurchaser_->open();
    MailPurchaser_->follow(NamePurchaser_.get(), {QStringLiteral("NAMEID")}, {QStringLiteral("NAMEID")});
    MailPurchaser_->open();

    if (!p.value(QStringLiteral("SOLD")).isNull())
        ContractAddress_ = contractAddress(p);
    setWindowTitle(QStringLiteral("Contract for - ") + ContractAddress_);

    focus_ = new ui::FocusRules(this);
    auto* layout = new QVBoxLayout(this);
    if (mode_ == Mode::WithMenu) {
        menuBar_ = new QMenuBar(this);
        layout->setMenuBar(menuBar_);
        buildMenus();
    }
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(pages_);
    buildPages();
    installContractDates(*this);
    if (mode_ == Mode::WithMenu)
        addContractMenus(*this);
}

TContractDlg::~TContractDlg() = default;

Value TContractDlg::purchaserNameId() const
{
    db::Database& db = c_.data.db();
    return db.scalar(QStringLiteral("SELECT PURID FROM %1 WHERE ID = ? ORDER BY rowid LIMIT 1")
                         .arg(db.qualified(db.catalogue().get(QStringLiteral("property")))),
        {propertyId_});
}

void TContractDlg::WhoIsResponsible()
{
    DefaultResponsible_ = QStringLiteral("Office");
}

QString TContractDlg::listingRepText() const
{
    return {};
}

QString TContractDlg::sellingRepText() const
{
    return {};
}

void TContractDlg::postAll()
{
    if (settTable_->isEditing())
        settTable_->post();
    if (c_.data.propertyTable.isEditing())
        c_.data.propertyTable.post();
}

void TContractDlg::buildMenus()
{
    QMenu* file = menuBar_->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    menuBar_->addMenu(QStringLiteral("&Edit"))->setObjectName(QStringLiteral("Edit1"));
    printMenu_ = menuBar_->addMenu(QStringLiteral("&Print"));
    printMenu_->setObjectName(QStringLiteral("Print1"));
    mailMenu_ = menuBar_->addMenu(QStringLiteral("&Mail"));
    mailMenu_->setObjectName(QStringLiteral("Mail1"));
    smsMenu_ = menuBar_->addMenu(QStringLiteral("SMS"));
    smsMenu_->setObjectName(QStringLiteral("SMS1"));
}

void TContractDlg::buildPages()
{
    for (const char* page : {"Sales details", "Seller's details", "Purchaser's details", "Previous owner details",
             "Financial conditions", "Other conditions"})
        pages_->addTab(new QWidget(pages_), QString::fromUtf8(page));
    // The conditions take the upper part of "Other conditions"; the building contract boxes follow them.
    auto* other = pages_->widget(5);
    auto* otherLayout = new QVBoxLayout(other);
    otherLayout->addWidget(new ConditionsPage(*this, other));
}

void TContractDlg::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
}

} // namespace q::sales
