#pragma once
// The settlement page (`TWizsetDlg`, captioned with the property's address) of the settlement wizard: the user
// confirms the purchaser's details and categories, the settlement date and the seller's address after
// settlement. The page only collects: what it holds is read by entry() when the wizard settles, and nothing is
// written while it is open.
#include "sales/wizard/settlement.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace q::mainwindow {
struct MainContext;
class TickListBox;
} // namespace q::mainwindow
namespace q::ui {
class DateBox;
}

namespace q::sales {

class TWizsetDlg : public QDialog {
    Q_OBJECT
public:
    TWizsetDlg(mainwindow::MainContext& c, SettlementEntry entry, QWidget* parent = nullptr);

    // What the boxes hold now; throws q::Error when the settlement date cannot be read.
    SettlementEntry entry() const;

    // "O&wner occupier": the purchaser will live at the property.
    void BtnOccClick();
    // The category box drops down: its items read afresh from "source.TXT", the ticks kept.
    void sourceClickBtn();

private:
    mainwindow::MainContext& c_;
    SettlementEntry entry_;
    ui::DateBox* settlement_;
    QLineEdit *name_, *dear_, *careOf_, *address1_, *address2_, *suburb_, *city_, *country_;
    QLineEdit *home_, *work_, *fax_, *email_;
    mainwindow::TickListBox* source_;
    QPushButton* occupier_;
    QLineEdit *venAddress_, *venSuburb_, *venCity_;
};

} // namespace q::sales
