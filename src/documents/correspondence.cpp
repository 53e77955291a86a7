#include "documents/correspondence.h"

#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/db/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace q::documents {

QString correspondenceFolder(const QString& NetDrive, qint64 propertyId)
{
    // Only the property's own folder is made: a missing "Previous" means the data root is not there (a share
    // not mounted), and a letter filed into a folder made on this workstation would be lost to the others.
    const QString previous = resolvePath(joinPath(NetDrive, QStringLiteral("Previous")));
    if (previous.isEmpty() || !QFileInfo(previous).isDir())
        throw Error(QStringLiteral("The correspondence folder %1 is missing, so nothing can be filed there.")
                        .arg(QDir::toNativeSeparators(joinPath(NetDrive, QStringLiteral("Previous")))));
    const QString existing = resolvePath(joinPath(previous, QString::number(propertyId)));
    if (!existing.isEmpty() && QFileInfo(existing).isDir())
        return existing;
    const QString folder = joinPath(previous, QString::number(propertyId));
    if (!QDir().mkdir(folder) && !QFileInfo(folder).isDir())
        throw Error(
            QStringLiteral("The correspondence folder %1 could not be made.").arg(QDir::toNativeSeparators(folder)));
    return folder;
}

QString timeStamp(const QDateTime& moment)
{
    return QLocale().toString(moment, QStringLiteral("dddd, MMMM d, yyyy (HH-mm-ss)"));
}

QString documentBase(const QString& document)
{
    const QString name = QFileInfo(QString(document).replace(u'\\', u'/')).fileName();
    const qsizetype dot = name.indexOf(u'.');
    return dot < 0 ? QString() : name.left(dot);
}

QString freeFilePath(const QString& folder, const QString& fileName)
{
    // The name is taken by creating the file, so that two workstations filing in the same second never pick one
    // name: the second finds it made and takes the next.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString stem = dot < 0 ? fileName : fileName.left(dot);
    const QString ext = dot < 0 ? QString() : fileName.mid(dot);
    for (int n = 1; n < 10000; ++n) {
        const QString path
            = joinPath(folder, n == 1 ? fileName : QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(ext));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return path;
        if (!QFileInfo::exists(path))
            break;
    }
    throw Error(QStringLiteral("No file can be made in the folder %1.").arg(QDir::toNativeSeparators(folder)));
}

void LogClientContact(db::Database& db, const ContactLog& log, const QDate& today)
{
    using mainwindow::FieldValues;
    db.transact([&] {
        if (log.notesLine) {
            const QList<Value> key {log.propertyId};
            const Value has = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = ?")
                                            .arg(db.qualified(db.catalogue().get(QStringLiteral("notes")))),
                key);
            const QString notes = db.scalar(QStringLiteral("SELECT \"ACTIVITY NOTES\" FROM %1 WHERE ID = ?")
                                                .arg(db.qualified(db.catalogue().get(QStringLiteral("notes")))),
                                        key)
                                      .toText();
            const QString text = notes.isEmpty() ? *log.notesLine : notes + QStringLiteral("\r\n") + *log.notesLine;
            const FieldValues values {
                {QStringLiteral("ACTIVITY NOTES"), text}, {QStringLiteral("KEY WORDS"), log.keyWord}};
            if (has.toInt() == 0) {
                FieldValues row {{QStringLiteral("ID"), log.propertyId}};
                row.append(values);
                mainwindow::insertRow(db, QStringLiteral("notes"), row);
            } else {
                mainwindow::updateRows(db, QStringLiteral("notes"), QStringLiteral("ID"), log.propertyId, values);
            }
        }
        const FieldValues contact {
            {QStringLiteral("LAST CONTACT"), today}, {QStringLiteral("LAST ACTIVITY"), log.activityKind}};
        if (mainwindow::updateRows(db, QStringLiteral("activity"), QStringLiteral("ID"), log.propertyId, contact)
            == 0) {
            FieldValues row {{QStringLiteral("NAMEID"), log.nameId}, {QStringLiteral("ID"), log.propertyId}};
            row.append(contact);
            mainwindow::insertRow(db, QStringLiteral("activity"), row);
        }
    });
}

void LogClientContact(mainwindow::MainContext& c, const ContactLog& log)
{
    c.data.postPending();
    LogClientContact(*c.session.data, log, q::now().date());
}

} // namespace q::documents
