// quandrel-soak DIR [ROUNDS]: two workstations on one data root edit, import, print and settle sales at once,
// while one of them is killed (SIGKILL) at a random moment and started again, ROUNDS times (200 unless given).
// Then every save that either confirmed must be in the data, no sale half settled, every database must pass
// its integrity check and the repair program's check. DIR is made afresh (a new or empty folder, or one an earlier
// run made; any other is refused): the sample agency's data root in DIR/root and the workstations' program folders
// DIR/ws1 and DIR/ws2, which it leaves for a look afterwards (--check DIR runs the checks on them again). Prints a
// summary; exits 1 on any failure.
#include "foundation/dataroot.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "sample/sample_agency.h"
#include "soak.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>

namespace q::soak {

namespace {

constexpr int Properties = 2000;
constexpr int Workstations = 2;
constexpr int EditedProperties = 40, EditedPeople = 30, SoldProperties = 12;
// A worker is killed between these many milliseconds after the last kill.
constexpr int ShortestRound = 150, LongestRound = 2500;
// A run that lived this long must have begun a save. A start-up may wait for the other workstation's locks (its
// own few writes come first), which seconds of a busy office can take, but no longer than the 15 s busy timeout
// after which it says so and ends.
constexpr qint64 StartingRun = 20000;
// How long a workstation's last run has to do a save before it is stopped.
constexpr qint64 LastStretch = 60000;

QList<qint64> keys(db::Database& db, const QString& sql)
{
    QList<qint64> out;
    db::Statement st = db.prepare(sql);
    while (st.step())
        out.append(st.integer(0));
    return out;
}

// The workstations' shares of the sample: every list dealt out in turn, so that no two write the same rows.
QList<WorkPlan> makePlans(const QString& root)
{
    auto db = foundation::openShared(foundation::DataRoot(root));
    const QString property = db->qualified("property"), name = db->qualified("name");
    // Sales under offer first, then owned properties that the run sells itself.
    QList<qint64> sold = keys(*db,
        QStringLiteral("SELECT ID FROM %1 WHERE NAMEID IS NOT NULL AND STREET IS NOT NULL AND PURID IS NOT NULL "
                       "AND PURID <> NAMEID ORDER BY ID")
            .arg(property));
    sold = sold.mid(0, SoldProperties * Workstations);
    if (sold.size() < SoldProperties * Workstations)
        sold += keys(*db,
            QStringLiteral("SELECT ID FROM %1 WHERE NAMEID IS NOT NULL AND STREET IS NOT NULL AND PURID IS NULL "
                           "ORDER BY ID DESC LIMIT %2")
                .arg(property)
                .arg(SoldProperties * Workstations - sold.size()));
    QSet<qint64> soldSet(sold.cbegin(), sold.cend());
    // The people a sale moves: the owners and purchasers of the sold properties, and anyone awaiting settlement.
    QSet<qint64> involved;
    for (const qint64 id : sold)
        for (const char* field : {"NAMEID", "PURID"}) {
            const Value v = db->scalar(
                QStringLiteral("SELECT \"%1\" FROM %2 WHERE ID = ?").arg(QLatin1String(field), property), {id});
            if (!v.isNull())
                involved.insert(v.toInteger());
        }
    for (const qint64 n : keys(*db, QStringLiteral("SELECT PURID FROM %1 WHERE PURID IS NOT NULL").arg(property)))
        involved.insert(n);

    QList<WorkPlan> plans(Workstations);
    for (int w = 0; w < Workstations; ++w) {
        plans[w].index = w + 1;
        plans[w].importSuburb
            = db->scalar(
                    QStringLiteral("SELECT SUBURB FROM %1 WHERE SUBURB IS NOT NULL ORDER BY ID LIMIT 1").arg(property))
                  .toText();
    }
    for (qsizetype i = 0; i < sold.size(); ++i)
        plans[i % Workstations].sales.append(sold[i]);
    int dealt = 0;
    for (const qint64 id :
        keys(*db, QStringLiteral("SELECT ID FROM %1 WHERE STREET IS NOT NULL ORDER BY ID").arg(property))) {
        if (soldSet.contains(id))
            continue;
        plans[dealt % Workstations].properties.append(id);
        if (++dealt == EditedProperties * Workstations)
            break;
    }
    dealt = 0;
    for (const qint64 id :
        keys(*db, QStringLiteral("SELECT NAMEID FROM %1 WHERE NAMEID IS NOT NULL ORDER BY NAMEID").arg(name))) {
        if (involved.contains(id))
            continue;
        plans[dealt % Workstations].people.append(id);
        if (++dealt == EditedPeople * Workstations)
            break;
    }
    return plans;
}

// Keys that a table should hold once each, counted doubled.
qint64 doubledKeys(const QString& root)
{
    auto db = foundation::openShared(foundation::DataRoot(root), db::Database::Mode::ReadOnly);
    qint64 doubled = 0;
    for (const auto& [table, key] : {std::pair {"property", "ID"}, {"name", "NAMEID"}, {"mailaddr", "NAMEID"},
             {"purchist", "HISTORYID"}, {"task", "DID"}})
        doubled += db->scalar(QStringLiteral("SELECT count(\"%1\") - count(DISTINCT \"%1\") FROM %2")
                                  .arg(QLatin1String(key), db->qualified(table)))
                       .toInteger();
    return doubled;
}

void copyFile(const QString& from, const QString& to)
{
    QFile::remove(to);
    if (!QFile::copy(from, to))
        throw Error(QStringLiteral("%1 cannot be copied to %2.").arg(from, to));
}

// The saves a workstation's log says were begun.
int begunSaves(const QString& dir)
{
    int n = 0;
    for (const LogLine& l : readLog(joinPath(dir, QStringLiteral("soak.log"))))
        n += l.state == u"begin" ? 1 : 0;
    return n;
}

// One workstation, started again after each kill. Every run must end by the driver's hand (a kill, or the stop
// file at the end) and, once it has had time to start, must have begun saves.
class Worker {
public:
    Worker(QString programDir, int index) : dir_(std::move(programDir)), index_(index) { }

