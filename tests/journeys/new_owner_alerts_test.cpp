// A download changes an owner, and the buyer alerts go out: the Load data panel's QORVA "Total ownership" merges a
// sale of a known house to new owners; its seller, who is also looking to buy, stays on file. The QORVA "Listing"
// download then brings a new listing in the suburb, and the buyer alerts it offers reach him by mail, with his
// salesperson told by mail and by SMS through the relay.
#include "feed_lines.h"
#include "foundation/services.h"
#include "journey_fixture.h"
#include "platform/base/inifile.h"
#include "platform/net/http.h"
#include "support/http_peer.h"
#include "support/smtp_peer.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

namespace q::test {

namespace {

constexpr qint64 House = 10, Seller = 100;

struct NewOwnerAlerts : JourneyFixture {
    QTemporaryDir feeds;
    HttpPeer http {feeds.path()};
    SmtpPeer smtp;

    NewOwnerAlerts()
    {
        foundation::writeDefaultServiceSettings(root.root(), QUANDREL_SOURCE_DIR "/resources/services.ini");
        IniFile ini = IniFile::load(root.root().servicesFile());
        for (const char* key : {"qorva data address", "qorva image address"})
            ini.setValue(QStringLiteral("data services"), QString::fromLatin1(key), http.url(QString()));
        ini.setValue(QStringLiteral("mail"), QStringLiteral("server address"), smtp.url());
        ini.setValue(QStringLiteral("mail"), QStringLiteral("from address"), QStringLiteral("office@own.example"));
        ini.setValue(QStringLiteral("sms relay"), QStringLiteral("address"), http.url(QString()));
        ini.save(root.root().servicesFile());
        exec("UPDATE agentid SET EXTERNALID = '4471', IMAGEDIR1 = 'YES' WHERE AGENTID = 0");
        exec("INSERT INTO config (AGENCYID, \"QORVA USERNAME\", \"QORVA PASSWORD\") VALUES (0, 'Agent7', ?)",
            {foundation::sealSecret(root.root(), QStringLiteral("secret"))});
        exec("INSERT INTO suburbs (SUBURB) VALUES ('Karrinyup')");
        exec("INSERT INTO qorvasuburbs (SUBID, SUBNAME) VALUES (411, 'Karrinyup')");
        templateFile(QStringLiteral("reports/Buyer alerts.pub.docx"));
        templateFile(QStringLiteral("reports/Buyer report with agency details.pub.docx"));
        exec("INSERT INTO reps (REPID, AGENTID, REP, EMAIL, MOBILE) VALUES (1, 0, 'JANE DOE', 'jane@own.example', "
             "'0412 345 678')");
        // 12 Smith Street, Karrinyup, on title 1234/567, owned by Owen Old, who wants a house of 400,000 to
        // 600,000 in the suburb and is Jane's client.
        exec("INSERT INTO property (ID, NAMEID, NUMBER, STREET, SUBURB) VALUES (?, ?, '        12', 'SMITH STREET', "
             "'KARRINYUP')",
            {House, Seller});
        exec("INSERT INTO name (NAMEID, ID, \"NAME 1\", EMAIL, RESPONSIBLEREPID) VALUES (?, ?, 'OLD, OWEN', "
             "'owen@mail.example', 1)",
            {Seller, House});
        exec("INSERT INTO mailaddr (NAMEID, ADDRESS, SUBURB, DEAR) VALUES (?, '12 SMITH STREET', 'KARRINYUP', "
             "'Owen')",
            {Seller});
        exec("INSERT INTO buyer (NAMEID, BUDGETLOW, BUDGET, SUBURBS, ALERTS) VALUES (?, 400000, 600000, "
             "'KARRINYUP', 1)",
            {Seller});
        exec("INSERT INTO title (TID, ID, VOL, FOLIO) VALUES (1, ?, '1234', '567')", {House});
        start();
    }

