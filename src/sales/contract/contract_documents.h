#pragma once
// The letters, report documents, printed forms and SMS of a sale contract: the contract window's "&Print",
// "&Mail" and "SMS" menus, merged from the standard column line and the contract's own record.
namespace q::sales {

class TContractDlg;

// Fills the window's Print, Mail and SMS menus (the window has them only when it runs with its menu bar).
void addContractMenus(TContractDlg& window);

} // namespace q::sales
