#include "mainwindow/commands.h"

#include "platform/base/error.h"
#include "platform/ui/prompts.h"

#include <QAction>
#include <QVariant>

namespace q::mainwindow {

namespace {
constexpr const char* tagProperty = "quandrelTag";
}

Commands::Commands(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("Commands"));
}

void Commands::declare(QAction* action, const QString& handler, int tag)
{
    const QString name = action->objectName();
    if (name.isEmpty())
        throw Error(QStringLiteral("A command needs a name."));
    if (actions_.contains(name))
        throw Error(QStringLiteral("The command %1 is declared twice.").arg(name));
    setTag(action, tag);
    actions_.insert(name, {action, handler});
    declared_.append(name);
    if (handler.isEmpty())
        return; // a heading or a sub-menu: it runs nothing
    byHandler_[handler].append(action);
    connect(action, &QAction::triggered, this, [this, action, handler] {
        invoke(handler, Invocation {action, tagOf(action), -1, -1});
    });
    refreshEnabled(action);
}

void Commands::declarePanel(const QString& handler)
{
    panels_.insert(handler);
}

QAction* Commands::action(const QString& name) const
{
    const auto it = actions_.constFind(name);
    if (it == actions_.constEnd())
        throw Error(QStringLiteral("There is no command %1.").arg(name));
    return it->action;
}

QString Commands::handlerOf(const QAction* action) const
{
    if (!action)
        return {};
    const auto it = actions_.constFind(action->objectName());
    return it != actions_.constEnd() && it->action == action ? it->handler : QString();
}

int Commands::tagOf(const QAction* action)
{
    return action ? action->property(tagProperty).toInt() : 0;
}

void Commands::setTag(QAction* action, int tag)
{
    action->setProperty(tagProperty, tag);
}

QString Commands::sourcePlace(const char* file, int line)
{
    QString path = QString::fromUtf8(file);
    const qsizetype src = path.lastIndexOf(QStringLiteral("/src/"));
    if (src >= 0)
        path = path.mid(src + 1);
    return path + u':' + QString::number(line);
}

void Commands::noteItemAt(const QString& handler, int section, int item, const char* file, int line)
{
    itemsAt_[handler].insert({section, item}, sourcePlace(file, line));
}

QString Commands::itemAt(const QString& handler, int section, int item) const
{
    const auto items = itemsAt_.constFind(handler);
    if (items != itemsAt_.constEnd()) {
        if (const auto i = items->constFind({section, item}); i != items->constEnd())
            return *i;
        if (const auto s = items->constFind({section, -1}); s != items->constEnd())
            return *s;
    }
    return connectedAt(handler);
}

void Commands::connectHandler(const QString& handler, Handler run, const char* file, int line)
{
    handlers_.insert(handler, run);
    connectedAt_.insert(handler, sourcePlace(file, line));
    for (QAction* a : byHandler_.value(handler))
        refreshEnabled(a);
    Q_EMIT handlerConnected(handler);
}

void Commands::runPanelItem(const QString& handler, int section, int item)
{
    invoke(handler, Invocation {nullptr, 0, section, item});
}

void Commands::run(const QString& actionName)
{
    QAction* a = action(actionName);
    if (a->isEnabled())
        a->trigger();
}

void Commands::withdraw(const QString& actionName)
{
    QAction* a = action(actionName);
    withdrawn_.insert(actionName);
    a->setVisible(false);
    a->setEnabled(false);
}

void Commands::setShown(const QString& actionName, bool shown)
{
    QAction* a = action(actionName);
    a->setVisible(shown && !withdrawn_.contains(actionName));
}

void Commands::invoke(const QString& handler, const Invocation& invocation)
{
    if (invocation.action && withdrawn_.contains(invocation.action->objectName()))
        return; // a withdrawn command is refused however it was reached
    const auto it = handlers_.constFind(handler);
    if (it == handlers_.constEnd())
        return;
    const Handler run = *it; // the handler may replace itself while it runs
    ui::guard(owner_, [&] { run(invocation); });
    Q_EMIT ran(handler);
}

void Commands::refreshEnabled(QAction* action)
{
    const auto it = actions_.constFind(action->objectName());
    const bool connected = it != actions_.constEnd() && handlers_.contains(it->handler);
    action->setEnabled(connected && !withdrawn_.contains(action->objectName()));
}

} // namespace q::mainwindow
