#include "data_exchange/text_import/import_profile.h"

#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/textfile.h"

#include <QDir>
#include <QFile>

#include <exception>

namespace q::data_exchange {

namespace {

// A profile is 151 short lines; anything much larger is some other file picked by mistake.
constexpr qint64 LargestProfile = 64 * 1024;

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

Error damaged(const QString& path, int line, const QString& why)
{
    return Error(QStringLiteral("The import profile %1 is damaged: line %2 %3. No field was mapped from it.")
                     .arg(shown(path))
                     .arg(line)
                     .arg(why));
}

} // namespace

bool validProfileValue(int value)
{
    return value == Unmapped || (value >= 0 && value < ImportColumnCount);
}

ImportMapping readImportProfile(const QString& path, const ImportMapping& start)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(
            QStringLiteral("The import profile %1 could not be opened: %2.").arg(shown(path), file.errorString()));
    const QByteArray bytes = file.read(LargestProfile + 1);
    if (file.error() != QFileDevice::NoError)
        throw Error(
            QStringLiteral("The import profile %1 could not be read: %2.").arg(shown(path), file.errorString()));
    if (bytes.size() > LargestProfile || bytes.contains('\0'))
        throw Error(QStringLiteral("The file %1 is not an import profile.").arg(shown(path)));

    QStringList lines = splitLines(QString::fromLatin1(bytes));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    if (lines.size() > ImportFieldCount)
        throw damaged(
            path, ImportFieldCount + 1, QStringLiteral("is one more than the %1 import fields").arg(ImportFieldCount));

    ImportMapping mapping = start;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const QString text = lines.at(k).trimmed();
        bool number = false;
        const int value = text.toInt(&number);
        if (!number)
            throw damaged(path, int(k) + 1, QStringLiteral("(\"%1\") is not a whole number").arg(text.left(20)));
        if (!validProfileValue(value))
            throw damaged(path, int(k) + 1,
                QStringLiteral("holds %1, which is neither a column from 0 to %2 nor %3")
                    .arg(value)
                    .arg(ImportColumnCount - 1)
                    .arg(Unmapped));
        mapping[size_t(k)] = value;
    }
    return mapping;
}

void writeImportProfile(const QString& path, const ImportMapping& mapping)
{
    QByteArray bytes;
    for (const int value : mapping)
        bytes += QByteArray::number(value) + "\r\n";
    try {
        writeFileAtomically(path, bytes);
    } catch (const std::exception& e) {
        throw Error(QStringLiteral("The import profile could not be saved as %1: %2").arg(shown(path), messageOf(e)));
    }
}

} // namespace q::data_exchange
