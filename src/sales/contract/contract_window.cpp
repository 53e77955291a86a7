#include "sales/contract/contract_window.h"

#include "contacts_diary/books/agent_book.h"
#include "contacts_diary/books/settlement_book.h"
#include "contacts_diary/people/new_owner_window.h"
#include "contacts_diary/plans/plan_engine.h"
#include "foundation/text/names.h"
#include "foundation/text/strings.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "mainwindow/window/placement.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "platform/ui/binding.h"
#include "platform/ui/focus.h"
#include "platform/ui/person_edits.h"
#include "platform/ui/prompts.h"
#include "sales/contract/calculator.h"
#include "sales/contract/commission.h"
#include "sales/contract/contract_commands.h"
#include "sales/contract/contract_conditions.h"
#include "sales/contract/contract_dates.h"
#include "sales/contract/contract_documents.h"
#include "sales/contract/purchaser_details.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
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

QDate dateOf(const Value& v)
{
    return v.isNull() ? QDate() : v.toDate();
}

// The date fields whose alarm bell shows at opening when the date is set.
const char* const belledDates[] {"SETTLEMENT", "DEPOSIT DATE", "FINANCE DATE", "OPTBALANCEDUE", "OPTFINANCEDUE"};

// The amount boxes after which the company totals are worked out again.
const char* const totalledAmounts[] {"GrossSelling", "ConjunctionFee", "ConjunctionFee1", "GroupFee", "Referral",
    "REP1G", "REP2G", "REP3G", "REP4G", "CompanyNet", "VendorPledge"};

} // namespace

TContractDlg::TContractDlg(mainwindow::MainContext& c, Mode mode, QWidget* parent) : QDialog(parent), c_(c), mode_(mode)
{
    setObjectName(QStringLiteral("ContractDlg"));
    const std::optional<qint64> property = mainwindow::currentProperty(c);
    if (!property)
        throw Error(QStringLiteral("You must select a property first"));
    propertyId_ = *property;
    db::Table& p = c.data.propertyTable;
    ownerNameId_ = p.value(QStringLiteral("NAMEID"));

    // The sale record: the property's one row, inserted when it has none.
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
    rangePurchaser();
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
        menuBar_->setObjectName(QStringLiteral("MainMenu1"));
        layout->setMenuBar(menuBar_);
        buildMenus();
    }
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(pages_);
    buildPages();
    installRules();
    installPartyRules();

    // The opening steps on the record.
    for (const char* field : belledDates)
        if (QLabel* bell = findChild<QLabel*>(QStringLiteral("Bell") + QString::fromLatin1(field).remove(u' ')))
            bell->setVisible(!settTable_->value(QLatin1String(field)).isNull());
    const Value settled = settTable_->value(QStringLiteral("SETTDONE"));
    if (settled.isNull()) {
        settTable_->setValue(QStringLiteral("SETTDONE"), false);
        settTable_->post();
    } else if (settled.toBool()) {
        applySettled();
    }
    showsetagents();
    showagents();
    if (!p.value(QStringLiteral("SOLD")).isNull()) {
        applyCompanyTotals(*settTable_);
        settTable_->post();
    }
    atOpening_.SOLD = dateOf(p.value(QStringLiteral("SOLD")));
    atOpening_.SETTLEMENT = dateOf(settTable_->value(QStringLiteral("SETTLEMENT")));
    atOpening_.FINANCE_DATE = dateOf(settTable_->value(QStringLiteral("FINANCE DATE")));
    atOpening_.DEPOSIT_DATE = dateOf(settTable_->value(QStringLiteral("DEPOSIT DATE")));
    fillResponsibilityLists();

    installContractDates(*this);
    if (mode_ == Mode::WithMenu)
        addContractMenus(*this);
    resize(1240, 700);
}

TContractDlg::~TContractDlg()
{
    // The boxes and binders go before the data sets they show.
    delete pages_;
    for (ui::Binder* b : {settFields_, propertyFields_, ownerFields_, ownerMail_, purchaserFields_, purchaserMail_})
        delete b;
}

