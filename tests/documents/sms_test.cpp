// The SMS window against stand-ins of the gateway and the relay on loopback: the requests as the peer received
// them, and what a message leaves behind (the filed text, the client's last contact, the representative's count).
#include "documents/sms/sms_rules.h"
#include "documents/sms/sms_window.h"
#include "foundation/services.h"
#include "platform/base/inifile.h"
#include "support/http_peer.h"
#include "upkeep_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace q;
using namespace q::documents;

TEST(SmsRules, NumbersTextsAndMessageNames)
{
    const struct {
        const char* stored;
        const char* international;
    } numbers[] = {{"0412 345 678", "61412345678"}, {"+61 412 345 678", "61412345678"}, {"61412345678", "61412345678"},
        {"08 9381 2222", "61893812222"}, {"412 345 678", "61412345678"}, {"(0412) 345 678", "61412345678"},
        {"0061 412 345 678", "61412345678"}, {"+44 20 7946 0000", "442079460000"}, {"", ""}, {"n/a", ""}};
    for (const auto& n : numbers)
        EXPECT_EQ(internationalNumber(n.stored), n.international) << n.stored;

    // A representative's menu entry: the digits as a whole number after "61".
    const struct {
        const char* mobile;
        const char* entry;
    } reps[] = {{"0412 345 678", "61412345678"}, {"412 345 678", "61412345678"}, {"(0412) 345 678", "61412345678"},
        {"00412345678", "61412345678"}, {"0061 412 345 678", "61412345678"}, {"+61 412 345 678", "61412345678"},
        {"61412345678", "61412345678"}, {"000", ""}, {"", ""}, {"n/a", ""}};
    for (const auto& r : reps)
        EXPECT_EQ(representativeNumber(r.mobile), r.entry) << r.mobile;

    EXPECT_EQ(personalisedText("Mr Smith", "Your home open is on Saturday", "JANE DOE"),
        "Mr Smith,Your home open is on Saturday Regards Jane Doe");
    EXPECT_EQ(homeOpenText(QDate(2022, 3, 5), QTime(13, 0), QTime(13, 30)),
        "Just a reminder of the home open on Sat, 05 Mar from 1:00 pm to 1:30 pm");

    for (const char* good : {"Reminder", "home open 2.sms", "Price & terms"})
        EXPECT_TRUE(isPlainFileName(good)) << good;
    for (const char* bad : {"", "..", "../letters/x", "C:\\x", "a/b", "a\nb", "what?"})
        EXPECT_FALSE(isPlainFileName(bad)) << bad;
}

namespace {

struct SmsTest : test::UpkeepTest {
    static void SetUpTestSuite() { peer = std::make_unique<test::HttpPeer>(); }
    static void TearDownTestSuite() { peer.reset(); }
    static std::unique_ptr<test::HttpPeer> peer;
    int logStart = 0;
    net::HttpSettings http;

    SmsTest()
    {
        c.window = nullptr;
        foundation::writeDefaultServiceSettings(f.root.root(), QUANDREL_SOURCE_DIR "/resources/services.ini");
        IniFile ini = IniFile::load(f.root.root().servicesFile());
        ini.setValue("sms gateway", "interface address", peer->url(""));
        ini.setValue("sms relay", "address", peer->url(""));
        ini.save(f.root.root().servicesFile());
        f.exec("INSERT INTO agentid (AGENTID, AGENT, \"AGENT PHONE\", EXTERNALID) VALUES (0, 'HARBOUR', '(08) 9000 "
               "1111', '4711')");
        f.exec("INSERT INTO config (AGENCYID, \"QORVA USERNAME\", \"QORVA PASSWORD\") VALUES (0, 'Harbour', ?)",
            {foundation::sealSecret(f.root.root(), "p&w#rd")});
        f.exec("INSERT INTO reps (REPID, AGENTID, REP, MOBILE, PHONE) VALUES (1, 0, 'JANE DOE', '0400 111 222', "
               "NULL), (2, 0, 'BOB RAY', NULL, '08 9000 2222')");
        // Three owners: Smith with a mobile and Jane as her representative, Brown without one, Lee stored
        // with the international prefix and no representative.
        property(1, 10, "BEACH ROAD", "1");
        property(2, 20, "BEACH ROAD", "2");
        property(3, 30, "BEACH ROAD", "3");
        person(10, 1, "SMITH, ANN");
        person(20, 2, "BROWN, TOM");
        person(30, 3, "LEE, KIM");
        f.exec("UPDATE name SET MOBILE = '0412 345 678', RESPONSIBLEREPID = 1 WHERE NAMEID = 10");
        f.exec("UPDATE name SET MOBILE = '+61 400 000 003' WHERE NAMEID = 30");
        f.exec("UPDATE mailaddr SET DEAR = 'Mrs Smith' WHERE NAMEID = 10");
        f.exec("UPDATE mailaddr SET DEAR = 'Kim' WHERE NAMEID = 30");
        http.timeout = std::chrono::milliseconds(800);
        logStart = static_cast<int>(requests().size());
    }

