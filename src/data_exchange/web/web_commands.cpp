#include "data_exchange/web/web_commands.h"

#include "data_exchange/feeds/feed_service.h"
#include "data_exchange/web/web_addresses.h"
#include "data_exchange/web/web_windows.h"
#include "foundation/dataroot.h"
#include "mainwindow/commands.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "mainwindow/pictures/gallery.h"
#include "mainwindow/window/placement.h"
#include "platform/ui/program_end.h"
#include "platform/ui/prompts.h"

#include <functional>

namespace q::data_exchange {

namespace {

// A field of a data set's current row; nothing while the set is closed or has no row.
Value current(db::DataSet& ds, const char* field)
{
    return ds.isOpen() && !ds.isEmpty() ? ds.value(QString::fromLatin1(field)) : Value();
}

WebSites sites(mainwindow::MainContext& c)
{
    return WebSites::load(foundation::DataRoot(c.session.NetDrive));
}

WebPage page(const WebSites& s, WebSite site, const std::function<QString(const QString&)>& address)
{
    const QString host = s.address(site);
    if (host.isEmpty())
        return {{}, WebSites::missingAddress(site)};
    return {address(host), {}};
}

// Hands a web address to the desktop's browser.
void openInBrowser(mainwindow::MainContext& c, const QString& address)
{
    if (!ui::prompts().openDocument(address))
        ui::warn(c.window, QStringLiteral("The web browser could not be started."));
}

} // namespace

void ViewTaxMap(mainwindow::MainContext& c)
{
    mainwindow::MainData& d = c.data;
    const WebSites s = sites(c);
    const QString pin = current(d.propertyTable, "PINNUMBER").toText();
    std::optional<WebPage> taxMap;
    if (taxMapShown(pin, ownAgencyValue(d.db(), QStringLiteral("EXTERNALID")).toText()))
        taxMap = page(s, WebSite::QorvaWeb, [&pin](const QString& host) { return taxMapAddress(host, pin); });
    const WebPage map = page(s, WebSite::MapSearch, [&d](const QString& host) {
        return mapSearchAddress(host, current(d.propertyTable, "NUMBER").toText(),
            current(d.propertyTable, "STREET").toText(), current(d.propertyTable, "SUBURB").toText());
    });
    TQORVAtaxMapDlg window(taxMap, map, c.window);
    mainwindow::centreOver(&window, mainwindow::mainArea(c));
    ui::prompts().exec(&window);
}

void vtBtnClick(mainwindow::MainContext& c)
{
    const QString stored = current(c.data.housepic, "VT").toText();
    if (stored.isEmpty()) {
        ui::prompts().message(c.window,
            QStringLiteral("Before you can view a VT you need to set the address of the tour"), ui::Icon::Information,
            ui::Answer::Ok, ui::Answer::Ok);
        return;
    }
    // The address may have come with a listing feed: only a web page is shown, never a file or a program.
    const QString tour = mainwindow::tourAddress(stored);
    if (tour.isEmpty()) {
        ui::warn(c.window, QStringLiteral("The virtual tour's address \"%1\" is not a web address.").arg(stored));
        return;
    }
    TQORVAvtDlg window(tour, c.window);
    mainwindow::centreOver(&window, mainwindow::mainArea(c));
    ui::prompts().exec(&window);
}

void DBEdit121Enter(mainwindow::MainContext& c)
{
    mainwindow::MainData& d = c.data;
    db::Table& housepic = d.housepic;
    if (!housepic.isOpen() || !d.propertyTable.isOpen() || d.propertyTable.isEmpty())
        return;
    const Value listNo = current(d.admintable, "LISTNO");
    if (listNo.isNull())
        return;
    // The state of the branch the window works for: its current `agents` row, which start-up put on it.
    const std::optional<QString> tour = defaultTourAddress(listNo.toText(), current(housepic, "VT").toText(),
        current(d.agentsTable, "STATE").toText(), sites(c).address(WebSite::QorvaPublicWeb));
    if (!tour)
        return;
    housepic.edit();
    housepic.setValue(QStringLiteral("VT"), *tour);
    housepic.post();
}

void TBcmaClick(mainwindow::MainContext& c)
{
    const QString host = sites(c).address(WebSite::QorvaWeb);
    if (host.isEmpty()) {
        ui::warn(c.window, WebSites::missingAddress(WebSite::QorvaWeb));
        return;
    }
    openInBrowser(c, cmaAddress(host));
}

void Netaccess(mainwindow::MainContext& c)
{
    openInBrowser(c, homePageAddress(ownAgencyValue(c.data.db(), QStringLiteral("HOMEPAGE")).toText()));
}

bool LiveupdateClick(mainwindow::MainContext& c, const std::function<void()>& endProgram)
{
    const QString address = upgradeAddress(sites(c).address(WebSite::Upgrade));
    if (address.isEmpty()) {
        ui::warn(c.window, WebSites::missingAddress(WebSite::Upgrade));
        return false;
    }
    if (ui::prompts().message(c.window,
            QStringLiteral("You are about to replace this version of Quandrel. Do you want to proceed?"),
            ui::Icon::Question, ui::Answer::Yes | ui::Answer::No)
        != ui::Answer::Yes)
        return false;
    // The download is the browser's to fetch and the person's to run; the program only makes way for it.
    if (!ui::prompts().openDocument(address)) {
        ui::warn(c.window, QStringLiteral("The web browser could not be started."));
        return false;
    }
    c.data.postPending();
    endProgram();
    return true;
}

void installWebViews(mainwindow::MainContext& c)
{
    using mainwindow::Invocation;
    c.commands.connectHandler(QStringLiteral("ViewTaxMap"), [&c](const Invocation&) { ViewTaxMap(c); });
    c.commands.connectHandler(QStringLiteral("vtBtnClick"), [&c](const Invocation&) { vtBtnClick(c); });
    c.commands.connectHandler(QStringLiteral("DBEdit121Enter"), [&c](const Invocation&) { DBEdit121Enter(c); });
    c.commands.connectHandler(QStringLiteral("TBcmaClick"), [&c](const Invocation&) { TBcmaClick(c); });
    c.commands.connectHandler(QStringLiteral("Netaccess"), [&c](const Invocation&) { Netaccess(c); });
    c.commands.connectHandler(QStringLiteral("LiveupdateClick"), [&c](const Invocation&) {
        // At once: no close question, no closing checks.
        LiveupdateClick(c, [] { ui::endProgram(); });
    });
}

} // namespace q::data_exchange
