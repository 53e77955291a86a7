#pragma once
// The folders' commands, windows and panels, added to the main window in the order each builds on the one before.
// The program, its tests and its benchmarks install through this one list, so a folder added here is in all of
// them.
#include "contacts_diary/install.h"
#include "data_exchange/install.h"
#include "documents/install.h"
#include "mainwindow/install.h"
#include "navigation/install.h"
#include "sales/install.h"

namespace q::app {

inline void installFolders(mainwindow::Tproperties& window)
{
    mainwindow::install(window);
    documents::install(window);
    contacts_diary::install(window);
    sales::install(window);
    navigation::install(window);
    data_exchange::install(window);
}

} // namespace q::app
