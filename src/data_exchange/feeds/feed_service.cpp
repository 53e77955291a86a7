#include "data_exchange/feeds/feed_service.h"

#include "foundation/dataroot.h"
#include "foundation/services.h"
#include "foundation/text/names.h"
#include "foundation/text/strings.h"
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/db/database.h"

#include <QApplication>

namespace q::data_exchange {

namespace {

const QString Section = QStringLiteral("data services");

QString settingKey(DataService service)
{
    switch (service) {
    case DataService::QorvaData:
        return QStringLiteral("qorva data address");
    case DataService::QorvaImages:
        return QStringLiteral("qorva image address");
    case DataService::KvxData:
        return QStringLiteral("kvx data address");
    }
    return {};
}

Value firstValue(db::Database& db, const char* table, const QString& field, const QString& where = {})
{
    return db.scalar(QStringLiteral("SELECT %1 FROM %2 %3 ORDER BY rowid LIMIT 1")
                         .arg(db::quoteName(field), db.qualified(table), where));
}

Value ownAgency(db::Database& db, const char* field)
{
    return firstValue(db, "agentid", QString::fromLatin1(field), QStringLiteral("WHERE AGENTID = 0"));
}

} // namespace

Value ownAgencyValue(db::Database& db, const QString& field)
{
    return firstValue(db, "agentid", field, QStringLiteral("WHERE AGENTID = 0"));
}

QString agencyState(db::Database& db)
{
    return db.scalar(QStringLiteral("SELECT STATE FROM %1 ORDER BY AGENTID, rowid LIMIT 1").arg(db.qualified("agents")))
        .toText();
}

ServiceAccount qorvaAccount(db::Database& db, const foundation::DataRoot& root)
{
    ServiceAccount a;
    a.user = lowerAscii(firstValue(db, "config", QStringLiteral("QORVA USERNAME")).toText());
    a.password = foundation::openSecret(root, firstValue(db, "config", QStringLiteral("QORVA PASSWORD")).toText());
    a.externalId = ownAgency(db, "EXTERNALID").toText();
    return a;
}

net::Proxy agencyProxy(db::Database& db, const foundation::DataRoot& root)
{
    net::Proxy p;
    p.host = trimBlanks(ownAgency(db, "PROXY").toText());
    if (!p.isSet())
        return p;
    bool ok = false;
    const int port = trimBlanks(ownAgency(db, "PROXYPORT").toText()).toInt(&ok);
    p.port = ok && port > 0 ? port : 80;
    p.user = ownAgency(db, "PROXYUSERNAME").toText();
    p.password = foundation::openSecret(root, ownAgency(db, "PROXYPASS").toText());
    return p;
}

net::HttpSettings& feedHttpSettings()
{
    static net::HttpSettings settings;
    return settings;
}

FeedFetcher::FeedFetcher(db::Database& db, const foundation::DataRoot& root) : root_(root)
{
    net::HttpSettings s = feedHttpSettings();
    if (s.userAgent.isEmpty())
        s.userAgent = QStringLiteral("Mozilla/3.0 (compatible)");
    s.headers.append(QStringLiteral("Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*"));
    s.headers.append(QStringLiteral("From: Quandrel"));
    const net::Proxy proxy = agencyProxy(db, root);
    if (proxy.isSet())
        s.proxy = proxy;
    // The window goes on painting while a request waits; a click meanwhile is not taken.
    if (!s.keepWorking && qobject_cast<QApplication*>(QCoreApplication::instance()))
        s.keepWorking = [](const net::Progress&) { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    client_.settings() = s;
}

QString FeedFetcher::address(DataService service) const
{
    return foundation::ServiceSettings::load(root_).value(Section, settingKey(service)).trimmed();
}

QString FeedFetcher::missingAddress(DataService service)
{
    return foundation::ServiceSettings::missingMessage(Section, settingKey(service));
}

net::RequestUrl FeedFetcher::request(DataService service, const QString& path) const
{
    return net::RequestUrl(address(service), path);
}

Fetched FeedFetcher::get(const net::RequestUrl& url)
{
    if (url.host().isEmpty())
        return {{}, QStringLiteral("The data service has no address.")};
    net::HttpReply reply = client_.get(url.text());
    if (!reply.ok())
        return {{}, reply.error};
    return {std::move(reply.body), {}};
}

Fetched FeedFetcher::download(const net::RequestUrl& url, const QString& path)
{
    if (url.host().isEmpty())
        return {{}, QStringLiteral("The data service has no address.")};
    const net::HttpReply reply = client_.download(url.text(), path);
    if (!reply.ok())
        return {{}, reply.error};
    return {};
}

net::RequestUrl qorvaSuburbRequest(
    const FeedFetcher& fetcher, const ServiceAccount& account, const QString& type, const QString& suburb)
{
    net::RequestUrl url = fetcher.request(DataService::QorvaData, QStringLiteral("/default.aspx"));
    url.add(QStringLiteral("rt"), type)
        .add(QStringLiteral("un"), account.user)
        .add(QStringLiteral("an"), account.externalId)
        .add(QStringLiteral("bn"), QStringLiteral("0"))
        .add(QStringLiteral("pw"), account.password)
        .addEncoded(QStringLiteral("sub"), foundation::UrlEscape(foundation::ProperCase(suburb)));
    return url;
}

std::optional<QByteArray> fetchSuburb(FeedFetcher& fetcher, DataService service, const QString& suburb,
    const std::function<net::RequestUrl()>& request, FeedRun& run, const FeedProgress& progress)
{
    if (fetcher.address(service).isEmpty())
        throw Error(FeedFetcher::missingAddress(service));
    if (progress.status)
        progress.status(QStringLiteral("Processing request..") + suburb);
    Fetched answer = fetcher.get(request());
    if (!answer.ok()) {
        run.fail(suburb + QStringLiteral(": ") + answer.error);
        return std::nullopt;
    }
    return std::move(answer.body);
}

} // namespace q::data_exchange
