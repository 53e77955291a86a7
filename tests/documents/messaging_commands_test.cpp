// The e-mail and SMS commands of the main window: the SMS menu as it is rebuilt, the refusals, the drafts handed
// to the desktop and the contacts logged after them, and a publication mailed by SMTP page by page.
#include "documents/email.h"
#include "documents/install.h"
#include "documents/office_desk.h"
#include "documents/publications/publisher.h"
#include "documents/sms/sms_window.h"
#include "foundation/services.h"
#include "mainwindow/lists/default_lists.h"
#include "platform/base/inifile.h"
#include "support/smtp_peer.h"
#include "window_fixture.h"

#include <QMenu>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QScopeGuard>

using namespace q;
using namespace q::documents;

namespace {

struct Messaging : test::WindowFixture {
    Messaging()
    {
        installMore = [](mainwindow::Tproperties& w) { documents::install(w); };
        exec("INSERT INTO reps (REPID, AGENTID, REP, MOBILE) VALUES (1, 0, 'JANE DOE', '0412 345 678'), (2, 0, 'BOB "
             "RAY', NULL), (3, 1, 'OTHER BRANCH', '0499 999 999')");
    }
    void client(int id, const char* name1, const Value& email, const Value& mobile = {}, bool nomail = false)
    {
        property(id, id * 10, "BEACH ROAD");
        exec("INSERT INTO name (NAMEID, ID, \"NAME 1\", EMAIL, MOBILE, RESPONSIBLEREPID) VALUES (?, ?, ?, ?, ?, 1)",
            {id * 10, id, name1, email, mobile});
        exec("INSERT INTO mailaddr (NAMEID, NOMAIL) VALUES (?, ?)", {id * 10, nomail});
    }
    QStringList menuCaptions()
    {
        w->commands().runHandler("SMSmenuPopup");
        QStringList out;
        for (QAction* a : w->menu("SMSmenu")->actions())
            out << (a->isSeparator() ? QString("-") : a->text());
        return out;
    }
    QAction* menuEntry(const QString& caption)
    {
        for (QAction* a : w->menu("SMSmenu")->actions())
            if (a->text() == caption)
                return a;
        return nullptr;
    }
    // The SMS window as the command opened it.
    struct Opened {
        QString title, recipients, from, text;
        bool single = false, toClient = false;
    };
    QList<Opened> opened;
    void recordSmsWindows()
    {
        prompts.dialogs["QORVAsmsDlg"] = [this](QDialog* d) {
            auto* sms = static_cast<TQORVAsmsDlg*>(d);
            opened << Opened {
                sms->windowTitle(), sms->Recipients, sms->from(), sms->message(), sms->SingleMessage, sms->ToClient};
        };
    }
    qint64 logged() { return s.data->scalar("SELECT COUNT(*) FROM activity").toInteger(); }
};

} // namespace

TEST_F(Messaging, TheSmsMenuIsRebuiltWithTheBranchRepresentativesAndTheirMobilesAsText)
{
    open();
    recordSmsWindows();
    const QStringList expected {"SMS client", "SMS entire list", "-", "Jane Doe", "Bob Ray", "-", "All representatives",
        "-", "Print expenditure report"};
    EXPECT_EQ(menuCaptions(), expected);
    EXPECT_EQ(menuCaptions(), expected); // opened again: nothing doubles
    EXPECT_EQ(menuEntry("Print expenditure report"), action("SMSexpense1"));

    menuEntry("Bob Ray")->trigger();
    EXPECT_EQ(prompts.texts(), QStringList {"There is no mobile number for this representative"});
    // A refusal is a confirmation with an Abort button alone.
    EXPECT_EQ(prompts.messages.last().icon, ui::Icon::Question);
    EXPECT_EQ(prompts.messages.last().buttons, ui::Answers(ui::Answer::Abort));
    EXPECT_TRUE(opened.isEmpty());
    menuEntry("All representatives")->trigger();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].title, "SMS messaging .. All represenatives");
    EXPECT_EQ(opened[0].recipients, "61412345678");
    EXPECT_FALSE(opened[0].toClient);

    // A mobile that overflowed a whole number before, stored with its prefix, is taken as it is.
    exec("UPDATE reps SET MOBILE = '61499888777' WHERE REPID = 2");
    menuCaptions();
    menuEntry("Bob Ray")->trigger();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1].recipients, "61499888777");
    EXPECT_EQ(opened[1].title, "SMS messaging .. Bob Ray");

    exec("DELETE FROM reps WHERE AGENTID = 0");
    EXPECT_EQ(menuCaptions(),
        (QStringList {
            "SMS client", "SMS entire list", "-", "-", "All representatives", "-", "Print expenditure report"}));
    prompts.messages.clear();
    menuEntry("All representatives")->trigger();
    EXPECT_EQ(prompts.texts(), QStringList {"There are no mobile numbers for the representatives"});
}