    void start()
    {
        process_ = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(DriverVariable), QString::number(QCoreApplication::applicationPid()));
        process_->setProcessEnvironment(environment);
        errorAt_ = QFileInfo(errorFile()).size();
        outputAt_ = QFileInfo(outputFile()).size();
        begunAt_ = begunSaves(dir_);
        process_->setStandardOutputFile(outputFile(), QIODevice::Append);
        process_->setStandardErrorFile(errorFile(), QIODevice::Append);
        process_->start(
            QCoreApplication::applicationFilePath(), {QStringLiteral("--worker"), dir_, QString::number(index_)});
        if (!process_->waitForStarted())
            throw Error(QStringLiteral("Workstation %1 could not be started.").arg(index_));
        running_.start();
        ++starts;
    }
    // Whether the run has ended since it started, of itself (the driver has not stopped it yet).
    bool ended() { return process_->state() == QProcess::NotRunning || process_->waitForFinished(0); }
    // The saves this run has begun so far.
    int begun() const { return begunSaves(dir_) - begunAt_; }
    qint64 runMs() const { return running_.elapsed(); }

    // Kills the run, when it has not ended of itself; false when it had (the kill came too late to be the end).
    bool kill()
    {
        if (ended())
            return false;
        process_->kill();
        process_->waitForFinished();
        return true;
    }
    // Asks the run to end and waits; false when it did not end cleanly, or not in time.
    bool stop(int waitMs)
    {
        QFile f(joinPath(dir_, QStringLiteral("soak.stop")));
        f.open(QIODevice::WriteOnly);
        f.close();
        if (!process_->waitForFinished(waitMs)) {
            kill();
            return false;
        }
        return process_->exitStatus() == QProcess::NormalExit && process_->exitCode() == 0;
    }
    // How the run ended, and the last lines of what it wrote to its error output.
    QString howItEnded() const
    {
        QString how = process_->exitStatus() == QProcess::NormalExit
            ? QStringLiteral("exit %1").arg(process_->exitCode())
            : QStringLiteral("crashed");
        const QString said = tail(errorFile(), errorAt_);
        return said.isEmpty() ? how : how + QStringLiteral(": ") + said;
    }
    // What the run says of itself on its output: how long its start-up took.
    QString account() const { return tail(outputFile(), outputAt_); }
    const QString& dir() const { return dir_; }
    int starts = 0;

private:
    QString errorFile() const { return joinPath(dir_, QStringLiteral("worker.err")); }
    QString outputFile() const { return joinPath(dir_, QStringLiteral("worker.out")); }
    // The last lines written to a file since `from`.
    static QString tail(const QString& path, qint64 from)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly) || !f.seek(from))
            return {};
        const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
        return lines.mid(std::max<qsizetype>(0, lines.size() - 5)).join(QStringLiteral(" | "));
    }

    QString dir_;
    int index_;
    std::unique_ptr<QProcess> process_;
    QElapsedTimer running_;
    qint64 errorAt_ = 0, outputAt_ = 0;
    int begunAt_ = 0;
};

