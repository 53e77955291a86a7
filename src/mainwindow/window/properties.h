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
#include <QSet>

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
class PanelSwitch;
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

    // The frame that a command's context belongs to (its window).
    static Tproperties& of(const MainContext& c);

    // What the folders' install functions are given; valid after Formcreate over data.
    MainContext& context();
    bool hasData() const { return context_ != nullptr; }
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
    // Brings a centre panel to the front with a caption, or with the caption it has.
    void bringToFront(CentrePanel panel, const QString& caption);
    void bringToFront(CentrePanel panel);
    // Brings a list's panel to the front with the list's caption (after a fill that found rows).
    void bringListToFront(ListKind kind);
    // The message panel `AdvPanel5` in front: a caption and a centred line of text.
    void showMessagePanel(const QString& caption, const QString& text);
    CentrePanel frontPanel() const { return front_; }
    // The status strip: ProgressCaption and ProgressBar2 (ItemsCount follows the current list).
    void showProgress(const QString& caption, int percent);
    // QueryProgress: "Searching .." and the percentage while a list query reads its rows; the window paints
    // meanwhile but takes no clicks or keys, so that no command starts in the middle of a fill.
    void QueryProgress(int percent);

    // The panel switch of the navigation bar (AdvNavBar1PanelActivate and the representative sections).
    PanelSwitch& panelSwitch() const { return *switch_; }

    // What a double-click on a list grid opens. A panel switch and the returns from the match lists set them
    // back: the record's details (PropertyDetails, ContactDetails).
    void setDoubleClick(ListKind kind, std::function<void()> open);
    void resetDoubleClicks();

    // The advanced search window while it is open: "Back" (`TBback`) is enabled and gives it the focus; a panel
    // switch closes it. The window may close itself; it is then forgotten.
    void setSearchWindow(QWidget* window);
    QWidget* searchWindow() const { return search_; }
    // TBbackClick
    void TBbackClick();

    // The returns from a match list: the closed panel's close button (AdvPanel1Close, AdvPanel6Close back to
    // the contact list, AdvPanel0Close back to the property list).
    void AdvPanel1Close();
    void AdvPanel6Close();
    void AdvPanel0Close();
    // The list that closing the buyer list's panel returns to (AdvPanel0's Tag): the property list, or the
    // appraisal list after a match made from an appraisal. The matched-buyers view sets it.
    void setBuyerListReturn(ListKind kind) { buyerListReturn_ = kind; }
    ListKind buyerListReturn() const { return buyerListReturn_; }

    // An access rule takes a tool-panel section away: it is not drawn, and its items run nothing.
    void withdrawSection(int panel, int section);
    bool isSectionWithdrawn(int panel, int section) const { return withdrawnSections_.contains({panel, section}); }
    // An access rule takes one item away: it stays in sight, greyed, and runs nothing however it is reached.
    void withdrawItem(int panel, int section, int item);
    bool isWithdrawn(int panel, int section, int item) const
    {
        return isSectionWithdrawn(panel, section) || withdrawnItems_.contains({panel, {section, item}});
    }

protected:
    void showEvent(QShowEvent* event) override; // FormShow
    void closeEvent(QCloseEvent* event) override; // FormClose

private:
    friend class PanelSwitch;
    void setStatus(const QString& text);
    void buildMenus();
    void buildMenu(QMenu* menu, const QList<MenuEntry>& entries, const QString& suffix);
    void buildToolBars();
    void buildNavigationBar();
    void buildCentre();
    void connectRowUpdates();
    // Formcreate, after the sign-in: the state of the frame on the Tasks panel, the agency's state and the
    // access level, and today's tasks.
    void showTasksPanelAtStart();
    void applyAgencyState();
    void applyAccessLevel();
    // FormShow, the first time the window is shown.
    void FormShow();
    // FormClose after the question was answered Yes: pending edits, the table check, the backup reminder.
    // False when the close is to be abandoned.
    bool closeData();
    void backupReminder();
    void postPendingEdits();
    void returnToContacts(CentrePanel closed);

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
    QLabel* message_ = nullptr;
    std::unique_ptr<PanelSwitch> switch_;
    QHash<ListKind, std::function<void()>> doubleClick_;
    QPointer<QWidget> search_;
    QSet<QPair<int, int>> withdrawnSections_;
    QSet<QPair<int, QPair<int, int>>> withdrawnItems_;
    ListKind buyerListReturn_ = ListKind::Properties;
    bool shown_ = false;
    bool closing_ = false;
};

} // namespace q::mainwindow
