#pragma once
// The contract window (`TContractDlg`, "Contract for - " and the address): the sale contract of the main window's
// current property. Its record is the property's one `sett` row, the property row itself (price, contract date,
// offer date, file number, purchaser, class) and the property's `clause` rows; the dated reminders it writes go
// into the diary. Every handler posts at once.
//
// The window is run modally with its menu bar (`ContractDisplay`, contract_commands.h) or shown by the sale play
// of the Action wizard without its menu bar and without waiting, which saves it at its next stage.
//
// The pages are built here; the date and task rules (contract_dates.h), the conditions page (contract_conditions.h)
// and the Print, Mail and SMS menus (contract_documents.h) attach to the window through what it offers below.
#include "platform/base/value.h"
#include "platform/db/query.h"
#include "platform/db/table.h"

#include <QDate>
#include <QDialog>
#include <QHash>

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTabWidget;

namespace q::mainwindow {
struct MainContext;
}
namespace q::ui {
class Binder;
class DropDownBox;
class FocusRules;
} // namespace q::ui

namespace q::sales {

class TContractDlg : public QDialog {
    Q_OBJECT
public:
    enum class Mode {
        WithMenu, // ContractDisplay: modal, with the menu bar
        Wizard, // the sale play: modeless, without the menu bar
    };
    // Opens the contract of the main window's current property, inserting its `sett` row when it has none.
    // Throws q::Error when the main window stands on no property.
    TContractDlg(mainwindow::MainContext& c, Mode mode, QWidget* parent);
    ~TContractDlg() override;

    mainwindow::MainContext& context() const { return c_; }
    Mode mode() const { return mode_; }

    // What the window took at opening.
    qint64 propertyId() const { return propertyId_; }
    const Value& ownerNameId() const { return ownerNameId_; }
    // `ContractAddress`: "3/12 Smith Street Bayswater", for the task texts and the caption; built at opening when
    // the property has a contract date.
    const QString& ContractAddress() const { return ContractAddress_; }

    // The window's data sets: the property's sale record, and the purchaser's name and mailing rows (following the
    // property's PURID).
    db::Table& settTable() { return *settTable_; }
    db::Table& NamePurchaser() { return *NamePurchaser_; }
    db::Table& MailPurchaser() { return *MailPurchaser_; }

    // The purchaser (the property's PURID), read afresh; null when none is recorded.
    Value purchaserNameId() const;

    // `DefaultResponsible`: the task owner offered where no task exists yet ("Office", or the own agency's
    // representative). Recomputed after every representative entry (`WhoIsResponsible`).
    const QString& DefaultResponsible() const { return DefaultResponsible_; }
    void WhoIsResponsible();

    // The texts of the "Listing rep #1" and "Selling rep #1" boxes.
    QString listingRepText() const;
    QString sellingRepText() const;

    // The dates as the window found them at opening (SOLD of the property; SETTLEMENT, FINANCE DATE and DEPOSIT
    // DATE of the sale record); invalid when empty.
    struct OpeningDates {
        QDate SOLD, SETTLEMENT, FINANCE_DATE, DEPOSIT_DATE;
    };
    const OpeningDates& atOpening() const { return atOpening_; }

    // The five responsibility boxes ("Responsiblity" of the settlement, the balance of deposit, the option fee
    // balance, the finance and the option finance), by the date field they go with: ResSettled (SETTLEMENT),
    // ResDeposit (DEPOSIT DATE), ResOptBalance (OPTBALANCEDUE), ResFinance (FINANCE DATE), ResOptFinance
    // (OPTFINANCEDUE). Their lists hold "Office" and the own agency's representatives. The days boxes beside the
    // dates carry the same property "dateField".
    QList<ui::DropDownBox*> responsibilityBoxes() const;
    ui::DropDownBox* responsibilityBox(const QString& dateField) const;
    QLineEdit* daysBox(const QString& dateField) const;
    // Refills the responsibility boxes' lists, keeping their texts.
    void fillResponsibilityLists();

    // The binders of the pages: the sale record, the property row of the main window.
    ui::Binder& settFields() const { return *settFields_; }
    ui::Binder& propertyFields() const { return *propertyFields_; }

    // The Edit menu's "Edit purchaser details": the purchaser details window (purchaser_details.h). Null in
    // Mode::Wizard.
    QAction* editPurchaserDetailsAction() const { return editPurchaserDetails_; }

