// backup: the backup program's archive of the sample of 250,000 properties, set up as its window sets it (fastest
// compression, the six folders, the databases copied under their locks first), against tar piped into gzip -1 on
// the same files in the same run. Each runs in a process of its own, so that the backup's peak resident size is
// its own. The files are read once before either, so that both find them in the cache.
#include "companions/backup/backup_file.h"
#include "companions/backup/backup_job.h"
#include "figures.h"
#include "platform/base/error.h"
#include "platform/base/process_memory.h"
#include "sample/sample_agency.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace q::bench {

namespace {
constexpr int Runs = 3;
constexpr double RatioLimit = 1.2;
constexpr double MemoryLimitMb = 100;

struct Result {
    double seconds = 0;
    double memoryMb = 0;
    qint64 bytes = 0;
};

void run(const QString& program, const QStringList& args, QByteArray* out = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw Error(QStringLiteral("%1 failed: %2").arg(program, QString::fromLocal8Bit(p.readAllStandardError())));
    if (out)
        *out = p.readAllStandardOutput();
}

Result backupOnce(const QString& root, const QString& archive)
{
    QByteArray out;
    run(selfPath(), {QStringLiteral("--backup"), root, archive}, &out);
    const QList<QByteArray> f = out.trimmed().split(' ');
    if (f.size() != 2)
        throw Error(QStringLiteral("The backup worker said: %1").arg(QString::fromLocal8Bit(out)));
    return {f[0].toDouble(), f[1].toDouble(), QFileInfo(archive).size()};
}

Result tarOnce(const QString& listFile, const QString& archive)
{
    QElapsedTimer t;
    t.start();
    run(QStringLiteral("bash"),
        {QStringLiteral("-c"),
            QStringLiteral("set -o pipefail; tar -cf - --no-recursion -P -T \"$1\" | gzip -1 > \"$2\""),
            QStringLiteral("tar-gzip"), listFile, archive});
    return {static_cast<double>(t.nsecsElapsed()) / 1e9, 0, QFileInfo(archive).size()};
}

} // namespace

int backupWorker(const QStringList& args)
{
    if (args.size() != 2)
        return 2;
    try {
        const foundation::DataRoot root(args[0]);
        QElapsedTimer t;
        t.start();
        backup::TBackupFile b;
        b.BackupTitle = QStringLiteral("listing/Sales backup");
        b.CompressionLevel = backup::clFastest;
        // The sample is shared by the benchmarks: its files are read, never marked.
        b.SetArchiveFlag = false;
        b.OnError = [](int code, const QString& text) {
            std::fprintf(stderr, "error %d: %s\n", code, text.toUtf8().constData());
        };
        backup::DatabaseSnapshot snapshot(root);
        b.ReadFrom = snapshot.readFrom();
        b.Exclude = backup::isWorkFile;
        if (!b.Backup(backup::backupList(root.root()), args[1]))
            return 1;
        std::printf("%.3f %.1f\n", static_cast<double>(t.nsecsElapsed()) / 1e9, peakResidentMb());
        // The list of what it took, for tar.
        QFile list(args[1] + QStringLiteral(".list"));
        if (!list.open(QIODevice::WriteOnly))
            return 1;
        for (const QString& f : b.fileList())
            list.write(QFile::encodeName(f) + '\n');
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", messageOf(e).toUtf8().constData());
        return 1;
    }
}

QList<Figure> runBackup()
{
    const QString root = sample::sampleDataRoot(largeSample());
    QTemporaryDir out(QDir::tempPath() + QStringLiteral("/backup-bench-XXXXXX"));
    const QString archive = out.filePath(QStringLiteral("131226.bck"));
    const QString tarball = out.filePath(QStringLiteral("131226.tar.gz"));
    // A first run lists the files and brings them into the cache for both.
    backupOnce(root, archive);
    std::vector<double> ours, theirs;
    Result last, tar;
    for (int i = 0; i < Runs; ++i) {
        tar = tarOnce(archive + QStringLiteral(".list"), tarball);
        theirs.push_back(tar.seconds);
        last = backupOnce(root, archive);
        ours.push_back(last.seconds);
    }
    std::sort(ours.begin(), ours.end());
    std::sort(theirs.begin(), theirs.end());
    const double a = ours[Runs / 2], b = theirs[Runs / 2];
    QList<Figure> figures = {
        {QStringLiteral("backup-time"), a, QStringLiteral("s")},
        {QStringLiteral("backup-tar-gzip-time"), b, QStringLiteral("s")},
        {QStringLiteral("backup-vs-tar-gzip"), a / b, QStringLiteral("x"), RatioLimit},
        {QStringLiteral("backup-memory"), last.memoryMb, QStringLiteral("MB"), MemoryLimitMb},
        {QStringLiteral("backup-archive-size"), static_cast<double>(last.bytes) / 1048576.0, QStringLiteral("MB")},
        {QStringLiteral("backup-tar-gzip-size"), static_cast<double>(tar.bytes) / 1048576.0, QStringLiteral("MB")},
    };
    for (const Figure& f : figures)
        print(f);
    return figures;
}

} // namespace q::bench
