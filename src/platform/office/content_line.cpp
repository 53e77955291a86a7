#include "platform/office/content_line.h"

#include <algorithm>

namespace q::office {

QString normalLineBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

QString escapeText(const QString& text, bool semicolon)
{
    QString out;
    out.reserve(text.size());
    const QString lines = normalLineBreaks(text);
    for (QChar c : lines) {
        if (c == u'\\' || c == u',' || (semicolon && c == u';'))
            out.append(u'\\').append(c);
        else if (c == u'\n')
            out.append(QStringLiteral("\\n"));
        else
            out.append(c);
    }
    return out;
}

void appendContentLine(QByteArray& out, const QString& nameAndParams, const QString& value)
{
    const QByteArray bytes = (nameAndParams + u':' + value).toUtf8();
    constexpr qsizetype width = 75;
    qsizetype pos = 0;
    bool first = true;
    while (pos < bytes.size()) {
        const qsizetype room = first ? width : width - 1;
        qsizetype end = std::min(bytes.size(), pos + room);
        while (end < bytes.size() && end > pos + 1 && (static_cast<unsigned char>(bytes.at(end)) & 0xC0) == 0x80)
            --end;
        if (!first)
            out += ' ';
        out += bytes.mid(pos, end - pos);
        out += "\r\n";
        pos = end;
        first = false;
    }
}

} // namespace q::office
