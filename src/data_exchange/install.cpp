#include "data_exchange/install.h"

#include "mainwindow/window/properties.h"

namespace q::data_exchange {

void install(mainwindow::Tproperties& window)
{
    (void)window;
}

} // namespace q::data_exchange
