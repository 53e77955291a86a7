#pragma once
// What the new record, new owner and ownership details windows share around the name entry: the mailing block
// ("Name", "Dear", "C/-", "Address #1", "Address #2", "Suburb", "State/City", "Country"), the telephones and
// e-mail, and the "Category" tick list. The boxes carry the component names of the windows' definitions.
#include "contacts_diary/people/name_entry.h"
#include "contacts_diary/people/ownership.h"
#include "contacts_diary/people/person_records.h"

#include <QObject>

class QDialog;
class QGroupBox;
class QLineEdit;
class QMenuBar;
class QPushButton;

namespace q::ui {
class DropDownBox;
}
namespace q::mainwindow {
class TickListBox;
}

namespace q::contacts_diary {

class OwnerBoxes : public QObject {
    Q_OBJECT
public:
    struct Options {
        NameEntryOptions names;
        QString cityName = QStringLiteral("Edit9"); // "State/City": the new owner window calls it Edit18
        bool category = true; // the "Category" tick list (source)
    };
    // Makes the name entry and the boxes, parented to the window. Reads the mailing suburbs list: a list that
    // cannot be read stops the window with the file's error (q::Error).
    OwnerBoxes(mainwindow::MainContext& c, QDialog* window, const Options& options);

    NameEntry& names() { return *names_; }
    // Call once the window's own boxes stand: the colour cue and the name rules for every box.
    void watch();

    QLineEdit *careOf, *address1, *address2, *city, *country;
    ui::DropDownBox* suburb; // edit8, the lines of "mailSuburbs.TXT"
    QLineEdit *home, *work, *fax, *mobile, *email; // Edit11 to Edit15
    mainwindow::TickListBox* source = nullptr;

    // The groups as the windows lay them out: the four name lines with their buttons; the list of people on
    // file; the mailing block; the telephones; the category.
    QGroupBox* nameGroup() const;
    QGroupBox* peopleGroup() const;
    QGroupBox* mailingGroup() const;
    QGroupBox* phoneGroup() const;
    QGroupBox* categoryGroup() const; // null without the category box
    // The layout of the new record and new owner windows: under the menu bar, the window's own group above the
    // name lines; the mailing block and the category; the telephones, the list of people and the window's clear
    // button.
    void layOut(QMenuBar* menu, QWidget* top, QPushButton* clear);

    PersonBoxes person() const;
    MailingBoxes mailing() const;
    QString category() const; // the box's text, "[a,b]"
    void setCategory(const QString& stored); // a stored SOURCE, shown as "[a,b]"

    // A person taken from the list: his name lines and telephones; his mailing address, or empty boxes when he
    // has no mailing row, so that no other person's address is saved onto him.
    void showPerson(const PersonOnFile& person);
    void showMailing(const std::optional<PersonOnFile::Mailing>& mailing);
    // Empties the name lines, the mailing block, the telephones and the category.
    void clearPerson();

    // The tab order of the window: its own boxes first, then the names, the mailing block, the telephones, the
    // category and the list of people, then the boxes after.
    void setTabOrder(const QList<QWidget*>& first, const QList<QWidget*>& after);

    // Stands the list of people on that person, opening it first.
    void showInList(const Value& nameId);

private:
    void loadCategories();

    mainwindow::MainContext& c_;
    QDialog* window_;
    NameEntry* names_;
};

} // namespace q::contacts_diary
