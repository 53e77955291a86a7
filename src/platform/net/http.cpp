#include "platform/net/http.h"

#include "platform/net/curl_handles.h"
#include "platform/net/url.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <curl/curl.h>
#include <mutex>

namespace q::net {

namespace {

// How often a waiting request hands the thread back to the caller.
constexpr qint64 tickMs = 50;

// What the callbacks of one request fill in. They run on the calling thread, inside curl_multi_perform.
struct Transfer {
    QByteArray body;
    QSaveFile* file = nullptr;
    qint64 received = 0;
    QString reason; // the reason phrase of the last status line, if the server sent one
    QElapsedTimer sinceData;
};

size_t onBody(char* data, size_t size, size_t count, void* context)
{
    auto* t = static_cast<Transfer*>(context);
    const size_t bytes = size * count;
    const auto length = static_cast<qint64>(bytes);
    t->sinceData.restart();
    t->received += length;
    if (t->file)
        return t->file->write(data, length) == length ? bytes : 0;
    t->body.append(data, length);
    return bytes;
}

size_t onHeader(char* data, size_t size, size_t count, void* context)
{
    auto* t = static_cast<Transfer*>(context);
    t->sinceData.restart();
    const QByteArray line = QByteArray(data, static_cast<qsizetype>(size * count)).trimmed();
    if (line.startsWith("HTTP/")) {
        // "HTTP/1.1 404 Not Found": a new answer, after a redirect or a "100 Continue", replaces the last.
        const QList<QByteArray> parts = line.split(' ');
        t->reason = parts.size() > 2 ? QString::fromLatin1(parts.mid(2).join(' ')) : QString();
    }
    return size * count;
}

QString seconds(std::chrono::milliseconds timeout)
{
    return QString::number(static_cast<double>(timeout.count()) / 1000.0, 'g', 3);
}

// "404 Not Found", or the number alone when the server gave no reason (as over HTTP/2).
QString statusText(long status, const QString& reason)
{
    return reason.isEmpty() ? QString::number(status) : QString::number(status) + QLatin1Char(' ') + reason;
}

// The proxy's name for a message: its host, without any user name typed into the setting.
QString proxyName(const Proxy& proxy)
{
    const QString host = hostOf(proxy.host.contains(QLatin1String("://")) ? proxy.host : "http://" + proxy.host);
    return host.isEmpty() ? proxy.host : host;
}

// The message for a request that ended in a libcurl error. Only the host is named: the address's query may hold a
// password. libcurl's own error buffer is not used, since it may quote the address.
QString failure(
    CURLcode code, const QString& host, const HttpSettings& s, const QString& path, const QString& fileError)
{
    const QString service = QStringLiteral("The service at %1").arg(host);
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return host.isEmpty()
            ? QStringLiteral("The address of the service is not a valid web address.")
            : QStringLiteral("The address of the service at %1 is not a valid web address.").arg(host);
    case CURLE_COULDNT_RESOLVE_PROXY:
        return QStringLiteral("The proxy %1 could not be found: check the proxy settings.").arg(proxyName(s.proxy));
    case CURLE_COULDNT_RESOLVE_HOST:
        return service + QStringLiteral(" could not be found: check the address and the internet connection.");
    case CURLE_COULDNT_CONNECT:
        if (s.proxy.isSet())
            return QStringLiteral("The service at %1 could not be reached through the proxy %2: check the proxy "
                                  "settings and the internet connection.")
                .arg(host, proxyName(s.proxy));
        return service + QStringLiteral(" could not be reached: it did not accept the connection.");
    case CURLE_OPERATION_TIMEDOUT:
        return service + QStringLiteral(" did not answer within %1 seconds.").arg(seconds(s.timeout));
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        return service + QStringLiteral(" could not be trusted: its certificate could not be verified.");
    case CURLE_SSL_CONNECT_ERROR:
        return service + QStringLiteral(" could not be reached: the secure connection failed.");
    case CURLE_TOO_MANY_REDIRECTS:
        return service + QStringLiteral(" could not be reached: it forwarded the request too many times.");
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
        return service + QStringLiteral(" broke off the connection before the answer was complete.");
    case CURLE_WRITE_ERROR:
        return QStringLiteral("The download from %1 could not be written to %2: %3").arg(host, path, fileError);
    default:
        return service + QStringLiteral(" could not be reached: %1.").arg(QString::fromUtf8(curl_easy_strerror(code)));
    }
}

} // namespace

HttpClient::HttpClient(HttpSettings settings) : settings_(std::move(settings))
{
    initCurl();
}

HttpReply HttpClient::get(const QString& url)
{
    return run(url, nullptr);
}

HttpReply HttpClient::download(const QString& url, const QString& path)
{
    return run(url, &path);
}

