#pragma once
// The check and repair of one database file, apart from any window.
//
// Each file is first copied, as it stands, into a folder of the data root's "backup" folder. The copy is never
// touched again: when the file turns out to be damaged, it is what the repair started from. Then the file is
// opened as the programs open it (the collation DAY and our LIKE registered), checked page by page, its tables
// compared with their declarations and every index rebuilt. A file that is still damaged after that is rebuilt
// into a fresh file, table by table, from the rows that can still be read; the fresh file then replaces it.
//
// The caller must hold the data alone (db::Presence::takeAlone): nothing here waits for other workstations.
#include "foundation/dataroot.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace q::repair {

// One file that a repair walks.
struct DatabaseFile {
    QString name; // as the report names it: "data/property.dat"
    QString path;
    QString alias; // the database whose tables it holds: VOXDATA, THEDIARY, CONFIGDATA or NET
    QList<const db::TableDef*> tables; // the declared tables that belong in it
};

// The three shared databases of the data root and the workstation's two files in its Local Data folder.
QList<DatabaseFile> databaseFiles(const foundation::DataRoot& root, const QString& localDataDir);

struct TableCount {
    QString name;
    qint64 rows = -1; // -1: the table could not be read to its end
    bool declared = true;
};

struct FileReport {
    enum class Outcome {
        Clean, // nothing was wrong
        Repaired, // something was wrong and the file is whole again
        Damaged, // the file is still damaged after the repair
        Failed, // a step could not be done; the file is as it was before that step
        Missing, // there is no such file
    };
    DatabaseFile file;
    Outcome outcome = Outcome::Clean;
    qint64 size = -1; // bytes, before the repair
    QString copy; // where the copy of the file was written; empty when none was made
    QList<TableCount> tables; // as the file holds them at the end
    QStringList problems; // what the checks found
    QStringList actions; // what was done about it
};

// What the work is doing, for a window that shows progress; called often, between small steps.
using Progress = std::function<void(const QString& doing)>;

// Copies the file into copyFolder (made when missing), checks it and repairs what it finds. Never throws: every
// failure is a problem of the report.
FileReport checkAndRepair(const DatabaseFile& file, const QString& copyFolder, const Progress& progress = {});

// The folder of one repair's copies: "repair yyyy-mm-dd hh.mm.ss" in the data root's "backup" folder.
QString copyFolderFor(const foundation::DataRoot& root, const QDateTime& at);

} // namespace q::repair
