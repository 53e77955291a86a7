#include "documents/sms/sms_service.h"

#include "foundation/services.h"
#include "foundation/text/strings.h"
#include "platform/base/text.h"
#include "platform/db/database.h"
#include "platform/net/url.h"

#include <QApplication>

namespace q::documents {

namespace {

const QString Gateway = QStringLiteral("sms gateway");
const QString Relay = QStringLiteral("sms relay");

bool isConnectionId(const QString& id)
{
    return id.size() == 32
        && std::all_of(id.begin(), id.end(), [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); });
}

net::HttpSettings smsHttp(net::HttpSettings http, const net::Proxy& proxy)
{
    if (http.userAgent.isEmpty())
        http.userAgent = QStringLiteral("Mozilla/3.0 (compatible)");
    http.headers.append(QStringLiteral("Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*"));
    // The agency's proxy is set before the first request of the window, the connect included.
    if (proxy.isSet())
        http.proxy = proxy;
    if (!http.keepWorking)
        http.keepWorking
            = [](const net::Progress&) { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    return http;
}

Value firstValue(db::Database& db, const QString& table, const QString& field, const QString& where = {})
{
    return db.scalar(QStringLiteral("SELECT %1 FROM %2 %3 ORDER BY rowid LIMIT 1")
                         .arg(db::quoteName(field), db.qualified(db.catalogue().get(table)), where));
}

} // namespace

SmsHosts SmsHosts::load(const foundation::DataRoot& root)
{
    const foundation::ServiceSettings s = foundation::ServiceSettings::load(root);
    return {s.value(Gateway, QStringLiteral("interface address")), s.value(Relay, QStringLiteral("address")),
        s.secret(Gateway, QStringLiteral("gateway key"))};
}

SmsAccount SmsAccount::load(db::Database& db, const foundation::DataRoot& root)
{
    SmsAccount a;
    const QString own = QStringLiteral("WHERE AGENTID = 0");
    const auto agency = [&](const char* field) {
        return firstValue(db, QStringLiteral("agentid"), QString::fromLatin1(field), own).toText();
    };
    const QString gatewayPassword = agency("DSMSPASSWORD");
    a.gateway = !gatewayPassword.isEmpty();
    if (a.gateway) {
        a.user = agency("DSMSUSER");
        a.password = foundation::openSecret(root, gatewayPassword);
    } else {
        a.agencyNumber = agency("EXTERNALID");
        a.user = lowerAscii(firstValue(db, QStringLiteral("config"), QStringLiteral("QORVA USERNAME")).toText());
        a.password = foundation::openSecret(
            root, firstValue(db, QStringLiteral("config"), QStringLiteral("QORVA PASSWORD")).toText());
    }
    a.agencyPhone = agency("AGENT PHONE");
    a.proxy.host = trimBlanks(agency("PROXY"));
    if (a.proxy.isSet()) {
        bool ok = false;
        const int port = trimBlanks(agency("PROXYPORT")).toInt(&ok);
        a.proxy.port = ok && port > 0 ? port : 80;
        a.proxy.user = agency("PROXYUSERNAME");
        a.proxy.password = foundation::openSecret(root, agency("PROXYPASS"));
    }
    return a;
}

SmsService::SmsService(SmsAccount account, SmsHosts hosts, net::HttpSettings http)
    : account_(std::move(account)), hosts_(std::move(hosts)), http_(smsHttp(std::move(http), account_.proxy))
{
}

QString SmsService::base(const QString& address, const QString& scheme) const
{
    const QString a = address.trimmed();
    return a.contains(QLatin1String("://")) ? a : scheme + QStringLiteral("://") + a;
}

QString SmsService::connect()
{
    connectionId_.clear();
    unreachable_ = false;
    if (!account_.gateway)
        return {};
    if (hosts_.gateway.trimmed().isEmpty()) {
        unreachable_ = true;
        return foundation::ServiceSettings::missingMessage(Gateway, QStringLiteral("interface address"));
    }
    net::RequestUrl url(base(hosts_.gateway, QStringLiteral("http")), QStringLiteral("/s3/http/connect"));
    url.add(QStringLiteral("username"), account_.user)
        .add(QStringLiteral("password"), account_.password)
        .add(QStringLiteral("licence_key"), hosts_.gatewayKey);
    const net::HttpReply reply = http_.get(url.text());
    unreachable_ = !reply.ok() && reply.status == 0;
    if (!reply.ok())
        return QStringLiteral("No connection to the SMS gateway: ") + reply.error;
    const QString text = QString::fromUtf8(reply.body).trimmed();
    const QString id = text.mid(4, 32);
    if (!isConnectionId(id))
        return QStringLiteral("The SMS gateway did not accept the account: ") + text.left(200);
    connectionId_ = id;
    return {};
}

QString SmsService::balance(QString& error)
{
    error.clear();
    if (!account_.gateway || connectionId_.isEmpty())
        return {};
    net::RequestUrl url(base(hosts_.gateway, QStringLiteral("https")), QStringLiteral("/s3/https/get_balance"));
    url.add(QStringLiteral("connectionid"), connectionId_);
    const net::HttpReply reply = http_.get(url.text());
    if (!reply.ok()) {
        error = reply.error;
        return {};
    }
    return QStringLiteral("DirectSMS ")
        + QString::fromUtf8(reply.body).chopped(std::min<qsizetype>(2, reply.body.size()));
}

QString SmsService::send(const QString& text, const QString& to, const QString& sender, int messageNumber)
{
    // The recipients are numbers joined by commas, which the services read as they stand.
    QString numbers;
    for (const QChar c : to)
        if (c == u',' || (c >= u'0' && c <= u'9'))
            numbers.append(c);
    const QString message = foundation::UrlEscape(text);
    unreachable_ = true;
    if (account_.gateway) {
        if (connectionId_.isEmpty())
            return QStringLiteral("There is no connection to the SMS gateway: nothing was sent.");
        net::RequestUrl url(
            base(hosts_.gateway, QStringLiteral("http")), QStringLiteral("/s3/http/send_branded_message"));
        url.add(QStringLiteral("connectionid"), connectionId_)
            .addEncoded(QStringLiteral("message"), message)
            .addEncoded(QStringLiteral("to"), numbers)
            .add(QStringLiteral("senderid"), sender);
        return answered(http_.get(url.text()));
    }
    if (hosts_.relay.trimmed().isEmpty())
        return foundation::ServiceSettings::missingMessage(Relay, QStringLiteral("address"));
    net::RequestUrl url(base(hosts_.relay, QStringLiteral("http")), QStringLiteral("/datadownload/sms_sending.cfm"));
    url.add(QStringLiteral("an"), account_.agencyNumber)
        .add(QStringLiteral("un"), account_.user)
        .add(QStringLiteral("pw"), account_.password)
        .add(QStringLiteral("from"), sender)
        .add(QStringLiteral("mm_id"), QString::number(messageNumber))
        .addEncoded(QStringLiteral("to"), numbers)
        .addEncoded(QStringLiteral("message"), message);
    return answered(http_.get(url.text()));
}

QString SmsService::answered(const net::HttpReply& reply)
{
    unreachable_ = !reply.ok() && reply.status == 0;
    return reply.error;
}

} // namespace q::documents
