#include "mainwindow/install.h"

#include "mainwindow/window/properties.h"

namespace q::mainwindow {

void install(Tproperties& window)
{
    // Each subject adds its own line here.
    (void)window;
}

} // namespace q::mainwindow
