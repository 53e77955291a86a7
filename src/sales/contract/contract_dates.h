#pragma once
// The dates of a sale contract and the diary tasks that follow them (contract date, settlement, balance of
// deposit, finance, option fee balance, option finance; the days boxes, the Delete key, "Paid", "Approved",
// unconditional and settled), attached to the contract window's boxes, which they find by the fields they show.
namespace q::sales {

class TContractDlg;

void installContractDates(TContractDlg& window);

} // namespace q::sales
