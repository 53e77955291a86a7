// The BCK archive written and read back byte for byte: a small fixture of files, the modes, volumes, the identity
// list, the file patterns and the restore modes.
#include "companions/backup/backup_file.h"
#include "platform/ui/scripted_prompts.h"
#include "support/test_files.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>
#include <zlib.h>

using namespace q;
using namespace q::backup;

namespace {

QByteArray compressible(qsizetype n)
{
    QByteArray b;
    b.reserve(n);
    for (qsizetype i = 0; b.size() < n; ++i)
        b += QByteArray("line ") + QByteArray::number(i % 97) + "\r\n";
    return b.left(n);
}

QByteArray noise(qsizetype n, quint32 seed = 7)
{
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator g(seed);
    for (char& c : b)
        c = static_cast<char>(g.generate() & 0xFF);
    return b;
}

using test::readFile;
using test::writeFile;

// Reads an archive as the format describes it, independently of the component.
struct Parsed {
    struct Entry {
        QString name;
        qint32 date = 0;
        QList<qint32> blocks; // the length words of the segment
        QByteArray data; // what the segment inflates to
        bool hasDate = true;
    };
    QString title;
    qint32 total = 0, count = 0;
    QList<Entry> entries;
    bool ended = false; // the archive end was read
    qsizetype rest = -1; // bytes after the end, or after the volume change
};

Parsed parse(const QByteArray& a, bool header = true)
{
    Parsed p;
    qsizetype at = 0;
    const auto i32 = [&] {
        const qint32 v = qFromLittleEndian<qint32>(a.constData() + at);
        at += 4;
        return v;
    };
    if (header) {
        const qint32 l = i32();
        p.title = QString::fromLatin1(a.mid(at, l));
        at += l;
        p.total = i32();
        p.count = i32();
    }
    const auto segment = [&](Parsed::Entry& e) {
        EXPECT_EQ(a.mid(at, 4), QByteArray("EC2\0", 4));
        at += 4;
        for (;;) {
            const qint32 k = i32();
            e.blocks.append(k);
            if (k == 0)
                break;
            const QByteArray bytes = a.mid(at, std::abs(k));
            at += std::abs(k);
            if (k < 0) {
                e.data += bytes;
            } else {
                QByteArray out(BlockSize, '\0');
                uLongf n = BlockSize;
                EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &n,
                              reinterpret_cast<const Bytef*>(bytes.constData()), static_cast<uLong>(bytes.size())),
                    Z_OK);
                e.data += out.left(static_cast<qsizetype>(n));
            }
        }
    };
    if (!header) {
        Parsed::Entry e;
        e.hasDate = false;
        segment(e);
        p.entries.append(e);
    }
    while (at + 4 <= a.size()) {
        const qint32 n = i32();
        if (n == 0) {
            p.ended = true;
            break;
        }
        Parsed::Entry e;
        e.name = QString::fromLatin1(a.mid(at, n));
        at += n;
        if (e.name.startsWith("NEXT:DISK")) {
            e.hasDate = false;
            p.entries.append(e);
            break;
        }
        e.date = i32();
        segment(e);
        p.entries.append(e);
    }
    p.rest = a.size() - at;
    return p;
}

struct Fixture {
    QTemporaryDir dir;
    QString src = dir.path() + "/Src";
    QString out = dir.path() + "/out";
    ui::ScriptedPrompts prompts;
    QDateTime when {QDate(2026, 3, 2), QTime(9, 15, 30)};

    Fixture()
    {
        writeFile(src + "/empty.txt", {}, when);
        writeFile(src + "/Forty.dat", compressible(40000), when);
        writeFile(src + "/noise.bin", noise(20000), when.addDays(-1));
        QDir().mkpath(out);
    }
    QString pattern() const { return src + "/*.*"; }
    QString archive(const QString& name = "x.bck") const { return out + "/" + name; }
};

