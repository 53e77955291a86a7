#pragma once
// The frame's own commands: "Back" to the advanced search window and the task toolbar's "Details".
namespace q::mainwindow {

class Tproperties;

void installFrame(Tproperties& window);

} // namespace q::mainwindow
