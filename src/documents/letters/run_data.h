#pragma once
// The data files that a document run writes before it merges: "merge.dat" for letters and "report.dat" for report
// documents in the program folder, each with its companions, over the records a command picked. A run over a
// list takes a snapshot of the list's keys; the window's data sets stay where they are.
#include "documents/merge_files.h"

#include <optional>

namespace q::mainwindow {
struct MainContext;
}

namespace q::documents {

enum class DataLayout {
    Merge, // "merge.dat", StandardMergeRecord, its twin "merge"
    Report, // "report.dat", ReportRecord, its twin "Report"
};

struct RunData {
    QString MergeFilePath;
    DataFile file;
    QList<MergeSubject> subjects; // the records the file holds, in order
};

// The path of a layout's data file in the program folder.
QString dataFilePath(const QString& ProgramDir, DataLayout layout);

// Writes the data file with its column line and a record for each subject, then its companions (the ".txt" copy
// and the comma-separated twin), also when there is no subject.
RunData writeRunData(mainwindow::MainContext& c, DataLayout layout, const QList<MergeSubject>& subjects);
// The data file of a list the user declined to walk (more than 100 records): its column line only, and no
// companions made.
void writeDeclinedRunData(mainwindow::MainContext& c, DataLayout layout);

// The current record: the current property with its owner (or the current person with the property that person's
// row names); none when no record is current.
std::optional<MergeSubject> currentSubject(mainwindow::MainContext& c);
QList<MergeSubject> currentSubjects(mainwindow::MainContext& c);

// The records of a list run: the tag set while it has rows of the side the active panel works on, else the
// current list. Property side: Sales, Listings, Appraisals, Properties; people side: Owners, Buyers, Contacts;
// on any other panel the current list as it is, without the tags.
QList<MergeSubject> listSubjects(mainwindow::MainContext& c);
// The same for a report document, whose side the command names.
QList<MergeSubject> sideSubjects(mainwindow::MainContext& c, bool people);

// A record that may be posted: neither its mailing address nor its property is marked "nomail".
bool isMailable(db::Database& db, const MergeSubject& subject);

} // namespace q::documents
