#pragma once
// The outside data services that the downloads read, and the agency's account with them.
//
// A service's address comes from the settings file (config data/services.ini, [data services]); one without an
// address names the setting to fill in. The address may say https. A request's query holds the account's password,
// so no address is ever shown, logged or written to a file: a failure names the service's host only. Only a
// successful answer (a 2xx status that arrived whole) is handed on to be read; anything else is a failure of that
// request, reported, and never parsed as data.
#include "data_exchange/feeds/feed_run.h"
#include "foundation/dataroot.h"
#include "platform/base/value.h"
#include "platform/net/http.h"
#include "platform/net/url.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace q::db {
class Database;
}

namespace q::data_exchange {

enum class DataService {
    QorvaData, // the institute's members' data service: listings, sales, valuer-general sales, ownership
    QorvaImages, // its image host: listing photos
    KvxData, // the KVX data service, with its export and photo folders
};

// The agency's account with a service: QORVA's user name (lower case) and password from `config`, the agency's
// external id from its `agentid` row. The password is opened from its sealed form.
struct ServiceAccount {
    QString user;
    QString password;
    QString externalId;
};
ServiceAccount qorvaAccount(db::Database& db, const foundation::DataRoot& root);

// A setting of the agency's own `agentid` row (AGENTID 0): EXTERNALID, HOMEPAGE ...
Value ownAgencyValue(db::Database& db, const QString& field);
// The agency's state: STATE of the first `agents` row in key order, the own agency.
QString agencyState(db::Database& db);

// The proxy of the agency's `agentid` row (PROXY, PROXYPORT, PROXYUSERNAME and the sealed PROXYPASS); none when
// PROXY is empty. A port that is not a number is 80.
net::Proxy agencyProxy(db::Database& db, const foundation::DataRoot& root);

// The answer to one request: its body when it succeeded; otherwise what went wrong, for the user.
struct Fetched {
    QByteArray body;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Sends the downloads' requests, with the agent, accept and sender headers that the services expect and the
// agency's proxy.
class FeedFetcher {
public:
    // The settings of the program's client (feedHttpSettings()) with the headers and the proxy added.
    FeedFetcher(db::Database& db, const foundation::DataRoot& root);

    // The address of a service, such as "http://host" or "https://host/app"; empty when it is not set.
    QString address(DataService service) const;
    // The message for a service without an address: which setting to fill in.
    static QString missingAddress(DataService service);

    // A GET of the service's path with the query the caller builds on it.
    net::RequestUrl request(DataService service, const QString& path) const;
    // Sends it and keeps the answer in memory; a failure names the host, never the address.
    Fetched get(const net::RequestUrl& url);
    // Sends it and writes the answer to the file, which is replaced only once a successful answer is whole: a
    // failed request leaves the file as it was.
    Fetched download(const net::RequestUrl& url, const QString& path);

    net::HttpClient& client() { return client_; }

private:
    foundation::DataRoot root_;
    net::HttpClient client_;
};

// A request of the members' data service for one suburb: "/default.aspx" with rt (the request's type), un, an,
// bn "0", pw and sub (the suburb in proper case, as `UrlEscape` writes it), in that order; the caller adds the
// rest of its query.
net::RequestUrl qorvaSuburbRequest(
    const FeedFetcher& fetcher, const ServiceAccount& account, const QString& type, const QString& suburb);

// One suburb's request sent, with "Processing request.." and the suburb in the status: the answer when it
// succeeded; none when it failed, named in the run ("<suburb>: <why>"). A service without an address throws
// q::Error, naming the setting, before anything is sent.
std::optional<QByteArray> fetchSuburb(FeedFetcher& fetcher, DataService service, const QString& suburb,
    const std::function<net::RequestUrl()>& request, FeedRun& run, const FeedProgress& progress);

// The settings every download's client starts from: the tests shorten the timeout, the window adds its progress.
net::HttpSettings& feedHttpSettings();

} // namespace q::data_exchange