    void useGateway(const QString& password = "gw-pass")
    {
        f.exec("UPDATE agentid SET DSMSUSER = 'harbour', DSMSPASSWORD = ? WHERE AGENTID = 0",
            {foundation::sealSecret(f.root.root(), password)});
    }
    QStringList requests()
    {
        net::HttpClient client;
        return QString::fromUtf8(client.get(peer->url("/s3-log")).body).split('\n', Qt::SkipEmptyParts);
    }
    // The requests of this case, with the run's random message number as N.
    QStringList sent()
    {
        QStringList out = requests().mid(logStart);
        for (QString& r : out)
            r.replace(QRegularExpression("mm_id=\\d+"), "mm_id=N").replace(QString::number(peer->port()), "PORT");
        return out;
    }
    std::unique_ptr<TQORVAsmsDlg> window()
    {
        auto d = std::make_unique<TQORVAsmsDlg>(c, nullptr, http);
        d->FormCreate();
        return d;
    }
    QStringList filed(qint64 propertyId)
    {
        QDir dir(f.root.path("Previous/" + QString::number(propertyId)));
        QStringList texts;
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            file.open(QIODevice::ReadOnly);
            texts << QString::fromLatin1(file.readAll());
        }
        return texts;
    }
    Value reps(const char* field, int repId) { return this->field("reps", field, "REPID = ?", {repId}); }
    void expectNothingLeft()
    {
        for (qint64 id : {1, 2, 3})
            EXPECT_TRUE(filed(id).isEmpty()) << id;
        EXPECT_EQ(count("activity"), 0);
        for (int rep : {1, 2})
            EXPECT_TRUE(reps("SMSTOTAL", rep).isNull()) << rep;
    }
};

std::unique_ptr<test::HttpPeer> SmsTest::peer;

} // namespace

TEST_F(SmsTest, ASingleMessageOnTheRelayIsEscapedFiledLoggedAndCharged)
{
    ASSERT_TRUE(peer->running());
    auto d = window();
    d->SingleMessage = true;
    d->ToClient = true;
    d->Personalise = true;
    d->Recipients = internationalNumber("0412 345 678");
    d->clientPropertyId = 1;
    d->clientNameId = 10;
    d->setFrom("JANE DOE");
    d->setMessage("Open Sat, 10 & 11 #4 +tea\nok");
    EXPECT_TRUE(d->BtnSendSMSClick());

    EXPECT_EQ(sent(),
        QStringList {"/datadownload/sms_sending.cfm?an=4711&un=harbour&pw=p%26w%23rd&from=0400111222"
                     "&mm_id=N&to=61412345678&message=Mrs%20Smith,Open%20Sat,%2010%20and%2011%20%234%20"
                     "%2Btea%0Aok%20Regards%20Jane%20Doe"});
    EXPECT_EQ(filed(1), QStringList {"Open Sat, 10 & 11 #4 +tea\r\nok\r\n\r\n"});
    EXPECT_EQ(field("activity", "\"LAST ACTIVITY\"", "ID = 1").toText(), "SMS");
    EXPECT_EQ(field("activity", "NAMEID", "ID = 1").toInt(), 10);
    EXPECT_EQ(reps("SMSTOTAL", 1).toInt(), 1);
    EXPECT_EQ(reps("SMSMONTHVALUE", 1).toMoney(), Money::fromUnits(1600));
    EXPECT_EQ(reps("SMSTHEMONTH", 1).toInt(), 5);
    EXPECT_EQ(d->result(), QDialog::Accepted);
}