HttpReply HttpClient::run(const QString& url, const QString* path)
{
    // A copy, so that keepWorking may change the client's settings for the next request.
    const HttpSettings s = settings_;
    const QString host = hostOf(url);
    cancelled_ = false;
    HttpReply reply;

    QSaveFile file;
    Transfer transfer;
    if (path) {
        file.setFileName(*path);
        if (!file.open(QIODevice::WriteOnly)) {
            reply.error = failure(CURLE_WRITE_ERROR, host, s, *path, file.errorString());
            return reply;
        }
        transfer.file = &file;
    }

    CurlHandles h;
    if (!h.multi || !h.easy) {
        reply.error = QStringLiteral("The request to %1 could not be started: out of memory.").arg(host);
        return reply;
    }
    CURL* e = h.easy;
    const QByteArray urlBytes = url.toUtf8();
    curl_easy_setopt(e, CURLOPT_URL, urlBytes.constData());
    // Only the web: an address from a setting or a redirect never reads a local file or speaks another protocol.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Certificates are checked against the system's store, which is libcurl's default, or the file the settings name.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray certificates = QFile::encodeName(s.trustedCertificates);
    if (!certificates.isEmpty())
        curl_easy_setopt(e, CURLOPT_CAINFO, certificates.constData());
    const QByteArray agent = s.userAgent.toUtf8();
    if (!agent.isEmpty())
        curl_easy_setopt(e, CURLOPT_USERAGENT, agent.constData());
    for (const QString& header : s.headers)
        h.headers = curl_slist_append(h.headers, header.toUtf8().constData());
    if (h.headers)
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, h.headers);

    // An empty proxy turns off libcurl's use of the http_proxy variables as well.
    const QByteArray proxyHost = s.proxy.host.toUtf8();
    const QByteArray proxyUser = s.proxy.user.toUtf8();
    const QByteArray proxyPassword = s.proxy.password.toUtf8();
    curl_easy_setopt(e, CURLOPT_PROXY, proxyHost.constData());
    if (s.proxy.isSet()) {
        curl_easy_setopt(e, CURLOPT_PROXYPORT, static_cast<long>(s.proxy.port));
        if (!proxyUser.isEmpty())
            curl_easy_setopt(e, CURLOPT_PROXYUSERNAME, proxyUser.constData());
        if (!proxyPassword.isEmpty())
            curl_easy_setopt(e, CURLOPT_PROXYPASSWORD, proxyPassword.constData());
    }

    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &transfer);

    curl_multi_add_handle(h.multi, e);
    h.added = true;

    enum class End { Finished, Cancelled, TimedOut } end = End::Finished;
    QElapsedTimer sinceCall;
    sinceCall.start();
    transfer.sinceData.start();
    for (;;) {
        int running = 0;
        curl_multi_perform(h.multi, &running);
        if (running == 0)
            break;
        if (cancelled_) {
            end = End::Cancelled;
            break;
        }
        if (transfer.sinceData.elapsed() >= s.timeout.count()) {
            end = End::TimedOut;
            break;
        }
        if (s.keepWorking && sinceCall.elapsed() >= tickMs) {
            sinceCall.restart();
            curl_off_t total = -1;
            curl_easy_getinfo(e, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
            s.keepWorking(Progress {transfer.received, static_cast<qint64>(total)});
            continue;
        }
        const qint64 wait = s.keepWorking ? std::clamp(tickMs - sinceCall.elapsed(), qint64(1), tickMs) : tickMs;
        curl_multi_poll(h.multi, nullptr, 0, static_cast<int>(wait), nullptr);
    }

    long status = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    reply.status = static_cast<int>(status);
    reply.size = transfer.received;
    reply.body = std::move(transfer.body);

    if (end == End::Cancelled) {
        reply.cancelled = true;
        reply.error = QStringLiteral("The request to %1 was cancelled.").arg(host);
        return reply;
    }
    if (end == End::TimedOut) {
        reply.error = failure(CURLE_OPERATION_TIMEDOUT, host, s, {}, {});
        return reply;
    }
    // A proxy that refuses: on its answer to CONNECT for HTTPS, or in place of the service's for plain HTTP.
    long connectStatus = 0;
    curl_easy_getinfo(e, CURLINFO_HTTP_CONNECTCODE, &connectStatus);
    if (s.proxy.isSet() && (connectStatus == 407 || (connectStatus < 300 && status == 407))) {
        reply.error = QStringLiteral("The proxy %1 did not accept the user name and password: check the proxy "
                                     "settings.")
                          .arg(proxyName(s.proxy));
        return reply;
    }
    if (s.proxy.isSet() && connectStatus >= 300) {
        reply.error = QStringLiteral("The service at %1 could not be reached through the proxy %2: the proxy answered "
                                     "%3.")
                          .arg(host, proxyName(s.proxy), statusText(connectStatus, transfer.reason));
        return reply;
    }
    CURLcode code = CURLE_OK;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(h.multi, &left))
        if (message->msg == CURLMSG_DONE)
            code = message->data.result;
    if (code != CURLE_OK) {
        reply.error = failure(code, host, s, path ? *path : QString(), file.errorString());
        return reply;
    }
    if (status < 200 || status > 299) {
        reply.error = QStringLiteral("The service at %1 answered %2.").arg(host, statusText(status, transfer.reason));
        return reply;
    }
    if (path && !file.commit())
        reply.error = failure(CURLE_WRITE_ERROR, host, s, *path, file.errorString());
    return reply;
}

void initCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace q::net
