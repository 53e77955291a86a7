// quandrel-bench [NAME]: runs the benchmarks (or the one named) and prints one line per figure,
// NAME VALUE UNIT LIMIT. Exits with 1 when a figure misses its limit.
#include "figures.h"
#include "platform/base/error.h"

#include <QApplication>
#include <QDir>

#include <cmath>
#include <cstdio>
#include <functional>

namespace q::bench {

void print(const Figure& f)
{
    const QString limit = f.limit ? QString::number(*f.limit) : QStringLiteral("-");
    // Large values without decimals, unless that would round a miss down onto the limit ("50" for 50.3).
    const int decimals = f.value < 10 || (f.limit && f.value > *f.limit && std::round(f.value) <= *f.limit) ? 2 : 0;
    const QString value = f.failed ? QStringLiteral("failed") : QString::number(f.value, 'f', decimals);
    std::printf("%s %s %s %s\n", f.name.toUtf8().constData(), value.toUtf8().constData(), f.unit.toUtf8().constData(),
        limit.toUtf8().constData());
    std::fflush(stdout);
}

QString cacheDir()
{
    // The program lives in build/PRESET/bin.
    const QString dir = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../../bench-cache"));
    QDir().mkpath(dir);
    return dir;
}

QString selfPath()
{
    return QCoreApplication::applicationFilePath();
}

} // namespace q::bench

int main(int argc, char** argv)
{
    // The list is painted as a person sees it, on the offscreen platform when there is no display.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == u"--workstation")
        return q::bench::workstationWorker(args.mid(1));
    if (args.value(0) == u"--backup")
        return q::bench::backupWorker(args.mid(1));

    const QList<std::pair<QString, std::function<QList<q::bench::Figure>()>>> benches = {
        {QStringLiteral("workstations"), q::bench::runWorkstations},
        {QStringLiteral("list-fill"), q::bench::runListFill},
        {QStringLiteral("start-up"), q::bench::runStartup},
        {QStringLiteral("record-move"), q::bench::runRecordMove},
        {QStringLiteral("duplicates-growth"), q::bench::runDuplicates},
        {QStringLiteral("merge-data"), q::bench::runMergeData},
        {QStringLiteral("report"), q::bench::runReport},
        {QStringLiteral("report-growth"), q::bench::runReportGrowth},
        {QStringLiteral("merge"), q::bench::runMerge},
        {QStringLiteral("letter-shown"), q::bench::runLetterShown},
        {QStringLiteral("diary"), q::bench::runDiary},
        {QStringLiteral("alerts-growth"), q::bench::runAlertsGrowth},
        {QStringLiteral("finds"), q::bench::runFinds},
        {QStringLiteral("statements"), q::bench::runStatements},
        {QStringLiteral("feed-merge"), q::bench::runFeedMerge},
        {QStringLiteral("feed-growth"), q::bench::runFeedGrowth},
        {QStringLiteral("feed-reading"), q::bench::runFeedReading},
        {QStringLiteral("text-import"), q::bench::runTextImport},
        {QStringLiteral("backup"), q::bench::runBackup},
    };
    const QString wanted = args.value(0);
    bool ran = false, met = true;
    for (const auto& [name, run] : benches) {
        if (!wanted.isEmpty() && wanted != name)
            continue;
        ran = true;
        try {
            for (const q::bench::Figure& f : run())
                met = met && f.met();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", name.toUtf8().constData(), q::messageOf(e).toUtf8().constData());
            return 2;
        }
    }
    if (!ran) {
        std::fprintf(stderr,
            "usage: quandrel-bench [workstations | list-fill | start-up | record-move | duplicates-growth | "
            "merge-data | merge | letter-shown | report | report-growth | diary | alerts-growth | finds | "
            "statements | feed-merge | feed-growth | feed-reading | text-import | backup]\n");
        return 2;
    }
    return met ? 0 : 1;
}
