#include "command_walk.h"

#include "app/folders.h"
#include "foundation/login/sign_in.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/lists/default_lists.h"
#include "mainwindow/lists/list_grid.h"
#include "mainwindow/window/command_surface.h"
#include "navigation/install.h"
#include "platform/base/error.h"
#include "platform/ui/navigation_bar.h"
#include "platform/ui/program_end.h"
#include "platform/ui/tool_panel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

namespace q::test {

namespace {

void copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString dst = QDir(to).filePath(QDir(from).relativeFilePath(src));
        QDir().mkpath(QFileInfo(dst).path());
        QFile::remove(dst);
        if (!QFile::copy(src, dst))
            throw Error(QStringLiteral("%1 could not be copied.").arg(src));
    }
}

void processEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A window the walk closes: a window or dialog of its own, not a menu, tooltip or drop-down list.
bool isWindow(const QWidget* w)
{
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool || type == Qt::Sheet;
}

QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// A text box that takes Tab as text: the walk moves on from it as Ctrl+Tab would.
QWidget* holdsTab(QWidget* w)
{
    if (auto* t = qobject_cast<QTextEdit*>(w); t && !t->tabChangesFocus())
        return t;
    if (auto* t = qobject_cast<QPlainTextEdit*>(w); t && !t->tabChangesFocus())
        return t;
    return nullptr;
}

void setTabChangesFocus(QWidget* w, bool on)
{
    if (auto* t = qobject_cast<QTextEdit*>(w))
        t->setTabChangesFocus(on);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        p->setTabChangesFocus(on);
}

// Qt's and the program's warnings while the walk runs: each is an error of the command that caused it, but for
// what the headless platform says of itself.
QStringList* warnings = nullptr;
QtMessageHandler previousHandler = nullptr;

void noteWarning(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    const bool platform = text.startsWith(QLatin1String("This plugin does not support"))
        || text.startsWith(QLatin1String("QStandardPaths:"));
    if (warnings && type != QtDebugMsg && type != QtInfoMsg && !platform)
        warnings->append(text);
    if (previousHandler)
        previousHandler(type, context, text);
}

} // namespace

QString makeProgramFolder(const QString& dir)
{
    const QString source = QStringLiteral(QUANDREL_SOURCE_DIR "/resources");
    QDir().mkpath(dir + QStringLiteral("/Local Data"));
    copyTree(source + QStringLiteral("/dataroot"), dir + QStringLiteral("/resources/dataroot"));
    copyTree(QStringLiteral(QUANDREL_TEMPLATES_DIR), dir + QStringLiteral("/resources/dataroot"));
    for (const char* file : {"plans.txt", "services.ini", "versionnumber.txt"})
        QFile::copy(source + u'/' + QLatin1String(file), dir + QStringLiteral("/resources/") + QLatin1String(file));
    QFile::copy(source + QStringLiteral("/versionnumber.txt"), dir + QStringLiteral("/versionnumber.txt"));
    return dir;
}

QMap<QString, QByteArray> dataDigest(db::Database& shared, db::Database& local)
{
    QMap<QString, QByteArray> out;
    for (db::Database* db : {&shared, &local}) {
        QStringList schemas;
        {
            db::Statement st = db->prepare(QStringLiteral("PRAGMA database_list"));
            while (st.step())
                schemas << st.value(1).toText();
        }
        for (const QString& schema : schemas) {
            QStringList tables;
            {
                db::Statement st = db->prepare(QStringLiteral("SELECT name FROM \"%1\".sqlite_master WHERE type = "
                                                              "'table' AND substr(name, 1, 7) <> 'sqlite_'")
                                                   .arg(schema));
                while (st.step())
                    tables << st.value(0).toText();
            }
            for (const QString& table : tables) {
                // The stored form of each value (its type and its bytes, as quote() writes them), not a value read
                // through the column's declared type: a boolean stored as 'True' and one stored as 1 differ here.
                QStringList columns;
                {
                    db::Statement st
                        = db->prepare(QStringLiteral("PRAGMA \"%1\".table_info(\"%2\")").arg(schema, table));
                    while (st.step())
                        columns << st.value(1).toText();
                }
                QStringList quoted;
                for (const QString& c : std::as_const(columns))
                    quoted << QStringLiteral("quote(\"%1\")").arg(QString(c).replace(u'"', QStringLiteral("\"\"")));
                QByteArray rows;
                db::Statement st = db->prepare(QStringLiteral("SELECT %3 FROM \"%1\".\"%2\" ORDER BY rowid")
                                                   .arg(schema, table, quoted.join(QStringLiteral(", "))));
                while (st.step()) {
                    for (int c = 0; c < st.columnCount(); ++c) {
                        if (c > 0)
                            rows += '\x1f';
                        rows += columns.value(c).toUtf8() + '=' + st.value(c).toText().toUtf8();
                    }
                    rows += '\x1e';
                }
                out.insert(
                    (db == &shared ? QStringLiteral("shared ") : QStringLiteral("local ")) + schema + u'.' + table,
                    rows);
            }
        }
    }
    return out;
}

