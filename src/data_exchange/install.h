#pragma once
// Connects the Load data panel (the downloads and file imports of outside property data) and the Print menu's
// entries for the report files of the last download to the main window.
namespace q::mainwindow {
class Tproperties;
}

namespace q::data_exchange {

void install(mainwindow::Tproperties& window);

} // namespace q::data_exchange
