// The text import's reading of a file into lines and columns, and the preparation of a line: price ranges, dates
// in each format and the Relist format, codes, the budget, the address with its street type.
#include "data_exchange/text_import/line_values.h"
#include "data_exchange/text_import/text_reader.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"

#include <gtest/gtest.h>

namespace q::test {
namespace {

using namespace data_exchange;

QList<QStringList> lines(const QByteArray& bytes, QChar separator = u',', QStringList* failures = nullptr)
{
    ImportFileReader r;
    EXPECT_TRUE(r.openBytes(bytes, separator)) << r.error().toStdString();
    QList<QStringList> out;
    ImportLine line;
    while (r.next(line)) {
        out.append(line.columns);
        if (failures)
            failures->append(line.failure);
    }
    return out;
}

// Text as a spreadsheet's "Unicode text" saves it: UTF-16, little-endian, with its byte-order mark.
QByteArray utf16(const char16_t* text)
{
    const QString s = QString::fromUtf16(text);
    return QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
}

TEST(TextImportReader, CutsLinesAndColumnsAsASpreadsheetWritesThem)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        QChar separator;
        QList<QStringList> expected;
    } cases[] = {
        {"LF", "a,b\n1,2\n", u',', {{"A", "B"}, {"1", "2"}}},
        {"CR LF", "a,b\r\n1,2\r\n", u',', {{"A", "B"}, {"1", "2"}}},
        {"no line end at the end", "a,b\r\n1,2", u',', {{"A", "B"}, {"1", "2"}}},
        {"UTF-8 byte-order mark",
            "\xEF\xBB\xBF"
            "a,b\r\n1,2\r\n",
            u',', {{"A", "B"}, {"1", "2"}}},
        {"UTF-16 byte-order mark", utf16(u"a\tb\r\n1\t\u00e92"), u'\t', {{"A", "B"}, {"1", "2"}}},
        {"quoted comma and line break", "h\n\"12, Smith\r\nSt\",x\n", u',', {{"H"}, {"12 SMITH,ST", "X"}}},
        {"quotes do not protect a tab", "h\n\"a\tb\"\n", u'\t', {{"H"}, {"A", "B"}}},
        {"dropped characters", "h\n$450'000 (50%) O\xE9N @x\n", u',', {{"H"}, {"450000 50 ON @X"}}},
        {"empty columns kept", "h\n,,3\n", u',', {{"H"}, {"", "", "3"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lines(c.bytes, c.separator), c.expected) << c.what;
}

TEST(TextImportReader, KeepsColumnsUpTo399AndTextUpTo255)
{
    QByteArray line;
    for (int i = 0; i <= 400; ++i)
        line += QByteArray::number(i) + ',';
    line += QByteArray(300, 'x');
    const QList<QStringList> read = lines("h\n" + line + "\n");
    ASSERT_EQ(read.size(), 2);
    ASSERT_EQ(read[1].size(), 400);
    EXPECT_EQ(read[1][399], "399");

    const QList<QStringList> longText = lines("h\n" + QByteArray(300, 'y') + "\n");
    EXPECT_EQ(longText[1][0].size(), 255);
}

TEST(TextImportReader, CountsTheDataLinesAndNamesWhatItCannotRead)
{
    ImportFileReader r;
    ASSERT_TRUE(r.openBytes("h\n\"a\nb\"\nc", u','));
    EXPECT_EQ(r.dataLineCount(), 2);
    ASSERT_TRUE(r.openBytes("h\n", u','));
    EXPECT_EQ(r.dataLineCount(), 0);

    EXPECT_FALSE(r.openBytes(QByteArray("PK\x03\x04\0\0binary", 12), u','));
    EXPECT_TRUE(r.error().contains("binary data")) << r.error().toStdString();

    QStringList failures;
    const QList<QStringList> read = lines("h\n1,\"never closed\n2,3\n", u',', &failures);
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(failures[1], "The double quote opened in line 2 is never closed.");

    failures.clear();
    lines("h\n" + QByteArray(LongestImportLine + 10, 'z') + "\n1,2\n", u',', &failures);
    ASSERT_EQ(failures.size(), 3);
    EXPECT_TRUE(failures[1].startsWith("Line 2 is longer than 1,000,000 characters")) << failures[1].toStdString();
    EXPECT_TRUE(failures[2].isEmpty());

    EXPECT_FALSE(r.open("/nonexistent/import.csv", u','));
    EXPECT_TRUE(r.error().contains("does not exist"));
}

// A line whose columns feed the fields given, in that order.
struct Prepared {
    ImportColumns columns;
    LineValues values;
};
Prepared prepared(std::initializer_list<std::pair<int, const char*>> fields, int format = DdMmYyyy)
{
    ImportMapping m = unmappedFields();
    ImportLine line;
    line.number = 2;
    int column = 0;
    for (const auto& [f, value] : fields) {
        m[f] = column++;
        line.columns.append(QString::fromLatin1(value));
    }
    ImportColumns columns(m);
    LineValues v = prepareLine(line, columns, format);
    return {std::move(columns), std::move(v)};
}

TEST(TextImportLines, SplitsPriceRangesAndWritesOutCodes)
{
    struct Case {
        std::initializer_list<std::pair<int, const char*>> fields;
        int field;
        QString value, low, high;
    } cases[] = {
        {{{38, "350000-380000"}}, 38, "", "350000", "380000"},
        {{{38, "350000"}}, 38, "350000", "0", "0"},
        // An asking price range stands at its high end; the list price stays.
        {{{38, "340000"}, {44, "300000 - 320000"}}, 44, "320000", "300000", "320000"},
        {{{38, "340000"}, {44, "300000 - 320000"}}, 38, "340000", "300000", "320000"},
        {{{82, "300000 - 320000"}}, 82, "320000", "0", "0"},
        {{{83, "300000 - 320000"}}, 83, "300000", "0", "0"},
        {{{84, "300000-320000"}}, 84, "320000", "0", "0"},
        {{{69, "H"}}, 69, "HOUSE", "0", "0"},
        {{{69, "L"}}, 69, "VACANT LAND", "0", "0"},
        {{{69, "HOUSE"}}, 69, "HOUSE", "0", "0"},
        {{{81, "W"}}, 81, "WITHDRAWN FROM SALE", "0", "0"},
        {{{81, "P"}}, 81, "CONTACT", "0", "0"},
        {{{30, "350000 - 400000"}}, 30, "350000", "0", "0"},
        {{{30, "350000-400000"}}, 30, "350000", "0", "0"},
    };
    for (const Case& c : cases) {
        const Prepared p = prepared(c.fields);
        EXPECT_EQ(p.values.value(c.field), c.value) << c.field;
        EXPECT_EQ(p.values.low, c.low) << c.field;
        EXPECT_EQ(p.values.high, c.high) << c.field;
    }
}

TEST(TextImportLines, ReadsDatesInTheChosenFormat)
{
    FixedClock clock(QDateTime(QDate(2008, 7, 1), QTime(9, 0)));
    setClock(&clock);
    struct Case {
        QString text;
        int format;
        QDate date;
    } cases[] = {
        {"5/11/2004", DdMmYyyy, {2004, 11, 5}},
        {" 05/11/04 ", DdMmYy, {2004, 11, 5}},
        {"5/11/2004", MmDdYyyy, {2004, 5, 11}},
        {"2004/11/05", YyyyMmDd, {2004, 11, 5}},
        {"04/11/05", YyMmDd, {2004, 11, 5}},
        // Two-digit years fall between 1958 and 2057.
        {"1/1/58", DdMmYy, {1958, 1, 1}},
        {"1/1/57", DdMmYy, {2057, 1, 1}},
        {"31/02/2004", DdMmYyyy, {}},
        {"5-11-2004", DdMmYyyy, {}},
        {"5/11", DdMmYyyy, {}},
        {"TBA", DdMmYyyy, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readImportDate(c.text, c.format), c.date) << c.text.toStdString();

    struct Relist {
        QString text, rewritten;
    } relist[] = {
        {"990512", "1999/05/12"},
        {"A01225", "2000/12/25"},
        {"A10301", "2001/03/01"},
        {"991332", ""},
        {"1999/05/12", ""},
        {"", ""},
    };
    for (const Relist& r : relist)
        EXPECT_EQ(relistDate(r.text), r.rewritten) << r.text.toStdString();

    const Prepared p = prepared({{42, "990512"}, {49, "2008/01/01"}}, RelistFormat);
    EXPECT_EQ(p.values.date(42), QDate(1999, 5, 12));
    EXPECT_FALSE(p.values.given(49));
    setClock(nullptr);
}

TEST(TextImportLines, RefusesANumberOrDateItCannotReadNamingLineAndColumn)
{
    ImportMapping m = unmappedFields();
    m[48] = 1;
    ImportColumns columns(m);
    columns.setHeading({"STREET", "SALE PRICE"});
    ImportLine line;
    line.number = 7;
    line.columns = QStringList {"SMITH ST", "FOUR HUNDRED"};
    const LineValues v = prepareLine(line, columns, DdMmYyyy);
    try {
        (void)v.number(48);
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), "Line 7: \"FOUR HUNDRED\" in \"Sale Price\" is no number.");
    }
    EXPECT_FALSE(v.number(49).has_value()); // not fed: empty, no error

    m[48] = 400; // the column that is never filled
    EXPECT_NO_THROW(ImportColumns {m});
    m[48] = -1;
    EXPECT_THROW(ImportColumns {m}, Error);
    m[48] = 400 + 1;
    EXPECT_THROW(ImportColumns {m}, Error);
}

TEST(TextImportLines, BuildsTheAddressWithTheImportsOwnStreetTypes)
{
    struct Case {
        std::initializer_list<std::pair<int, const char*>> fields;
        LineAddress address;
    } cases[] = {
        {{{4, "3/22 GEORGE ST"}, {3, "PERTH"}}, {"3", "22", "GEORGE STREET", "PERTH"}},
        {{{4, "LOT 12 SMITH RD"}}, {"", "Lot 12", "SMITH ROAD", ""}},
        {{{4, "12 CHARLOTTE ST"}}, {"", "12", "CHARLOTTE STREET", ""}},
        {{{4, "5 ST GEORGES TCE"}}, {"", "5", "ST GEORGES TERRACE", ""}},
        {{{4, "7 THE  ESP"}}, {"", "7", "THE ESPLANADE", ""}},
        {{{0, "2"}, {1, "14"}, {2, "BROADWAY"}}, {"2", "14", "BROADWAY", ""}},
        {{{1, "14"}, {2, "ESP"}}, {"", "14", "ESPLANADE", ""}},
        {{{1, "4/9"}, {2, "HAY WK"}}, {"4", "9", "HAY WALKWAY", ""}},
        {{{2, "LAKE CCT"}, {73, "812"}}, {"", "812", "LAKE CIRCUT", ""}},
        {{{1, "9"}}, {"", "9", "", ""}},
    };
    for (const Case& c : cases) {
        const LineAddress a = prepared(c.fields).values.address;
        EXPECT_EQ(a.unit, c.address.unit) << c.address.street.toStdString();
        EXPECT_EQ(a.number, c.address.number) << c.address.street.toStdString();
        EXPECT_EQ(a.street, c.address.street);
        EXPECT_EQ(a.suburb, c.address.suburb);
    }
    EXPECT_EQ(ExpandImportStreetType("PL"), "PLACE");
    EXPECT_EQ(ExpandImportStreetType("ENT"), "ENTERANCE");
    EXPECT_EQ(ExpandImportStreetType("TWY"), "TOOLWAY");
    EXPECT_EQ(ExpandImportStreetType("st"), "st");
    EXPECT_EQ(ExpandImportStreetType("BRAE"), "BRAE");
}

} // namespace
} // namespace q::test
