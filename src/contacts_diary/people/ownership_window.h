#pragma once
// The ownership details window (`TNameChangeDlg`, "Ownership details"): the owner of the main window's current
// property changed outside a sale, by typing the new owner or taking a person on file. "Save && exit" makes him the
// owner, and the former owner moves onto another property of his or onto a placeholder.
//
// The property, its owner and the first two name lines as shown are taken when the window is made.
#include "contacts_diary/people/ownership.h"

#include <QDialog>

namespace q::mainwindow {
struct MainContext;
}

class QPushButton;

namespace q::contacts_diary {

class OwnerBoxes;

class TNameChangeDlg : public QDialog {
    Q_OBJECT
public:
    // Throws q::Error when the main window stands on no property.
    TNameChangeDlg(mainwindow::MainContext& c, QWidget* parent);
    ~TNameChangeDlg() override;

    // Saves a change of owner, when it is one, and closes. A refused save is shown, leaves nothing written and
    // the window open, and answers false.
    bool SaveExit();
    void Exit1Click();

    // The owner, after a save that wrote anything.
    std::optional<qint64> newOwner() const { return newOwner_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SelectedFromList(const Value& nameId);
    void BitBtn5Click();

    mainwindow::MainContext& c_;
    qint64 propertyId_ = 0;
    Value formerOwner_;
    QString namesAtOpening_;
    std::optional<qint64> picked_; // existing-person mode
    OwnerBoxes* boxes_;
    QPushButton* clear_;
    std::optional<qint64> newOwner_;
};

// The Edit menu's "&Add a new property and ownership" and "C&hange property ownership".
void installOwnership(mainwindow::MainContext& c);

} // namespace q::contacts_diary
