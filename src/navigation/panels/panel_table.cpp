#include "navigation/panels/panel_table.h"

#include "mainwindow/upkeep/upkeep_support.h"
#include "mainwindow/window/properties.h"

namespace q::navigation {

void PanelTable::setStart(int panel, ItemRun start)
{
    panels_[panel].start = std::move(start);
}

void PanelTable::setFinish(int panel, ItemRun finish)
{
    panels_[panel].finish = std::move(finish);
}

void PanelTable::add(int panel, int section, int item, ItemRun run, const char* file, int line)
{
    panels_[panel].items[{section, item}] = std::move(run);
    panels_[panel].places[{section, item}] = {file, line};
}

void PanelTable::addSection(int panel, int section, ItemRun run, const char* file, int line)
{
    panels_[panel].sections[section] = std::move(run);
    panels_[panel].places[{section, -1}] = {file, line};
}

void PanelTable::notePlaces(mainwindow::Commands& commands, int panel, const QString& handler) const
{
    const auto p = panels_.constFind(panel);
    if (p == panels_.constEnd())
        return;
    for (auto i = p->places.cbegin(); i != p->places.cend(); ++i)
        commands.noteItemAt(handler, i.key().first, i.key().second, i->file, i->line);
}

const ItemRun* PanelTable::find(int panel, int section, int item) const
{
    const auto p = panels_.constFind(panel);
    if (p == panels_.constEnd())
        return nullptr;
    if (const auto i = p->items.constFind({section, item}); i != p->items.constEnd())
        return &*i;
    if (const auto s = p->sections.constFind(section); s != p->sections.constEnd())
        return &*s;
    return nullptr;
}

bool PanelTable::has(int panel, int section, int item) const
{
    return find(panel, section, item) != nullptr;
}

void PanelTable::click(MainContext& c, int panel, const Invocation& invocation) const
{
    if (mainwindow::Tproperties::of(c).isWithdrawn(panel, invocation.section, invocation.item))
        return;
    const auto p = panels_.constFind(panel);
    if (p == panels_.constEnd())
        return;
    if (p->start)
        p->start(c, invocation);
    try {
        if (const ItemRun* run = find(panel, invocation.section, invocation.item))
            (*run)(c, invocation);
    } catch (...) {
        // A list that could not be read is shown empty: its caption follows it all the same.
        if (p->finish)
            p->finish(c, invocation);
        throw;
    }
    if (p->finish)
        p->finish(c, invocation);
}

QString panelHandler(int panel)
{
    namespace p = mainwindow::panel;
    static const QHash<int, int> toolPanel {{p::Sales, 6}, {p::Listings, 3}, {p::Appraisals, 5}, {p::Properties, 1},
        {p::Owners, 2}, {p::Buyers, 9}, {p::Contacts, 4}, {p::HotProperty, 11}, {p::Management, 8}, {p::LoadData, 10},
        {p::Tasks, 7}};
    return QStringLiteral("AdvToolPanel%1ItemClick").arg(toolPanel.value(panel));
}

} // namespace q::navigation