    // The commands of the window, as its menus and boxes run them.
    void Enternewpurchaserdetails1Click(); // "E&nter/Edit purchaser details"
    void Clearoldcontractdetails(); // "&Clear old contract details"
    void Settlementagentsbook1Click();
    void Agentsaddressbook1Click();
    void Image2Click(); // "Start calculator"
    void Exitandsave1Click();
    void Exit1Click();
    void BtnOurPropClick(int tag); // "Our property": 0 listing, 1 second listing, 2 selling, 3 second selling
    void BtnOccClick(); // "As above"

    // Shows the parties again from the records (`showagents`, `showsetagents`).
    void showagents();
    void showsetagents();

    // Posts the sale record and the property (what "Exit and save" and the sale play's next stage do).
    void postAll();

    // The pages ("Sales details", "Seller's details", "Purchaser's details", "Previous owner details",
    // "Financial conditions", "Other conditions") and the enter and exit rules of the window's boxes.
    QTabWidget* pages() const { return pages_; }
    ui::FocusRules& focusRules() const { return *focus_; }
    // The menus that the letters and reports fill ("&Print", "&Mail", "SMS"); null in Mode::Wizard.
    QMenu* printMenu() const { return printMenu_; }
    QMenu* mailMenu() const { return mailMenu_; }
    QMenu* smsMenu() const { return smsMenu_; }

    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildMenus();
    void buildPages();
    QWidget* salesPage();
    QPushButton* BtnOurProp(int tag);
    QWidget* sellerPage();
    QWidget* purchaserPage();
    QWidget* previousOwnerPage();
    QWidget* financialPage();
    QWidget* otherPage();
    QWidget* solicitorGroup(const QString& side, int tag);
    void installRules();
    void installPartyRules();
    void applySettled();
    void reloadAll();

    // Commission handlers.
    void CommExit(const QString& box);
    void GrossExit();
    void P21Exit(int row);
    void Edit1Exit(int row);
    void ref1Enter();
    void fillBankBox(QComboBox* box);
    void BankExit(QComboBox* box);

    // Party handlers (contract_parties.cpp).
    void agentChange(int tag);
    void agentExit(int tag);
    void repEnter(int tag);
    void repExit(int tag);
    void setagentChange(int tag);
    void setagentExit(int tag);
    void addressinfoExit(QLineEdit* box, int tag);
    // A side's solicitor name (`withName`) and detail boxes from the entry its sale-record field names.
    void showSettlementSide(int tag, bool withName);
    void storeAgency(int tag, const Value& agentId);
    void storeRep(int tag, const Value& repId);

    // A rule for a box that runs on leaving it only when a person typed or picked in it since entering it.
    void onEditedExit(QWidget* box, std::function<void()> rule);
    template <typename T> T* box(const QString& name) const { return findChild<T*>(name); }
    QComboBox* agencyBox(int tag) const;
    QComboBox* repBox(int tag) const;
    QComboBox* solicitorBox(int tag) const;
    void postSett();
    // Runs the exit rule of the box that has the focus, when it was edited.
    void leaveFocusedBox();
    // Limits `NamePurchaser` to the property's PURID.
    void rangePurchaser();

    mainwindow::MainContext& c_;
    Mode mode_;
    qint64 propertyId_ = 0;
    Value ownerNameId_;
    QString ContractAddress_;
    QString DefaultResponsible_ = QStringLiteral("Office");
    OpeningDates atOpening_;
    std::unique_ptr<db::Table> settTable_, NamePurchaser_, MailPurchaser_;
    std::unique_ptr<db::Query> PurchaseHistory_;
    ui::Binder *settFields_ = nullptr, *propertyFields_ = nullptr, *ownerFields_ = nullptr, *ownerMail_ = nullptr,
               *purchaserFields_ = nullptr, *purchaserMail_ = nullptr;
    QAction* editPurchaserDetails_ = nullptr;
    QWidget* mailingAfter_ = nullptr; // "Mailing after Settlement"
    QHash<QWidget*, bool> edited_; // boxes typed or picked in since they were entered
    QTabWidget* pages_ = nullptr;
    ui::FocusRules* focus_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QMenu *printMenu_ = nullptr, *mailMenu_ = nullptr, *smsMenu_ = nullptr;
};

} // namespace q::sales