TEST_F(SmsTest, AListRunOnTheGatewaySendsToEachMobileAndCopiesCountOnlyForTheRepresentative)
{
    ASSERT_TRUE(peer->running());
    useGateway();
    showProperties();
    auto d = window();
    EXPECT_EQ(d->findChild<QLabel*>("Balance")->text(), "DirectSMS Credits: 125 (0123456789abcdef0123456789abcde");
    d->SingleMessage = false;
    d->ToClient = true;
    d->MainList = true;
    d->Personalise = true;
    d->setFrom("Office");
    d->setMessage("Price reduced");
    d->tickCopies({"Office", "BOB RAY"});
    EXPECT_TRUE(d->BtnSendSMSClick());

    const QString send = "/s3/http/send_branded_message?connectionid=0123456789abcdef0123456789abcdef";
    EXPECT_EQ(sent(),
        (QStringList {
            "/s3/http/connect?username=harbour&password=gw-pass&licence_key=5c1e07d9-b38a46f2-0d7e9b14-a6c2f58e",
            "/s3/https/get_balance?connectionid=0123456789abcdef0123456789abcdef",
            send + "&message=Mrs%20Smith,Price%20reduced%20Regards%20Jane%20Doe&to=61412345678&senderid=0400111222",
            send + "&message=Kim,Price%20reduced%20Regards%20&to=61400000003&senderid=0890001111",
            send + "&message=Kim,Price%20reduced%20Regards%20&to=61890002222&senderid=0890001111"}));
    EXPECT_EQ(d->sentCount(), 2);
    EXPECT_EQ(d->findChild<QLabel*>("StatusPanel0")->text(), "Cc.. Bob Ray");
    EXPECT_EQ(filed(1).size(), 1);
    EXPECT_TRUE(filed(2).isEmpty());
    EXPECT_EQ(filed(3).size(), 1); // Lee's own; the copy is filed for nobody
    EXPECT_EQ(count("activity"), 2);
    EXPECT_EQ(reps("SMSTOTAL", 1).toInt(), 1); // Smith's; Lee's went in the agency's name, charged to nobody
    EXPECT_EQ(reps("SMSTOTAL", 2).toInt(), 1); // the copy
}

TEST_F(SmsTest, TheProxyCarriesEveryRequestOfTheGatewayAndTheRelay)
{
    ASSERT_TRUE(peer->running());
    f.exec("UPDATE agentid SET PROXY = '127.0.0.1', PROXYPORT = ?, PROXYUSERNAME = 'px', PROXYPASS = ? WHERE "
           "AGENTID = 0",
        {QString::number(peer->port()), foundation::sealSecret(f.root.root(), "pp")});
    const struct {
        bool gateway;
        QStringList requests;
    } routes[] = {
        {false,
            {"proxy http://127.0.0.1:PORT/datadownload/sms_sending.cfm?an=4711&un=harbour&pw=p%26w%23rd"
             "&from=0400111222&mm_id=N&to=61412345678&message=Hello"}},
        {true,
            {"proxy http://127.0.0.1:PORT/s3/http/connect?username=harbour&password=gw-pass"
             "&licence_key=5c1e07d9-b38a46f2-0d7e9b14-a6c2f58e",
                "proxy http://127.0.0.1:PORT/s3/https/get_balance?connectionid=0123456789abcdef0123456789abcdef",
                "proxy http://127.0.0.1:PORT/s3/http/send_branded_message?connectionid="
                "0123456789abcdef0123456789abcdef&message=Hello&to=61412345678&senderid=0400111222"}},
    };
    for (const auto& r : routes) {
        SCOPED_TRACE(r.gateway ? "gateway" : "relay");
        if (r.gateway)
            useGateway();
        logStart = static_cast<int>(requests().size());
        auto d = window();
        d->Recipients = "61412345678";
        d->setFrom("JANE DOE");
        d->setMessage("Hello");
        EXPECT_TRUE(d->BtnSendSMSClick()) << prompts.texts().join(' ').toStdString();
        EXPECT_EQ(sent(), r.requests);
    }
}

