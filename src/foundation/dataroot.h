#pragma once
// The data root: the shared folder of the agency, and the databases in it.
//
//   data/property.dat          VOXDATA, the main tables
//   diary data/task.dat        THEDIARY
//   config data/config.dat     CONFIGDATA, with services.ini and the agency key beside it
//   Local Data/netspec.dat     NET, the workstation's settings, and tag.dat, its tag set
#include "platform/db/database.h"

#include <QString>

#include <memory>

namespace q::foundation {

class DataRoot {
public:
    explicit DataRoot(QString root) : root_(std::move(root)) { }
    const QString& root() const { return root_; }

    // A folder or file of the root, found in any letter case.
    QString path(const QString& relative) const;
    QString dataDir() const { return path(QStringLiteral("data")); }
    QString diaryDir() const { return path(QStringLiteral("diary data")); }
    QString configDir() const { return path(QStringLiteral("config data")); }
    QString imagesDir() const { return path(QStringLiteral("images")); }
    QString mainFile() const { return path(QStringLiteral("data/property.dat")); }
    QString diaryFile() const { return path(QStringLiteral("diary data/task.dat")); }
    QString configFile() const { return path(QStringLiteral("config data/config.dat")); }
    QString servicesFile() const { return path(QStringLiteral("config data/services.ini")); }
    QString keyFile() const { return path(QStringLiteral("config data/agency.key")); }
    // The file on which each running program holds its shared lock, and on which writers take turns.
    QString presenceFile() const { return path(QStringLiteral("data/inuse.lck")); }

    // The folders that a data root holds.
    static QStringList folderNames();

    // Makes the folders and the three empty database files that are missing; overwrites nothing.
    void create() const;

private:
    QString root_;
};

// Opens the three shared databases as one; throws db::DbError when one is missing, read-only or damaged. Its
// writers take turns through the presence file, with every other program's.
std::unique_ptr<db::Database> openShared(const DataRoot& root, db::Database::Mode mode = db::Database::Mode::ReadWrite);

// Opens the workstation's settings and tag tables in a "Local Data" folder, creating a missing file and table.
std::unique_ptr<db::Database> openLocal(const QString& localDataDir);

// Brings every shared table to its declared layout: the 78 steps, then `purchase`. progress(step) follows each
// step. Throws at the first table that fails; the tables before it are done.
void CheckMainTables(db::Database& db, const std::function<void(int)>& progress = {});
void CheckConfigTables(db::Database& db, const std::function<void(int)>& progress = {});
void CheckDiaryTables(db::Database& db, const std::function<void(int)>& progress = {});
void runSchemaCheck(db::Database& db, const std::function<void(int)>& progress = {});

} // namespace q::foundation
