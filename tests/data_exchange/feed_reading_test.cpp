// The feed reader on small files: the clean copy, the field split, and the settings of each feed.
#include "data_exchange/feeds/feed_reading.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using namespace q::data_exchange;

// The first `count` slots of every record, joined by "|".
QStringList slotsOf(const QList<FeedRecord>& records, int count)
{
    QStringList out;
    for (const FeedRecord& r : records) {
        QStringList values;
        for (int k = 1; k <= count; ++k)
            values.append(r.slot(k));
        out.append(values.join(u'|'));
    }
    return out;
}

QList<FeedRecord> read(const QByteArray& raw, const FeedLayout& layout, FeedWalk walk = FeedWalk::Processing)
{
    return splitRecords(cleanCopy(raw, layout).text, layout, walk);
}

TEST(FeedReading, ListingFeedKeepsQuotedCommasDropsDoubledQuotesAndSkipsShortLines)
{
    const QByteArray raw = "LISTNO,DATE,PRICE\r\n"
                           "1,\"SMITH, JOHN\",abc\r\n"
                           "2,O\"\"BRIEN, x $y \r\n"
                           "lonely\r\n"
                           "3,\"AB\r\nCD\",9\r\n";
    const CleanCopy clean = cleanCopy(raw, listingFeedLayout());
    EXPECT_EQ(clean.lines, 6);
    EXPECT_EQ(clean.text,
        QByteArray("LISTNO,DATE,PRICE\r\n1,\"SMITH, JOHN\",abc\r\n2,OBRIEN, x y \r\nlonely\r\n3,\"AB\r\nCD\",9\r\n"));
    const QList<FeedRecord> records = splitRecords(clean.text, listingFeedLayout());
    EXPECT_EQ(slotsOf(records, 3), QStringList({"1|SMITH, JOHN|ABC", "2|OBRIEN|X Y", "3|AB CD|9"}));
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[0].line(), 2);
    EXPECT_EQ(records[2].line(), 5);
    EXPECT_EQ(records[0].size(), 100);
    EXPECT_EQ(records[0].fields(), 3);
    EXPECT_EQ(records[0].slot(0), QString());
    EXPECT_EQ(records[0].slot(101), QString());
}

TEST(FeedReading, EveryLineEndAndAMissingLastOneGiveTheSameRecords)
{
    const QStringList expected = {"1|A|B", "2|C|D"};
    for (const QByteArray& raw : {QByteArray("H\r\n1,a,b\r\n2,c,d\r\n"), QByteArray("H\n1,a,b\n2,c,d\n"),
             QByteArray("H\r1,a,b\r2,c,d"), QByteArray("H\r\n1,a,b\r\n2,c,d"), QByteArray("H\n1,a,b\r\n2,c,d\n")})
        for (const FeedLayout& layout : {listingFeedLayout(), vgoFeedLayout(), ownershipFeedLayout(),
                 kvxOwnershipLayout(), phoneFileLayout(), vgoExportLayout()})
            EXPECT_EQ(slotsOf(read(raw, layout), 3), expected) << raw.toStdString();
}

TEST(FeedReading, AQuotedLastFieldEndsItsLine)
{
    // It used to take the line end with it and swallow the next record.
    const QByteArray raw = "H\r\n1,2,\"SMITH, JOHN\"\r\n3,4,\"X\"";
    for (const FeedLayout& layout : {listingFeedLayout(), kvxOwnershipLayout()})
        EXPECT_EQ(slotsOf(read(raw, layout), 3), QStringList({"1|2|SMITH, JOHN", "3|4|X"}));
}

TEST(FeedReading, SlotsKeepTheirCaseOrWidthAsTheFeedSays)
{
    QByteArray line = "1";
    for (int k = 2; k <= 24; ++k)
        line += ",Ab" + QByteArray::number(k);
    const FeedRecord listing = read("H\r\n" + line + "\r\n", listingFeedLayout()).value(0);
    EXPECT_EQ(listing.slot(19), QStringLiteral("AB19"));
    EXPECT_EQ(listing.slot(20), QStringLiteral("Ab20"));
    EXPECT_EQ(listing.slot(21), QStringLiteral("Ab21"));
    EXPECT_EQ(listing.slot(22), QStringLiteral("AB22"));
    EXPECT_EQ(listing.slot(24), QStringLiteral("Ab24"));

    const QByteArray longField(120, 'x');
    EXPECT_EQ(read("H\r\n1," + longField + "\r\n", vgoFeedLayout()).value(0).slot(2), QString(80, u'X'));
    EXPECT_EQ(read("H\r\n1," + longField + "\r\n", ownershipFeedLayout()).value(0).slot(2), QString(100, u'X'));
    EXPECT_EQ(read("H\r\n1," + longField + "\r\n", listingFeedLayout()).value(0).slot(2), QString(120, u'X'));

    // Fields beyond the last slot are counted and dropped.
    QByteArray wide = "1";
    for (int k = 2; k <= 70; ++k)
        wide += "," + QByteArray::number(k);
    const FeedRecord vgo = read("H\r\n" + wide + "\r\n", vgoFeedLayout()).value(0);
    EXPECT_EQ(vgo.size(), 66);
    EXPECT_EQ(vgo.fields(), 70);
    EXPECT_EQ(vgo.slot(66), QStringLiteral("66"));
    EXPECT_EQ(vgo.slot(67), QString());
}

