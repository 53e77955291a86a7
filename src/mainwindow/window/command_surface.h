#pragma once
// The command surface of the main window as data: the three main menus, the pop-up menus of the drop-down
// buttons, the five toolbars and the eleven navigation panels with their tool panels. The window builds its
// widgets from these declarations and names every command in Commands.
#include "platform/ui/tool_panel.h"

#include <QList>
#include <QString>

namespace q::mainwindow {

struct MenuEntry {
    QString name; // objectName; made from the handler and Tag when empty
    QString caption;
    QString handler; // empty for a heading or a sub-menu
    int tag = 0;
    QString icon; // a theme icon
    QString hint;
    QList<MenuEntry> entries; // a sub-menu when not empty
    bool separator = false;
    bool disabled = false; // a heading that runs nothing
};

MenuEntry entry(const char* name, const char* caption, const char* handler, int tag = 0, const char* icon = nullptr);
MenuEntry separator(const char* name = nullptr);
MenuEntry submenu(const char* name, const char* caption, QList<MenuEntry> entries, const char* handler = nullptr);

// The top-level menus of each main menu, in order.
enum class WindowMenu { Main, Task, Contacts };
QList<MenuEntry> windowMenu(WindowMenu which);
// The pop-up menus of the drop-down buttons, by name (`WebMenu` ...).
QList<MenuEntry> popupMenu(const QString& name);
QStringList popupMenuNames();

struct ToolButton {
    QString name;
    QString caption; // empty for a glyph-only button
    QString hint;
    QString handler; // empty for a drop-down button, a separator or a navigator
    int tag = 0;
    QString icon;
    QString menu; // the pop-up menu a drop-down button opens
    bool separator = false;
    int navigator = -1; // 0 first, 1 prior, 2 next, 3 last
    bool radio = false; // one of the period buttons
    QString badge; // the number of days or months a period button's picture shows
    bool hidden = false; // hidden in the form
};

struct ToolBarDecl {
    QString name;
    QList<ToolButton> buttons;
};
QList<ToolBarDecl> toolBars();

struct NavPanelDecl {
    QString caption;
    QString icon;
    QString toolPanel; // objectName of the tool panel
    QString handler; // where its item clicks go
    QList<ui::ToolSection> sections;
};
QList<NavPanelDecl> navigationPanels();

// The sixteen "Edit standard letters" entries: Tag, caption, template under the data root.
struct StandardLetter {
    int tag;
    QString caption;
    QString templatePath;
};
QList<StandardLetter> standardLetters();

} // namespace q::mainwindow
