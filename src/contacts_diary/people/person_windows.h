#pragma once
// The windows that enter a person, as the main window's add commands run them: modally, centred over the list
// panel. Each answers what the command lists afterwards.
#include <QString>

namespace q::mainwindow {
struct MainContext;
}

namespace q::contacts_diary {

struct Entered {
    bool saved = false; // a person or record was saved
    QString EnteredSurname; // name line 1 up to its first comma, of the person last saved
    QString EnteredAddress; // the address of the property last added (the new record window)
};

Entered runNewRecord(mainwindow::MainContext& c); // `TAddrecordDlg`, "New record"
Entered runNewBuyer(mainwindow::MainContext& c); // `TNewbuyerDlg`, "New buyer"
Entered runNewContact(mainwindow::MainContext& c); // `TNewContactDlg`, "New contact"

} // namespace q::contacts_diary
