#include "platform/base/text.h"

#include <array>

namespace q {

QString upperAscii(QString text)
{
    for (QChar& c : text)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return text;
}

QString lowerAscii(QString text)
{
    for (QChar& c : text)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return text;
}

bool equalsNoCase(const QString& a, const QString& b)
{
    return a.size() == b.size() && upperAscii(a) == upperAscii(b);
}

bool containsNoCase(const QString& haystack, const QString& needle)
{
    return !needle.isEmpty() && upperAscii(haystack).contains(upperAscii(needle));
}

bool contains(const QString& haystack, const QString& needle)
{
    return !needle.isEmpty() && haystack.contains(needle);
}

QString trimTrailingBlanks(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    return text.left(end);
}

QString trimBlanks(const QString& text)
{
    const QString right = trimTrailingBlanks(text);
    qsizetype start = 0;
    while (start < right.size() && right.at(start) == u' ')
        ++start;
    return right.mid(start);
}

namespace {
// Code points of bytes 0x80 to 0x9F; the rest of the page equals Latin-1. Undefined bytes keep their Latin-1 value.
constexpr std::array<char16_t, 32> high = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6,
    0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
    0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
} // namespace

QString fromWindows1252(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        out.append(b >= 0x80 && b <= 0x9F ? QChar(high[b - 0x80]) : QChar(b));
    }
    return out;
}

QByteArray toWindows1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(static_cast<char>(u));
            continue;
        }
        char mapped = '?';
        for (int i = 0; i < 32; ++i)
            if (high[static_cast<size_t>(i)] == u) {
                mapped = static_cast<char>(0x80 + i);
                break;
            }
        out.append(mapped);
    }
    return out;
}

} // namespace q