ui::Answer WalkPrompts::message(QWidget* parent, const QString& text, ui::Icon icon, ui::Answers buttons,
    ui::Answer defaultButton, const QString& title)
{
    // A warning that asks (Yes or No, go on or cancel) is a confirmation; one that only tells is a refusal or a
    // fault, and fails unless the agency walked is bound to give it.
    const bool tells = icon == ui::Icon::Warning
        && !(buttons & (ui::Answer::Yes | ui::Answer::No | ui::Answer::Cancel | ui::Answer::Abort));
    const bool expected = std::any_of(expectedWarnings.cbegin(), expectedWarnings.cend(),
                              [&](const QRegularExpression& e) { return e.match(text).hasMatch(); })
        || (explains && explains(text));
    if (icon == ui::Icon::Error || (tells && !expected))
        errors << command + QStringLiteral(": ") + text;
    const ui::Answer given = ScriptedPrompts::message(parent, text, icon, buttons, defaultButton, title);
    // The walk goes on in the window it started in.
    if (text == QLatin1String("Do you want to close Quandrel?"))
        return ui::Answer::No;
    return given;
}

std::optional<QString> WalkPrompts::inputText(
    QWidget* parent, const QString& title, const QString& prompt, const QString& initial)
{
    const std::optional<QString> given = ScriptedPrompts::inputText(parent, title, prompt, initial);
    if (answerInput)
        if (const std::optional<QString> answer = answerInput(title)) {
            answered << command + QStringLiteral(": ") + title + QStringLiteral(" = ") + *answer;
            return answer;
        }
    return given;
}

int WalkPrompts::exec(QDialog* dialog)
{
    ++modalDepth;
    dialog->setResult(QDialog::Rejected);
    dialog->show();
    processEvents();
    if (onWindow)
        onWindow(dialog);
    const bool confirms = accepted.contains(dialog->objectName())
        && std::none_of(cancelledFor.cbegin(), cancelledFor.cend(),
            [this](const QRegularExpression& e) { return e.match(command).hasMatch(); });
    if (dialog->isVisible() && confirms) {
        const QString name = accepted.value(dialog->objectName());
        auto* confirm = dialog->findChild<QAbstractButton*>(name);
        if (!confirm || !confirm->isEnabled())
            errors << command
                    + QStringLiteral(": the button %1 of %2 is not there to confirm it")
                          .arg(name, dialog->objectName());
        else
            confirm->click();
        processEvents();
        if (confirm && dialog->isVisible())
            errors << command + QStringLiteral(": %1 stays open after %2").arg(dialog->objectName(), name);
    }
    if (dialog->isVisible())
        dialog->reject();
    processEvents();
    dialog->hide();
    processEvents();
    if (onClosed)
        onClosed(dialog);
    --modalDepth;
    return dialog->result();
}

WalkDesk::WalkDesk()
{
    documents::setOfficeDesk(this);
}

WalkDesk::~WalkDesk()
{
    documents::setOfficeDesk(nullptr);
}

void WalkDesk::merge(const office::MergeRequest& request, const office::MergeTable& data)
{
    // A .doc would need the layout process to be read: the walk keeps to our own merge.
    if (request.templatePath.endsWith(QLatin1String(".doc"), Qt::CaseInsensitive)) {
        QFile f(request.outputPath);
        if (f.open(QIODevice::WriteOnly))
            f.write("merged");
        return;
    }
    OfficeDesk::merge(request, data);
}

void WalkDesk::show(const QString&, const QString&, std::function<void(const QString&)>, QWidget*)
{
    ++shown;
}

void WalkDesk::toPdf(const QString&, const QString& pdf)
{
    QPdfWriter writer(pdf);
    QPainter p(&writer);
    p.drawText(100, 100, QStringLiteral("Page"));
}

int WalkDesk::pageCount(const QString&)
{
    return 1;
}

void WalkDesk::pagePicture(const QString&, int, const QString& png)
{
    QImage page(210, 297, QImage::Format_RGB32);
    page.fill(Qt::white);
    page.save(png, "PNG");
}

void WalkDesk::print(const QString&)
{
}

void WalkDesk::send(const office::MailServer&, const office::MailMessage&)
{
}

