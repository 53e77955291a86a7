#include "data_exchange/kvx/ownership_photos.h"

#include "data_exchange/feeds/feed_run.h"
#include "data_exchange/feeds/feed_service.h"
#include "mainwindow/pictures/picture_files.h"
#include "platform/base/clock.h"
#include "platform/base/paths.h"
#include "platform/db/database.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

namespace q::data_exchange {

namespace {

// NAME, then NAME1 to NAME19.
constexpr int photoSlots = 20;

bool lettersAndDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
            return false;
    return true;
}

QStringList storedPhotos(db::Database& db, qint64 id)
{
    QStringList slots;
    for (int slot = 0; slot < photoSlots; ++slot)
        slots.append(db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ? ORDER BY rowid LIMIT 1")
                                   .arg(db::quoteName(mainwindow::slotField(slot)), db.qualified("housepic")),
                           {id})
                         .toText());
    return slots;
}

// A photo just fetched: into the first free slot of the property's `housepic` row (added when missing), and the
// property marked as having pictures. With every slot taken the file stays on disk, named nowhere.
void registerPhoto(db::Database& db, qint64 id, const QString& path)
{
    db.transact([&] {
        if (db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE ID = ?").arg(db.qualified("property")), {id}).isNull())
            return;
        if (db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE ID = ?").arg(db.qualified("housepic")), {id}).isNull())
            db.exec(QStringLiteral("INSERT INTO %1 (ID) VALUES (?)").arg(db.qualified("housepic")), {id});
        const QStringList slots = storedPhotos(db, id);
        if (slots.contains(path))
            return;
        const int free = static_cast<int>(slots.indexOf(QString()));
        if (free < 0)
            return;
        db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE ID = ?")
                    .arg(db.qualified("housepic"), db::quoteName(mainwindow::slotField(free))),
            {path, id});
        db.exec(QStringLiteral("UPDATE %1 SET HAVEIMAGE = ?, ALTERED = ?, ALTEREDON = ? WHERE ID = ?")
                    .arg(db.qualified("property")),
            {true, true, now(), id});
    });
}

// The first photo did not come: the property has pictures only while one of its named photos is on disk.
void photoMissing(db::Database& db, qint64 id, const QString& dataRoot)
{
    db.transact([&] {
        bool have = false;
        for (const QString& stored : storedPhotos(db, id))
            if (!have && !stored.isEmpty())
                have = QFileInfo(mainwindow::resolvePicture(stored, dataRoot)).isFile();
        if (!have)
            db.exec(
                QStringLiteral("UPDATE %1 SET HAVEIMAGE = ? WHERE ID = ?").arg(db.qualified("property")), {false, id});
    });
}

} // namespace

QString kvxPhotoRemotePath(const QString& photoId, int n)
{
    if (!lettersAndDigits(photoId) || n < 0)
        return {};
    QString path = u'/' + photoId.right(2) + u'/' + photoId;
    if (n > 0)
        path += u'_' + QString::number(n);
    return path + QStringLiteral(".jpg");
}

QString kvxPhotoFileName(const KvxPhotoProperty& p, int n)
{
    QString name = p.street;
    name += p.unit.isEmpty() ? p.number : QString(p.unit + u'-' + p.number);
    if (n > 0)
        name += u'-' + QString::number(n);
    name.remove(u'/').remove(u'\\');
    return safeComponent(name + QStringLiteral(".jpg"));
}

KvxPhotoTally processKvxImages(db::Database& db, FeedFetcher& fetcher, const QString& folder,
    const QList<KvxPhotoProperty>& properties, PhotoChoice choice, const FeedProgress& progress,
    const std::function<void(const QString& path, int n, qint64 bytes)>& shown)
{
    KvxPhotoTally tally;
    if (choice == PhotoChoice::None || properties.isEmpty() || fetcher.address(DataService::KvxData).isEmpty())
        return tally;
    QDir().mkpath(folder);
    // The images folder sits in the data root, where stored picture paths are found again.
    const QString dataRoot = QFileInfo(QFileInfo(folder).path()).path();
    if (progress.setRange)
        progress.setRange(static_cast<int>(properties.size()));
    for (const KvxPhotoProperty& p : properties) {
        if (progress.step)
            progress.step(QStringLiteral("Photos: %1 %2").arg(p.number, p.street));
        if (kvxPhotoRemotePath(p.photos.photoId, 0).isEmpty())
            continue;
        // A property has room for twenty pictures: a count the record overstates asks for no more.
        const int last = choice == PhotoChoice::All ? std::min(p.photos.count, 20) - 1 : 0;
        for (int n = 0; n <= last; ++n) {
            const QString path = joinPath(folder, kvxPhotoFileName(p, n));
            if (QFileInfo::exists(path))
                continue;
            const Fetched answer = fetcher.get(fetcher.request(
                DataService::KvxData, QStringLiteral("/photos") + kvxPhotoRemotePath(p.photos.photoId, n)));
            bool written = answer.ok();
            if (written) {
                try {
                    writeFileAtomically(path, answer.body);
                } catch (const std::exception&) {
                    written = false;
                }
            }
            if (!written) {
                ++tally.failed;
                if (n == 0)
                    photoMissing(db, p.propertyId, dataRoot);
                continue;
            }
            if (answer.body.size() <= kvxPlaceholderBytes) {
                ++tally.small;
                continue;
            }
            registerPhoto(db, p.propertyId, path);
            ++tally.fetched;
            if (shown)
                shown(path, n, answer.body.size());
        }
    }
    return tally;
}

} // namespace q::data_exchange