Value TContractDlg::purchaserNameId() const
{
    db::Database& db = c_.data.db();
    return db.scalar(
        QStringLiteral("SELECT PURID FROM %1 WHERE ID = ? ORDER BY rowid LIMIT 1").arg(db.qualified("property")),
        {propertyId_});
}

void TContractDlg::rangePurchaser()
{
    const Value purchaser = purchaserNameId();
    if (purchaser.isNull())
        NamePurchaser_->setRange({1}, {0}); // no purchaser recorded: nobody, not the rows without a NAMEID
    else
        NamePurchaser_->setRange({purchaser}, {purchaser});
}

void TContractDlg::WhoIsResponsible()
{
    // A listing representative of the own agency wins over a selling one.
    DefaultResponsible_ = QStringLiteral("Office");
    const db::Table& agency = c_.data.AgencyTable;
    auto own = [&agency](const char* field) {
        const Value v = agency.isOpen() && !agency.isEmpty() ? agency.value(QLatin1String(field)) : Value();
        return !v.isNull() && v.toInteger() == 0;
    };
    if (own("SELLAID") && !sellingRepText().isEmpty())
        DefaultResponsible_ = sellingRepText();
    if (own("AGENTID") && !listingRepText().isEmpty())
        DefaultResponsible_ = listingRepText();
}

QString TContractDlg::listingRepText() const
{
    return repBox(1) ? repBox(1)->currentText().trimmed() : QString();
}

QString TContractDlg::sellingRepText() const
{
    return repBox(2) ? repBox(2)->currentText().trimmed() : QString();
}

void TContractDlg::leaveFocusedBox()
{
    settFields_->flush();
    propertyFields_->flush();
    focus_->leaveCurrent();
    // A deduction percentage fills its amount box for that box's own exit, which closing now never reaches.
    for (int row = 0; row < 4; ++row) {
        QLineEdit* amountBox = box<QLineEdit>(QLatin1String(representativeRows().at(row).deductionBox));
        if (std::exchange(edited_[amountBox], false))
            ui::guard(this, [this, row] { Edit1Exit(row); });
    }
}

void TContractDlg::postAll()
{
    // What the box with the focus holds is saved as leaving it would save it: a menu or the window's close
    // moves no focus.
    leaveFocusedBox();
    settFields_->flush();
    propertyFields_->flush();
    ownerMail_->flush();
    if (settTable_->isEditing())
        settTable_->post();
    if (c_.data.propertyTable.isEditing())
        c_.data.propertyTable.post();
    if (c_.data.MailTable.isEditing())
        c_.data.MailTable.post();
}

void TContractDlg::postSett()
{
    if (settTable_->isEditing())
        settTable_->post();
}

QList<ui::DropDownBox*> TContractDlg::responsibilityBoxes() const
{
    QList<ui::DropDownBox*> boxes;
    for (const char* name : {"ResSettled", "ResDeposit", "ResOptBalance", "ResFinance", "ResOptFinance"})
        if (auto* b = box<ui::DropDownBox>(QLatin1String(name)))
            boxes.append(b);
    return boxes;
}

ui::DropDownBox* TContractDlg::responsibilityBox(const QString& dateField) const
{
    for (ui::DropDownBox* b : responsibilityBoxes())
        if (b->property("dateField").toString() == dateField)
            return b;
    return nullptr;
}

QLineEdit* TContractDlg::daysBox(const QString& dateField) const
{
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (e->property("dateField").toString() == dateField)
            return e;
    return nullptr;
}

void TContractDlg::fillResponsibilityLists()
{
    QStringList names {QStringLiteral("Office")};
    db::Database& db = c_.data.db();
    {
        db::Statement st = db.prepare(QStringLiteral(
            "SELECT REP FROM %1 WHERE AGENTID = 0 AND REP IS NOT NULL ORDER BY REP COLLATE NOCASE, rowid")
                                          .arg(db.qualified("reps")));
        while (st.step())
            names.append(st.value(0).toText());
    }
    for (ui::DropDownBox* b : responsibilityBoxes()) {
        const QString shown = b->currentText();
        const QSignalBlocker quiet(b);
        b->clear();
        b->addItems(names);
        b->setEditText(shown);
    }
}

