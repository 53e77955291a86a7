#pragma once
// The content lines that vCard and iCalendar files share: a name with its parameters, a colon and the value,
// folded at 75 bytes and ended by CR LF.
#include <QByteArray>
#include <QString>

namespace q::office {

// Line breaks of any kind as '\n'.
QString normalLineBreaks(QString text);
// A text value with its backslash escapes: backslash, comma, line break, and the semicolon where asked.
QString escapeText(const QString& text, bool semicolon);
// Appends one content line, folded at 75 bytes, never inside a UTF-8 sequence; each continuation begins with a
// blank.
void appendContentLine(QByteArray& out, const QString& nameAndParams, const QString& value);

} // namespace q::office
