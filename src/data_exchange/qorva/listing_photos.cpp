#include "data_exchange/qorva/listing_photos.h"

#include "data_exchange/feeds/feed_run.h"
#include "data_exchange/feeds/feed_service.h"
#include "data_exchange/feeds/feed_text.h"
#include "data_exchange/feeds/record_matching.h"
#include "platform/base/clock.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace q::data_exchange {

namespace {

bool isPhoto(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.size() >= minimumPhotoBytes;
}

// Older than two months of 30 days.
bool isStale(const QString& path)
{
    return QFileInfo(path).lastModified().date() < today().addDays(-60);
}

// The property's rows after its photos came: new paths into the first free picture fields, HAVEIMAGE while a
// photo of it remains (one its row names, or a file this run kept).
void recordPhotos(db::Database& db, qint64 id, const QStringList& added, bool photoOnDisk, const QString& root)
{
    db.transact([&] {
        if (db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE ID = ?").arg(db.qualified("property")), {id}).isNull())
            return;
        bool changed = false;
        for (const QString& path : added)
            changed = photo_store::registerPhoto(db, id, path) || changed;
        const bool have = photoOnDisk || photo_store::hasPictureOnDisk(db, id, root, minimumPhotoBytes);
        db.exec(QStringLiteral("UPDATE %1 SET HAVEIMAGE = ? WHERE ID = ?").arg(db.qualified("property")), {have, id});
        if (changed)
            db.exec(
                QStringLiteral("UPDATE %1 SET ALTERED = ?, ALTEREDON = ? WHERE ID = ?").arg(db.qualified("property")),
                {true, now(), id});
    });
}

} // namespace

int photoCount(photo_store::Choice choice)
{
    switch (choice) {
    case photo_store::Choice::None:
        return 0;
    case photo_store::Choice::First:
        return 1;
    case photo_store::Choice::All:
        return 9;
    }
    return 0;
}

QString photoRemotePath(const QString& listingNumber, int n)
{
    const QString number = listingNumber.trimmed();
    if (!allDigits(number) || n < 1 || n > 9)
        return {};
    return QStringLiteral("/list/%1/%2-0%3.jpg").arg(number.right(2), number).arg(n);
}

QString photoFileName(const ListingAddress& address, int n)
{
    if (address.street.trimmed().isEmpty())
        return {};
    const AddressSplit split = Aunit(address.number, MatchRules::Listing);
    const QString unit = split.AddressUnit.trimmed();
    QString name
        = address.street.left(50) + (unit.isEmpty() ? address.number : unit + u'-' + split.AddressNumber.trimmed());
    if (n > 1)
        name += u'-' + QString::number(n);
    return photo_store::fileName(name);
}

PhotoTally processMLSImages(db::Database& db, FeedFetcher& fetcher, const QString& imagesDir,
    const QList<PhotoListing>& listings, photo_store::Choice choice, const FeedProgress& progress,
    const PhotoView& view)
{
    PhotoTally tally;
    const int count = photoCount(choice);
    if (count == 0 || listings.isEmpty() || fetcher.address(DataService::QorvaImages).isEmpty())
        return tally;
    const QString root = QFileInfo(imagesDir).path();
    if (progress.setRange)
        progress.setRange(static_cast<int>(listings.size()));
    for (const PhotoListing& listing : listings) {
        if (progress.step)
            progress.step(
                QStringLiteral("%1 %2 %3").arg(listing.address.number, listing.address.street, listing.suburb));
        if (listing.propertyId == 0 || photoRemotePath(listing.listingNumber, 1).isEmpty()
            || photoFileName(listing.address, 1).isEmpty())
            continue;
        const QString folder = photo_store::folder(imagesDir, listing.suburb);
        QDir().mkpath(folder);
        QStringList added;
        bool onDisk = false;
        for (int n = 1; n <= count; ++n) {
            const QString path = joinPath(folder, photoFileName(listing.address, n));
            const bool exists = QFileInfo(path).isFile();
            if (exists && !isStale(path)) {
                if (!isPhoto(path)) {
                    QFile::remove(path);
                    ++tally.missing;
                    continue;
                }
                ++tally.kept;
                onDisk = true;
                if (view.shown)
                    view.shown(path, n);
                continue;
            }
            if (view.fetching)
                view.fetching(n);
            net::RequestUrl url = fetcher.request(DataService::QorvaImages, photoRemotePath(listing.listingNumber, n));
            const Fetched answer = fetcher.get(url);
            if (!answer.ok() || answer.body.size() < minimumPhotoBytes) {
                // What is on disk stays: a stale photo is still better than none.
                ++tally.missing;
                onDisk = onDisk || (exists && isPhoto(path));
                continue;
            }
            try {
                writeFileAtomically(path, answer.body);
            } catch (const std::exception&) {
                ++tally.missing;
                continue;
            }
            ++tally.fetched;
            onDisk = true;
            if (!exists)
                added.append(path);
            if (view.shown)
                view.shown(path, n);
        }
        recordPhotos(db, listing.propertyId, added, onDisk, root);
    }
    return tally;
}

} // namespace q::data_exchange
