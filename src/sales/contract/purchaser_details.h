#pragma once
// The purchaser details window (`TEditpurDlg`, "Purchaser details") of the contract window's "Edit purchaser
// details": the purchaser's mailing names and address and telephones, typed straight into the contract window's
// purchaser rows (`NamePurchaser`, `MailPurchaser`). It has no buttons: closing it, by whatever means, saves.
#include <QDialog>

#include <memory>

namespace q::ui {
class Binder;
}

namespace q::sales {

class TContractDlg;

class TEditpurDlg : public QDialog {
public:
    explicit TEditpurDlg(TContractDlg& contract);
    ~TEditpurDlg() override;

    // Posts what was typed into the name row and then the mailing row, and reads both again, so that the contract
    // window shows what was saved. A row nothing was typed into is left as it was. When the save fails the user
    // may close without saving, or stay and try again.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TContractDlg& contract_;
    std::unique_ptr<ui::Binder> name_, mail_;
};

// The Edit menu's "Edit purchaser details": runs the window modally over the contract window.
void editPurchaserDetails(TContractDlg& contract);

} // namespace q::sales