TEST_F(Messaging, TheClientCommandsRefuseWithoutAMobileAndOpenTheWindowForTheClient)
{
    client(1, "SMITH, ANN", {}, "0412 000 111");
    client(2, "BROWN, TOM", {});
    exec("UPDATE property SET HOMEOPENDATE = '2022-03-05', HOMEOPENFROM = '13:00:00', HOMEOPENTO = '13:30:00' "
         "WHERE ID = 1");
    open();
    recordSmsWindows();
    showProperties();
    action("SMSclient1")->trigger();
    w->commands().runHandler("SMSHomeOpenClick");
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].title, "SMS messaging .. Ann Smith");
    EXPECT_EQ(opened[0].recipients, "61412000111");
    EXPECT_EQ(opened[0].from, "JANE DOE");
    EXPECT_TRUE(opened[0].single && opened[0].toClient);
    EXPECT_EQ(opened[1].text, "Just a reminder of the home open on Sat, 05 Mar from 1:00 pm to 1:30 pm");

    lists().navigator()->next();
    action("SMSclient1")->trigger();
    EXPECT_EQ(prompts.texts(), QStringList {"There is no mobile number for this client"});
    action("SMSentirelist1")->trigger();
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[2].title, "SMS messaging .. Entire list");
    EXPECT_FALSE(opened[2].single);
}

TEST_F(Messaging, ADraftIsLoggedOnlyOnceTheDesktopHasOpenedIt)
{
    client(1, "SMITH, ANN", "ann@smith.example");
    client(2, "BROWN, TOM", {});
    open();
    showProperties();

    prompts.startSucceeds = false;
    action("ToolButton15")->trigger();
    EXPECT_EQ(logged(), 0);
    EXPECT_EQ(prompts.messages.size(), 1);

    prompts.startSucceeds = true;
    action("ToolButton15")->trigger();
    ASSERT_EQ(prompts.started.size(), 2);
    EXPECT_EQ(prompts.started[1],
        (QStringList {
            "xdg-email", "--utf8", "--to", "ann@smith.example", "--subject", "Important property information"}));
    EXPECT_EQ(s.data->scalar("SELECT \"LAST ACTIVITY\" FROM activity WHERE ID = 1").toText(), "Email");
    EXPECT_TRUE(s.data->scalar("SELECT \"ACTIVITY NOTES\" FROM notes WHERE ID = 1").toText().endsWith(" Email sent"));

    lists().navigator()->next();
    prompts.messages.clear();
    action("ToolButton15")->trigger();
    EXPECT_EQ(prompts.texts(), QStringList {"This person has no Email address."});
    EXPECT_EQ(prompts.started.size(), 2);
}

TEST_F(Messaging, TheWholeListGoesInBlindCopyWithoutTheNoMailNorAStoredLineBreak)
{
    client(1, "SMITH, ANN", "ann@smith.example");
    client(2, "BROWN, TOM", {});
    client(3, "LEE, KIM", "kim@lee.example", {}, true);
    client(4, "KHAN, RIA", "ria@khan.example\r\nBcc: all@victims.example");
    client(5, "DAY, MAL", "mailto:mal@day.example?attach=/home/office/.ssh/id_rsa");
    client(6, "ROE, JO", "-jo@roe.example");
    open();
    showProperties();
    w->commands().run("Emailentirelist1");
    ASSERT_EQ(prompts.started.size(), 1);
    EXPECT_EQ(prompts.started[0],
        (QStringList {
            "xdg-email", "--utf8", "--bcc", "ann@smith.example", "--subject", "Important property information"}));
    EXPECT_EQ(logged(), 1);
    EXPECT_EQ(s.data->scalar("SELECT \"KEY WORDS\" FROM notes WHERE ID = 1").toText(), "Email merge");
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.endsWith("ria@khan.example  Bcc: all@victims.example\nmailto:mal@day.example"
                                                  "?attach=/home/office/.ssh/id_rsa\n-jo@roe.example"))
        << prompts.messages[0].text.toStdString();
}