TEST(FeedReading, DerivedValuesGoIntoTheRecordsSlots)
{
    FeedRecord r = read("H\r\n1,2\r\n", listingFeedLayout()).value(0);
    r.setSlot(52, QStringLiteral("450000"));
    r.setSlot(2, QStringLiteral("two"));
    r.setSlot(101, QStringLiteral("lost"));
    EXPECT_EQ(r.slot(52), QStringLiteral("450000"));
    EXPECT_EQ(r.slot(2), QStringLiteral("two"));
    EXPECT_EQ(r.slot(51), QString());
    EXPECT_EQ(r.slot(101), QString());
}

TEST(FeedReading, OnlyTheListingAndKvxOwnershipFeedsTrimTheirSlots)
{
    const QByteArray raw = "H\r\n a , b \r\n";
    EXPECT_EQ(slotsOf(read(raw, listingFeedLayout()), 2), QStringList({"A|B"}));
    EXPECT_EQ(slotsOf(read(raw, kvxOwnershipLayout()), 2), QStringList({"A|B"}));
    EXPECT_EQ(slotsOf(read(raw, vgoFeedLayout()), 2), QStringList({" A | B "}));
    EXPECT_EQ(slotsOf(read(raw, ownershipFeedLayout()), 2), QStringList({" A | B "}));
}

TEST(FeedReading, ToggledQuotesCarryOverALineEndUnlessTheWalkEndsThem)
{
    // An odd quote on line 3, closed by another on line 5.
    const QByteArray raw = "H\r\n1,\"a,b\",c\r\n2,b,\"open,x\r\n3,y,z\r\n4,w\",v\r\n5,u,t\r\n";
    // The ownership feed's processing walk turns quoting off at each line end and drops the open field.
    EXPECT_EQ(slotsOf(read(raw, ownershipFeedLayout()), 3), QStringList({"1|A,B|C", "2|B|", "3|Y|Z", "5|U|T"}));
    // Its date walk keeps quoting on into the next lines.
    EXPECT_EQ(slotsOf(read(raw, ownershipFeedLayout(), FeedWalk::Dates), 3),
        QStringList({"1|A,B|C", "2|B|", "4,W|V|", "5|U|T"}));
    // The valuer-general feed keeps the open field going on as well.
    EXPECT_EQ(slotsOf(read(raw, vgoFeedLayout()), 3), QStringList({"1|A,B|C", "2|B|", "OPEN,X3,Y,Z4,W|V|", "5|U|T"}));
}

TEST(FeedReading, OwnershipWalksDifferInTheTagCharacters)
{
    const QByteArray raw = "H\r\n1,\"SMITH, JOHN<BR>SMITH, MARY\",H 9000<BR>M 0400\r\n";
    const FeedLayout layout = ownershipFeedLayout();
    EXPECT_EQ(slotsOf(read(raw, layout), 3), QStringList({"1|SMITH, JOHN<BR>SMITH, MARY|H 9000<BR>M 0400"}));
    EXPECT_EQ(
        slotsOf(read(raw, layout, FeedWalk::Dates), 3), QStringList({"1|SMITH, JOHNBRSMITH, MARY|H 9000BRM 0400"}));
    const FeedLayout kvx = kvxOwnershipLayout();
    EXPECT_EQ(slotsOf(read(raw, kvx), 3), QStringList({"1|SMITH, JOHN<BR>SMITH, MARY|H 9000<BR>M 0400"}));
    EXPECT_EQ(slotsOf(read(raw, kvx, FeedWalk::Photos), 3), QStringList({"1|SMITH, JOHNBRSMITH, MARY|H 9000BRM 0400"}));
}

TEST(FeedReading, TheKvxOwnershipCleanCopyEndsEveryLineInAComma)
{
    const CleanCopy clean = cleanCopy("H\r\n1,\"A, B\"\n2,x", kvxOwnershipLayout());
    EXPECT_EQ(clean.text, QByteArray("H,\r\n1,\"A, B\",\r\n2,x,\r\n"));
    EXPECT_EQ(clean.lines, 3);
}

// A KVX record: 81 fields, each in quotes.
QByteArray kvxRecord(const QList<QByteArray>& first)
{
    QList<QByteArray> fields = first;
    while (fields.size() < 81)
        fields.append("f" + QByteArray::number(fields.size() + 1));
    QByteArray out;
    for (const QByteArray& f : fields)
        out += (out.isEmpty() ? "\"" : ",\"") + f + "\"";
    return out;
}

