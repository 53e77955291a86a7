#pragma once
// The items of the finding panels' tool panels, by panel, section and item position. Each subject adds the items it
// owns (the finds of a panel, its matches, its searches); the panel's handler runs the panel's start and then the
// item at the clicked position. A position that nobody added does nothing.
#include "mainwindow/commands.h"
#include "mainwindow/main_context.h"

#include <QHash>

#include <functional>

namespace q::navigation {

using mainwindow::Invocation;
using mainwindow::MainContext;

// What a click runs; the invocation holds the section and item positions.
using ItemRun = std::function<void(MainContext&, const Invocation&)>;

class PanelTable {
public:
    // What every click on the panel does before its item (FindValue emptied, the tags cleared, the advanced search
    // window closed, as the panel has it).
    void setStart(int panel, ItemRun start);
    // What every click does after its item, whatever it did, also when it failed (the panels that refresh their
    // list's caption).
    void setFinish(int panel, ItemRun finish);
    // Where each item was added is kept for the index of commands (`notePlaces`).
    void add(int panel, int section, int item, ItemRun run, const char* file = __builtin_FILE(),
        int line = __builtin_LINE());
    // Every item of a section: the representatives' sections, whose items the panel switch makes.
    void addSection(
        int panel, int section, ItemRun run, const char* file = __builtin_FILE(), int line = __builtin_LINE());
    // Tells the commands where the panel's items were added, under the panel's handler.
    void notePlaces(mainwindow::Commands& commands, int panel, const QString& handler) const;

    bool has(int panel, int section, int item) const;
    // The panels that have items.
    QList<int> panels() const { return panels_.keys(); }
    // The panel's handler: start, the item, finish. Nothing for a section that an access rule withdrew.
    void click(MainContext& c, int panel, const Invocation& invocation) const;

private:
    struct Panel {
        ItemRun start, finish;
        QHash<QPair<int, int>, ItemRun> items;
        QHash<int, ItemRun> sections;
        struct Place {
            const char* file;
            int line;
        };
        QHash<QPair<int, int>, Place> places; // by (section, item), item -1 for a whole section
    };
    const ItemRun* find(int panel, int section, int item) const;
    QHash<int, Panel> panels_;
};

// The handler name of a panel's tool panel ("AdvToolPanel1ItemClick" for the Properties panel).
QString panelHandler(int panel);

} // namespace q::navigation