void TContractDlg::buildMenus()
{
    QMenu* file = menuBar_->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    QAction* save = file->addAction(ui::themeIcon(QStringLiteral("document-save")), QStringLiteral("Exit and &save"));
    save->setObjectName(QStringLiteral("Exitandsave1"));
    file->addSeparator();
    QAction* exit = file->addAction(ui::themeIcon(QStringLiteral("application-exit")), QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("Exit1"));
    connect(save, &QAction::triggered, this, [this] { ui::guard(this, [this] { Exitandsave1Click(); }); });
    connect(exit, &QAction::triggered, this, [this] { ui::guard(this, [this] { Exit1Click(); }); });

    QMenu* edit = menuBar_->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("Editmenu")); // "Edit1" is the first deduction box
    QAction* purchaser = edit->addAction(
        ui::themeIcon(QStringLiteral("contact-new")), QStringLiteral("E&nter/Edit purchaser details"));
    purchaser->setObjectName(QStringLiteral("Enternewpurchaserdetails1"));
    editPurchaserDetails_
        = edit->addAction(ui::themeIcon(QStringLiteral("document-edit")), QStringLiteral("Edit purchaser details"));
    editPurchaserDetails_->setObjectName(QStringLiteral("Editpurchaserdetails1"));
    edit->addSeparator();
    QAction* solicitors = edit->addAction(ui::themeIcon(QStringLiteral("x-office-address-book")),
        QStringLiteral("&Solicitor and Settlement agents book"));
    solicitors->setObjectName(QStringLiteral("Settlementagentsbook1"));
    QAction* agents = edit->addAction(
        ui::themeIcon(QStringLiteral("x-office-address-book")), QStringLiteral("&Agents address book"));
    agents->setObjectName(QStringLiteral("Agentsaddressbook1"));
    edit->addSeparator();
    QAction* clear
        = edit->addAction(ui::themeIcon(QStringLiteral("edit-clear")), QStringLiteral("&Clear old contract details"));
    clear->setObjectName(QStringLiteral("Clearoldcontractdetails1"));
    connect(purchaser, &QAction::triggered, this,
        [this] { ui::guard(this, [this] { Enternewpurchaserdetails1Click(); }); });
    connect(editPurchaserDetails_, &QAction::triggered, this, [this] {
        ui::guard(this, [this] {
            editPurchaserDetails(*this);
            for (ui::Binder* b : {purchaserFields_, purchaserMail_})
                b->reload();
        });
    });
    connect(
        solicitors, &QAction::triggered, this, [this] { ui::guard(this, [this] { Settlementagentsbook1Click(); }); });
    connect(agents, &QAction::triggered, this, [this] { ui::guard(this, [this] { Agentsaddressbook1Click(); }); });
    connect(clear, &QAction::triggered, this, [this] { ui::guard(this, [this] { Clearoldcontractdetails(); }); });

    printMenu_ = menuBar_->addMenu(QStringLiteral("&Print"));
    printMenu_->setObjectName(QStringLiteral("Print1"));
    mailMenu_ = menuBar_->addMenu(QStringLiteral("&Mail"));
    mailMenu_->setObjectName(QStringLiteral("Mail1"));
    smsMenu_ = menuBar_->addMenu(QStringLiteral("SMS"));
    smsMenu_->setObjectName(QStringLiteral("SMS1"));
    // The letters read the sale record as it stands.
    for (QMenu* m : {printMenu_, mailMenu_, smsMenu_})
        connect(m, &QMenu::aboutToShow, this, [this] {
            ui::guard(this, [this] {
                postAll();
                settTable_->refresh();
            });
        });
}

void TContractDlg::applySettled()
{
    // A settled contract shows the seller as the former owner and has no purchaser page of its own.
    pages_->setTabText(1, QStringLiteral("Owners details"));
    pages_->setTabVisible(2, false);
    if (mailingAfter_)
        mailingAfter_->setVisible(false);
}

