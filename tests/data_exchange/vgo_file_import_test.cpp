// The valuer-general export file import: the lines kept, one sale per title, and the merge of the file a user
// picks, through the window and its file dialog.
#include "data_exchange/feeds/feed_reading.h"
#include "data_exchange/feeds/feed_state.h"
#include "data_exchange/install.h"
#include "data_exchange/qorva/vgo_download.h"
#include "data_exchange/qorva/vgo_file_import.h"
#include "data_exchange/qorva/vgo_window.h"
#include "feed_lines.h"
#include "platform/ui/scripted_prompts.h"
#include "support/main_fixture.h"
#include "support/temp_root.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <map>

namespace q::data_exchange {
namespace {

using Fields = std::map<int, QString>;

QString exportLine(const Fields& values)
{
    return test::csvFields(60, values);
}

Fields titleSale(const QString& title, const QString& date)
{
    return {{1, QStringLiteral("12")}, {2, QStringLiteral("SMITH")}, {3, QStringLiteral("ST")},
        {4, QStringLiteral("KARRINYUP")}, {7, QStringLiteral("123")}, {10, QStringLiteral("700")}, {12, title},
        {13, QStringLiteral("0")}, {18, QStringLiteral("H")}, {19, QStringLiteral("SMITH, JOHN")},
        {23, QStringLiteral("450000")}, {24, date}, {59, QStringLiteral("D45678 X")}};
}

QList<FeedRecord> records(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLatin1() + "\r\n";
    return splitRecords(bytes, vgoExportLayout());
}

QStringList datesOf(const QList<FeedRecord>& kept)
{
    QStringList dates;
    for (const FeedRecord& r : kept)
        dates.append(r.slot(24));
    return dates;
}

// The export's fields and the download's slots hold one sale in other places; read, they are the same sale.
TEST(VgoExport, AnExportLineAndADownloadRecordOfOneSaleReadAlike)
{
    struct Value {
        int download, exportFile;
        QString text;
    };
    const Value values[] = {{1, 1, "12A"}, {2, 2, "SMITH"}, {3, 3, "ST"}, {4, 4, "KARRINYUP"}, {17, 18, "H"},
        {11, 12, "1234/567"}, {12, 13, "5"}, {9, 10, "812.5"}, {14, 15, "R20"}, {18, 19, "SMITH, JOHN"},
        {19, 20, "SMITH, MARY"}, {27, 27, "300000"}, {32, 31, "250000"}, {37, 35, "BRICK"}, {38, 36, "TILE"},
        {40, 38, "1985"}, {41, 39, "4"}, {42, 40, "1"}, {43, 41, "2"}, {44, 42, "3"}, {48, 46, "5"}, {49, 47, "6"},
        {50, 48, "7"}, {52, 50, "8"}, {53, 51, "9"}, {60, 58, "10"}};
    QStringList slots(66), fields(60);
    for (const Value& v : values) {
        const QString quoted = v.text.contains(u',') ? u'"' + v.text + u'"' : v.text;
        slots[v.download - 1] = quoted;
        fields[v.exportFile - 1] = quoted;
    }
    const QByteArray download = "street_no,street_name\r\n" + slots.join(u',').toLatin1() + "\r\n";
    const VgoSale fromDownload
        = prepareVgoRecord(splitRecords(cleanCopy(download, vgoFeedLayout()).text, vgoFeedLayout()).value(0));
    const VgoSale fromExport = prepareExportRecord(records({fields.join(u',')}).value(0));

    EXPECT_EQ(fromExport.streetNumber, QStringLiteral("5/12A"));
    EXPECT_EQ(fromExport.street, QStringLiteral("SMITH STREET"));
    for (QString VgoSale::*field : {&VgoSale::streetNumber, &VgoSale::street, &VgoSale::suburb, &VgoSale::volume,
             &VgoSale::folio, &VgoSale::landArea, &VgoSale::zoning, &VgoSale::propertyType, &VgoSale::owner1,
             &VgoSale::owner2, &VgoSale::price1, &VgoSale::price2, &VgoSale::walls, &VgoSale::roof, &VgoSale::built,
             &VgoSale::bedrooms, &VgoSale::bathrooms, &VgoSale::ensuite, &VgoSale::dining, &VgoSale::kitchen,
             &VgoSale::family, &VgoSale::games, &VgoSale::laundry, &VgoSale::study, &VgoSale::pool})
        EXPECT_EQ(fromDownload.*field, fromExport.*field) << (fromExport.*field).toStdString();
}

TEST(VgoExport, HeadingSummaryAndEmptyLinesAreDropped)
{
    const QString contents = QStringLiteral("STREET_NO,STREET_NAME,STREET_TYPE\r\n\r\n12,SMITH,ST\r\n"
                                            "(2 rows)\r\nFile saved\nlast,line");
    EXPECT_EQ(exportLines(contents), (QStringList {QStringLiteral("12,SMITH,ST"), QStringLiteral("last,line")}));
    EXPECT_EQ(exportLines(QStringLiteral("STREET_NO,STREET_NAME,\r\n(0 rows)\r\n")), QStringList {});
}

TEST(VgoExport, NeighbouringLinesOfOneTitleKeepTheLatestSale)
{
    struct Case {
        const char* what;
        QList<Fields> lines;
        QStringList kept;
    };
    const QString a = QStringLiteral("1234/567"), b = QStringLiteral("99/1");
    const Case cases[] = {
        {"three sales of one title",
            {titleSale(a, QStringLiteral("01-MAR-2007")), titleSale(a, QStringLiteral("15-JAN-2008")),
                titleSale(a, QStringLiteral("03-FEB-2005"))},
            {QStringLiteral("15-JAN-2008")}},
        {"a title between",
            {titleSale(a, QStringLiteral("01-MAR-2007")), titleSale(b, QStringLiteral("15-JAN-2008")),
                titleSale(a, QStringLiteral("03-FEB-2005"))},
            {QStringLiteral("01-MAR-2007"), QStringLiteral("15-JAN-2008"), QStringLiteral("03-FEB-2005")}},
        {"no title", {titleSale({}, QStringLiteral("01-MAR-2007")), titleSale({}, QStringLiteral("15-JAN-2008"))},
            {QStringLiteral("01-MAR-2007"), QStringLiteral("15-JAN-2008")}},
        {"a date that is none",
            {titleSale(a, QStringLiteral("TBA")), titleSale(a, QStringLiteral("15-JAN-2008")),
                titleSale(a, QStringLiteral("??"))},
            {QStringLiteral("15-JAN-2008")}},
        {"equal dates keep the first",
            {titleSale(a, QStringLiteral("15-JAN-2008")), titleSale(a, QStringLiteral("15-JAN-2008"))},
            {QStringLiteral("15-JAN-2008")}},
    };
    for (const Case& c : cases) {
        QStringList lines;
        for (const Fields& f : c.lines)
            lines.append(exportLine(f));
        EXPECT_EQ(datesOf(latestSalePerTitle(records(lines))), c.kept) << c.what;
    }
    EXPECT_TRUE(latestSalePerTitle({}).isEmpty());
}

struct VgoImportWindow : ::testing::Test {
    test::MainFixture f;
    ui::ScriptedPrompts prompts;
    QTemporaryDir picked;
    const QDateTime now {QDate(2008, 6, 15), QTime(10, 0)};

