#pragma once
// Text files as the agency's other programs write them: Windows-1252 with CR LF. Readers also take LF alone and a
// missing last line end.
#include <QString>
#include <QStringList>

namespace q {

// The lines of a text file; throws q::Error when it cannot be read.
QStringList readTextLines(const QString& path);
// The lines of a text file, or an empty list when it does not exist or cannot be read.
QStringList readTextLinesIfAny(const QString& path);
// Splits file contents into lines, taking CR LF, LF and a missing last line end.
QStringList splitLines(const QString& contents);
// Writes the lines, each ended by CR LF, replacing the file by rename.
void writeTextLines(const QString& path, const QStringList& lines);
// Adds the lines, each ended by CR LF, at the end of the file (made when missing), and leaves what it holds as it
// is: lines another workstation adds meanwhile are kept. A last line without its end is ended first.
void appendTextLines(const QString& path, const QStringList& lines);

} // namespace q