// The lines of the workers' error output that tell of something wrong: a message shown, a save that failed.
QStringList complaints(const QString& dir)
{
    QFile f(joinPath(dir, QStringLiteral("worker.err")));
    QStringList out;
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& line : f.readAll().split('\n'))
            if (!line.trimmed().isEmpty())
                out.append(QString::fromUtf8(line));
    return out;
}

// The checks of a run, on the data root and the workstations' folders it left; `doubledBefore`, the keys doubled
// in the sample, when known.
int check(const QString& root, const QStringList& dirs, const QList<WorkPlan>& plans, QStringList failures,
    std::optional<qint64> doubledBefore)
{
    QList<QList<LogLine>> logs;
    QStringList localDirs;
    for (const QString& dir : dirs) {
        logs.append(readLog(joinPath(dir, QStringLiteral("soak.log"))));
        localDirs.append(joinPath(dir, QStringLiteral("Local Data")));
    }
    const Tally t = checkRun(root, plans, logs, failures);
    if (doubledBefore) {
        const qint64 doubled = doubledKeys(root) - *doubledBefore;
        if (doubled != 0)
            failures.append(QStringLiteral("%1 keys were taken twice.").arg(doubled));
    }
    checkFiles(root, localDirs, failures);
    QStringList told;
    for (qsizetype i = 0; i < dirs.size(); ++i) {
        for (const QString& line : complaints(dirs[i])) {
            // A message a workstation was shown, a settlement page that could not open, or a workstation that
            // gave up went wrong; the rest (what Qt says of the environment) is only shown.
            if (line.startsWith(u"message:") || line.startsWith(u"settlement page") || line.startsWith(u"worker "))
                failures.append(QStringLiteral("ws%1: %2").arg(i + 1).arg(line));
            else
                told.append(QStringLiteral("ws%1: %2").arg(i + 1).arg(line));
        }
    }

    std::printf("soak: saves confirmed %d, found %d; failed %d; under way at a kill %d\n", t.confirmed, t.found,
        t.failedSaves, t.interrupted);
    std::printf("soak: property saves %d, person saves %d, imports %d, prints %d, sales %d, settlements %d, "
                "post-settlement plans %d\n",
        t.propertySaves, t.personSaves, t.imports, t.prints, t.sales, t.settlements, t.plans);
    if (t.failedSaves > 0)
        failures.append(QStringLiteral("%1 saves failed.").arg(t.failedSaves));
    for (const QString& line : told.mid(0, 20))
        std::printf("soak: told: %s\n", line.toUtf8().constData());
    for (const QString& f : failures)
        std::printf("soak: FAILED: %s\n", f.toUtf8().constData());
    std::printf("soak: %s (the workstations' folders are in %s)\n", failures.isEmpty() ? "passed" : "failed",
        QDir::toNativeSeparators(QFileInfo(root).path()).toUtf8().constData());
    return failures.isEmpty() ? 0 : 1;
}

// The checks again, on the folder of an earlier run.
int checkAgain(const QString& dir)
{
    QStringList dirs;
    QList<WorkPlan> plans;
    for (int w = 1; w <= Workstations; ++w) {
        dirs.append(joinPath(dir, QStringLiteral("ws%1").arg(w)));
        plans.append(readPlan(joinPath(dirs.last(), QStringLiteral("soak-plan.txt"))));
    }
    return check(sample::sampleDataRoot(dir), dirs, plans, {}, std::nullopt);
}

