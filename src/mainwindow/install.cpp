#include "mainwindow/install.h"

#include "mainwindow/setup/system_setup.h"
#include "mainwindow/tools/tools_commands.h"
#include "mainwindow/window/properties.h"

namespace q::mainwindow {

void install(Tproperties& window)
{
    MainContext& c = window.context();
    installTools(c, window);
    installSystemSetup(c);
}

} // namespace q::mainwindow
