// The SMS account dialog against a stand-in of the gateway on loopback.
#include "foundation/services.h"
#include "mainwindow/setup/direct_sms.h"
#include "platform/base/inifile.h"
#include "platform/base/secrets.h"
#include "platform/net/http.h"
#include "platform/ui/scripted_prompts.h"
#include "platform/ui/web_view.h"
#include "support/http_peer.h"
#include "support/main_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace q;
using namespace q::mainwindow;

namespace {

struct DirectSms : ::testing::Test {
    static void SetUpTestSuite() { peer = std::make_unique<test::HttpPeer>(); }
    static void TearDownTestSuite() { peer.reset(); }
    static std::unique_ptr<test::HttpPeer> peer;

    test::MainFixture f;
    ui::ScriptedPrompts prompts;
    int logStart = 0;

    DirectSms()
    {
        foundation::writeDefaultServiceSettings(f.root.root(), QUANDREL_SOURCE_DIR "/resources/services.ini");
        IniFile ini = IniFile::load(f.root.root().servicesFile());
        ini.setValue("sms gateway", "interface address", peer->url(""));
        ini.setValue("sms gateway", "web address", "https://web.gateway.example");
        ini.save(f.root.root().servicesFile());
        f.exec("INSERT INTO agentid (AGENTID, AGENT) VALUES (0, 'HARBOUR REALTY')");
        SmsGateway::connectionId().clear();
        logStart = static_cast<int>(requests().size());
    }

    void storeAccount(const QString& user, const QString& password)
    {
        f.exec("UPDATE agentid SET DSMSUSER = ?, DSMSPASSWORD = ? WHERE AGENTID = 0",
            {user, foundation::sealSecret(f.root.root(), password)});
    }
    QStringList requests()
    {
        net::HttpClient http;
        return QString::fromUtf8(http.get(peer->url("/s3-log")).body).split('\n', Qt::SkipEmptyParts);
    }
    QStringList newRequests() { return requests().mid(logStart); }
    QWidget* shown(TDirectSMSDlg& d) { return d.findChild<QStackedWidget*>("Area")->currentWidget(); }
};

std::unique_ptr<test::HttpPeer> DirectSms::peer;

} // namespace

TEST_F(DirectSms, OpeningConnectsThenShowsTheBalanceAsItComes)
{
    ASSERT_TRUE(peer->running());
    storeAccount("harbour", "a&b c");
    {
        TDirectSMSDlg d(f.db(), f.root.root());
        d.FormCreate();
        EXPECT_EQ(d.findChild<QLabel*>("Label1")->text(), "Credits: 125 (0123456789abcdef0123456789abcdef)");
        d.reject();
    }
    const QStringList sent = newRequests();
    ASSERT_EQ(sent.size(), 3);
    EXPECT_TRUE(sent[0].startsWith("/s3/http/connect?username=harbour&password=a%26b%20c&licence_key="
                                   "5c1e07d9-b38a46f2-0d7e9b14-a6c2f58e"))
        << sent[0].toStdString();
    EXPECT_EQ(sent[1], "/s3/https/get_balance?connectionid=0123456789abcdef0123456789abcdef");
    EXPECT_EQ(sent[2], "/s3/https/disconnect?connectionid=0123456789abcdef0123456789abcdef");
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(DirectSms, AFailedConnectIsReportedAndNothingMoreIsSent)
{
    ASSERT_TRUE(peer->running());
    SmsGateway::connectionId() = "ffffffffffffffffffffffffffffffff"; // left by an earlier window
    storeAccount("harbour", "wrong");
    {
        TDirectSMSDlg d(f.db(), f.root.root());
        d.FormCreate();
        EXPECT_TRUE(d.findChild<QLabel*>("Label1")->text().isEmpty());
        d.reject();
    }
    EXPECT_EQ(newRequests().size(), 1); // the connect; no balance, no disconnect with a stale identifier
    EXPECT_TRUE(SmsGateway::connectionId().isEmpty());
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.contains("ERR: invalid login"));
    EXPECT_FALSE(prompts.messages[0].text.contains("password"));
}

TEST_F(DirectSms, PurchaseAsksForTheAccountStoresItSealedAndOpensThePurchasePage)
{
    ASSERT_TRUE(peer->running());
    TDirectSMSDlg d(f.db(), f.root.root());
    d.FormCreate();
    d.Button3Click();
    EXPECT_EQ(shown(d)->objectName(), "Panel2");
    EXPECT_TRUE(newRequests().isEmpty());
    QTest::keyClick(&d, Qt::Key_Escape); // the account panel's Cancel: the window stays
    EXPECT_EQ(shown(d)->objectName(), "Intro");
    EXPECT_EQ(d.result(), 0);
    d.Button3Click();

    d.findChild<QLineEdit*>("Edit1")->setText("harbour");
    d.findChild<QLineEdit*>("Edit2")->setText("s3cret");
    d.findChild<QPushButton*>("BitBtn1")->click();
    EXPECT_EQ(shown(d)->objectName(), "Panel1");
    const QString stored = f.db().scalar("SELECT DSMSPASSWORD FROM agentid WHERE AGENTID = 0").toText();
    EXPECT_TRUE(isSealed(stored));
    EXPECT_EQ(foundation::openSecret(f.root.root(), stored), "s3cret");
    EXPECT_EQ(d.findChild<ui::WebView*>("WebBrowser1")->url().toString(),
        "https://web.gateway.example/security/authenticate.php?mode=p&connectionid=0123456789abcdef0123456789abcdef"
        "&uri=%2Fcustomer%2Fpurchase_credits.php");
    d.reject();
    EXPECT_EQ(newRequests().size(), 2); // connect, then the disconnect on closing
}

TEST_F(DirectSms, WithoutAnInterfaceAddressItSaysWhichSettingToFill)
{
    IniFile ini = IniFile::load(f.root.root().servicesFile());
    ini.setValue("sms gateway", "interface address", "");
    ini.save(f.root.root().servicesFile());
    storeAccount("harbour", "pw");
    TDirectSMSDlg d(f.db(), f.root.root());
    d.FormCreate();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.contains("interface address"));
    d.Button2Click();
    EXPECT_EQ(d.findChild<ui::WebView*>("WebBrowser1")->url().toString(),
        "https://web.gateway.example/customer/register.php?resellerid=7b3e91d4a0c6f285e1d9b47a3c08f6e2");
}
