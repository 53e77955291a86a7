#pragma once
// The one way of entering a person's names, shared by the new contact, new buyer, new record, new owner,
// ownership details and name correction windows: four upper-case name lines with their "Full Name ..." buttons,
// the list of people on file that moves to the nearest name when line 1 is left, the mailing name and salutation
// rebuilt from lines 1 and 2, the colour cue of the box with the focus, the save check and the look-up of the
// responsible salesperson.
//
// A window makes one NameEntry, places the widgets it hands out in its own layout, calls watch() once its boxes
// stand, and reads and writes the boxes. What a save writes and what picking a listed person does is the window's
// own.
#include "platform/base/value.h"

#include <QObject>

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace q::mainwindow {
struct MainContext;
}

namespace q::contacts_diary {

class PeopleList;

struct NameEntryOptions {
    int visiblePeople = 4; // people shown at once in the list; 0: the window has no list
    QString pictureHint = QStringLiteral("Click to select"); // the hint of the picture that picks a person
    bool mailingBlock = true; // the window has the mailing name (Edit5) and salutation (Edit10) boxes
    // The new buyer and new owner windows set the arrow back on entering a box. Our hourglass lasts only as long as
    // the work that shows it, so there is nothing left to set back; the option is kept for those windows' sake.
    bool resetCursorOnEnter = false;
    bool focusNextAfterFullName = false; // the name correction window: focus to the next line, after line 4 to OK
    bool representatives = false; // the window has the "Responsible" list (ResponsibleRep)
};

class NameEntry : public QObject {
    Q_OBJECT
public:
    // Makes the widgets, parented to `window`. Call watch(window) once the window's other boxes stand.
    NameEntry(mainwindow::MainContext& c, QWidget* window, NameEntryOptions options = {});
    ~NameEntry() override;

    QLineEdit* line(int i) const; // Edit1 to Edit4, i from 0
    QPushButton* fullNameButton(int i) const; // FullName1 to FullName4, Tag i
    QLineEdit* mailName() const; // Edit5 ("Name"); null without a mailing block
    QLineEdit* salutation() const; // Edit10 ("Dear")
    QComboBox* responsibleRep() const; // ResponsibleRep; null without representatives
    QWidget* peopleList() const; // the list of people on file; null without one
    PeopleList* people() const { return people_; }
    void setOkButton(QPushButton* ok); // where the name correction window's focus goes after line 4

    // The boxes the save check reads (any may be null): "Address #1", "Suburb", "Home", "Work", "Fax", "Mobile",
    // "Email". Line edits or combo boxes.
    struct ContactBoxes {
        QWidget *address1 = nullptr, *suburb = nullptr, *home = nullptr, *work = nullptr, *fax = nullptr,
                *mobile = nullptr, *email = nullptr;
    };
    void setContactBoxes(const ContactBoxes& boxes);

    // The colour cue and the line rules for every text box, drop-down and memo under `root` not yet watched.
    void watch(QWidget* root);
    // A window's own rule on entering or leaving one of its boxes, run after the colour cue (one box has one rule
    // of each kind).
    void onEnter(QWidget* box, std::function<void()> rule);
    void onExit(QWidget* box, std::function<void()> rule);

    // `ValidName`: line 1 holds a name, and an address (Address #1 and Suburb) or a phone or e-mail; otherwise
    // the message of what is missing is shown and false returned.
    bool ValidName() const;
    // `FindResponsibleRep`: the REPID of the salesperson of that name (whole name, any case, any branch).
    std::optional<Value> FindResponsibleRep(const QString& name) const;
    // `EnteredSurname`: line 1 up to its first comma, or the whole line.
    QString EnteredSurname() const;

    // The list of people: opens it on "name index" without moving it (the windows that show it from the start).
    void openPeople();
    // Opens it when it is closed (also done when line 1 is left with text), and moves it to the first name at or
    // after the text.
    void showNearest(const QString& text);
    // Reads the list again, after a save added or changed people.
    void refreshPeople();
    // Fills lines 1 to 4 (and nothing else) from a person's "NAME 1" to "NAME 4".
    void setNames(const QStringList& names);
    QStringList names() const; // lines 1 to 4, as typed
    // Rebuilds the mailing name and salutation from lines 1 and 2, as leaving either line does.
    void rebuildMailNames();

Q_SIGNALS:
    // The user clicked a listed person's picture.
    void personPicked(const Value& nameId);
    // Line 1 or 2 was left and the mailing name and salutation were rebuilt.
    void mailNamesRebuilt();

private:
    void ViewNameEntry(int tag);
    void ExitName();
    void EnableDisplay(QWidget* box);
    void DisableDisplay(QWidget* box);
    void fillRepresentatives();

    struct Impl;
    Impl* d_;
    PeopleList* people_ = nullptr;
};

// The text a box holds: a line edit's, or a combo box's.
QString boxText(const QWidget* box);

} // namespace q::contacts_diary
