// The data files on disk and their twins, the memo cleaner, and the address engine's check and look-up.
#include "data_file_values.h"
#include "documents/barcodes.h"
#include "documents/merge_files.h"
#include "platform/base/error.h"
#include "platform/office/address_engine.h"
#include "support/main_fixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace q;
using namespace q::documents;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(DataFiles, storedBreaksAndQuotesNeverShiftAColumn)
{
    QTemporaryDir dir;
    DataFile file;
    file.table.columns = {"Name", "Ad text", "Notes", "Blank"};
    file.quoted = {false, true, true, false};
    file.table.records.append({QString::fromUtf8("Ren\u00e9e\tand \"Bo\"\r\nSmith"),
        "First line\r\nsecond \"big\" line", "tab\there", "Blank"});
    file.table.records.append({"\"Bo\" Smith\r\nJr", "", "", "Blank"});
    const QString path = dir.filePath("merge.dat");
    writeDataFile(path, file);

    // Outside quotes the tab and the line break are blanks and a quote stays, but a value that begins with a
    // quote is quoted, for the merge would take it for a quoted value; inside quotes, quotes are doubled and the
    // advertisement keeps its lines. Windows-1252 and CR LF.
    EXPECT_EQ(readAll(path),
        QByteArray("Name\tAd text\tNotes\tBlank\r\n"
                   "Ren\xe9"
                   "e and \"Bo\" Smith\t\"First line\r\nsecond \"\"big\"\" line\"\t\"tab here\"\tBlank\r\n"
                   "\"\"\"Bo\"\" Smith Jr\"\t\"\"\t\"\"\tBlank\r\n"));
    // The merge reads every value back on one line, its quotes as they were stored.
    const office::MergeTable read = office::readMergeTable(path);
    ASSERT_EQ(read.records.size(), 2);
    EXPECT_EQ(read.records[0],
        (QStringList {QString::fromUtf8("Ren\u00e9e and \"Bo\" Smith"), "First line\r\nsecond \"big\" line", "tab here",
            "Blank"}));
    EXPECT_EQ(read.records[1], (QStringList {"\"Bo\" Smith Jr", "", "", "Blank"}));

    // The twin is made record by record: the multi-line text stays in one row, and the last field is not carried.
    CreateCSVFormat(dir.path(), "merge");
    EXPECT_EQ(readAll(dir.filePath("merge.txt")), readAll(path));
    EXPECT_EQ(readAll(dir.filePath("merge.csv")),
        QByteArray("Name,Ad text,Notes,\r\n"
                   "Ren\xe9"
                   "e and Bo Smith,First line second big line,tab here,\r\n"
                   "Bo Smith Jr,,,\r\n"));
}

TEST(DataFiles, twinsFollowTheCommaRules)
{
    QTemporaryDir dir;
    // A field with a comma is quoted; the quotes round a memo go; the field after the last tab is dropped.
    writeAll(dir.filePath("Report.dat"),
        "a\tb\tc\tBlank\tActivity comments\r\n"
        "a\tb,c\t\"memo text\"\tBlank\tGood day\r\n");
    CreateCSVFormat(dir.path(), "Report");
    EXPECT_EQ(readAll(dir.filePath("Report.csv")), QByteArray("a,b,c,Blank,\r\na,\"b,c\",memo text,Blank,\r\n"));

    writeAll(dir.filePath("merge.dat"), "Ref#1\tBlank\r\n");
    CreateCSVFormat(dir.path(), "merge");
    EXPECT_EQ(readAll(dir.filePath("merge.csv")), QByteArray("Ref#1,\r\n"));

    EXPECT_EQ(TabsToCsv({"only"}), QString());
    try {
        CreateCSVFormat(dir.path(), "absent");
        ADD_FAILURE() << "a missing data file must fail";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().startsWith(u"Cannot open file ")) << e.message().toStdString();
    }
}

TEST(DataFiles, twinsAreMadeAsTheFileIsReadWhereverItsSlicesEnd)
{
    QTemporaryDir dir;
    // The line end of the first record falls across the first slice of 64 KiB: its CR ends the slice, its LF
    // begins the next, and the pair is still one line end.
    const QByteArray head("a\tBlank\r\n");
    const QByteArray first = QByteArray(65536 - head.size() - 7, 'x') + "\tBlank\r\n";
    ASSERT_EQ(head.size() + first.indexOf('\r'), 65535);
    writeAll(dir.filePath("Report.dat"), head + first + "\"two\r\nlines\"\tBlank\r\nlast\tBlank");
    CreateCSVFormat(dir.path(), "Report");
    EXPECT_EQ(readAll(dir.filePath("Report.csv")),
        "a,\r\n" + QByteArray(65536 - head.size() - 7, 'x') + ",\r\ntwo lines,\r\nlast,\r\n");
    EXPECT_EQ(readAll(dir.filePath("Report.txt")), readAll(dir.filePath("Report.dat")));

    // A data file that cannot be put in place says which.
    DataFile file;
    file.table.columns = {"Blank"};
    file.quoted = {false};
    try {
        writeDataFile(dir.filePath("gone/merge.dat"), file);
        ADD_FAILURE() << "a folder that is not there must fail";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().startsWith(u"The data file ")) << e.message().toStdString();
    }
}

