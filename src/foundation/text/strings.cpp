#include "foundation/text/strings.h"

#include "platform/base/text.h"

#include <array>

namespace q::foundation {

namespace {
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

constexpr std::array<const char16_t*, 12> months
    = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun", u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};

QString dropChars(const QString& text, QChar drop)
{
    QString out = text;
    out.remove(drop);
    return out;
}
} // namespace

CommaItems SplitCommaList(const QString& list)
{
    CommaItems items;
    QString item;
    for (QChar c : list) {
        if (c == u'[' || c == u']')
            continue;
        if (c != u',') {
            item.append(c);
            continue;
        }
        if (item.isEmpty())
            continue;
        if (item.endsWith(u' '))
            item.chop(1);
        if (!item.isEmpty())
            items.append(item);
        item.clear();
    }
    if (!item.isEmpty())
        items.append(item);
    return items;
}

QString ReplaceChar(const QString& text, const QString& target, const QString& replacement)
{
    if (target.size() != 1)
        return text;
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == target.at(0))
            out.append(replacement);
        else
            out.append(c);
    }
    return out;
}

QString UrlEscape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const bool unreserved = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')
            || u == u'-' || u == u'.' || u == u'_' || u == u'~';
        if (unreserved || u == u',') {
            // The services read the commas of a message as they stand.
            out.append(c);
        } else if (u == u'&') {
            out.append(QStringLiteral("and"));
        } else {
            // The services receive the workstation's Windows-1252 bytes; a character outside that code page goes
            // as "?".
            const auto byte = static_cast<unsigned char>(toWindows1252(QString(c)).at(0));
            out.append(u'%' + QString::number(byte, 16).toUpper().rightJustified(2, u'0'));
        }
    }
    return out;
}

QString CleanSuburb(const QString& suburbLine)
{
    QString out;
    for (QChar c : suburbLine)
        if (!isDigit(c))
            out.append(c);
    for (const QString& state : {QStringLiteral(" WA "), QStringLiteral(" NSW ")}) {
        const qsizetype at = out.indexOf(state);
        if (at >= 0)
            out.truncate(at + 1);
    }
    return out;
}

int FirstDigitPos(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (isDigit(text.at(i)))
            return static_cast<int>(i + 1);
    return 0;
}

QString DigitsOnly(const QString& text)
{
    QString out;
    for (QChar c : text)
        if (isDigit(c))
            out.append(c);
    return out;
}

QString JoinLines(const QString& text)
{
    QString out = dropChars(text, u'\r');
    out.replace(u'\n', u' ');
    return out;
}

QString PadLeft(const QString& text, int width)
{
    return text.rightJustified(width, u' ', false);
}

QString UnpadNumber(const QString& padded)
{
    // Each step also keeps only 200 characters of the rest, as the stored numbers always have.
    QString out = padded;
    qsizetype blank;
    while ((blank = out.indexOf(u' ')) >= 0)
        out = out.mid(blank + 1, 200);
    return out;
}

QString TrimSpaces(const QString& text)
{
    return trimBlanks(text);
}

QString RemoveSpaces(const QString& text)
{
    return dropChars(text, u' ');
}

QString RemoveCommas(const QString& text)
{
    return dropChars(text, u',');
}

QString TabsToCsv(const QString& line)
{
    QString out;
    QString field;
    for (QChar c : line) {
        if (c == u'\t') {
            if (field.contains(u','))
                out.append(u'"' + field + QStringLiteral("\","));
            else
                out.append(field + u',');
            field.clear();
        } else if (c != u'\r' && c != u'"') {
            field.append(c);
        }
    }
    return out;
}

QString MonthNameToNumber(const QString& text)
{
    QString out;
    for (int m = 0; m < 12; ++m) {
        const QString name = upperAscii(QString::fromUtf16(months[static_cast<size_t>(m)]));
        const qsizetype at = text.indexOf(name);
        if (at >= 0)
            out = text.left(at) + QString::number(m + 1).rightJustified(2, u'0') + text.mid(at + 3);
    }
    return out;
}

QString MonthShortName(const QDate& date)
{
    const int month = date.month();
    return month >= 1 && month <= 12 ? QString::fromUtf16(months[static_cast<size_t>(month - 1)]) : QString();
}

} // namespace q::foundation
