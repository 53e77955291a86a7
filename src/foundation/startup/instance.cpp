#include "foundation/startup/instance.h"

#include "platform/base/paths.h"
#include "platform/base/text.h"

#include <QDir>
#include <QFileInfo>

namespace q::foundation {

QString instanceName(const QString& programFile)
{
    QString name = normalSlashes(programFile).section(u'/', -1);
    name = name.left(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    if (!name.isEmpty())
        name = name.left(1) + lowerAscii(name.mid(1));
    return QStringLiteral("PREVINST:") + name;
}

SingleInstance::SingleInstance(const QString& programFile)
    : path_(joinPath(QDir::tempPath(),
        safeComponent(instanceName(programFile) + u'-'
            + qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME", QDir::home().dirName())))
            + QStringLiteral(".lock")))
{
}

bool SingleInstance::acquire()
{
    lock_ = std::make_unique<QLockFile>(path_);
    // A running copy holds its lock for hours: only a lock whose process has gone counts as left over.
    lock_->setStaleLockTime(0);
    return lock_->tryLock(0);
}

} // namespace q::foundation
