// Unattended mail against a real mail server on loopback.
#include "platform/base/error.h"
#include "platform/office/mail.h"
#include "support/smtp_peer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace q;
using namespace q::office;

namespace {

struct Smtp : ::testing::Test {
    static void SetUpTestSuite() { peer = std::make_unique<test::SmtpPeer>(); }
    static void TearDownTestSuite() { peer.reset(); }
    static std::unique_ptr<test::SmtpPeer> peer;

    MailServer server() const { return {peer->url(), {}, {}, QStringLiteral("office@harbour.example"), 5000}; }
    // The failure's message, after "server: " when the server or the way to it failed.
    QString failureOf(const MailServer& s, const MailMessage& m)
    {
        try {
            sendMail(s, m);
        } catch (const MailServerError& e) {
            return QStringLiteral("server: ") + e.message();
        } catch (const Error& e) {
            return e.message();
        }
        return {};
    }
};

std::unique_ptr<test::SmtpPeer> Smtp::peer;

} // namespace

TEST_F(Smtp, BlindCopiesReachTheEnvelopeOnlyAndTheAttachmentTravelsWhole)
{
    ASSERT_TRUE(peer->running());
    QTemporaryDir dir;
    const QString pdf = dir.filePath("Page 1.pdf");
    QByteArray bytes("%PDF-1.4\n");
    for (int i = 0; i < 3000; ++i)
        bytes.append(static_cast<char>(i % 256));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();

    const int before = static_cast<int>(peer->received().size());
    MailMessage m;
    m.bcc = QStringList {"ann@buyers.example", " bob@buyers.example"};
    m.subject = QStringLiteral("Important property information: Page 1 of 2");
    m.body = QStringLiteral("Dear Ann, café");
    m.attachments = QStringList {pdf};
    sendMail(server(), m);

    const auto got = peer->received().mid(before);
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].from, "office@harbour.example");
    EXPECT_EQ(got[0].to, (QStringList {"ann@buyers.example", "bob@buyers.example"}));
    EXPECT_EQ(got[0].header("Subject"), "Important property information: Page 1 of 2");
    EXPECT_EQ(got[0].header("Bcc"), "");
    EXPECT_FALSE(got[0].content.contains("ann@buyers.example"));
    EXPECT_TRUE(got[0].content.contains("filename=\"Page 1.pdf\""));
    EXPECT_TRUE(got[0].content.contains(bytes.toBase64().left(60)));
    EXPECT_TRUE(got[0].content.contains("caf=C3=A9"));
}

TEST_F(Smtp, AFailureNamesItsCauseAndNothingIsSent)
{
    ASSERT_TRUE(peer->running());
    MailMessage m;
    m.to = QStringList {"ann@buyers.example"};
    m.subject = "x";
    const int before = static_cast<int>(peer->received().size());

    MailServer none = server();
    none.url.clear();
    EXPECT_TRUE(failureOf(none, m).startsWith("server: "));
    EXPECT_TRUE(failureOf(none, m).contains("\"server address\" in the section [mail]"));

    MailServer closed = server();
    closed.url = peer->closedUrl();
    EXPECT_TRUE(failureOf(closed, m).startsWith("server: "));
    EXPECT_TRUE(failureOf(closed, m).contains("could not be reached"));

    MailServer silent = server();
    silent.url = peer->silentUrl();
    silent.timeoutMs = 1000;
    silent.password = "s3cret-pw";
    silent.user = "office";
    const QString late = failureOf(silent, m);
    EXPECT_TRUE(late.startsWith("server: "));
    EXPECT_FALSE(late.contains("s3cret-pw"));

    MailMessage refused = m;
    refused.bcc = QStringList {"refused@buyers.example"};
    const QString refusal = failureOf(server(), refused);
    EXPECT_TRUE(refusal.contains("refused the e-mail (its answer was 550)"));
    EXPECT_FALSE(refusal.startsWith("server: ")); // another recipient may yet be taken

    MailMessage injected = m;
    injected.to = QStringList {"ann@buyers.example\r\nBcc: all@victims.example"};
    EXPECT_TRUE(failureOf(server(), injected).contains("line break"));
    EXPECT_FALSE(failureOf(server(), injected).startsWith("server: "));
    EXPECT_EQ(peer->received().size(), before);
}
