#pragma once
// Text rules shared by every layer: case changes touch the ASCII letters only, and files speak Windows-1252.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace q {

QString upperAscii(QString text);
QString lowerAscii(QString text);
bool equalsNoCase(const QString& a, const QString& b);
// A case-blind search; an empty needle is never contained.
bool containsNoCase(const QString& haystack, const QString& needle);
// A case-sensitive search with the same empty-needle rule.
bool contains(const QString& haystack, const QString& needle);

QString trimBlanks(const QString& text); // blanks (code 32) only, both ends
QString trimTrailingBlanks(const QString& text);

// Windows-1252, the code page of every text file the system reads and writes.
QString fromWindows1252(const QByteArray& bytes);
QByteArray toWindows1252(const QString& text); // characters outside the code page become '?'

} // namespace q
