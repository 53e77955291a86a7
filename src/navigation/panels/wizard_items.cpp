// The wizard items of the Properties, Listings, Appraisals and Sales panels. An item whose play is not built yet
// is not added, so that it stays greyed.
#include "mainwindow/upkeep/upkeep_support.h"
#include "navigation/panels/panel_table.h"
#include "navigation/panels/panels.h"
#include "sales/wizard/plays.h"

namespace q::navigation {

namespace {

void addWizard(PanelTable& table, int panel, int section, int item, sales::Play play)
{
    if (sales::playAvailable(play))
        table.add(panel, section, item, [play](MainContext& c, const Invocation&) { sales::runWizard(c, play); });
}

} // namespace

void addWizardItems(PanelTable& table)
{
    using mainwindow::panel::Appraisals, mainwindow::panel::Listings, mainwindow::panel::Properties,
        mainwindow::panel::Sales;
    using sales::Play;
    addWizard(table, Properties, 3, 0, Play::Appraisal);
    addWizard(table, Properties, 3, 1, Play::Listing);
    addWizard(table, Properties, 3, 2, Play::Sale);
    addWizard(table, Properties, 3, 3, Play::Settle);
    addWizard(table, Listings, 4, 0, Play::Sale);
    addWizard(table, Appraisals, 2, 0, Play::Listing);
    addWizard(table, Sales, 3, 0, Play::Sale);
    addWizard(table, Sales, 3, 1, Play::Settle);
}

} // namespace q::navigation
