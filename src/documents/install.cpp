#include "documents/install.h"

#include "mainwindow/window/properties.h"

namespace q::documents {

void install(mainwindow::Tproperties& window)
{
    [[maybe_unused]] mainwindow::MainContext& c = window.context();
}

} // namespace q::documents
