#include "navigation/matching/match_views.h"

#include "mainwindow/lists/current_list.h"
#include "mainwindow/lists/list_grid.h"
#include "mainwindow/pages/page_hooks.h"
#include "mainwindow/window/properties.h"
#include "platform/ui/list_panel.h"

#include <QToolBar>

namespace q::navigation {

using mainwindow::CentrePanel;
using mainwindow::ListKind;
using mainwindow::Navigator;
using mainwindow::Tproperties;

namespace {

void showBars(Tproperties& w, const char* shown, std::initializer_list<const char*> hidden)
{
    w.toolBar(QString::fromLatin1(shown))->setVisible(true);
    for (const char* bar : hidden)
        w.toolBar(QString::fromLatin1(bar))->setVisible(false);
}

void showMenus(mainwindow::Commands& k, std::initializer_list<const char*> names, bool shown)
{
    for (const char* n : names)
        k.setShown(QString::fromLatin1(n), shown);
}

// The list's panel in front with its close button, the caption of the view, and no detail pages.
void front(mainwindow::MainContext& c, CentrePanel panel, ListKind kind, const QString& title)
{
    Tproperties& w = Tproperties::of(c);
    ui::ListPanel* p = w.centrePanel(panel);
    p->setCloseButtonVisible(true);
    p->setSizeButtonVisible(false);
    c.lists.setCaption(kind, title);
    w.bringToFront(panel, title);
    mainwindow::hideDetails(c);
    w.detailPanel()->hide();
}

} // namespace

MatchState& matchState(mainwindow::MainContext& c)
{
    Tproperties& w = Tproperties::of(c);
    auto* state = w.findChild<MatchState*>(QStringLiteral("MatchState"), Qt::FindDirectChildrenOnly);
    if (!state) {
        state = new MatchState(&w);
        state->setObjectName(QStringLiteral("MatchState"));
    }
    return *state;
}

void showMatchedBuyers(mainwindow::MainContext& c, const QString& title, ListKind back)
{
    Tproperties& w = Tproperties::of(c);
    // The matched buyers are the current list and the list of the toolbar's navigator.
    c.lists.makeCurrent(ListKind::Contacts, Navigator::MatchedBuyers);
    showBars(w, "MatchBuyersToolBar", {"FunctionToolBar", "TaskToolBar", "MatchPropertyToolBar", "PeriodToolBar"});
    showMenus(c.commands, {"Edit", "Print", "tools"}, false);
    showMenus(c.commands, {"Printb"}, true);
    w.setBuyerListReturn(back);
    front(c, CentrePanel::Contacts, ListKind::Contacts, title);
    mainwindow::setContactPageCaption(c, QStringLiteral("Contact details"));
}

void showMatchedProperties(mainwindow::MainContext& c, ListKind kind, const QString& title)
{
    Tproperties& w = Tproperties::of(c);
    c.lists.makeCurrent(kind, Navigator::MatchedProperties);
    showBars(w, "MatchPropertyToolBar", {"FunctionToolBar", "TaskToolBar", "MatchBuyersToolBar", "PeriodToolBar"});
    showMenus(c.commands, {"Editc", "Findc", "Printc", "Toolsc"}, false);
    showMenus(c.commands, {"Printp1"}, true);
    // A row marked in the view is tagged by its property ID.
    w.grid(kind)->setTag(2);
    front(c, kind == ListKind::Appraisals ? CentrePanel::Appraisals : CentrePanel::Properties, kind, title);
}

} // namespace q::navigation
