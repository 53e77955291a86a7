// The FTP client against a real FTP server on loopback (tests/support/ftp_peer.py): a whole upload into a
// folder, and every way it can fail, each with the server's reply or a message that never holds the password.
#include "platform/net/ftp.h"
#include "support/ftp_peer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>

using namespace q;
using namespace q::net;
using namespace std::chrono_literals;
using q::test::FtpPeer;

namespace {

class Ftp : public ::testing::Test {
protected:
    static void SetUpTestSuite() { peer = std::make_unique<FtpPeer>(); }
    static void TearDownTestSuite() { peer.reset(); }
    void SetUp() override { ASSERT_TRUE(peer->running()) << "the loopback FTP server did not start"; }

    FtpSettings settings(const QString& user = QStringLiteral("agency"), const QString& password = "secret")
    {
        FtpSettings s;
        s.host = QStringLiteral("127.0.0.1");
        s.port = peer->port();
        s.user = user;
        s.password = password;
        s.timeout = 5s;
        return s;
    }
    // A local file of n bytes that no text conversion would leave alone.
    QString localFile(const QString& name, int n)
    {
        QByteArray bytes(n, '\0');
        for (int i = 0; i < n; ++i)
            bytes[i] = static_cast<char>(i % 7 == 0 ? '\n' : i % 251);
        QFile f(local.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    QTemporaryDir local;
    static std::unique_ptr<FtpPeer> peer;
};

std::unique_ptr<FtpPeer> Ftp::peer;

} // namespace

TEST_F(Ftp, UploadsIntoAFolderInBinaryWithProgressAndQuits)
{
    const QString file = localFile(QStringLiteral("listing.zip"), 300000);
    qint64 lastSent = 0;
    int calls = 0;
    FtpSettings s = settings();
    s.keepWorking = [&](qint64 sent) {
        ++calls;
        EXPECT_GE(sent, lastSent);
        lastSent = sent;
    };
    FtpClient ftp(s);
    ASSERT_TRUE(ftp.connect().ok());
    EXPECT_TRUE(ftp.isConnected());
    // Nothing of that name is there yet.
    EXPECT_EQ(ftp.size(QStringLiteral("listing.zip")), -1);
    const FtpResult cd = ftp.changeFolder(QStringLiteral("Quandrel/XML_Import_V1"));
    ASSERT_TRUE(cd.ok()) << cd.error.toStdString();
    EXPECT_EQ(ftp.currentFolder(), QStringLiteral("Quandrel/XML_Import_V1"));
    const FtpResult up = ftp.upload(file, QStringLiteral("listing.zip"));
    ASSERT_TRUE(up.ok()) << up.error.toStdString();
    EXPECT_TRUE(up.reply.startsWith(QStringLiteral("226"))) << up.reply.toStdString();
    EXPECT_EQ(readFile(peer->path(QStringLiteral("Quandrel/XML_Import_V1/listing.zip"))), readFile(file));
    // Now the server knows its size, in the folder changed to.
    EXPECT_EQ(ftp.size(QStringLiteral("listing.zip")), 300000);
    ftp.quit();
    EXPECT_FALSE(ftp.isConnected());
}

TEST_F(Ftp, ARefusedLoginIsTheServersReplyAndNeverThePassword)
{
    FtpClient ftp(settings(QStringLiteral("agency"), QStringLiteral("wrong-Pa55")));
    const FtpResult r = ftp.connect();
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("530"))) << r.error.toStdString();
    EXPECT_FALSE(r.error.contains(QStringLiteral("wrong-Pa55")));
    EXPECT_FALSE(ftp.isConnected());
}

TEST_F(Ftp, AMissingFolderFailsAndKeepsTheConnection)
{
    FtpClient ftp(settings());
    ASSERT_TRUE(ftp.connect().ok());
    const FtpResult r = ftp.changeFolder(QStringLiteral("Nowhere"));
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("550"))) << r.error.toStdString();
    EXPECT_EQ(ftp.currentFolder(), QString());
    // The connection goes on where it was.
    EXPECT_TRUE(ftp.upload(localFile(QStringLiteral("a.zip"), 10), QStringLiteral("a.zip")).ok());
    EXPECT_TRUE(QFile::exists(peer->path(QStringLiteral("a.zip"))));
}

