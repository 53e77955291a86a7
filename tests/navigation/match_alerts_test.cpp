// Buyer alerts against a mail server and an SMS relay on loopback: who is alerted with what, which representative
// is told of whom by e-mail and SMS, the files of the run, and a run that reports what it could not do.
#include "documents/office_desk.h"
#include "documents/sms/sms_commands.h"
#include "foundation/services.h"
#include "navigation/matching/buyer_alerts.h"
#include "navigation_fixture.h"
#include "platform/base/inifile.h"
#include "platform/net/http.h"
#include "support/http_peer.h"
#include "support/smtp_peer.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScopeGuard>
#include <QTimer>

using namespace q;
using namespace q::navigation;

namespace {

// The layout process stands in: a merge records its data and a publication is one page; mail goes by SMTP.
struct OnePageDesk : documents::OfficeDesk {
    QList<office::MergeTable> merged;
    QStringList templates;
    QString brokenTemplate; // a template whose merge fails
    int sends = 0;
    bool sendsReachNoServer = false; // a send succeeds without the mail server
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    void merge(const office::MergeRequest& request, const office::MergeTable& data) override
    {
        if (QFileInfo(request.templatePath).fileName() == brokenTemplate)
            throw Error(QStringLiteral("The template could not be read."));
        merged << data;
        templates << QFileInfo(request.templatePath).fileName();
        write(request.outputPath, "merged");
    }
    void toPdf(const QString&, const QString& pdf) override { write(pdf, "%PDF"); }
    int pageCount(const QString&) override { return 1; }
    void send(const office::MailServer& server, const office::MailMessage& message) override
    {
        ++sends;
        if (!sendsReachNoServer)
            OfficeDesk::send(server, message);
    }
};

struct Alerts : test::NavigationFixture {
    static void SetUpTestSuite() { http = std::make_unique<test::HttpPeer>(); }
    static void TearDownTestSuite() { http.reset(); }
    static std::unique_ptr<test::HttpPeer> http;
    test::SmtpPeer smtp;
    OnePageDesk desk;
    int smsStart = 0;

    Alerts()
    {
        documents::setOfficeDesk(&desk);
        documents::smsHttpSettings().timeout = std::chrono::milliseconds(800);
        foundation::writeDefaultServiceSettings(root.root(), QUANDREL_SOURCE_DIR "/resources/services.ini");
        IniFile ini = IniFile::load(root.root().servicesFile());
        ini.setValue("mail", "server address", smtp.url());
        ini.setValue("mail", "from address", "office@harbour.example");
        ini.setValue("sms relay", "address", http->url(""));
        ini.save(root.root().servicesFile());
        exec("UPDATE agentid SET EXTERNALID = '4711', \"AGENT PHONE\" = '08 9000 1111' WHERE AGENTID = 0");
        exec("INSERT INTO config (AGENCYID, \"QORVA USERNAME\", \"QORVA PASSWORD\") VALUES (0, 'Harbour', ?)",
            {foundation::sealSecret(root.root(), "secret")});
        for (const char* pub : {"Buyer alerts.pub.docx", "Buyer report with agency details.pub.docx"})
            OnePageDesk::write(root.path(QStringLiteral("reports/") + pub), "template");
        // Jane and Sue work here, Bob at another branch; Pat's address is no address.
        exec("INSERT INTO reps (REPID, AGENTID, REP, EMAIL, MOBILE) VALUES (1, 0, 'JANE DOE', 'jane@harbour.example', "
             "'0412 345 678'), (2, 1, 'BOB RAY', 'bob@harbour.example', NULL), (3, 0, 'SUE KAY', NULL, "
             "'0400 000 003'), (4, 0, 'PAT LOW', 'not an address', '0400 000 004'), (5, 0, 'IDLE REP', "
             "'idle@harbour.example', NULL)");
        listing(1, "WEMBLEY", 390000, QDate(2026, 1, 5));
        listing(2, "FLOREAT", 330000, QDate(2026, 5, 29), true);
        buyer(10, "SMITH, ANN", {}, 400000, "Wembley", 1); // 380,000 to 400,000: listing 1
        buyer(11, "LEE, KIM", 300000, {}, "Floreat", 1); // 300,000 to 345,000: listing 2
        buyer(12, "KHAN, RIA", {}, 400000, "Wembley", 1, false); // no e-mail address
        buyer(13, "ROSS, TOM", {}, 400000, "Wembley", 2);
        buyer(14, "YOUNG, AMY", {}, 400000, "Wembley", 3);
        buyer(15, "BROWN, JO", {}, 400000, "Wembley", 4);
        buyer(16, "GREY, MAY", {}, 400000, "Wembley", 1, true, false); // no alerts wanted
        open();
        smsStart = static_cast<int>(smsRequests().size());
    }
    ~Alerts() override { documents::setOfficeDesk(nullptr); }

