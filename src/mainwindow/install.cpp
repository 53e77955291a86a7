#include "mainwindow/install.h"

#include "mainwindow/upkeep/upkeep.h"
#include "mainwindow/window/properties.h"

namespace q::mainwindow {

void install(Tproperties& window)
{
    // Each subject adds its own line here.
    installUpkeep(window.context());
}

} // namespace q::mainwindow
