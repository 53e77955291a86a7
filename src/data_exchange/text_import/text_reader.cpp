#include "data_exchange/text_import/text_reader.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>

namespace q::data_exchange {

namespace {

constexpr qsizetype LongestColumn = 255;

// A UTF-16 file as the single bytes the reader walks: ASCII as it is, every other character as a byte above 127,
// which the reader drops like any other.
QByteArray fromUtf16(const QByteArray& bytes)
{
    QStringDecoder decode(QStringDecoder::Utf16);
    const QString text = decode(bytes);
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text)
        out.append(c.unicode() < 128 ? static_cast<char>(c.unicode()) : '\x80');
    return out;
}

} // namespace

bool keptInColumn(char c, bool atSign)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    switch (c) {
    case '@':
        return atSign;
    case ' ':
    case '#':
    case '&':
    case '+':
    case '-':
    case '.':
    case '/':
    case ':':
    case ';':
    case '=':
    case '_':
        return true;
    default:
        return false;
    }
}

bool ImportLine::blank() const
{
    for (const QString& c : columns)
        if (!c.isEmpty())
            return false;
    return true;
}

bool ImportFileReader::open(const QString& path, QChar separator)
{
    QFile file(path);
    if (path.isEmpty()) {
        error_ = QStringLiteral("No text file was chosen.");
        return false;
    }
    if (!QFileInfo(path).isFile()) {
        error_ = QStringLiteral("The text file %1 does not exist.").arg(path);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        error_ = QStringLiteral("The text file %1 could not be opened: %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error_ = QStringLiteral("The text file %1 could not be read: %2").arg(path, file.errorString());
        return false;
    }
    if (!openBytes(bytes, separator)) {
        error_ = QStringLiteral("%1 is not a text file: %2").arg(path, error_);
        return false;
    }
    return true;
}

bool ImportFileReader::openBytes(const QByteArray& bytes, QChar separator)
{
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    bytes_ = utf16 ? fromUtf16(bytes) : bytes;
    separator_ = separator == u'\t' ? '\t' : ',';
    pos_ = 0;
    number_ = 0;
    error_.clear();
    if (bytes_.contains('\0')) {
        bytes_.clear();
        error_ = QStringLiteral("it holds binary data. Save a spreadsheet as CSV or as tab-separated text first.");
        return false;
    }
    return true;
}

int ImportFileReader::dataLineCount() const
{
    int lines = 0;
    bool quoting = false;
    for (const char c : bytes_) {
        if (c == '"' && separator_ == ',')
            quoting = !quoting;
        else if (c == '\n' && !quoting)
            ++lines;
    }
    // The last line counts also without its line end, or when a quote that is never closed swallowed it.
    if (quoting || (!bytes_.isEmpty() && !bytes_.endsWith('\n')))
        ++lines;
    return std::max(0, lines - 1);
}

bool ImportFileReader::next(ImportLine& line)
{
    if (pos_ >= bytes_.size())
        return false;
    line.number = ++number_;
    line.columns.clear();
    line.failure.clear();

    QByteArray text;
    bool quoting = false;
    bool ended = false;
    qsizetype length = 0;
    const auto endColumn = [&] {
        if (line.columns.size() < ImportLineColumns) {
            for (char& c : text)
                if (c >= 'a' && c <= 'z')
                    c = static_cast<char>(c - 'a' + 'A');
            line.columns.append(QString::fromLatin1(text));
        }
        text.clear();
    };
    const qsizetype size = bytes_.size();
    while (pos_ < size) {
        const char c = bytes_[pos_++];
        if (c == '\n' && !quoting) {
            ended = true;
            break;
        }
        if (++length > LongestImportLine)
            continue; // the rest of the line is only walked over
        if (c == '\n') {
            if (text.size() < LongestColumn)
                text.append(',');
        } else if (c == '"' && separator_ == ',') {
            quoting = !quoting;
        } else if (c == separator_ && !quoting) {
            endColumn();
        } else if (keptInColumn(c, true) && text.size() < LongestColumn) {
            text.append(c);
        }
    }
    endColumn();
    if (length > LongestImportLine) {
        line.columns.clear();
        line.failure = QStringLiteral("Line %1 is longer than %2 characters: a double quote that is never closed, "
                                      "or no text of a spreadsheet.")
                           .arg(line.number)
                           .arg(QLocale(QLocale::English).toString(LongestImportLine));
    } else if (!ended && quoting) {
        line.failure = QStringLiteral("The double quote opened in line %1 is never closed.").arg(line.number);
    }
    return true;
}

} // namespace q::data_exchange