struct CommandWalk::Item {
    QString label;
    QString handler;
    QPointer<QAction> action; // a menu item or toolbar button; null for a tool-panel item
    int section = -1;
    int item = -1;
};

CommandWalk::CommandWalk(foundation::Session& session) : s_(session)
{
    prompts_.onWindow = [this](QWidget* w) {
        windowsSeen.insert(nameOf(w));
        if (checkTabbing)
            tabThrough(w);
    };
    prompts_.onClosed = [this](QWidget* w) { afterClose(w); };
    ui::setProgramEnd([this] { ++endsAsked; });
    warnings = &warnings_;
    previousHandler = qInstallMessageHandler(noteWarning);
    window_ = std::make_unique<mainwindow::Tproperties>(s_, nullptr, nullptr);
    if (!window_->Formcreate([](QWidget* owner) { return foundation::signIn(owner); }))
        throw Error(QStringLiteral("The sign-in failed."));
    app::installFolders(*window_);
    window_->resize(1366, 768);
    window_->show();
    settle();
    // A window that a command opens outside the prompts would wait for a person: it is closed, and said.
    auto* watchdog = new QTimer(window_.get());
    watchdog->setInterval(500);
    QObject::connect(watchdog, &QTimer::timeout, window_.get(), [this] {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && prompts_.modalDepth == 0) {
            errors << prompts_.command + QStringLiteral(": the window ") + nameOf(modal)
                    + QStringLiteral(" waited for a person");
            modal->close();
        }
    });
    watchdog->start();
}

CommandWalk::~CommandWalk()
{
    ui::setProgramEnd({});
    window_.reset();
    qInstallMessageHandler(previousHandler);
    warnings = nullptr;
}

void CommandWalk::settle()
{
    for (int i = 0; i < 3; ++i)
        processEvents();
}

QList<CommandWalk::Item> CommandWalk::visibleItems(int panel)
{
    QList<Item> out;
    QSet<QAction*> seen;
    mainwindow::Commands& commands = window_->commands();
    std::function<void(QMenu*, const QString&)> walkMenu = [&](QMenu* menu, const QString& path) {
        Q_EMIT menu->aboutToShow(); // as opening it would: some menus fill themselves
        for (QAction* a : menu->actions()) {
            if (a->isSeparator() || !a->isVisible() || seen.contains(a))
                continue;
            seen.insert(a);
            const QString label = path + QStringLiteral(" > ") + QString(a->text()).remove(u'&');
            if (a->menu())
                walkMenu(a->menu(), label);
            else if (const QString handler = commands.handlerOf(a); !handler.isEmpty())
                out.append({label + QStringLiteral(" [") + a->objectName() + u']', handler, a});
        }
    };
    for (QAction* top : window_->menuBar()->actions())
        if (top->isVisible() && top->menu())
            walkMenu(top->menu(), QString(top->text()).remove(u'&'));
    for (QToolBar* bar : window_->findChildren<QToolBar*>()) {
        if (bar->isHidden())
            continue;
        for (QAction* a : bar->actions()) {
            if (a->isSeparator() || !a->isVisible() || seen.contains(a))
                continue;
            seen.insert(a);
            const QString label = bar->objectName() + QStringLiteral(" > ") + a->objectName();
            if (a->menu())
                walkMenu(a->menu(), label);
            else if (const QString handler = commands.handlerOf(a); !handler.isEmpty())
                out.append({label, handler, a});
        }
    }
    ui::ToolPanel* tools = window_->toolPanel(panel);
    const mainwindow::NavPanelDecl decl = mainwindow::navigationPanels().value(panel);
    for (int section = 0; tools && section < tools->sectionCount(); ++section) {
        if (!tools->isSectionVisible(section))
            continue;
        for (int item = 0; item < tools->itemCount(section); ++item) {
            if (!tools->isItemVisible(section, item) || tools->itemCaption(section, item).isEmpty())
                continue;
            out.append({decl.caption + QStringLiteral(" > ") + tools->sectionCaption(section) + QStringLiteral(" > ")
                    + tools->itemCaption(section, item),
                decl.handler, nullptr, section, item});
        }
    }
    return out;
}

