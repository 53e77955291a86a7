// "My search" of the Properties, Listings and Sales panels: "Create search" opens the advanced search in the
// panel's mode, "Repeat search" runs a saved one.
#include "mainwindow/upkeep/upkeep_support.h"
#include "navigation/panels/panel_table.h"
#include "navigation/panels/panels.h"
#include "navigation/search/saved_searches.h"
#include "navigation/search/search_window.h"

namespace q::navigation {

void addSearchItems(PanelTable& table)
{
    namespace panel = mainwindow::panel;
    const struct {
        int panel;
        int section;
        SearchMode mode;
        const char* caption;
    } panels[] = {
        {panel::Properties, 2, SearchMode::Properties, "Advanced search"},
        {panel::Listings, 3, SearchMode::Listings, "Search for listings"},
        {panel::Sales, 4, SearchMode::Sales, "Search for sales"},
    };
    for (const auto& p : panels) {
        table.add(p.panel, p.section, 0,
            [mode = p.mode, caption = QLatin1String(p.caption)](
                MainContext& c, const Invocation&) { openSearchWindow(c, mode, caption); });
        table.add(p.panel, p.section, 1, [](MainContext& c, const Invocation&) { repeatSearch(c); });
    }
}

} // namespace q::navigation
