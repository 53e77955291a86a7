#include "mainwindow/window/properties.h"

#include "foundation/login/sign_in.h"
#include "foundation/startup/startup.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/lists/list_grid.h"
#include "mainwindow/lists/tag_set.h"
#include "mainwindow/pages/page_hooks.h"
#include "mainwindow/window/navigator_buttons.h"
#include "mainwindow/window/panel_switch.h"
#include "mainwindow/window/period_icons.h"
#include "mainwindow/window/task_grid.h"
#include "platform/base/error.h"
#include "platform/ui/application.h"
#include "platform/ui/letter_bar.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/navigation_bar.h"
#include "platform/ui/prompts.h"
#include "platform/ui/tool_panel.h"

#include <QActionGroup>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace q::mainwindow {

QString mainCaption(const QString& userName)
{
    return userName.isEmpty() ? QStringLiteral("Quandrel") : QStringLiteral("Quandrel [") + userName + u']';
}

namespace {

// A name for an entry that the window's definition leaves unnamed: its handler and Tag, or its caption's words.
QString entryName(const MenuEntry& e, const QString& suffix)
{
    if (!e.name.isEmpty())
        return e.name;
    QString base = e.handler;
    if (base.isEmpty()) {
        for (const QChar c : e.caption)
            if (c.isLetterOrNumber())
                base += c;
        base += QStringLiteral("Menu");
    }
    return base + (e.tag ? QString::number(e.tag) : QString()) + suffix;
}

} // namespace

Tproperties::Tproperties(foundation::Session& session, foundation::StartupScreen* startup, QWidget* startupWindow)
    : s_(session), startup_(startup), startupWindow_(startupWindow)
{
    setObjectName(QStringLiteral("Properties"));
    setWindowTitle(mainCaption({}));
    commands_.setOwner(this);
    if (const QScreen* screen = QApplication::primaryScreen())
        resize(screen->availableSize().boundedTo(QSize(1600, 1000)) * 0.92);
    buildMenus();
    buildToolBars();
    buildNavigationBar();

    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("ProgressPanel"));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(6, 0, 6, 0);
    progress1_ = new QProgressBar(strip);
    progress1_->setObjectName(QStringLiteral("ProgressBar1"));
    progress1_->setRange(0, 100);
    progress1_->setMaximumWidth(160);
    progress1_->hide();
    itemsCount_ = new QLabel(strip);
    itemsCount_->setObjectName(QStringLiteral("ItemsCount"));
    itemsCount_->setMinimumWidth(110);
    progressCaption_ = new QLabel(strip);
    progressCaption_->setObjectName(QStringLiteral("ProgressCaption"));
    progressCaption_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    progress2_ = new QProgressBar(strip);
    progress2_->setObjectName(QStringLiteral("ProgressBar2"));
    progress2_->setRange(0, 100);
    progress2_->setValue(0);
    progress2_->setTextVisible(false);
    progress2_->setMaximumWidth(120);
    progress2_->setMaximumHeight(8); // a thin bar: at rest it is an empty track, not an empty box
    row->addWidget(itemsCount_);
    row->addStretch(1);
    row->addWidget(progressCaption_);
    row->addWidget(progress1_);
    row->addWidget(progress2_);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->addWidget(strip, 1);
    statusBar()->setSizeGripEnabled(true);

    auto* placeholder = new QWidget(this);
    placeholder->setObjectName(QStringLiteral("central"));
    setCentralWidget(placeholder);
    setWindowMenu(WindowMenu::Task);

    commands_.connectHandler(QStringLiteral("close1Click"), [this](const Invocation&) { close(); });
    commands_.connectHandler(QStringLiteral("SystemPasswordsClick"),
        [this](const Invocation&) { foundation::manageSystemPasswords(this, *s_.data, s_.CurrentBranch); });
}

Tproperties::~Tproperties()
{
    // The grids and pages go before the data sets they show.
    delete centralWidget();
    context_.reset();
    lists_.reset();
    tags_.reset();
    data_.reset();
}

