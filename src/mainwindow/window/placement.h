#pragma once
// Where windows open: centred over a part of the main window (its central area or its list panel), as a person
// expects a window that works on what that part shows, and always whole on the screen.
class QWidget;

class QRect;

namespace q::mainwindow {

struct MainContext;

// Moves the window so that its middle is over the middle of the area; nothing when the area is not shown.
void centreOver(QWidget* window, const QWidget* area);
// The frame moved, as little as it takes, to stand whole on the screen of the area (or as whole as it can).
QRect onScreen(QRect frame, const QWidget* area);

// The main window's central area (`AdvPanelMain`), and the list panel in front; the main window itself when the
// context has no frame, and null without a window (tests without a screen).
QWidget* mainArea(const mainwindow::MainContext& c);
QWidget* listArea(const mainwindow::MainContext& c);

} // namespace q::mainwindow
