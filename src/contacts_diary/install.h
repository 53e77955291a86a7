#pragma once
// Connects the commands of people and ownership, the diary and action plans, the activity register, the address
// books and telephone canvassing to the main window.
namespace q::mainwindow {
class Tproperties;
}

namespace q::contacts_diary {

void install(mainwindow::Tproperties& window);

} // namespace q::contacts_diary
