#pragma once
// The photos of the listings that a suburb's download has just merged: fetched from the institute's image host,
// kept in the data root's images folder (one folder per suburb), named in the property's `housepic` row, and the
// property's HAVEIMAGE set while a photo of it remains.
//
// A photo on disk that is younger than two months is not fetched again, so a repeated download of a suburb fetches
// only what is new or old. A file is replaced only by a successful answer that is a photo (5000 bytes or more);
// an error page, a cut-off transfer or a missing photo leaves what is on disk as it was. The requests run outside
// any transaction; each property's rows are then written in one short one.
#include "data_exchange/feeds/photo_store.h"
#include "data_exchange/qorva/listing_record.h"

#include <QList>
#include <QString>

#include <functional>

namespace q::db {
class Database;
}

namespace q::data_exchange {

class FeedFetcher;
struct FeedProgress;

// The photos of a listing that the agency's choice (`photo_store::choice`) asks for: 0, 1 or 9.
int photoCount(photo_store::Choice choice);

// A file smaller than this is no photo (the image host answers a missing photo with a small picture).
constexpr qint64 minimumPhotoBytes = 5000;

// The path of photo n (1 to 9) on the image host: "/list/56/123456-01.jpg" for listing 123456. Empty when the
// listing number is not all digits, so that no outside text reaches the address.
QString photoRemotePath(const QString& listingNumber, int n);
// The photo's file name in its suburb's folder: the street as the feed writes it, then the street number as
// written ("SMITH ST12") or, when `Aunit` finds a unit in it, the unit, "-" and the number ("5/12" is
// "SMITH ST5-12", "12A" unit 1 of 12 "SMITH ST1-12"), "-n" for the photos after the first, ".jpg". One safe path
// component; empty for an address without a street, which names no file.
QString photoFileName(const ListingAddress& address, int n);

// One merged record whose photos to fetch.
struct PhotoListing {
    qint64 propertyId = 0;
    QString listingNumber; // field 1
    ListingAddress address;
    QString suburb; // field 10
};

// What a photo run did, for the status line.
struct PhotoTally {
    int fetched = 0; // new files and replaced stale ones
    int kept = 0; // young enough to keep
    int missing = 0; // no photo came (none there, an error, a file too small)
};

// What the window shows of the photos: `fetching` before photo n is requested (the camera), `shown` each photo
// file that is kept or fetched, with its number.
struct PhotoView {
    std::function<void(int n)> fetching;
    std::function<void(const QString& path, int n)> shown;
};

// `processMLSImages`: the photos of each listing, in turn; nothing when the image host has no address (the caller
// names the setting).
PhotoTally processMLSImages(db::Database& db, FeedFetcher& fetcher, const QString& imagesDir,
    const QList<PhotoListing>& listings, photo_store::Choice choice, const FeedProgress& progress,
    const PhotoView& view = {});

} // namespace q::data_exchange