TEST(BckArchive, IsWrittenByteForByteAsTheFormatSays)
{
    Fixture f;
    TBackupFile b;
    b.BackupTitle = "listing/Sales backup";
    ASSERT_TRUE(b.Backup({f.pattern()}, f.archive()));
    const Parsed p = parse(readFile(f.archive()));
    EXPECT_EQ(p.title, "listing/Sales backup");
    EXPECT_EQ(p.total, 60000);
    EXPECT_EQ(p.count, 3);
    ASSERT_EQ(p.entries.size(), 3);
    EXPECT_TRUE(p.ended);
    EXPECT_EQ(p.rest, 0);
    // In name order, with their true paths and the dates the files have.
    EXPECT_EQ(p.entries[0].name, f.src + "/Forty.dat");
    EXPECT_EQ(p.entries[1].name, f.src + "/empty.txt");
    EXPECT_EQ(p.entries[2].name, f.src + "/noise.bin");
    EXPECT_EQ(p.entries[0].date, toDosDateTime(f.when));
    EXPECT_EQ(static_cast<quint32>(p.entries[0].date) >> 16, ((2026u - 1980) << 9) | (3 << 5) | 2);
    EXPECT_EQ(static_cast<quint32>(p.entries[0].date) & 0xFFFF, (9u << 11) | (15 << 5) | 15);
    // 40000 bytes: blocks of 16384, 16384 and 7232 in one segment; an empty file: the marker and the 0.
    EXPECT_EQ(p.entries[0].data, compressible(40000));
    EXPECT_EQ(p.entries[0].blocks.size(), 4);
    EXPECT_EQ(p.entries[1].blocks, QList<qint32>({0}));
    // A full block of noise does not shrink: stored as it is, with a negative length. Its short rest still fits.
    ASSERT_EQ(p.entries[2].blocks.size(), 3);
    EXPECT_EQ(p.entries[2].blocks[0], -16384);
    EXPECT_GT(p.entries[2].blocks[1], 3616);
    EXPECT_EQ(p.entries[2].data, noise(20000));
    // The counters: 3 files, 4 bytes per marker and per block length, and the rate from them.
    EXPECT_EQ(b.FilesDone, 3);
    EXPECT_EQ(b.BytesRead, 60000);
    qint64 written = 0;
    for (const auto& e : p.entries) {
        written += 4;
        for (qint32 k : e.blocks)
            if (k != 0)
                written += std::abs(k) + 4;
    }
    EXPECT_EQ(b.BytesWritten, written);
    EXPECT_EQ(b.CompressionRate(), static_cast<int>(100 - written * 100 / 60000));
}

TEST(BckArchive, CompressionLevelsDecideWhichBlocksAreStored)
{
    struct Case {
        TCompressionLevel level;
        QByteArray data;
        QList<bool> stored; // per block
    };
    const QList<Case> cases = {
        {clNone, compressible(40000), {true, true, false}}, // a short last block still fits as a zlib stream
        {clFastest, compressible(40000), {false, false, false}},
        {clDefault, compressible(40000), {false, false, false}},
        {clMax, noise(17000), {true, false}}, // 616 bytes of noise fit in their zlib stream
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        writeFile(dir.path() + "/in/a", c.data);
        TBackupFile b;
        b.CompressionLevel = c.level;
        ASSERT_TRUE(b.Backup({dir.path() + "/in/*.*"}, dir.path() + "/a.bck"));
        const Parsed p = parse(readFile(dir.path() + "/a.bck"));
        ASSERT_EQ(p.entries.size(), 1);
        QList<bool> stored;
        for (qint32 k : p.entries[0].blocks)
            if (k != 0)
                stored.append(k < 0);
        EXPECT_EQ(stored, c.stored) << c.level;
        EXPECT_EQ(p.entries[0].data, c.data);
    }
}

