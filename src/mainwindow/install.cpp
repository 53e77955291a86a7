#include "mainwindow/install.h"

#include "mainwindow/pages/detail_pages.h"
#include "mainwindow/window/properties.h"

namespace q::mainwindow {

void install(Tproperties& window)
{
    // Each subject adds its own line here.
    installDetailPages(window);
}

} // namespace q::mainwindow
