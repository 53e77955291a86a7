#pragma once
// The exchange of client details with the desktop's address book, through vCard files: the export writes the
// people of the current list (or of the tag set) into a file that the address book opens; the import reads a
// file that an address book or a mail program wrote, completes the empty details of the people the agency
// already has and enters the others as new contacts.
#include "mainwindow/main_context.h"

namespace q::mainwindow {

// OutlookExportClick: asks for the category and the file, writes one card per record, gives every exported
// client the category and offers to open the file.
void OutlookExportClick(MainContext& c);
// OutlookImportClick: asks for a vCard file and imports every card of it.
void OutlookImportClick(MainContext& c);

namespace exchange {
void install(MainContext& c);
} // namespace exchange

} // namespace q::mainwindow
