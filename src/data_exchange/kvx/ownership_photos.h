#pragma once
// The photos that the KVX service holds for the properties of a suburb's ownership file: fetched from its photo
// folder into the suburb's folder below the images folder, named in the property's `housepic` row, and the
// property's HAVEIMAGE set.
//
// A photo whose file is already there is neither fetched nor named again. A file is written only from a whole,
// successful answer, so a failed photo leaves no empty file behind and is asked for again next time. An answer of
// 10000 bytes or less (the service's placeholder) stays on disk but is named nowhere. The requests run outside any
// transaction; each photo's rows are then written in one short one.
#include "data_exchange/feeds/photo_store.h"
#include "data_exchange/kvx/ownership_record.h"

#include <QList>
#include <QString>

#include <functional>

namespace q::db {
class Database;
}

namespace q::data_exchange {

class FeedFetcher;
struct FeedProgress;

// A file this size or smaller is no photo.
constexpr qint64 kvxPlaceholderBytes = 10000;

// One merged record of the suburb with photos, paired with the property it was merged into.
struct KvxPhotoProperty {
    qint64 propertyId = 0;
    KvxPhotoIds photos;
    QString unit, number, street;
};

// The path of photo n (from 0) in the service's photo folder: "/photos/56/123456.jpg", then "/56/123456_2.jpg"
// for n = 2. Empty when the photo id holds anything but letters and digits, so that no outside text reaches the
// address.
QString kvxPhotoRemotePath(const QString& photoId, int n);
// The photo's file name in the suburb's folder: street, unit, "-" and number ("SMITH STREET3-12"), or street and
// number without a unit; "-n" after the first photo; ".jpg". One safe path component.
QString kvxPhotoFileName(const KvxPhotoProperty& property, int n);

struct KvxPhotoTally {
    int fetched = 0; // new files named in `housepic`
    int small = 0; // answers too small to be a photo, kept on disk only
    int failed = 0; // requests that brought nothing
};

// `processImages`: the first photo of each property (photo_store::Choice::First) or all of them
// (photo_store::Choice::All) into `folder`. `shown` sees each photo file that is named, with its index, for the
// window's pictures.
KvxPhotoTally processKvxImages(db::Database& db, FeedFetcher& fetcher, const QString& folder,
    const QList<KvxPhotoProperty>& properties, photo_store::Choice choice, const FeedProgress& progress,
    const std::function<void(const QString& path, int n, qint64 bytes)>& shown = {});

} // namespace q::data_exchange
