// The contract items of the finding panels: the Sales panel's "View contract" opens the contract of the property
// the list stands on.
#include "mainwindow/upkeep/upkeep_support.h"
#include "navigation/panels/panel_table.h"
#include "navigation/panels/panels.h"
#include "sales/contract/contract_commands.h"

namespace q::navigation {

namespace {
constexpr int SalesContractSection = 2;
}

void addContractItems(PanelTable& table)
{
    table.add(mainwindow::panel::Sales, SalesContractSection, 0,
        [](MainContext& c, const Invocation&) { sales::ContractDisplay(c); });
}

} // namespace q::navigation