void Tproperties::buildMenus()
{
    for (WindowMenu which : {WindowMenu::Main, WindowMenu::Task, WindowMenu::Contacts}) {
        const QString suffix = which == WindowMenu::Main ? QString()
            : which == WindowMenu::Task                  ? QStringLiteral("t")
                                                         : QStringLiteral("c");
        for (const MenuEntry& top : mainwindow::windowMenu(which)) {
            QMenu* m = menuBar()->addMenu(top.caption);
            m->setObjectName(entryName(top, suffix));
            m->menuAction()->setObjectName(m->objectName());
            commands_.declare(m->menuAction(), {});
            menus_.insert(m->objectName(), m);
            topMenus_[which].append(m->menuAction());
            buildMenu(m, top.entries, suffix);
            if (!top.handler.isEmpty()) {
                const QString handler = top.handler;
                connect(m, &QMenu::aboutToShow, this, [this, handler] { commands_.runHandler(handler); });
            }
        }
    }
    for (const QString& name : popupMenuNames()) {
        auto* m = new QMenu(this);
        m->setObjectName(name);
        menus_.insert(name, m);
        buildMenu(m, popupMenu(name), {});
        if (name == QLatin1String("SMSmenu"))
            connect(m, &QMenu::aboutToShow, this, [this] { commands_.runHandler(QStringLiteral("SMSmenuPopup")); });
    }
}

void Tproperties::buildMenu(QMenu* menu, const QList<MenuEntry>& entries, const QString& suffix)
{
    int separators = 0;
    for (const MenuEntry& e : entries) {
        if (e.separator) {
            QAction* sep = menu->addSeparator();
            sep->setObjectName(e.name.isEmpty()
                    ? menu->objectName() + QStringLiteral("Separator") + QString::number(++separators)
                    : e.name);
            if (!e.name.isEmpty())
                commands_.declare(sep, {});
            continue;
        }
        QString name = entryName(e, suffix);
        for (int n = 2; commands_.has(name); ++n)
            name = entryName(e, suffix) + QLatin1Char('_') + QString::number(n);
        if (!e.entries.isEmpty()) {
            QMenu* sub = menu->addMenu(e.caption);
            sub->setObjectName(name);
            sub->menuAction()->setObjectName(name);
            sub->setToolTipsVisible(true);
            if (!e.hint.isEmpty())
                sub->menuAction()->setToolTip(e.hint);
            commands_.declare(sub->menuAction(), {});
            sub->menuAction()->setEnabled(!e.disabled);
            menus_.insert(name, sub);
            buildMenu(sub, e.entries, suffix);
            continue;
        }
        QAction* a = menu->addAction(e.caption);
        a->setObjectName(name);
        if (!e.icon.isEmpty())
            a->setIcon(ui::themeIcon(e.icon));
        if (!e.hint.isEmpty()) {
            a->setToolTip(e.hint);
            a->setStatusTip(e.hint);
        }
        commands_.declare(a, e.disabled ? QString() : e.handler, e.tag);
        if (e.disabled)
            a->setEnabled(false);
    }
}

