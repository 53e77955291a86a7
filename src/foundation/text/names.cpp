#include "foundation/text/names.h"

#include "platform/base/text.h"

#include <QStringList>

namespace q::foundation {

namespace {
bool separatesWords(QChar c)
{
    return c == u' ' || c == u'/' || c == u'\\' || c == u'&' || c == u'-' || c == u'.';
}

bool isOneOf(const QString& word, std::initializer_list<const char*> words)
{
    const QString upper = upperAscii(word);
    for (const char* w : words)
        if (upper == QLatin1String(w))
            return true;
    return false;
}

// Words that name a company, a trust or a body rather than a person.
bool isBodyWord(const QString& word)
{
    return isOneOf(word,
        {"AND", "THE", "OF", "PTY", "LTD", "LIMITED", "INC", "INCORPORATED", "CORP", "CORPORATION", "CO", "COMPANY",
            "TRUST", "TRUSTEE", "TRUSTEES", "ESTATE", "HOLDINGS", "GROUP", "ASSOCIATES", "PARTNERS", "PARTNERSHIP",
            "SERVICES", "REALTY", "REAL", "PROPERTY", "PROPERTIES", "INVESTMENTS", "ENTERPRISES", "NOMINEES", "COUNCIL",
            "BANK", "CLUB", "SCHOOL", "CHURCH", "AGENCY", "FUND", "SUPER", "SUPERANNUATION", "DEPARTMENT", "SOCIETY",
            "ASSOCIATION", "FOUNDATION"});
}

bool isTitle(const QString& word)
{
    QString w = word;
    if (w.endsWith(u'.'))
        w.chop(1);
    return isOneOf(w, {"MR", "MRS", "MS", "MISS", "DR", "PROF", "SIR", "DAME"});
}

// "van", "de" and the like, which belong to the surname that follows them.
bool isSurnameParticle(const QString& word)
{
    return isOneOf(
        word, {"VAN", "VON", "DE", "DER", "DEN", "DA", "DI", "DU", "DEL", "DELLA", "LA", "LE", "TER", "TEN", "DOS"});
}

bool isNameWord(const QString& word)
{
    for (const QChar ch : word)
        if (!ch.isLetter() && ch != u'-' && ch != u'\'' && ch != u'.' && ch != QChar(0x2019))
            return false;
    return true;
}
} // namespace

QString ProperCase(const QString& text)
{
    QString out = upperAscii(text);
    for (qsizetype i = 1; i < out.size(); ++i)
        if (!separatesWords(out.at(i - 1)) && out.at(i) >= u'A' && out.at(i) <= u'Z')
            out[i] = QChar(out.at(i).unicode() + 32);
    return out;
}

QString givenNamesPart(const QString& storedName)
{
    // After the first comma and its blank; a comma without its blank is outside the stored form, but typed and
    // imported names have it.
    const qsizetype comma = storedName.indexOf(u',');
    if (comma < 0)
        return storedName.mid(1);
    return storedName.mid(comma + (storedName.mid(comma + 1, 1) == u" " ? 2 : 1));
}

QString firstGivenName(const QString& storedName)
{
    const QString given = ProperCase(givenNamesPart(storedName).left(50));
    const qsizetype blank = given.indexOf(u' ');
    return blank < 0 ? given : given.left(blank);
}

QString surnamePart(const QString& storedName)
{
    const qsizetype comma = storedName.indexOf(u',');
    return comma < 0 ? QString() : storedName.left(comma);
}

FlippedName FlipSurnameFirst(const QString& storedName)
{
    if (!storedName.contains(u','))
        return {ProperCase(storedName), {}, {}};
    FlippedName out;
    out.FlippedFirstName = firstGivenName(storedName);
    out.FlippedSurname = ProperCase(surnamePart(storedName));
    out.name = out.FlippedFirstName + u' ' + out.FlippedSurname;
    return out;
}

std::optional<WrittenName> splitWrittenName(const QString& written)
{
    if (written.contains(u','))
        return std::nullopt;
    QStringList words = written.simplified().split(u' ', Qt::SkipEmptyParts);
    while (!words.isEmpty() && isTitle(words.first()))
        words.removeFirst();
    if (words.size() < 2 || words.size() > 5)
        return std::nullopt;
    for (const QString& w : words)
        if (!isNameWord(w) || isBodyWord(w))
            return std::nullopt;
    qsizetype surname = words.size() - 1;
    while (surname > 1 && isSurnameParticle(words.at(surname - 1)))
        --surname;
    return WrittenName {words.mid(surname).join(u' '), words.mid(0, surname).join(u' ')};
}

} // namespace q::foundation
