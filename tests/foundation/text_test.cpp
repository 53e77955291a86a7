// Names, the stored-form text helpers and the file helpers.
#include "foundation/text/files.h"
#include "foundation/text/names.h"
#include "foundation/text/strings.h"
#include "platform/base/error.h"
#include "platform/ui/scripted_prompts.h"
#include "support/printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace q;
using namespace q::foundation;

namespace {
struct Case {
    QString in;
    QString out;
};

QByteArray pattern(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QString errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e.message();
    }
    return {};
}
} // namespace

TEST(Names, ProperCaseRaisesTheFirstLetterOfEachWord)
{
    const Case cases[] = {
        {"NORTH BEACH", "North Beach"},
        {"SMITH-JONES & CO.", "Smith-Jones & Co."},
        {"O'BRIEN", "O'brien"},
        {"MCDONALD", "Mcdonald"},
        {"12A SMITH ST", "12a Smith St"},
        {"1/12 high st", "1/12 High St"},
        {"JOHN&MARY", "John&Mary"},
        {"st. john", "St. John"},
        {"C:\\LETTERS\\SMITH", "C:\\Letters\\Smith"},
        {"a", "A"},
        {"", ""},
        {"JOSÉ ÉLAN", "JosÉ Élan"}, // accented letters keep their case
        {"TAB\tSEPARATED", "Tab\tseparated"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProperCase(c.in), c.out) << c.in.toStdString();
}

TEST(Names, FlipSurnameFirstPutsTheFirstGivenNameFirst)
{
    const struct {
        QString stored;
        QString name, first, surname;
    } cases[] = {
        {"SMITH, JOHN PAUL", "John Smith", "John", "Smith"},
        {"SMITH", "Smith", "", ""},
        {"SMITH HOLDINGS PTY LTD", "Smith Holdings Pty Ltd", "", ""},
        {"SMITH, ", " Smith", "", "Smith"},
        {"DOE,JOHN", "John Doe", "John", "Doe"}, // no blank after the comma
        {"VAN DER BERG, ANNA-MARIA", "Anna-Maria Van Der Berg", "Anna-Maria", "Van Der Berg"},
    };
    for (const auto& c : cases) {
        const FlippedName f = FlipSurnameFirst(c.stored);
        EXPECT_EQ(f.name, c.name) << c.stored.toStdString();
        EXPECT_EQ(f.FlippedFirstName, c.first) << c.stored.toStdString();
        EXPECT_EQ(f.FlippedSurname, c.surname) << c.stored.toStdString();
    }
}

TEST(Names, AWrittenNameSplitsIntoSurnameAndGivenNamesOnlyForOnePerson)
{
    const struct {
        QString written;
        QString surname, given; // both empty: not read as one person's name
    } cases[] = {
        {"John Smith", "Smith", "John"},
        {"  john   paul SMITH ", "SMITH", "john paul"},
        {"Dr. Anna van der Berg", "van der Berg", "Anna"},
        {"Mary O'Brien-Jones", "O'Brien-Jones", "Mary"},
        {"Smith", "", ""},
        {"Mr Smith", "", ""},
        {"Smith, John", "", ""},
        {"John and Mary Smith", "", ""},
        {"John & Mary Smith", "", ""},
        {"Acme Holdings", "", ""},
        {"Smith Family Trust", "", ""},
        {"Unit 4 Owners", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const std::optional<WrittenName> n = splitWrittenName(c.written);
        EXPECT_EQ(n ? n->surname : QString(), c.surname) << c.written.toStdString();
        EXPECT_EQ(n ? n->givenNames : QString(), c.given) << c.written.toStdString();
    }
}

TEST(Strings, SplitCommaListSkipsEmptyItemsAndKeepsEveryOther)
{
    const struct {
        QString list;
        QStringList items;
    } cases[] = {
        {"[Buyer,Seller,Tenant]", {"Buyer", "Seller", "Tenant"}},
        {"a,,b", {"a", "b"}},
        {",a,", {"a"}},
        {"Hillside ,Lakeside", {"Hillside", "Lakeside"}},
        {"Hillside, Lakeside", {"Hillside", " Lakeside"}},
        {"Lot 5,Unit 2  ", {"Lot 5", "Unit 2  "}}, // the last item keeps its blanks
        {"a,  ,b", {"a", " ", "b"}}, // only one blank goes
        {"a, ,b", {"a", "b"}},
        {"[],[x]", {"x"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitCommaList(c.list), c.items) << c.list.toStdString();

    QStringList many;
    for (int i = 1; i <= 30; ++i)
        many.append(QStringLiteral("S%1").arg(i));
    EXPECT_EQ(SplitCommaList(many.join(u',')), many);
}

TEST(Strings, UrlEscapeKeepsTheRequestWhole)
{
    const Case cases[] = {
        {"A & B", "A%20and%20B"},
        {"me@agency.com.au", "me%40agency.com.au"},
        {"50% off #2 +GST", "50%25%20off%20%232%20%2BGST"},
        {"Call me\r\nsoon\tplease", "Call%20me%0D%0Asoon%09please"},
        {QString::fromUtf8("Café €5"), "Caf%E9%20%805"},
        {QString::fromUtf8("日"), "%3F"},
        {"a=b?c/d;e", "a%3Db%3Fc%2Fd%3Be"},
        {"\"<x> \\^`{y}|[z]", "%22%3Cx%3E%20%5C%5E%60%7By%7D%7C%5Bz%5D"},
        {"Sat, 10am-noon_~ok.", "Sat,%2010am-noon_~ok."},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UrlEscape(c.in), c.out) << c.in.toStdString();
}

TEST(Strings, ReplaceCharReplacesOneCharacterTarget)
{
    EXPECT_EQ(ReplaceChar("C:\\a/b\\c", "\\", ""), "C:a/bc");
    EXPECT_EQ(ReplaceChar("Smith & Jones", "&", "and"), "Smith and Jones");
    EXPECT_EQ(ReplaceChar("a/b", "//", ""), "a/b");
    EXPECT_EQ(ReplaceChar("a/b", "", "x"), "a/b");
}

TEST(Strings, CleanSuburbDropsDigitsAndState)
{
    const Case cases[] = {
        {"NORTH BEACH NSW 2060", "NORTH BEACH "},
        {"MOUNT PLEASANT NSW 2519", "MOUNT PLEASANT "},
        {"PERTH WA 6000", "PERTH "},
        {"HILLSIDE NSW", "HILLSIDE NSW"},
        {"NSW", "NSW"},
        {"Hillside nsw 2000", "Hillside nsw "},
        {"HILLSIDE 3000", "HILLSIDE "},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CleanSuburb(c.in), c.out) << c.in.toStdString();
}

TEST(Strings, NumbersAndBlanks)
{
    EXPECT_EQ(FirstDigitPos("UNIT 12"), 6);
    EXPECT_EQ(FirstDigitPos("7 HIGH ST"), 1);
    EXPECT_EQ(FirstDigitPos("HIGH ST"), 0);
    EXPECT_EQ(FirstDigitPos(""), 0);
    EXPECT_EQ(DigitsOnly("(02) 9555-1234"), "0295551234");
    EXPECT_EQ(DigitsOnly("none"), "");

    EXPECT_EQ(PadLeft("12", 10), "        12");
    EXPECT_EQ(PadLeft("12345678901", 10), "12345678901");
    EXPECT_EQ(PadLeft("", 3), "   ");
    const Case unpad[] = {{"        12", "12"}, {"12", "12"}, {"12 ", ""}, {"5 B", "B"}, {"", ""}};
    for (const Case& c : unpad)
        EXPECT_EQ(UnpadNumber(c.in), c.out) << c.in.toStdString();
    EXPECT_EQ(UnpadNumber(PadLeft("12", 10)), "12");

    EXPECT_EQ(TrimSpaces("   "), "");
    EXPECT_EQ(TrimSpaces("  a b  "), "a b");
    EXPECT_EQ(TrimSpaces(" a\t"), "a\t");
    EXPECT_EQ(RemoveSpaces(" 1 2 3 "), "123");
    EXPECT_EQ(RemoveCommas("1,234,567"), "1234567");
    EXPECT_EQ(JoinLines("12 High St\r\nHillside\nNSW\r"), "12 High St Hillside NSW");
}

TEST(Strings, TabsToCsvCarriesEveryFieldATabEnds)
{
    const Case cases[] = {
        {"Name\tSmith, John\tHillside", "Name,\"Smith, John\","},
        {"a\t", "a,"},
        {"no tabs", ""},
        {"say \"hi\"\t\"x, y\"\t\r\t", "say hi,\"x, y\",,"},
        {"\t\t", ",,"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TabsToCsv(c.in), c.out) << c.in.toStdString();
}

TEST(Strings, Months)
{
    const Case cases[] = {
        {"12-JAN-2004", "12-01-2004"},
        {"01 JUNE 2004", "01 06E 2004"},
        {"MAY 5 DEC", "MAY 5 12"}, // the later month of the year decides
        {"12/Jan/2004", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MonthNameToNumber(c.in), c.out) << c.in.toStdString();
    EXPECT_EQ(MonthShortName(QDate(2024, 1, 31)), "Jan");
    EXPECT_EQ(MonthShortName(QDate(2024, 12, 1)), "Dec");
}

TEST(Files, CopyFileToCopiesEveryChunk)
{
    QTemporaryDir dir;
    const QString src = dir.filePath("source.dat");
    const QString dst = dir.filePath("copy.dat");
    for (qsizetype size : {0, 1, 8191, 8192, 8193, 3 * 8192 + 5}) {
        writeFile(src, pattern(size));
        writeFile(dst, QByteArray(40000, 'x')); // a longer file is replaced, not overwritten in part
        CopyFileTo(src, dst);
        EXPECT_EQ(readFile(dst), pattern(size)) << size;
    }

    // Onto a folder, written with either slash at its end, and onto the file itself.
    QDir(dir.path()).mkdir("backup");
    writeFile(src, "contents");
    CopyFileTo(src, dir.filePath("backup") + "\\");
    EXPECT_EQ(readFile(dir.filePath("backup/source.dat")), "contents");
    CopyFileTo(src, dir.filePath("BACKUP/"));
    EXPECT_EQ(QDir(dir.filePath("backup")).entryList(QDir::Files), QStringList {"source.dat"});
    CopyFileTo(src, src);
    EXPECT_EQ(readFile(src), "contents");
}

TEST(Files, CopyFileToReportsEveryFailure)
{
    QTemporaryDir dir;
    const QString src = dir.filePath("source.dat");
    const QString dst = dir.filePath("copy.dat");
    writeFile(src, pattern(20000));
    writeFile(dst, "earlier copy");

    EXPECT_EQ(errorOf([&] { CopyFileTo(dir.filePath("missing.dat"), dst); }),
        "Cannot open file " + dir.filePath("missing.dat"));
    EXPECT_EQ(errorOf([&] { CopyFileTo(src, dir.filePath("no such folder/copy.dat")); }),
        "Cannot create file " + dir.filePath("no such folder/copy.dat"));
    // A read error ends the copy with an error, not as the end of the file.
    EXPECT_EQ(errorOf([&] { CopyFileTo("/proc/self/mem", dst); }), "Cannot read file /proc/self/mem");
    EXPECT_EQ(errorOf([&] { CopyFileTo(src, "/dev/full"); }), "Cannot write file /dev/full");

    // A disk that fills up part-way: the earlier copy stays whole and nothing is left beside it.
    rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 10000;
    setrlimit(RLIMIT_FSIZE, &small);
    const QString error = errorOf([&] { CopyFileTo(src, dst); });
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(error, "Cannot write file " + dst);
    EXPECT_EQ(readFile(dst), "earlier copy");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList {"copy.dat", "source.dat"}));
}

TEST(Files, FileHasAttrNeedsEveryBitOfTheMask)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("file.txt");
    const QString locked = dir.filePath("locked.txt");
    const QString hidden = dir.filePath(".hidden");
    for (const QString& p : {file, locked, hidden})
        writeFile(p, "x");
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const QString missing = dir.filePath("missing");

    const struct {
        QString path;
        quint16 mask;
        bool has;
    } cases[] = {
        {missing, faDirectory, false},
        {missing, 0, true},
        {dir.path(), faDirectory, true},
        {file, faDirectory, false},
        {file, faReadOnly, false},
        {locked, faReadOnly, true},
        {locked, faReadOnly | faDirectory, false},
        {hidden, faHidden, true},
        {file, faHidden, false},
        {file, 0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileHasAttr(c.path, c.mask), c.has) << c.path.toStdString() << " " << c.mask;
}

TEST(Files, ShellOpenStartsProgramsAndOpensDocuments)
{
    QTemporaryDir dir;
    // A program folder deeper than the 80 characters the old buffers held.
    const QString folder = dir.filePath(QString(90, u'p'));
    QDir().mkpath(folder);
    const QString program = folder + "/vaultwick";
    writeFile(program, "#!/bin/sh\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString letter = dir.filePath("Letter.docx");
    writeFile(letter, "x");

    ui::ScriptedPrompts prompts;
    EXPECT_TRUE(ShellOpen(program, "-restore \"my backup.zip\"; rm x", folder, ShellTarget::Program));
    EXPECT_EQ(prompts.started, (QList<QStringList> {{program, "-restore", "my backup.zip;", "rm", "x"}}));
    EXPECT_TRUE(ShellOpen(letter));
    EXPECT_TRUE(ShellOpen("https://example.com/help"));
    // A document on a share that marks every file executable is still opened, never run.
    QFile::setPermissions(letter, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(ShellOpen(letter));
    EXPECT_EQ(prompts.opened, (QStringList {letter, "https://example.com/help", letter}));

    prompts.startSucceeds = false;
    EXPECT_FALSE(ShellOpen(program, {}, {}, ShellTarget::Program));
}
