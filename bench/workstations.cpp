// workstations: 32 programs save into one data root at once, each about 20 times a second, as the program saves:
// a task added through a cursor on the client's tasks, its key the highest plus 1, taken inside the saving
// transaction. Every save is timed by its worker; afterwards every reported key must be in the table once.
#include "figures.h"
#include "foundation/dataroot.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/db/table.h"
#include "sample/sample_agency.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace q::bench {

namespace {
constexpr int Workstations = 32;
constexpr int SavesPerSecond = 20;
constexpr int Seconds = 15;
constexpr double P99LimitMs = 250;
// Each worker adds the tasks of a client of its own, so that its cursor lists only its own rows.
constexpr int FirstClient = 900000;

double percentile(std::vector<qint64> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
    return static_cast<double>(values[at]);
}
} // namespace

int workstationWorker(const QStringList& args)
{
    if (args.size() != 5)
        return 2;
    const QString root = args[0];
    const int index = args[1].toInt();
    const qint64 start = args[2].toLongLong();
    const int seconds = args[3].toInt();
    const int rate = args[4].toInt();
    const int client = FirstClient + index;
    try {
        auto db = foundation::openShared(foundation::DataRoot(root));
        db::Table tasks(*db, QStringLiteral("task"));
        tasks.setIndex(QStringLiteral("NAME INDEX"));
        tasks.setAutoKey(QStringLiteral("DID"));
        tasks.open();
        tasks.setRange({Value(client)}, {Value(client)});

        while (QDateTime::currentMSecsSinceEpoch() < start)
            QThread::msleep(1);
        const qint64 end = start + qint64(seconds) * 1000;
        const qint64 interval = 1000 / rate;
        // Saves are spread over the interval so that the workers do not all start in step.
        qint64 next = start + (index * interval) / Workstations;
        int n = 0;
        while (true) {
            qint64 now = QDateTime::currentMSecsSinceEpoch();
            if (now >= end)
                break;
            if (now < next) {
                QThread::msleep(static_cast<unsigned long>(next - now));
                continue;
            }
            next += interval;
            QElapsedTimer timer;
            timer.start();
            try {
                tasks.insert();
                tasks.setValue(QStringLiteral("THISDAY"), q::today().addDays(n % 30));
                tasks.setValue(QStringLiteral("ACTIVITY"), QStringLiteral("Call back about the listing"));
                tasks.setValue(QStringLiteral("ACTION"), QStringLiteral("PHONE"));
                tasks.setValue(QStringLiteral("NAMEID"), client);
                tasks.setValue(QStringLiteral("TASK OWNER"), QStringLiteral("Office"));
                tasks.post();
                const qint64 micros = timer.nsecsElapsed() / 1000;
                std::printf("ok %lld %lld\n", static_cast<long long>(micros),
                    static_cast<long long>(tasks.value(QStringLiteral("DID")).toInteger()));
            } catch (const std::exception& e) {
                tasks.cancel();
                std::printf("fail %lld %s\n", static_cast<long long>(timer.nsecsElapsed() / 1000),
                    messageOf(e).simplified().toUtf8().constData());
            }
            ++n;
        }
    } catch (const std::exception& e) {
        std::printf("error %s\n", messageOf(e).simplified().toUtf8().constData());
        return 1;
    }
    std::fflush(stdout);
    return 0;
}

QList<Figure> runWorkstations()
{
    QTemporaryDir dir(cacheDir() + QStringLiteral("/workstations-XXXXXX"));
    if (!dir.isValid())
        throw Error(QStringLiteral("No folder for the workstations benchmark."));
    // A small agency, so that the diary the workers add to is not empty.
    sample::makeSampleAgency(dir.path(), 1000);
    const QString root = sample::sampleDataRoot(dir.path());

    const qint64 start = QDateTime::currentMSecsSinceEpoch() + 2000;
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int i = 0; i < Workstations; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(selfPath(),
            {QStringLiteral("--workstation"), root, QString::number(i), QString::number(start),
                QString::number(Seconds), QString::number(SavesPerSecond)});
        workers.push_back(std::move(p));
    }
    std::vector<qint64> latencies;
    QSet<qint64> keys;
    int failed = 0, doubled = 0;
    QString firstFailure;
    for (auto& p : workers) {
        if (!p->waitForFinished((Seconds + 120) * 1000)) {
            p->kill();
            p->waitForFinished();
            throw Error(QStringLiteral("A worker did not finish."));
        }
        for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.value(0) == "ok") {
                latencies.push_back(parts.value(1).toLongLong());
                const qint64 key = parts.value(2).toLongLong();
                if (keys.contains(key))
                    ++doubled;
                keys.insert(key);
            } else if (parts.value(0) == "fail") {
                ++failed;
                latencies.push_back(parts.value(1).toLongLong());
                if (firstFailure.isEmpty())
                    firstFailure = QString::fromUtf8(line);
            } else if (parts.value(0) == "error") {
                throw Error(QStringLiteral("A worker could not start: ") + QString::fromUtf8(line));
            }
        }
    }
    if (!firstFailure.isEmpty())
        std::fprintf(stderr, "workstations: first failure: %s\n", firstFailure.toUtf8().constData());

    // Every key a worker was told of is in the table once, and the table holds no task the workers were not told of.
    auto db = foundation::openShared(foundation::DataRoot(root));
    QSet<qint64> stored;
    int storedRows = 0;
    {
        db::Statement st = db->prepare(QStringLiteral("SELECT DID FROM task WHERE NAMEID >= ? AND NAMEID < ?"));
        st.bind(1, Value(FirstClient)).bind(2, Value(FirstClient + Workstations));
        while (st.step()) {
            stored.insert(st.integer(0));
            ++storedRows;
        }
    }
    const int lost = static_cast<int>((keys - stored).size() + (stored - keys).size()) + doubled
        + (storedRows - static_cast<int>(stored.size()));
    const qint64 duplicates = db->scalar(QStringLiteral("SELECT count(*) - count(DISTINCT DID) FROM task")).toInteger();

    const auto ms = [](double micros) { return micros / 1000.0; };
    QList<Figure> out = {
        {QStringLiteral("workstations-p99"), ms(percentile(latencies, 0.99)), QStringLiteral("ms"), P99LimitMs},
        {QStringLiteral("workstations-failed"), static_cast<double>(failed), QStringLiteral("saves"), 0.0},
        {QStringLiteral("workstations-keys-lost-or-doubled"), static_cast<double>(lost + duplicates),
            QStringLiteral("keys"), 0.0},
        {QStringLiteral("workstations-p50"), ms(percentile(latencies, 0.5)), QStringLiteral("ms"), std::nullopt},
        {QStringLiteral("workstations-max"), ms(percentile(latencies, 1.0)), QStringLiteral("ms"), std::nullopt},
        {QStringLiteral("workstations-saves"), static_cast<double>(latencies.size()), QStringLiteral("saves"),
            std::nullopt},
    };
    for (const Figure& f : out)
        print(f);
    return out;
}

} // namespace q::bench
