// The HTTP client against a real web server on loopback (tests/support/http_peer.py): answers, redirects, proxies,
// downloads, and every way a request can fail, each with a message that names the host and never the query.
#include "platform/net/http.h"
#include "platform/net/url.h"
#include "support/http_peer.h"
#include "support/printers.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>
#include <thread>

using namespace q;
using namespace q::net;
using namespace std::chrono_literals;
using q::test::HttpPeer;

namespace {

class Http : public ::testing::Test {
protected:
    static void SetUpTestSuite() { peer = std::make_unique<HttpPeer>(); }
    static void TearDownTestSuite() { peer.reset(); }
    void SetUp() override { ASSERT_TRUE(peer->running()) << "the loopback web server did not start"; }

    static std::unique_ptr<HttpPeer> peer;
};

std::unique_ptr<HttpPeer> Http::peer;

// The bytes that /big?n=N sends.
QByteArray bigBody(int n)
{
    QByteArray bytes(n, '\0');
    for (int i = 0; i < n; ++i)
        bytes[i] = static_cast<char>(i % 251);
    return bytes;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

TEST(RequestUrl, JoinsThePathAndEncodesEveryValue)
{
    EXPECT_EQ(RequestUrl("http://gw.example", "/s3/http/connect").text(), "http://gw.example/s3/http/connect");
    EXPECT_EQ(RequestUrl("http://gw.example/", "/a").text(), "http://gw.example/a");
    EXPECT_EQ(RequestUrl("http://gw.example/app", "default.aspx").text(), "http://gw.example/app/default.aspx");
    EXPECT_EQ(RequestUrl(" http://gw.example/x?fixed=1 ").add("k", "v").text(), "http://gw.example/x?fixed=1&k=v");

    RequestUrl url("https://gw.example:8443", "/s3/https/get_balance");
    url.add("username", "Jo Smith").add("password", "p&w=d+é%#/?").add("empty", "");
    EXPECT_EQ(url.text(),
        "https://gw.example:8443/s3/https/get_balance?username=Jo%20Smith&password=p%26w%3Dd%2B%C3%A9%25%23%2F%3F"
        "&empty=");
    EXPECT_EQ(url.host(), "gw.example");
    EXPECT_EQ(hostOf("http://user:secret@gw.example:81/p?password=x"), "gw.example");
}

TEST_F(Http, GetsTheBodyWithTheAgentHeadersAndQueryAsSent)
{
    // The system's proxy variables are not used: this one leads nowhere.
    qputenv("http_proxy", QStringLiteral("http://127.0.0.1:%1").arg(peer->closedPort()).toUtf8());
    HttpClient client({.userAgent = "Mozilla/3.0 (compatible)",
        .headers = {"Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*", "From: Quandrel"}});
    const HttpReply reply = client.get(RequestUrl(peer->url("/echo")).add("password", "p&w d+é").text());
    qunsetenv("http_proxy");

    EXPECT_TRUE(reply.ok()) << reply.error.toStdString();
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body,
        "target: /echo?password=p%26w%20d%2B%C3%A9\n"
        "user-agent: Mozilla/3.0 (compatible)\n"
        "accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\n"
        "from: Quandrel\n"
        "proxy-authorization: \n");
    EXPECT_EQ(reply.size, reply.body.size());

    const HttpReply redirected = client.get(peer->url("/redirect"));
    EXPECT_TRUE(redirected.ok()) << redirected.error.toStdString();
    EXPECT_EQ(redirected.status, 200);
    EXPECT_EQ(redirected.body, "hello, world");
}

TEST_F(Http, GoesThroughTheProxyWithItsCredentials)
{
    // The proxy is the loopback server, which echoes what a proxy is asked; the service's host is never looked up.
    HttpClient client({.proxy = {"127.0.0.1", peer->port(), "agent", "pa:ss word"}});
    const HttpReply reply = client.get("http://service.example/default.aspx?rt=data_house");
    ASSERT_TRUE(reply.ok()) << reply.error.toStdString();
    EXPECT_TRUE(reply.body.startsWith("target: http://service.example/default.aspx?rt=data_house\n"))
        << reply.body.toStdString();
    const QByteArray authorization = "proxy-authorization: Basic " + QByteArray("agent:pa:ss word").toBase64() + '\n';
    EXPECT_TRUE(reply.body.contains(authorization)) << reply.body.toStdString();
}

TEST_F(Http, FailuresSayWhatWentWrongAndNameTheHostOnly)
{
    const QString query = QStringLiteral("?user=jo&password=s3cr3t");
    struct Case {
        const char* name;
        QString url;
        HttpSettings settings;
        const char* says;
        int status;
    };
    const Case cases[] = {
        {"not found", peer->url("/missing" + query), {}, "The service at 127.0.0.1 answered 404 Not Found.", 404},
        {"nothing listens", peer->closedUrl("/x" + query), {},
            "The service at 127.0.0.1 could not be reached: it did not accept the connection.", 0},
        {"too slow", peer->url("/delay" + query + "&ms=3000"), {.timeout = 300ms},
            "The service at 127.0.0.1 did not answer within 0.3 seconds.", 0},
        {"redirect loop", peer->url("/loop" + query), {},
            "The service at 127.0.0.1 could not be reached: it forwarded the request too many times.", 302},
        {"cut off", peer->url("/broken" + query), {},
            "The service at 127.0.0.1 broke off the connection before the answer was complete.", 200},
        {"proxy unreachable", peer->url("/hello" + query), {.proxy = {"127.0.0.1", peer->closedPort()}},
            "The service at 127.0.0.1 could not be reached through the proxy 127.0.0.1: check the proxy settings and "
            "the internet connection.",
            0},
        {"proxy wants a password", "http://service.example/x" + query, {.proxy = {"127.0.0.1", peer->port()}},
            "The proxy 127.0.0.1 did not accept the user name and password: check the proxy settings.", 407},
        {"proxy refuses a tunnel", "https://service.example/x" + query,
            {.proxy = {"127.0.0.1", peer->port(), "agent", "pw"}},
            "The service at service.example could not be reached through the proxy 127.0.0.1: the proxy answered 501 "
            "Unsupported method ('CONNECT').",
            0},
        {"not the web", "ftp://127.0.0.1/x" + query, {},
            "The address of the service at 127.0.0.1 is not a valid web address.", 0},
        {"a local file", "file:///etc/hostname" + query, {}, "The address of the service is not a valid web address.",
            0},
        {"untrusted certificate", peer->tlsUrl("/hello" + query), {},
            "The service at 127.0.0.1 could not be trusted: its certificate could not be verified.", 0},
    };
    for (const Case& c : cases) {
        if (c.url.isEmpty())
            continue; // no openssl to make a certificate with
        HttpClient client(c.settings);
        QElapsedTimer timer;
        timer.start();
        const HttpReply reply = client.get(c.url);
        EXPECT_FALSE(reply.ok()) << c.name;
        EXPECT_EQ(reply.error, c.says) << c.name;
        EXPECT_EQ(reply.status, c.status) << c.name;
        EXPECT_FALSE(reply.error.contains("s3cr3t") || reply.error.contains("password=")) << c.name;
        EXPECT_LT(timer.elapsed(), 2500) << c.name;
    }

    HttpClient client;
    EXPECT_EQ(client.get(peer->url("/missing")).body, "no such page"); // what the server said comes along
}

TEST_F(Http, TrustsTheCertificatesItIsGiven)
{
    if (peer->certificate().isEmpty())
        GTEST_SKIP() << "no openssl to make a certificate with";
    HttpClient client({.trustedCertificates = peer->certificate()});
    for (const QString& url : {peer->tlsUrl("/hello"), peer->url("/hello").replace("http:", "https:")}) {
        const HttpReply reply = client.get(url);
        EXPECT_TRUE(reply.ok()) << reply.error.toStdString();
        EXPECT_EQ(reply.body, "hello, world");
    }
}

TEST_F(Http, KeepsTheCallerWorkingWhileItWaits)
{
    // Six pieces 150 ms apart: slower in all than the timeout, but never silent for that long.
    std::vector<qint64> calls;
    std::vector<qint64> received;
    QElapsedTimer timer;
    HttpClient client({.timeout = 600ms, .keepWorking = [&](const Progress& progress) {
                           calls.push_back(timer.elapsed());
                           received.push_back(progress.received);
                       }});
    timer.start();
    const HttpReply reply = client.get(peer->url("/trickle?n=6&ms=150"));
    ASSERT_TRUE(reply.ok()) << reply.error.toStdString();
    EXPECT_EQ(reply.size, 600);

    ASSERT_GE(calls.size(), 8u);
    qint64 longestGap = calls.front();
    for (size_t i = 1; i < calls.size(); ++i)
        longestGap = std::max(longestGap, calls[i] - calls[i - 1]);
    EXPECT_LT(longestGap, 250);
    EXPECT_TRUE(std::is_sorted(received.begin(), received.end()));
    EXPECT_GT(received.back(), 0);
    EXPECT_LT(received.front(), 600);
}

TEST_F(Http, CancelEndsTheRequestAtOnce)
{
    int calls = 0;
    HttpClient client;
    client.settings().keepWorking = [&](const Progress&) {
        if (++calls == 3)
            client.cancel();
    };
    QElapsedTimer timer;
    timer.start();
    HttpReply reply = client.get(peer->url("/delay?ms=5000&password=s3cr3t"));
    EXPECT_TRUE(reply.cancelled);
    EXPECT_EQ(reply.error, "The request to 127.0.0.1 was cancelled.");
    EXPECT_LT(timer.elapsed(), 2000);

    // From another thread, with nothing to call back.
    client.settings().keepWorking = nullptr;
    timer.restart();
    std::thread canceller([&] {
        std::this_thread::sleep_for(200ms);
        client.cancel();
    });
    reply = client.get(peer->url("/delay?ms=5000"));
    canceller.join();
    EXPECT_TRUE(reply.cancelled);
    EXPECT_LT(timer.elapsed(), 2000);

    // The next request runs as usual.
    reply = client.get(peer->url("/hello"));
    EXPECT_TRUE(reply.ok()) << reply.error.toStdString();
    EXPECT_FALSE(reply.cancelled);
}

TEST_F(Http, ADownloadReplacesTheFileOnlyWhenItIsComplete)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("QORVA.txt");
    HttpClient client;
    HttpReply reply = client.download(peer->url("/big?n=300000"), path);
    ASSERT_TRUE(reply.ok()) << reply.error.toStdString();
    EXPECT_EQ(reply.size, 300000);
    EXPECT_TRUE(reply.body.isEmpty());
    EXPECT_EQ(readFile(path), bigBody(300000));

