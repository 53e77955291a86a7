#include "sales/install.h"

#include "mainwindow/window/properties.h"
#include "sales/tenancy/tenancy_window.h"

namespace q::sales {

void install(mainwindow::Tproperties& window)
{
    mainwindow::MainContext& c = window.context();
    installTenancy(c);
}

} // namespace q::sales