TEST_F(SmsTest, AGatewayAddressWithoutASchemeAsksForTheBalanceOverHttps)
{
    ASSERT_TRUE(peer->running());
    if (peer->certificate().isEmpty())
        GTEST_SKIP() << "no openssl to make the peer's certificate with";
    IniFile ini = IniFile::load(f.root.root().servicesFile());
    ini.setValue("sms gateway", "interface address", QStringLiteral("127.0.0.1:%1").arg(peer->port()));
    ini.save(f.root.root().servicesFile());
    useGateway();
    http.trustedCertificates = peer->certificate();
    auto d = window();
    EXPECT_EQ(d->findChild<QLabel*>("Balance")->text(), "DirectSMS Credits: 125 (0123456789abcdef0123456789abcde");
    const QStringList got = sent();
    ASSERT_EQ(got.size(), 2);
    EXPECT_TRUE(got[0].startsWith("/s3/http/connect?")) << got[0].toStdString();
    EXPECT_EQ(got[1], "tls /s3/https/get_balance?connectionid=0123456789abcdef0123456789abcdef");
}

TEST_F(SmsTest, ARefusedOrLateRequestOrAFailedConnectLeavesNothingAndSendCanBePressedAgain)
{
    ASSERT_TRUE(peer->running());
    const struct {
        const char* name;
        const char* text;
        bool badLogin;
        const char* says;
    } cases[] = {{"refused", "status400 please", false, "answered 400"},
        {"late", "slow please", false, "did not answer within"}, {"no connection", "hello", true, "invalid login"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        useGateway(k.badLogin ? "wrong" : "gw-pass");
        prompts.messages.clear();
        logStart = static_cast<int>(requests().size());
        auto d = window();
        d->ToClient = true;
        d->Recipients = "61412345678";
        d->clientPropertyId = 1;
        d->clientNameId = 10;
        d->setFrom("JANE DOE");
        d->setMessage(k.text);
        EXPECT_FALSE(d->BtnSendSMSClick());
        EXPECT_TRUE(d->findChild<QPushButton*>("BtnSendSMS")->isEnabled());
        ASSERT_FALSE(prompts.messages.isEmpty());
        EXPECT_TRUE(prompts.texts().join(' ').contains(k.says)) << prompts.texts().join(' ').toStdString();
        EXPECT_FALSE(prompts.texts().join(' ').contains("gw-pass"));
        if (k.badLogin) {
            for (const QString& r : sent())
                EXPECT_FALSE(r.contains("send_branded_message"));
        }
        expectNothingLeft();
    }
}

TEST_F(SmsTest, AListRunWithoutAMobileSendsNoCopiesAndNoFromStopsTheRun)
{
    ASSERT_TRUE(peer->running());
    f.exec("UPDATE name SET MOBILE = NULL");
    showProperties();
    auto d = window();
    d->SingleMessage = false;
    d->ToClient = true;
    d->setMessage("Price reduced");
    d->tickCopies({"JANE DOE"});
    EXPECT_FALSE(d->BtnSendSMSClick()); // no "From .."
    EXPECT_EQ(
        prompts.texts(), QStringList {"You MUST nominate the representative responsible for initating the message!"});
    d->setFrom("JANE DOE");
    EXPECT_TRUE(d->BtnSendSMSClick());
    EXPECT_TRUE(sent().isEmpty());
    expectNothingLeft();
}

TEST_F(SmsTest, SendingAtOnceHidesSendAndClosesAfterASecond)
{
    ASSERT_TRUE(peer->running());
    auto d = window();
    d->SendAtOnce = true;
    d->Recipients = "61412345678";
    d->setMessage("Alert");
    d->show();
    QTest::qWait(300);
    EXPECT_FALSE(d->findChild<QPushButton*>("BtnSendSMS")->isVisible());
    EXPECT_EQ(sent().size(), 1);
    EXPECT_TRUE(sent()[0].contains("from=0890001111"));
    EXPECT_TRUE(d->isVisible());
    QTest::qWait(1000);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Accepted);
}

