#pragma once
// Parts that the windows of this folder build alike: their menus, menu items that run a command under the error
// guard, named boxes and buttons, the navigator over a data set's rows, and the save that closes a window.
#include <functional>

class QAction;
class QDialog;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QWidget;

namespace q::db {
class DataSet;
}

namespace q::contacts_diary {

// A menu of the bar; the menu and the bar's item for it both carry the name.
QMenu* menuOf(QMenuBar* bar, const char* name, const char* caption);

// An item of a menu (or a tool bar) with its name, caption and theme icon; choosing it runs the command, and an
// error that escapes it is shown over the window.
QAction* menuItem(
    QWidget* menu, QWidget* window, const char* name, const char* caption, const char* icon, std::function<void()> run);
template <class Window>
QAction* menuItem(
    QWidget* menu, Window* window, const char* name, const char* caption, const char* icon, void (Window::*run)())
{
    return menuItem(menu, window, name, caption, icon, std::function<void()>([window, run] { (window->*run)(); }));
}

// A line box with its name and, where given, its hint.
QLineEdit* namedBox(const char* name, const char* hint = nullptr);
// A push button with its name, caption and theme icon.
QPushButton* namedButton(const char* name, const char* caption, const char* icon);

// The buttons first, prior, next and last over the rows of a data set, named name + ".first" and so on, with their
// hints. `before` runs ahead of each move (to save what is typed), `after` behind it.
struct NavigatorHints {
    const char *first, *prior, *next, *last;
};
QWidget* recordNavigator(const char* name, db::DataSet& rows, const NavigatorHints& hints, QWidget* window,
    std::function<void()> before, std::function<void()> after = {});

// "Save && exit": the save under the error guard with the hourglass; the window closes (accepted) only when it went
// through, otherwise it stays open with what was typed. Answers whether it saved.
bool saveAndClose(QDialog* window, const std::function<void()>& save);

} // namespace q::contacts_diary
