#include "platform/base/textfile.h"

#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"

#include <QFile>

namespace q {

QStringList splitLines(const QString& contents)
{
    QStringList lines = contents.split(u'\n');
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList readTextLines(const QString& path)
{
    QFile file(resolvePath(path));
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Cannot open file %1").arg(path));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("Cannot read file %1: %2").arg(path, file.errorString()));
    return splitLines(fromWindows1252(bytes));
}

QStringList readTextLinesIfAny(const QString& path)
{
    try {
        return readTextLines(path);
    } catch (const Error&) {
        return {};
    }
}

void writeTextLines(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += toWindows1252(line);
        bytes += "\r\n";
    }
    try {
        writeFileAtomically(path, bytes);
    } catch (const std::runtime_error& e) {
        throw Error(QString::fromStdString(e.what()));
    }
}

void appendTextLines(const QString& path, const QStringList& lines)
{
    QFile file(resolvePath(path));
    // Append: every write goes to the end as it stands then, whoever wrote last.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append))
        throw Error(QStringLiteral("Cannot open file %1: %2").arg(path, file.errorString()));
    QByteArray bytes;
    if (file.size() > 0 && file.seek(file.size() - 1) && file.read(1) != "\n")
        bytes += "\r\n";
    for (const QString& line : lines) {
        bytes += toWindows1252(line);
        bytes += "\r\n";
    }
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw Error(QStringLiteral("Cannot write file %1: %2").arg(path, file.errorString()));
}

} // namespace q
