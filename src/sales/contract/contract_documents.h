#pragma once
// The letters, report documents, printed forms and SMS of a sale contract: the contract window's "&Print",
// "&Mail" and "SMS" menus, merged from the standard column line and the contract's own record
// (contract_merge_record.h).
//
// Each command sets what a print of its document files: a letter to this sale's client files under this property
// and its owner; "All purchasers", which merges every contract still to settle, and the report documents file
// nothing.
#include <QString>

namespace q::sales {

class TContractDlg;

// Fills the window's Print, Mail and SMS menus (the window has them only when it runs with its menu bar).
void addContractMenus(TContractDlg& window);

// The commands behind the menus, by the handlers' names.
void MailClick(TContractDlg& window, int tag); // the fixed letters of the Mail menu, by their Tag
void Thispurchaser1Click(TContractDlg& window);
void Allpurchasers1Click(TContractDlg& window);
void Otherletters1Click(TContractDlg& window);
void Createreport1Click(TContractDlg& window, int tag); // 0: "Create a report style", 10: "Select a report"
void letter7Click(TContractDlg& window, int tag); // the sale advice forms: 66, 67, 68
void report9Click(TContractDlg& window); // the commission claim

// The six SMS of the SMS menu.
enum class ContractSms {
    DepositBalance, // "Seller - Deposit received"
    OptionBalance, // "Seller - Deposit received on option"
    SellerFinance, // "Seller - Finance approved"
    PurchaserFinance, // "Purchaser - Finance approved"
    SellerUnconditional, // "Seller - Contract Unconditional"
    PurchaserUnconditional, // "Purchaser - Contract Unconditional"
};
void sendContractSms(TContractDlg& window, ContractSms sms);

// The text of a contract SMS: the salutation, the command's text and the representative's name proper-cased.
QString contractSmsText(ContractSms sms, const QString& dear, const QString& representative);

} // namespace q::sales
