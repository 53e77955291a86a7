#include "foundation/text/mailnames.h"

#include "platform/base/text.h"

namespace q::foundation {

namespace {
constexpr qsizetype mailLength = 80;

QString withoutNil(const QString& name)
{
    return equalsNoCase(name, QStringLiteral("NIL")) ? QString() : name;
}

// The parts of one name line, as every rule below uses them.
struct Parts {
    QString name;
    QString initial;
    QString first;
    QString surname;
    bool person; // has a comma

    explicit Parts(const QString& n)
        : name(n), initial(NameInitial(n)), first(NameFirstName(n)), surname(NameSurname(n)), person(n.contains(u','))
    {
    }
};

bool containsAny(const QString& text, std::initializer_list<const char*> spellings)
{
    for (const char* s : spellings)
        if (text.contains(QLatin1StringView(s)))
            return true;
    return false;
}

MailNames oneOwner(const Parts& p)
{
    MailNames out;
    out.MailName = p.initial + QStringLiteral(". ") + p.surname;
    out.MailSalutation = p.first.size() <= 2 ? out.MailName : p.first;
    if (!p.person) {
        out.MailName = QStringLiteral("Owner");
        out.MailSalutation = QStringLiteral("Sir/Madam");
        // Plain substring tests in these spellings only; a trustee wins over a company.
        if (containsAny(p.name, {"LTD", "ltd", "Ltd"}) || containsAny(p.name, {"LIMITED", "limited", "Limited"})) {
            out.MailName = QStringLiteral("The Manager");
            out.MailCareOf = p.name;
        }
        if (containsAny(p.name, {"TRUSTEE", "trustee", "Trustee"})) {
            out.MailName = QStringLiteral("The Trustee");
            out.MailCareOf = p.name;
        }
    }
    return out;
}

MailNames twoOwners(const Parts& a, const Parts& b)
{
    MailNames out;
    if (!a.person || !b.person) {
        out.MailName = QStringLiteral("The Owners");
        out.MailSalutation = QStringLiteral("Sir/Madam");
    } else if (a.surname == b.surname) {
        out.MailName = QStringLiteral("Mr and Mrs ") + a.initial + u' ' + a.surname;
        out.MailSalutation = QStringLiteral("Mr and Mrs ") + a.surname;
    } else {
        out.MailName = a.initial + u' ' + a.surname + QStringLiteral(" & ") + b.initial + u' ' + b.surname;
        out.MailSalutation = a.first + QStringLiteral(" & ") + b.first;
    }
    return out;
}
} // namespace

QString ProperCaseName(const QString& text)
{
    return ProperCase(text.left(50));
}

QString NameInitial(const QString& storedName)
{
    return upperAscii(givenNamesPart(storedName).left(1));
}

QString NameFirstName(const QString& storedName)
{
    return firstGivenName(storedName);
}

QString NameSurname(const QString& storedName)
{
    return ProperCaseName(surnamePart(storedName));
}

MailNames BuildMailNames(const QString& name1, const QString& name2)
{
    const Parts first(withoutNil(name1));
    const Parts second(withoutNil(name2));
    MailNames out;
    if (!first.name.isEmpty() && !second.name.isEmpty())
        out = twoOwners(first, second);
    else
        out = oneOwner(first.name.isEmpty() ? second : first);
    out.MailName.truncate(mailLength);
    out.MailSalutation.truncate(mailLength);
    out.MailCareOf.truncate(mailLength);
    return out;
}

QList<Salutation> PossibleSalutations(const QString& name1, const QString& name2)
{
    const Parts a(name1);
    const Parts b(withoutNil(name2));
    const QString& i1 = a.initial;
    const QString& s1 = a.surname;
    const QString& i2 = b.initial;
    const QString& s2 = b.surname;
    const QString firsts = a.first + QStringLiteral(" and ") + b.first;
    QList<Salutation> out;

    if (a.person && b.name.isEmpty()) {
        const QString titles[] = {QStringLiteral("Mr "), QStringLiteral("Ms "), QStringLiteral("Mrs ")};
        for (const QString& t : titles)
            out.append({t + s1, t + s1});
        for (const QString& t : titles)
            out.append({t + s1, a.first});
        out.append({i1 + u' ' + s1, a.first});
        for (const QString& t : titles)
            out.append({t + i1 + u' ' + s1, a.first});
        for (const QString& t : titles)
            out.append({t + i1 + u' ' + s1, t + s1});
    }
    if (a.person && s1 == s2) {
        out.append({QStringLiteral("Mr and Mrs ") + i1 + u' ' + s1, QStringLiteral("Mr and Mrs ") + s1});
        out.append({QStringLiteral("Mrs and Mr ") + i1 + u' ' + s1, QStringLiteral("Mrs and Mr ") + s1});
        out.append({QStringLiteral("Mr and Mrs ") + s1, firsts});
        out.append({QStringLiteral("Mrs and Mr ") + s1, firsts});
        out.append({QStringLiteral("Mesdames ") + i1 + QStringLiteral(" and ") + i2 + u' ' + s1,
            QStringLiteral("Mesdames ") + s1});
        out.append({QStringLiteral("Messers ") + i1 + QStringLiteral(" and ") + i2 + u' ' + s1,
            QStringLiteral("Messers ") + s1});
        out.append(
            {QStringLiteral("Mr ") + i2 + QStringLiteral(" and  Mr ") + i1 + u' ' + s1, QStringLiteral("Mr ") + s1});
        out.append(
            {QStringLiteral("Ms ") + i2 + QStringLiteral(" and Ms ") + i1 + u' ' + s1, QStringLiteral("Ms ") + s1});
    }
    if (a.person && s1 != s2 && !b.name.isEmpty()) {
        const auto both = [&](const QString& t1, const QString& t2) -> QString {
            return t1 + i1 + u' ' + s1 + QStringLiteral(" and ") + t2 + i2 + u' ' + s2;
        };
        const QString mr = QStringLiteral("Mr "), ms = QStringLiteral("Ms ");
        out.append({QStringLiteral("Messrs ") + i1 + u' ' + s1 + QStringLiteral(" and ") + i2 + u' ' + s2,
            QStringLiteral("Messrs ") + s1 + QStringLiteral(" and ") + s2});
        const QString pairs[][2] = {{mr, mr}, {ms, ms}, {mr, ms}, {ms, mr}};
        for (const auto& p : pairs)
            out.append({both(p[0], p[1]), p[0] + s1 + QStringLiteral(" and ") + p[1] + s2});
        out.append({both(mr, ms), firsts});
        out.append({both(ms, mr), firsts});
    }
    if (!a.person) {
        for (const char* dear : {"Directors", "Sir/Madam", "Owners", "Sir", "Madam"})
            out.append({a.name, QString::fromLatin1(dear)});
    }
    return out;
}

} // namespace q::foundation
