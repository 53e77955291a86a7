// The KVX whole-suburb ownership download: the requests it sends, what each record does to the agency's records,
// the photos it fetches, and what a failed request, a bad record or a second load of the same file leave behind.
#include "data_exchange/feeds/feed_reading.h"
#include "data_exchange/kvx/ownership_merge.h"
#include "data_exchange/kvx/ownership_photos.h"
#include "feed_fixture.h"
#include "feed_lines.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace q::test {
namespace {

using data_exchange::FeedRecord;

// A line of the ownership file with the given fields (by position from 1); the others empty. LF line ends: the
// file is read whatever its line ends.
QByteArray ownershipLine(const QMap<int, QString>& fields)
{
    return csvLine(36, fields, "\n");
}

const QByteArray Heading = "A,B,C,UNIT,STREET,SUBURB\n";

// 12 Smith St, title 1234 567, sold on 20/04/2008 to two new owners, with two photos.
QByteArray soldSmithStreet(const QString& date = QStringLiteral("20/04/2008"))
{
    return ownershipLine({{5, "SMITH ST"}, {6, "KARRINYUP"}, {9, "812M2"}, {11, "5"}, {13, "P 4455"}, {14, "1234 567"},
        {16, date}, {17, "650000"}, {18, "H 9000 0001<BR>0400 000 002"}, {26, "R20"}, {30, "JOHN SMITH,MARY JONES"},
        {34, "12"}, {35, "2"}, {36, "123456"}});
}

// 3/5 Lake View Rd, unknown to the agency; with a photo when `photoId` is given.
QByteArray newLakeView(const QString& photoId = {})
{
    QMap<int, QString> fields {{4, "3"}, {5, "LAKE VIEW RD"}, {6, "KARRINYUP"}, {9, "1.5H"}, {14, "2000 11"},
        {30, "ACME HOLDINGS LTD"}, {34, "5"}};
    if (!photoId.isEmpty())
        fields.insert(35, QStringLiteral("1")), fields.insert(36, photoId);
    return ownershipLine(fields);
}

QByteArray photo(int bytes)
{
    return QByteArray(bytes, 'x');
}

struct KvxOwnership : FeedFixture {
    KvxOwnership()
    {
        ownedSmithStreet();
        exec("UPDATE property SET SOLD = '2008-01-10', SALE = 500000 WHERE ID = 10");
        exec("UPDATE name SET HOME = '9111 1111' WHERE NAMEID = 100");
        open();
    }
    // The service prepares any file; the file fetched is `file`.
    void serve(const QByteArray& file, const QString& status = QStringLiteral("200"))
    {
        route(QStringLiteral("^/quandrel/default\\.aspx\\?type=PROPERTY&.*suburb=Karrinyup&"), "OK");
        route(QStringLiteral("^/quandrel/export/vg4471\\d+\\.csv$"), file, status);
    }
    void load(const QString& suburbs)
    {
        loadSuburbs(QStringLiteral("KVXwholesuburbDlg"), 1, 1, suburbs, [this](QDialog* d) {
            panelAddress = d->findChild<QLabel*>(QStringLiteral("Label10"))->text();
            panelFits = d->width() >= d->layout()->minimumSize().width();
        });
    }
    QString panelAddress; // the record panel's address at the end of the run
    bool panelFits = false; // the window grew to hold the record panel once it showed
    QStringList report() { return readTextLines(root.path(QStringLiteral("QORVAvgo.txt"))); }
    QString images(const QString& file) { return root.path(QStringLiteral("images/karrinyup/") + file); }
};

TEST_F(KvxOwnership, EachSuburbIsPreparedFetchedAndMergedWithItsPhotos)
{
    serve(Heading + soldSmithStreet() + newLakeView()
        + ownershipLine({{5, "ELM ST"}, {6, "SCARBOROUGH"}, {30, "OTHER SUBURB"}, {34, "9"}}).chopped(1));
    route(QStringLiteral("^/photos/56/123456\\.jpg$"), photo(12000));
    route(QStringLiteral("^/photos/56/123456_1\\.jpg$"), photo(8000));
    route(QStringLiteral("suburb=Scarborough"), "Server error", QStringLiteral("500"));
    load(QStringLiteral("Karrinyup, Scarborough"));

    // The account's values are percent-encoded; the suburb is trimmed; the file asked for is the one prepared.
    const QStringList asked = requests();
    ASSERT_GE(asked.size(), 3);
    const QRegularExpressionMatch prepared
        = QRegularExpression(QStringLiteral("^/quandrel/default\\.aspx\\?type=PROPERTY&agtid=4471&username=agent7&"
                                            "password=pa%26ss%20word&suburb=Karrinyup&filename=(\\d{1,3})\\.csv$"))
              .match(asked[0]);
    ASSERT_TRUE(prepared.hasMatch()) << asked[0].toStdString();
    EXPECT_EQ(asked[1], QStringLiteral("/quandrel/export/vg4471%1.csv").arg(prepared.captured(1)));
    EXPECT_TRUE(asked.last().contains(QStringLiteral("suburb=Scarborough")));

    // The sale 101 days after the stored one replaces it, pushes it into the history and brings new owners.
    EXPECT_EQ(s.data->scalar("SELECT SOLD FROM property WHERE ID = 10").toDate(), QDate(2008, 4, 20));
    EXPECT_EQ(count("SELECT SALE FROM property WHERE ID = 10"), 650000);
    EXPECT_EQ(count("SELECT SALE1 FROM property WHERE ID = 10"), 500000);
    const qint64 owner = count("SELECT NAMEID FROM property WHERE ID = 10");
    EXPECT_NE(owner, 100);
    EXPECT_EQ(text("SELECT \"NAME 1\" || '/' || \"NAME 2\" || '/' || HOME || '/' || MOBILE FROM name WHERE NAMEID = ?",
                  {owner}),
        QStringLiteral("SMITH, JOHN/JONES, MARY/9000 0001/0400 000 002"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM name WHERE NAMEID = 100"), 0);
    EXPECT_EQ(
        text("SELECT \"LAND AREA\" || '/' || ZONING FROM property WHERE ID = 10"), QStringLiteral("       812/R20"));
    EXPECT_EQ(text("SELECT LOT0 || '/' || PDS FROM title WHERE ID = 10"), QStringLiteral("5/P"));

    // 3/5 Lake View Road is new, with its owner, title and mailing address.
    const qint64 lake = count("SELECT ID FROM property WHERE STREET = 'LAKE VIEW ROAD' AND SUBURB = 'KARRINYUP'");
    ASSERT_GT(lake, 10);
    EXPECT_EQ(text("SELECT UNIT || '/' || NUMBER || '/' || \"LAND AREA\" FROM property WHERE ID = ?", {lake}),
        QStringLiteral("         3/         5/     15000"));
    EXPECT_EQ(text("SELECT N.\"NAME 1\" FROM property P JOIN name N ON N.NAMEID = P.NAMEID WHERE P.ID = ?", {lake}),
        QStringLiteral("ACME HOLDINGS LTD"));
    EXPECT_EQ(text("SELECT M.ADDRESS FROM property P JOIN mailaddr M ON M.NAMEID = P.NAMEID WHERE P.ID = ?", {lake}),
        QStringLiteral("3/5 LAKE VIEW ROAD"));
    EXPECT_EQ(text("SELECT VOL || '/' || FOLIO FROM title WHERE ID = ?", {lake}), QStringLiteral("2000/11"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM property WHERE SUBURB = 'SCARBOROUGH'"), 0);

    // The record panel shows the record in hand, and the window grows to hold it rather than squeeze its photos.
    EXPECT_EQ(panelAddress, QStringLiteral("12 SMITH STREET"));
    EXPECT_TRUE(panelFits);

    // The first photo is named; the second, too small to be one, stays on disk only.
    EXPECT_EQ(text("SELECT NAME FROM housepic WHERE ID = 10"), images(QStringLiteral("SMITH STREET12.jpg")));
    EXPECT_EQ(text("SELECT NAME1 FROM housepic WHERE ID = 10"), QString());
    EXPECT_TRUE(QFileInfo::exists(images(QStringLiteral("SMITH STREET12-1.jpg"))));
    EXPECT_TRUE(s.data->scalar("SELECT HAVEIMAGE FROM property WHERE ID = 10").toBool());
    EXPECT_EQ(readTextLines(root.path(QStringLiteral("idnumbers.txt"))), QStringList {QStringLiteral("10")});

    // The report lists the records of the requested suburb; the end names the failed request.
    ASSERT_EQ(report().size(), 2);
    EXPECT_EQ(report().constFirst(),
        QStringLiteral(",12,SMITH STREET,KARRINYUP,20/04/2008,650000,\"SMITH, JOHN\",\"JONES, MARY\""));
    ASSERT_FALSE(prompts.messages.isEmpty());
    EXPECT_TRUE(prompts.messages.last().text.contains(QStringLiteral("Scarborough")));
    EXPECT_FALSE(prompts.messages.last().text.contains(QStringLiteral("word")));
    EXPECT_TRUE(data_exchange::feedState().DataImported);
    const QStringList picked = readTextLines(root.path(QStringLiteral("text files/mysuburbs.txt")));
    EXPECT_TRUE(picked.contains(QStringLiteral("Karrinyup")) && picked.contains(QStringLiteral("Scarborough")));
}

TEST_F(KvxOwnership, TheSameFileTwiceAddsNothingAndFetchesNoPhotoAgain)
{
    serve(Heading + soldSmithStreet() + newLakeView());
    route(QStringLiteral("^/photos/56/123456"), photo(12000));
    load(QStringLiteral("Karrinyup"));
    const auto tally = [&] {
        return QList<qint64> {count("SELECT COUNT(*) FROM property"), count("SELECT COUNT(*) FROM name"),
            count("SELECT COUNT(*) FROM title"), count("SELECT COUNT(*) FROM mailaddr"),
            count("SELECT COUNT(*) FROM property WHERE SALE1 IS NOT NULL OR SOLD1 IS NOT NULL"),
            count("SELECT COUNT(*) FROM housepic WHERE NAME1 IS NOT NULL")};
    };
    const QList<qint64> first = tally();
    EXPECT_EQ(first.last(), 1);
    const qsizetype asked = requests().size();
    load(QStringLiteral("Karrinyup"));
    EXPECT_EQ(tally(), first);
    EXPECT_EQ(requests().size(), asked + 2); // the file again, no photo
}

TEST_F(KvxOwnership, OnlyANewerSaleWithOtherBuyersChangesTheOwner)
{
    // 51 days after the stored sale: the same sale, corrected; the owner stays.
    exec("INSERT INTO property (ID, NAMEID, NUMBER, STREET, SUBURB) VALUES (11, 101, '         7', 'OAK STREET', "
         "'KARRINYUP')");
    exec("INSERT INTO name (NAMEID, ID, \"NAME 1\", HOME) VALUES (101, 11, 'OAK, OWNER', '9222 2222')");
    serve(Heading + soldSmithStreet(QStringLiteral("01/03/2008"))
        + ownershipLine({{5, "OAK ST"}, {6, "KARRINYUP"}, {18, "9333 3333"}, {30, "NEW PERSON"}, {34, "7"}}));
    load(QStringLiteral("Karrinyup"));
    EXPECT_EQ(s.data->scalar("SELECT SOLD FROM property WHERE ID = 10").toDate(), QDate(2008, 3, 1));
    EXPECT_EQ(count("SELECT SALE FROM property WHERE ID = 10"), 650000);
    EXPECT_TRUE(s.data->scalar("SELECT SOLD1 FROM property WHERE ID = 10").isNull());
    EXPECT_EQ(count("SELECT NAMEID FROM property WHERE ID = 10"), 100);
    // Without a sale, other names change nothing: the owner and his phone stay.
    EXPECT_EQ(count("SELECT NAMEID FROM property WHERE ID = 11"), 101);
    EXPECT_EQ(text("SELECT HOME FROM name WHERE NAMEID = 101"), QStringLiteral("9222 2222"));

    // A newer sale to the stored owner keeps him too.
    exec("UPDATE name SET \"NAME 1\" = 'SMITH, JOHN', \"NAME 2\" = 'JONES, MARY' WHERE NAMEID = 100");
    exec("UPDATE property SET SOLD = '2007-01-01' WHERE ID = 10");
    load(QStringLiteral("Karrinyup"));
    EXPECT_EQ(s.data->scalar("SELECT SOLD FROM property WHERE ID = 10").toDate(), QDate(2008, 3, 1));
    EXPECT_EQ(count("SELECT NAMEID FROM property WHERE ID = 10"), 100);
}

TEST_F(KvxOwnership, ABadRecordIsLeftOutWholeAndThePhotosStayWithTheirProperties)
{
    serve(Heading
        + ownershipLine({{5, "BAD ST"}, {6, "KARRINYUP"}, {16, "01/02/2008"}, {17, "12X"}, {30, "BAD PRICE"}, {34, "1"},
            {35, "1"}, {36, "111111"}})
        + newLakeView(QStringLiteral("222222")));
    route(QStringLiteral("^/photos/11/111111\\.jpg$"), photo(12000));
    route(QStringLiteral("^/photos/22/222222\\.jpg$"), photo(12000));
    exec("UPDATE agentid SET IMAGEDIR2 = 'YES' WHERE AGENTID = 0");
    load(QStringLiteral("Karrinyup"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM property WHERE STREET = 'BAD STREET'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM name WHERE \"NAME 1\" = 'PRICE, BAD'"), 0);
    const qint64 lake = count("SELECT ID FROM property WHERE STREET = 'LAKE VIEW ROAD'");
    EXPECT_EQ(text("SELECT NAME FROM housepic WHERE ID = ?", {lake}), images(QStringLiteral("LAKE VIEW ROAD3-5.jpg")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM housepic"), 1);
    EXPECT_FALSE(requests().join(u' ').contains(QStringLiteral("111111")));
    EXPECT_TRUE(prompts.messages.last().text.contains(QStringLiteral("1 record could not be merged")));
    EXPECT_EQ(report().size(), 2);
}

TEST_F(KvxOwnership, AFileThatDoesNotComeChangesNothing)
{
    serve(Heading + soldSmithStreet(), QStringLiteral("cut"));
    load(QStringLiteral("Karrinyup"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM property"), 1);
    EXPECT_EQ(count("SELECT NAMEID FROM property WHERE ID = 10"), 100);
    EXPECT_EQ(QFileInfo(root.path(QStringLiteral("QORVA.txt"))).size(), 0);
    EXPECT_TRUE(prompts.messages.last().text.contains(QStringLiteral("Karrinyup")));
    EXPECT_FALSE(data_exchange::feedState().DataImported);
    EXPECT_TRUE(tools(1)->isItemEnabled(1, 1));
}

TEST_F(KvxOwnership, AReportThatCannotBeWrittenIsAWarningAndTheSuburbIsMerged)
{
    // A folder where the report would be: the file cannot be made.
    ASSERT_TRUE(QDir().mkpath(root.path(QStringLiteral("QORVAvgo.txt"))));
    serve(Heading + soldSmithStreet() + newLakeView());
    load(QStringLiteral("Karrinyup"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM property"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM name WHERE \"NAME 1\" = 'SMITH, JOHN'"), 1);
    const QString end = prompts.messages.last().text;
    EXPECT_TRUE(end.contains(QStringLiteral("2 records were read, 2 merged."))) << end.toStdString();
    EXPECT_TRUE(end.contains(QStringLiteral("QORVAvgo.txt"))) << end.toStdString();
    EXPECT_FALSE(end.contains(QStringLiteral("failed"))) << end.toStdString();
    EXPECT_TRUE(data_exchange::feedState().DataImported);
}

TEST_F(KvxOwnership, OpeningTheWindowEmptiesTheFilesOfAnEarlierRunAndACutReportIsAWarning)
{
    const QStringList files {QStringLiteral("QORVA.txt"), QStringLiteral("QORVA1.txt"), QStringLiteral("QORVAvgo.txt"),
        QStringLiteral("idnumbers.txt")};
    const auto empty = [&] {
        for (const QString& f : files)
            EXPECT_EQ(QFileInfo(root.path(f)).size(), 0) << f.toStdString();
    };
    for (const QString& f : files)
        writeTextLines(root.path(f), {QStringLiteral("an earlier run")});
    prompts.dialogs[QStringLiteral("KVXwholesuburbDlg")] = [&](QDialog* d) {
        empty();
        d->reject();
    };
    loadData(1, 1);
    empty();
    EXPECT_TRUE(prompts.messages.isEmpty());

    // A disk that fills up: the report stops taking lines, the suburb is merged all the same.
    QFile::remove(root.path(QStringLiteral("QORVAvgo.txt")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), root.path(QStringLiteral("QORVAvgo.txt"))));
    serve(Heading + soldSmithStreet() + newLakeView());
    load(QStringLiteral("Karrinyup"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM property"), 2);
    const QString end = prompts.messages.last().text;
    EXPECT_TRUE(end.contains(QStringLiteral("2 records were read, 2 merged."))) << end.toStdString();
    EXPECT_TRUE(end.contains(QStringLiteral("cut short"))) << end.toStdString();
    EXPECT_FALSE(end.contains(QStringLiteral("failed"))) << end.toStdString();
}

TEST_F(KvxOwnership, AFailedPhotoLeavesNoFileAndKeepsThePicturesThere)
{
    exec("INSERT INTO housepic (ID, NAME) VALUES (10, ?)", {images(QStringLiteral("old.jpg"))});
    exec("UPDATE property SET HAVEIMAGE = 1 WHERE ID = 10");
    QDir().mkpath(images(QString()));
    QFile old(images(QStringLiteral("old.jpg")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(photo(12000));
    old.close();
    serve(Heading + soldSmithStreet());
    route(QStringLiteral("^/photos/"), "Not found", QStringLiteral("404"));
    load(QStringLiteral("Karrinyup"));
    EXPECT_FALSE(QFileInfo::exists(images(QStringLiteral("SMITH STREET12.jpg"))));
    EXPECT_TRUE(s.data->scalar("SELECT HAVEIMAGE FROM property WHERE ID = 10").toBool());
    // Without any picture left, the property has none.
    old.remove();
    load(QStringLiteral("Karrinyup"));
    EXPECT_FALSE(s.data->scalar("SELECT HAVEIMAGE FROM property WHERE ID = 10").toBool());
}

TEST(KvxOwnershipRecord, OwnerNamesAreReorderedUnlessTheyNameABody)
{
    const std::pair<const char*, const char*> cases[]
        = {{"JOHN PAUL SMITH", "SMITH, JOHN PAUL"}, {"ACME HOLDINGS LTD", "ACME HOLDINGS LTD"},
            {"CITY BOWLING CLUB INC", "CITY BOWLING CLUB INC"}, {"FAIRVIEW BOWLING CLUB", "CLUB, FAIRVIEW BOWLING"},
            {"SMITH ESTATE", "SMITH ESTATE"}, {"SMITH", "SMITH, "}, {"", ", "}};
    for (const auto& [name, reordered] : cases)
        EXPECT_EQ(data_exchange::ReorderOwnerName(QString::fromLatin1(name)), QString::fromLatin1(reordered)) << name;
}

TEST(KvxOwnershipRecord, FieldsArePreparedAsTheFileWritesThem)
{
    EXPECT_EQ(data_exchange::kvxLandArea(QStringLiteral("812M2")), QStringLiteral("812"));
    EXPECT_EQ(data_exchange::kvxLandArea(QStringLiteral("1.5H")), QStringLiteral("15000"));
    EXPECT_EQ(data_exchange::kvxLandArea(QStringLiteral("0")), std::nullopt);
    EXPECT_EQ(data_exchange::kvxLandArea(QStringLiteral("H")), std::nullopt);

    const std::pair<const char*, const char*> streets[] = {{"SMITH ST", "SMITH STREET"},
        {"LAKE VIEW RD", "LAKE VIEW ROAD"}, {"MOUNT ST JOHN RD", "MOUNT ST JOHN RD"}, {"BROADWAY", "BROADWAY"}};
    for (const auto& [street, expanded] : streets) {
        FeedRecord r(100, 2);
        r.setSlot(5, QString::fromLatin1(street));
        data_exchange::prepareKvxOwnershipRecord(r);
        EXPECT_EQ(r.slot(5), QString::fromLatin1(expanded));
    }

    FeedRecord r(100, 2);
    r.setSlot(13, QStringLiteral("DP 4455"));
    r.setSlot(14, QStringLiteral("1234 567"));
    r.setSlot(18, QStringLiteral("PH 9000 0001<BR>M 0400 000 002"));
    r.setSlot(30, QStringLiteral("JOHN SMITH,MARY JONES,,A B,C D,FIFTH ONE"));
    data_exchange::prepareKvxOwnershipRecord(r);
    EXPECT_EQ(r.slot(13), QStringLiteral("DP"));
    EXPECT_EQ(r.slot(14) + u'/' + r.slot(66), QStringLiteral("1234/567"));
    EXPECT_EQ(r.slot(18) + u'/' + r.slot(72), QStringLiteral("9000 0001/0400 000 002"));
    EXPECT_EQ(QStringList({r.slot(67), r.slot(68), r.slot(69), r.slot(70)}),
        (QStringList {QStringLiteral("SMITH, JOHN"), QStringLiteral("JONES, MARY"), QStringLiteral("B, A"),
            QStringLiteral("D, C")}));

    FeedRecord folioOnly(100, 3);
    folioOnly.setSlot(14, QStringLiteral("567"));
    data_exchange::prepareKvxOwnershipRecord(folioOnly);
    EXPECT_EQ(folioOnly.slot(14) + u'/' + folioOnly.slot(66), QStringLiteral("/567"));

    // A line long enough to reach the derived slots gives them nothing: no owner, no folio, no second phone.
    FeedRecord reaching(100, 4);
    for (int k : {66, 67, 68, 72})
        reaching.setSlot(k, QStringLiteral("00"));
    reaching.setSlot(30, QStringLiteral("ANN LEE"));
    data_exchange::prepareKvxOwnershipRecord(reaching);
    EXPECT_EQ(QStringList({reaching.slot(66), reaching.slot(67), reaching.slot(68), reaching.slot(72)}),
        (QStringList {QString(), QStringLiteral("LEE, ANN"), QString(), QString()}));
}

TEST(KvxOwnershipRecord, PhotoNamesAreSafe)
{
    using data_exchange::kvxPhotoRemotePath;
    EXPECT_EQ(kvxPhotoRemotePath(QStringLiteral("123456"), 0), QStringLiteral("/56/123456.jpg"));
    EXPECT_EQ(kvxPhotoRemotePath(QStringLiteral("123456"), 2), QStringLiteral("/56/123456_2.jpg"));
    EXPECT_EQ(kvxPhotoRemotePath(QStringLiteral("../12"), 0), QString());
    data_exchange::KvxPhotoProperty p {
        1, {2, QStringLiteral("1")}, QStringLiteral("3"), QStringLiteral("12"), QStringLiteral("SMITH STREET")};
    EXPECT_EQ(data_exchange::kvxPhotoFileName(p, 0), QStringLiteral("SMITH STREET3-12.jpg"));
    EXPECT_EQ(data_exchange::kvxPhotoFileName(p, 1), QStringLiteral("SMITH STREET3-12-1.jpg"));
    p.unit.clear();
    p.street = QStringLiteral("../A/B");
    EXPECT_EQ(data_exchange::kvxPhotoFileName(p, 0).contains(u'/'), false);
}

} // namespace
} // namespace q::test
