#pragma once
// The application object of every program: one look, and one guard for an error that escapes a command.
#include <QApplication>

namespace q::ui {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv, const QString& name);
    bool notify(QObject* receiver, QEvent* event) override;

    // The program's style: one palette, the icon theme, even spacing.
    static void applyStyle();
};

// The hourglass for as long as it lives, back to normal however the work ends.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// The arrow while a person answers in the middle of work that shows the hourglass; the hourglass again after.
class ArrowWhileAsking {
public:
    ArrowWhileAsking() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~ArrowWhileAsking() { QApplication::restoreOverrideCursor(); }
    ArrowWhileAsking(const ArrowWhileAsking&) = delete;
    ArrowWhileAsking& operator=(const ArrowWhileAsking&) = delete;
};

// Places a window in the middle of the screen it is on (of the primary screen before it is shown), at the size it
// was given, or else at the size its layout asks for.
void centreOnScreen(QWidget* window);

// The icon of the theme by its name; a null icon where the theme has none.
QIcon themeIcon(const QString& name);

} // namespace q::ui