TEST(FeedReading, KvxRecordsAreEightyOneQuotedFieldsWhateverTheLineEnds)
{
    QByteArray second = kvxRecord({"2", "450K", "x"});
    second.insert(40, "\r\n"); // a record split over lines
    second.insert(10, "\n");
    QByteArray first = kvxRecord({"1", "$450,000"});
    first.replace("\"f14\"", "\"Line one<br>line two<b>bold</b>, <big> ok\"");
    first.replace("\"f24\"", "\"Sat 10-11am\"");
    first.replace("\"f20\"", "\"\"");
    const QByteArray raw = first + "\r\n" + second + "\r\n\"3\",\"cut off";
    const CleanCopy clean = cleanCopy(raw, kvxListingLayout());
    EXPECT_EQ(clean.lines, 2);
    EXPECT_TRUE(clean.text.endsWith("\"f81\",\r\n"));
    const QList<FeedRecord> records = splitRecords(clean.text, kvxListingLayout());
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].slot(1), QStringLiteral("1"));
    EXPECT_EQ(records[0].slot(2), QStringLiteral("450,000")); // "$" is dropped in the first stage
    EXPECT_EQ(records[0].slot(14), QStringLiteral("Line oneline twobold/b, big ok"));
    EXPECT_EQ(records[0].slot(15), QStringLiteral("F15"));
    EXPECT_EQ(records[0].slot(20), QString());
    EXPECT_EQ(records[0].slot(21), QStringLiteral("F21"));
    EXPECT_EQ(records[0].slot(24), QStringLiteral("Sat 10-11am"));
    EXPECT_EQ(records[0].slot(81), QStringLiteral("F81"));
    EXPECT_EQ(records[1].slot(2), QStringLiteral("450K"));
    EXPECT_EQ(records[1].slot(80), QStringLiteral("F80"));
    EXPECT_EQ(records[1].line(), 2);
}

TEST(FeedReading, AKvxTagStartIsNotATag)
{
    // "<b" that starts no tag used to swallow two more characters, here the closing quote, and shift every later
    // record.
    const QByteArray raw = kvxRecord({"1", "x<b", "y"}) + kvxRecord({"2"});
    const QList<FeedRecord> records = splitRecords(cleanCopy(raw, kvxListingLayout()).text, kvxListingLayout());
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].slot(2), QStringLiteral("XB"));
    EXPECT_EQ(records[0].slot(3), QStringLiteral("Y"));
    EXPECT_EQ(records[1].slot(1), QStringLiteral("2"));
    EXPECT_EQ(records[1].slot(81), QStringLiteral("F81"));
}

TEST(FeedReading, TheExportFileIsSplitAsItIsAndKeepsItsLines)
{
    const QByteArray raw = "1,SMITH,ST,\"KARRINYUP, WA\",$5\r\n2,BROWN,RD,SCARBOROUGH\n";
    const FeedLayout layout = vgoExportLayout();
    const CleanCopy clean = cleanCopy(raw, layout);
    EXPECT_EQ(clean.text, raw);
    EXPECT_EQ(clean.lines, 2);
    FeedLayout noHeading = layout;
    noHeading.skipsHeading = false;
    const QList<FeedRecord> records = splitRecords(clean.text, noHeading);
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].slot(4), QStringLiteral("KARRINYUP, WA"));
    EXPECT_EQ(records[0].slot(5), QStringLiteral("5"));
    EXPECT_EQ(records[0].lineText(), QStringLiteral("1,SMITH,ST,\"KARRINYUP, WA\",$5"));
    EXPECT_EQ(records[1].lineText(), QStringLiteral("2,BROWN,RD,SCARBOROUGH"));
    EXPECT_EQ(records[1].line(), 2);
}

TEST(FeedReading, StageOneDropsWhatAFeedDoesNotKeep)
{
    const QByteArray raw = "H\r\n1,a\tb$c(d)e?f@g<h>i\x93j\xe9k\"\xe9l\"\r\n";
    EXPECT_EQ(cleanCopy(raw, listingFeedLayout()).text, QByteArray("H\r\n1,abcdefghijk\"\xe9l\"\r\n"));
    EXPECT_EQ(cleanCopy(raw, vgoFeedLayout()).text, QByteArray("H\r\n1,abcdefghijk\"l\"\r\n"));
    EXPECT_EQ(cleanCopy(raw, ownershipFeedLayout()).text, QByteArray("H\r\n1,abcdefg<h>ijk\"l\"\r\n"));
    // What a quote takes in the listing feed stays in its slot, read as Windows-1252.
    EXPECT_EQ(read(raw, listingFeedLayout()).value(0).slot(2), QStringLiteral("ABCDEFGHIJK\u00e9L"));
}

} // namespace