TEST(BckArchive, RoundTripsThroughModesVolumesAndTheIdentityList)
{
    struct Case {
        const char* name;
        TCompressionLevel level;
        qint32 maxSize;
        bool fileIds;
    };
    const QList<Case> cases = {
        {"one file", clFastest, 0, false},
        {"identity list", clDefault, 0, true},
        {"volumes of 20000", clNone, 20000, false},
        {"volumes and identities", clMax, 17000, true},
    };
    for (const Case& c : cases) {
        Fixture f;
        writeFile(f.src + "/Sub/deep.txt", compressible(70000), f.when);
        TBackupFile b;
        b.CompressionLevel = c.level;
        b.MaxSize = c.maxSize;
        b.SaveFileID = c.fileIds;
        QList<int> disks;
        b.OnNeedDisk = [&](quint16 disk, bool&) { disks.append(disk); };
        ASSERT_TRUE(b.Backup({f.src + "/*.* /s"}, f.archive())) << c.name;
        EXPECT_EQ(b.FileCount, 4) << c.name;
        EXPECT_EQ(b.FilesDone, 4) << c.name;
        // Disks are asked for in turn, and only when there is a size.
        const int volumes = static_cast<int>(disks.size()) + 1;
        QList<int> expected;
        for (int v = 2; v <= volumes; ++v)
            expected.append(v);
        EXPECT_EQ(disks, expected) << c.name;
        EXPECT_EQ(volumes > 1, c.maxSize > 0) << c.name;
        for (int v = 1; v <= volumes; ++v) {
            const QString name = volumeName(f.archive(), v);
            EXPECT_TRUE(QFileInfo(name).isFile()) << c.name << " " << name.toStdString();
            if (c.maxSize > 0) {
                EXPECT_LE(QFileInfo(name).size(), c.maxSize) << c.name;
            }
        }
        EXPECT_FALSE(QFileInfo::exists(volumeName(f.archive(), volumes + 1))) << c.name;
        const Parsed first = parse(readFile(f.archive()));
        if (c.fileIds) {
            ASSERT_EQ(first.entries.value(0).name, "FILE:LIST") << c.name;
            const QString list = QString::fromLatin1(first.entries[0].data);
            EXPECT_EQ(list.count("\r\n"), 4) << c.name;
            EXPECT_TRUE(
                list.startsWith(f.src + "/Sub/deep.txt\t" + QString::number(toDosDateTime(f.when)) + "=70000\r\n"))
                << list.toStdString();
            EXPECT_EQ(first.total, 130000 + list.size()) << c.name;
        } else {
            EXPECT_EQ(first.total, 130000) << c.name;
        }
        if (volumes > 1) {
            EXPECT_EQ(first.entries.last().name, "NEXT:DISK002") << c.name;
            EXPECT_EQ(first.rest, 0) << c.name;
            // A later volume starts with the segment of the file in hand: no header, no name, no date.
            const QByteArray second = readFile(volumeName(f.archive(), 2));
            EXPECT_EQ(second.left(4), QByteArray("EC2\0", 4)) << c.name;
        }

        QList<int> asked;
        TBackupFile r;
        r.RestoreFullPath = true;
        r.OnNeedDisk = [&](quint16 disk, bool&) { asked.append(disk); };
        const QString target = f.dir.path() + "/restored";
        ASSERT_TRUE(r.Restore(f.archive(), target)) << c.name;
        EXPECT_EQ(asked, expected) << c.name;
        EXPECT_EQ(r.FilesDone, 4) << c.name;
        EXPECT_EQ(r.FileCount, 4) << c.name;
        const QString below = target + f.src;
        EXPECT_EQ(readFile(below + "/Sub/deep.txt"), compressible(70000)) << c.name;
        EXPECT_EQ(readFile(below + "/Forty.dat"), compressible(40000)) << c.name;
        EXPECT_EQ(readFile(below + "/noise.bin"), noise(20000)) << c.name;
        EXPECT_TRUE(QFileInfo(below + "/empty.txt").isFile()) << c.name;
        EXPECT_EQ(QFileInfo(below + "/Forty.dat").lastModified(), f.when) << c.name;
        // The identity list is never restored.
        EXPECT_EQ(QDir(target).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 1) << c.name;
    }
}

TEST(BckArchive, ARunThatIsStoppedOrCannotWriteLeavesThePreviousArchive)
{
    Fixture f;
    writeFile(f.archive(), "the archive of this morning");
    TBackupFile b;
    b.OnProgress = [](const QString& file, TPercentage, bool& go) {
        if (!file.isEmpty())
            go = false;
    };
    EXPECT_FALSE(b.Backup({f.pattern()}, f.archive()));
    EXPECT_EQ(b.ErrorCode, 0);
    EXPECT_TRUE(f.prompts.messages.isEmpty());
    EXPECT_EQ(readFile(f.archive()), "the archive of this morning");
    EXPECT_EQ(QDir(f.out).entryList(QDir::Files), QStringList({"x.bck"}));

    // A volume size that leaves no room for a block, and an archive that cannot be created.
    TBackupFile small;
    small.MaxSize = VolumeMargin;
    EXPECT_FALSE(small.Backup({f.pattern()}, f.archive()));
    EXPECT_EQ(small.ErrorCode, 4);
    QDir().mkpath(f.archive("taken.bck"));
    TBackupFile blocked;
    int reported = 0;
    blocked.OnError = [&](int code, const QString& text) {
        ++reported;
        EXPECT_EQ(code, 4);
        EXPECT_EQ(text, "Cannot write to archive");
    };
    EXPECT_FALSE(blocked.Backup({f.pattern()}, f.archive("taken.bck")));
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(f.prompts.texts(), QStringList({"Cannot write to archive"})); // the box of the run without a handler
    EXPECT_EQ(readFile(f.archive()), "the archive of this morning");

    // A full disk fails the run, as a write that does not go through.
    QFile full("/dev/full");
    if (full.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        TBackupFile onFull;
        onFull.WriteStream = &full;
        onFull.OnError = [](int, const QString&) {};
        EXPECT_FALSE(onFull.Backup({f.pattern()}, ":STREAM"));
        EXPECT_EQ(onFull.ErrorCode, 4);
    }
}

