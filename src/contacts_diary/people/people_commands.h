#pragma once
// The commands of people entry on the main window: "Add a &buyer or contact" (Addbuyer1Click), the two "Correct
// spelling" entries (CorrectspellingClick) and the toolbar's "Link" (WhoSawWhat).
class QWidget;

namespace q::mainwindow {
struct MainContext;
}

namespace q::contacts_diary {

void installPeople(mainwindow::MainContext& c);

// `TNamemodDlg`, "Correct spelling of name(s)": the four name lines of the current person (NameTable), corrected in
// place. Answers whether they were saved; nothing happens without a current person.
bool runNameCorrection(mainwindow::MainContext& c);

// Places an entry window over the main window's list panel (the centre panel in front), within the screen.
void centreOverList(mainwindow::MainContext& c, QWidget* window);

} // namespace q::contacts_diary
