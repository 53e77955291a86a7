#pragma once
// The store of the listing photos that the downloads fetch: one folder per suburb below the data root's images
// folder, the paths in the property's `housepic` row (NAME, then NAME1 to NAME19), and the property's HAVEIMAGE
// while a picture of it remains. Outside text (a suburb, a street) only ever names one path component.
#include <QString>

namespace q::db {
class Database;
}

namespace q::data_exchange::photo_store {

// The agency's photo choice, from its `agentid` row: IMAGEDIR1 "YES" is no photos, else IMAGEDIR2 "YES" the first
// photo of each listing, else IMAGEDIR3 "YES" or empty every photo; any other setting none.
enum class Choice { None, First, All };
Choice choice(db::Database& db);

// The folder of a suburb's photos: the suburb in lower case as one safe component of the images folder.
QString folder(const QString& imagesDir, const QString& suburb);

// The file of a photo named by `stem` (a street and a number, as each feed writes it): without slashes, with
// ".jpg", as one safe path component.
QString fileName(QString stem);

// The picture fields a download fills: NAME and NAME1 to NAME19 (NAME20 is the user's).
constexpr int storedSlots = 20;

// Names the file in the first free picture field of the property's `housepic` row (added when missing); false
// when all are taken or the path is named already. To run inside the caller's transaction.
bool registerPhoto(db::Database& db, qint64 propertyId, const QString& path);

// Whether a picture that the property's `housepic` row names is on disk (`dataRoot` finds paths stored by another
// workstation), in a file of at least `minimumBytes` (a feed's place-holder for a missing photo is smaller).
bool hasPictureOnDisk(db::Database& db, qint64 propertyId, const QString& dataRoot, qint64 minimumBytes = 0);

} // namespace q::data_exchange::photo_store