void Tproperties::buildToolBars()
{
    for (const ToolBarDecl& bar : toolBars()) {
        auto* tb = new QToolBar(this);
        tb->setObjectName(bar.name);
        tb->setWindowTitle(bar.name);
        tb->setMovable(bar.name != QLatin1String("FunctionToolBar"));
        tb->setFloatable(false);
        tb->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        tb->setIconSize(QSize(24, 24));
        addToolBar(Qt::TopToolBarArea, tb);
        if (bar.name != toolBars().constFirst().name)
            insertToolBarBreak(tb);
        toolBars_.insert(bar.name, tb);
        QList<QAction*> nav;
        QActionGroup* radio = nullptr;
        for (const ToolButton& b : bar.buttons) {
            if (b.separator) {
                QAction* sep = tb->addSeparator();
                sep->setObjectName(b.name);
                commands_.declare(sep, {});
                continue;
            }
            QAction* a = tb->addAction(b.icon.isEmpty() ? QIcon() : numberedIcon(b.icon, b.badge), b.caption);
            a->setObjectName(b.name);
            a->setToolTip(b.hint.isEmpty() ? QString(b.caption).remove(QLatin1Char('&')) : b.hint);
            if (b.caption.isEmpty())
                if (auto* w = qobject_cast<QToolButton*>(tb->widgetForAction(a)))
                    w->setToolButtonStyle(Qt::ToolButtonIconOnly);
            if (!b.menu.isEmpty()) {
                a->setMenu(menus_.value(b.menu));
                if (auto* w = qobject_cast<QToolButton*>(tb->widgetForAction(a)))
                    w->setPopupMode(QToolButton::InstantPopup);
                commands_.declare(a, {}, b.tag);
            } else if (b.navigator >= 0) {
                commands_.declare(a, {});
                nav.append(a);
            } else {
                if (b.radio) {
                    if (!radio) {
                        radio = new QActionGroup(tb);
                        radio->setObjectName(QStringLiteral("PeriodGroup"));
                        radio->setExclusive(true);
                    }
                    a->setCheckable(true);
                    radio->addAction(a);
                }
                commands_.declare(a, b.handler, b.tag);
            }
            if (b.hidden)
                a->setVisible(false);
        }
        if (!nav.isEmpty())
            navigators_.append(new NavigatorButtons(nav, this));
    }
}

void Tproperties::buildNavigationBar()
{
    navBar_ = new ui::NavigationBar(QStringLiteral("AdvNavBar1"), this);
    // A fixed number of rows, so that the rows stay where they are when the toolbars change with the panel.
    navBar_->setRowCount(6);
    for (const NavPanelDecl& p : navigationPanels()) {
        auto* panel = new ui::ToolPanel(p.toolPanel, p.sections, navBar_);
        const QString handler = p.handler;
        const int index = static_cast<int>(toolPanels_.size());
        commands_.declarePanel(handler);
        connect(panel, &ui::ToolPanel::itemClicked, this, [this, handler, index](int section, int item) {
            if (!isWithdrawn(index, section, item))
                commands_.runPanelItem(handler, section, item);
        });
        // A panel whose commands nobody has connected yet offers nothing to click.
        panel->setEnabled(commands_.isConnected(handler));
        connect(&commands_, &Commands::handlerConnected, panel, [panel, handler](const QString& connected) {
            if (connected == handler)
                panel->setEnabled(true);
        });
        toolPanels_.append(panel);
        navBar_->addPanel(p.caption, p.icon, panel);
    }
}

