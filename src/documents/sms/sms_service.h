#pragma once
// The two SMS services and their requests: the gateway (when the agency has a gateway account) and the
// institute's relay (otherwise). Both are plain GET requests with the message in the query; every value is
// percent-encoded, the message in the form the services read (see UrlEscape). A request's address holds the
// account's password: it is sent and never shown, stored or logged; messages name the service's host only.
#include "foundation/dataroot.h"
#include "platform/net/http.h"

#include <QString>

namespace q::db {
class Database;
}

namespace q::documents {

// Where the services are: [sms gateway] "interface address" and [sms relay] "address" of the settings file, with
// the gateway key. An address without a scheme takes the scheme of each request (connect and send over http,
// the balance over https); an address with one (a gateway reached through the agency's own relay, or a test) takes
// its own for every request.
struct SmsHosts {
    QString gateway;
    QString relay;
    QString gatewayKey;
    static SmsHosts load(const foundation::DataRoot& root);
};

// The account and route, read once when an SMS window opens: the gateway when the agency's settings hold a
// gateway password (DSMSPASSWORD), else the relay with the agency's number at the institute and the data
// service's account. Passwords come opened; the proxy is the agency's.
struct SmsAccount {
    bool gateway = false;
    QString user; // DSMSUSER, or the data service's user name in lower case
    QString password;
    QString agencyNumber; // EXTERNALID (relay)
    QString agencyPhone; // AGENT PHONE: the sender of a message in the agency's name
    net::Proxy proxy;
    static SmsAccount load(db::Database& db, const foundation::DataRoot& root);
};

class SmsService {
public:
    SmsService(SmsAccount account, SmsHosts hosts, net::HttpSettings http = {});

    const SmsAccount& account() const { return account_; }
    bool isGateway() const { return account_.gateway; }

    // Gateway: connects, through the proxy. On success the connection id is the 32 characters of the reply from
    // its fifth on; a failure, or a reply that holds no id, leaves none and answers why. The relay needs no
    // connection: nothing is sent and nothing is answered.
    QString connect();
    // Whether sends can go out: the relay always, the gateway once connected.
    bool isReady() const { return !account_.gateway || !connectionId_.isEmpty(); }
    const QString& connectionId() const { return connectionId_; }

    // Gateway: the balance as it is shown ("DirectSMS " and the reply without its last two characters); the
    // error in `error` when the request failed. Empty for the relay.
    QString balance(QString& error);

    // Sends one message (the text as typed or personalised, not yet escaped) to one number or several joined by
    // ","; the sender's number and the run's message number go with it on the relay. Answers the failure's
    // message, or empty when the service took the request (the reply itself is not read).
    QString send(const QString& text, const QString& to, const QString& sender, int messageNumber);
    // Whether the last connect or send failed without an answer from the service (its address not set, the host
    // down or silent, no connection to the gateway): the next request would fare no better.
    bool unreachable() const { return unreachable_; }

private:
    QString base(const QString& address, const QString& scheme) const;
    // The failure of a request, noting whether the service answered at all.
    QString answered(const net::HttpReply& reply);

    SmsAccount account_;
    SmsHosts hosts_;
    net::HttpClient http_;
    QString connectionId_;
    bool unreachable_ = false;
};

} // namespace q::documents