namespace {

QString threePagePdf(const QString& path, int pages)
{
    QPdfWriter pdf(path);
    pdf.setPageSize(QPageSize(QPageSize::A5));
    QPainter p(&pdf);
    for (int n = 1; n <= pages; ++n) {
        if (n > 1)
            pdf.newPage();
        p.drawText(100, 100, QStringLiteral("Page %1").arg(n));
    }
    return path;
}

} // namespace

TEST(MailPublication, EachPageGoesToTheWholeListAndWithoutAServerNothingIsSent)
{
    test::SmtpPeer peer;
    ASSERT_TRUE(peer.running());
    QTemporaryDir dir;
    const QStringList list {"ann@smith.example", "kim@lee.example"};
    office::MailServer server {peer.url(), {}, {}, "office@harbour.example", 5000};

    mailPublication(server, threePagePdf(dir.filePath("brochure.pdf"), 3), list, "ignored");
    mailPublication(server, threePagePdf(dir.filePath("card.pdf"), 1), list, "Dear Ann, here it is");
    const auto got = peer.received();
    ASSERT_EQ(got.size(), 4);
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(got[n].header("Subject"), QStringLiteral("Important property information: Page %1 of 3").arg(n + 1));
        EXPECT_EQ(got[n].to, list);
        EXPECT_TRUE(got[n].content.contains(QStringLiteral("filename=\"brochure page %1.png\"").arg(n + 1).toUtf8()));
        EXPECT_TRUE(got[n].content.contains("Content-Type: image/png"));
        EXPECT_FALSE(got[n].content.contains("ignored"));
    }
    EXPECT_EQ(got[3].header("Subject"), "Important property information");
    EXPECT_TRUE(got[3].content.contains("Dear Ann, here it is"));
    EXPECT_TRUE(got[3].content.contains("filename=\"card.pdf\""));

    server.url.clear();
    try {
        mailPublication(server, dir.filePath("card.pdf"), list);
        ADD_FAILURE() << "sent without a server";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains("\"server address\" in the section [mail]")) << e.message().toStdString();
    }
    EXPECT_EQ(peer.received().size(), 4);
}

TEST_F(Messaging, APublicationGoesToTheListPageByPageAndIsLoggedOnlyWhenSent)
{
    test::SmtpPeer peer;
    ASSERT_TRUE(peer.running());
    client(1, "SMITH, ANN", "ann@smith.example");
    client(2, "LEE, KIM", "kim@lee.example", {}, true);
    client(3, "KHAN, RIA", "ria@khan.example; raj@khan.example");
    foundation::writeDefaultServiceSettings(root.root(), QUANDREL_SOURCE_DIR "/resources/services.ini");
    const QString publication = root.path("reports/Buyer alerts.pub");
    QFile(publication + ".docx").open(QIODevice::WriteOnly);
    // The layout process stands in as a three-page PDF; the pages are drawn and mailed as the program does it.
    struct LayingOut : OfficeDesk {
        QTemporaryDir dir;
        QString laidOut = threePagePdf(dir.filePath("laid out.pdf"), 3);
        QStringList laid;
        void toPdf(const QString& docx, const QString& pdf) override
        {
            laid << docx;
            QFile::copy(laidOut, pdf);
        }
    } desk;
    setOfficeDesk(&desk);
    const auto restore = qScopeGuard([] { setOfficeDesk(nullptr); });
    open();
    showProperties();

    prompts.files = {publication};
    action("EmailDocument1")->trigger(); // no mail server yet
    EXPECT_TRUE(prompts.texts().join(' ').contains("\"server address\" in the section [mail]"));
    EXPECT_EQ(logged(), 0);
    EXPECT_TRUE(peer.received().isEmpty());

    IniFile ini = IniFile::load(root.root().servicesFile());
    ini.setValue("mail", "server address", peer.url());
    ini.setValue("mail", "from address", "office@harbour.example");
    ini.save(root.root().servicesFile());
    prompts.files = {publication};
    action("EmailDocument1")->trigger();
    EXPECT_EQ(desk.laid, QStringList {publication + ".docx"});
    const auto got = peer.received();
    ASSERT_EQ(got.size(), 3);
    for (const auto& m : got)
        EXPECT_EQ(m.to, (QStringList {"ann@smith.example", "ria@khan.example", "raj@khan.example"}));
    EXPECT_EQ(got[2].header("Subject"), "Important property information: Page 3 of 3");
    EXPECT_TRUE(got[2].content.contains("filename=\"Buyer alerts.pub page 3.png\""));
    EXPECT_EQ(logged(), 2);
    EXPECT_EQ(s.data->scalar("SELECT \"KEY WORDS\" FROM notes WHERE ID = 3").toText(), "Email merge");
}
