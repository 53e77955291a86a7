#include "data_exchange/kvx/ownership_photos.h"

#include "data_exchange/feeds/feed_run.h"
#include "data_exchange/feeds/feed_service.h"
#include "data_exchange/feeds/photo_store.h"
#include "mainwindow/pictures/picture_files.h"
#include "mainwindow/upkeep/upkeep_support.h"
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

// A photo just fetched: into the first free slot of the property's `housepic` row (added when missing), and the
// property marked as having pictures. With every slot taken the file stays on disk, named nowhere.
void registerPhoto(db::Database& db, qint64 id, const QString& path)
{
    db.transact([&] {
        if (!mainwindow::rowExists(db, QStringLiteral("property"), QStringLiteral("ID"), id))
            return;
        photo_store::registerPhoto(db, id, path);
        mainwindow::updateRows(db, QStringLiteral("property"), QStringLiteral("ID"), id,
            {{QStringLiteral("HAVEIMAGE"), true}, {QStringLiteral("ALTERED"), true},
                {QStringLiteral("ALTEREDON"), now()}});
    });
}

// The first photo did not come: the property has pictures only while one of its named photos is on disk.
void photoMissing(db::Database& db, qint64 id, const QString& dataRoot)
{
    db.transact([&] {
        if (!photo_store::hasPictureOnDisk(db, id, dataRoot))
            mainwindow::updateRows(
                db, QStringLiteral("property"), QStringLiteral("ID"), id, {{QStringLiteral("HAVEIMAGE"), false}});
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
    return photo_store::fileName(name);
}

KvxPhotoTally processKvxImages(db::Database& db, FeedFetcher& fetcher, const QString& folder,
    const QList<KvxPhotoProperty>& properties, photo_store::Choice choice, const FeedProgress& progress,
    const std::function<void(const QString& path, int n, qint64 bytes)>& shown)
{
    KvxPhotoTally tally;
    if (choice == photo_store::Choice::None || properties.isEmpty() || fetcher.address(DataService::KvxData).isEmpty())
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
        const int last = choice == photo_store::Choice::All ? std::min(p.photos.count, 20) - 1 : 0;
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
