#include "data_exchange/feeds/report_file.h"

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
    file_.write(toWindows1252(line));
    file_.write("\r\n", 2);
}

void ReportFile::flush()
{
    if (file_.isOpen())
        file_.flush();
}

void ReportFile::close()
{
    if (file_.isOpen())
        file_.close();
}

} // namespace q::data_exchange
