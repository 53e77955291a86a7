#include "mainwindow/commands.h"
#include "mainwindow/exchange/exchange.h"

namespace q::mainwindow::exchange {

void install(MainContext& c)
{
    c.commands.connectHandler(QStringLiteral("OutlookExportClick"), [&c](const Invocation&) { OutlookExportClick(c); });
    c.commands.connectHandler(QStringLiteral("OutlookImportClick"), [&c](const Invocation&) { OutlookImportClick(c); });
}

} // namespace q::mainwindow::exchange
