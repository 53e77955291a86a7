#pragma once
// The main window: menus, the status bar and, as the other folders install them, the panels. This file is its
// frame: creation with the sign-in, the first showing, and the close.
#include "foundation/session.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>

class QAction;

namespace q::foundation {
class StartupScreen;
}

namespace q::mainwindow {

// The window caption: "Quandrel", or "Quandrel [user]" while a user is logged in.
QString mainCaption(const QString& userName);

class Tproperties : public QMainWindow {
    Q_OBJECT
public:
    // Chooses the branch and logs the user in, with the main window as owner of its dialogs; false ends the
    // program.
    using SignIn = std::function<bool(QWidget*)>;

    // The start-up window shows the creation's progress and is closed and freed when this window is first shown.
    Tproperties(foundation::Session& session, foundation::StartupScreen* startup, QWidget* startupWindow);

    // Tproperties.Formcreate: the sign-in and the caption. False when the sign-in failed: the window is not to be
    // shown, and the program ends.
    bool Formcreate(const SignIn& signIn);

    QAction* exitAction() const { return close1_; }

protected:
    void showEvent(QShowEvent* event) override; // FormShow
    void closeEvent(QCloseEvent* event) override; // FormClose

private:
    void setStatus(const QString& text);

    foundation::Session& s_;
    foundation::StartupScreen* startup_;
    QPointer<QWidget> startupWindow_;
    QAction* close1_;
};

} // namespace q::mainwindow
