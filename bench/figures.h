#pragma once
// A measured figure, printed as one line: NAME VALUE UNIT LIMIT. A figure without a limit is shown for context
// and prints "-" as its limit; one whose measure went wrong (what it timed found nothing, or was cancelled) prints
// "failed" as its value and misses whatever limit it has.
#include "documents/merge_files.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace q::db {
class Database;
}

namespace q::bench {

struct Figure {
    QString name;
    double value = 0;
    QString unit;
    std::optional<double> limit; // the value may not exceed it
    bool failed = false;
    bool met() const { return !failed && (!limit || value <= *limit); }
};

// Prints the figure at once, so that a long run shows its results as they come.
void print(const Figure& figure);

// The folder under build/ where the benchmarks keep what they make once (the large sample).
QString cacheDir();

// A sample agency of `properties` properties in the bench cache under `name`: made the first time, and again when
// the generator or the declared tables changed. `finish` adds what a benchmark needs to a new sample; raise
// `version` when what it adds changes.
QString cachedSample(
    const QString& name, int properties, const std::function<void(const QString& dir)>& finish = {}, int version = 0);

// Copies a sample's folder, file by file, into `to` (which may exist), for a benchmark that changes what it measures
// on; throws when a file cannot be copied.
void copyFolder(const QString& from, const QString& to);

// The bench program itself, which also runs the workers of the multi-process benchmarks.
QString selfPath();

QList<Figure> runWorkstations();
QList<Figure> runStartup();
QList<Figure> runRecordMove();
// The program folder of the cached sample of 250,000 properties, made the first time it is asked for.
QString largeSample();
QList<Figure> runListFill();
QList<Figure> runDuplicates();
QList<Figure> runMergeData();
QList<Figure> runFeedMerge();
QList<Figure> runFeedGrowth();
QList<Figure> runTextImport();
// The sample agency of the data-file benchmarks: its program folder and open data, the 1,000 properties a list
// merge walks (by street), and the settings of a run there.
struct MergeSample {
    QString dir;
    std::unique_ptr<db::Database> db;
    QList<qint64> ids;
    documents::MergeSettings settings;
};
MergeSample mergeSample();
QList<Figure> runReport();
QList<Figure> runReportGrowth();
QList<Figure> runMerge();
QList<Figure> runLetterShown();
// The Tasks panel on the large sample: a week listed, a plan applied and removed.
QList<Figure> runDiary();
// The listing match of every alerted buyer, on a sample and on one with ten times the buyers.
QList<Figure> runAlertsGrowth();
// Every item of the finding panels on the large sample, from the click to the list painted.
QList<Figure> runFinds();
// The slowest report of the management and expense commands over a year of the large sample, to its preview.
QList<Figure> runStatements();
// A whole-suburb ownership file of half a million lines read into records.
QList<Figure> runFeedReading();

// The backup program's archive of the large sample against tar and gzip -1 on the same files, and its memory.
QList<Figure> runBackup();
// The worker of the backup benchmark: quandrel-bench --backup ROOT ARCHIVE prints "SECONDS PEAK-MB".
int backupWorker(const QStringList& args);

// The worker of the workstations benchmark: quandrel-bench --workstation ROOT INDEX START SECONDS RATE.
int workstationWorker(const QStringList& args);

} // namespace q::bench
