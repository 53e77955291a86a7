#pragma once
// The main window's web commands: the toolbar's "Maps" (`TBtaxmap`) and "CMA" (`TBcma`), the Web menu's "View our
// web page", the property page's "Display Virtual Tour" (`BitBtn15`, and the picture's `VTbtn`) with the default
// tour address of its field `DBEdit121`, and the Help menus' upgrade. The windows show the pages inside; the other
// commands hand the address to the desktop's browser. A page whose site has no address says which setting to fill.
#include <functional>

namespace q::mainwindow {
struct MainContext;
}

namespace q::data_exchange {

// `Tproperties.ViewTaxMap`: the tax map window of the current property, centred over the central panel.
void ViewTaxMap(mainwindow::MainContext& c);
// `Tproperties.vtBtnClick`: the property's virtual tour in its window; a tour that is no web address is never
// opened.
void vtBtnClick(mainwindow::MainContext& c);
// `Tproperties.DBEdit121Enter`: entering the tour field of a listing without a tour gives it the institute's tour
// of its listing number, for an agency in the institute's state.
void DBEdit121Enter(mainwindow::MainContext& c);
// `Tproperties.TBcmaClick`: the institute's market analysis page in the desktop's browser.
void TBcmaClick(mainwindow::MainContext& c);
// `Tproperties.Netaccess`: the agency's home page in the desktop's browser.
void Netaccess(mainwindow::MainContext& c);
// `Tproperties.LiveupdateClick`: after a Yes, the upgrade download opens in the desktop's browser (never run by
// the program) and `endProgram` ends the program, at once, so that the setup program can replace it. True when the
// program is ending.
bool LiveupdateClick(mainwindow::MainContext& c, const std::function<void()>& endProgram);

// Connects the commands to the main window.
void installWebViews(mainwindow::MainContext& c);

} // namespace q::data_exchange