void TContractDlg::onEditedExit(QWidget* box, std::function<void()> rule)
{
    if (!box)
        return;
    ui::onPersonEdit(box, this, [this, box] { edited_[box] = true; });
    // The flag is cleared when the rule has run, not on entering: a rule that fills another box (a deduction
    // percentage fills the deduction amount) marks it for its own exit.
    focus_->onExit(box, [this, box, rule = std::move(rule)] {
        if (!edited_.value(box))
            return;
        edited_[box] = false;
        rule();
    });
}

void TContractDlg::installRules()
{
    for (const PercentageBox& p : percentageBoxes()) {
        const QString name = QLatin1String(p.box);
        onEditedExit(box<QLineEdit>(name), [this, name] { CommExit(name); });
    }
    for (const char* name : totalledAmounts)
        onEditedExit(box<QLineEdit>(QLatin1String(name)), [this] { GrossExit(); });
    for (int row = 0; row < 4; ++row) {
        const RepresentativeRow& r = representativeRows().at(row);
        onEditedExit(box<QLineEdit>(QLatin1String(r.deductionPercentBox)), [this, row] { P21Exit(row); });
        onEditedExit(box<QLineEdit>(QLatin1String(r.deductionBox)), [this, row] { Edit1Exit(row); });
    }
    if (QLineEdit* fileNo = box<QLineEdit>(QStringLiteral("ref1")))
        focus_->onEnter(fileNo, [this] { ref1Enter(); });
    for (const char* name : {"FinanceSource", "OptFinanceSource"}) {
        auto* lender = box<QComboBox>(QLatin1String(name));
        focus_->onEnter(lender, [this, lender] { fillBankBox(lender); });
        onEditedExit(lender, [this, lender] { BankExit(lender); });
    }
    for (ui::DropDownBox* b : responsibilityBoxes())
        connect(b, &ui::DropDownBox::aboutToDropDown, this,
            [this] { ui::guard(this, [this] { fillResponsibilityLists(); }); });
}

// --- the commission split

void TContractDlg::CommExit(const QString& name)
{
    const auto& boxes = percentageBoxes();
    const auto it = std::find_if(
        boxes.begin(), boxes.end(), [&name](const PercentageBox& p) { return name == QLatin1String(p.box); });
    if (it == boxes.end())
        return;
    settFields_->flush();
    propertyFields_->flush();
    db::Table& sett = *settTable_;
    const QString typed = box<QLineEdit>(name)->text().trimmed();
    std::optional<QString> missing;
    if (!typed.isEmpty()) {
        const Money percent = readPercent(typed);
        const Money base = it->baseIsPropertySale ? c_.data.propertyTable.value(QStringLiteral("SALE")).toMoney()
                                                  : sett.value(QLatin1String(it->base)).toMoney();
        // The four net boxes take a share of the representative's gross, which must be there first.
        const auto& rows = representativeRows();
        const auto rep = std::find_if(rows.begin(), rows.end(),
            [&name](const RepresentativeRow& r) { return name == QLatin1String(r.netPercentBox); });
        if (rep != rows.end()) {
            const NetAmount net = netByPercent(base, percent);
            sett.setValue(QLatin1String(it->target), net.net);
            if (net.grossMissing)
                missing = grossMissingMessage(rep->listing);
        } else {
            sett.setValue(QLatin1String(it->target), percentOf(percent, base));
        }
    }
    applyCompanyTotals(sett);
    sett.post();
    if (missing)
        ui::showError(this, *missing);
}

void TContractDlg::GrossExit()
{
    settFields_->flush();
    applyCompanyTotals(*settTable_);
    settTable_->post();
}

void TContractDlg::P21Exit(int row)
{
    const RepresentativeRow& r = representativeRows().at(row);
    const QString typed = box<QLineEdit>(QLatin1String(r.deductionPercentBox))->text().trimmed();
    if (typed.isEmpty())
        return;
    settFields_->flush();
    const Money deduction = deductionAmount(readPercent(typed), settTable_->value(QLatin1String(r.gross)).toMoney());
    QLineEdit* amountBox = box<QLineEdit>(QLatin1String(r.deductionBox));
    amountBox->setText(deduction.format(QStringLiteral("$"), 2));
    edited_[amountBox] = true; // stored when the amount box is left
}

