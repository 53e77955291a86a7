#pragma once
// How a client of the agency becomes a contact card, and a card a client: functions of data, without tables.
#include "platform/base/value.h"
#include "platform/office/contact.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace q::mainwindow {

// What the export reads of one client: the person's `name`, `mailaddr` and `personal` rows and the appraisal of
// the client's property.
struct ExportPerson {
    QString name1, name2; // "NAME 1", "NAME 2" as stored: "SMITH, JOHN", or a company
    QString fullNames; // mailaddr FULLNAMES, the mailing name
    QString email, home, work, fax, mobile;
    QString address, address2, suburb, city, country;
    QString notes; // personal NOTES
    Value appraisedOn, suggestList, suggestSale, expected; // property "APPRAISED ON"; appras amounts
    QStringList otherPhones; // HOME1, WORK1, MOBILE1, HOME2, WORK2, MOBILE2, HOME3, WORK3, MOBILE3
};

// The card of a client. The names: one given name from each of NAME 1 and NAME 2 (the first word after the
// comma); two people of one surname are "John and Mary" under their mailing name; two surnames file as
// "SMITH and JONES (John and Mary)"; a company files under its name. The note is the client's notes, the
// appraisal, and the nine further numbers, one a line.
office::Contact exportContact(const ExportPerson& person, const QString& category);
// The note of the card (the export body).
QString exportBody(const ExportPerson& person);

// What the import takes from a card.
struct ImportPerson {
    QString name1; // the key the person is found by: "SURNAME, GIVEN", upper case
    QString home, work, fax, email, mobile;
    QString address, address2, suburb, city, country;
    QString fullNames, dear;
    QString source; // the card's categories, as one comma list
    QString notes;
};

// The client a card stands for; nothing when the card names no one (no name parts, no formatted name and no
// organisation), which would otherwise join every such card into one person.
std::optional<ImportPerson> importPerson(const office::Contact& card);

} // namespace q::mainwindow