// A run with volumes renames none of them until the last is written: stopped at any disk, the previous archive's
// volumes all stay as they were; ended well, all of them are the new archive's.
TEST(BckArchive, VolumesReplaceThePreviousOnesOnlyOnceTheRunHasEnded)
{
    for (const int stopAt : {2, 4, 0}) {
        Fixture f;
        for (int v = 1; v <= 3; ++v)
            writeFile(volumeName(f.archive(), v), "old volume " + QByteArray::number(v));
        TBackupFile b;
        b.CompressionLevel = clNone;
        b.MaxSize = 20000;
        b.OnNeedDisk = [&](quint16 disk, bool& go) { go = disk != stopAt; };
        const bool ended = b.Backup({f.pattern()}, f.archive());
        EXPECT_EQ(ended, stopAt == 0) << stopAt;
        if (ended) {
            EXPECT_EQ(parse(readFile(f.archive())).count, 3);
            EXPECT_EQ(readFile(volumeName(f.archive(), 2)).left(4), QByteArray("EC2\0", 4));
            continue;
        }
        for (int v = 1; v <= 3; ++v)
            EXPECT_EQ(readFile(volumeName(f.archive(), v)), "old volume " + QByteArray::number(v)) << stopAt;
        EXPECT_EQ(QDir(f.out).entryList(QDir::Files), QStringList({"x.002", "x.003", "x.bck"})) << stopAt;
    }
}

TEST(BckArchive, ASourceThatShrinksWhileItIsReadIsAnError)
{
    QTemporaryDir dir;
    const QString big = dir.path() + "/in/big.bin";
    writeFile(big, compressible(6 * 1024 * 1024));
    TBackupFile b;
    b.OnError = [](int, const QString&) {};
    b.OnProgress = [&](const QString& file, TPercentage, bool&) {
        if (!file.isEmpty() && QFileInfo(big).size() > 1000)
            QFile::resize(big, 1000);
    };
    EXPECT_FALSE(b.Backup({dir.path() + "/in/*.*"}, dir.path() + "/a.bck"));
    EXPECT_EQ(b.ErrorCode, 1);
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/a.bck"));
}

TEST(BckArchive, TotalsAbove2GBAreCountedIn64BitsAndTheHeaderKeepsTheLow32)
{
    QTemporaryDir dir;
    const QString sparse = dir.path() + "/in/huge.dat";
    QDir().mkpath(dir.path() + "/in");
    const qint64 size = (qint64(1) << 31) + 3 * BlockSize;
    {
        QFile f(sparse);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(size)); // zeros, without the disk space
    }
    TBackupFile b;
    QList<int> percents;
    b.OnProgress = [&](const QString&, TPercentage p, bool&) {
        if (percents.isEmpty() || percents.last() != p)
            percents.append(p);
    };
    ASSERT_TRUE(b.Backup({dir.path() + "/in/*.*"}, dir.path() + "/a.bck"));
    EXPECT_EQ(b.TotalBytes, size);
    EXPECT_EQ(b.BytesRead, size);
    EXPECT_EQ(b.CompressionRate(), 100); // zeros shrink to almost nothing
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_EQ(percents.last(), 100);
    QFile a(dir.path() + "/a.bck");
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    const QByteArray head = a.read(4 + 0 + 8);
    EXPECT_EQ(qFromLittleEndian<qint32>(head.constData() + 4), static_cast<qint32>(size & 0xFFFFFFFF));
}

