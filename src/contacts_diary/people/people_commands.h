#pragma once
// The commands of people entry on the main window: "Add a &buyer or contact" (Addbuyer1Click), the two "Correct
// spelling" entries (CorrectspellingClick) and the toolbar's "Link" (WhoSawWhat).
#include <QString>

class QWidget;

namespace q::mainwindow {
struct MainContext;
}

namespace q::contacts_diary {

void installPeople(mainwindow::MainContext& c);

// `TNamemodDlg`, "Correct spelling of name(s)": the four name lines of the current person (NameTable), corrected in
// place. Answers whether they were saved; nothing happens without a current person.
bool runNameCorrection(mainwindow::MainContext& c);

// Places an entry window over the main window's list panel (the centre panel in front), within the screen. A
// window that has a size of its own keeps it; any other takes the size its layout asks for.
void centreOverList(mainwindow::MainContext& c, QWidget* window);

// "Edit defaults": the pick-list file of that name in the data root's "text files" folder, opened with the desktop
// for editing. A missing file is made, empty, first. Throws q::Error when it cannot be made or opened.
void openPickListFile(mainwindow::MainContext& c, const QString& file);

} // namespace q::contacts_diary
