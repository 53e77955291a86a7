#include "mainwindow/window/panel_switch.h"

#include "foundation/text/names.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/access.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/lists/default_lists.h"
#include "mainwindow/lists/list_grid.h"
#include "mainwindow/lists/task_list.h"
#include "mainwindow/pages/page_hooks.h"
#include "mainwindow/window/properties.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/ui/application.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/prompts.h"
#include "platform/ui/tool_panel.h"

#include <QAction>
#include <QApplication>
#include <QToolBar>

namespace q::mainwindow {

namespace {

// How a panel sets a button of `FunctionToolBar`.
enum class Show {
    Unchanged,
    Shown,
    Hidden,
    IfTag, // shown while its Tag is not 0, else left as it is
    HiddenIfTag, // hidden while its Tag is not 0, else left as it is (it is hidden already)
};

// The buttons that the panels show and hide, in the order of the rows below.
const char* const switchedButtons[] = {"TBback", "TBtaxmap", "TBphone", "TBweb", "TBexpenditure", "TBcma",
    "TBactionplans", "TBlink", "TBPicGallery", "TBsep4"};

struct FunctionButtons {
    Show show[10];
    int linkTag; // the mode of "Link": 0 from the current property, 1 from the current buyer; -1 leaves it
};

FunctionButtons functionButtons(int panel)
{
    using enum Show;
    switch (panel) {
    case LoadDataPanel: // the toolbar stays hidden
        return {{Hidden, Hidden, Shown, Hidden, Hidden, Hidden, Hidden, Hidden, Hidden, Unchanged}, -1};
    case ManagementPanel:
        return {{Hidden, Hidden, Hidden, Hidden, Hidden, Hidden, Hidden, Hidden, Hidden, Unchanged}, -1};
    case SalesPanel:
    case AppraisalsPanel:
        return {{Shown, IfTag, IfTag, IfTag, IfTag, Hidden, Shown, Shown, Hidden, Shown}, 0};
    case ListingsPanel:
        return {{Shown, IfTag, IfTag, IfTag, IfTag, Hidden, Shown, Shown, Shown, Shown}, 0};
    case PropertiesPanel:
        return {{Shown, IfTag, IfTag, IfTag, IfTag, IfTag, Shown, Hidden, Hidden, Shown}, -1};
    case OwnersPanel:
    case ContactsPanel:
        return {{Hidden, Hidden, Hidden, Hidden, Hidden, Hidden, Shown, Hidden, Hidden, Hidden}, -1};
    case BuyersPanel:
        return {{Hidden, Hidden, Hidden, Hidden, Hidden, Hidden, Shown, Shown, Hidden, Hidden}, 1};
    case HotPropertyPanel:
        return {{Hidden, IfTag, IfTag, IfTag, HiddenIfTag, Hidden, Shown, Hidden, Hidden, Shown}, 0};
    default: // Tasks: the toolbar is hidden, and the picture gallery of the period bar with it
        return {
            {Unchanged, Unchanged, Unchanged, Unchanged, Unchanged, Unchanged, Unchanged, Unchanged, Hidden, Unchanged},
            -1};
    }
}

// A section of representatives: its position in its panel, and whether the client restriction keeps it to the
// user's own representative.
struct RepSection {
    int section;
    bool restricted;
};

std::optional<RepSection> repSection(int panel)
{
    switch (panel) {
    case SalesPanel:
    case ListingsPanel:
        return RepSection {5, false};
    case AppraisalsPanel:
        return RepSection {3, true};
    case OwnersPanel:
    case ContactsPanel:
        return RepSection {1, true};
    case BuyersPanel:
        return RepSection {2, true};
    default:
        return std::nullopt;
    }
}

using ui::BusyCursor;

} // namespace

PanelSwitch::PanelSwitch(Tproperties& window) : w_(window)
{
}

void PanelSwitch::AdvNavBar1PanelActivate(int left, int entered)
{
    QString error;
    {
        BusyCursor busy;
        auto attempt = [&error](const std::function<void()>& step) {
            try {
                step();
            } catch (const std::exception& e) {
                if (error.isEmpty())
                    error = messageOf(e);
            }
        };
        w_.resetDoubleClicks();
        for (ListKind k : {ListKind::Properties, ListKind::Appraisals})
            if (ListGrid* g = w_.grid(k))
                g->setTag(0);
        if (w_.search_) {
            w_.commands_.action(QStringLiteral("TBback"))->setEnabled(false);
            delete w_.search_.data();
        }
        attempt([&] { leave(left); });
        for (CentrePanel p : {CentrePanel::Properties, CentrePanel::Appraisals, CentrePanel::Contacts})
            if (ui::ListPanel* panel = w_.centrePanel(p)) {
                panel->setCloseButtonVisible(false);
                panel->setSizeButtonVisible(true);
            }
        // Menus, toolbars and the centre first: whatever the lists do, the window is in the new panel's mode.
        applySurface(entered);
        attempt([&] { fillDefaultList(entered); });
    }
    if (!error.isEmpty())
        ui::showError(&w_, error);
}

void PanelSwitch::leave(int left)
{
    std::optional<ListKind> grid;
    switch (left) {
    case BuyersPanel:
    case ContactsPanel:
        grid = ListKind::Contacts;
        break;
    case OwnersPanel:
        grid = ListKind::Owners;
        break;
    case ManagementPanel:
    case SalesPanel:
    case ListingsPanel:
    case PropertiesPanel:
    case HotPropertyPanel:
        grid = ListKind::Properties;
        break;
    case AppraisalsPanel:
        grid = ListKind::Appraisals;
        break;
    default: // Tasks and Load data have no tags
        break;
    }
    if (grid)
        if (ListGrid* g = w_.grid(*grid))
            g->removeTags();
    MainContext& c = w_.context();
    hideDetails(c);
    w_.detailPanel()->hide();
}

void PanelSwitch::leaveMatchView(int panel)
{
    QAction* pressed = nullptr;
    for (QAction* a : w_.toolBar(QStringLiteral("PeriodToolBar"))->actions())
        if (a->isCheckable() && a->isChecked())
            pressed = a;
    applyMenus(panel);
    applyToolBars(panel);
    applyFunctionButtons(panel);
    if (pressed)
        pressed->setChecked(true);
    for (CentrePanel p : {CentrePanel::Properties, CentrePanel::Appraisals, CentrePanel::Contacts})
        w_.centrePanel(p)->setCloseButtonVisible(false);
    w_.resetDoubleClicks();
}

void PanelSwitch::applySurface(int entered)
{
    applyMenus(entered);
    applyToolBars(entered);
    applyFunctionButtons(entered);
    applyCentre(entered);
}

void PanelSwitch::applyMenus(int entered)
{
    Commands& cmd = w_.commands_;
    auto show = [&cmd](std::initializer_list<const char*> names, bool shown) {
        for (const char* n : names)
            cmd.setShown(QString::fromLatin1(n), shown);
    };
    auto caption = [&cmd](const char* name, const char* text) {
        cmd.action(QString::fromLatin1(name))->setText(QString::fromUtf8(text));
    };
    const std::initializer_list<const char*> reports {"sr1", "pr1", "appreport", "lr1", "Sar1", "Rer1", "Ad1", "N2"};
    switch (entered) {
    case TasksPanel:
        w_.setWindowMenu(WindowMenu::Task);
        break;
    case LoadDataPanel:
        w_.setWindowMenu(WindowMenu::Main);
        show({"Edit", "Print", "tools", "Printb"}, false);
        show({"File1", "Systemsetup3", "Print1"}, true);
        break;
    case ManagementPanel:
        w_.setWindowMenu(WindowMenu::Main);
        show({"Edit", "Print", "tools", "Printb", "Systemsetup3", "Print1"}, false);
        break;
    case SalesPanel:
    case ListingsPanel:
    case AppraisalsPanel:
    case PropertiesPanel:
    case HotPropertyPanel:
        w_.setWindowMenu(WindowMenu::Main);
        show({"Systemsetup3", "Print1", "Printb"}, false);
        show({"File1", "Edit", "Print", "tools"}, true);
        show(reports, entered != HotPropertyPanel);
        show({"N14"}, entered == ListingsPanel || entered == AppraisalsPanel);
        break;
    case OwnersPanel:
    case BuyersPanel:
    case ContactsPanel:
        w_.setWindowMenu(WindowMenu::Contacts);
        show({"Printp1"}, false);
        show({"File3", "Editc", "Findc", "Printc", "Toolsc"}, true);
        show({"Menuitem38"}, entered != OwnersPanel);
        show({"N16"}, entered == BuyersPanel);
        if (entered == OwnersPanel) {
            caption("MenuItem35", "Add a property and owner");
            caption("MenuItem36", "Delete owner");
            caption("MenuItem37", "Delete duplicate owners");
            caption("Menuitem39", "Correct spelling of owners name");
        } else if (entered == BuyersPanel) {
            caption("MenuItem35", "Add a buyer");
            caption("MenuItem36", "Delete buyer");
            caption("MenuItem37", "Delete duplicate buyers");
            caption("Menuitem38", "Delete buyers for whom no one is responsible");
            caption("Menuitem39", "Correct spelling of buyers name");
            caption("MenuItem132", "Buyers With an email address");
            caption("MenuItem133", "Buyers Without an email address");
        } else {
            caption("MenuItem35", "Add a contact");
            caption("MenuItem36", "Delete contact");
            caption("MenuItem37", "Delete duplicate contacts");
            caption("Menuitem38", "Delete contacts for whom no one is responsible");
            caption("Menuitem39", "Correct spelling of contacts name");
            caption("MenuItem132", "Contacts With an email address");
            caption("MenuItem133", "Contacts Without an email address");
        }
        break;
    default:
        break;
    }
}

void PanelSwitch::applyToolBars(int entered)
{
    const bool function = entered >= SalesPanel;
    const bool period
        = entered == TasksPanel || entered == SalesPanel || entered == ListingsPanel || entered == AppraisalsPanel;
    w_.toolBar(QStringLiteral("FunctionToolBar"))->setVisible(function);
    w_.toolBar(QStringLiteral("TaskToolBar"))->setVisible(entered == TasksPanel);
    w_.toolBar(QStringLiteral("PeriodToolBar"))->setVisible(period);
    w_.toolBar(QStringLiteral("MatchBuyersToolBar"))->setVisible(false);
    w_.toolBar(QStringLiteral("MatchPropertyToolBar"))->setVisible(false);
    if (!period)
        return;
    Commands& cmd = w_.commands_;
    auto show = [&cmd](std::initializer_list<const char*> names, bool shown) {
        for (const char* n : names)
            cmd.setShown(QString::fromLatin1(n), shown);
    };
    const bool tasks = entered == TasksPanel;
    const bool allDates = entered != SalesPanel;
    show({"AllDates", "AdvToolBarSeparator9"}, allDates);
    show({"pastmonth", "pastWeek", "AdvToolBarSeparator11"}, tasks);
    const char* pressed = tasks ? "Today" : entered == SalesPanel ? "ThreeMonths" : "AllDates";
    cmd.action(QString::fromLatin1(pressed))->setChecked(true);
}

void PanelSwitch::applyFunctionButtons(int entered)
{
    Commands& cmd = w_.commands_;
    const FunctionButtons b = functionButtons(entered);
    for (int i = 0; i < 10; ++i) {
        const QString name = QString::fromLatin1(switchedButtons[i]);
        const bool tagged = Commands::tagOf(cmd.action(name)) != 0;
        switch (b.show[i]) {
        case Show::Unchanged:
            break;
        case Show::Shown:
            cmd.setShown(name, true);
            break;
        case Show::Hidden:
            cmd.setShown(name, false);
            break;
        case Show::IfTag:
            if (tagged)
                cmd.setShown(name, true);
            break;
        case Show::HiddenIfTag:
            if (tagged)
                cmd.setShown(name, false);
            break;
        }
    }
    if (b.linkTag >= 0)
        Commands::setTag(cmd.action(QStringLiteral("TBlink")), b.linkTag);
    // The key-property button is there whenever the toolbar is; only a sales list of the Management panel hides it.
    cmd.setShown(QStringLiteral("TBKeyProp"), true);
    // "Back" returns to the advanced search window, which no panel keeps.
    cmd.action(QStringLiteral("TBback"))->setEnabled(false);
}

void PanelSwitch::applyCentre(int entered)
{
    MainContext& c = w_.context();
    const QString option = QStringLiteral("Select an option .......");
    const QString search = QStringLiteral("Select a search .......");
    auto closeLists = [&c] { c.lists.closeLists(); };
    switch (entered) {
    case TasksPanel:
        w_.centrePanel(CentrePanel::Properties)->setCaption({});
        w_.centrePanel(CentrePanel::Contacts)->setCaption({});
        w_.bringToFront(CentrePanel::Tasks, QStringLiteral("Tasks - Today"));
        setContactPageCaption(c, QStringLiteral("Contact details"));
        break;
    case LoadDataPanel:
        closeLists();
        w_.showMessagePanel(QStringLiteral("Load data"), option);
        break;
    case ManagementPanel:
        closeLists();
        w_.showMessagePanel(QStringLiteral("Management"), option);
        break;
    case SalesPanel:
        w_.bringToFront(CentrePanel::Properties, QStringLiteral("Sales - Past Three Months"));
        setContactPageCaption(c, QStringLiteral("Owner details"));
        break;
    case ListingsPanel:
        w_.bringToFront(CentrePanel::Properties, QStringLiteral("Listings"));
        setContactPageCaption(c, QStringLiteral("Owner details"));
        break;
    case AppraisalsPanel:
        w_.bringToFront(CentrePanel::Appraisals, QStringLiteral("Appraisals"));
        setContactPageCaption(c, QStringLiteral("Owner details"));
        break;
    case PropertiesPanel:
        closeLists();
        w_.centrePanel(CentrePanel::Properties)->setCaption(QStringLiteral("Properties"));
        w_.showMessagePanel(QStringLiteral("Properties"), search);
        setContactPageCaption(c, QStringLiteral("Owner details"));
        break;
    case OwnersPanel:
        closeLists();
        w_.showMessagePanel(QStringLiteral("Owners"), search);
        setContactPageCaption(c, QStringLiteral("Owner details"));
        break;
    case BuyersPanel:
        w_.bringToFront(CentrePanel::Contacts, QStringLiteral("Buyers"));
        setContactPageCaption(c, QStringLiteral("Contact details"));
        break;
    case ContactsPanel:
        w_.bringToFront(CentrePanel::Contacts, QStringLiteral("Contacts"));
        setContactPageCaption(c, QStringLiteral("Contact details"));
        break;
    case HotPropertyPanel:
        closeLists();
        w_.centrePanel(CentrePanel::Properties)->setCaption(QStringLiteral("Hot Property"));
        w_.showMessagePanel(QStringLiteral("Hot Property"), search);
        setContactPageCaption(c, QStringLiteral("Owner details"));
        break;
    default:
        break;
    }
}

void PanelSwitch::fillDefaultList(int entered)
{
    MainContext& c = w_.context();
    // A list that cannot be read leaves that list empty and current, not the one shown before.
    auto fill = [&c](ListKind kind, const std::function<int(MainContext&)>& list) {
        try {
            list(c);
        } catch (...) {
            c.lists.showNothing(kind);
            throw;
        }
    };
    if (entered == TasksPanel) {
        rebuildTaskOwners();
        showTaskList();
        return;
    }
    if (repSection(entered))
        rebuildRepresentatives(entered);
    switch (entered) {
    case SalesPanel:
        fill(ListKind::Properties, Sales3Months);
        break;
    case ListingsPanel:
        fill(ListKind::Properties, ALLListings);
        break;
    case AppraisalsPanel:
        fill(ListKind::Appraisals, Allappraisals);
        break;
    case BuyersPanel:
        fill(ListKind::Contacts, AllBuyers);
        showActivityCaption(c);
        break;
    case ContactsPanel:
        fill(ListKind::Contacts, AllContacts);
        showActivityCaption(c);
        break;
    default:
        break;
    }
}

void PanelSwitch::showTaskList()
{
    MainContext& c = w_.context();
    // Today's tasks, completed ones listed, and the person tables follow the list.
    c.commands.action(QStringLiteral("ViewCompleted1"))->setText(QStringLiteral("Hide completed tasks"));
    const QDateTime now = q::now();
    ListFill fill {ListKind::Tasks, taskListStatement(todaysTasks(c.session, now)), QStringLiteral("Tasks - Today")};
    fill.taskBindingFollowsList = true;
    try {
        c.lists.show(fill);
    } catch (...) {
        c.lists.showNothing(ListKind::Tasks);
        throw;
    }
    showActivityCaption(c);
    setContactPageCaption(c, QStringLiteral("Contact details"));
    w_.bringToFront(CentrePanel::Tasks, QStringLiteral("Tasks - Today"));
}

QList<PanelSwitch::Representative> PanelSwitch::representatives(bool restricted) const
{
    db::Query& reps = w_.data().QueryOurReps;
    // Read again: a representative added or removed meanwhile shows now.
    if (reps.isOpen())
        reps.refresh();
    else
        reps.open();
    const Value own = restrictedRep(w_.context().session);
    QList<Representative> out;
    for (int r = 0; r < reps.recordCount(); ++r) {
        const Value id = reps.valueAt(r, QStringLiteral("REPID"));
        if (restricted && !(id == own))
            continue;
        out.append({id, foundation::ProperCase(reps.valueAt(r, QStringLiteral("REP")).toText())});
    }
    return out;
}

void PanelSwitch::rebuildRepresentatives(int panel)
{
    const std::optional<RepSection> where = repSection(panel);
    ui::ToolPanel* tools = w_.toolPanel(panel);
    if (!where || !tools)
        return;
    const bool restricted = where->restricted && isRestricted(w_.context().session);
    QList<Value> ids;
    tools->clearItems(where->section);
    for (const Representative& r : representatives(restricted)) {
        tools->addItem(where->section, ui::ToolItem(r.caption));
        ids.append(r.repId);
    }
    repIds_.insert(panel, ids);
    // Every name: the section opens at the user's hand. The user's own name alone: it shows.
    tools->setCollapsed(where->section, !restricted);
}

void PanelSwitch::rebuildTaskOwners()
{
    ui::ToolPanel* tools = w_.toolPanel(TasksPanel);
    const bool restricted = isRestricted(w_.context().session);
    tools->clearItems(0);
    tools->addItem(0, ui::ToolItem(QStringLiteral("Office")));
    tools->addItem(0, ui::ToolItem(QStringLiteral("Everyone"), {}, !restricted));
    ui::ToolItem line(QString(22, QLatin1Char('-')));
    line.line = true;
    tools->addItem(0, line);
    categories_ = {QStringLiteral("Office")};
    QList<Value> ids {Value(), Value(), Value()};
    for (const Representative& r : representatives(restricted)) {
        tools->addItem(0, ui::ToolItem(r.caption));
        categories_.append(r.caption);
        ids.append(r.repId);
    }
    repIds_.insert(TasksPanel, ids);
    tools->setCollapsed(0, false);
}

Value PanelSwitch::representativeOf(int panel, int item) const
{
    return repIds_.value(panel).value(item);
}

} // namespace q::mainwindow
