#pragma once
// The text export of the Tools menus: the current list as "exportdata.xls" in the program folder, the standard
// merge record of every row followed by its ID and NameID, opened with the program the desktop has for the file.
namespace q::mainwindow {
struct MainContext;
}

namespace q::documents {

// Exporttextfile1Click
void Exporttextfile1Click(mainwindow::MainContext& c);

void installTextExport(mainwindow::MainContext& c);

} // namespace q::documents
