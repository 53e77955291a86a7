#include "data_exchange/install.h"

#include "data_exchange/kvx/listing_window.h"
#include "data_exchange/kvx/ownership_window.h"
#include "data_exchange/load_data_panel.h"
#include "data_exchange/qorva/listing_window.h"
#include "data_exchange/qorva/phone_window.h"
#include "data_exchange/qorva/vgo_window.h"
#include "data_exchange/qorva/wholesuburb_window.h"
#include "data_exchange/text_import/text_import.h"
#include "data_exchange/text_import/text_import_wizard.h"
#include "data_exchange/update/auto_update.h"
#include "data_exchange/update/build_database.h"
#include "data_exchange/upload/upload_window.h"
#include "data_exchange/web/web_commands.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "mainwindow/window/properties.h"
#include "platform/ui/tool_panel.h"

#include <memory>

namespace q::data_exchange {

namespace {

const QString PanelHandler = QStringLiteral("AdvToolPanel10ItemClick");

} // namespace

void install(mainwindow::Tproperties& window)
{
    mainwindow::MainContext& c = window.context();
    auto items = std::make_shared<LoadDataItems>();
    items->add(QorvaSection, 0, [](mainwindow::MainContext& m) { QORVAils(m, ListingMode::Listings); });
    items->add(QorvaSection, 1, [](mainwindow::MainContext& m) { QORVAils(m, ListingMode::Sales); });
    items->add(QorvaSection, 3, QORVAtotal);
    items->add(QorvaSection, 2, QORVAVgo);
    items->add(QorvaSection, 4, QORVAphone);
    items->add(QorvaSection, 5, QORVAfileImport);
    items->add(QorvaSection, 6, Buildcomplete);
    items->add(KvxSection, 0, kvx::KVXListsale);
    items->add(KvxSection, 1, KVXtotal);
    c.commands.connectHandler(
        PanelHandler, [&c, items](const mainwindow::Invocation& i) { items->click(c, i.section, i.item); });
    items->notePlaces(c.commands, PanelHandler);
    // An item whose download is not here does nothing, so it is drawn disabled.
    if (ui::ToolPanel* tools = window.toolPanel(mainwindow::panel::LoadData))
        for (int section = 0; section < tools->sectionCount(); ++section)
            for (int item = 0; item < tools->itemCount(section); ++item)
                if (!items->has(section, item))
                    tools->setItemEnabled(section, item, false);
    installAutoUpdate(window);
    installWebViews(c);
    c.commands.connectHandler(
        QStringLiteral("QORVAwebsub"), [&c](const mainwindow::Invocation& i) { QORVAwebsub(c, i); });
    c.commands.connectHandler(QStringLiteral("ImportASCIIdata1Click"), [&c](const mainwindow::Invocation&) {
        ImportASCIIdata1Click(c, [&c](const TextImportSettings& settings, const FeedProgress& progress) {
            return ReadRawData(c.session, settings, progress);
        });
    });
    c.commands.connectHandler(
        QStringLiteral("LastDownloadClick"), [&c](const mainwindow::Invocation& i) { LastDownloadClick(c, i.tag); });
}

} // namespace q::data_exchange
