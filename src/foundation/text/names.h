#pragma once
// Person names as the tables store them: upper case, the surname, a comma, a blank and the given names; a company,
// a trust or anything else has no comma. These turn them into the forms people read.
#include <QString>

#include <optional>

namespace q::foundation {

// Proper case: the first character and every character after a blank, "/", "\", "&", "-" or "." upper case, all
// others lower case; only the ASCII letters change. "SMITH-JONES & CO." gives "Smith-Jones & Co."; an apostrophe is
// no separator, so "O'BRIEN" gives "O'brien".
QString ProperCase(const QString& text);

// The stored name as "John Smith". For a name without a comma (a company) `name` is the whole text proper-cased and
// the two parts are empty.
struct FlippedName {
    QString name;
    QString FlippedFirstName;
    QString FlippedSurname;
};
FlippedName FlipSurnameFirst(const QString& storedName);

// The other way: a person's name as it is written, "John Paul Smith" or "Dr Anna van der Berg", split into the
// parts a stored name is made of: the surname (the last word, with a "van", "de" or the like before it) and the
// given names, both as written, the title dropped. nullopt when the text does not read as one person's name: a
// single word, a comma (it is stored already), a digit, two people ("&", "and"), or a word of a company or a
// trust ("Pty", "Ltd", "Holdings" ...).
struct WrittenName {
    QString surname;
    QString givenNames;
};
std::optional<WrittenName> splitWrittenName(const QString& written);

// Where the given names of a stored name begin: after its first ", ", else after its first comma; a name without
// any comma is read from its second character on. Empty when the name ends there.
QString givenNamesPart(const QString& storedName);
// The first given name: up to 50 characters of the given names, proper-cased and cut before the first blank.
QString firstGivenName(const QString& storedName);
// The text before the first comma, as it stands; empty when there is no comma.
QString surnamePart(const QString& storedName);

} // namespace q::foundation
