// Truncated, damaged and hostile archives: each gets its error, writes nothing outside its target and destroys no
// good file. The random damage at the end is the harness that fuzzed the reader; QUANDREL_FUZZ_SECONDS runs it
// longer, and the cases it found stand in the table above it.
#include "companions/backup/backup_file.h"
#include "platform/base/error.h"
#include "platform/ui/scripted_prompts.h"
#include "support/test_files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>
#include <optional>
#include <zlib.h>

using namespace q;
using namespace q::backup;

namespace {

QByteArray i32(qint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray zlibStream(const QByteArray& data)
{
    QByteArray out(compressBound(static_cast<uLong>(data.size())), '\0');
    uLongf n = static_cast<uLongf>(out.size());
    compress(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(data.constData()),
        static_cast<uLong>(data.size()));
    return out.left(static_cast<qsizetype>(n));
}

// An archive put together by hand, part by part.
struct Archive {
    QByteArray bytes = i32(0) + i32(100) + i32(1);
    Archive& name(const QByteArray& n)
    {
        bytes += i32(static_cast<qint32>(n.size())) + n;
        return *this;
    }
    Archive& entry(const QByteArray& n, qint32 date = 0x5C624A00)
    {
        name(n);
        bytes += i32(date);
        return *this;
    }
    Archive& marker(const QByteArray& m = QByteArray("EC2\0", 4))
    {
        bytes += m;
        return *this;
    }
    Archive& block(const QByteArray& data, std::optional<qint32> length = {})
    {
        bytes += i32(length ? *length : static_cast<qint32>(data.size())) + data;
        return *this;
    }
    Archive& stored(const QByteArray& data) { return block(data, -static_cast<qint32>(data.size())); }
    Archive& end()
    {
        bytes += i32(0);
        return *this;
    }
};

using test::readFile;
using test::writeFile;

struct Outcome {
    bool result = false;
    QString raised; // the message of an error raised to the caller
    int code = 0;
};

// Restores the bytes as an archive into the target folder, with "good.dat" already there.
struct Scene {
    QTemporaryDir dir;
    QString target = dir.path() + "/target";
    QString archive = dir.path() + "/a.bck";
    ui::ScriptedPrompts prompts;
    Scene() { writeFile(target + "/good.dat", "the good file"); }

    Outcome restore(const QByteArray& bytes, bool fullPath = true, TRestoreMode mode = rmAll,
        const QString& to = QStringLiteral("<target>"))
    {
        writeFile(archive, bytes);
        TBackupFile r;
        r.RestoreFullPath = fullPath;
        r.RestoreMode = mode;
        r.OriginalRoot = target;
        r.OnError = [](int, const QString&) {};
        r.OnNeedDisk = [](quint16, bool& go) { go = false; };
        Outcome o;
        try {
            o.result = r.Restore(archive, to == u"<target>" ? target : to);
        } catch (const Error& e) {
            o.raised = e.message();
        }
        o.code = r.ErrorCode;
        EXPECT_FALSE(r.Busy());
        return o;
    }
    // Nothing was written outside the target, and the good file is whole or replaced whole.
    void expectContained(const QByteArray& goodReplacement = {}) const
    {
        QStringList outside = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        outside.removeAll("target");
        outside.removeAll("a.bck");
        EXPECT_TRUE(outside.isEmpty()) << outside.join(", ").toStdString();
        const QByteArray good = readFile(target + "/good.dat");
        EXPECT_TRUE(good == "the good file" || (!goodReplacement.isEmpty() && good == goodReplacement));
        for (const QString& name : QDir(target).entryList(QDir::Files | QDir::Hidden))
            EXPECT_FALSE(name.contains(".good.dat.") || name.startsWith("good.dat.")) << name.toStdString();
    }
};

const QByteArray GoodData = QByteArray("replacement data ").repeated(2000); // 34000 bytes

// A good archive of one file, "/good.dat", in three compressed blocks.
QByteArray goodArchive()
{
    Archive a;
    a.entry("/good.dat").marker();
    for (qsizetype at = 0; at < GoodData.size(); at += BlockSize)
        a.block(zlibStream(GoodData.mid(at, BlockSize)));
    return a.end().end().bytes;
}

TEST(BckDamage, EachDamageGetsItsError)
{
    const QByteArray full = zlibStream("0123456789abcdef");
    struct Case {
        const char* what;
        QByteArray archive;
        bool fullPath;
        TRestoreMode mode;
        QString raised; // or the code:
        int code;
    };
    const QList<Case> cases = {
        {"no header", QByteArray("\x05\0", 2), true, rmAll, "Cannot read archive", 0},
        {"title longer than the file", i32(1000) + "abc", true, rmAll, "Cannot read archive", 0},
        {"negative title", i32(-4) + i32(0) + i32(0) + i32(0), true, rmAll, "Cannot read archive", 0},
        {"no end", Archive().entry("/x.dat").marker().stored("abc").end().bytes, true, rmAll, "Cannot read archive", 0},
        {"negative name length", Archive().name(QByteArray()).bytes.chopped(4) + i32(-5), true, rmAll,
            "Cannot read archive", 0},
        {"name longer than a path", Archive().bytes + i32(1 << 30), true, rmAll, "Cannot read archive", 0},
        {"name with a zero byte", Archive().entry(QByteArray("/a\0b", 4)).marker().end().end().bytes, true, rmAll,
            "Cannot read archive", 0},
        {"bad marker, restoring", Archive().entry("/x.dat").marker("ZIP\0").end().end().bytes, true, rmAll, {}, 1},
        {"bad marker, skipped", Archive().entry("/good.dat").marker("EC3\0").end().end().bytes, true, rmNoOverwrite,
            "Invalid archive type", 0},
        {"block too long", Archive().entry("/x.dat").marker().block(QByteArray(16385, 'x')).end().end().bytes, true,
            rmAll, {}, 1},
        {"stored block too long", Archive().entry("/x.dat").marker().block({}, -16385).end().end().bytes, true, rmAll,
            {}, 1},
        {"the smallest length", Archive().entry("/x.dat").marker().block({}, std::numeric_limits<qint32>::min()).bytes,
            true, rmAll, {}, 1},
        {"block past the end", Archive().entry("/x.dat").marker().block("ab", 4000).bytes, true, rmAll, {}, 1},
        {"skipped block past the end", Archive().entry("/good.dat").marker().block("ab", 4000).bytes, true,
            rmNoOverwrite, "Cannot read archive", 0},
        {"zlib stream cut short", Archive().entry("/x.dat").marker().block(full.chopped(3)).end().end().bytes, true,
            rmAll, {}, 6},
        {"bytes after the zlib stream", Archive().entry("/x.dat").marker().block(full + "zz").end().end().bytes, true,
            rmAll, {}, 6},
        {"zlib stream of garbage", Archive().entry("/x.dat").marker().block("\x78\x9c garbage").end().end().bytes, true,
            rmAll, {}, 6},
        {"inflates to more than a block",
            Archive().entry("/x.dat").marker().block(zlibStream(QByteArray(40000, 'a'))).end().end().bytes, true, rmAll,
            {}, 6},
        {"volume change without digits", Archive().name("NEXT:DISK").bytes, true, rmAll, "Cannot read archive", 0},
        {"volume change to a path", Archive().name("NEXT:DISK/..").bytes, true, rmAll, "Cannot read archive", 0},
        // Names that would write elsewhere.
        {"parent folder", Archive().entry("/../evil.txt").marker().stored("x").end().end().bytes, true, rmAll, {}, 1},
        {"parent of a bare name", Archive().entry("c:\\data\\..").marker().stored("x").end().end().bytes, false, rmAll,
            {}, 1},
        {"dot segments", Archive().entry("/a/./../../evil.txt").marker().stored("x").end().end().bytes, true, rmAll, {},
            1},
        {"only a drive", Archive().entry("c:\\").marker().stored("x").end().end().bytes, true, rmAll, {}, 1},
    };
    for (const Case& c : cases) {
        Scene s;
        const Outcome o = s.restore(c.archive, c.fullPath, c.mode);
        EXPECT_FALSE(o.result) << c.what;
        EXPECT_EQ(o.raised, c.raised) << c.what;
        if (c.raised.isEmpty()) {
            EXPECT_EQ(o.code, c.code) << c.what;
        }
        s.expectContained();
        // What was damaged was not left behind half written.
        EXPECT_FALSE(QFileInfo::exists(s.target + "/x.dat")) << c.what;
    }
}

// What the fuzzing found: a volume that is not there is asked for again and again, until the person gives up.
TEST(BckDamage, AMissingVolumeIsAskedForUntilThePersonGivesUp)
{
    Scene s;
    writeFile(s.archive, Archive().entry("/x.dat").marker().stored("abc").end().name("NEXT:DISK002").bytes);
    TBackupFile r;
    QList<int> asked;
    r.OnNeedDisk = [&](quint16 disk, bool& go) {
        asked.append(disk);
        go = asked.size() < 3;
    };
    EXPECT_FALSE(r.Restore(s.archive, s.target));
    EXPECT_EQ(asked, QList<int>({2, 2, 2}));
    EXPECT_EQ(r.ErrorCode, 0);
    EXPECT_FALSE(QFileInfo::exists(s.target + "/x.dat")); // its rest never came
    // Without a handler the box asks, and Cancel ends the run.
    s.prompts.answers = {ui::Answer::Ok, ui::Answer::Cancel};
    TBackupFile boxed;
    EXPECT_FALSE(boxed.Restore(s.archive, s.target));
    EXPECT_EQ(s.prompts.texts(),
        QStringList(
            {"Please insert disk 2 and click OK to continue.", "Please insert disk 2 and click OK to continue."}));
}

// An older program wrote its names in lower case: they find the files again in whatever case they have.
TEST(BckRestore, LowerCaseNamesFindTheFilesInAnyCase)
{
    Scene s;
    QDir().mkpath(s.target + "/Letters");
    const QByteArray lower = QFile::encodeName(s.target.toLower());
    if (QFileInfo::exists(QString::fromLocal8Bit(lower)) && lower != QFile::encodeName(s.target))
        GTEST_SKIP() << "the file system ignores case";
    ASSERT_TRUE(s.restore(Archive().entry("c:\\agency\\GOOD.DAT").marker().stored("bare name").end().end().bytes, false)
                    .result);
    EXPECT_EQ(readFile(s.target + "/good.dat"), "bare name");
    EXPECT_FALSE(QFileInfo::exists(s.target + "/GOOD.DAT"));
    // To the stored path: the existing folders are found in their own case, so it is no path outside the root.
    const QByteArray stored = QFile::encodeName(s.target).toLower() + "/letters/welcome.docx";
    ASSERT_TRUE(
        s.restore(Archive().entry(stored).marker().stored("stored path").end().end().bytes, true, rmAll, QString())
            .result);
    EXPECT_EQ(readFile(s.target + "/Letters/welcome.docx"), "stored path");
}

TEST(BckDamage, StoredPathsOutsideTheDataRootAreRefused)
{
    Scene s;
    const QByteArray a
        = Archive().entry(QFile::encodeName(s.dir.path() + "/outside.txt")).marker().stored("x").end().end().bytes;
    const Outcome o = s.restore(a, true, rmAll, QString());
    EXPECT_FALSE(o.result);
    EXPECT_EQ(o.code, 1);
    s.expectContained();
    const Outcome inside
        = s.restore(Archive().entry(QFile::encodeName(s.target + "/in.txt")).marker().stored("x").end().end().bytes,
            true, rmAll, QString());
    EXPECT_TRUE(inside.result);
    EXPECT_EQ(readFile(s.target + "/in.txt"), "x");
}

// A name leads out of its folder however its drive and slashes are written; each is refused and reported.
TEST(BckDamage, NamesThatClimbOutOfTheTargetAreRefusedInEveryForm)
{
    for (const char* stored : {"c:..\\outside.txt", "C:..\\..\\outside.txt", "c:/../outside.txt", "\\..\\outside.txt",
             "../outside.txt", "data\\..\\..\\outside.txt", "c:..", "c:.\\x.txt", "c:", "\\"}) {
        for (const bool fullPath : {true, false}) {
            Scene s;
            TBackupFile r;
            r.RestoreFullPath = fullPath;
            r.OnError = [](int, const QString&) {};
            s.prompts.messages.clear();
            writeFile(s.archive, Archive().entry(stored).marker().stored("x").end().end().bytes);
            EXPECT_FALSE(r.Restore(s.archive, s.target)) << stored << fullPath;
            EXPECT_EQ(r.ErrorCode, 1) << stored;
            EXPECT_EQ(r.Refused, QStringList({QString::fromLatin1(stored)})) << stored;
            s.expectContained();
        }
    }
}

// Without a root to keep them in, stored paths lead anywhere: none is written, however harmless it looks.
TEST(BckDamage, StoredPathsWithoutAnOriginalRootAreAllRefused)
{
    Scene s;
    const QString inside = s.target + "/in.txt";
    writeFile(s.archive, Archive().entry(QFile::encodeName(inside)).marker().stored("x").end().end().bytes);
    TBackupFile r;
    r.OnError = [](int, const QString&) {};
    EXPECT_FALSE(r.Restore(s.archive, QString()));
    EXPECT_EQ(r.Refused, QStringList({inside}));
    EXPECT_FALSE(QFileInfo::exists(inside));
}

TEST(BckDamage, ATruncatedArchiveNeverDestroysTheFileItWouldReplace)
{
    const QByteArray good = goodArchive();
    for (qsizetype cut = 0; cut < good.size(); cut += (cut < 64 ? 1 : 97)) {
        Scene s;
        const Outcome o = s.restore(good.left(cut), false);
        EXPECT_FALSE(o.result) << cut;
        EXPECT_TRUE(!o.raised.isEmpty() || o.code != 0) << cut;
        s.expectContained(GoodData);
    }
    Scene s;
    EXPECT_TRUE(s.restore(good, false).result);
    EXPECT_EQ(readFile(s.target + "/good.dat"), GoodData);
}

// The random damage of a good archive of several files and volumes: the reader ends every time, with its result,
// an error or a raised message, and stays inside its target.
TEST(BckDamage, RandomDamageStaysInsideTheTarget)
{
    QTemporaryDir src;
    writeFile(src.path() + "/in/a.txt", QByteArray("alpha ").repeated(5000));
    writeFile(src.path() + "/in/b/c.bin", QByteArray(3000, '\x01'));
    writeFile(src.path() + "/in/e.txt", {});
    TBackupFile b;
    b.SaveFileID = true;
    ASSERT_TRUE(b.Backup({src.path() + "/in/*.* /s"}, src.path() + "/good.bck"));
    const QByteArray good = readFile(src.path() + "/good.bck");

    const int seconds = qEnvironmentVariableIntValue("QUANDREL_FUZZ_SECONDS");
    QElapsedTimer clock;
    clock.start();
    QRandomGenerator g(20261229);
    int runs = 0;
    while (seconds > 0 ? clock.elapsed() < seconds * 1000 : runs < 300) {
        QByteArray bad = good;
        const int kind = static_cast<int>(g.bounded(4));
        const int edits = 1 + static_cast<int>(g.bounded(8));
        for (int e = 0; e < edits && !bad.isEmpty(); ++e) {
            const auto at = static_cast<qsizetype>(g.bounded(static_cast<quint32>(bad.size())));
            if (kind == 0)
                bad[at] = static_cast<char>(g.generate());
            else if (kind == 1)
                bad = bad.left(at);
            else if (kind == 2)
                qToLittleEndian(static_cast<qint32>(g.generate()), bad.data() + std::min(at, bad.size() - 4));
            else
                bad.insert(at, QByteArray(static_cast<qsizetype>(g.bounded(20)), static_cast<char>(g.generate())));
        }
        Scene s;
        s.restore(bad, g.bounded(2) == 0, static_cast<TRestoreMode>(g.bounded(5)));
        s.expectContained();
        if (::testing::Test::HasFailure())
            FAIL() << "run " << runs << ": " << bad.toHex().toStdString();
        ++runs;
    }
}

} // namespace
