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

// The icon of the theme by its name, with a fallback from the style.
QIcon themeIcon(const QString& name);

} // namespace q::ui
