#include "mainwindow/install.h"

#include "mainwindow/exchange/exchange.h"
#include "mainwindow/pictures/pictures.h"
#include "mainwindow/window/properties.h"

namespace q::mainwindow {

void install(Tproperties& window)
{
    // Each subject adds its own line here.
    pictures::install(window.context());
    exchange::install(window.context());
}

} // namespace q::mainwindow
