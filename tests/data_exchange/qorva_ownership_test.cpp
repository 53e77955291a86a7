// The whole-suburb ownership download: the requests it sends, what each record does to the agency's records, and
// what a failed request, a bad record or a second load of the same feed leave behind.
#include "data_exchange/feeds/feed_reading.h"
#include "data_exchange/qorva/ownership_download.h"
#include "data_exchange/qorva/ownership_merge.h"
#include "feed_fixture.h"
#include "feed_lines.h"

#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace q::test {
namespace {

using data_exchange::FeedRecord;

// A line of the ownership feed with the given fields (by position from 1); the others empty.
QByteArray ownershipLine(const QMap<int, QString>& fields)
{
    return csvLine(33, fields);
}

const QByteArray Heading = "PIN,X,NUMBER,UNIT,STREET,SUBURB\r\n";

// 12 Smith St, title 1234/567, sold to two new owners with their phones.
QByteArray soldSmithStreet()
{
    return ownershipLine({{1, "P100"}, {3, "12"}, {4, "0"}, {5, "SMITH ST"}, {6, "KARRINYUP"}, {9, "812.5"},
        {14, "1234/567"}, {16, "14/03/2026 0:00:00"}, {17, "650000"}, {18, "H 9000 0001<BR>M 0400 000 002"},
        {20, "P 4455"}, {26, "R20"}, {27, "H"}, {30, "NEW, BUYER<BR>NEW, PARTNER"}, {33, "ST"}});
}

// 5 Elm St, unknown to the agency.
QByteArray newElmStreet()
{
    return ownershipLine({{3, "5"}, {4, "0"}, {5, "ELM ST"}, {6, "KARRINYUP"}, {14, "2000/11"}, {27, "V"},
        {30, "SMITH, JOHN"}, {33, "ST"}});
}

struct QorvaOwnership : FeedFixture {
    QorvaOwnership()
    {
        ownedSmithStreet();
        open();
    }
    void load(const QString& suburbs) { loadSuburbs(QStringLiteral("QORVAwholesuburbDlg"), 0, 3, suburbs); }
    QStringList landGate() { return readTextLines(root.path(QStringLiteral("QORVAlandGate.csv"))); }
};

TEST_F(QorvaOwnership, EachSuburbIsRequestedAndItsRecordsMerged)
{
    route(QStringLiteral("sub=Karrinyup"),
        Heading + soldSmithStreet() + newElmStreet()
            + ownershipLine({{3, "9"}, {5, "ELM ST"}, {6, "SCARBOROUGH"}, {30, "OTHER, SUBURB"}, {33, "ST"}}));
    route(QStringLiteral("sub=Scarborough"), "Server error", QStringLiteral("500"));
    load(QStringLiteral("Karrinyup, Scarborough,"));

    // The account's values are percent-encoded, in the service's order; the suburb is trimmed.
    const QStringList asked = requests();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^/default\\.aspx\\?rt=owner_download&un=agent7&an=4471&bn=0&"
                                                  "pw=pa%26ss%20word&sub=Karrinyup&dfile=\\d{1,3}&savename=0$"))
                    .match(asked[0])
                    .hasMatch())
        << asked[0].toStdString();
    EXPECT_TRUE(asked[1].contains(QStringLiteral("&sub=Scarborough&")));

    // The sold house has its sale and its new owners, with their phones; the old owner, never a client, is gone.
    EXPECT_EQ(s.data->scalar("SELECT SOLD FROM property WHERE ID = 10").toDate(), QDate(2026, 3, 14));
    EXPECT_EQ(count("SELECT SALE FROM property WHERE ID = 10"), 650000);
    const qint64 owner = count("SELECT NAMEID FROM property WHERE ID = 10");
    EXPECT_NE(owner, 100);
    EXPECT_EQ(text("SELECT \"NAME 1\" || '/' || \"NAME 2\" || '/' || HOME || '/' || MOBILE FROM name WHERE NAMEID = ?",
                  {owner}),
        QStringLiteral("NEW, BUYER/NEW, PARTNER/9000 0001/0400 000 002"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM name WHERE NAMEID = 100"), 0);
    EXPECT_EQ(text("SELECT \"LAND AREA\" FROM property WHERE ID = 10"), QStringLiteral("    812.50"));
    EXPECT_EQ(text("SELECT PDS FROM title WHERE ID = 10"), QStringLiteral("P"));

    // Elm Street is new, with its owner, title and mailing address.
    const qint64 elm = count("SELECT ID FROM property WHERE STREET = 'ELM STREET' AND SUBURB = 'KARRINYUP'");
    ASSERT_GT(elm, 10);
    EXPECT_EQ(text("SELECT STYLE FROM property WHERE ID = ?", {elm}), QStringLiteral("Villa"));
    EXPECT_EQ(text("SELECT M.ADDRESS FROM property P JOIN mailaddr M ON M.NAMEID = P.NAMEID WHERE P.ID = ?", {elm}),
        QStringLiteral("5 ELM STREET"));
    EXPECT_EQ(text("SELECT VOL || '/' || FOLIO FROM title WHERE ID = ?", {elm}), QStringLiteral("2000/11"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM property WHERE SUBURB = 'SCARBOROUGH'"), 0);

    // The report lists the records of the requested suburb; the end names the failed request.
    EXPECT_EQ(landGate().size(), 2);
    EXPECT_EQ(landGate().constFirst(),
        QStringLiteral(",12,SMITH STREET,KARRINYUP,HOUSE,14/03/2026,650000,\"NEW, BUYER\",\"NEW, PARTNER\""));
    ASSERT_FALSE(prompts.messages.isEmpty());
    EXPECT_TRUE(prompts.messages.last().text.contains(QStringLiteral("Scarborough")));
    EXPECT_FALSE(prompts.messages.last().text.contains(QStringLiteral("word")));
    EXPECT_TRUE(data_exchange::feedState().DataImported);
    const QStringList picked = readTextLines(root.path(QStringLiteral("text files/mysuburbs.txt")));
    EXPECT_TRUE(picked.contains(QStringLiteral("Karrinyup")) && picked.contains(QStringLiteral("Scarborough")));
}

TEST_F(QorvaOwnership, APickListThatCannotBeWrittenIsAWarningAndTheSuburbIsMerged)
{
    // A folder where the list should be: neither read nor written.
    ASSERT_TRUE(QDir().mkpath(root.path(QStringLiteral("text files/mysuburbs.txt"))));
    route(QStringLiteral("sub=Karrinyup"), Heading + newElmStreet());
    load(QStringLiteral("Karrinyup"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM property WHERE STREET = 'ELM STREET'"), 1);
    const QString said = prompts.messages.last().text;
    EXPECT_EQ(said.count(QStringLiteral("The suburb list could not be kept")), 1) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("failed"))) << said.toStdString();
}

TEST_F(QorvaOwnership, TheSameFeedTwiceAddsNothing)
{
    route(QStringLiteral("sub=Karrinyup"), Heading + soldSmithStreet() + newElmStreet());
    load(QStringLiteral("Karrinyup"));
    const auto tally = [&] {
        return QList<qint64> {count("SELECT COUNT(*) FROM property"), count("SELECT COUNT(*) FROM name"),
            count("SELECT COUNT(*) FROM title"), count("SELECT COUNT(*) FROM mailaddr"),
            count("SELECT COUNT(*) FROM property WHERE SALE1 IS NOT NULL OR SOLD1 IS NOT NULL")};
    };
    const QList<qint64> first = tally();
    load(QStringLiteral("Karrinyup"));
    EXPECT_EQ(tally(), first);
}

TEST_F(QorvaOwnership, ABadRecordIsLeftOutWholeAndTheRunGoesOn)
{
    route(QStringLiteral("sub=Karrinyup"),
        Heading
            + ownershipLine({{3, "7"}, {5, "OAK ST"}, {6, "KARRINYUP"}, {16, "1/02/2026"}, {17, "12X"},
                {30, "BAD, PRICE"}, {33, "ST"}})
            + newElmStreet());
    load(QStringLiteral("Karrinyup"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM property WHERE STREET = 'OAK STREET'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM name WHERE \"NAME 1\" = 'BAD, PRICE'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM property WHERE STREET = 'ELM STREET'"), 1);
    EXPECT_TRUE(prompts.messages.last().text.contains(QStringLiteral("1 record could not be merged")));
    EXPECT_EQ(landGate().size(), 2);
}

TEST_F(QorvaOwnership, ACutOffAnswerChangesNothing)
{
    route(QStringLiteral("sub=Karrinyup"), Heading + soldSmithStreet() + newElmStreet(), QStringLiteral("cut"));
    load(QStringLiteral("Karrinyup"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM property"), 1);
    EXPECT_EQ(count("SELECT NAMEID FROM property WHERE ID = 10"), 100);
    EXPECT_FALSE(data_exchange::feedState().DataImported);
}

TEST_F(QorvaOwnership, ASaleWithTheStoredOwnersOrNoNamesKeepsTheOwner)
{
    exec("UPDATE name SET \"NAME 2\" = 'OLD, PARTNER' WHERE NAMEID = 100");
    QByteArray swapped = soldSmithStreet();
    swapped.replace("NEW, BUYER<BR>NEW, PARTNER", "OLD, PARTNER<BR>OLD, OWNER");
    route(QStringLiteral("sub=Karrinyup"), Heading + swapped);
    load(QStringLiteral("Karrinyup"));
    EXPECT_EQ(count("SELECT NAMEID FROM property WHERE ID = 10"), 100);
    EXPECT_EQ(count("SELECT SALE FROM property WHERE ID = 10"), 650000);
    EXPECT_TRUE(s.data->scalar("SELECT HOME FROM name WHERE NAMEID = 100").isNull());

    // Sold again to the stored owners, their names in their order: they stay, with the record's telephones.
    QByteArray same = soldSmithStreet();
    same.replace("NEW, BUYER<BR>NEW, PARTNER", "OLD, OWNER<BR>OLD, PARTNER").replace("14/03/2026", "20/05/2026");
    route(QStringLiteral("sub=Wembley"), Heading + same.replace("KARRINYUP", "WEMBLEY"));
    exec("UPDATE property SET SUBURB = 'WEMBLEY' WHERE ID = 10");
    load(QStringLiteral("Wembley"));
    EXPECT_EQ(count("SELECT NAMEID FROM property WHERE ID = 10"), 100);
    EXPECT_EQ(
        text("SELECT HOME || '/' || MOBILE FROM name WHERE NAMEID = 100"), QStringLiteral("9000 0001/0400 000 002"));
    exec("UPDATE property SET SUBURB = 'KARRINYUP' WHERE ID = 10");

    QByteArray nameless = soldSmithStreet();
    nameless.replace("\"NEW, BUYER<BR>NEW, PARTNER\"", "");
    nameless.replace("650000", "700000");
    route(QStringLiteral("sub=Ashvale"), Heading + nameless.replace("KARRINYUP", "ASHVALE"));
    exec("UPDATE property SET SUBURB = 'ASHVALE' WHERE ID = 10");
    load(QStringLiteral("Ashvale"));
    EXPECT_EQ(count("SELECT NAMEID FROM property WHERE ID = 10"), 100);
    EXPECT_EQ(count("SELECT COUNT(*) FROM name WHERE NAMEID = 100"), 1);
}

TEST(OwnershipRecord, FieldsArePreparedAsTheFeedWritesThem)
{
    FeedRecord r(100, 2);
    const QMap<int, QString> given {{3, "5"}, {4, ""}, {5, "OLD STATION ST"}, {11, "12"}, {14, "1234"},
        {16, "3/25/2008"}, {18, "H 9000 0001<BR>M 0400 000 002"}, {20, "SP 34567"}, {27, "M"},
        {30, "SMITH, JOHN<BR>SMITH, MARY<BR>A<BR>B<BR>FIFTH"}, {33, "ST"}};
    for (auto it = given.begin(); it != given.end(); ++it)
        r.setSlot(it.key(), it.value());
    data_exchange::prepareOwnershipRecord(r);
    EXPECT_EQ(r.slot(5), QStringLiteral("OLD STATION STREET"));
    EXPECT_EQ(r.slot(3), QStringLiteral("12/5")); // the strata plan's allotment is the unit
    EXPECT_EQ(r.slot(20), QStringLiteral("SP"));
    EXPECT_EQ(r.slot(14), QString());
    EXPECT_EQ(r.slot(66), QStringLiteral("1234"));
    EXPECT_EQ(r.slot(16), QStringLiteral("3/25/2008")); // a bare date stays a date
    EXPECT_EQ(r.slot(18), QStringLiteral("9000 0001"));
    EXPECT_EQ(r.slot(72), QStringLiteral("0400 000 002"));
    EXPECT_EQ(r.slot(27), QStringLiteral("MARKET GARDEN"));
    EXPECT_EQ(QStringList({r.slot(67), r.slot(68), r.slot(69), r.slot(70)}),
        (QStringList {
            QStringLiteral("SMITH, JOHN"), QStringLiteral("SMITH, MARY"), QStringLiteral("A"), QStringLiteral("B")}));

    FeedRecord nil(100, 3);
    nil.setSlot(16, QStringLiteral("NIL"));
    nil.setSlot(30, QStringLiteral("JONES, ANN"));
    data_exchange::prepareOwnershipRecord(nil);
    EXPECT_EQ(nil.slot(16), QString());
    EXPECT_EQ(nil.slot(67), QStringLiteral("JONES, ANN"));
}

TEST_F(QorvaOwnership, TheLoadDataPanelOffersWhatIsBuiltAndOpensTheLastReports)
{
    EXPECT_TRUE(tools(1)->isItemEnabled(0, 3));
    EXPECT_TRUE(tools(1)->isItemEnabled(0, 4)); // the phone numbers
    QFile report(root.path(QStringLiteral("QORVAnewData.csv")));
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    report.close();
    for (QAction* a : w->commands().actionsOf(QStringLiteral("LastDownloadClick")))
        if (mainwindow::Commands::tagOf(a) == 2)
            a->trigger();
    // The names compare without regard to case: "QORVAnewdata.csv" is the file written as "QORVAnewData.csv".
    EXPECT_EQ(prompts.opened, QStringList {QFileInfo(report).absoluteFilePath()});
}

} // namespace
} // namespace q::test

namespace q::test {
namespace {

// Records made of awkward values: none may break the run, each is merged whole or counted as failed, and loading
// the same answer again adds no property, title or person.
TEST(OwnershipAwkwardRecords, AreMergedWholeOrCountedAndAddNothingTheSecondTime)
{
    TempRoot root;
    auto db = root.open();
    FixedClock clock {QDateTime(QDate(2026, 5, 29), QTime(10, 30))};
    setClock(&clock);
    const QStringList pool {QString(), QStringLiteral("0"), QStringLiteral("/"), QStringLiteral("//"),
        QStringLiteral("5/12A"), QStringLiteral("12A"), QStringLiteral("1234/567"), QStringLiteral("SP 4455"),
        QStringLiteral("NIL"), QStringLiteral("3/25/2008 0:00:00"), QStringLiteral("31/02/2008"),
        QStringLiteral("450,000"), QStringLiteral("12X"), QStringLiteral("-5"), QStringLiteral("99999999999999999999"),
        QString(120, u'W'), QStringLiteral("H"), QStringLiteral("M"), QStringLiteral(" "), QStringLiteral("A B<BR>C"),
        QStringLiteral("<BR>"), QStringLiteral("H 9000<BR>M 04"), QStringLiteral("812.5"), QStringLiteral("ST"),
        QStringLiteral("SMITH, JOHN<BR>SMITH, MARY")};
    QRandomGenerator random(20260529);
    QByteArray answer = Heading;
    for (int n = 0; n < 300; ++n) {
        QMap<int, QString> fields;
        for (int k : {1, 3, 4, 5, 9, 10, 11, 14, 16, 17, 18, 20, 26, 27, 30, 33})
            fields[k] = pool.at(random.bounded(int(pool.size())));
        fields[6] = random.bounded(10) == 0 ? QStringLiteral("ASHVALE") : QStringLiteral("KARRINYUP");
        // One parcel a record, as the register has it: a file that names one parcel twice with two owners
        // changes its owner back and forth.
        if (random.bounded(4) != 0) {
            fields[3] = QString::number(n + 1) + fields[3].left(1);
            fields[14] = QStringLiteral("%1/%2").arg(5000 + n).arg(n);
        }
        answer += ownershipLine(fields);
    }
    expectMergedWholeOrCountedOnce(*db, [&](data_exchange::FeedRun& run) {
        data_exchange::OwnershipDownload download(*db, root.root(), {});
        download.start();
        download.mergeAnswer(answer, QStringLiteral("Karrinyup"), run, {});
        download.finish();
    });
    setClock(nullptr);
}

} // namespace
} // namespace q::test