TEST(FilePatterns, ListSubfoldersFirstEachFileOnceAndNeverTheArchive)
{
    QTemporaryDir dir;
    const QString r = dir.path() + "/Images";
    for (const char* name : {"b.jpg", "a", "sub1/x.jpg", "sub1/inner/y.jpg", "sub2/z.JPG", "sub2/w.txt"})
        writeFile(r + "/" + name, "x");
    writeFile(r + "/arch.bck", "old");
    QStringList list;
    QSet<QString> listed;
    const auto skip = [&](const QString& p) { return p == r + "/arch.bck"; };
    // The pattern's case and slashes do not matter; only a trailing " /s" asks for subfolders.
    ExpandFileSpec(dir.path() + "\\IMAGES\\*.* /S", list, listed, skip, false);
    ExpandFileSpec(r + "/*.jpg", list, listed, skip, false);
    EXPECT_EQ(list,
        QStringList({r + "/sub1/inner/y.jpg", r + "/sub1/x.jpg", r + "/sub2/w.txt", r + "/sub2/z.JPG", r + "/a",
            r + "/b.jpg"}));
    QStringList plain;
    QSet<QString> none;
    ExpandFileSpec(r + "/sub2 /s/*.jpg", plain, none, {}, false);
    EXPECT_TRUE(plain.isEmpty()); // "/s" within the text is part of a name here
    ExpandFileSpec(r + "/sub2/*.jpg", plain, none, {}, false);
    EXPECT_EQ(plain, QStringList({r + "/sub2/z.JPG"}));

    struct MaskCase {
        const char* name;
        const char* mask;
        bool matches;
    };
    for (const MaskCase& m : QList<MaskCase> {{"README", "*.*", true}, {"a.b.c", "*.c", true}, {"abc", "a?c", true},
             {"abc.txt", "*.TXT", true}, {"abc", "*.txt", false}, {"ab", "a?c", false}, {"makefile", "*.", true}})
        EXPECT_EQ(matchesMask(m.name, m.mask), m.matches) << m.name << " " << m.mask;
}

TEST(FilePatterns, IncrementalTakesOnlyFilesChangedSinceTheirBackup)
{
    QTemporaryDir dir;
    writeFile(dir.path() + "/in/a.txt", "a");
    writeFile(dir.path() + "/in/b.txt", "b");
    TBackupFile b;
    b.setBackupMode(bmIncremental);
    EXPECT_TRUE(b.SetArchiveFlag);
    ASSERT_TRUE(b.Backup({dir.path() + "/in/*.*"}, dir.path() + "/1.bck"));
    EXPECT_EQ(b.FilesDone, 2);
    if (archiveAttribute(dir.path() + "/in/a.txt"))
        GTEST_SKIP() << "this file system keeps no extended attributes";
    writeFile(dir.path() + "/in/b.txt", "b changed");
    ASSERT_TRUE(b.Backup({dir.path() + "/in/*.*"}, dir.path() + "/2.bck"));
    EXPECT_EQ(b.fileList(), QStringList({dir.path() + "/in/b.txt"}));
    b.setBackupMode(bmAll);
    EXPECT_TRUE(b.SetArchiveFlag); // bmAll leaves it as it was
    ASSERT_TRUE(b.Backup({dir.path() + "/in/*.*"}, dir.path() + "/3.bck"));
    EXPECT_EQ(b.FilesDone, 2);
}

// A file changed after it was read into the archive, while the run goes on, is not the file the archive holds:
// it stays marked, and the next incremental backup takes it.
TEST(FilePatterns, AFileChangedDuringTheRunStaysMarkedAsChanged)
{
    QTemporaryDir dir;
    const QString a = dir.path() + "/in/a.txt", b = dir.path() + "/in/b.txt";
    writeFile(a, "a");
    writeFile(b, "b");
    TBackupFile first;
    first.setBackupMode(bmIncremental);
    first.OnProgress = [&](const QString& file, TPercentage, bool&) {
        if (file == b && readFile(a) == "a")
            writeFile(a, "a changed while b was read");
    };
    ASSERT_TRUE(first.Backup({dir.path() + "/in/*.*"}, dir.path() + "/1.bck"));
    EXPECT_EQ(first.FilesDone, 2);
    if (archiveAttribute(b))
        GTEST_SKIP() << "this file system keeps no extended attributes";
    EXPECT_TRUE(archiveAttribute(a));
    TBackupFile next;
    next.setBackupMode(bmIncremental);
    ASSERT_TRUE(next.Backup({dir.path() + "/in/*.*"}, dir.path() + "/2.bck"));
    EXPECT_EQ(next.fileList(), QStringList({a}));
    EXPECT_FALSE(archiveAttribute(a));
}

