#pragma once
// The soak run: two workstations on one data root work as an office does while one of them is killed at random
// moments, and afterwards every save either workstation confirmed must be in the data, no sale half settled, and
// every database whole.
//
// A worker confirms a save by appending a line to its log once the commit has returned, written and synced;
// before each save it appends the save's sequence number, so that the check can tell a save that was under way
// when the worker was killed (which may or may not be in the data) from one that was confirmed (which must be).
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace q::soak {

// What one workstation works on, chosen by the driver before the run so that the two never write the same rows
// (apart from what a settlement itself moves): the properties and people it edits, the properties it sells and
// settles, and the street its imports write.
struct WorkPlan {
    int index = 0;
    QList<qint64> properties, people, sales;
    QString importSuburb;
    QString importStreet() const { return QStringLiteral("SOAK %1 STREET").arg(index); }
};
void writePlan(const WorkPlan& plan, const QString& path);
WorkPlan readPlan(const QString& path);

// The number of lines of each import, at house numbers 1 to ImportLines of the import street.
constexpr int ImportLines = 6;

// How the saved values carry the sequence number of their save.
QString propertyText(qint64 seq); // GARDEN
qint64 propertyList(qint64 seq); // LIST
QString personWork(qint64 seq); // WORK
QString personEmail(int worker, qint64 seq); // EMAIL
QString importDescription(qint64 seq, int line);
QString importZoning(qint64 seq); // ZONING
// The sequence number a text carries ("Soak 12" gives 12, in any case); -1 for one that carries none.
qint64 seqOf(const QString& text);

// One line of a worker's log: "begin", "ok" or "fail", the sequence number, the kind of save, its key and what
// else the kind records.
struct LogLine {
    QString state;
    qint64 seq = 0;
    QString kind;
    qint64 key = 0;
    QStringList extra;
};
// The complete lines of a log; a line cut off by a kill has no line end and is left out.
QList<LogLine> readLog(const QString& path);

// The folder of a run, made afresh: a missing or empty folder is made, one that an earlier run made (it holds
// the marker) is emptied first; any other folder is refused (Error) and left as it is. Leaves the marker in it.
inline constexpr QLatin1StringView RunMarker("quandrel-soak.run");
void prepareRunFolder(const QString& dir);

// The worker: works on `programDir` (a program folder whose Local Data names the data root) by the plan beside
// it until the stop file appears or the driver has gone. Answers its exit code.
int runWorker(const QString& programDir, int index);
// The driver's process id, in the workers' environment: a worker ends when its driver has gone.
inline constexpr char DriverVariable[] = "QUANDREL_SOAK_DRIVER";

// The checks after the run, given each worker's log in worker order. Each failure is a line of `failures`.
struct Tally {
    int propertySaves = 0, personSaves = 0, imports = 0, prints = 0, sales = 0, settlements = 0, plans = 0;
    int confirmed = 0, found = 0, failedSaves = 0;
    int interrupted = 0; // saves under way when their workstation was killed
};
Tally checkRun(
    const QString& dataRoot, const QList<WorkPlan>& plans, const QList<QList<LogLine>>& logs, QStringList& failures);
// PRAGMA integrity_check on every database, then the repair program's check of each file, which must find it
// clean.
void checkFiles(const QString& dataRoot, const QStringList& localDataDirs, QStringList& failures);

} // namespace q::soak
