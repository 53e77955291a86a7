#include "data_exchange/web/web_addresses.h"

#include "data_exchange/update/auto_update.h"
#include "foundation/dataroot.h"
#include "foundation/services.h"
#include "foundation/text/names.h"
#include "foundation/text/strings.h"
#include "platform/net/url.h"

#include <QUrl>

namespace q::data_exchange {

namespace {

const QString Section = QStringLiteral("web pages");

QString settingKey(WebSite site)
{
    switch (site) {
    case WebSite::QorvaWeb:
        return QStringLiteral("qorva web address");
    case WebSite::QorvaPublicWeb:
        return QStringLiteral("qorva public web address");
    case WebSite::MapSearch:
        return QStringLiteral("map search address");
    case WebSite::Upgrade:
        return QStringLiteral("upgrade address");
    }
    return {};
}

QString encoded(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

WebSites WebSites::load(const foundation::DataRoot& root)
{
    const foundation::ServiceSettings settings = foundation::ServiceSettings::load(root);
    const auto value = [&settings](WebSite site) { return settings.value(Section, settingKey(site)).trimmed(); };
    return {
        value(WebSite::QorvaWeb), value(WebSite::QorvaPublicWeb), value(WebSite::MapSearch), value(WebSite::Upgrade)};
}

QString WebSites::address(WebSite site) const
{
    switch (site) {
    case WebSite::QorvaWeb:
        return qorvaWeb;
    case WebSite::QorvaPublicWeb:
        return qorvaPublicWeb;
    case WebSite::MapSearch:
        return mapSearch;
    case WebSite::Upgrade:
        return upgrade;
    }
    return {};
}

QString WebSites::missingAddress(WebSite site)
{
    return foundation::ServiceSettings::missingMessage(Section, settingKey(site));
}

QString taxMapAddress(const QString& host, const QString& pinNumber)
{
    return net::RequestUrl(host, QStringLiteral("/map/map-popup-taxmap-view.cfm"))
        .add(QStringLiteral("GPIN"), pinNumber.trimmed())
        .text();
}

bool taxMapShown(const QString& pinNumber, const QString& externalId)
{
    const QString pin = pinNumber.trimmed();
    return !pin.isEmpty() && pin != u"0" && !externalId.trimmed().isEmpty();
}

QString mapSearchAddress(const QString& host, const QString& number, const QString& street, const QString& suburb)
{
    const QString address = encoded(foundation::UnpadNumber(number)) + u'+' + encoded(foundation::ProperCase(street))
        + QStringLiteral(",+") + encoded(foundation::CleanSuburb(suburb)) + QStringLiteral(",+Australia");
    return net::RequestUrl(host, QStringLiteral("/maps"))
        .add(QStringLiteral("f"), QStringLiteral("q"))
        .add(QStringLiteral("hl"), QStringLiteral("en"))
        .add(QStringLiteral("geocode"), {})
        .addEncoded(QStringLiteral("q"), address)
        .text();
}

QString virtualTourAddress(const QString& host, const QString& listNo)
{
    return net::RequestUrl(host, QStringLiteral("/walkthru/virtual.cfm"))
        .add(QStringLiteral("ln"), listNo.trimmed())
        .text();
}

QString cmaAddress(const QString& host)
{
    return net::RequestUrl(host, QStringLiteral("/mkt/mkt-cma.cfm")).text() + u'?';
}

QString homePageAddress(const QString& homePage)
{
    return QStringLiteral("http://") + homePage;
}

QString upgradeAddress(const QString& host)
{
    QString rest = host.trimmed();
    if (const qsizetype scheme = rest.indexOf(QStringLiteral("://")); scheme >= 0)
        rest = rest.mid(scheme + 3);
    if (rest.isEmpty())
        return {};
    const QString address
        = net::RequestUrl(QStringLiteral("https://") + rest, QStringLiteral("/version6/upgrade/setup.exe")).text();
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() ? address : QString();
}

std::optional<QString> defaultTourAddress(
    const QString& listNo, const QString& storedTour, const QString& agencyState, const QString& publicHost)
{
    if (listNo.trimmed().isEmpty() || !storedTour.isEmpty() || !updateDownloads(agencyState).institute
        || publicHost.isEmpty())
        return std::nullopt;
    return virtualTourAddress(publicHost, listNo);
}

} // namespace q::data_exchange
