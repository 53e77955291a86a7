#include "data_exchange/kvx/listing_photos.h"

#include "data_exchange/feeds/feed_run.h"
#include "data_exchange/feeds/feed_service.h"
#include "data_exchange/feeds/feed_text.h"
#include "data_exchange/kvx/plain_writes.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/db/database.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace q::data_exchange::kvx {

namespace {

const QString ID = QStringLiteral("ID");

// The property's rows after photo n came: its path named, the tour address, the picture flag.
void recordPhoto(
    db::Database& db, const PhotoListing& listing, const QString& path, const QDateTime& now, PhotoTally& tally)
{
    db.transact([&] {
        if (photo_store::registerPhoto(db, listing.propertyId, path))
            ++tally.registered;
        if (!listing.tour.isEmpty())
            RowFields(db, "housepic")
                .set(QStringLiteral("VT"), tourAddress(listing.tour))
                .update(ID, listing.propertyId);
        RowFields(db, "property")
            .set(QStringLiteral("HAVEIMAGE"), true)
            .set(QStringLiteral("ALTERED"), true)
            .set(QStringLiteral("ALTEREDON"), now)
            .update(ID, listing.propertyId);
    });
}

// The first photo did not come: the property has a picture only while one it names is on disk.
void firstPhotoMissing(db::Database& db, const PhotoListing& listing, const QString& dataRoot)
{
    db.transact([&] {
        if (!photo_store::hasPictureOnDisk(db, listing.propertyId, dataRoot))
            RowFields(db, "property").set(QStringLiteral("HAVEIMAGE"), false).update(ID, listing.propertyId);
    });
}

} // namespace

QString kvxPhotoPath(const QString& listingNumber, int n)
{
    if (!allDigits(listingNumber))
        return {};
    const QString folder = listingNumber.right(2);
    const QString name = n == 0 ? listingNumber : QString(listingNumber + u'_' + QString::number(n));
    return QStringLiteral("/photos/") + folder + u'/' + name + QStringLiteral(".jpg");
}

QString kvxPhotoFileName(const QString& number, const QString& street, int n)
{
    QString name = street + QString(number).replace(u'/', u'-');
    if (n > 0)
        name += u'-' + QString::number(n);
    return photo_store::fileName(name);
}

QString tourAddress(const QString& tour)
{
    return tour.contains(QStringLiteral("://")) ? tour : QString(QStringLiteral("http://") + tour);
}

PhotoTally processImages(db::Database& db, FeedFetcher& fetcher, const QString& imagesDir, const QString& dataRoot,
    const QList<PhotoListing>& listings, bool all, const FeedProgress& progress, const PhotoView& view)
{
    PhotoTally tally;
    if (fetcher.address(DataService::KvxData).isEmpty())
        return tally;
    if (progress.setRange)
        progress.setRange(int(listings.size()));
    for (const PhotoListing& listing : listings) {
        if (progress.step)
            progress.step(listing.text);
        const QString folder = photo_store::folder(imagesDir, listing.suburb);
        if (!QDir().mkpath(folder))
            throw Error(QStringLiteral("The photo folder %1 cannot be made.").arg(folder));
        const int count = all ? listing.photos : std::min(listing.photos, 1);
        for (int n = 0; n < count; ++n) {
            const QString remote = kvxPhotoPath(listing.listingNumber, n);
            if (remote.isEmpty())
                break;
            const QString path = joinPath(folder, kvxPhotoFileName(listing.number, listing.street, n));
            if (QFileInfo::exists(path))
                continue;
            if (view.fetching)
                view.fetching();
            const Fetched answer = fetcher.get(fetcher.request(DataService::KvxData, remote));
            if (!answer.ok()) {
                ++tally.failed;
                if (n == 0)
                    firstPhotoMissing(db, listing, dataRoot);
                continue;
            }
            writeFileAtomically(path, answer.body);
            ++tally.fetched;
            if (answer.body.size() <= registeredPhotoBytes)
                continue;
            recordPhoto(db, listing, path, q::now(), tally);
            if (view.shown)
                view.shown(listing, path, n);
        }
    }
    return tally;
}

} // namespace q::data_exchange::kvx
