#include "sales/wizard/settlement_page.h"

#include "mainwindow/main_context.h"
#include "mainwindow/pages/page_kit.h"
#include "mainwindow/pages/pick_lists.h"
#include "platform/ui/binding.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace q::sales {

namespace {

QLineEdit* box(QWidget* parent, const char* name, const QString& text, int maxLength = 0)
{
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setCursorPosition(0);
    e->setMinimumWidth(260);
    return e;
}

QLabel* shown(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->setMinimumWidth(240);
    return l;
}

} // namespace

TWizsetDlg::TWizsetDlg(mainwindow::MainContext& c, SettlementEntry entry, QWidget* parent)
    : QDialog(parent), c_(c), entry_(std::move(entry))
{
    setObjectName(QStringLiteral("WizsetDlg"));
    setWindowTitle(entry_.pageAddress);
    const SettlementEntry& e = entry_;

    settlement_ = new ui::DateBox(this);
    settlement_->setObjectName(QStringLiteral("DateSettlement"));
    settlement_->setDate(e.settlement);
    settlement_->setMaximumWidth(120);

    // The boxes take the sizes of the fields they are saved into.
    name_ = box(this, "Edit1", e.name, 200);
    dear_ = box(this, "Edit4", e.dear, 100);
    careOf_ = box(this, "Edit10", e.careOf, 100);
    address1_ = box(this, "Edit2", e.address1, 200);
    address2_ = box(this, "Edit9", e.address2, 200);
    suburb_ = box(this, "Edit3", e.suburb, 100);
    city_ = box(this, "Edit11", e.city, 100);
    country_ = box(this, "Edit12", e.country, 100);
    home_ = box(this, "Edit5", e.home, 30);
    work_ = box(this, "Edit6", e.work, 30);
    fax_ = box(this, "Edit7", e.fax, 30);
    email_ = box(this, "Edit8", e.email, 100);
    source_ = new mainwindow::TickListBox(this);
    source_->setObjectName(QStringLiteral("source"));
    source_->setText(e.category);
    source_->setMinimumWidth(260);
    occupier_ = new QPushButton(QStringLiteral("O&wner occupier"), this);
    occupier_->setObjectName(QStringLiteral("BtnOcc"));
    occupier_->setAutoDefault(false);
    connect(occupier_, &QPushButton::clicked, this, [this] { ui::guard(this, [this] { BtnOccClick(); }); });
    connect(source_, &mainwindow::TickListBox::aboutToDropDown, this,
        [this] { ui::guard(this, [this] { sourceClickBtn(); }); });

    venAddress_ = box(this, "VenAddress", e.venAddress, 200);
    venSuburb_ = box(this, "VenSuburb", e.venSuburb, 200);
    venCity_ = box(this, "VenCity", e.venCity, 200);

    auto* purchasers = new QWidget(this);
    ui::setLayout(purchasers,
        ui::Form {{QStringLiteral("Name"), name_}, {QStringLiteral("Dear"), dear_}, {QStringLiteral("C/-"), careOf_},
            {QStringLiteral("Address #1"), address1_}, {QStringLiteral("Address #2"), address2_},
            {QStringLiteral("Suburb"), suburb_}, {QStringLiteral("State/city"), city_},
            {QStringLiteral("Country"), country_}, {QStringLiteral("Home"), home_}, {QStringLiteral("Work"), work_},
            {QStringLiteral("Fax"), fax_}, {QStringLiteral("Email"), email_}, {QStringLiteral("Category"), source_},
            {QString(), ui::Row {ui::Stretch {}, occupier_}}});
    auto* vendor = new QWidget(this);
    ui::setLayout(vendor,
        ui::Column {ui::Form {{QStringLiteral("Name"), shown(this, "DBText1", e.sellerName)},
                        {QStringLiteral("Dear"), shown(this, "DBText2", e.sellerDear)},
                        {QStringLiteral("Address"), venAddress_}, {QStringLiteral("Suburb"), venSuburb_},
                        {QStringLiteral("State/City"), venCity_}},
            ui::Stretch {}});
    ui::setLayout(this,
        ui::Column {ui::Form {{QStringLiteral("Settlement date"), settlement_}},
            ui::Row {ui::Group {QStringLiteral("Purchasers"), purchasers},
                ui::Group {QStringLiteral("Vendor after settlement"), vendor}}});
}

SettlementEntry TWizsetDlg::entry() const
{
    SettlementEntry e = entry_;
    e.settlement = settlement_->date();
    e.name = name_->text();
    e.dear = dear_->text();
    e.careOf = careOf_->text();
    e.address1 = address1_->text();
    e.address2 = address2_->text();
    e.suburb = suburb_->text();
    e.city = city_->text();
    e.country = country_->text();
    e.home = home_->text();
    e.work = work_->text();
    e.fax = fax_->text();
    e.email = email_->text();
    e.category = source_->text();
    e.venAddress = venAddress_->text();
    e.venSuburb = venSuburb_->text();
    e.venCity = venCity_->text();
    return e;
}

void TWizsetDlg::BtnOccClick()
{
    const OccupierAddress a = ownerOccupierAddress(entry_);
    address1_->setText(a.address1);
    suburb_->setText(a.suburb);
}

void TWizsetDlg::sourceClickBtn()
{
    source_->setItems(mainwindow::readPickList(c_.session.NetDrive, QStringLiteral("source.TXT")));
}

} // namespace q::sales
