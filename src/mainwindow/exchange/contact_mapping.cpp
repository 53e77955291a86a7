#include "mainwindow/exchange/contact_mapping.h"

#include "foundation/text/names.h"
#include "platform/base/text.h"

namespace q::mainwindow {

namespace {

struct NameLine {
    QString surname;
    QString given; // empty for a line without a comma
};

NameLine split(const QString& line)
{
    if (!line.contains(u','))
        return {};
    return {foundation::surnamePart(line).left(80), foundation::firstGivenName(line).left(80)};
}

void addPhone(office::Contact& card, const QString& number, office::Uses uses)
{
    if (!number.trimmed().isEmpty())
        card.phones.append({number.trimmed(), uses, false});
}

QString joined(const QStringList& parts, const QString& separator)
{
    QStringList kept;
    for (const QString& p : parts)
        if (!p.trimmed().isEmpty())
            kept.append(p.trimmed());
    return kept.join(separator);
}

} // namespace

QString exportBody(const ExportPerson& p)
{
    QString body = p.notes;
    if (!p.appraisedOn.isNull())
        body += QStringLiteral("\nAppraised on ") + p.appraisedOn.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    auto amount = [&](const char* caption, const Value& v) {
        if (!v.isNull())
            body += u'\n' + QString::fromLatin1(caption) + v.toMoney().format(QStringLiteral("$"), 2);
    };
    amount("Suggested list ", p.suggestList);
    amount("Suggested sale ", p.suggestSale);
    amount("Vendor expected ", p.expected);
    for (int i = 0; i < 9; ++i)
        body += u'\n' + p.otherPhones.value(i);
    return body;
}

office::Contact exportContact(const ExportPerson& p, const QString& category)
{
    office::Contact card;
    const NameLine one = split(p.name1);
    const NameLine two = split(p.name2);
    const bool anyGiven = !one.given.isEmpty() || !two.given.isEmpty();

    card.formattedName = anyGiven ? p.fullNames : p.name1;
    if (!anyGiven) {
        card.fileAs = p.name1;
        card.organisation = p.name1; // a name without a comma is a company's
    } else if (!one.given.isEmpty() && !two.given.isEmpty()) {
        if (one.surname == two.surname) {
            card.name.given = one.given + QStringLiteral(" and ") + two.given;
            card.name.family = foundation::ProperCase(one.surname);
        } else {
            card.name.given = p.fullNames;
            card.formattedName.clear();
            card.fileAs = one.surname + QStringLiteral(" and ") + two.surname + QStringLiteral(" (") + one.given
                + QStringLiteral(" and ") + two.given + u')';
        }
    } else {
        const NameLine& named = one.given.isEmpty() ? two : one;
        card.name.given = named.given;
        card.name.family = foundation::ProperCase(named.surname);
    }

    if (!p.email.trimmed().isEmpty())
        card.emails.append({p.email.trimmed(), {}, false});
    addPhone(card, p.home, office::Use::Home | office::Use::Voice);
    addPhone(card, p.work, office::Use::Work | office::Use::Voice);
    addPhone(card, p.fax, office::Use::Work | office::Use::Fax);
    addPhone(card, p.mobile, office::Use::Cell);

    office::Address a;
    a.street = p.address2.trimmed().isEmpty() ? p.address : p.address + u'\n' + p.address2;
    a.locality = p.suburb;
    a.region = p.city;
    a.country = p.country;
    a.preferred = true;
    if (!a.isEmpty())
        card.addresses.append(a);
    if (!category.isEmpty())
        card.categories = {category};
    card.note = exportBody(p);
    return card;
}

std::optional<ImportPerson> importPerson(const office::Contact& card)
{
    ImportPerson p;
    const QString family = card.name.family.trimmed();
    QString given = card.name.given.trimmed();
    const QString formatted = card.formattedName.trimmed();
    QString key;
    if (!family.isEmpty() && !given.isEmpty()) {
        key = family + QStringLiteral(", ") + given;
    } else if (!family.isEmpty() || !given.isEmpty()) {
        key = family + given;
    } else if (!formatted.isEmpty()) {
        // A card with only its shown name: a person's, "John Smith", is stored surname first as the key is
        // formed from the parts; a company's (the card's company, or one that reads as one) stays as it is.
        const std::optional<foundation::WrittenName> person = equalsNoCase(formatted, card.organisation.trimmed())
            ? std::nullopt
            : foundation::splitWrittenName(formatted);
        if (person) {
            given = person->givenNames.section(u' ', 0, 0);
            key = person->surname + QStringLiteral(", ") + given;
        } else {
            key = formatted;
        }
    } else {
        key = card.organisation.trimmed();
    }
    if (key.isEmpty())
        return std::nullopt;
    p.name1 = upperAscii(key);

    p.home = card.phone(office::Use::Home);
    p.work = card.phone(office::Use::Work);
    p.fax = card.phone(office::Use::Work | office::Use::Fax);
    if (p.fax.isEmpty())
        p.fax = card.phone(office::Use::Fax);
    p.email = card.email();
    p.mobile = card.phone(office::Use::Cell);
    if (p.mobile.isEmpty())
        p.mobile = card.otherPhone();

    if (const office::Address* a = card.mailingAddress()) {
        QStringList lines;
        for (const QString& line : a->street.split(u'\n'))
            if (!line.trimmed().isEmpty())
                lines.append(line.trimmed());
        if (!a->extended.trimmed().isEmpty())
            lines.prepend(a->extended.trimmed());
        if (!a->poBox.trimmed().isEmpty())
            lines.prepend(QStringLiteral("PO Box ") + a->poBox.trimmed());
        const QString locality = a->locality.trimmed();
        if (locality.isEmpty() && lines.size() > 1) {
            // An address written out as lines: the street, then the suburb line.
            p.address = lines.takeFirst();
            p.suburb = lines.join(u' ').left(200);
        } else {
            p.address = lines.value(0);
            p.address2 = lines.mid(1).join(QStringLiteral(", "));
            p.suburb = locality;
        }
        // The state with its postcode, as the agency's own addresses hold it ("WA 6014").
        p.city = joined({a->region, a->postcode}, QStringLiteral(" "));
        p.country = a->country.trimmed();
    }
    p.fullNames = formatted;
    p.dear = given;
    p.source = card.categories.join(u',');
    p.notes = card.note;
    return p;
}

} // namespace q::mainwindow
