#include "navigation/install.h"

#include "mainwindow/window/properties.h"
#include "navigation/finds/quick_finds.h"
#include "navigation/matching/match_mailings.h"
#include "navigation/panels/management_panel.h"
#include "navigation/panels/panel_table.h"
#include "navigation/panels/panels.h"
#include "platform/ui/tool_panel.h"

#include <memory>

namespace q::navigation {

namespace {

// An item that nothing here runs (a wizard or contract item, whose windows the contracts connect) is drawn
// disabled, so that no click does nothing.
void disableUnknownItems(mainwindow::Tproperties& w, const PanelTable& table)
{
    for (int panel : table.panels()) {
        ui::ToolPanel* tools = w.toolPanel(panel);
        if (!tools)
            continue;
        for (int section = 0; section < tools->sectionCount(); ++section)
            for (int item = 0; item < tools->itemCount(section); ++item)
                if (!table.has(panel, section, item))
                    tools->setItemEnabled(section, item, false);
    }
}

// The window keeps the table that its panels' handlers run.
class InstalledPanels : public QObject {
public:
    InstalledPanels(std::shared_ptr<const PanelTable> table, QObject* window) : QObject(window), table(std::move(table))
    {
        setObjectName(QStringLiteral("navigation.PanelTable"));
    }
    const std::shared_ptr<const PanelTable> table;
};

} // namespace

void install(mainwindow::Tproperties& window)
{
    mainwindow::MainContext& c = window.context();
    auto table = std::make_shared<PanelTable>();
    addPropertiesPanel(*table);
    addListingsPanel(*table);
    addAppraisalsPanel(*table);
    addSalesPanel(*table);
    addOwnersPanel(*table);
    addHotPropertyPanel(*table);
    addMatchItems(*table);
    addSearchItems(*table);
    addWizardItems(*table);
    addContactsPanel(*table);
    addBuyersPanel(*table);
    addContractItems(*table);
    addManagementPanel(*table);
    for (int panel : table->panels()) {
        c.commands.connectHandler(
            panelHandler(panel), [&c, table, panel](const Invocation& i) { table->click(c, panel, i); });
        table->notePlaces(c.commands, panel, panelHandler(panel));
    }
    disableUnknownItems(window, *table);
    installQuickFinds(c);
    installMatchMailings(c);
    new InstalledPanels(table, &window);
}

bool runsItem(const mainwindow::Tproperties& window, int panel, int section, int item)
{
    const auto* installed = dynamic_cast<const InstalledPanels*>(
        window.findChild<QObject*>(QStringLiteral("navigation.PanelTable"), Qt::FindDirectChildrenOnly));
    return installed && installed->table->has(panel, section, item);
}

} // namespace q::navigation
