#include "data_exchange/feeds/report_file.h"

#include "data_exchange/feeds/feed_run.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"

#include <QDir>

namespace q::data_exchange {

QString csvField(const QString& value)
{
    if (!value.contains(u',') && !value.contains(u'"') && !value.contains(u'\n') && !value.contains(u'\r'))
        return value;
    QString quoted = value;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

void ReportFile::create(const QString& path, const QString& heading)
{
    close();
    error_.clear();
    path_ = resolvePath(path);
    file_.setFileName(path_);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(QStringLiteral("The file \"%1\" could not be made: %2")
                        .arg(QDir::toNativeSeparators(path_), file_.errorString()));
    if (!heading.isEmpty())
        addLine(heading);
}

void ReportFile::add(const QStringList& values)
{
    QStringList fields;
    fields.reserve(values.size());
    for (const QString& v : values)
        fields.append(csvField(v));
    addLine(fields.join(u','));
}

void ReportFile::addLine(const QString& line)
{
    if (!file_.isOpen())
        return;
    const QByteArray bytes = toWindows1252(line) + "\r\n";
    if (file_.write(bytes) != bytes.size())
        noteError();
}

void ReportFile::flush(FeedRun& run)
{
    if (file_.isOpen() && !file_.flush())
        noteError();
    if (!error_.isEmpty())
        run.warnOnce(
            QStringLiteral("The report \"%1\" was cut short: %2").arg(QDir::toNativeSeparators(path_), error_));
}

void ReportFile::close()
{
    if (file_.isOpen()) {
        if (!file_.flush())
            noteError();
        file_.close();
    }
}

void ReportFile::noteError()
{
    if (error_.isEmpty())
        error_ = file_.errorString();
}

} // namespace q::data_exchange
