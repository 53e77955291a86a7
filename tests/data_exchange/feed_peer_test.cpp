// The loopback web server answers as the data services do, from the routes a test writes.
#include "platform/net/http.h"
#include "support/http_peer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(FeedPeer, AnswersByRouteAndLogsEveryRequest)
{
    QTemporaryDir dir;
    write(dir.filePath(QStringLiteral("routes.txt")),
        "rt=owner_download.*sub=Karrinyup\t200\tkarrinyup.csv\nrt=owner_download\t500\t-\n");
    write(dir.filePath(QStringLiteral("karrinyup.csv")), "heading\r\n1,2\r\n");
    q::test::HttpPeer peer(dir.path());
    ASSERT_TRUE(peer.running());
    q::net::HttpClient http;
    const q::net::HttpReply found = http.get(peer.url(QStringLiteral("/default.aspx?rt=owner_download&sub=Karrinyup")));
    EXPECT_TRUE(found.ok());
    EXPECT_EQ(found.body, QByteArray("heading\r\n1,2\r\n"));
    const q::net::HttpReply failed = http.get(peer.url(QStringLiteral("/default.aspx?rt=owner_download&sub=Perth")));
    EXPECT_EQ(failed.status, 500);
    QFile log(dir.filePath(QStringLiteral("requests.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll(),
        QByteArray("/default.aspx?rt=owner_download&sub=Karrinyup\n/default.aspx?rt=owner_download&sub=Perth\n"));
}

} // namespace
