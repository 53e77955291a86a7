// The KVX listing and sales download through its window: the two requests, the records of the file merged into
// the agency's records and its report files, and what a failed request, a bad record or a second load leave.
#include "feed_fixture.h"
#include "kvx_test_records.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

namespace q::test {
namespace {

using namespace data_exchange::kvx;

// A listing of the agency at 12 Smith St, known to it, and a sold house at 5 Elm St that is new to it.
QByteArray listingFile()
{
    return kvxLine({{ListNo, "1234567"}, {Price, "452.5K"}, {ListDate, "01/05/2026"}, {StatusDate, "20/05/2026"},
               {Address, "12 SMITH ST"}, {Suburb, "KARRINYUP"}, {Dwelling, "H"}, {Status, "CR"}, {Agency, "OWN REALTY"},
               {Rep, "ANN LEE"}, {Description, "Lovely <br>home"}})
        + kvxLine({{ListNo, "7654321"}, {Price, "600000"}, {ListDate, ""}, {Address, "5 ELM ST"}, {Suburb, "KARRINYUP"},
            {Status, "SOLD"}, {SaleDate, "10/05/2026"}, {SalePrice, "610000"}, {Surname, "NEW"}, {FirstNames, "OWNER"},
            {Agency, "BLUE REALTY"}});
}

struct KvxListing : FeedFixture {
    KvxListing()
    {
        exec("INSERT INTO property (ID, NAMEID, NUMBER, STREET, SUBURB) VALUES (10, 100, '        12', "
             "'SMITH STREET', 'KARRINYUP')");
        exec("INSERT INTO name (NAMEID, ID, \"NAME 1\") VALUES (100, 10, 'OLD, OWNER')");
        exec("UPDATE agentid SET IMAGEDIR1 = 'YES' WHERE AGENTID = 0"); // no photos here
        open();
    }
    // The window as a person uses it: "Load data".
    void load()
    {
        prompts.dialogs[QStringLiteral("KVXdataDlg")] = [this](QDialog* d) {
            d->findChild<QPushButton*>(QStringLiteral("BtnLoadData"))->click();
            cameraShown = !d->findChild<QLabel*>(QStringLiteral("camera"))->isHidden();
        };
        loadData(1, 0);
    }
    bool cameraShown = false;
    QStringList report(const char* name) { return readTextLines(root.path(QString::fromLatin1(name))); }
};

TEST_F(KvxListing, TheServicePreparesTheFileAndItsRecordsAreMerged)
{
    route(QStringLiteral("^/quandrel/default\\.aspx"), "OK");
    route(QStringLiteral("^/quandrel/export/l4471\\d+\\.csv$"), listingFile());
    load();

    // The account's values are percent-encoded; the file named in the request is the one fetched.
    const QStringList asked = requests();
    ASSERT_EQ(asked.size(), 2);
    const QRegularExpressionMatch prepared
        = QRegularExpression(QStringLiteral("^/quandrel/"
                                            "default\\.aspx\\?type=LISTING&agtid=4471&username=agent7&password=pa%26ss%"
                                            "20word&filename=(\\d{1,3})\\.csv$"))
              .match(asked[0]);
    ASSERT_TRUE(prepared.hasMatch()) << asked[0].toStdString();
    EXPECT_EQ(asked[1], QStringLiteral("/quandrel/export/l4471%1.csv").arg(prepared.captured(1)));

    // The known listing: its price and dates; the new sale: a property with its owner.
    EXPECT_EQ(text("SELECT LIST FROM property WHERE ID = 10"), u"452500");
    EXPECT_EQ(text("SELECT CLASS FROM property WHERE ID = 10"), u"Current");
    EXPECT_EQ(text("SELECT \"PROPERTY NOTES\" FROM notes WHERE ID = 10"), u"Lovely home");
    EXPECT_EQ(text("SELECT \"NAME 1\" FROM name WHERE NAMEID = 100"), u"OLD, OWNER");
    EXPECT_EQ(count("SELECT COUNT(*) FROM property WHERE STREET = 'ELM STREET' AND SALE = 610000"), 1);
    EXPECT_EQ(
        text("SELECT N.\"NAME 1\" FROM name N JOIN property P ON P.NAMEID = N.NAMEID WHERE P.STREET = 'ELM STREET'"),
        u"NEW, OWNER");
    EXPECT_TRUE(data_exchange::feedState().DataImported);

    const QStringList data = report("QORVAdata.csv");
    ASSERT_EQ(data.size(), 3);
    EXPECT_TRUE(data[0].startsWith(u"Unit,Number,Street,Suburb,Dwelling"));
    EXPECT_EQ(data[1], u",        12,SMITH STREET,KARRINYUP,HOUSE,,,01/05/2026,452500,,,OWN REALTY,,ANN LEE,,,");
    // The known listing is listed anew; the sale is no listing.
    EXPECT_EQ(report("QORVAnewData.csv").size(), 2);
    EXPECT_TRUE(prompts.messages.last().text.contains(QStringLiteral("2")));

    // The same file again adds no property, person or title.
    const qint64 properties = count("SELECT COUNT(*) FROM property");
    const qint64 people = count("SELECT COUNT(*) FROM name");
    const qint64 titles = count("SELECT COUNT(*) FROM title");
    load();
    EXPECT_EQ(count("SELECT COUNT(*) FROM property"), properties);
    EXPECT_EQ(count("SELECT COUNT(*) FROM name"), people);
    EXPECT_EQ(count("SELECT COUNT(*) FROM title"), titles);
}

TEST_F(KvxListing, AFailedRequestChangesNothingAndIsNamed)
{
    for (const char* status : {"500", "cut"}) {
        routes.clear();
        route(QStringLiteral("^/quandrel/default\\.aspx"), "OK");
        route(QStringLiteral("^/quandrel/export/"), listingFile(), QString::fromLatin1(status));
        load();
        EXPECT_EQ(count("SELECT COUNT(*) FROM property"), 1) << status;
        EXPECT_FALSE(data_exchange::feedState().DataImported);
        ASSERT_FALSE(prompts.messages.isEmpty());
        EXPECT_TRUE(prompts.messages.last().text.contains(QStringLiteral("Unable to retrieve file")));
        EXPECT_FALSE(prompts.messages.last().text.contains(QStringLiteral("word")));
    }
    // A refused preparation never asks for the file.
    routes.clear();
    route(QStringLiteral("^/quandrel/default\\.aspx"), "Denied", QStringLiteral("403"));
    const qsizetype before = requests().size();
    load();
    EXPECT_EQ(requests().size(), before + 1);
    EXPECT_TRUE(prompts.messages.last().text.contains(QStringLiteral("Unable to retrieve file ..Closing")))
        << prompts.messages.last().text.toStdString();

    // Without the service's address nothing is asked, and an earlier run's import no longer counts.
    data_exchange::feedState().DataImported = true;
    setService(QStringLiteral("kvx data address"), QString());
    load();
    EXPECT_EQ(requests().size(), before + 1);
    EXPECT_FALSE(data_exchange::feedState().DataImported);
}

TEST_F(KvxListing, APickListThatCannotBeWrittenIsSaidOnceAndTheRunGoesOn)
{
    // A folder where the list should be: neither read nor written.
    ASSERT_TRUE(QDir().mkpath(root.path(QStringLiteral("text files/mysuburbs.txt"))));
    route(QStringLiteral("^/quandrel/default\\.aspx"), "OK");
    route(QStringLiteral("^/quandrel/export/"), listingFile());
    load();
    EXPECT_EQ(count("SELECT COUNT(*) FROM property WHERE STREET = 'ELM STREET'"), 1);
    const QString said = prompts.messages.last().text;
    EXPECT_EQ(said.count(QStringLiteral("The suburb list could not be kept")), 1) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("could not be merged"))) << said.toStdString();
}

