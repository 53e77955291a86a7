#include "documents/correspondence.h"
#include "platform/base/paths.h"
#include "support/main_fixture.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

using namespace q;
using namespace q::documents;

TEST(Correspondence, namesFollowTheFilingRules)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::Australia));
    EXPECT_EQ(
        timeStamp(QDateTime(QDate(2008, 3, 4), QTime(14, 5, 9))), QStringLiteral("Tuesday, March 4, 2008 (14-05-09)"));
    EXPECT_EQ(documentBase(QStringLiteral("/root/letters/letter.final.doc")), QStringLiteral("letter"));
    EXPECT_EQ(documentBase(QStringLiteral("C:\\letters\\acceptance vendor.docx")), QStringLiteral("acceptance vendor"));
    EXPECT_EQ(documentBase(QStringLiteral("noextension")), QString());
}

TEST(Correspondence, aSecondFilingInOneSecondKeepsTheFirst)
{
    test::MainFixture f;
    const QString folder = correspondenceFolder(f.session.NetDrive, 1234);
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_TRUE(folder.endsWith(QStringLiteral("/Previous/1234")));
    const QString first = freeFilePath(folder, QStringLiteral("stamp Mailed [x].docx"));
    EXPECT_TRUE(QFileInfo::exists(first));
    const QString second = freeFilePath(folder, QStringLiteral("stamp Mailed [x].docx"));
    EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("stamp Mailed [x] (2).docx"));
    EXPECT_EQ(correspondenceFolder(f.session.NetDrive, 1234), folder);
    // A data root that is not there (a share not mounted) gets nothing filed into a folder made here.
    QDir(f.root.path()).rename(QStringLiteral("Previous"), QStringLiteral("Moved"));
    EXPECT_THROW(correspondenceFolder(f.session.NetDrive, 99), Error);
    EXPECT_FALSE(QFileInfo::exists(f.root.path(QStringLiteral("Previous"))));
}

TEST(Correspondence, loggingMakesMissingRowsAndReplacesTheKeyWord)
{
    test::MainFixture f;
    const QDate today(2026, 5, 29);
    LogClientContact(
        f.db(), {7, 70, QStringLiteral("first line"), QStringLiteral("Mail merge"), QStringLiteral("Mail")}, today);
    LogClientContact(
        f.db(), {7, 70, QStringLiteral("second line"), QStringLiteral("Email"), QStringLiteral("Email")}, today);
    LogClientContact(f.db(), {7, 70, std::nullopt, QStringLiteral("ignored"), QStringLiteral("SMS")}, today.addDays(1));
    EXPECT_EQ(f.db().scalar("SELECT \"ACTIVITY NOTES\" FROM notes WHERE ID = 7").toText(),
        QStringLiteral("first line\r\nsecond line"));
    EXPECT_EQ(f.db().scalar("SELECT \"KEY WORDS\" FROM notes WHERE ID = 7").toText(), QStringLiteral("Email"));
    EXPECT_EQ(f.db().scalar("SELECT COUNT(*) FROM activity WHERE ID = 7").toInt(), 1);
    EXPECT_EQ(f.db().scalar("SELECT NAMEID FROM activity WHERE ID = 7").toInt(), 70);
    EXPECT_EQ(f.db().scalar("SELECT \"LAST ACTIVITY\" FROM activity WHERE ID = 7").toText(), QStringLiteral("SMS"));
    EXPECT_EQ(f.db().scalar("SELECT \"LAST CONTACT\" FROM activity WHERE ID = 7").toDate(), today.addDays(1));
}
