#include "platform/base/paths.h"

#include "platform/base/text.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <stdexcept>

namespace q {

QString normalSlashes(const QString& path)
{
    QString p = path;
    p.replace(u'\\', u'/');
    // Collapse doubled slashes, but keep a leading "//" of a network path.
    const bool unc = p.startsWith(u"//");
    while (p.contains(u"//"))
        p.replace(QStringLiteral("//"), QStringLiteral("/"));
    if (unc)
        p.prepend(QLatin1Char('/'));
    return p;
}

QString joinPath(const QString& folder, const QString& name)
{
    QString f = normalSlashes(folder);
    QString n = normalSlashes(name);
    while (f.endsWith(u'/') && f.size() > 1)
        f.chop(1);
    while (n.startsWith(u'/'))
        n.remove(0, 1);
    if (f.isEmpty())
        return n;
    if (n.isEmpty())
        return f;
    if (f == u"/")
        return f + n;
    return f + u'/' + n;
}

namespace {
// The entry of dir whose name equals name without regard to case; empty when none.
QString matchEntry(const QString& dir, const QString& name)
{
    const QDir d(dir.isEmpty() ? QStringLiteral(".") : dir);
    if (QFileInfo::exists(d.filePath(name)))
        return name;
    const QStringList entries = d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entries)
        if (equalsNoCase(e, name))
            return e;
    return {};
}
} // namespace

QString resolvePath(const QString& path)
{
    const QString p = normalSlashes(path);
    if (p.isEmpty() || QFileInfo::exists(p))
        return p;
    const bool absolute = p.startsWith(u'/');
    const QStringList parts = p.split(u'/', Qt::SkipEmptyParts);
    QString built = absolute ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (part == u"." || part == u"..") {
            built = joinPath(built, part);
            continue;
        }
        const QString found = matchEntry(built, part);
        // A file or folder still to be made goes into the existing folders as they are spelt.
        if (found.isEmpty())
            return i == 0 ? p : joinPath(built, parts.mid(i).join(u'/'));
        built = built.isEmpty() ? found : joinPath(built, found);
    }
    return built;
}

QString findUnderRoot(const QString& stored, const QString& root)
{
    if (stored.trimmed().isEmpty())
        return {};
    QString p = normalSlashes(stored);
    const QString direct = resolvePath(p);
    if (!(p.size() >= 2 && p.at(1) == u':') && QFileInfo::exists(direct))
        return direct;
    if (p.size() >= 2 && p.at(1) == u':')
        p = p.mid(2);
    const QStringList parts = p.split(u'/', Qt::SkipEmptyParts);
    for (qsizetype start = 0; start < parts.size(); ++start) {
        const QString tail = parts.mid(start).join(u'/');
        const QString candidate = resolvePath(joinPath(root, tail));
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return {};
}

QString safeComponent(const QString& text)
{
    QString out;
    for (QChar c : text) {
        if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c))
            out.append(u'_');
        else
            out.append(c);
    }
    out = trimBlanks(out);
    while (out.startsWith(u'.'))
        out.remove(0, 1);
    while (out.endsWith(u'.') || out.endsWith(u' '))
        out.chop(1);
    if (out.size() > 120)
        out = out.left(120);
    return out.isEmpty() ? QStringLiteral("_") : out;
}

void writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(
            QStringLiteral("Cannot create file %1: %2").arg(path, file.errorString()).toStdString());
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(
            QStringLiteral("Cannot write file %1: %2").arg(path, file.errorString()).toStdString());
}

} // namespace q
