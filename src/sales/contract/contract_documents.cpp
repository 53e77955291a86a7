#include "sales/contract/contract_documents.h"

#include "sales/contract/contract_window.h"

namespace q::sales {

void addContractMenus(TContractDlg& window)
{
    (void)window;
}

} // namespace q::sales
