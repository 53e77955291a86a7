#pragma once
// The conditions of a sale contract (the property's `clause` rows, the standard conditions of `conditio`) with
// their reminder and due-day tasks: the upper part of the contract window's "Other conditions" page.
#include <QWidget>

namespace q::sales {

class TContractDlg;

class ConditionsPage : public QWidget {
    Q_OBJECT
public:
    ConditionsPage(TContractDlg& window, QWidget* parent);
    // When the window is shown: the standard-conditions list and the responsibility box.
    void fillboxes();

private:
    TContractDlg& w_;
};

} // namespace q::sales
