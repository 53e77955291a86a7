#include "documents/letters/templates.h"

#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/ui/prompts.h"

#include <QDir>
#include <QFileInfo>

namespace q::documents {

namespace {

bool endsWithNoCase(const QString& text, const QString& end)
{
    return text.endsWith(end, Qt::CaseInsensitive);
}

QString existingFile(const QString& path)
{
    const QString found = resolvePath(path);
    return !found.isEmpty() && QFileInfo(found).isFile() ? found : QString();
}

} // namespace

bool isPublication(const QString& path)
{
    return endsWithNoCase(path, QStringLiteral(".pub")) || endsWithNoCase(path, QStringLiteral(".pub.docx"));
}

QString templateFile(const QString& path)
{
    if (path.isEmpty())
        return {};
    if (endsWithNoCase(path, QStringLiteral(".pub")))
        return existingFile(path + QStringLiteral(".docx"));
    if (const QString found = existingFile(path); !found.isEmpty())
        return found;
    if (endsWithNoCase(path, QStringLiteral(".doc")))
        return existingFile(path + u'x');
    return {};
}

QString existingTemplate(const QString& path)
{
    const QString found = templateFile(path);
    if (!found.isEmpty())
        return found;
    if (endsWithNoCase(path, QStringLiteral(".pub")) && !existingFile(path).isEmpty())
        throw Error(QStringLiteral("%1 is a publication of another program, which Quandrel does not open. Quandrel "
                                   "merges the document %2 in its place, and there is none.")
                        .arg(QDir::toNativeSeparators(path), QFileInfo(path).fileName() + QStringLiteral(".docx")));
    throw Error(QStringLiteral("The document %1 could not be found.").arg(QDir::toNativeSeparators(path)));
}

QString lettersFolder(const QString& NetDrive)
{
    return resolvePath(joinPath(NetDrive, QStringLiteral("letters")));
}

QString reportsFolder(const QString& NetDrive)
{
    return resolvePath(joinPath(NetDrive, QStringLiteral("reports")));
}

void openTemplate(const QString& path)
{
    const QString file = existingTemplate(path);
    if (!ui::prompts().openDocument(file))
        throw Error(QStringLiteral("No program could open %1.").arg(QDir::toNativeSeparators(file)));
}

} // namespace q::documents
