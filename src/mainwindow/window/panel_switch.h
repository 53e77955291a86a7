#pragma once
// The panel switch of the navigation bar: activating a panel puts the whole window into that panel's mode (its
// menu bar and menus, toolbars and buttons, the list in front with its caption and its default list), empties
// the tag set of the list that is left, closes the advanced search window and rebuilds the panel's section of
// representatives.
#include "platform/base/value.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace q::mainwindow {

class Tproperties;

// The panels of the navigation bar `AdvNavBar1`, by position.
enum NavPanel {
    TasksPanel = 0,
    LoadDataPanel = 1,
    ManagementPanel = 2,
    SalesPanel = 3,
    ListingsPanel = 4,
    AppraisalsPanel = 5,
    PropertiesPanel = 6,
    OwnersPanel = 7,
    BuyersPanel = 8,
    ContactsPanel = 9,
    HotPropertyPanel = 10,
};

class PanelSwitch {
public:
    explicit PanelSwitch(Tproperties& window);

    // Tproperties.AdvNavBar1PanelActivate: the panel left and the panel entered (the same one when a panel is
    // activated again). A switch is never refused. An error on the way is shown once; the window is then in the
    // entered panel's mode with that panel's list empty and current.
    void AdvNavBar1PanelActivate(int left, int entered);

    // Leaves a match view (the buyers of a property, the properties of a buyer) for the panel's own mode: its
    // menus, toolbars and buttons, the list panels without their close buttons, the lists' own double-clicks. The
    // lists keep their rows, and the period bar the period it shows.
    void leaveMatchView(int panel);

    // The Tasks panel's section "Tasks for ..": "Office", "Everyone", a line and the representatives of the
    // working branch; a restricted user gets "Everyone" disabled and only their own representative. Also the
    // task list's responsibility choices. Start-up builds it, and every activation of the Tasks panel.
    void rebuildTaskOwners();
    // The section of representatives of a panel (Sales, Listings, Appraisals, Owners, Buyers, Contacts): one
    // item per representative of the working branch, in name order, or the restricted user's own alone.
    void rebuildRepresentatives(int panel);

    // The REPID behind an item of a panel's section of representatives (for the Tasks panel, of its items from
    // the fourth on); null for any other item.
    Value representativeOf(int panel, int item) const;
    // The task list's responsibility choices: "Office", then the representatives' names.
    const QStringList& taskCategories() const { return categories_; }

private:
    struct Representative {
        Value repId;
        QString caption;
    };
    QList<Representative> representatives(bool restricted) const;
    void leave(int left);
    void applySurface(int entered);
    void applyMenus(int entered);
    void applyToolBars(int entered);
    void applyFunctionButtons(int entered);
    void applyCentre(int entered);
    void fillDefaultList(int entered);
    void showTaskList();

    Tproperties& w_;
    QHash<int, QList<Value>> repIds_; // by panel: the REPID of each item of its section of representatives
    QStringList categories_;
};

} // namespace q::mainwindow