TEST_F(SmsTest, TheMessageCollectionTakesPlainNamesAndRetrievingReplacesOnlyAfterAChoice)
{
    auto d = window();
    d->setMessage("Open home Saturday");
    prompts.inputs = {QString("../../evil"), QString("Open home"), std::nullopt};
    d->BitBtn1Click();
    EXPECT_TRUE(prompts.texts().last().contains("cannot be the name of a message"));
    EXPECT_FALSE(QFile::exists(f.root.path("evil.sms")));
    d->BitBtn1Click();
    QFile saved(f.root.path("text files/Open home.sms"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "Open home Saturday\r\n\r\n");

    d->setMessage("typed");
    prompts.files = {QString(), saved.fileName()};
    d->BitBtn2Click(); // cancelled
    EXPECT_EQ(d->message(), "typed");
    d->BitBtn2Click();
    EXPECT_EQ(d->message(), "Open home Saturday");
    EXPECT_EQ(d->findChild<QLabel*>("CharacterCount")->text(), "Characters : 18");
}

TEST_F(SmsTest, TheMonthCountStartsAgainOnlyInAnotherMonth)
{
    f.exec("UPDATE reps SET SMSTHEMONTH = 5, SMSMONTH = 7, SMSMONTHVALUE = 1.12, SMSTOTAL = 40, SMSTOTALVALUE = 6.4 "
           "WHERE REPID = 1");
    f.exec("UPDATE reps SET SMSTHEMONTH = 4, SMSMONTH = 3, SMSTOTAL = 3 WHERE REPID = 2");
    countSms(f.db(), 1, QDate(2027, 5, 2)); // May of another year counts on
    countSms(f.db(), 2, QDate(2026, 5, 2));
    EXPECT_EQ(reps("SMSMONTH", 1).toInt(), 8);
    EXPECT_EQ(reps("SMSTOTAL", 1).toInt(), 41);
    EXPECT_EQ(reps("SMSMONTHVALUE", 1).toMoney(), Money::fromUnits(12800));
    EXPECT_EQ(reps("SMSTOTALVALUE", 1).toMoney(), Money::fromUnits(65600));
    EXPECT_EQ(reps("SMSMONTH", 2).toInt(), 1);
    EXPECT_EQ(reps("SMSTHEMONTH", 2).toInt(), 5);
    EXPECT_EQ(reps("SMSTOTAL", 2).toInt(), 4);
    EXPECT_EQ(reps("SMSMONTHVALUE", 2).toMoney(), Money::fromUnits(1600));
}

TEST_F(SmsTest, ARetryAfterAFailedListRunSendsOnlyToThoseNotYetSentTo)
{
    ASSERT_TRUE(peer->running());
    // Lee's personalised message is the one the relay refuses.
    f.exec("UPDATE mailaddr SET DEAR = 'status400' WHERE NAMEID = 30");
    showProperties();
    auto d = window();
    d->SingleMessage = false;
    d->ToClient = true;
    d->Personalise = true;
    d->setFrom("Office");
    d->setMessage("Price reduced");
    d->tickCopies({"BOB RAY"});
    EXPECT_FALSE(d->BtnSendSMSClick());
    EXPECT_EQ(sent().size(), 2); // Smith's, then Lee's refused
    EXPECT_EQ(filed(1).size(), 1);
    EXPECT_TRUE(filed(3).isEmpty());

    f.exec("UPDATE mailaddr SET DEAR = 'Kim' WHERE NAMEID = 30");
    logStart = static_cast<int>(requests().size());
    EXPECT_EQ(d->from(), ""); // Lee has no representative
    d->setFrom("Office");
    EXPECT_TRUE(d->BtnSendSMSClick());
    const QStringList again = sent();
    ASSERT_EQ(again.size(), 2);
    EXPECT_TRUE(again[0].contains("to=61400000003&message=Kim,Price")) << again[0].toStdString();
    EXPECT_TRUE(again[1].contains("to=61890002222&message=Kim,Price")) << again[1].toStdString(); // the copy
    EXPECT_EQ(filed(1).size(), 1);
    EXPECT_EQ(filed(3).size(), 1);
    EXPECT_EQ(reps("SMSTOTAL", 1).toInt(), 1);
    EXPECT_EQ(reps("SMSTOTAL", 2).toInt(), 1);
    EXPECT_EQ(d->sentCount(), 2);
    EXPECT_EQ(d->findChild<QLabel*>("StatusPanel1")->text(), "");
}

TEST_F(SmsTest, AfterASendAtOnceFailsSendSmsRepeatsThatSend)
{
    ASSERT_TRUE(peer->running());
    auto d = window();
    d->SendAtOnce = true;
    d->ToClient = true;
    d->SingleMessage = false; // a list run would walk the list; the retry must not
    d->Recipients = "61412345678";
    d->clientPropertyId = 1;
    d->clientNameId = 10;
    d->setMessage("status400 alert");
    d->show();
    QTest::qWait(300);
    auto* send = d->findChild<QPushButton*>("BtnSendSMS");
    EXPECT_TRUE(send->isVisible());
    EXPECT_TRUE(filed(1).isEmpty());

    d->setMessage("Alert");
    logStart = static_cast<int>(requests().size());
    send->click();
    const QStringList got = sent();
    ASSERT_EQ(got.size(), 1);
    EXPECT_TRUE(got[0].contains("from=0890001111&mm_id=N&to=61412345678&message=Alert")) << got[0].toStdString();
    EXPECT_EQ(filed(1).size(), 1);
    QTest::qWait(1200);
    EXPECT_FALSE(d->isVisible());
}

TEST_F(SmsTest, TheLengthLimitsTypingAndNeverCutsAGivenText)
{
    auto d = window();
    auto* memo = d->findChild<QPlainTextEdit*>("SMSmessage");
    const QString given(150, u'g');
    d->setMessage(given); // an opener's or a retrieved text stays whole
    d->show();
    memo->setFocus();
    d->findChild<QCheckBox*>("CheckBox1")->click(); // personalised: 136
    EXPECT_EQ(d->message(), given);
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, "xy");
    EXPECT_EQ(d->message(), given);
    QTest::keyClick(memo, Qt::Key_Backspace);
    EXPECT_EQ(d->message().size(), 149);

    d->findChild<QCheckBox*>("CheckBox1")->click(); // 156 again
    d->setMessage({});
    QTest::keyClicks(memo, QString(160, u'a'));
    EXPECT_EQ(d->message(), QString(156, u'a'));
    EXPECT_EQ(d->findChild<QLabel*>("CharacterCount")->text(), "Characters : 156");
    // A selection typed over makes room.
    memo->selectAll();
    QTest::keyClicks(memo, "Hi");
    EXPECT_EQ(d->message(), "Hi");
}