TEST_F(KvxListing, MissingPhotosAreSaidButNoDownloadFailed)
{
    exec("UPDATE agentid SET IMAGEDIR1 = NULL, IMAGEDIR2 = 'YES' WHERE AGENTID = 0");
    route(QStringLiteral("^/quandrel/default\\.aspx"), "OK");
    route(QStringLiteral("^/quandrel/export/"),
        kvxLine({{ListNo, "1234567"}, {Photos, "1"}, {Address, "12 SMITH ST"}, {Suburb, "KARRINYUP"}, {Status, "CR"},
            {Agency, "OWN REALTY"}}));
    route(QStringLiteral("^/photos/"), "missing", QStringLiteral("404"));
    load();
    EXPECT_EQ(requests().last(), u"/photos/67/1234567.jpg");
    const QString said = prompts.messages.last().text;
    EXPECT_TRUE(said.contains(QStringLiteral("1 photos could not be fetched."))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("These downloads failed"))) << said.toStdString();
    // The camera tells of the fetching, whether or not a photo came.
    EXPECT_TRUE(cameraShown);
}

TEST_F(KvxListing, TheAlarmBellShowsThoughThePhotosFail)
{
    exec("UPDATE agentid SET IMAGEDIR1 = NULL, IMAGEDIR2 = 'YES' WHERE AGENTID = 0");
    // A file where the suburb's photo folder should be: the photo pass cannot go on.
    ASSERT_TRUE(QDir().mkpath(root.path(QStringLiteral("images"))));
    QFile blocker(root.path(QStringLiteral("images/karrinyup")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    route(QStringLiteral("^/quandrel/default\\.aspx"), "OK");
    route(QStringLiteral("^/quandrel/export/"),
        kvxLine({{ListNo, "1234567"}, {Photos, "1"}, {Address, "12 SMITH ST"}, {Suburb, "KARRINYUP"}, {Status, "CR"},
            {Agency, "OWN REALTY"}, {Expiry, "30/06/2026"}}));
    QWidget* bell = w->findChild<QWidget*>(QStringLiteral("alarmbell"));
    ASSERT_TRUE(bell);
    bell->hide();
    load();
    EXPECT_EQ(count("SELECT COUNT(*) FROM task WHERE ACTIVITY LIKE 'Listing expires%'"), 2);
    EXPECT_TRUE(prompts.messages.last().text.contains(QStringLiteral("photo folder")))
        << prompts.messages.last().text.toStdString();
    EXPECT_FALSE(bell->isHidden());
}

TEST_F(KvxListing, ABadRecordFailsAloneAndTheRunGoesOn)
{
    route(QStringLiteral("^/quandrel/default\\.aspx"), "OK");
    route(QStringLiteral("^/quandrel/export/"),
        kvxLine({{ListNo, "12X"}, {Address, "9 OAK ST"}, {Suburb, "KARRINYUP"}, {Status, "CR"}}) + listingFile());
    load();
    EXPECT_EQ(count("SELECT COUNT(*) FROM property WHERE STREET = 'OAK STREET'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM property WHERE STREET = 'ELM STREET'"), 1);
    EXPECT_TRUE(prompts.messages.last().text.contains(QStringLiteral("1 record could not be merged")))
        << prompts.messages.last().text.toStdString();
    // Every suburb joins the agency's pick list.
    EXPECT_TRUE(readTextLines(root.path(QStringLiteral("text files/mysuburbs.txt"))).contains(u"Karrinyup"));
}

} // namespace
} // namespace q::test
