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
#include "platform/db/table.h"

#include <QDialog>

#include <memory>

class QMenu;
class QMenuBar;
class QTabWidget;

namespace q::mainwindow {
struct MainContext;
}
namespace q::ui {
class FocusRules;
}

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

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildPages();

    mainwindow::MainContext& c_;
    Mode mode_;
    qint64 propertyId_ = 0;
    Value ownerNameId_;
    QString ContractAddress_;
    QString DefaultResponsible_ = QStringLiteral("Office");
    std::unique_ptr<db::Table> settTable_, NamePurchaser_, MailPurchaser_;
    QTabWidget* pages_ = nullptr;
    ui::FocusRules* focus_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QMenu *printMenu_ = nullptr, *mailMenu_ = nullptr, *smsMenu_ = nullptr;
};

} // namespace q::sales
