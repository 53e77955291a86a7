#include "mainwindow/window/frame_commands.h"

#include "mainwindow/pages/page_hooks.h"
#include "mainwindow/window/properties.h"

#include <QAction>

namespace q::mainwindow {

void installFrame(Tproperties& window)
{
    Commands& commands = window.commands();
    commands.connectHandler(QStringLiteral("TBbackClick"), [&window](const Invocation&) { window.TBbackClick(); });
    // Enabled only while the advanced search window is open.
    commands.action(QStringLiteral("TBback"))->setEnabled(window.searchWindow() != nullptr);
    if (!window.hasData())
        return;
    MainContext& c = window.context();
    commands.connectHandler(QStringLiteral("ContactDetails"), [&c](const Invocation&) { ContactDetails(c); });
}

} // namespace q::mainwindow