    void listing(int id, const char* suburb, int price, const QDate& listed, bool picture = false)
    {
        exec("INSERT INTO property (ID, STREET, NUMBER, SUBURB, REDUCTION, LISTED, HAVEIMAGE) VALUES (?, 'HAY ST', "
             "'         1', ?, ?, ?, ?)",
            {id, suburb, price, listed, picture});
    }
    void buyer(int nameId, const char* name1, const Value& low, const Value& high, const char* suburbs, int rep,
        bool email = true, bool alerts = true)
    {
        exec("INSERT INTO property (ID, NAMEID) VALUES (?, ?)", {nameId + 100, nameId});
        const QString address = QString::fromLatin1(name1).section(',', 0, 0).toLower() + "@mail.example";
        exec("INSERT INTO name (NAMEID, ID, \"NAME 1\", EMAIL, RESPONSIBLEREPID) VALUES (?, ?, ?, ?, ?)",
            {nameId, nameId + 100, name1, email ? Value(address) : Value(), rep});
        exec("INSERT INTO mailaddr (NAMEID, DEAR) VALUES (?, ?)",
            {nameId, QString(QStringLiteral("Dear ") + QString::fromLatin1(name1))});
        exec("INSERT INTO buyer (NAMEID, BUDGETLOW, BUDGET, SUBURBS, ALERTS) VALUES (?, ?, ?, ?, ?)",
            {nameId, low, high, suburbs, alerts});
    }
    QStringList smsRequests()
    {
        net::HttpClient client;
        return QString::fromUtf8(client.get(http->url("/s3-log")).body).split('\n', Qt::SkipEmptyParts);
    }
    void mailServer(const QString& address)
    {
        IniFile ini = IniFile::load(root.root().servicesFile());
        ini.setValue("mail", "server address", address);
        ini.save(root.root().servicesFile());
    }
    QString programFile(const QString& name)
    {
        QFile f(QDir(program.path()).filePath(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QStringLiteral("<none>");
    }
};

std::unique_ptr<test::HttpPeer> Alerts::http;

} // namespace

TEST_F(Alerts, EachBuyerGetsTheFittingListingsAndEachRepresentativeHearsOfTheirs)
{
    ASSERT_TRUE(smtp.running());
    ASSERT_TRUE(http->running());
    CreateBuyerAlerts(w->context(), false);

    EXPECT_EQ(lastMessage().section("\n", 0, 0), "Buyer alerts have been completed. 5 alerts were generated");
    EXPECT_TRUE(lastMessage().contains("Pat Low: the e-mail was not sent")) << lastMessage().toStdString();

    // One alert a buyer, to the buyer alone, with the listings that fit; and a copy filed for each.
    const auto got = smtp.received();
    QList<QStringList> alerted;
    struct Notice {
        QStringList to;
        QString content;
    };
    QList<Notice> notices;
    for (const auto& m : got) {
        if (m.header("Subject") == "Important property information")
            alerted << m.to;
        else
            notices << Notice {m.to, QString::fromUtf8(m.content)};
    }
    EXPECT_EQ(alerted,
        (QList<QStringList> {{"smith@mail.example"}, {"lee@mail.example"}, {"ross@mail.example"},
            {"young@mail.example"}, {"brown@mail.example"}}));
    ASSERT_GE(desk.merged.size(), 2);
    EXPECT_EQ(desk.merged[0].records.size(), 1);
    EXPECT_EQ(desk.templates.count("Buyer report with agency details.pub.docx"), 5);
    EXPECT_EQ(s.data->scalar("SELECT \"LAST ACTIVITY\" FROM activity WHERE ID = 111").toText(), "Email");

    // Jane hears of both of hers, Bob of his though he works at another branch; Pat is not told at all.
    ASSERT_EQ(notices.size(), 2);
    EXPECT_EQ(notices[0].to, QStringList {"jane@harbour.example"});
    EXPECT_TRUE(notices[0].content.contains("Ann Smith; Kim Lee;"));
    EXPECT_EQ(notices[1].to, QStringList {"bob@harbour.example"});
    EXPECT_TRUE(notices[1].content.contains("Tom Ross;"));
    const QStringList sms = smsRequests().mid(smsStart);
    ASSERT_EQ(sms.size(), 2) << sms.join('\n').toStdString();
    EXPECT_TRUE(sms[0].contains("to=61412345678"));
    EXPECT_TRUE(sms[1].contains("to=61400000003"));
    EXPECT_TRUE(sms[0].contains("Check%20your%20Email")) << sms[0].toStdString();

    EXPECT_EQ(programFile("1.txt"), "Ann Smith; Kim Lee; ");
    EXPECT_EQ(programFile("2.txt"), "Tom Ross; ");
    EXPECT_EQ(programFile("5.txt"), "");
    EXPECT_EQ(programFile("RepId-Buyer Alerts.txt"), "1\r\n2\r\n3\r\n4\r\n");
}

TEST_F(Alerts, TheScheduledRunTakesTodaysListingsWithAPictureAndNoneIsStillReported)
{
    writeTextLines(QDir(program.path()).filePath("1.txt"), {"Old names; "});
    const BuyerAlertReport r = runBuyerAlerts(w->context(), true);
    EXPECT_EQ(r.alerts, 1); // Lee: listing 2, listed today with a picture
    EXPECT_TRUE(prompts.messages.isEmpty()); // nothing waits for a person
    EXPECT_EQ(programFile("1.txt"), "Kim Lee; ");

    exec("UPDATE property SET HAVEIMAGE = 0 WHERE ID = 2");
    CreateBuyerAlerts(w->context(), true);
    EXPECT_EQ(lastMessage(), "Buyer alerts have been completed. No alerts were generated");
    EXPECT_EQ(programFile("1.txt"), "");
    EXPECT_EQ(programFile("RepId-Buyer Alerts.txt"), "");

    // Without a mail server nothing is sent, and the run says why; when there is nothing to send, nothing is missed.
    mailServer("");
    EXPECT_EQ(runBuyerAlerts(w->context(), true).stopped, "");
    const int before = static_cast<int>(smtp.received().size());
    const BuyerAlertReport none = runBuyerAlerts(w->context(), false);
    EXPECT_EQ(none.alerts, 0);
    EXPECT_TRUE(none.stopped.contains("mail server")) << none.stopped.toStdString();
    EXPECT_EQ(smtp.received().size(), before);
}

TEST_F(Alerts, TheRunShowsItsProgressAndPaintsFromItsStart)
{
    QString caption;
    bool busy = false;
    QTimer::singleShot(0, w.get(), [&] {
        caption = w->findChild<QLabel*>("ProgressCaption")->text();
        busy = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    });
    mailServer("");
    runBuyerAlerts(w->context(), false); // stops before any sending
    EXPECT_EQ(caption, "Buyer alerts: matching the buyers with the listings");
    EXPECT_TRUE(busy);
    EXPECT_EQ(w->findChild<QLabel*>("ProgressCaption")->text(), "");
}

TEST_F(Alerts, ARunThatCannotStartEndsWithItsReport)
{
    // A representative's list that cannot be emptied: a folder stands in its place.
    ASSERT_TRUE(QDir(program.path()).mkdir("1.txt"));
    EXPECT_NO_THROW(CreateBuyerAlerts(w->context(), false));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(
        lastMessage().startsWith("Buyer alerts have been completed. No alerts were generated\n\nNo alert was sent: "))
        << lastMessage().toStdString();
    ASSERT_TRUE(QDir(program.path()).rmdir("1.txt"));

    // The buyers cannot be read.
    exec("ALTER TABLE buyer RENAME COLUMN ALERTS TO WANTS_ALERTS");
    const BuyerAlertReport r = runBuyerAlerts(w->context(), false);
    EXPECT_TRUE(r.stopped.startsWith("No alert was sent: ")) << r.stopped.toStdString();
    EXPECT_TRUE(smtp.received().isEmpty());
}

TEST_F(Alerts, AMailServerOrPublicationThatFailsStopsTheSendingAndIsReportedOnce)
{
    struct Case {
        const char* what;
        bool serverDown;
        const char* brokenTemplate;
        int alerts;
        QStringList failedAlerts;
        const char* cause;
        const char* unsent;
    };
    const QList<Case> cases {
        {"nothing listens at the server's port", true, "", 0, {}, "could not be reached", "5 alerts were not sent."},
        {"the alert's publication is broken", false, "Buyer alerts.pub.docx", 0, {}, "could not be read",
            "5 alerts were not sent."},
        {"the filed copy's publication is broken", false, "Buyer report with agency details.pub.docx", 1,
            {"Ann Smith: the alert was sent, but its copy was not filed."}, "could not be read",
            "4 alerts were not sent."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mailServer(c.serverDown ? smtp.closedUrl() : smtp.url());
        desk.brokenTemplate = QString::fromLatin1(c.brokenTemplate);
        desk.sends = 0;
        const BuyerAlertReport r = runBuyerAlerts(w->context(), false);
        EXPECT_EQ(r.alerts, c.alerts);
        EXPECT_EQ(desk.sends, c.serverDown ? 1 : c.alerts);
        EXPECT_EQ(r.failedAlerts, c.failedAlerts);
        EXPECT_TRUE(r.stopped.contains(QLatin1String(c.cause))) << r.stopped.toStdString();
        EXPECT_TRUE(r.stopped.endsWith(QStringLiteral("The sending stopped there: ") + c.unsent))
            << r.stopped.toStdString();
    }
}

TEST_F(Alerts, OnceTheMailServerFailsNoOtherRepresentativeIsMailedButTheSmsStillGoes)
{
    desk.sendsReachNoServer = true; // the alerts go; the notices meet a server that is not there
    mailServer(smtp.closedUrl());
    const BuyerAlertReport r = runBuyerAlerts(w->context(), false);
    EXPECT_EQ(r.alerts, 5);
    ASSERT_EQ(r.failedNotices.size(), 1) << r.failedNotices.join('\n').toStdString();
    EXPECT_TRUE(r.failedNotices[0].startsWith("Jane Doe, Bob Ray, Pat Low: no e-mail was sent, and so no SMS either: "))
        << r.failedNotices[0].toStdString();
    const QStringList sms = smsRequests().mid(smsStart);
    ASSERT_EQ(sms.size(), 1); // Sue, who has no e-mail address
    EXPECT_TRUE(sms[0].contains("to=61400000003"));
}

TEST_F(Alerts, ABuyerWithoutAPropertyIsNotAlertedButNamed)
{
    exec("INSERT INTO name (NAMEID, \"NAME 1\", EMAIL, RESPONSIBLEREPID) VALUES (17, 'WEST, ZOE', "
         "'zoe@mail.example', 1)");
    exec("INSERT INTO buyer (NAMEID, BUDGET, SUBURBS, ALERTS) VALUES (17, 400000, 'Wembley', 1)");
    const BuyerAlertReport r = runBuyerAlerts(w->context(), false);
    EXPECT_EQ(r.alerts, 5);
    EXPECT_EQ(
        r.failedAlerts, QStringList {"Zoe West: no alert was sent, since the buyer has no property to file it under."});
    EXPECT_FALSE(QDir(root.path("Previous/-1")).exists());
    for (const auto& m : smtp.received())
        EXPECT_NE(m.to, QStringList {"zoe@mail.example"});
}
