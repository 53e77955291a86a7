// Whole text imports through real files: what a spreadsheet's file adds, matches and skips, what a line that
// cannot be imported leaves, what an unmapped column leaves alone, and what a file that is no text file gives.
#include "data_exchange/feeds/feed_run.h"
#include "text_import_fixture.h"

#include <QDir>

namespace q::test {
namespace {

using data_exchange::FeedRun;

struct TextImportRun : TextImportFixture { };

TEST_F(TextImportRun, ASpreadsheetFileAddsEachPropertyOnceWhateverItsLineEnds)
{
    columns({{1, "Number"}, {2, "Street"}, {3, "Suburb"}});
    const QList<QByteArray> lines {"12,SMITH ST,KARRINYUP", "\"3/5\",Lake View Rd,Karrinyup"};
    struct Variant {
        const char* what;
        QByteArray end;
        bool lastEnd;
        QByteArray bom;
    } variants[] = {
        {"CR LF with a byte-order mark", "\r\n", true, "\xEF\xBB\xBF"},
        {"CR LF", "\r\n", true, {}},
        {"LF", "\n", true, {}},
        {"LF, the last line unended", "\n", false, {}},
    };
    for (const Variant& v : variants) {
        write(lines, v.end, v.lastEnd, v.bom);
        const FeedRun r = run();
        EXPECT_EQ(r.read, 2) << v.what;
        EXPECT_EQ(r.applied, 2) << v.what;
        EXPECT_TRUE(r.ok()) << v.what << r.summary().toStdString();
    }
    // The first run added both; the others found them again.
    EXPECT_EQ(count("property"), 2);
    EXPECT_EQ(count("name"), 2);
    const QString where = QStringLiteral("ID = 2");
    EXPECT_EQ(text("property", "UNIT", where), "         3");
    EXPECT_EQ(text("property", "NUMBER", where), "         5");
    EXPECT_EQ(text("property", "STREET", where), "LAKE VIEW ROAD");
    EXPECT_EQ(text("property", "SUBURB", where), "KARRINYUP");
    EXPECT_EQ(field("property", "NAMEID", where).toInteger(), 2);
    EXPECT_EQ(field("name", "ID", "NAMEID = 2").toInteger(), 2);
    for (const char* table : {"title", "admin", "notes", "activity"})
        EXPECT_EQ(count(table, where), 1) << table;
    EXPECT_EQ(count("personal", "NAMEID = 2"), 1);
    EXPECT_EQ(count("buyer"), 0); // a suburb, no budget: no buyer
    EXPECT_TRUE(field("property", "PRICELOW", where).isNull()); // no price column
    EXPECT_EQ(QFile::exists(programDir.filePath("import conflicts.txt")), true);
    QFile conflicts(programDir.filePath("import conflicts.txt"));
    ASSERT_TRUE(conflicts.open(QIODevice::ReadOnly));
    EXPECT_EQ(conflicts.readAll(), "Contact\tOther Rep responsible\r\n");
}

TEST_F(TextImportRun, ASpreadsheetsUnicodeTextImportsTabSeparated)
{
    settings.separator = u'\t';
    const QString unicode
        = QStringLiteral("Number\tStreet\tSuburb\tZoning\r\n12\t\"Smith St\"\tKarrinyup\tR\u00e920\r\n");
    QFile f(settings.path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xFF\xFE");
    f.write(reinterpret_cast<const char*>(unicode.utf16()), unicode.size() * 2);
    f.close();
    columns({{1, "Number"}, {2, "Street"}, {3, "Suburb"}, {79, "Zoning"}});
    const FeedRun r = run();
    EXPECT_EQ(r.applied, 1) << r.summary().toStdString();
    EXPECT_EQ(text("property", "STREET"), "SMITH STREET");
    EXPECT_EQ(text("property", "ZONING"), "R20");
}

TEST_F(TextImportRun, MatchesEveryPropertyAtTheAddressByItsSuburbAndSkipsTheUnknown)
{
    property(10, 100, "12", "SMITH STREET", "SCARBOROUGH");
    property(11, 101, "12", "Smith Street", "Karrinyup WA 6020");
    settings.addRecords = false;
    columns({{1, "Number"}, {2, "Street"}, {3, "Suburb"}, {79, "Zoning"}});
    const FeedRun r = import({"12,SMITH ST,KARRINYUP,R20", "14,SMITH ST,KARRINYUP,R40", ",,KARRINYUP,R60"});
    EXPECT_EQ(r.read, 3);
    EXPECT_EQ(r.applied, 1);
    EXPECT_EQ(r.skipped, 2);
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r.summary().contains("2 records were skipped: no property has their address"))
        << r.summary().toStdString();
    EXPECT_EQ(text("property", "ZONING", "ID = 11"), "R20");
    EXPECT_TRUE(field("property", "ZONING", "ID = 10").isNull());
    EXPECT_EQ(count("property"), 2);
    EXPECT_EQ(count("title"), 1);
}

TEST_F(TextImportRun, ALineThatCannotBeImportedLeavesNothingAndTheRunGoesOn)
{
    columns({{1, "Number"}, {2, "Street"}, {3, "Suburb"}, {38, "List price"}, {42, "Listed"}});
    write({"1,ONE ST,KARRINYUP,400000,1/06/2008", "2,TWO ST,KARRINYUP,410000,31/31/2008",
        "3,THREE ST,KARRINYUP,420000,3/06/2008", "4,\"FOUR ST,KARRINYUP"});
    int range = -1;
    QStringList steps;
    const FeedRun r = run({{}, [&](int n) { range = n; }, [&](const QString& line) { steps.append(line); }});
    EXPECT_EQ(range, 4);
    EXPECT_EQ(steps, QStringList({"1 ONE STREET KARRINYUP", "2 TWO STREET KARRINYUP", "3 THREE STREET KARRINYUP", ""}));
    EXPECT_EQ(r.read, 4);
    EXPECT_EQ(r.applied, 2);
    EXPECT_EQ(r.failed, 2);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.firstError, "Line 3: \"31/31/2008\" in \"Listed\" is no date of the form dd/mm/yyyy.");
    EXPECT_TRUE(r.summary().contains("2 records could not be merged")) << r.summary().toStdString();
    EXPECT_EQ(count("property"), 2);
    EXPECT_EQ(count("property", "STREET = 'TWO STREET'"), 0);
    EXPECT_EQ(count("name"), 2);
    EXPECT_EQ(count("title"), 2);
    EXPECT_EQ(field("property", "LISTED", "STREET = 'THREE STREET'").toDate(), QDate(2008, 6, 3));
}

TEST_F(TextImportRun, AnUnmappedColumnChangesNothingAndAFedEmptyOneClearsWhatAlwaysFollowsIt)
{
    property(10, 100, "12", "SMITH STREET");
    person(100, 10, "SMITH, JOHN");
    exec("UPDATE property SET PRICELOW = 300000, PRICEHIGH = 350000, STYLE = NULL, BED = '3' WHERE ID = 10");
    exec("UPDATE name SET HOME = '9444 1111', EMAIL = 'john@example.com' WHERE NAMEID = 100");
    exec("INSERT INTO mailaddr (NAMEID, FULLNAMES, ADDRESS, SUBURB) VALUES (100, 'Mr J Smith', 'PO Box 1', 'PERTH')");
    exec("INSERT INTO admin (ID, PROPDES) VALUES (10, 'Three bedrooms')");
    exec("INSERT INTO notes (ID, \"PROPERTY NOTES\") VALUES (10, 'Three bedrooms')");
    exec("INSERT INTO personal (NAMEID, NOTES) VALUES (100, 'Call after five')");
    exec("INSERT INTO buyer (NAMEID, SUBURB0) VALUES (100, 'HAMERSLEY')");
    exec("INSERT INTO sett (ID, \"SECTION 32\") VALUES (10, 1)");

    // Only the address and the zoning are fed: the owner's names, the price range, the description and the rest
    // are not, and stay.
    columns({{1, "Number"}, {2, "Street"}, {3, "Suburb"}, {79, "Zoning"}, {52, "Settlement"}});
    ASSERT_TRUE(import({"12,SMITH ST,KARRINYUP,R20,1/12/2008"}).ok());
    EXPECT_EQ(field("property", "PRICELOW", "ID = 10").toMoney(), Money::whole(300000));
    EXPECT_EQ(text("property", "BED", "ID = 10"), "3");
    EXPECT_TRUE(field("property", "STYLE", "ID = 10").isNull());
    EXPECT_EQ(text("name", "HOME", "NAMEID = 100"), "9444 1111");
    EXPECT_EQ(text("name", "EMAIL", "NAMEID = 100"), "john@example.com");
    EXPECT_EQ(text("mailaddr", "ADDRESS", "NAMEID = 100"), "PO Box 1");
    EXPECT_EQ(text("admin", "PROPDES", "ID = 10"), "Three bedrooms");
    EXPECT_EQ(text("notes", "PROPERTY NOTES", "ID = 10"), "Three bedrooms");
    EXPECT_EQ(text("personal", "NOTES", "NAMEID = 100"), "Call after five");
    EXPECT_EQ(text("buyer", "SUBURB0", "NAMEID = 100"), "HAMERSLEY");
    EXPECT_TRUE(field("sett", "SECTION 32", "ID = 10").toBool());
    EXPECT_EQ(text("property", "ZONING", "ID = 10"), "R20");

    // Fed but empty, the columns that are always written clear their fields; the others leave them.
    columns({{1, "Number"}, {2, "Street"}, {3, "Suburb"}, {68, "Description"}, {32, "Comments"}, {34, "Suburb 1"},
        {20, "Home"}, {5, "Surname"}, {6, "First name"}, {38, "List price"}, {69, "Style"}});
    ASSERT_TRUE(import({"12,SMITH ST,KARRINYUP,,,,,SMITH,JOHN,,H"}).ok());
    EXPECT_TRUE(field("admin", "PROPDES", "ID = 10").isNull());
    EXPECT_TRUE(field("personal", "NOTES", "NAMEID = 100").isNull());
    EXPECT_EQ(text("buyer", "SUBURB0", "NAMEID = 100"), "HAMERSLEY"); // a line with a suburb is no buyer's
    EXPECT_TRUE(field("name", "HOME", "NAMEID = 100").isNull());
    EXPECT_EQ(text("name", "EMAIL", "NAMEID = 100"), "john@example.com");
    EXPECT_EQ(field("property", "PRICELOW", "ID = 10").toMoney(), Money());
    EXPECT_EQ(text("property", "STYLE", "ID = 10"), "HOUSE");
    EXPECT_EQ(count("name"), 1); // the owner was found by his names
}

TEST_F(TextImportRun, AFileThatCannotBeReadIsAFailureOfTheRun)
{
    columns({{1, "Number"}, {2, "Street"}});
    settings.path = programDir.filePath("missing.csv");
    FeedRun r = run();
    EXPECT_FALSE(r.ok());
    ASSERT_EQ(r.failures.size(), 1);
    EXPECT_TRUE(r.failures[0].contains("does not exist"));

    settings.path = programDir.filePath("workbook.xlsx");
    QFile f(settings.path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("PK\x03\x04\x14\0\x06\0", 8));
    f.close();
    r = run();
    ASSERT_EQ(r.failures.size(), 1);
    EXPECT_TRUE(r.failures[0].contains("is not a text file")) << r.failures[0].toStdString();
    EXPECT_EQ(count("property"), 0);

    settings.mapping[3] = 450;
    settings.path = programDir.filePath("import.csv");
    r = import({"12,SMITH ST"});
    ASSERT_EQ(r.failures.size(), 1);
    EXPECT_TRUE(r.failures[0].contains("column 450")) << r.failures[0].toStdString();
    EXPECT_EQ(count("property"), 0);

    // A quote the heading never closes swallows every line after it: nothing is imported, and the run says why.
    columns({{1, "Number"}, {2, "\"Street"}});
    r = import({"12,SMITH ST", "14,JONES ST"});
    EXPECT_FALSE(r.ok());
    ASSERT_EQ(r.failures.size(), 1);
    EXPECT_EQ(r.failures[0], "The double quote opened in line 1 is never closed.");
    EXPECT_EQ(count("property"), 0);
}

} // namespace
} // namespace q::test