TEST(DataFiles, memoTextKeepsOnlyItsSafeCharacters)
{
    EXPECT_EQ(CleanMemoText("Tom's 3-bed & 2-bath, $450,000!"), u"Toms 3-bed  2-bath, $450,000");
    EXPECT_EQ(CleanMemoText(QString::fromUtf8("caf\u00e9 <b>#1</b> \"quoted\" a@b.c (ok) [x]; y=z")),
        u"caf b1/b quoted ab.c (ok) [x]; y=z");
    // Every form of line end is one blank: the program's own memos keep LF alone.
    for (const char* text : {"Line one\r\nLine two", "Line one\nLine two", "Line one\rLine two"})
        EXPECT_EQ(CleanMemoText(text), u"Line one Line two") << QByteArray(text).toPercentEncoding().constData();
    EXPECT_EQ(CleanMemoText("One\n\nThree"), u"One  Three");
}

// ---------------------------------------------------------------------------------------------------------------

namespace {

class FakeEngine : public office::AddressEngine {
public:
    int error = 0;
    QDate expiry {2026, 5, 29};
    bool failing = false;
    int status = 0;
    QStringList asked;

    int enable() override
    {
        if (failing)
            throw std::runtime_error("not registered");
        return error;
    }
    QDate expiryDate() const override { return expiry; }
    Match lookup(const QString& line1, const QString& line2, const QString& city) override
    {
        asked << line1 + u'|' + line2 + u'|' + city;
        return {QStringLiteral("1301012"), status};
    }
};

} // namespace

TEST(Barcodes, theCheckSaysWhyBarcodesAreOff)
{
    const QDate today(2026, 5, 29);
    struct Case {
        const char* what;
        int error;
        QDate expiry;
        bool failing;
        bool enabled;
        QString message;
    };
    const QList<Case> cases = {
        {"ready, the file expires today", 0, today, false, true, {}},
        {"the file expired yesterday", 0, today.addDays(-1), false, false,
            "The PAF file expired on 28/05/2026 Please contact Direct Marketing Software for the updated file."},
        {"activation reports an error", 3, today, false, false,
            "POSTman is not installed or the search engine failed to activate."},
        {"the engine fails", 0, today, true, false, {}},
    };
    for (const Case& c : cases) {
        FakeEngine engine;
        engine.error = c.error;
        engine.expiry = c.expiry;
        engine.failing = c.failing;
        QStringList said;
        EXPECT_EQ(CheckBarcodeEngine(&engine, today, [&](const QString& t) { said << t; }), c.enabled) << c.what;
        EXPECT_EQ(said, c.message.isEmpty() ? QStringList() : QStringList {c.message}) << c.what;
    }
    QStringList said;
    EXPECT_FALSE(CheckBarcodeEngine(nullptr, today, [&](const QString& t) { said << t; }));
    EXPECT_TRUE(said.isEmpty());
    EXPECT_EQ(office::connectAddressEngine(), nullptr);
}

TEST(Barcodes, aMergeRunChecksOnceAndLooksEachAddressUp)
{
    test::MainFixture f;
    f.exec("INSERT INTO property (ID, NAMEID) VALUES (1, 10), (2, 20)");
    f.exec("INSERT INTO mailaddr (NAMEID, ADDRESS, ADDRESS2, SUBURB) VALUES (10, 'PO BOX 4', 'LEVEL 2', 'PERTH'), "
           "(20, '8 BAY RD', NULL, 'COMO')");
    FakeEngine engine;
    MergeSettings s;
    s.today = QDate(2026, 5, 29);
    s.engine = &engine;
    QStringList said;
    s.inform = [&](const QString& t) { said << t; };

    StandardMergeRecord record(f.db(), s);
    DataFile file = record.header();
    EXPECT_TRUE(record.BarcodesEnabled());
    record.append(file, {1, 10});
    engine.status = -1; // no usable match
    record.append(file, {2, 20});
    EXPECT_EQ(engine.asked, QStringList({"Po Box 4|Level 2|PERTH", "8 Bay Rd||COMO"}));
    EXPECT_EQ(test::fieldOf(file, "Barcode", 0), u"1301012");
    EXPECT_EQ(test::fieldOf(file, "Barcode", 1), QString());

    // An expired address file: one message for the run, before its records, and every barcode empty.
    engine.expiry = QDate(2026, 1, 1);
    engine.asked.clear();
    file = record.header();
    for (int i = 0; i < 3; ++i)
        record.append(file, {1, 10});
    EXPECT_EQ(said.size(), 1);
    EXPECT_FALSE(record.BarcodesEnabled());
    EXPECT_TRUE(engine.asked.isEmpty());
    EXPECT_EQ(test::fieldOf(file, "Barcode", 2), QString());
}
