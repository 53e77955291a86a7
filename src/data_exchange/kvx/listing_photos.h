#pragma once
// The photos that the KVX service publishes for the listings of a download: fetched from its photo folder into
// the suburb's folder below the images folder, named in the property's `housepic` row, and the property marked as
// having a picture. A photo on disk is never fetched again.
//
// Each listing is paired with its property as its record was merged, so a record that was dropped never moves
// the photos of later records to other properties. A failed request leaves no file behind; a file of 10000 bytes
// or less (the service's "no photo" picture) stays on disk unregistered. The requests run outside any
// transaction; each photo's rows are written in one short one.
#include "data_exchange/feeds/feed_reading.h"
#include "data_exchange/feeds/photo_store.h"

#include <QList>
#include <QString>

#include <functional>

namespace q::db {
class Database;
}

namespace q::data_exchange {
class FeedFetcher;
struct FeedProgress;
} // namespace q::data_exchange

namespace q::data_exchange::kvx {

// One merged record with photos.
struct PhotoListing {
    qint64 propertyId = 0;
    QString listingNumber; // slot 1
    int photos = 0; // slot 5
    QString number, street; // of slot 15, the street without its type
    QString suburb; // slot 16
    QString tour; // slot 29
    QString text; // what the window shows of the record
    FeedRecord record; // the record, for the window's record panel
};

// A photo larger than this is registered.
constexpr qint64 registeredPhotoBytes = 10000;

// The path of photo n (0 first) on the service: "/photos/67/1234567.jpg", "/photos/67/1234567_1.jpg". Empty when
// the listing number is not all digits, so that no outside text reaches the address.
QString kvxPhotoPath(const QString& listingNumber, int n);
// The local file name: street and number ("SMITH12.jpg"; a unit as "5-12"), "-n" after the first photo; one safe
// path component.
QString kvxPhotoFileName(const QString& number, const QString& street, int n);
// The virtual tour address as stored: "http://" added only when it names no scheme.
QString tourAddress(const QString& tour);

struct PhotoTally {
    int fetched = 0;
    int registered = 0;
    int failed = 0;
};

// What the window sees of the photos; each part may be empty.
struct PhotoView {
    std::function<void()> fetching; // before each photo request
    std::function<void(const PhotoListing&, const QString& path, int n)> shown; // each photo registered
};

// `processImages`: the photos of each listing (all of them with `all`, else the first), into `imagesDir`.
// `dataRoot` finds the pictures already named.
PhotoTally processImages(db::Database& db, FeedFetcher& fetcher, const QString& imagesDir, const QString& dataRoot,
    const QList<PhotoListing>& listings, bool all, const FeedProgress& progress, const PhotoView& view = {});

} // namespace q::data_exchange::kvx
