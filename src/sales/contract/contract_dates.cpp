#include "sales/contract/contract_dates.h"

#include "sales/contract/contract_window.h"

namespace q::sales {

void installContractDates(TContractDlg& window)
{
    (void)window;
}

} // namespace q::sales
