#pragma once
// The text file of an import, cut into lines and columns: comma- or tab-separated, as a spreadsheet saves it.
//
// Lines end in LF, CR LF or the end of the file. A double quote switches quoting on and off (comma separator
// only): a separator inside quotes is no separator and is dropped, and a line break inside quotes becomes a comma.
// Of every column only the letters, digits, the blank and "@#&+-./:;=_" are kept, at most 255 of them, upper-cased;
// every other character is dropped (quotes, "$", "%", apostrophes, and every character above code 127). A UTF-8
// byte-order mark goes with the rest; a file that starts with a UTF-16 byte-order mark is read as UTF-16.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace q::data_exchange {

// Whether a column keeps the character: letters, digits, the blank and "#&+-./:;=_", and the at sign where
// `atSign` (the import keeps it, the wizard's sample drops it).
bool keptInColumn(char c, bool atSign);

// One line of the file, as its columns.
struct ImportLine {
    int number = 0; // 1 is the heading line; a quoted line break does not count
    QStringList columns; // columns 0 to 399 at most, upper-cased
    QString failure; // why the line cannot be imported (too long, a quote never closed); empty when it can
    // No column holds any text: a blank line, or the empty row a spreadsheet writes as separators alone.
    bool blank() const;
};

// A line longer than this is no line of a text file: a double quote that is never closed, or a file of another
// kind.
inline constexpr int LongestImportLine = 1000000;
// The columns a line keeps; later ones are dropped.
inline constexpr int ImportLineColumns = 400;

class ImportFileReader {
public:
    // Reads the whole file; false, with error() saying why, when it cannot be read or is not a text file.
    bool open(const QString& path, QChar separator);
    // The same for text in memory (the tests).
    bool openBytes(const QByteArray& bytes, QChar separator);
    QString error() const { return error_; }

    // The number of lines after the heading line, the last one counted also without its line end.
    int dataLineCount() const;
    // The next line (the heading line first); false at the end of the file.
    bool next(ImportLine& line);

private:
    QByteArray bytes_;
    char separator_ = ',';
    qsizetype pos_ = 0;
    int number_ = 0;
    QString error_;
};

} // namespace q::data_exchange