    // The data service answers requests whose target the expression finds with the bytes.
    void route(const QString& pattern, const QByteArray& body)
    {
        static int routes = 0;
        const QString name = QStringLiteral("answer%1.txt").arg(++routes);
        QFile f(feeds.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(body);
        QFile r(feeds.filePath(QStringLiteral("routes.txt")));
        ASSERT_TRUE(r.open(QIODevice::Append));
        r.write((pattern + QStringLiteral("\t200\t") + name + u'\n').toUtf8());
    }
    QStringList smsSent()
    {
        net::HttpClient client;
        return QString::fromUtf8(client.get(http.url(QStringLiteral("/s3-log"))).body).split(u'\n', Qt::SkipEmptyParts);
    }
};

} // namespace

TEST_F(NewOwnerAlerts, ADownloadedSaleMovesTheOwnerAndTheNextListingAlertsHim)
{
    ASSERT_TRUE(http.running());
    ASSERT_TRUE(smtp.running());
    const int smsBefore = static_cast<int>(smsSent().size());

    // Total ownership: 12 Smith Street was sold in March to Ben and Bea New.
    route(QStringLiteral("sub=Karrinyup"),
        "PIN,X,NUMBER,UNIT,STREET,SUBURB\r\n"
            + csvLine(33,
                QMap<int, QString> {{1, "P100"}, {3, "12"}, {4, "0"}, {5, "SMITH ST"}, {6, "KARRINYUP"},
                    {14, "1234/567"}, {16, "14/03/2026 0:00:00"}, {17, "650000"}, {27, "H"},
                    {30, "NEW, BEN<BR>NEW, BEA"}, {33, "ST"}}));
    prompts.dialogs[QStringLiteral("QORVAwholesuburbDlg")] = [](QDialog* d) {
        typeInto(d, "edit1", "Karrinyup");
        shot(d, "ownership-download");
        press(d, "BtnLoadOnline");
    };
    clickItem(mainwindow::panel::LoadData, 0, 3); // "Total ownership"
    const qint64 owner = cell("SELECT NAMEID FROM property WHERE ID = ?", {House}).toInteger();
    EXPECT_NE(owner, Seller);
    EXPECT_EQ(cell("SELECT \"NAME 1\" || '/' || \"NAME 2\" FROM name WHERE NAMEID = ?", {owner}).toText(),
        "NEW, BEN/NEW, BEA");
    EXPECT_EQ(cell("SELECT SALE FROM property WHERE ID = ?", {House}).toMoney(), Money::whole(650000));
    // Owen, a buyer, is no longer the owner but stays on file, on a property of his own.
    const qint64 his = cell("SELECT ID FROM name WHERE NAMEID = ?", {Seller}).toInteger();
    EXPECT_NE(his, House);
    EXPECT_EQ(cell("SELECT NAMEID FROM property WHERE ID = ?", {his}).toInteger(), Seller);
    EXPECT_EQ(cell("SELECT BUDGET FROM buyer WHERE NAMEID = ?", {Seller}).toMoney(), Money::whole(600000));

    // The listings of the suburb: 5 Elm Street at 520,000, which fits Owen, and 9 Elm Street beyond his budget.
    route(QStringLiteral("suburb=411"),
        "LISTNO,LISTED,X,PRICE\r\n"
        "70001,28/05/2026 10:00,,520000,BROOKMERE REALTY,,,,5 ELM ST,KARRINYUP,H\r\n"
        "70002,28/05/2026 10:00,,900000,BROOKMERE REALTY,,,,9 ELM ST,KARRINYUP,H\r\n");
    prompts.dialogs[QStringLiteral("QORVAdataDlg")] = [](QDialog* d) {
        shot(d, "listing-download");
        press(d, "BtnLoadData");
    };
    prompts.messages.clear();
    prompts.answers = {ui::Answer::Ok, ui::Answer::Yes};
    clickItem(mainwindow::panel::LoadData, 0, 0); // "Listing"
    const QStringList said = prompts.texts();
    ASSERT_GE(said.size(), 3) << said.join(u'\n').toStdString();
    EXPECT_EQ(said[1], "QORVA data was successfully imported. Do you want to send BUYER ALERT");
    EXPECT_TRUE(said.last().startsWith("Buyer alerts have been completed. 1 alert was generated"))
        << said.last().toStdString();

    // Owen's alert, with the listing that fits; Jane hears of it by mail and by SMS.
    QList<SmtpPeer::Received> alerts, notices;
    for (const SmtpPeer::Received& m : smtp.received())
        (m.header(QStringLiteral("Subject")) == u"Important property information" ? alerts : notices) << m;
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].to, QStringList {"owen@mail.example"});
    ASSERT_FALSE(desk.data.isEmpty());
    const office::MergeTable& listed = desk.data.first();
    ASSERT_EQ(listed.records.size(), 1);
    EXPECT_EQ(listed.value(0, QStringLiteral("Property address")), "5 Elm Street Karrinyup");
    EXPECT_EQ(listed.value(0, QStringLiteral("Current Price")), "$ 520,000");
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0].to, QStringList {"jane@own.example"});
    EXPECT_EQ(notices[0].header(QStringLiteral("Subject")), "List of recipients of the latest buyer alerts");
    EXPECT_TRUE(QString::fromUtf8(notices[0].content).contains(u"Owen Old;"));
    const QStringList sms = smsSent().mid(smsBefore);
    ASSERT_EQ(sms.size(), 1) << sms.join(u'\n').toStdString();
    const QUrlQuery sent {QUrl(sms[0]).query()};
    EXPECT_EQ(sent.queryItemValue(QStringLiteral("to")), "61412345678") << sms[0].toStdString();
    EXPECT_EQ(sent.queryItemValue(QStringLiteral("message"), QUrl::FullyDecoded).replace(u'+', u' '),
        "Buyer alerts have been sent on your behalf. Check your Email for the recipient list")
        << sms[0].toStdString();
    // Filed under the property he stands on now, named by the moment it was made.
    const QStringList filed = QDir(root.path(QStringLiteral("Previous/%1").arg(his))).entryList(QDir::Files);
    ASSERT_EQ(filed.size(), 1) << filed.join(u'\n').toStdString();
    const QString suffix = QStringLiteral(" document.pdf");
    ASSERT_TRUE(filed[0].endsWith(suffix)) << filed[0].toStdString();
    EXPECT_TRUE(QLocale()
                    .toDateTime(filed[0].chopped(suffix.size()), QStringLiteral("dddd, MMMM d, yyyy (HH-mm-ss)"))
                    .isValid())
        << filed[0].toStdString();
}

} // namespace q::test
