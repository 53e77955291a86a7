#pragma once
// A contact as address books and phones exchange it: names, company, addresses, phones, e-mail, categories and a
// note. It knows nothing of the agency's tables; the commands that import and export map it to them.
#include <QDate>
#include <QFlags>
#include <QList>
#include <QString>
#include <QStringList>

namespace q::office {

// What a phone number, an e-mail address or a postal address is for. A number can be several at once: a work fax
// is Work | Fax. Home and Work are the only uses that e-mail and postal addresses carry.
enum class Use : unsigned {
    Home = 0x01,
    Work = 0x02,
    Cell = 0x04,
    Fax = 0x08,
    Voice = 0x10,
    Pager = 0x20,
    Text = 0x40,
};
Q_DECLARE_FLAGS(Uses, Use)
Q_DECLARE_OPERATORS_FOR_FLAGS(Uses)

struct Phone {
    QString number;
    Uses uses;
    bool preferred = false;

    bool operator==(const Phone&) const = default;
};

struct Email {
    QString address;
    Uses uses;
    bool preferred = false;

    bool operator==(const Email&) const = default;
};

struct Address {
    QString poBox;
    QString extended; // a unit, a floor, a building
    QString street; // may hold several lines, separated by '\n'
    QString locality; // the suburb or town
    QString region; // the state
    QString postcode;
    QString country;
    Uses uses;
    bool preferred = false; // the mailing address, where a card marks one

    bool isEmpty() const;
    bool operator==(const Address&) const = default;
};

// The parts of a person's name, as a card structures it.
struct PersonName {
    QString family;
    QString given;
    QString additional; // middle names
    QString prefixes; // "Mr", "Dr"
    QString suffixes;

    bool isEmpty() const;
    bool operator==(const PersonName&) const = default;
};

struct Contact {
    PersonName name;
    QString formattedName; // the name as shown, "John Smith"
    // How the contact is filed in a list, "SMITH and JONES (John and Mary)": SORT-STRING in 3.0, the SORT-AS of N in
    // 4.0, which reads back its parts joined by ", ".
    QString fileAs;
    QString organisation;
    QString department;
    QString title;
    QList<Address> addresses;
    QList<Phone> phones;
    QList<Email> emails;
    QStringList categories;
    QString note; // line breaks read as '\n'; the writer also takes CR and CR LF
    QDate birthday; // null when the card has none, or only a day and month
    QString uid;

    // The name to show: the formatted name, else one built from the parts, else the organisation, else the first
    // e-mail address.
    QString displayName() const;
    // The address that mail goes to: the preferred one, else the first; nullptr when there is none.
    const Address* mailingAddress() const;
    // The number with every one of the uses and no other cell, fax or pager use, the preferred one first:
    // phone(Use::Home) passes over a home fax, phone(Use::Fax) takes any fax. Empty when there is none.
    QString phone(Uses uses) const;
    // The first number that is neither home, work, cell nor fax; empty when there is none.
    QString otherPhone() const;
    // The preferred e-mail address, else the first; empty when there is none.
    QString email() const;

    // True when the card holds nothing a person could be told by.
    bool isEmpty() const;

    bool operator==(const Contact&) const = default;
};

} // namespace q::office
