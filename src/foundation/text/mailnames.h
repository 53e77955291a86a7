#pragma once
// The addressee line, salutation and care-of line of a person's mailing record (`mailaddr` FULLNAMES, DEAR and
// CAREOF), made from the owner's stored names (`name` "NAME 1" and "NAME 2"). A name line "NIL", in any case, means
// no name.
#include "foundation/text/names.h"

#include <QList>
#include <QString>

namespace q::foundation {

// ProperCase of the first 50 characters; the rest is dropped.
QString ProperCaseName(const QString& text);
// The parts of a stored name "DOE, JOHN PAUL": the initial "J", the first name "John" and the surname "Doe". A name
// without a comma has no surname; its initial and first name are read from its second character on.
QString NameInitial(const QString& storedName);
QString NameFirstName(const QString& storedName);
QString NameSurname(const QString& storedName);

// Each cut to 80 characters.
struct MailNames {
    QString MailName;
    QString MailSalutation;
    QString MailCareOf;
};
// From the owner's first and second name line (the second may be empty): "DOE, JOHN" and "DOE, JANE" give
// "Mr and Mrs J Doe" and "Mr and Mrs Doe"; a company gives "Owner", or "The Manager" or "The Trustee" with the
// company as care-of line, and "Sir/Madam".
MailNames BuildMailNames(const QString& name1, const QString& name2);

// One choice of addressee and salutation, shown as one line "addressee / salutation". DEAR takes up to 80
// characters of the salutation.
struct Salutation {
    QString addressee;
    QString salutation;
    QString line() const { return addressee + QStringLiteral(" / ") + salutation; }
};
// The pairs a user may pick from for the owners' two name lines, in the order they are offered (the first is the
// one proposed): forms for one person, for a couple of one surname, for two surnames, or, when the first line has
// no comma, for a company.
QList<Salutation> PossibleSalutations(const QString& name1, const QString& name2);

} // namespace q::foundation