TEST_F(SmsTest, FromIsRefilledOnEachDropDownSortedWithOfficeAndValuesShowAsText)
{
    auto d = window();
    auto* from = d->findChild<QComboBox*>("SMSRep");
    const auto items = [](QComboBox* box) {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    };
    auto* copies = d->findChild<QListWidget*>("CClist");
    QStringList cc;
    for (int i = 0; i < copies->count(); ++i)
        cc << copies->item(i)->text();
    EXPECT_EQ(cc, (QStringList {"BOB RAY", "JANE DOE", "Office"}));
    EXPECT_EQ(items(from), cc);

    d->setFrom("JANE DOE");
    f.exec("INSERT INTO reps (REPID, AGENTID, REP) VALUES (3, 0, 'ADAM <b>ZED</b>'), (4, 1, 'OTHER BRANCH')");
    d->show();
    from->showPopup();
    EXPECT_EQ(items(from), (QStringList {"ADAM <b>ZED</b>", "BOB RAY", "JANE DOE", "Office"}));
    EXPECT_EQ(d->from(), "JANE DOE");
    from->hidePopup();

    for (const char* label : {"Balance", "StatusPanel0", "StatusPanel1", "CharacterCount"})
        EXPECT_EQ(d->findChild<QLabel*>(label)->textFormat(), Qt::PlainText) << label;
}
