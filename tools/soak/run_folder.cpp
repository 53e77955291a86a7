#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "soak.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace q::soak {

void prepareRunFolder(const QString& dir)
{
    const QFileInfo info(dir);
    if (info.exists()) {
        if (!info.isDir())
            throw Error(QStringLiteral("%1 is not a folder.").arg(QDir::toNativeSeparators(dir)));
        QDir folder(dir);
        if (!folder.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
            if (!QFileInfo(joinPath(dir, RunMarker)).isFile())
                throw Error(QStringLiteral("The folder %1 was not made by a soak run, so it is left as it is. Name a "
                                           "new or empty folder.")
                                .arg(QDir::toNativeSeparators(dir)));
            if (!folder.removeRecursively())
                throw Error(QStringLiteral("The folder %1 of an earlier run cannot be removed.")
                                .arg(QDir::toNativeSeparators(dir)));
        }
    }
    if (!QDir().mkpath(dir))
        throw Error(QStringLiteral("The folder %1 cannot be made.").arg(QDir::toNativeSeparators(dir)));
    QFile marker(joinPath(dir, RunMarker));
    if (!marker.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || marker.write("A soak run's folder: the next run removes it.\n") < 0)
        throw Error(QStringLiteral("The folder %1 cannot be marked as a run's.").arg(QDir::toNativeSeparators(dir)));
}

} // namespace q::soak
