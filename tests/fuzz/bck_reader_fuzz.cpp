// bck_reader_fuzz SECONDS [SEED]: damages good archives at random and restores each one into a fresh folder,
// under the sanitizers. Each input is written to last-input.bck in the current folder before it is read, so the
// one that brings the reader down is left there; an input that writes outside its target is kept as
// escaped-N.bck. The cases it found stand in tests/companions/backup/damage_test.cpp.
#include "companions/backup/backup_file.h"
#include "platform/base/error.h"
#include "platform/ui/scripted_prompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstdio>

using namespace q;
using namespace q::backup;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Good archives of several shapes: compressed and stored blocks, an identity list, an empty file, volumes.
QList<QByteArray> seeds(const QString& dir)
{
    writeFile(dir + "/in/a.txt", QByteArray("alpha ").repeated(5000));
    writeFile(dir + "/in/b/c.bin", QByteArray(3000, '\x01'));
    QByteArray noise(20000, '\0');
    QRandomGenerator g(1);
    for (char& c : noise)
        c = static_cast<char>(g.generate());
    writeFile(dir + "/in/b/noise.bin", noise);
    writeFile(dir + "/in/e.txt", {});
    QList<QByteArray> out;
    for (int shape = 0; shape < 3; ++shape) {
        TBackupFile b;
        b.SaveFileID = shape != 1;
        b.CompressionLevel = shape == 2 ? clNone : clFastest;
        b.MaxSize = shape == 2 ? 20000 : 0;
        b.OnNeedDisk = [](quint16, bool&) {};
        const QString a = dir + QString("/seed%1.bck").arg(shape);
        if (!b.Backup({dir + "/in/*.* /s"}, a))
            return {};
        out.append(readFile(a));
        if (shape == 2)
            out.append(readFile(dir + "/seed2.002"));
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ui::ScriptedPrompts prompts;
    const int seconds = app.arguments().value(1, "60").toInt();
    QRandomGenerator g(app.arguments().value(2, "20261229").toUInt());
    QTemporaryDir work;
    const QList<QByteArray> corpus = seeds(work.path());
    if (corpus.isEmpty())
        return 2;
    QElapsedTimer clock;
    clock.start();
    qint64 runs = 0, escaped = 0, raised = 0, failed = 0;
    while (clock.elapsed() < seconds * 1000LL) {
        QByteArray bad = corpus[static_cast<qsizetype>(g.bounded(static_cast<quint32>(corpus.size())))];
        const int edits = 1 + static_cast<int>(g.bounded(8));
        for (int e = 0; e < edits && bad.size() > 4; ++e) {
            const auto at = static_cast<qsizetype>(g.bounded(static_cast<quint32>(bad.size())));
            switch (g.bounded(5)) {
            case 0:
                bad[at] = static_cast<char>(g.generate());
                break;
            case 1:
                bad = bad.left(at);
                break;
            case 2:
                qToLittleEndian(static_cast<qint32>(g.generate()), bad.data() + std::min(at, bad.size() - 4));
                break;
            case 3: {
                // A length word that says a little more or less than it should.
                const qsizetype w = std::min(at, bad.size() - 4);
                qToLittleEndian(qFromLittleEndian<qint32>(bad.constData() + w) + static_cast<qint32>(g.bounded(9)) - 4,
                    bad.data() + w);
                break;
            }
            default:
                bad.insert(at, QByteArray(static_cast<qsizetype>(g.bounded(24)), static_cast<char>(g.generate())));
            }
        }
        writeFile("last-input.bck", bad);
        QTemporaryDir run;
        const QString target = run.path() + "/target";
        QDir().mkpath(target);
        writeFile(run.path() + "/a.bck", bad);
        writeFile(run.path() + "/a.002", corpus.last());
        TBackupFile r;
        r.RestoreFullPath = g.bounded(2) == 0;
        r.RestoreMode = static_cast<TRestoreMode>(g.bounded(5));
        r.OriginalRoot = target;
        r.OnError = [](int, const QString&) {};
        // A person asked again and again for a disk that is not there gives up at last.
        int asked = 0;
        r.OnNeedDisk = [&asked](quint16, bool& go) { go = ++asked < 3; };
        try {
            if (!r.Restore(run.path() + "/a.bck", g.bounded(4) == 0 ? QString() : target))
                ++failed;
        } catch (const Error&) {
            ++raised;
        }
        QStringList outside = QDir(run.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        outside.removeAll("target");
        outside.removeAll("a.bck");
        outside.removeAll("a.002");
        if (!outside.isEmpty() || r.Busy()) {
            writeFile(QString("escaped-%1.bck").arg(escaped++), bad);
            std::fprintf(stderr, "escaped: %s\n", outside.join(", ").toUtf8().constData());
        }
        ++runs;
    }
    std::printf("%lld runs: %lld failed, %lld raised, %lld escaped\n", runs, failed, raised, escaped);
    return escaped == 0 ? 0 : 1;
}