void Tproperties::buildCentre()
{
    split_ = new QSplitter(Qt::Vertical, this);
    split_->setObjectName(QStringLiteral("CentreSplitter"));
    split_->setChildrenCollapsible(false);
    centre_ = new QStackedWidget(split_);
    centre_->setObjectName(QStringLiteral("Centre"));

    auto listPanel = [&](CentrePanel which, const char* name, const char* caption, QWidget* content) {
        auto* p = new ui::ListPanel(QString::fromLatin1(name), QString::fromUtf8(caption), content, centre_);
        panels_.insert(which, p);
        centre_->addWidget(p);
        return p;
    };
    auto gridFor = [&](ListKind kind, const char* name) {
        auto* g = new ListGrid(QString::fromLatin1(name), kind, *lists_, *tags_);
        grids_.insert(kind, g);
        connect(g, &ui::DataGrid::rowActivated, this, [this, kind](int) {
            const std::function<void()> open = doubleClick_.value(kind);
            if (open)
                ui::guard(this, open);
        });
        // A click on an e-mail address of the people lists writes to it (ListAnchorClick).
        connect(g, &QAbstractItemView::clicked, this, [this, g](const QModelIndex& at) {
            const QList<ListColumn> columns = lists_->columns(g->kind());
            if (at.column() >= 1 && at.column() <= columns.size() && columns.at(at.column() - 1).link)
                commands_.runHandler(QStringLiteral("ListAnchorClick"));
        });
        return g;
    };
    auto withLetters = [&](QWidget* grid, const char* barName, ListKind kind) {
        auto* box = new QWidget;
        box->setObjectName(QString::fromLatin1(barName) + QStringLiteral("Box"));
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(2);
        auto* letters = new ui::LetterBar(
            QString::fromLatin1(barName), QStringLiteral("abcdefghijklmnopqrstuvwxyz"), Qt::Vertical, box);
        connect(letters, &ui::LetterBar::lettersClicked, this,
            [this, kind](const QString& l) { ui::guard(this, [&] { lists_->filterByLetters(kind, l); }); });
        row->addWidget(grid, 1);
        row->addWidget(letters);
        return box;
    };

    listPanel(CentrePanel::Properties, "AdvPanel1", "Properties", gridFor(ListKind::Properties, "PropertyList"));
    listPanel(CentrePanel::Appraisals, "AdvPanel6", "Appraisals", gridFor(ListKind::Appraisals, "Applist"));
    listPanel(CentrePanel::Owners, "AdvPanel4", "Owners",
        withLetters(gridFor(ListKind::Owners, "OwnerList"), "AdvButtonsBar2", ListKind::Owners));
    listPanel(CentrePanel::Contacts, "AdvPanel0", "Contacts",
        withLetters(gridFor(ListKind::Contacts, "BuyerList"), "AdvButtonsBar1", ListKind::Contacts));
    auto* tasks = new ui::DataGrid;
    tasks->setObjectName(QStringLiteral("DBTodoList1"));
    tasks->bind(&data_->ALLtasks, taskListColumns(tasks));
    tasks->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    tasks->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    // The task list's own commands: a double click opens the task, a click on its box completes it.
    connect(tasks, &ui::DataGrid::rowActivated, this,
        [this](int) { commands_.runHandler(QStringLiteral("DBTodoList1DblClick")); });
    connect(tasks, &QAbstractItemView::clicked, this, [this](const QModelIndex& at) {
        if (at.column() == 1)
            commands_.runHandler(QStringLiteral("DBTodoList1CompleteClick"));
    });
    listPanel(CentrePanel::Tasks, "AdvPanel2", "Tasks - Today", tasks);
    message_ = new QLabel(QStringLiteral("Select an option ......."));
    message_->setObjectName(QStringLiteral("MessageText"));
    message_->setAlignment(Qt::AlignCenter);
    message_->setEnabled(false); // the look of a hint, not of a field
    listPanel(CentrePanel::Message, "AdvPanel5", "", message_);

    for (CentrePanel p : {CentrePanel::Properties, CentrePanel::Appraisals, CentrePanel::Contacts})
        panels_.value(p)->setSizeButtonVisible(true);
    connect(panels_.value(CentrePanel::Properties), &ui::ListPanel::closed, this, &Tproperties::AdvPanel1Close);
    connect(panels_.value(CentrePanel::Appraisals), &ui::ListPanel::closed, this, &Tproperties::AdvPanel6Close);
    connect(panels_.value(CentrePanel::Contacts), &ui::ListPanel::closed, this, &Tproperties::AdvPanel0Close);

    auto* pages = new QTabWidget;
    pages->setObjectName(QStringLiteral("PageControl2"));
    details_ = new ui::ListPanel(QStringLiteral("AdvPanel3"), QStringLiteral("Details"), pages, split_);
    details_->setCloseButtonVisible(true);
    details_->hide();
    connect(details_, &ui::ListPanel::closed, details_, &QWidget::hide);
    split_->setStretchFactor(0, 1);
    split_->setStretchFactor(1, 1);

    auto* body = new QSplitter(Qt::Horizontal, this);
    body->setObjectName(QStringLiteral("BodySplitter"));
    body->setChildrenCollapsible(false);
    body->addWidget(navBar_);
    body->addWidget(split_);
    body->setStretchFactor(1, 1);
    body->setSizes({250, width() - 250});
    setCentralWidget(body);

    connect(lists_.get(), &CurrentList::navigatorChanged, this, [this](Navigator group, db::DataSet* ds) {
        const int i = group == Navigator::Current ? 0 : group == Navigator::MatchedBuyers ? 2 : 3;
        if (i < navigators_.size())
            navigators_[i]->setDataSet(ds);
    });
    connect(lists_.get(), &CurrentList::countChanged, itemsCount_, &QLabel::setText);
    lists_->progress = [this](int percent) { QueryProgress(percent); };
    // The navigators as the window's definition binds them: the task list's own, and the three groups on the
    // property and buyer lists until a fill binds them.
    if (navigators_.size() == 4) {
        navigators_[0]->setDataSet(&data_->QueryProperty);
        navigators_[1]->setDataSet(&data_->ALLtasks);
        navigators_[2]->setDataSet(&data_->QueryBuyers);
        navigators_[3]->setDataSet(&data_->QueryProperty);
    }
    switch_ = std::make_unique<PanelSwitch>(*this);
    connect(navBar_, &ui::NavigationBar::panelActivated, this,
        [this](int left, int entered) { switch_->AdvNavBar1PanelActivate(left, entered); });
    resetDoubleClicks();
    connectRowUpdates();
}