void TContractDlg::Edit1Exit(int row)
{
    const RepresentativeRow& r = representativeRows().at(row);
    settFields_->flush();
    const std::optional<Money> deduction = readDeduction(box<QLineEdit>(QLatin1String(r.deductionBox))->text());
    const NetAmount net = netAfterDeduction(settTable_->value(QLatin1String(r.gross)).toMoney(), deduction);
    settTable_->setValue(QLatin1String(r.net), net.net);
    applyCompanyTotals(*settTable_);
    settTable_->post();
    if (net.grossMissing)
        ui::showError(this, grossMissingMessage(r.listing, true));
}

// --- file number, lenders, calculator

void TContractDlg::ref1Enter()
{
    db::Table& p = c_.data.propertyTable;
    if (!p.value(QStringLiteral("REF1")).isNull())
        return;
    mainwindow::BusyCursor busy;
    db::Database& db = c_.data.db();
    const qint64 last = db.scalar(QStringLiteral("SELECT MAX(REF1) FROM %1").arg(db.qualified("property"))).toInteger();
    p.setValue(QStringLiteral("REF1"), last + 1);
    p.post();
}

void TContractDlg::fillBankBox(QComboBox* lender)
{
    QStringList names;
    db::Database& db = c_.data.db();
    {
        db::Statement st = db.prepare(
            QStringLiteral("SELECT NAME FROM %1 WHERE NAME IS NOT NULL ORDER BY NAME COLLATE NOCASE, rowid")
                .arg(db.qualified("bank")));
        while (st.step())
            names.append(st.value(0).toText());
    }
    const QString shown = lender->currentText();
    const QSignalBlocker quiet(lender);
    lender->clear();
    lender->addItems(names);
    lender->setEditText(shown);
}

void TContractDlg::BankExit(QComboBox* lender)
{
    postSett();
    const QString name = lender->currentText().trimmed();
    if (name.isEmpty())
        return; // no nameless lender
    db::Database& db = c_.data.db();
    const QString bank = db.qualified("bank");
    db.transact([&] {
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE UPPER(NAME) = UPPER(?)").arg(bank), {name})
                .toInteger()
            > 0)
            return;
        const qint64 id = mainwindow::FindPrimaryKey(db, QStringLiteral("bank"), QStringLiteral("BANKID")) + 1;
        mainwindow::insertRow(
            db, QStringLiteral("bank"), {{QStringLiteral("BANKID"), id}, {QStringLiteral("NAME"), name}});
    });
}

void TContractDlg::Image2Click()
{
    postAll();
    const CalculatorResult result = runCalculator(this);
    if (result.field.isEmpty())
        return;
    bool ok = false;
    const Money amount = Money::fromDouble(result.CalcResult, &ok);
    // A result that money cannot hold goes in as the calculator shows it, so that the record refuses it as it
    // refuses such a typed amount, with its message, and stores nothing.
    settTable_->setValue(result.field, ok ? Value(amount) : Value(Calculator::format(result.CalcResult)));
    settTable_->post();
}

// --- the Edit menu

void TContractDlg::Enternewpurchaserdetails1Click()
{
    std::optional<mainwindow::BusyCursor> busy(std::in_place);
    postAll();
    settTable_->refresh();
    contacts_diary::TNewOwnerDlg owner(c_, this);
    owner.setEditMenuEnabled(true);
    mainwindow::centreOver(&owner, mainwindow::mainArea(c_));
    busy.reset();
    ui::prompts().exec(&owner);

    busy.emplace();
    reloadAll();
    if (owner.ApplySalePlan()) {
        // The sale settled: the new owner's plan is the sale plan, from the settlement date.
        contacts_diary::PlanProtocol protocol = owner.protocol();
        const QDate settlement = dateOf(settTable_->value(QStringLiteral("SETTLEMENT")));
        contacts_diary::AdjustPlan(c_, contacts_diary::plan_name::Sale,
            (settlement.isValid() ? settlement : q::today()).startOfDay(), protocol);
        c_.data.ActivityTable.refresh();
    }
}

