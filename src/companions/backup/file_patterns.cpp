#include "companions/backup/file_patterns.h"

#include "platform/base/paths.h"
#include "platform/base/text.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#if __has_include(<sys/xattr.h>)
#include <sys/xattr.h>
#define QUANDREL_HAS_XATTR 1
#endif

namespace q::backup {

namespace {

// The drive of a Windows path is no folder here: "x:\data" is taken as "/data".
QString withoutDrive(const QString& path)
{
    if (path.size() >= 2 && path[1] == u':' && path[0].isLetter())
        return path.mid(2);
    return path;
}

bool matchFrom(const QString& name, qsizetype n, const QString& mask, qsizetype m)
{
    // Iterative wildcard match with one back-track point, as file masks need no more.
    qsizetype star = -1, resume = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == u'?' || mask[m].toCaseFolded() == name[n].toCaseFolded())) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == u'*') {
            star = m++;
            resume = n;
        } else if (star >= 0) {
            m = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == u'*')
        ++m;
    return m == mask.size();
}

#ifdef QUANDREL_HAS_XATTR
constexpr char ArchivedAttribute[] = "user.quandrel.archived";

QByteArray archivedStamp(const FileIdentity& identity)
{
    return QByteArray::number(identity.size) + ' ' + QByteArray::number(identity.modified);
}
#endif

} // namespace

FilePattern parseFilePattern(const QString& pattern)
{
    FilePattern out;
    QString s = trimBlanks(pattern);
    if (s.size() >= 3 && s.right(3).compare(QStringLiteral(" /s"), Qt::CaseInsensitive) == 0) {
        out.subfolders = true;
        s = trimBlanks(s.chopped(3));
    }
    s = normalSlashes(withoutDrive(s));
    const qsizetype slash = s.lastIndexOf(u'/');
    QString folder = slash < 0 ? QString() : s.left(slash);
    out.mask = slash < 0 ? s : s.mid(slash + 1);
    if (out.mask.isEmpty())
        out.mask = QStringLiteral("*.*");
    if (slash == 0)
        folder = QStringLiteral("/");
    if (folder.isEmpty() || QDir::isRelativePath(folder))
        folder = QDir::current().absoluteFilePath(folder);
    out.folder = resolvePath(QDir::cleanPath(folder));
    return out;
}

bool matchesMask(const QString& name, const QString& mask)
{
    if (mask == u"*.*" || mask == u"*")
        return true;
    if (matchFrom(name, 0, mask, 0))
        return true;
    // "x*." names the files without an extension: match as if the name ended in a dot.
    return mask.endsWith(u'.') && !name.contains(u'.') && matchFrom(name + u'.', 0, mask, 0);
}

void ExpandFileSpec(const QString& pattern, QStringList& list, QSet<QString>& listed,
    const std::function<bool(const QString& path)>& skip, bool onlyArchived)
{
    const FilePattern fs = parseFilePattern(pattern);
    const QDir dir(fs.folder);
    if (!dir.exists())
        return;
    if (fs.subfolders) {
        // Folders linked in are not followed: a link back up would never end.
        const QStringList subs = dir.entryList(
            QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
        for (const QString& sub : subs)
            ExpandFileSpec(
                joinPath(dir.filePath(sub), fs.mask) + QStringLiteral(" /s"), list, listed, skip, onlyArchived);
    }
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& f : files) {
        if (!matchesMask(f.fileName(), fs.mask))
            continue;
        const QString path = QDir::cleanPath(f.absoluteFilePath());
        if (listed.contains(path) || (skip && skip(path)))
            continue;
        if (onlyArchived && !archiveAttribute(path))
            continue;
        listed.insert(path);
        list.append(path);
    }
}

qint32 toDosDateTime(const QDateTime& local)
{
    if (!local.isValid())
        return 0;
    QDateTime t = local.toLocalTime();
    if (t.date().year() < 1980)
        t = QDateTime(QDate(1980, 1, 1), QTime(0, 0));
    if (t.date().year() > 2107)
        t = QDateTime(QDate(2107, 12, 31), QTime(23, 59, 58));
    const QDate d = t.date();
    const QTime tm = t.time();
    const quint32 date = static_cast<quint32>(((d.year() - 1980) << 9) | (d.month() << 5) | d.day());
    const quint32 time = static_cast<quint32>((tm.hour() << 11) | (tm.minute() << 5) | (tm.second() / 2));
    return static_cast<qint32>((date << 16) | time);
}

QDateTime fromDosDateTime(qint32 packed)
{
    const quint32 v = static_cast<quint32>(packed);
    const quint32 date = v >> 16, time = v & 0xFFFF;
    const QDate d(
        static_cast<int>(1980 + (date >> 9)), static_cast<int>((date >> 5) & 15), static_cast<int>(date & 31));
    const QTime t(static_cast<int>(time >> 11), static_cast<int>((time >> 5) & 63), static_cast<int>((time & 31) * 2));
    if (!d.isValid() || !t.isValid())
        return {};
    return QDateTime(d, t);
}

qint32 fileDosDateTime(const QString& path)
{
    return toDosDateTime(QFileInfo(path).lastModified());
}

FileIdentity fileIdentity(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return {info.size(), info.lastModified().toMSecsSinceEpoch()};
}

bool archiveAttribute(const QString& path)
{
#ifdef QUANDREL_HAS_XATTR
    const QByteArray name = QFile::encodeName(path);
    char stored[64];
    const ssize_t n = getxattr(name.constData(), ArchivedAttribute, stored, sizeof stored);
    return n <= 0 || QByteArray(stored, static_cast<qsizetype>(n)) != archivedStamp(fileIdentity(path));
#else
    Q_UNUSED(path);
    return true;
#endif
}

void clearArchiveAttribute(const QString& path, const FileIdentity& asRead)
{
#ifdef QUANDREL_HAS_XATTR
    if (!asRead.valid() || fileIdentity(path) != asRead)
        return;
    const QByteArray stamp = archivedStamp(asRead);
    const QByteArray name = QFile::encodeName(path);
    // A file system without user attributes keeps every file marked as changed.
    setxattr(name.constData(), ArchivedAttribute, stamp.constData(), static_cast<size_t>(stamp.size()), 0);
#else
    Q_UNUSED(path);
    Q_UNUSED(asRead);
#endif
}

} // namespace q::backup