bool CommandWalk::fire(const Item& item, int panel)
{
    mainwindow::Commands& commands = window_->commands();
    prompts_.command = item.label;
    if (item.item < 0) {
        if (!item.action || !item.action->isVisible())
            return false; // hidden by a command fired before it
        if (!commands.isConnected(item.handler)) {
            unconnected << item.handler + QStringLiteral(" (") + item.label + u')';
            return false;
        }
        if (!item.action->isEnabled()) {
            waiting << item.label; // waits for a state of the window (Back, with no search window open)
            return true;
        }
        if (beforeFire)
            beforeFire(item.label);
        fired << item.label;
        firedNames_.insert(item.action->objectName());
        item.action->trigger();
    } else {
        ui::ToolPanel* tools = window_->toolPanel(panel);
        if (!tools->isSectionVisible(item.section) || !tools->isItemVisible(item.section, item.item)
            || window_->isWithdrawn(panel, item.section, item.item))
            return false;
        const bool enabled = tools->isItemEnabled(item.section, item.item);
        // A heading ("---- Conditional ----") runs nothing; an item of the finding panels may wait for a state
        // ("View contract", until a sales list was shown).
        const bool heading = tools->itemCaption(item.section, item.item).startsWith(u'-');
        const bool runs = navigation::runsItem(*window_, panel, item.section, item.item);
        if (!commands.isConnected(item.handler) || (!enabled && !heading && !runs)) {
            unconnected << item.handler + QStringLiteral(" (") + item.label + u')';
            return false;
        }
        if (!enabled) {
            waiting << item.label;
            if (!heading && !waitingItems_.contains(item.label))
                waitingItems_ << item.label;
            return !heading;
        }
        if (beforeFire)
            beforeFire(item.label);
        fired << item.label;
        if (QAbstractButton* button = tools->itemButton(item.section, item.item))
            button->click();
    }
    settle();
    closeWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (window_->navigationBar()->activePanel() != panel) {
        window_->navigationBar()->setActivePanel(panel);
        settle();
        closeWindows();
    }
    errors << prompts_.errors;
    prompts_.errors.clear();
    for (const QString& w : std::as_const(warnings_))
        errors << prompts_.command + QStringLiteral(": ") + w;
    warnings_.clear();
    return false;
}

void CommandWalk::closeWindows()
{
    for (int round = 0; round < 5; ++round) {
        QList<QPointer<QWidget>> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != window_.get() && w->isVisible() && isWindow(w))
                open.append(w);
        if (open.isEmpty())
            return;
        for (const QPointer<QWidget>& w : open) {
            if (!w || !w->isVisible())
                continue;
            windowsSeen.insert(nameOf(w));
            if (checkTabbing)
                tabThrough(w);
            QWidget* const shut = w;
            if (w)
                w->close();
            settle();
            if (w && w->isVisible())
                w->hide();
            settle();
            afterClose(shut);
        }
    }
    errors << prompts_.command + QStringLiteral(": windows kept opening");
}

void CommandWalk::tabThrough(QWidget* window)
{
    const QString name = nameOf(window);
    if (tabbedNames_.contains(name))
        return;
    tabbedNames_.insert(name);
    tabbed << name;
    QPointer<QWidget> w = window;
    w->activateWindow();
    w->raise();
    QElapsedTimer waited;
    waited.start();
    while (QApplication::activeWindow() != w && waited.elapsed() < 300)
        processEvents();
    // Lists move among their cells on Tab; here Tab is to go through the window's controls.
    QList<QPointer<QAbstractItemView>> views;
    for (QAbstractItemView* v : w->findChildren<QAbstractItemView*>())
        if (v->tabKeyNavigation()) {
            v->setTabKeyNavigation(false);
            views.append(v);
        }
    const QMap<QString, QByteArray> before = dataDigest(*s_.data, *s_.local);
    // The data is read again once the window has closed (afterClose): what it saves as it closes counts too.

    auto focused = [&]() -> QWidget* {
        QWidget* f = QApplication::focusWidget();
        return f && w && f->window() == w ? f : nullptr;
    };
    auto press = [&](bool forward) {
        QWidget* target = focused();
        if (!target)
            target = w;
        QPointer<QWidget> textBox = holdsTab(target);
        if (textBox)
            setTabChangesFocus(textBox, true);
        if (forward)
            QTest::keyClick(target, Qt::Key_Tab);
        else
            QTest::keyClick(target, Qt::Key_Backtab, Qt::ShiftModifier);
        if (textBox)
            setTabChangesFocus(textBox, false);
        processEvents();
    };
    if (!focused())
        press(true);
    QWidget* start = focused();
    int steps = 0;
    while (w && w->isVisible() && steps < 300) {
        press(true);
        ++steps;
        if (focused() == start)
            break;
    }
    for (int i = 0; i < steps && w && w->isVisible(); ++i)
        press(false);

    pending_.insert(window, {name, prompts_.command, before});
    for (const QPointer<QAbstractItemView>& v : views)
        if (v)
            v->setTabKeyNavigation(true);
}