    VgoImportWindow()
    {
        f.exec(QStringLiteral("INSERT INTO agentid (AGENTID, EXTERNALID) VALUES (0, '12/0')"));
        feedState() = {};
    }
    QString writeExport(const QList<Fields>& lines)
    {
        QStringList text {QStringLiteral("STREET_NO,STREET_NAME,STREET_TYPE,SUBURB")};
        for (const Fields& l : lines)
            text.append(exportLine(l));
        text.append(QStringLiteral("(%1 rows)").arg(lines.size()));
        const QString path = picked.filePath(QStringLiteral("sales export.csv"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.join(QStringLiteral("\r\n")).toLatin1());
        return path;
    }
    void runWindow()
    {
        mainwindow::MainContext c = f.context();
        prompts.dialogs[QStringLiteral("QORVAfileDlg")] = [](QDialog* d) { static_cast<TQORVAfileDlg*>(d)->runLoad(); };
        QORVAfileImport(c);
    }
    QString value(const QString& sql) { return f.db().scalar(sql).toText(); }
    int count(const char* table)
    {
        return int(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInteger());
    }
};

TEST_F(VgoImportWindow, AnOlderSaleGoesToHistoryAndKeepsTheOwnerAndTheStoredTitle)
{
    f.exec(QStringLiteral("INSERT INTO property (ID, NAMEID, NUMBER, STREET, SUBURB, SALE, SOLD) VALUES "
                          "(7, 3, '        12', 'SMITH STREET', 'KARRINYUP', 520000, '2008-05-01')"));
    f.exec(QStringLiteral("INSERT INTO name (NAMEID, ID, \"NAME 1\") VALUES (3, 7, 'BROWN, ANN')"));
    f.exec(QStringLiteral("INSERT INTO title (TID, ID, VOL, FOLIO, LOT0, PDS) VALUES (1, 7, '1234', '567', '88', "
                          "'P1')"));
    Fields older = titleSale(QStringLiteral("1234/567"), QStringLiteral("15-JAN-2008"));
    older[7].clear();
    older[59].clear();
    Fields unknown = titleSale(QStringLiteral("99/1"), QStringLiteral("03-FEB-2008"));
    unknown[1] = QStringLiteral("5/12A");
    unknown[19] = QStringLiteral("JONES, PAT");
    prompts.files = {writeExport({older, unknown})};
    runWindow();

    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages.first().text.contains(QStringLiteral("2 records were read, 2 merged")))
        << prompts.messages.first().text.toStdString();
    EXPECT_TRUE(feedState().DataImported);
    EXPECT_EQ(value(QStringLiteral("SELECT SALE || '|' || SOLD || '|' || SALE1 || '|' || SOLD1 || '|' || ALTERED "
                                   "FROM property WHERE ID = 7")),
        QStringLiteral("520000|2008-05-01|450000|2008-01-15|1"));
    EXPECT_EQ(
        value(QStringLiteral("SELECT N.\"NAME 1\" FROM name N, property P WHERE P.ID = 7 AND P.NAMEID = N.NAMEID")),
        QStringLiteral("BROWN, ANN"));
    EXPECT_EQ(value(QStringLiteral("SELECT LOT0 || '|' || PDS FROM title WHERE ID = 7")), QStringLiteral("88|P1"));
    // "5/12A" is unit 5 of number 12A, never unit 1 of 12.
    EXPECT_EQ(value(QStringLiteral("SELECT UNIT || '|' || NUMBER || '|' || SOLD FROM property WHERE ID = 8")),
        QStringLiteral("         5|       12A|2008-02-03"));
    EXPECT_EQ(value(QStringLiteral("SELECT VOL || '|' || FOLIO || '|' || LOT0 || '|' || PDS FROM title WHERE ID = 8")),
        QStringLiteral("99|1|123|D45678"));

