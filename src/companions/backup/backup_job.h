#pragma once
// What the backup program does with the data root, apart from its window: the list of what it backs up, the
// archive's name, the space it needs, the old archives it removes, and the care that databases in use take.
#include "foundation/dataroot.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace q::db {
class Presence;
}

namespace q::backup {

// The six file patterns of the backup list, in their order. The other folders of the data root ("config data",
// "text files", "Previous" and the rest) are not backed up.
QStringList backupList(const QString& dataRoot);

// The archive of a day: "ddmmyy.bck" in the folder; a drive root ("C:\") is joined without a separator.
QString archiveName(const QString& folder, const QDate& day);

// What a backup leaves out of the folders it lists: the databases' journals and the file that running programs
// hold their presence on. Neither is data, and a journal restored beside a database would be played into it.
bool isWorkFile(const QString& path);

struct SpaceCheck {
    qint64 total = 0; // bytes of the destination's drive
    qint64 free = 0;
    qint64 data = 0; // bytes of the data folder's files
    // The backup starts when the data takes less than the free space less a fifth of it.
    bool passes() const { return data < free - free / 5; }
    // What must be freed for it to start.
    qint64 needed() const { return std::max<qint64>(0, data - (free - free / 5)); }
};
// Measures the drive that the archive goes to, and the files of the data root's "data" folder.
SpaceCheck measureSpace(const QString& dataRoot, const QString& destination);
QString insufficientSpaceText(const SpaceCheck& check);

// The archives of the list last written before the day 30 days before today, from the last to the first.
QStringList archivesToDelete(const QStringList& archives, const QDate& today);

// The databases of the backup list, copied while no workstation writes to them: the main and diary databases
// as of one moment, and no journal. Holds the data root's presence while it lives, so that no restore or
// restructure starts meanwhile; the copies go with it.
class DatabaseSnapshot {
public:
    // Throws q::Error or db::DbError with the reason when the data cannot be taken, the temporary folder's lack of
    // room among them. The copy goes a piece at a time; between() is called after each, and false stops it: the
    // locks are given back at once and stopped() is true.
    explicit DatabaseSnapshot(const foundation::DataRoot& root, const std::function<bool()>& between = {});
    ~DatabaseSnapshot();
    DatabaseSnapshot(const DatabaseSnapshot&) = delete;
    DatabaseSnapshot& operator=(const DatabaseSnapshot&) = delete;

    // Each database file, by its path, and the copy to read in its place.
    const QHash<QString, QString>& readFrom() const { return readFrom_; }
    bool stopped() const { return stopped_; }

private:
    QTemporaryDir dir_;
    std::unique_ptr<db::Presence> presence_;
    QHash<QString, QString> readFrom_;
    bool stopped_ = false;
};

// A restore into the data root: it may start only while no program has the data open, and holds it alone until
// it goes. Restoring into another folder needs nothing of the kind.
class DataRootRestore {
public:
    explicit DataRootRestore(foundation::DataRoot root);
    ~DataRootRestore();
    DataRootRestore(const DataRootRestore&) = delete;
    DataRootRestore& operator=(const DataRootRestore&) = delete;

    // False while a program is at work on the data (another workstation, or Quandrel on this one). A missing data
    // folder is made, to hold the lock; throws when it cannot be.
    bool take();
    // A file that the restore wrote, now in place under its name: a database among them loses the journal of the
    // file it replaced.
    void restored(const QString& path);
    // After the restore: makes the folders and the databases that the archive did not hold, the configuration
    // database with its tables, and the agency key when it is gone. Throws with the reason when that fails.
    void complete();

private:
    foundation::DataRoot root_;
    std::unique_ptr<db::Presence> presence_;
};

} // namespace q::backup