void TContractDlg::reloadAll()
{
    for (db::DataSet* ds : std::initializer_list<db::DataSet*> {&c_.data.propertyTable, &c_.data.NameTable,
             &c_.data.MailTable, &c_.data.ActivityTable, &c_.data.AgencyTable, &c_.data.TaskTable})
        if (ds->isOpen())
            ds->refresh();
    rangePurchaser();
    NamePurchaser_->refresh();
    MailPurchaser_->refresh();
    PurchaseHistory_->refresh(); // a settlement has recorded the seller
    settTable_->refresh();
    for (ui::Binder* b : {settFields_, propertyFields_, ownerFields_, ownerMail_, purchaserFields_, purchaserMail_})
        b->reload();
    if (settTable_->value(QStringLiteral("SETTDONE")).toBool())
        applySettled();
}

void TContractDlg::Clearoldcontractdetails()
{
    postAll();
    db::Database& db = c_.data.db();
    db.transact([&] {
        ClearContract(db, propertyId_);
        mainwindow::updateRows(db, QStringLiteral("agency"), QStringLiteral("ID"), propertyId_,
            {{QStringLiteral("SELLAID"), Value()}, {QStringLiteral("SELLREPID"), Value()},
                {QStringLiteral("SELLAGENT1"), Value()}, {QStringLiteral("SELLREP1"), Value()}});
    });
    reloadAll();
    // The split's typed percentages and deductions belonged to the old contract.
    for (const PercentageBox& p : percentageBoxes())
        box<QLineEdit>(QLatin1String(p.box))->clear();
    for (const RepresentativeRow& r : representativeRows()) {
        box<QLineEdit>(QLatin1String(r.deductionPercentBox))->clear();
        box<QLineEdit>(QLatin1String(r.deductionBox))->clear();
    }
    showsetagents();
    showagents();
}

void TContractDlg::Settlementagentsbook1Click()
{
    postAll();
    {
        std::optional<mainwindow::BusyCursor> busy(std::in_place);
        contacts_diary::TSettAgentBookDlg book(c_, this);
        busy.reset();
        ui::prompts().exec(&book);
    }
    showsetagents();
}

void TContractDlg::Agentsaddressbook1Click()
{
    postAll();
    {
        contacts_diary::TAgentBookDlg book(c_, this);
        ui::prompts().exec(&book);
    }
    showagents();
}

// --- closing

void TContractDlg::Exitandsave1Click()
{
    postAll();
    accept();
}

void TContractDlg::Exit1Click()
{
    const ui::Answer save = ui::prompts().message(this, QStringLiteral("Save the contract details?"),
        ui::Icon::Question, ui::Answer::Yes | ui::Answer::No | ui::Answer::Cancel, ui::Answer::Yes);
    if (save == ui::Answer::Yes) {
        postAll();
        accept();
        return;
    }
    if (save != ui::Answer::No)
        return;
    if (!ui::askYesNo(this, QStringLiteral("You are about to delete all contract details. Do you want to do this?")))
        return;
    settFields_->setActive(false);
    settTable_->cancel();
    if (!settTable_->isEmpty()) {
        try {
            settTable_->remove();
        } catch (const Error&) {
            // The row may be gone already; the window closes all the same.
        }
    }
    reject();
}

void TContractDlg::done(int result)
{
    // Whatever way the window closes, what a box still holds is saved, as every handler would have done.
    if (settFields_ && settFields_->isActive())
        ui::guard(this, [this] { postAll(); });
    QDialog::done(result);
}

void TContractDlg::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
}

void TContractDlg::showEvent(QShowEvent* event)
{
    setWindowTitle(QStringLiteral("Contract for - ") + ContractAddress_);
    WhoIsResponsible();
    fillResponsibilityLists();
    for (ui::DropDownBox* b : responsibilityBoxes())
        if (b->currentText().isEmpty())
            b->setEditText(DefaultResponsible_);
    if (auto* conditions = findChild<ConditionsPage*>())
        conditions->fillboxes();
    QDialog::showEvent(event);
}

} // namespace q::sales
