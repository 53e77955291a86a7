#pragma once
// The data files that letters and report documents are merged with: "merge.dat" (StandardMergeRecord), "report.dat"
// (ReportRecord) and their companions, the ".txt" copy and the comma-separated twin. The column names and their
// order are a contract with every template an agency has made, so each layout is one table of column name and
// value, and a record is always complete.
//
// A record is read for a subject by key through statements of its own, prepared once per run, never through the
// window's data sets: a run over a list walks a snapshot of its keys.
#include "platform/base/value.h"
#include "platform/office/merge.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace q::db {
class Database;
}
namespace q::office {
class AddressEngine;
}
namespace q::mainwindow {
struct MainContext;
}

namespace q::documents {

struct Column; // layout.h

// Whom a record is about: a property with its owner (a property list), or a person with the property that the
// person's `name` row names (a people list).
struct MergeSubject {
    qint64 propertyId = 0;
    Value nameId;
};

// What a record needs besides the tables; values travel as arguments.
struct MergeSettings {
    QString ProgramDir;
    QString NetDrive; // stored picture paths are found again under the data root
    QString ImagesDir;
    int CurrentBranch = 0;
    QDate today;
    // The postal address engine, or null; the header's check shows its messages through inform.
    office::AddressEngine* engine = nullptr;
    std::function<void(const QString&)> inform;
};

// The settings of a command of the main window: its folders and branch, today, this workstation's address engine,
// and messages over the window, each of which the running command shows once however many files it writes. What
// is being typed in the window is saved first, so that the records read it.
MergeSettings mergeSettings(mainwindow::MainContext& c);

// A data file being built: its columns and records, and which columns the file puts in double quotes.
struct DataFile {
    office::MergeTable table;
    QList<bool> quoted; // one per column
};

// What a list's records add after their columns, and how far a list has come.
using ExtraValues = std::function<QStringList(qsizetype index)>;
using Progress = std::function<void(qsizetype done)>;

// "merge.dat": 209 fixed columns, a pair per representative of the branch, six closing ones, the caller's extra.
class StandardMergeRecord {
public:
    StandardMergeRecord(db::Database& db, MergeSettings settings);
    ~StandardMergeRecord();

    // Standard_Merge_Header: checks the address engine (BarcodesEnabled) and starts the file with its column line.
    DataFile header(const QStringList& extra = {});
    // Standard_Merge_file: appends the subject's record; extra holds as many values as the header's extra.
    void append(DataFile& file, const MergeSubject& subject, const QStringList& extra = {});
    // The records of a list in its order, read under one shared lock a slice at a time (nothing waits for a
    // person meanwhile). extra(i) gives the extra values of the i-th subject; progress(done) follows every 100.
    void appendAll(DataFile& file, const QList<MergeSubject>& subjects, const ExtraValues& extra = {},
        const Progress& progress = {});

    bool BarcodesEnabled() const;

    // The 209 fixed columns as this writer fills them (layout.h), for a record that differs from this one in a few
    // columns and keeps the rest: they read this writer's settings and the address engine check of its header.
    const QList<Column>& fixedColumns() const;
    // The keys (REPID) of the representatives whose commission pairs the last header named, in its order: a
    // record that writes the pairs itself writes them for these, whoever joins the branch meanwhile.
    QList<qint64> headerRepresentatives() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// "report.dat": 211 fixed columns and the caller's extra.
class ReportRecord {
public:
    ReportRecord(db::Database& db, MergeSettings settings);
    ~ReportRecord();

    DataFile header(const QStringList& extra = {}); // Standard_Report_Header
    void append(DataFile& file, const MergeSubject& subject, const QStringList& extra = {}); // Standard_Report_file
    void appendAll(DataFile& file, const QList<MergeSubject>& subjects, const ExtraValues& extra = {},
        const Progress& progress = {});

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The subjects of a list's keys: property IDs with their owners, or NAMEIDs with their properties (the property
// the person's `name` row names, else the first the person owns; -1, which no row has, for a person with none).
QList<MergeSubject> propertySubjects(db::Database& db, const QList<qint64>& propertyIds);
QList<MergeSubject> personSubjects(db::Database& db, const QList<qint64>& nameIds);

// MergeFile: writes the data file, tab-separated, Windows-1252, CR LF, record by record beside the old file,
// which a rename replaces at the end. A tab, line break or double quote stored in an unquoted value becomes a
// blank; in a quoted one inner quotes are doubled and line breaks (only "Ad text" keeps any) are CR LF.
void writeDataFile(const QString& path, const DataFile& file);

// CreateCSVFormat: the ".txt" copy and the ".csv" twin of ProgramDir + "/" + name + ".dat", made as the file is
// read, record by record, and each put in place by rename.
void CreateCSVFormat(const QString& ProgramDir, const QString& name);

// The twin's line of one record's fields (TabsToCsv): the last field is not carried.
QString TabsToCsv(const QStringList& fields);

// The memo text of a record: each line end (CR LF, CR or a lone LF) becomes one blank, and only letters, digits,
// the blank and $ ( ) + , - . / : ; = [ \ ] _ ` (and the control codes 25, 28 and 29) are kept: quotes, "&",
// "!", "@", tabs and every character beyond ASCII are dropped.
QString CleanMemoText(const QString& text);

} // namespace q::documents
