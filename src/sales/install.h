#pragma once
// Connects the sale contracts, the Action wizard and the tenancy schedule to the main window.
namespace q::mainwindow {
class Tproperties;
}

namespace q::sales {

void install(mainwindow::Tproperties& window);

} // namespace q::sales
