#include "navigation/panels/period_panel.h"

#include "contacts_diary/register/activity_register.h"
#include "mainwindow/window/panel_switch.h"
#include "mainwindow/window/properties.h"
#include "navigation/panels/period_lists.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/tool_panel.h"

namespace q::navigation {

using mainwindow::CentrePanel;
using mainwindow::Tproperties;

namespace {

CentrePanel centreOf(ListKind list)
{
    return list == ListKind::Appraisals ? CentrePanel::Appraisals : CentrePanel::Properties;
}

} // namespace

PanelRules periodRules(int panel, ListKind list)
{
    PanelRules rules;
    rules.panel = panel;
    rules.list = list;
    rules.afterCancel = PanelRules::Then::Stay;
    rules.afterEmpty = PanelRules::Then::Stay;
    rules.captionSuffix = [list](MainContext& c) { return periodSuffix(c.lists.caption(list)); };
    rules.beforeFill = [panel, list](MainContext& c) {
        Tproperties& w = Tproperties::of(c);
        w.panelSwitch().leaveMatchView(panel);
        w.bringToFront(centreOf(list));
    };
    return rules;
}

void showListCaption(MainContext& c, ListKind list)
{
    Tproperties::of(c).centrePanel(centreOf(list))->setCaption(c.lists.caption(list));
}

void addActivityRegister(PanelTable& table, int panel, int section)
{
    table.add(panel, section, 0, [](MainContext& c, const Invocation&) {
        c.lists.setCaption(ListKind::Properties, withoutPeriod(c.lists.caption(ListKind::Properties)));
        contacts_diary::HomeOpen(c);
    });
}

void addRepresentatives(PanelTable& table, const PanelRules& rules, int section, RepresentativeStatement statement)
{
    table.addSection(rules.panel, section, [rules, section, statement](MainContext& c, const Invocation& i) {
        const Value repId = Tproperties::of(c).panelSwitch().representativeOf(rules.panel, i.item);
        if (repId.isNull())
            return;
        const QString caption = Tproperties::of(c).toolPanel(rules.panel)->itemCaption(section, i.item);
        Find find;
        find.section = section;
        find.item = i.item;
        find.caption = [caption](const Answer&) { return caption; };
        find.statement = [statement, repId](MainContext& c, const Answer&) { return statement(c, repId); };
        runFind(c, rules, find);
    });
}

} // namespace q::navigation
