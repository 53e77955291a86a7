#pragma once
// What the wizard shows of the import: the check list of the import fields, in groups, and the two lines of the
// text file it reads to offer the columns (the heading line) and a sample value of each (the first data line).
#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;

namespace q::data_exchange {

// One line of the check list "Quandrel data fields": a group heading, an empty line, or an import field
// ("4:Full address", with a hint for some).
struct ImportFieldItem {
    enum Kind { Heading, Empty, Field };
    Kind kind = Empty;
    QString text;
    int field = -1; // the import field of a Field item
};

// The 145 lines of the check list, in their order. Field 106 has none: only a profile maps it.
const QList<ImportFieldItem>& importFieldItems();

// The import field an item shows: the whole number before its first ":"; -1 for an item without one (a heading,
// an empty line).
int importFieldOf(const QString& itemText);

// The sample reading: the first line of the file gives the columns' headings, the second their sample values,
// each cut into columns 0 to 400 (column 400 always empty) and proper-cased. A line ends at its line feed (a
// carriage return is dropped) or at the end of the file, so an unended last line, or a file of one line, still
// reads; a line that never ends within a readable length is refused.
struct ImportSample {
    QStringList headings; // 401 entries
    QStringList values; // 401 entries
    int lines = 0; // the lines read: 0 for an empty file, 1 for a heading alone, 2 otherwise
};

// Reads from the device's current position; throws q::Error when a line is longer than a text file's line can
// reasonably be (a file of some other kind) or the device cannot be read.
ImportSample readImportSample(QIODevice& file, QChar separator);

// The longest line the sample reading reads before it refuses the file.
inline constexpr qint64 LongestSampleLine = 1024 * 1024;

} // namespace q::data_exchange
