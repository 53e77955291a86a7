#include "contacts_diary/install.h"

#include "mainwindow/window/properties.h"

namespace q::contacts_diary {

void install(mainwindow::Tproperties& window)
{
    mainwindow::MainContext& c = window.context();
    (void)c;
}

} // namespace q::contacts_diary