int runDriver(const QString& dir, int rounds)
{
    QElapsedTimer clock;
    clock.start();
    prepareRunFolder(dir);
    sample::makeSampleAgency(dir, Properties);
    const QString root = sample::sampleDataRoot(dir);
    const QList<WorkPlan> plans = makePlans(root);
    const qint64 doubledBefore = doubledKeys(root);

    std::vector<std::unique_ptr<Worker>> workers;
    for (const WorkPlan& plan : plans) {
        // A program folder of its own whose Local Data names the shared data root, as network setup leaves it.
        const QString ws = joinPath(dir, QStringLiteral("ws%1").arg(plan.index));
        QDir().mkpath(joinPath(ws, QStringLiteral("Local Data")));
        copyFile(joinPath(dir, QStringLiteral("Local Data/netspec.dat")),
            joinPath(ws, QStringLiteral("Local Data/netspec.dat")));
        writePlan(plan, joinPath(ws, QStringLiteral("soak-plan.txt")));
        workers.push_back(std::make_unique<Worker>(ws, plan.index));
    }
    for (auto& w : workers)
        w->start();

    QStringList failures;
    // A run that ended of itself is a failure; the workstation is started again so that the soak goes on.
    const auto look = [&](int round) {
        for (auto& w : workers)
            if (w->ended()) {
                failures.append(QStringLiteral("Workstation %1 ended by itself in round %2 (%3).")
                                    .arg(w->dir())
                                    .arg(round)
                                    .arg(w->howItEnded()));
                w->start();
            }
    };
    const auto wait = [&](qint64 ms, int round) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < ms) {
            look(round);
            QThread::msleep(static_cast<unsigned long>(std::clamp<qint64>(ms - waited.elapsed(), 1, 20)));
        }
    };
    std::mt19937 random(std::random_device {}());
    int kills = 0, killedStarting = 0;
    qint64 longestStarting = 0;
    for (int round = 1; round <= rounds; ++round) {
        wait(std::uniform_int_distribution<int>(ShortestRound, LongestRound)(random), round);
        Worker& victim = *workers[static_cast<size_t>(std::uniform_int_distribution<int>(0, Workstations - 1)(random))];
        const int begun = victim.begun();
        const qint64 lived = victim.runMs();
        const QString account = victim.account();
        if (!victim.kill()) {
            failures.append(QStringLiteral("Workstation %1 ended by itself in round %2 (%3).")
                                .arg(victim.dir())
                                .arg(round)
                                .arg(victim.howItEnded()));
        } else {
            ++kills;
            if (begun == 0) {
                ++killedStarting;
                longestStarting = std::max(longestStarting, lived);
                if (lived >= StartingRun)
                    failures.append(
                        QStringLiteral("Workstation %1 began no save in the %2 ms before round %3's kill (%4).")
                            .arg(victim.dir())
                            .arg(lived)
                            .arg(round)
                            .arg(account.isEmpty() ? QStringLiteral("it did not finish starting") : account));
            }
        }
        victim.start();
        if (round % 20 == 0) {
            std::printf("soak: round %d of %d\n", round, rounds);
            std::fflush(stdout);
        }
    }
    // A last stretch without kills: each workstation's last run goes on until it has done a save (a second one is
    // begun), and then ends of its own.
    QElapsedTimer last;
    last.start();
    for (auto& w : workers)
        while (w->begun() < 2 && last.elapsed() < LastStretch)
            wait(50, rounds);
    for (auto& w : workers) {
        if (w->begun() < 2)
            failures.append(QStringLiteral("Workstation %1 did not finish a save in its last %2 ms.")
                                .arg(w->dir())
                                .arg(w->runMs()));
        if (!w->stop(120000))
            failures.append(QStringLiteral("Workstation %1 did not stop cleanly (%2).").arg(w->dir(), w->howItEnded()));
    }

    QStringList dirs;
    for (auto& w : workers)
        dirs.append(w->dir());
    std::printf("soak: %d rounds, %d kills (%d before the first save of their run, the longest such run %lld ms), "
                "%.0f s\n",
        rounds, kills, killedStarting, static_cast<long long>(longestStarting),
        static_cast<double>(clock.elapsed()) / 1000.0);
    return check(root, dirs, plans, failures, doubledBefore);
}

} // namespace

} // namespace q::soak

int main(int argc, char** argv)
{
    // The reports lay out with fonts; nothing is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == u"--worker" && args.size() == 3)
        return q::soak::runWorker(args[1], args[2].toInt());
    if (args.value(0) == u"--check" && args.size() == 2) {
        try {
            return q::soak::checkAgain(QDir(args[1]).absolutePath());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "quandrel-soak: %s\n", q::messageOf(e).toLocal8Bit().constData());
            return 2;
        }
    }
    bool ok = true;
    const int rounds = args.size() > 1 ? args[1].toInt(&ok) : 200;
    if (args.isEmpty() || args.size() > 2 || !ok || rounds < 1) {
        std::fputs("usage: quandrel-soak DIR [ROUNDS]   (200 rounds unless given)\n"
                   "       quandrel-soak --check DIR    the checks again, on the folder of a run\n",
            stderr);
        return 2;
    }
    try {
        return q::soak::runDriver(QDir(args[0]).absolutePath(), rounds);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quandrel-soak: %s\n", q::messageOf(e).toLocal8Bit().constData());
        return 2;
    }
}
