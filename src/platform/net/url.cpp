#include "platform/net/url.h"

#include <QUrl>

namespace q::net {

RequestUrl::RequestUrl(const QString& base, const QString& path) : base_(base.trimmed())
{
    if (path.isEmpty())
        return;
    const bool baseSlash = base_.endsWith(QLatin1Char('/'));
    const bool pathSlash = path.startsWith(QLatin1Char('/'));
    if (baseSlash && pathSlash)
        base_ += path.mid(1);
    else if (baseSlash || pathSlash)
        base_ += path;
    else
        base_ += QLatin1Char('/') + path;
}

RequestUrl& RequestUrl::add(const QString& key, const QString& value)
{
    if (!query_.isEmpty())
        query_ += QLatin1Char('&');
    // Everything but the unreserved characters of RFC 3986 is encoded, '+' too: servers differ on whether a '+' in a
    // query means a blank.
    query_ += QString::fromLatin1(QUrl::toPercentEncoding(key)) + QLatin1Char('=')
        + QString::fromLatin1(QUrl::toPercentEncoding(value));
    return *this;
}

RequestUrl& RequestUrl::addEncoded(const QString& key, const QString& encodedValue)
{
    if (!query_.isEmpty())
        query_ += QLatin1Char('&');
    query_ += QString::fromLatin1(QUrl::toPercentEncoding(key)) + QLatin1Char('=') + encodedValue;
    return *this;
}

QString RequestUrl::text() const
{
    if (query_.isEmpty())
        return base_;
    return base_ + (base_.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) + query_;
}

QString RequestUrl::host() const
{
    return hostOf(base_);
}

QString hostOf(const QString& url)
{
    return QUrl(url, QUrl::TolerantMode).host();
}

} // namespace q::net
