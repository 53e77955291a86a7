#include "mainwindow/install.h"

#include "mainwindow/exchange/exchange.h"
#include "mainwindow/pages/detail_pages.h"
#include "mainwindow/pages/rules/field_rules.h"
#include "mainwindow/pictures/image_picker.h"
#include "mainwindow/pictures/pictures.h"
#include "mainwindow/setup/system_setup.h"
#include "mainwindow/tools/tools_commands.h"
#include "mainwindow/upkeep/upkeep.h"
#include "mainwindow/window/frame_commands.h"
#include "mainwindow/window/properties.h"
#include "platform/ui/prompts.h"

namespace q::mainwindow {

void install(Tproperties& window)
{
    MainContext& c = window.context();
    installTools(c, window);
    installSystemSetup(c);
    pictures::install(c);
    // The rules of the record tables run from the start; those of the page boxes are hooked when the pages are
    // built.
    installFieldRules(c, nullptr);
    installDetailPages(window);
    exchange::install(c);
    installFrame(window);
    installUpkeep(c);
    // The logos of System setup are chosen in the image picker.
    TAgencyIDdlg::logoPicker() = [](MainContext& ctx, QWidget* parent) {
        TImageOpenDlg picker(ctx, parent);
        picker.ImageTarget = QStringLiteral("Logo");
        ui::prompts().exec(&picker);
    };
}

} // namespace q::mainwindow
