#include "sales/install.h"

#include "mainwindow/window/properties.h"

namespace q::sales {

void install(mainwindow::Tproperties& window)
{
    (void)window;
}

} // namespace q::sales