void Tproperties::connectRowUpdates()
{
    // The list cursor moved: the detail pages show the record under it. The record tables hear of the move on
    // the same signal, connected later by each fill, so they are made to catch up first.
    auto follow = [this](db::Query& list, void (*update)(MainContext&)) {
        connect(&list, &db::DataSet::scrolled, this, [this, &list, update] {
            if (!context_ || !list.isOpen() || list.isEmpty())
                return;
            ui::guard(this, [&] {
                for (db::DataSet* t :
                    {static_cast<db::DataSet*>(&data_->propertyTable), static_cast<db::DataSet*>(&data_->NameTable),
                        static_cast<db::DataSet*>(&data_->propertyTable), static_cast<db::DataSet*>(&data_->MailTable)})
                    t->followMaster();
                update(*context_);
            });
        });
    };
    follow(data_->QueryProperty, PropertyListRowUpdate);
    follow(data_->Queryappraisal, PropertyListRowUpdate);
    follow(data_->QueryOwners, OwnerListRowUpdate);
    follow(data_->QueryBuyers, BuyerListRowUpdate);
}

void Tproperties::setStatus(const QString& text)
{
    if (startup_)
        startup_->setStatus(text);
}

bool Tproperties::Formcreate(const SignIn& signIn)
{
    setStatus(QStringLiteral("Password checking ...."));
    if (signIn && !signIn(this))
        return false;
    setWindowTitle(mainCaption(s_.userName));
    if (!s_.data || !s_.local)
        return true; // a frame without data (tests of the frame alone)
    data_ = std::make_unique<MainData>(s_);
    tags_ = std::make_unique<TagSet>(data_->Tagtable);
    lists_ = std::make_unique<CurrentList>(*data_, *tags_);
    context_ = std::make_unique<MainContext>(MainContext {s_, *data_, *lists_, *tags_, commands_, period_, this});
    data_->openAtStartup([this](const QString& text) { setStatus(text); });
    buildCentre();
    showTasksPanelAtStart();
    return true;
}

Tproperties& Tproperties::of(const MainContext& c)
{
    auto* frame = qobject_cast<Tproperties*>(c.window);
    if (!frame)
        throw Error(QStringLiteral("This command needs the main window."));
    return *frame;
}

MainContext& Tproperties::context()
{
    if (!context_)
        throw Error(QStringLiteral("The main window has no data yet."));
    return *context_;
}

QAction* Tproperties::exitAction() const
{
    return commands_.action(QStringLiteral("close1"));
}

QToolBar* Tproperties::toolBar(const QString& name) const
{
    return toolBars_.value(name);
}

