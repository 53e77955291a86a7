#include "foundation/text/files.h"

#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/ui/prompts.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>

namespace q::foundation {

void CopyFileTo(const QString& source, const QString& destination)
{
    const QString from = resolvePath(source);
    QString to = QFileInfo(resolvePath(destination)).absoluteFilePath();
    if (QFileInfo(to).isDir())
        to = joinPath(to, QFileInfo(from).fileName());

    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Cannot open file %1").arg(source));

    // A file is replaced by writing beside it and renaming, so that a failed copy leaves the old one whole. A device
    // (such as a printer port) cannot be replaced and is written directly.
    const QFileInfo target(to);
    const bool replace = !target.exists() || target.isFile();
    QSaveFile beside(to);
    QFile direct(to);
    QFileDevice& out = replace ? static_cast<QFileDevice&>(beside) : direct;
    if (!out.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Cannot create file %1").arg(to));

    // An unfinished QSaveFile removes what it wrote when it goes out of scope.
    char buffer[8192];
    for (;;) {
        const qint64 got = in.read(buffer, sizeof buffer);
        if (got < 0)
            throw Error(QStringLiteral("Cannot read file %1").arg(source));
        if (got == 0)
            break;
        if (out.write(buffer, got) != got)
            throw Error(QStringLiteral("Cannot write file %1").arg(to));
    }
    if (!(replace ? beside.commit() : direct.flush()))
        throw Error(QStringLiteral("Cannot write file %1").arg(to));
}

bool FileHasAttr(const QString& path, quint16 attributes)
{
    const QFileInfo info(resolvePath(path));
    quint16 has = 0;
    if (info.exists()) {
        if (!(info.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)))
            has |= faReadOnly;
        if (info.fileName().startsWith(u'.'))
            has |= faHidden;
        if (info.isDir())
            has |= faDirectory;
    }
    return (has & attributes) == attributes;
}

bool ShellOpen(const QString& file, const QString& parameters, const QString& workingFolder, ShellTarget target)
{
    const QFileInfo info(resolvePath(file));
    if (target == ShellTarget::Program)
        return ui::prompts().startProgram(info.absoluteFilePath(), QProcess::splitCommand(parameters),
            workingFolder.isEmpty() ? QString() : resolvePath(workingFolder));
    return ui::prompts().openDocument(info.exists() ? info.absoluteFilePath() : file);
}

} // namespace q::foundation
