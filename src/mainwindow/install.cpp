#include "mainwindow/install.h"

#include "mainwindow/window/frame_commands.h"
#include "mainwindow/window/properties.h"

namespace q::mainwindow {

void install(Tproperties& window)
{
    // Each subject adds its own line here.
    installFrame(window);
}

} // namespace q::mainwindow