TEST_F(Ftp, ATransferBrokenOffIsAFailure)
{
    FtpClient ftp(settings(QStringLiteral("breaker")));
    ASSERT_TRUE(ftp.connect().ok());
    const FtpResult r = ftp.upload(localFile(QStringLiteral("big.zip"), 2000000), QStringLiteral("big.zip"));
    ASSERT_FALSE(r.ok());
    EXPECT_FALSE(r.aborted);
    EXPECT_FALSE(r.error.isEmpty());
}

TEST_F(Ftp, ARefusalThatWasGotPastIsNotTheFailure)
{
    // The server refuses EPSV and the transfer goes on by PASV; then the connection drops without a reply.
    FtpClient ftp(settings(QStringLiteral("legacy")));
    ASSERT_TRUE(ftp.connect().ok());
    EXPECT_TRUE(ftp.upload(localFile(QStringLiteral("tiny.zip"), 100), QStringLiteral("tiny.zip")).ok());
    const FtpResult r = ftp.upload(localFile(QStringLiteral("cut.zip"), 200000), QStringLiteral("cut.zip"));
    ASSERT_FALSE(r.ok());
    EXPECT_FALSE(r.error.contains(QStringLiteral("EPSV"))) << r.error.toStdString();
    EXPECT_FALSE(r.error.startsWith(QStringLiteral("500"))) << r.error.toStdString();
}

TEST_F(Ftp, ServersThatAreNotThereOrNeverAnswer)
{
    struct Case {
        const char* what;
        int port;
        const char* says;
    } cases[] = {
        {"nothing listens", peer->closedPort(), "did not accept the connection"},
        {"never answers", peer->silentPort(), "did not answer within 1 seconds"},
    };
    for (const Case& c : cases) {
        FtpSettings s = settings();
        s.port = c.port;
        s.timeout = 1s;
        FtpClient ftp(s);
        QElapsedTimer t;
        t.start();
        const FtpResult r = ftp.connect();
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_TRUE(r.error.contains(QString::fromLatin1(c.says))) << c.what << ": " << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QStringLiteral("127.0.0.1"))) << c.what;
        EXPECT_LT(t.elapsed(), 4000) << c.what;
    }
}

TEST_F(Ftp, AbortEndsAnUploadAtOnceAndHoldsUntilTheNextConnect)
{
    FtpSettings s = settings(QStringLiteral("slow"));
    FtpClient* self = nullptr;
    s.keepWorking = [&](qint64 sent) {
        if (sent > 0 && self)
            self->abort();
    };
    FtpClient ftp(s);
    self = &ftp;
    ASSERT_TRUE(ftp.connect().ok());
    QElapsedTimer t;
    t.start();
    // Ten seconds' worth at the rate the server reads.
    const FtpResult r = ftp.upload(localFile(QStringLiteral("huge.zip"), 640 * 1024), QStringLiteral("huge.zip"));
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.aborted);
    EXPECT_LT(t.elapsed(), 3000);
    self = nullptr;
    // Every call after the abort fails at once, the size query too, and nothing reaches the server.
    EXPECT_EQ(ftp.size(QStringLiteral("huge.zip")), -1);
    EXPECT_TRUE(ftp.lastSizeResult().aborted);
    EXPECT_TRUE(ftp.changeFolder(QStringLiteral("Quandrel")).aborted);
    const FtpResult again = ftp.upload(localFile(QStringLiteral("small.zip"), 100), QStringLiteral("small.zip"));
    EXPECT_TRUE(again.aborted);
    EXPECT_FALSE(QFile::exists(peer->path(QStringLiteral("small.zip"))));
    // A new login works again.
    ASSERT_TRUE(ftp.connect().ok());
    EXPECT_TRUE(ftp.upload(localFile(QStringLiteral("small.zip"), 100), QStringLiteral("small.zip")).ok());
}

TEST_F(Ftp, AnAbortBetweenCallsIsNotLost)
{
    FtpClient ftp(settings());
    ASSERT_TRUE(ftp.connect().ok());
    ftp.abort();
    const FtpResult r = ftp.upload(localFile(QStringLiteral("late.zip"), 100), QStringLiteral("late.zip"));
    EXPECT_TRUE(r.aborted);
    EXPECT_FALSE(QFile::exists(peer->path(QStringLiteral("late.zip"))));
}