QMenu* Tproperties::menu(const QString& name) const
{
    return menus_.value(name);
}

ListGrid* Tproperties::grid(ListKind kind) const
{
    return grids_.value(kind);
}

ui::ListPanel* Tproperties::centrePanel(CentrePanel panel) const
{
    return panels_.value(panel);
}

void Tproperties::setWindowMenu(WindowMenu menu)
{
    windowMenu_ = menu;
    for (auto it = topMenus_.cbegin(); it != topMenus_.cend(); ++it)
        for (QAction* a : it.value())
            commands_.setShown(a->objectName(), it.key() == menu);
}

void Tproperties::bringToFront(CentrePanel panel, const QString& caption)
{
    ui::ListPanel* p = panels_.value(panel);
    if (!p)
        return;
    p->setCaption(caption);
    bringToFront(panel);
}

void Tproperties::bringToFront(CentrePanel panel)
{
    ui::ListPanel* p = panels_.value(panel);
    if (!p)
        return;
    front_ = panel;
    centre_->setCurrentWidget(p);
}

void Tproperties::bringListToFront(ListKind kind)
{
    static const QHash<ListKind, CentrePanel> panelOf {{ListKind::Properties, CentrePanel::Properties},
        {ListKind::Appraisals, CentrePanel::Appraisals}, {ListKind::Owners, CentrePanel::Owners},
        {ListKind::Contacts, CentrePanel::Contacts}, {ListKind::Tasks, CentrePanel::Tasks}};
    bringToFront(panelOf.value(kind), lists_->caption(kind));
}

void Tproperties::showMessagePanel(const QString& caption, const QString& text)
{
    if (message_)
        message_->setText(text);
    bringToFront(CentrePanel::Message, caption);
}

void Tproperties::showProgress(const QString& caption, int percent)
{
    progressCaption_->setText(caption);
    progress2_->setValue(percent);
    if (percent < 100) {
        // Paint, but take no clicks or keys: a command must not start in the middle of a fill.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void Tproperties::QueryProgress(int percent)
{
    if (percent < 100) {
        setCursor(Qt::WaitCursor);
        showProgress(QStringLiteral("Searching .."), percent);
    } else {
        unsetCursor();
        showProgress({}, 0);
    }
}

void Tproperties::setDoubleClick(ListKind kind, std::function<void()> open)
{
    doubleClick_.insert(kind, open);
}

void Tproperties::resetDoubleClicks()
{
    if (!context_)
        return;
    MainContext* c = context_.get();
    setDoubleClick(ListKind::Properties, [c] { PropertyDetails(*c); });
    setDoubleClick(ListKind::Appraisals, [c] { PropertyDetails(*c); });
    setDoubleClick(ListKind::Owners, [c] { OwnerDetails(*c); });
    setDoubleClick(ListKind::Contacts, [c] { ContactDetails(*c); });
}

void Tproperties::withdrawSection(int panel, int section)
{
    withdrawnSections_.insert({panel, section});
    if (ui::ToolPanel* tools = toolPanel(panel))
        tools->setSectionVisible(section, false);
}

void Tproperties::withdrawItem(int panel, int section, int item)
{
    withdrawnItems_.insert({panel, {section, item}});
    if (ui::ToolPanel* tools = toolPanel(panel))
        tools->setItemEnabled(section, item, false);
}

void Tproperties::setSearchWindow(QWidget* window)
{
    search_ = window;
    QAction* back = commands_.action(QStringLiteral("TBback"));
    back->setEnabled(window != nullptr && commands_.isConnected(QStringLiteral("TBbackClick")));
    if (window)
        connect(window, &QObject::destroyed, back, [back] { back->setEnabled(false); });
}

void Tproperties::TBbackClick()
{
    if (!search_)
        return;
    search_->show();
    search_->raise();
    search_->activateWindow();
    search_->setFocus(Qt::OtherFocusReason);
}

} // namespace q::mainwindow
