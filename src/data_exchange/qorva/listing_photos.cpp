#include "data_exchange/qorva/listing_photos.h"

#include "data_exchange/feeds/feed_run.h"
#include "data_exchange/feeds/feed_service.h"
#include "mainwindow/pictures/picture_files.h"
#include "platform/base/clock.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace q::data_exchange {

namespace {

// The slots this download fills: NAME, then NAME1 to NAME19. NAME20 is the user's.
constexpr int photoSlots = 20;

bool allDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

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

Value field(db::Database& db, qint64 id, const QString& name, const char* table)
{
    return db.scalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?").arg(db::quoteName(name), db.qualified(table)), {id});
}

// The property's rows after its photos came: new paths into the first free slots, HAVEIMAGE while a photo of it
// remains (one of its slots, or a file this run kept).
void recordPhotos(db::Database& db, qint64 id, const QStringList& added, bool photoOnDisk, const QString& root)
{
    db.transact([&] {
        if (!db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE ID = ?").arg(db.qualified("property")), {id}).isNull()) {
            QStringList slots;
            const bool hasRow
                = !db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE ID = ?").arg(db.qualified("housepic")), {id})
                       .isNull();
            for (int slot = 0; slot < photoSlots; ++slot)
                slots.append(hasRow ? field(db, id, mainwindow::slotField(slot), "housepic").toText() : QString());
            bool changed = false;
            for (const QString& path : added) {
                if (slots.contains(path))
                    continue;
                const int free = static_cast<int>(slots.indexOf(QString()));
                if (free < 0)
                    break; // every slot is taken: the file stays on disk, the row as it is
                if (!changed && !hasRow)
                    db.exec(QStringLiteral("INSERT INTO %1 (ID) VALUES (?)").arg(db.qualified("housepic")), {id});
                db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE ID = ?")
                            .arg(db.qualified("housepic"), db::quoteName(mainwindow::slotField(free))),
                    {path, id});
                slots[free] = path;
                changed = true;
            }
            bool have = photoOnDisk;
            for (const QString& stored : std::as_const(slots))
                if (!have && !stored.isEmpty())
                    have = isPhoto(mainwindow::resolvePicture(stored, root));
            db.exec(
                QStringLiteral("UPDATE %1 SET HAVEIMAGE = ? WHERE ID = ?").arg(db.qualified("property")), {have, id});
            if (changed)
                db.exec(QStringLiteral("UPDATE %1 SET ALTERED = ?, ALTEREDON = ? WHERE ID = ?")
                            .arg(db.qualified("property")),
                    {true, now(), id});
        }
    });
}

} // namespace

PhotoChoice photoChoice(db::Database& db)
{
    auto setting = [&](const char* name) {
        return upperAscii(db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE AGENTID = 0 ORDER BY rowid LIMIT 1")
                                        .arg(db::quoteName(QString::fromLatin1(name)), db.qualified("agentid")))
                              .toText()
                              .trimmed());
    };
    const QString none = setting("IMAGEDIR1"), first = setting("IMAGEDIR2"), all = setting("IMAGEDIR3");
    if (none == QStringLiteral("YES"))
        return PhotoChoice::None;
    if (first == QStringLiteral("YES"))
        return PhotoChoice::First;
    if (all == QStringLiteral("YES") || all.isEmpty())
        return PhotoChoice::All;
    return PhotoChoice::None;
}

int photoCount(PhotoChoice choice)
{
    switch (choice) {
    case PhotoChoice::None:
        return 0;
    case PhotoChoice::First:
        return 1;
    case PhotoChoice::All:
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
    // "5/12" is unit 5 of number 12: SMITH ST5-12, so that unit 1 of 12 and number 12A keep files of their own.
    QString number = address.number;
    if (const int slash = number.indexOf(u'/'); slash >= 0)
        number = number.left(slash) + u'-' + number.mid(slash + 1);
    QString name = address.street.left(50) + number;
    if (n > 1)
        name += u'-' + QString::number(n);
    name.remove(u'/').remove(u'\\');
    return safeComponent(name + QStringLiteral(".jpg"));
}

QString photoFolder(const QString& imagesDir, const QString& suburb)
{
    return joinPath(imagesDir, safeComponent(lowerAscii(suburb.trimmed())));
}

PhotoTally processMLSImages(db::Database& db, FeedFetcher& fetcher, const QString& imagesDir,
    const QList<PhotoListing>& listings, PhotoChoice choice, const FeedProgress& progress,
    const std::function<void(const QString& path, int n)>& shown)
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
        if (listing.propertyId == 0 || photoRemotePath(listing.listingNumber, 1).isEmpty())
            continue;
        const QString folder = photoFolder(imagesDir, listing.suburb);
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
                if (shown)
                    shown(path, n);
                continue;
            }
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
            if (shown)
                shown(path, n);
        }
        recordPhotos(db, listing.propertyId, added, onDisk, root);
    }
    return tally;
}

} // namespace q::data_exchange
