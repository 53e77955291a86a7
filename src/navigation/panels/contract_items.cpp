// The contract items of the finding panels: the Sales panel's "View contract" opens the contract of the property
// the list stands on, and the owner's pending tasks are read again afterwards (the window writes tasks).
#include "contacts_diary/diary/tasks_panel.h"
#include "mainwindow/data/main_data.h"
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
    table.add(mainwindow::panel::Sales, SalesContractSection, 0, [](MainContext& c, const Invocation&) {
        sales::ContractDisplay(c);
        contacts_diary::OpenClientsTasks2(c, c.data.propertyTable.value(QStringLiteral("NAMEID")));
    });
}

} // namespace q::navigation
