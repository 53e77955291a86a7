#include "contacts_diary/install.h"

#include "contacts_diary/diary/tasks_panel.h"
#include "contacts_diary/plans/contact_record.h"
#include "mainwindow/window/properties.h"

namespace q::contacts_diary {

void install(mainwindow::Tproperties& window)
{
    mainwindow::MainContext& c = window.context();
    installTasksPanel(c);
    installContactRecord(c);
}

} // namespace q::contacts_diary
