#pragma once
// The new owner window (`TNewOwnerDlg`, "Purchaser of " and the address): the purchaser of the main window's
// current property. The contract window runs it modally with its Edit menu enabled; the Action wizard's Sale play
// shows it without its menu bar and without waiting, sets its settlement date, and at its next stage calls
// SaveExit itself and frees the window; its Finish, Start, Back and Skip close it through Exit1Click.
//
// The property, its owner (the seller) and its address line are taken when the window is made. After a save,
// ApplySalePlan() says whether the sale settled; the caller then applies `protocol().NewPlanName` ("SALE").
#include "contacts_diary/people/purchaser.h"

#include <QDate>
#include <QDialog>

class QAction;
class QDateEdit;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

namespace q::mainwindow {
struct MainContext;
}

namespace q::contacts_diary {

class OwnerBoxes;

class TNewOwnerDlg : public QDialog {
    Q_OBJECT
public:
    // Throws q::Error when the main window stands on no property.
    TNewOwnerDlg(mainwindow::MainContext& c, QWidget* parent);
    ~TNewOwnerDlg() override;

    // What the callers set before they show the window.
    void setMenuBarVisible(bool visible);
    void setEditMenuEnabled(bool enabled); // the contract window enables it
    void setSettlementDate(const QDate& date); // settDate
    QDate settlementDate() const;

    // "Save && exit": saves the purchaser and closes the window, whether the sale settled or not. A refused save
    // is shown, leaves nothing written and the window open, and answers false.
    bool SaveExit();
    // "Exit": closes without saving.
    void Exit1Click();

    bool ApplySalePlan() const { return saved_ && saved_->ApplySalePlan; }
    // ClientNameId and ClientPropertyId after a save; NewPlanName and OldPlanName after a settlement.
    PlanProtocol protocol() const { return saved_ ? saved_->protocol : PlanProtocol {}; }
    QString EnteredSurname() const { return saved_ ? saved_->EnteredSurname : QString(); }
    qint64 propertyId() const { return propertyId_; }
    QString addressLine() const { return addressLine_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void SelectedFromList(const Value& nameId);
    void BitBtn5Click();
    void AddPurchaser();
    void EditPurchaser();
    void Edit9Exit();
    void settDateDaySelect();
    void showResponsible(const Value& repId);

    mainwindow::MainContext& c_;
    qint64 propertyId_ = 0;
    Value recordedOwner_;
    QString addressLine_;
    std::optional<qint64> chosen_; // existing-person mode
    OwnerBoxes* boxes_;
    QMenuBar* menu_;
    QMenu* editMenu_;
    QAction *addPurchaser_, *editPurchaser_;
    QDateEdit* settDate_;
    QLineEdit* days_; // Edit9
    QPushButton* clear_; // BitBtn5
    QDate confirmedDate_; // the settlement date before the last pick in the calendar
    bool daysEdited_ = false;
    bool responsibleShown_ = false; // "Responsible" shows a person's own salesperson, not one the user chose
    bool askingDate_ = false; // the settlement question is showing
    bool settlementDeclined_ = false; // No was the last answer to it
    std::optional<PurchaserSaved> saved_;
};

} // namespace q::contacts_diary
