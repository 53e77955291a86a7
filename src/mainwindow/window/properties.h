#pragma once
// The main window `Tproperties`: a frame of menus, toolbars, the navigation bar, the list panels, the detail
// panel and the status strip. Its data sets, current list and tag set are objects of their own (MainData,
// CurrentList, TagSet); its commands are named in Commands, where the folders connect their handlers.
#include "foundation/session.h"
#include "mainwindow/commands.h"
#include "mainwindow/lists/list_kind.h"
#include "mainwindow/main_context.h"
#include "mainwindow/window/command_surface.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QSplitter;
class QStackedWidget;
class QToolBar;

namespace q::foundation {
class StartupScreen;
}
namespace q::ui {
class LetterBar;
class ListPanel;
class NavigationBar;
class ToolPanel;
} // namespace q::ui

namespace q::mainwindow {

class CurrentList;
class ListGrid;
class MainData;
class NavigatorButtons;
class TagSet;

// The window caption: "Quandrel", or "Quandrel [user]" while a user is logged in.
QString mainCaption(const QString& userName);

// The panels of the centre, by their component names.
enum class CentrePanel { Properties, Appraisals, Owners, Contacts, Tasks, Message };

class Tproperties : public QMainWindow {
    Q_OBJECT
public:
    // Chooses the branch and logs the user in, with the main window as owner of its dialogs; false ends the
    // program.
    using SignIn = std::function<bool(QWidget*)>;

    // The start-up window shows the creation's progress and is closed and freed when this window is first shown.
    Tproperties(foundation::Session& session, foundation::StartupScreen* startup, QWidget* startupWindow);
    ~Tproperties() override;

    // Tproperties.Formcreate: the sign-in, then the data sets, the lists and today's tasks. False when the
    // sign-in failed: the window is not to be shown, and the program ends.
    bool Formcreate(const SignIn& signIn);

    // What the folders' install functions are given; valid after Formcreate.
    MainContext& context();
    Commands& commands() { return commands_; }
    MainData& data() const { return *data_; }
    CurrentList& lists() const { return *lists_; }
    TagSet& tags() const { return *tags_; }

    QAction* exitAction() const;
    ui::NavigationBar* navigationBar() const { return navBar_; }
    ui::ToolPanel* toolPanel(int panel) const { return toolPanels_.value(panel); }
    QToolBar* toolBar(const QString& name) const;
    QMenu* menu(const QString& name) const;
    ListGrid* grid(ListKind kind) const;
    ui::ListPanel* centrePanel(CentrePanel panel) const;
    // The detail panel `AdvPanel3`; its pages are built by the detail pages.
    ui::ListPanel* detailPanel() const { return details_; }

    // Makes one of the three main menus the window's menu.
    void setWindowMenu(WindowMenu menu);
    WindowMenu windowMenu() const { return windowMenu_; }
    // Brings a centre panel to the front with a caption.
    void bringToFront(CentrePanel panel, const QString& caption);
    CentrePanel frontPanel() const { return front_; }
    // The status strip: ProgressCaption and ProgressBar2 (ItemsCount follows the current list).
    void showProgress(const QString& caption, int percent);

protected:
    void showEvent(QShowEvent* event) override; // FormShow
    void closeEvent(QCloseEvent* event) override; // FormClose

private:
    void setStatus(const QString& text);
    void buildMenus();
    void buildMenu(QMenu* menu, const QList<MenuEntry>& entries, const QString& suffix);
    void buildToolBars();
    void buildNavigationBar();
    void buildCentre();
    void panelActivated(int left, int entered);

    foundation::Session& s_;
    foundation::StartupScreen* startup_;
    QPointer<QWidget> startupWindow_;
    Commands commands_;
    std::unique_ptr<MainData> data_;
    std::unique_ptr<TagSet> tags_;
    std::unique_ptr<CurrentList> lists_;
    ReportPeriod period_;
    std::unique_ptr<MainContext> context_;

    QHash<QString, QMenu*> menus_;
    QHash<WindowMenu, QList<QAction*>> topMenus_;
    WindowMenu windowMenu_ = WindowMenu::Task;
    QHash<QString, QToolBar*> toolBars_;
    QList<NavigatorButtons*> navigators_;
    ui::NavigationBar* navBar_ = nullptr;
    QList<ui::ToolPanel*> toolPanels_;
    QSplitter* split_ = nullptr;
    QStackedWidget* centre_ = nullptr;
    QHash<CentrePanel, ui::ListPanel*> panels_;
    QHash<ListKind, ListGrid*> grids_;
    ui::ListPanel* details_ = nullptr;
    CentrePanel front_ = CentrePanel::Tasks;
    QLabel* progressCaption_ = nullptr;
    QLabel* itemsCount_ = nullptr;
    QProgressBar* progress2_ = nullptr;
    QProgressBar* progress1_ = nullptr;
};

} // namespace q::mainwindow