TEST(BckRestore, ModesDecideByExistenceAndDate)
{
    const qint32 stored = toDosDateTime(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    const qint32 older = stored - 1, newer = stored + 1;
    struct Case {
        TRestoreMode mode;
        bool missing, older, same, newer;
    };
    const QList<Case> cases = {
        {rmAll, true, true, true, true},
        {rmNoOverwrite, true, false, false, false},
        {rmNewer, true, true, false, false},
        {rmExisting, false, true, true, true},
        {rmExistingNewer, false, true, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(restoreDecision(c.mode, false, 0, stored), c.missing) << c.mode;
        EXPECT_EQ(restoreDecision(c.mode, true, older, stored), c.older) << c.mode;
        EXPECT_EQ(restoreDecision(c.mode, true, stored, stored), c.same) << c.mode;
        EXPECT_EQ(restoreDecision(c.mode, true, newer, stored), c.newer) << c.mode;
    }
}

TEST(BckRestore, PlacesFilesByTargetFolderAndFullPathAndReportsClashes)
{
    Fixture f;
    writeFile(f.src + "/Sub/empty.txt", "not empty", f.when);
    TBackupFile b;
    b.SaveFileID = true;
    ASSERT_TRUE(b.Backup({f.src + "/*.* /s"}, f.archive()));
    // The events see every file but the identity list, and may rename or skip one.
    TBackupFile r;
    QStringList seen;
    r.OnRestoreFile = [&](QString& name, qint32 date, bool& doIt) {
        seen.append(name);
        EXPECT_EQ(date, toDosDateTime(f.when.addDays(name.endsWith("noise.bin") ? -1 : 0)));
        if (name.endsWith("noise.bin"))
            doIt = false;
    };
    QStringList closed, placed;
    r.OnFileRestored = [&](QString& name, QIODevice& file) {
        EXPECT_TRUE(file.isOpen());
        EXPECT_FALSE(QFileInfo::exists(name)); // still beside its name
        closed.append(name);
    };
    // Then it stands whole under its name, before the next entry is read.
    r.OnFilePlaced = [&](const QString& name) {
        EXPECT_EQ(readFile(name), name.endsWith("Forty.dat") ? compressible(40000) : QByteArray("not empty"));
        EXPECT_EQ(placed.size(), closed.size() - 1);
        placed.append(name);
    };
    const QString bare = f.dir.path() + "/bare";
    EXPECT_TRUE(r.Restore(f.archive(), bare));
    EXPECT_EQ(seen.size(), 4);
    EXPECT_EQ(closed.size(), 2);
    EXPECT_EQ(placed, closed);
    EXPECT_EQ(r.Clashes, QStringList({bare + "/empty.txt"}));
    // The first of the two "empty.txt" (the subfolder's) stays; the second is not written over it.
    EXPECT_EQ(readFile(bare + "/empty.txt"), "not empty");
    EXPECT_EQ(readFile(bare + "/Forty.dat"), compressible(40000));
    EXPECT_FALSE(QFileInfo::exists(bare + "/noise.bin"));

    // To the stored paths: the files come back where they were, found in any letter case.
    QFile::remove(f.src + "/Forty.dat");
    writeFile(f.src + "/empty.txt", "changed since");
    TBackupFile original;
    original.OriginalRoot = f.dir.path();
    EXPECT_TRUE(original.Restore(f.archive(), QString()));
    EXPECT_EQ(original.FilesDone, 4);
    EXPECT_EQ(readFile(f.src + "/Forty.dat"), compressible(40000));
    EXPECT_EQ(readFile(f.src + "/empty.txt"), QByteArray());
    // A missing archive is no error.
    EXPECT_FALSE(original.Restore(f.archive("none.bck"), QString()));
    EXPECT_TRUE(f.prompts.messages.isEmpty());
}

TEST(BckArchive, StreamsStandInForTheArchiveFile)
{
    Fixture f;
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    TBackupFile b;
    b.WriteStream = &out;
    ASSERT_TRUE(b.Backup({f.pattern()}, ":STREAM"));
    EXPECT_TRUE(out.isOpen()); // the owner's to close
    const QByteArray bytes = out.data();
    EXPECT_EQ(parse(bytes).entries.size(), 3);
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    TBackupFile r;
    r.ReadStream = &in;
    ASSERT_TRUE(r.Restore(":STREAM", f.dir.path() + "/s"));
    EXPECT_EQ(readFile(f.dir.path() + "/s/Forty.dat"), compressible(40000));
    EXPECT_FALSE(b.Busy());
    EXPECT_EQ(b.Version(), "5.00");
}

} // namespace
