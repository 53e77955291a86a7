#include "foundation/text/names.h"

#include "platform/base/text.h"

namespace q::foundation {

namespace {
bool separatesWords(QChar c)
{
    return c == u' ' || c == u'/' || c == u'\\' || c == u'&' || c == u'-' || c == u'.';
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

} // namespace q::foundation
