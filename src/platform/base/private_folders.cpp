#include "platform/base/private_folders.h"

#include "platform/base/error.h"
#include "platform/base/paths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace q {

namespace {

// The mark of a folder of the kind, so that a window removes only a folder of its own kind.
QString ownerMark(const QString& kind)
{
    return QStringLiteral(".quandrel-") + kind;
}

void removeStaleFolders(const QString& base, const QString& kind, int staleDays)
{
    const QDateTime stale = QDateTime::currentDateTime().addDays(-staleDays);
    for (const QFileInfo& folder : QDir(base).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QDir dir(folder.absoluteFilePath());
        if (!dir.exists(ownerMark(kind)))
            continue;
        bool recent = false;
        for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Hidden))
            recent = recent || f.lastModified() > stale;
        if (!recent)
            dir.removeRecursively();
    }
}

// One base per user, so that a second user of the workstation is not locked out by the first one's folder.
QString userBase(const QString& kind)
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    if (user.isEmpty())
        user = QDir::home().dirName();
    return joinPath(joinPath(QDir::tempPath(), QStringLiteral("quandrel-") + safeComponent(user)), kind);
}

} // namespace

QString newPrivateFolder(const QString& kind, int staleDays)
{
    const QString base = userBase(kind);
    const QString failed = QStringLiteral("No folder could be made for the %1 in %2.");
    if (!QDir().mkpath(base))
        throw Error(failed.arg(kind, QDir::toNativeSeparators(base)));
    QFile::setPermissions(QFileInfo(base).path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    removeStaleFolders(base, kind, staleDays);
    QTemporaryDir dir(joinPath(base, QStringLiteral("XXXXXX")));
    if (!dir.isValid())
        throw Error(failed.arg(kind, QDir::toNativeSeparators(base)));
    dir.setAutoRemove(false);
    QFile mark(dir.filePath(ownerMark(kind)));
    if (!mark.open(QIODevice::WriteOnly))
        throw Error(failed.arg(kind, QDir::toNativeSeparators(base)));
    return dir.path();
}

bool isPrivateFolder(const QString& folder, const QString& kind)
{
    return !folder.isEmpty() && QFileInfo::exists(QDir(folder).filePath(ownerMark(kind)));
}

} // namespace q
