// start-up and memory: the real program on the sample of 250,000 properties, from the start of its process to
// today's tasks painted (warm: the files are in the cache after the first run), and its peak resident size once
// every property is listed in the property list.
#include "figures.h"
#include "platform/base/error.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <vector>

namespace q::bench {

namespace {
constexpr int Runs = 5;
constexpr double StartupLimitMs = 500;
constexpr double MemoryLimitMb = 200;

struct Run {
    double paintedMs = 0;
    double memoryMb = 0;
};

Run runOnce(const QString& programDir)
{
    const QString probe = programDir + QStringLiteral("/probe.txt");
    QFile::remove(probe);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUANDREL_BENCH_PROBE"), probe);
    env.insert(QStringLiteral("QUANDREL_PROMPT_LOG"), programDir + QStringLiteral("/prompts.log"));
    // A copy of its own, whatever else runs on this machine: the one-copy lock lies in the temporary folder.
    QDir().mkpath(programDir + QStringLiteral("/tmp"));
    env.insert(QStringLiteral("TMPDIR"), programDir + QStringLiteral("/tmp"));
    if (!env.contains(QStringLiteral("DISPLAY")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(programDir);
    QElapsedTimer t;
    t.start();
    p.start(programDir + QStringLiteral("/quandrel6"), {});
    Run run;
    QFile f(probe);
    while (t.elapsed() < 120000) {
        if (p.state() == QProcess::NotRunning && !f.exists())
            throw Error(QStringLiteral("quandrel6 ended before it painted its tasks (exit %1).").arg(p.exitCode()));
        if (f.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> lines = f.readAll().split('\n');
            f.close();
            if (run.paintedMs == 0 && lines.value(0) == "painted")
                run.paintedMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
            for (const QByteArray& line : lines)
                if (line.startsWith("memory "))
                    run.memoryMb = line.mid(7).toDouble();
            if (run.memoryMb > 0)
                break;
        }
        QThread::usleep(500);
    }
    if (!p.waitForFinished(30000))
        p.kill();
    if (run.paintedMs == 0 || run.memoryMb == 0)
        throw Error(QStringLiteral("quandrel6 did not report its start-up."));
    return run;
}

} // namespace

QList<Figure> runStartup()
{
    const QString dir = largeSample();
    const QString bin = qEnvironmentVariable("QUANDREL_BIN");
    if (bin.isEmpty())
        throw Error(QStringLiteral("QUANDREL_BIN names no program folder."));
    QFile::remove(dir + QStringLiteral("/quandrel6"));
    if (!QFile::copy(bin + QStringLiteral("/quandrel6"), dir + QStringLiteral("/quandrel6")))
        throw Error(QStringLiteral("quandrel6 could not be copied into the sample."));
    QFile::remove(dir + QStringLiteral("/versionnumber.txt"));
    QFile::copy(
        QStringLiteral(QUANDREL_SOURCE_DIR "/resources/versionnumber.txt"), dir + QStringLiteral("/versionnumber.txt"));

    runOnce(dir); // the first run brings the files into the cache (and runs any schema check)
    std::vector<double> painted, memory;
    for (int i = 0; i < Runs; ++i) {
        const Run r = runOnce(dir);
        painted.push_back(r.paintedMs);
        memory.push_back(r.memoryMb);
    }
    std::sort(painted.begin(), painted.end());
    const QList<Figure> out = {
        {QStringLiteral("start-up"), painted[painted.size() / 2], QStringLiteral("ms"), StartupLimitMs},
        {QStringLiteral("memory"), *std::max_element(memory.begin(), memory.end()), QStringLiteral("MB"),
            MemoryLimitMb},
    };
    for (const Figure& f : out)
        print(f);
    return out;
}

} // namespace q::bench
