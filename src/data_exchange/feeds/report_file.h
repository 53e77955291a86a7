#pragma once
// The report files of a download in the data root ("QORVAdata.csv", "QORVAlandGate.csv", ...): one line per record,
// which the Print menu opens in the desktop's spreadsheet. Windows-1252 with CR LF, like the agency's other text
// files. A value holding a comma or a double quote is quoted ("SMITH, JOHN" stays one column); a line that a
// download writes whole as text goes in as it stands.
#include <QFile>
#include <QString>
#include <QStringList>

namespace q::data_exchange {

struct FeedRun;

class ReportFile {
public:
    ReportFile() = default;
    // Creates the file anew (empty), with the heading line when one is given. A file that cannot be made is
    // named in the error (q::Error).
    void create(const QString& path, const QString& heading = {});
    bool isOpen() const { return file_.isOpen(); }
    const QString& path() const { return path_; }

    // One line of values, joined by ",".
    void add(const QStringList& values);
    // One line as it stands.
    void addLine(const QString& line);
    // Writes out what is buffered, so that the file is complete when a download ends. A report that could not be
    // written whole (a full disk, a share gone) is a warning of the run, said once: the records are in all the
    // same.
    void flush(FeedRun& run);
    void close();
    // Why the file stopped taking lines; empty while every line went in.
    const QString& writeError() const { return error_; }

private:
    void noteError();

    QString path_;
    QFile file_;
    QString error_;
};

// The value as a field of a comma-separated line: quoted, with its quotes doubled, when it holds a comma, a quote
// or a line end.
QString csvField(const QString& value);

} // namespace q::data_exchange