    struct Case {
        const char* name;
        QString url;
        const char* says;
    };
    const Case failures[] = {
        {"cut off", peer->url("/broken"),
            "The service at 127.0.0.1 broke off the connection before the answer was complete."},
        {"not found", peer->url("/missing"), "The service at 127.0.0.1 answered 404 Not Found."},
        {"nothing listens", peer->closedUrl("/big"),
            "The service at 127.0.0.1 could not be reached: it did not accept the connection."},
    };
    for (const Case& c : failures) {
        reply = client.download(c.url, path);
        EXPECT_EQ(reply.error, c.says) << c.name;
        EXPECT_EQ(readFile(path), bigBody(300000)) << c.name;
    }

    client.settings().keepWorking = [&](const Progress& progress) {
        if (progress.received > 0)
            client.cancel();
    };
    reply = client.download(peer->url("/trickle?n=20&ms=50"), path);
    EXPECT_TRUE(reply.cancelled);
    EXPECT_EQ(readFile(path), bigBody(300000));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {"QORVA.txt"});

    // A folder that is not there: nothing is sent.
    reply = client.download(peer->url("/big"), dir.filePath("no such folder/QORVA.txt"));
    EXPECT_TRUE(reply.error.startsWith("The download from 127.0.0.1 could not be written to "))
        << reply.error.toStdString();
    EXPECT_EQ(reply.status, 0);
}
