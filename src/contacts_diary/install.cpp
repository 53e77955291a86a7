#include "contacts_diary/install.h"

#include "contacts_diary/books/agent_book.h"
#include "contacts_diary/canvassing/canvassing.h"
#include "contacts_diary/diary/tasks_panel.h"
#include "contacts_diary/people/ownership_window.h"
#include "contacts_diary/people/people_commands.h"
#include "contacts_diary/plans/contact_record.h"
#include "mainwindow/window/properties.h"

namespace q::contacts_diary {

void install(mainwindow::Tproperties& window)
{
    mainwindow::MainContext& c = window.context();
    installTasksPanel(c);
    installAddressBooks(c);
    installCanvassing(c);
    installPeople(c);
    installOwnership(c);
    installContactRecord(c);
}

} // namespace q::contacts_diary
