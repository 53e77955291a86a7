// The six pages of the contract window, laid out as a person reads a contract: the sale and its commission, the
// seller, the purchaser, the previous owners, the money conditions and the other conditions. Every box of a field
// is bound through the page binders; the percentage, deduction, days, responsibility and party boxes are unbound
// and filled and read by the window's rules.
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "mainwindow/pages/page_kit.h"
#include "platform/ui/application.h"
#include "platform/ui/binding.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompts.h"
#include "sales/contract/commission.h"
#include "sales/contract/contract_conditions.h"
#include "sales/contract/contract_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace q::sales {

namespace {

using mainwindow::pages::fields;
using mainwindow::pages::Labelled;

constexpr int AmountWidth = 130;
constexpr int DateWidth = 110;
constexpr int PercentWidth = 64;
constexpr int NameWidth = 240;

QString L(const char* text)
{
    return QString::fromUtf8(text);
}

QLineEdit* amount(ui::Binder& b, const char* field, const char* name)
{
    QLineEdit* e = b.money(L(field), L(name), 2);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setFixedWidth(AmountWidth);
    return e;
}

ui::DateBox* day(ui::Binder& b, const char* field, const char* name)
{
    ui::DateBox* d = b.date(L(field), L(name));
    d->setFixedWidth(DateWidth);
    return d;
}

QLineEdit* text(ui::Binder& b, const char* field, const char* name, bool readOnly = false)
{
    QLineEdit* e = b.text(L(field), L(name));
    e->setMinimumWidth(NameWidth);
    e->setReadOnly(readOnly);
    return e;
}

QCheckBox* tick(ui::Binder& b, const char* field, const char* name, const char* caption)
{
    return b.check(L(field), L(name), L(caption));
}

// An unbound box of a percentage or an amount typed for a rule.
QLineEdit* figure(const char* name, int width = PercentWidth, const QString& hint = {})
{
    auto* e = new QLineEdit;
    e->setObjectName(L(name));
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setFixedWidth(width);
    e->setToolTip(hint);
    return e;
}

QLineEdit* days(const char* name, const char* dateField)
{
    QLineEdit* e = figure(name, 56, QStringLiteral("Days from the contract date"));
    e->setProperty("dateField", L(dateField));
    return e;
}

ui::DropDownBox* responsibility(const char* name, const char* dateField)
{
    auto* box = new ui::DropDownBox;
    box->setObjectName(L(name));
    box->setEditable(true);
    box->setProperty("dateField", L(dateField));
    box->setProperty("tag", 0);
    box->setMinimumWidth(180);
    box->setToolTip(QStringLiteral("Whose diary the reminders go into"));
    return box;
}

ui::DropDownBox* party(const char* name, int tag, int width = NameWidth)
{
    auto* box = new ui::DropDownBox;
    box->setObjectName(L(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setProperty("tag", tag);
    box->setMinimumWidth(width);
    return box;
}

QLabel* bell(const char* dateField)
{
    auto* l = new QLabel;
    l->setObjectName(QStringLiteral("Bell") + QString(L(dateField)).remove(u' '));
    l->setProperty("dateField", L(dateField));
    l->setPixmap(ui::themeIcon(QStringLiteral("appointment-soon")).pixmap(16, 16));
    l->setToolTip(QStringLiteral("Reminders are in the diary"));
    l->setVisible(false);
    return l;
}

QGroupBox* group(const QString& title, const char* name, QLayout* content)
{
    auto* g = new QGroupBox(title);
    g->setObjectName(L(name));
    g->setLayout(content);
    return g;
}

QWidget* scrolled(QWidget* content, const char* name)
{
    auto* area = new QScrollArea;
    area->setObjectName(L(name));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    return area;
}

QWidget* page(const ui::Item& body)
{
    auto* w = new QWidget;
    ui::setLayout(w, body);
    return w;
}

QLabel* columnHeading(const QString& caption)
{
    auto* l = new QLabel(caption);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// A page of two halves side by side, each its parts from the top.
QWidget* halves(std::initializer_list<ui::Item> left, std::initializer_list<ui::Item> right)
{
    auto* all = new QHBoxLayout;
    for (const std::initializer_list<ui::Item>& side : {left, right}) {
        auto* column = new QVBoxLayout;
        for (const ui::Item& part : side)
            part.addTo(column);
        column->addStretch();
        all->addLayout(column, 1);
    }
    auto* page = new QWidget;
    page->setLayout(all);
    return page;
}

} // namespace

void TContractDlg::buildPages()
{
    settFields_ = new ui::Binder(*settTable_, this);
    propertyFields_ = new ui::Binder(c_.data.propertyTable, this);
    ownerFields_ = new ui::Binder(c_.data.NameTable, this);
    ownerMail_ = new ui::Binder(c_.data.MailTable, this);
    purchaserFields_ = new ui::Binder(*NamePurchaser_, this);
    purchaserMail_ = new ui::Binder(*MailPurchaser_, this);

    pages_->addTab(scrolled(salesPage(), "SalesSheet"), QStringLiteral("Sales details"));
    pages_->addTab(scrolled(sellerPage(), "SellerSheet"), QStringLiteral("Seller's details"));
    pages_->addTab(scrolled(purchaserPage(), "PurchaserSheet"), QStringLiteral("Purchaser's details"));
    pages_->addTab(previousOwnerPage(), QStringLiteral("Previous owner details"));
    pages_->addTab(scrolled(financialPage(), "FinancialSheet"), QStringLiteral("Financial conditions"));
    pages_->addTab(scrolled(otherPage(), "OtherSheet"), QStringLiteral("Other conditions"));
}

QWidget* TContractDlg::salesPage()
{
    ui::Binder& s = *settFields_;
    ui::Binder& p = *propertyFields_;

    auto* settlementRow = new QHBoxLayout;
    settlementRow->addWidget(day(s, "SETTLEMENT", "SettlementDate"));
    settlementRow->addWidget(bell("SETTLEMENT"));
    settlementRow->addWidget(new QLabel(QStringLiteral("(Days)")));
    settlementRow->addWidget(days("Edit3", "SETTLEMENT"));
    settlementRow->addStretch();
    auto* contractRow = new QHBoxLayout;
    contractRow->addWidget(day(p, "SOLD", "ContractDate"));
    contractRow->addWidget(bell("SOLD"));
    contractRow->addStretch();
    QLineEdit* fileNo = p.number(QStringLiteral("REF1"), QStringLiteral("ref1"));
    fileNo->setFixedWidth(DateWidth);
    fileNo->setToolTip(QStringLiteral("Entered empty, the box takes the next file number"));

    auto* contract = group(QStringLiteral("Contract"), "ContractGroup",
        fields({
            {{QStringLiteral("Contract date"), contractRow}},
            {{QStringLiteral("Exchange date"), day(s, "EXCHANGE", "ExchangeDate")}},
            {{QStringLiteral("File No"), fileNo}},
            {{QStringLiteral("Date Offer becomes unconditional"), day(p, "UNDEROFF", "UnderOffer")}},
            {{QStringLiteral("Settlement date"), settlementRow}},
            {{QStringLiteral("Responsiblity"), responsibility("ResSettled", "SETTLEMENT")}},
            {{QStringLiteral("Purchase price"), amount(p, "SALE", "Price")}},
            {{QStringLiteral("Land value"), amount(s, "LANDPRICE", "LandPrice")}},
            {{QStringLiteral("Building"), amount(s, "BUILDINGPRICE", "BuildingPrice")}},
            {{QStringLiteral("Vendor pledge"), amount(s, "VENDOR CONTRIBUTION", "VendorPledge")}},
        }));
    auto* contractBox = new QVBoxLayout;
    contractBox->addWidget(contract);
    QCheckBox* unconditional
        = tick(s, "UNCONDITIONAL", "unconditional", "Contract now unconditional remove conditions from task schedule");
    contractBox->addWidget(unconditional);
    contractBox->addWidget(tick(s, "SETTDONE", "settled", "Contract settled"));
    contractBox->addStretch();

    auto* calculator = new QToolButton;
    calculator->setObjectName(QStringLiteral("Image2"));
    calculator->setIcon(ui::themeIcon(QStringLiteral("accessories-calculator")));
    calculator->setIconSize(QSize(24, 24));
    calculator->setAutoRaise(true);
    calculator->setToolTip(QStringLiteral("Start calculator"));
    calculator->setFocusPolicy(Qt::NoFocus);
    connect(calculator, &QToolButton::clicked, this, [this] { ui::guard(this, [this] { Image2Click(); }); });

    auto row = [](std::initializer_list<QWidget*> widgets) {
        auto* r = new QHBoxLayout;
        for (QWidget* w : widgets)
            r->addWidget(w);
        r->addStretch();
        return r;
    };
    // The referral and company gross have no percentage: a gap keeps their amounts in the column of the others.
    auto gap = [] {
        auto* w = new QWidget;
        w->setFixedWidth(PercentWidth);
        return w;
    };
    auto percentFor = [](const char* name, const char* of) {
        return figure(name, PercentWidth, QStringLiteral("Per cent of ") + L(of));
    };
    auto* commission = group(QStringLiteral("Commission"), "CommissionGroup",
        fields({
            {{QStringLiteral("Commission"),
                row({percentFor("P1", "the purchase price"), amount(s, "GROSS SELLING", "GrossSelling"), calculator})}},
            {{QStringLiteral("Plus (GST)"), row({gap(), amount(s, "GST", "Gst")})}},
            {{QStringLiteral("Less Conjuncting agent #1"),
                row({percentFor("P2", "the commission"), amount(s, "CONJUNCTION FEE", "ConjunctionFee"),
                    new QLabel(QStringLiteral("Agent")), party("Con1Agent", 3)})}},
            {{QStringLiteral("Less Conjuncting agent #2"),
                row({percentFor("p16", "the commission"), amount(s, "CONJUNCTION FEE1", "ConjunctionFee1"),
                    new QLabel(QStringLiteral("Agent")), party("Con2Agent", 4)})}},
            {{QStringLiteral("Group or Franchise fee"),
                row({percentFor("p7", "the commission"), amount(s, "COMCB", "GroupFee")})}},
            {{QStringLiteral("Less (Referral fee)"), row({gap(), amount(s, "REF", "Referral")})}},
            {{QStringLiteral("Company gross"), row({gap(), amount(s, "COMPANYG", "CompanyGross")})}},
        }));

    // The representatives' split: one row each, share of the company gross, deduction and net.
    auto* reps = new QGridLayout;
    reps->setHorizontalSpacing(10);
    reps->setVerticalSpacing(8);
    reps->addWidget(columnHeading(QStringLiteral("Representative")), 0, 1);
    reps->addWidget(columnHeading(QStringLiteral("Share of gross")), 0, 2, 1, 2);
    reps->addWidget(columnHeading(QStringLiteral("Deductions")), 0, 4, 1, 2);
    reps->addWidget(columnHeading(QStringLiteral("Net commission")), 0, 6, 1, 2);
    int r = 1;
    for (const RepresentativeRow& rep : representativeRows()) {
        auto* caption = new QLabel(L(rep.caption));
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        reps->addWidget(caption, r, 0);
        reps->addWidget(party(rep.tag == 1     ? "venrep"
                                : rep.tag == 9 ? "venrep1"
                                : rep.tag == 2 ? "purrep"
                                               : "purrep1",
                            rep.tag, 200),
            r, 1);
        reps->addWidget(figure(rep.shareBox, PercentWidth, QStringLiteral("Per cent of the company gross")), r, 2);
        reps->addWidget(amount(s, rep.gross, rep.gross), r, 3);
        reps->addWidget(figure(rep.deductionPercentBox, PercentWidth, QStringLiteral("Per cent of the share")), r, 4);
        reps->addWidget(
            figure(rep.deductionBox, AmountWidth, QStringLiteral("The amount deducted from the share")), r, 5);
        reps->addWidget(figure(rep.netPercentBox, PercentWidth, QStringLiteral("Per cent of the share")), r, 6);
        reps->addWidget(amount(s, rep.net, rep.net), r, 7);
        ++r;
    }
    auto* netCaption = new QLabel(QStringLiteral("Company net commission"));
    netCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    reps->addWidget(netCaption, r, 4, 1, 3, Qt::AlignRight | Qt::AlignVCenter);
    reps->addWidget(amount(s, "COMPANYN", "CompanyNet"), r, 7);
    reps->setColumnStretch(8, 1);
    auto* representatives = group(QStringLiteral("Representatives"), "RepresentativesGroup", reps);

    auto* top = new QHBoxLayout;
    top->addLayout(contractBox);
    top->addWidget(commission, 1, Qt::AlignTop);
    auto* all = new QVBoxLayout;
    all->addLayout(top);
    all->addWidget(representatives);
    all->addStretch();
    auto* w = new QWidget;
    w->setLayout(all);
    return w;
}

QWidget* TContractDlg::solicitorGroup(const QString& side, int tag)
{
    auto* solicitor = party(tag == 1 ? "VenSetAgent" : "PurSetAgent", tag);
    QList<QList<Labelled>> rows {{{QStringLiteral("Solicitor"), solicitor}}};
    const std::pair<const char*, const char*> details[] {{"Contact", "CONTACT"}, {"Address #1", "ADDRESS"},
        {"Address #2", "ADDRESS2"}, {"Suburb", "SUBURB"}, {"State", "STATE"}, {"Phone", "PHONE"}, {"Fax", "FAX"},
        {"Email", "EMAIL"}};
    for (const auto& [caption, field] : details) {
        auto* e = new QLineEdit;
        e->setObjectName(side + L(field));
        e->setProperty("field", L(field));
        e->setProperty("tag", tag);
        e->setMinimumWidth(NameWidth);
        rows.append({{L(caption), e}});
    }
    return group(QStringLiteral("Solicitor or settlement agent"), tag == 1 ? "VenSolicitorGroup" : "PurSolicitorGroup",
        fields(rows, true));
}

// "Our property" beside an agency slot (Tags 0 listing, 1 second listing, 2 selling, 3 second selling).
QPushButton* TContractDlg::BtnOurProp(int tag)
{
    auto* b = new QPushButton(QStringLiteral("Our property"));
    b->setObjectName(QStringLiteral("BtnOurProp%1").arg(tag));
    b->setAutoDefault(false);
    b->setProperty("tag", tag);
    b->setToolTip(QStringLiteral("The office's own agency"));
    connect(b, &QPushButton::clicked, this, [this, tag] { ui::guard(this, [this, tag] { BtnOurPropClick(tag); }); });
    return b;
}

QWidget* TContractDlg::sellerPage()
{
    ui::Binder& o = *ownerFields_;
    ui::Binder& m = *ownerMail_;
    ui::Binder& s = *settFields_;
    auto* owner = group(QStringLiteral("Seller"), "SellerGroup",
        fields(
            {
                {{QStringLiteral("Name"), text(o, "NAME 1", "OwnerName1", true)}},
                {{QString(), text(o, "NAME 2", "OwnerName2", true)}},
                {{QString(), text(o, "NAME 3", "OwnerName3", true)}},
                {{QString(), text(o, "NAME 4", "OwnerName4", true)}},
                {{QStringLiteral("C/-"), text(m, "CAREOF", "OwnerCareOf")}},
                {{QStringLiteral("Address #1"), text(m, "ADDRESS", "OwnerAddress")}},
                {{QStringLiteral("Address #2"), text(m, "ADDRESS2", "OwnerAddress2")}},
                {{QStringLiteral("Suburb"), text(m, "SUBURB", "OwnerSuburb")}},
                {{QStringLiteral("State/City"), text(m, "CITY", "OwnerCity")}},
                {{QStringLiteral("Country"), text(m, "COUNTRY", "OwnerCountry")}},
            },
            true));

    auto* asAbove = new QPushButton(QStringLiteral("As above"));
    asAbove->setObjectName(QStringLiteral("BtnOcc"));
    asAbove->setAutoDefault(false);
    asAbove->setToolTip(QStringLiteral("The seller's mailing address as it stands above"));
    connect(asAbove, &QPushButton::clicked, this, [this] { ui::guard(this, [this] { BtnOccClick(); }); });
    mailingAfter_ = group(QStringLiteral("Mailing after Settlement"), "MailingAfterGroup",
        fields(
            {
                {{QStringLiteral("Address"), text(s, "VENADDRESSAFTER", "VenAddressAfter")}},
                {{QStringLiteral("Suburb"), text(s, "VENSUBURBAFTER", "VenSuburbAfter")}},
                {{QStringLiteral("State/City"), text(s, "VENCITYAFTER", "VenCityAfter")}},
                {{QString(), ui::Row {asAbove, ui::Stretch {}}}},
            },
            true));

    auto* listing = group(QStringLiteral("Listing agent and representative"), "ListingAgentGroup",
        fields({
            {{QStringLiteral("Agency"), ui::Row {party("listagent", 1), BtnOurProp(0)}}},
            {{QStringLiteral("Second agency"), ui::Row {party("listagent1", 9), BtnOurProp(1)}}},
        }));

    // The representatives of each side are chosen in their commission rows on "Sales details".
    listing->setToolTip(QStringLiteral("The listing representatives are chosen on Sales details"));

    auto* other = new QVBoxLayout;
    other->addWidget(tick(s, "SECTION 27", "Section27", "Section 27 statement has been signed"));
    auto* paid = fields({{{QStringLiteral("Date comm paid"), day(s, "DATE PRIOR SETT", "DatePriorSett")}}});
    other->addLayout(paid);

    return halves({owner, mailingAfter_}, {solicitorGroup(QStringLiteral("Ven"), 1), other, listing});
}

QWidget* TContractDlg::purchaserPage()
{
    ui::Binder& n = *purchaserFields_;
    ui::Binder& m = *purchaserMail_;
    ui::Binder& s = *settFields_;
    auto* purchaser = group(QStringLiteral("Purchaser"), "PurchaserGroup",
        fields(
            {
                {{QStringLiteral("Name"), text(n, "NAME 1", "PurName1", true)}},
                {{QString(), text(n, "NAME 2", "PurName2", true)}},
                {{QString(), text(n, "NAME 3", "PurName3", true)}},
                {{QString(), text(n, "NAME 4", "PurName4", true)}},
                {{QStringLiteral("Mailing names"), text(m, "FULLNAMES", "PurFullNames", true)}},
                {{QStringLiteral("Address"), text(m, "ADDRESS", "PurAddress", true)}},
                {{QStringLiteral("Suburb"), text(m, "SUBURB", "PurSuburb", true)}},
                {{QStringLiteral("State/City"), text(m, "CITY", "PurCity", true)}},
                {{QStringLiteral("Salutation"), text(m, "DEAR", "PurDear", true)}},
                {{QStringLiteral("Home"), text(n, "HOME", "PurHome", true)}},
                {{QStringLiteral("Work"), text(n, "WORK", "PurWork", true)}},
                {{QStringLiteral("Fax"), text(n, "FAX", "PurFax", true)}},
                {{QStringLiteral("Mobile"), text(n, "MOBILE", "PurMobile", true)}},
                {{QStringLiteral("E-mail"), text(n, "EMAIL", "PurEmail", true)}},
            },
            true));

    auto* selling = group(QStringLiteral("Selling agent and representative"), "SellingAgentGroup",
        fields({
            {{QStringLiteral("Agency"), ui::Row {party("sellagent", 2), BtnOurProp(2)}}},
            {{QStringLiteral("Second agency"), ui::Row {party("sellagent1", 10), BtnOurProp(3)}}},
        }));

    selling->setToolTip(QStringLiteral("The selling representatives are chosen on Sales details"));

    auto* statements = new QVBoxLayout;
    statements->addWidget(tick(s, "SECTION 32", "Section32", "Section 32 statement has been signed"));
    statements->addLayout(fields({
        {{QStringLiteral("Option sent"), day(s, "OPTSENT", "OptSent")}},
        {{QStringLiteral("Option received"), day(s, "OPTRECEIVED", "OptReceived")}},
    }));

    return halves({purchaser}, {solicitorGroup(QStringLiteral("Pur"), 2), statements, selling});
}

QWidget* TContractDlg::previousOwnerPage()
{
    // Whoever owned the property before: the people of the purchase-history rows whose old property this is, in
    // the order of those rows ("OLDPROP INDEX": the property, then as they were recorded).
    PurchaseHistory_ = std::make_unique<db::Query>(c_.data.db());
    PurchaseHistory_->setStatement(
        db::Select(QStringLiteral("H.HISTORYID, N.\"NAME 1\", N.\"NAME 2\", N.HOME, N.MOBILE, N.EMAIL, N.FAX"))
            .from(QStringLiteral("PURCHIST H, NAME N"))
            .where(QStringLiteral("H.NAMEID = N.NAMEID"))
            .where(QStringLiteral("H.ID = ?"), {propertyId_})
            .orderBy(QStringLiteral("H.rowid, N.rowid")));
    PurchaseHistory_->open();
    auto* grid = new ui::DataGrid;
    grid->setObjectName(QStringLiteral("PreviousOwners"));
    grid->bind(PurchaseHistory_.get(),
        {
            {QStringLiteral("Name 1"), QStringLiteral("NAME 1"), 220},
            {QStringLiteral("Name 2"), QStringLiteral("NAME 2"), 220},
            {QStringLiteral("Home"), QStringLiteral("HOME"), 120},
            {QStringLiteral("Mobile"), QStringLiteral("MOBILE"), 120},
            {QStringLiteral("Email"), QStringLiteral("EMAIL"), 220},
            {QStringLiteral("Fax"), QStringLiteral("FAX"), 120},
        });
    return page(ui::Column {grid});
}

QWidget* TContractDlg::financialPage()
{
    ui::Binder& s = *settFields_;
    auto dateWithBell = [&s](const char* field, const char* name) {
        return ui::Row {day(s, field, name), bell(field), ui::Stretch {}};
    };
    auto lender = [](const char* name) {
        auto* box = new ui::DropDownBox;
        box->setObjectName(L(name));
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMinimumWidth(NameWidth);
        return box;
    };
    ui::DropDownBox* source = lender("FinanceSource");
    ui::DropDownBox* optionSource = lender("OptFinanceSource");
    // The lenders are bound to their fields through the binder's own editor: a pick or a typed name is the field.
    for (const auto& [lenderBox, field] :
        {std::pair {source, "FINANCE SOURCE"}, std::pair {optionSource, "OPTFINANCE SOURCE"}}) {
        ui::DropDownBox* box = lenderBox;
        const QString f = L(field);
        s.custom(f, box, [box](const Value& v) { box->setEditText(v.toText()); });
        connect(box->lineEdit(), &QLineEdit::textEdited, this,
            [this, f](const QString& t) { ui::guard(this, [&] { settFields_->edited(f, t); }); });
        connect(box, &QComboBox::textActivated, this,
            [this, f](const QString& t) { ui::guard(this, [&] { settFields_->edited(f, t); }); });
    }

    auto* deposit = group(QStringLiteral("Deposit"), "DepositGroup",
        fields({
            {{QStringLiteral("Initial deposit"), amount(s, "INITIAL DEPOSIT", "InitialDeposit")}},
            {{QStringLiteral("Date"), day(s, "INITIAL DEPOSIT DATE", "InitialDepositDate")}},
            {{QStringLiteral("Receipt No"), text(s, "INITIAL DEPOSIT REC", "InitialDepositRec")}},
            {{QString(), tick(s, "INITIALDONE", "InitialDone", "Paid")}},
            {{QStringLiteral("Balance of deposit"), amount(s, "DEPOSIT", "Deposit")}},
            {{QStringLiteral("Balance due (days)"), days("deposday", "DEPOSIT DATE")}},
            {{QStringLiteral("Due"), dateWithBell("DEPOSIT DATE", "DepositDate")}},
            {{QStringLiteral("Responsiblity"), responsibility("ResDeposit", "DEPOSIT DATE")}},
            {{QStringLiteral("Received"), day(s, "DEPOSIT REC DATE", "DepositRecDate")}},
            {{QStringLiteral("Receipt No"), text(s, "DEPOSIT REC", "DepositRec")}},
            {{QString(), tick(s, "DEPOSITDONE", "DepositDone", "Paid")}},
            {{QString(), tick(s, "INVESTED", "Invested", "Deposit invested")}},
            {{QStringLiteral("Seller%"), text(s, "VENINV", "VenInv")}},
            {{QStringLiteral("Purchaser% "), text(s, "PURINV", "PurInv")}},
        }));
    auto* finance = group(QStringLiteral("Finance"), "FinanceGroup",
        fields({
            {{QStringLiteral("Source"), source}},
            {{QStringLiteral("Amount"), amount(s, "FINANCE AMOUNT", "FinanceAmount")}},
            {{QStringLiteral("Due (days)"), days("bankday", "FINANCE DATE")}},
            {{QStringLiteral("Due"), dateWithBell("FINANCE DATE", "FinanceDate")}},
            {{QStringLiteral("Responsiblity"), responsibility("ResFinance", "FINANCE DATE")}},
            {{QStringLiteral("Approved on"), day(s, "FINANCE ACTUAL DATE", "FinanceActualDate")}},
            {{QString(), tick(s, "FINANCEDONE", "FinanceDone", "Approved")}},
        }));
    auto* optionFinance = group(QStringLiteral("Option finance"), "OptionFinanceGroup",
        fields({
            {{QStringLiteral("Finance source"), optionSource}},
            {{QStringLiteral("Amount"), amount(s, "OPTFINANCEAMMOUNT", "OptFinanceAmount")}},
            {{QStringLiteral("Due (days)"), days("Edit7", "OPTFINANCEDUE")}},
            {{QStringLiteral("Due"), dateWithBell("OPTFINANCEDUE", "OptFinanceDue")}},
            {{QStringLiteral("Responsiblity"), responsibility("ResOptFinance", "OPTFINANCEDUE")}},
            {{QStringLiteral("Approved on"), day(s, "OPTFINANCERECEIVED", "OptFinanceReceived")}},
            {{QString(), tick(s, "OPTFINANCEDONE", "OptFinanceDone", "Approved")}},
        }));
    auto* options = group(QStringLiteral("Options"), "OptionsGroup",
        fields({
            {{QStringLiteral("Initial fee"), amount(s, "OPTINIFEE", "OptIniFee")}},
            {{QStringLiteral("Date Due"), day(s, "OPTINIFEEDUE", "OptIniFeeDue")}},
            {{QStringLiteral("Received"), day(s, "OPTINIFEERECEIVED", "OptIniFeeReceived")}},
            {{QStringLiteral("Receipt No"), text(s, "OPTINIFEERECT", "OptIniFeeRect")}},
            {{QString(), tick(s, "OPTINIFEEDONE", "OptIniFeeDone", "Paid")}},
            {{QStringLiteral("Balance of fee"), amount(s, "OPTBALANCE", "OptBalance")}},
            {{QStringLiteral("Due (days)"), days("Edit5", "OPTBALANCEDUE")}},
            {{QStringLiteral("Due"), dateWithBell("OPTBALANCEDUE", "OptBalanceDue")}},
            {{QStringLiteral("Responsiblity"), responsibility("ResOptBalance", "OPTBALANCEDUE")}},
            {{QStringLiteral("Received"), day(s, "OPTBALANCERECEIVED", "OptBalanceReceived")}},
            {{QStringLiteral("Receipt No"), text(s, "OPTBALANCERECT", "OptBalanceRect")}},
            {{QString(), tick(s, "OPTBALANCEDONE", "OptBalanceDone", "Paid")}},
        }));
    auto* middle = new QVBoxLayout;
    middle->addWidget(finance);
    middle->addWidget(optionFinance);
    middle->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(deposit);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(options);
    right->addStretch();
    auto* all = new QHBoxLayout;
    all->addLayout(left, 1);
    all->addLayout(middle, 1);
    all->addLayout(right, 1);
    auto* w = new QWidget;
    w->setLayout(all);
    return w;
}

QWidget* TContractDlg::otherPage()
{
    ui::Binder& s = *settFields_;
    // The conditions take the upper part; the building contract boxes follow them.
    auto* building = group(QStringLiteral("Building contract"), "BuildingContractGroup",
        fields({
            {{QString(), tick(s, "BUILDINGCONTRACT", "BuildingContract", "Building contract signed")}},
            {{QStringLiteral("Building contract deposit due"), day(s, "BCDEPOSITDATE", "BcDepositDate")}},
            {{QString(), tick(s, "BCDEPOSITPAID", "BcDepositPaid", "Building contract deposit paid")}},
            {{QString(), tick(s, "BCCOMMISSIONPAID", "BcCommissionPaid", "Building contract commission paid")}},
        }));
    auto* w = new QWidget;
    auto* layout = new QVBoxLayout(w);
    layout->addWidget(new ConditionsPage(*this, w), 1);
    layout->addWidget(building);
    return w;
}

} // namespace q::sales
