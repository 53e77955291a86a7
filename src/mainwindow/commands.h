#pragma once
// The main window's named commands. The window declares every menu item, toolbar button and tool-panel item
// with its name, caption and Tag; the folder that owns a command's subject connects its handler by the handler's
// name, and a command that nobody has connected stays disabled. Access rules withdraw a command here, so that it
// is refused wherever it is reached from, not only hidden in one menu.
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

class QAction;

namespace q::mainwindow {

// What a handler is told about the command that ran it.
struct Invocation {
    QAction* action = nullptr; // the menu item or button; null for a tool-panel item
    int tag = 0; // the Tag of the item, 0 unless declared
    int section = -1; // the tool-panel section and item positions, from 0
    int item = -1;
};

using Handler = std::function<void(const Invocation&)>;

class Commands : public QObject {
    Q_OBJECT
public:
    explicit Commands(QObject* parent = nullptr);

    // Declares an action: its objectName names it, `tag` is read by shared handlers and `handler` is the name
    // of the handler that will run it (the same name for every item of a shared handler). A declared action is
    // disabled until a handler is connected.
    void declare(QAction* action, const QString& handler, int tag = 0);
    // Declares the items of a tool panel: every click on it goes to the handler with the item's position.
    void declarePanel(const QString& handler);

    // The action of that objectName; throws q::Error when there is none.
    QAction* action(const QString& name) const;
    bool has(const QString& name) const { return actions_.contains(name); }
    // The name of the handler an action was declared with; empty for a heading or a sub-menu, and for an action
    // that was never declared.
    QString handlerOf(const QAction* action) const;
    static int tagOf(const QAction* action);
    static void setTag(QAction* action, int tag);

    // Connects a handler to every action (and tool panel) declared with its name, and enables them. The place of
    // the call is kept, so that the code behind any command can be found (`connectedAt`).
    void connectHandler(
        const QString& handler, Handler run, const char* file = __builtin_FILE(), int line = __builtin_LINE());
    bool isConnected(const QString& handler) const { return handlers_.contains(handler); }
    // "src/folder/file.cpp:line" of the connectHandler call that connected the handler; empty when unconnected.
    QString connectedAt(const QString& handler) const { return connectedAt_.value(handler); }
    // A handler shared by many items (a tool panel, the print menu) runs each from a table; where an item's row was
    // added is kept too: by section and item for a tool panel (item -1 for a whole section), by (Tag, 0) for a
    // menu entry. `itemAt` falls back to the item's section, then to where the handler was connected.
    void noteItemAt(const QString& handler, int section, int item, const char* file, int line);
    QString itemAt(const QString& handler, int section, int item) const;
    // "src/folder/file.cpp:line" of a place in the sources, whichever folder the build ran in.
    static QString sourcePlace(const char* file, int line);
    // Every declared action's objectName, in the order declared.
    const QStringList& declaredNames() const { return declared_; }
    // The actions declared with a handler's name, in the order they were declared.
    QList<QAction*> actionsOf(const QString& handler) const { return byHandler_.value(handler); }

    // Runs the handler of a tool panel's item (the panel forwards its clicks here); nothing when unconnected.
    void runPanelItem(const QString& handler, int section, int item);
    // Runs a handler by its name (a menu about to open, a panel activated); nothing when unconnected.
    void runHandler(const QString& handler, const Invocation& invocation = {}) { invoke(handler, invocation); }
    // Runs a declared action's handler as a click would (for the window's own use and for tests).
    void run(const QString& actionName);

    // Withdraws a command for this run: hidden, disabled, and refused when triggered. Panel switches that show
    // and hide actions leave it hidden.
    void withdraw(const QString& actionName);
    bool isWithdrawn(const QString& actionName) const { return withdrawn_.contains(actionName); }
    // Shows or hides an action, unless it is withdrawn.
    void setShown(const QString& actionName, bool shown);

    // Every error that escapes a handler is shown once, with this window as the owner of the message.
    void setOwner(QWidget* owner) { owner_ = owner; }

Q_SIGNALS:
    void ran(const QString& handler); // after a handler ran (the window refreshes what a command may change)
    void handlerConnected(const QString& handler);

private:
    void invoke(const QString& handler, const Invocation& invocation);
    void refreshEnabled(QAction* action);

    struct Declared {
        QAction* action = nullptr;
        QString handler;
    };
    QHash<QString, Declared> actions_; // by objectName
    QHash<QString, QList<QAction*>> byHandler_;
    QSet<QString> panels_;
    QHash<QString, Handler> handlers_;
    QHash<QString, QString> connectedAt_;
    QHash<QString, QHash<QPair<int, int>, QString>> itemsAt_; // by handler, then (section, item)
    QStringList declared_;
    QSet<QString> withdrawn_;
    QWidget* owner_ = nullptr;
};

} // namespace q::mainwindow
