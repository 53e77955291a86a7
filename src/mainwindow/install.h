#pragma once
// Connects the main window's own commands: each subject of this folder has an install function that connects
// its handlers to the named commands of the window, and this one calls them all. Other folders have their own
// install(), called by the program after this one.
namespace q::mainwindow {

class Tproperties;

void install(Tproperties& window);

} // namespace q::mainwindow
