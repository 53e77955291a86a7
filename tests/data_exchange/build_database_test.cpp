// "Create an entire database": the four downloads of the suburbs typed, in their order, without a person, and what
// the end says.
#include "feed_fixture.h"

#include <QRegularExpression>

namespace q::test {
namespace {

struct BuildDatabase : FeedFixture {
    BuildDatabase()
    {
        exec("UPDATE agentid SET IMAGEDIR1 = 'YES'");
        exec("INSERT INTO qorvasuburbs (SUBID, SUBNAME) VALUES (411, 'Karrinyup'), (412, 'Scarborough')");
        open();
    }
    QStringList kinds()
    {
        QStringList out;
        static const QRegularExpression kind(QStringLiteral("rt=(\\w+).*?(status=\\w+)?&(?:sub|suburb)=(\\w+)"));
        for (const QString& r : requests())
            if (const QRegularExpressionMatch m = kind.match(r); m.hasMatch())
                out.append(m.captured(1) + u' ' + m.captured(2) + u' ' + m.captured(3));
        return out;
    }
};

TEST_F(BuildDatabase, TheFourDownloadsRunForEverySuburbInTheirOrder)
{
    // Every download's answer holds its heading only; the update's switches do not matter.
    route(QStringLiteral("^/default\\.aspx"), "HEADING\r\n");
    exec("UPDATE config SET \"DO ILS\" = 0, \"DO VGO\" = 0");
    prompts.inputs = {QStringLiteral("Karrinyup,Scarborough")};
    loadData(0, 6);
    EXPECT_EQ(kinds(),
        (QStringList {QStringLiteral("owner_download  Karrinyup"), QStringLiteral("owner_download  Scarborough"),
            QStringLiteral("data_house status=US 411"), QStringLiteral("data_house status=US 412"),
            QStringLiteral("data_house status=SO 411"), QStringLiteral("data_house status=SO 412"),
            QStringLiteral("vgo_download  Karrinyup"), QStringLiteral("vgo_download  Scarborough")}));
    // The sales and the valuer-general sales ask from 1 January 2000.
    const QStringList asked = requests();
    EXPECT_TRUE(asked[4].contains(QStringLiteral("start=1-January-2000"))) << asked[4].toStdString();
    EXPECT_TRUE(asked[6].contains(QStringLiteral("sMonth=1&sYear=2000"))) << asked[6].toStdString();
    // No download window said anything: after the question, the one message is the end.
    EXPECT_EQ(
        prompts.texts(), (QStringList {QStringLiteral("Suburbs"), QStringLiteral("Your Database has been created")}));
}

TEST_F(BuildDatabase, CancellingDownloadsNothingAndAFailureIsNamed)
{
    prompts.inputs = {std::nullopt};
    loadData(0, 6);
    EXPECT_TRUE(requests().isEmpty());
    EXPECT_EQ(prompts.texts(), QStringList {QStringLiteral("Suburbs")});

    route(QStringLiteral("rt=vgo_download"), "Server error", QStringLiteral("500"));
    route(QStringLiteral("^/default\\.aspx"), "HEADING\r\n");
    prompts.inputs = {QStringLiteral("Karrinyup")};
    loadData(0, 6);
    ASSERT_EQ(prompts.messages.size(), 3);
    const QString end = prompts.messages.last().text;
    EXPECT_TRUE(end.contains(QStringLiteral("Valuer Generals sales:\n"))) << end.toStdString();
    EXPECT_TRUE(end.contains(QStringLiteral("failed and changed nothing:\nKarrinyup: "))) << end.toStdString();
    EXPECT_FALSE(end.contains(QStringLiteral("has been created")));
}

TEST_F(BuildDatabase, ARecordLeftOutIsNamedAtTheEnd)
{
    // A listing number that is no number: that record is left out, the build goes on.
    route(QStringLiteral("rt=data_house&.*status=US"),
        "LISTNO,LISTED,X,PRICE,AGENCY,PHONE,REP,REPPHONE,ADDRESS,SUBURB\r\n"
        "12X,20/12/2026,,450000,BROOKMERE REALTY,9444 1000,JANE ROE,0400 111 222,12 SMITH ST,KARRINYUP"
        ",,,,,,,,,,,,,,,,,,,,\r\n");
    route(QStringLiteral("^/default\\.aspx"), "HEADING\r\n");
    prompts.inputs = {QStringLiteral("Karrinyup")};
    loadData(0, 6);
    EXPECT_EQ(kinds().size(), 4);
    ASSERT_EQ(prompts.messages.size(), 2);
    const QString end = prompts.messages.last().text;
    EXPECT_TRUE(
        end.startsWith(QStringLiteral("Your Database has been created\n\nListings:\n1 record was read, 0 merged.\n"
                                      "1 record could not be merged and was left out.")))
        << end.toStdString();
    EXPECT_TRUE(end.contains(QStringLiteral("12X"))) << end.toStdString();
    EXPECT_FALSE(end.contains(QStringLiteral("Sales:"))) << end.toStdString();
}

TEST_F(BuildDatabase, AnErrorThatEndsADownloadEndsTheBuild)
{
    setService(QStringLiteral("qorva data address"), QString());
    prompts.inputs = {QStringLiteral("Karrinyup")};
    loadData(0, 6);
    EXPECT_TRUE(requests().isEmpty());
    // The question, then the error of the ownership download; no later download and no closing message.
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_TRUE(prompts.messages.last().text.startsWith(QStringLiteral("Ownership: ")))
        << prompts.messages.last().text.toStdString();
    EXPECT_TRUE(prompts.messages.last().text.contains(QStringLiteral("qorva data address")));
    EXPECT_FALSE(prompts.messages.last().text.contains(QStringLiteral("created")));
}

} // namespace
} // namespace q::test