void CommandWalk::afterClose(QWidget* window)
{
    if (!pending_.contains(window))
        return;
    const Tabbed tabbing = pending_.take(window);
    const QMap<QString, QByteArray> after = dataDigest(*s_.data, *s_.local);
    QStringList changed;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (tabbing.before.value(it.key()) != it.value())
            changed << it.key();
    for (auto it = tabbing.before.cbegin(); it != tabbing.before.cend(); ++it)
        if (!after.contains(it.key()))
            changed << it.key();
    if (!changed.isEmpty() && qEnvironmentVariableIsSet("QUANDREL_WALK_ROWS"))
        for (const QString& t : changed) {
            const QList<QByteArray> a = tabbing.before.value(t).split('\x1e'), b = after.value(t).split('\x1e');
            for (int i = 0; i < std::max(a.size(), b.size()); ++i)
                if (a.value(i) != b.value(i))
                    qInfo().noquote() << t << "\n  before:" << QString::fromUtf8(a.value(i)).replace(u'\x1f', u' ')
                                      << "\n  after: " << QString::fromUtf8(b.value(i)).replace(u'\x1f', u' ');
        }
    if (!changed.isEmpty())
        errors << tabbing.name + QStringLiteral(" (") + tabbing.command + QStringLiteral("): tabbing changed ")
                + changed.join(QStringLiteral(", "));
}

bool CommandWalk::pickProperty(const std::function<bool(qint64 id)>& wanted)
{
    auto pickListed = [&] {
        mainwindow::ListGrid* grid = window_->grid(mainwindow::ListKind::Properties);
        const db::Table& property = window_->context().data.propertyTable;
        for (int row = 0; grid && row < grid->model()->rowCount(); ++row) {
            grid->setCurrentIndex(grid->model()->index(row, 1));
            settle();
            if (wanted(property.value(QStringLiteral("ID")).toInteger()))
                return true;
        }
        return false;
    };
    if (pickListed())
        return true;
    // None in the list the earlier commands left: every property is listed, as a find of all would list them.
    mainwindow::ListFill all;
    all.statement
        = db::Select(QStringLiteral("P.*")).from(QStringLiteral("PROPERTY P")).orderBy(mainwindow::propertyListOrder());
    all.caption = QStringLiteral("All properties");
    window_->context().lists.show(all);
    settle();
    return pickListed();
}

void CommandWalk::walkPanel(int panel)
{
    window_->navigationBar()->setActivePanel(panel);
    settle();
    closeWindows();
    // What a panel shows changes with the commands fired on it (a matching find shows its toolbar, a print
    // menu fills itself after a find): the items in sight are worked out again after each command.
    QSet<QString> tried;
    for (int round = 0; round < 5000; ++round) {
        const QList<Item> items = visibleItems(panel);
        const auto next = std::find_if(items.cbegin(), items.cend(),
            [&](const Item& i) { return !tried.contains(i.action ? i.action->objectName() : i.label); });
        if (next == items.cend())
            break;
        tried.insert(next->action ? next->action->objectName() : next->label);
        fire(*next, panel);
    }
    // A tool-panel item disabled at its turn is tried once more after the others, which may have brought the
    // state it waits for ("View contract" once a sales list was shown).
    QSet<QString> retried;
    for (;;) {
        const QList<Item> items = visibleItems(panel);
        const auto next = std::find_if(items.cbegin(), items.cend(), [&](const Item& i) {
            return i.item >= 0 && waitingItems_.contains(i.label) && !fired.contains(i.label)
                && !retried.contains(i.label);
        });
        if (next == items.cend())
            break;
        retried.insert(next->label);
        fire(*next, panel);
    }
}

void CommandWalk::walkAll()
{
    // The detail pages' buttons run their commands by name: each must have one.
    for (QPushButton* b : window_->findChildren<QPushButton*>()) {
        const QString handler = b->property("handler").toString();
        if (!handler.isEmpty() && !window_->commands().isConnected(handler))
            unconnected << handler + QStringLiteral(" (the button ") + b->objectName() + u')';
    }
    for (int panel = 0; panel < window_->navigationBar()->count(); ++panel)
        walkPanel(panel);
    // Every declared menu item and button that nothing showed or let run.
    mainwindow::Commands& commands = window_->commands();
    for (const QString& name : commands.declaredNames()) {
        const QAction* a = commands.action(name);
        if (!firedNames_.contains(name) && !commands.handlerOf(a).isEmpty() && !commands.isWithdrawn(name))
            neverFired << name;
    }
    for (const QString& label : std::as_const(waitingItems_))
        if (!fired.contains(label))
            neverFired << label;
}

} // namespace q::test