    // The copy lies in the data root under a safe name; picking it again reads it in place.
    const QString copy = f.root.path(QStringLiteral("export_12_0.txt"));
    ASSERT_TRUE(QFile::exists(copy));
    prompts.files = {copy};
    prompts.messages.clear();
    runWindow();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages.first().text.contains(QStringLiteral("2 records were read, 2 merged")))
        << prompts.messages.first().text.toStdString();
    EXPECT_EQ(count("property"), 2);
    EXPECT_EQ(count("title"), 2);
    EXPECT_EQ(count("name"), 2);
    EXPECT_EQ(QFile(copy).size(), QFile(picked.filePath(QStringLiteral("sales export.csv"))).size());
}

TEST_F(VgoImportWindow, CancellingTheFileDialogImportsNothing)
{
    prompts.files = {QString()};
    runWindow();
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_FALSE(feedState().DataImported);
    EXPECT_EQ(count("property"), 0);
}

TEST_F(VgoImportWindow, AFileThatCannotBeReadIsSaidSoAndImportsNothing)
{
    prompts.files = {picked.filePath(QStringLiteral("gone.csv"))};
    runWindow();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages.first().text,
        QStringLiteral("The file could not be copied. Please copy the file to you C drive and try again."));
    EXPECT_FALSE(feedState().DataImported);
    EXPECT_EQ(count("property"), 0);
}

TEST_F(VgoImportWindow, ARecordThatCannotBeReadIsCountedAndTheRestMerged)
{
    Fields bad = titleSale(QStringLiteral("1/1"), QStringLiteral("15-JAN-2008"));
    bad[23] = QStringLiteral("45O000");
    prompts.files = {writeExport({bad, titleSale(QStringLiteral("2/2"), QStringLiteral("15-JAN-2008"))})};
    runWindow();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages.first().text.contains(QStringLiteral("1 record could not be merged")))
        << prompts.messages.first().text.toStdString();
    EXPECT_EQ(count("property"), 1);
    EXPECT_EQ(count("title"), 1);
}

} // namespace
} // namespace q::data_exchange
