#include "platform/net/ftp.h"

#include "platform/net/curl_handles.h"

#include <QElapsedTimer>
#include <QFile>
#include <QUrl>

#include <algorithm>
#include <curl/curl.h>
#ifdef _WIN32
#include <winsock2.h>
#else
#include <sys/socket.h>
#endif

namespace q::net {

namespace {

constexpr qint64 tickMs = 50;

// What the callbacks of one call fill in. They run on the calling thread, inside curl_multi_perform.
struct Call {
    QFile* file = nullptr;
    qint64 sent = 0;
    QString lastReply; // the last complete reply line of the server
    QElapsedTimer sinceData;
};

// libcurl hands every reply line of the control connection to the header callback.
size_t onReply(char* data, size_t size, size_t count, void* context)
{
    auto* call = static_cast<Call*>(context);
    call->sinceData.restart();
    const size_t bytes = size * count;
    const QString line = QString::fromLatin1(data, static_cast<qsizetype>(bytes)).trimmed();
    // "230 Login successful." ends a reply; "230-Welcome" is a line within one.
    if (line.size() >= 3 && line.at(0).isDigit() && line.at(1).isDigit() && line.at(2).isDigit()
        && (line.size() == 3 || line.at(3) == QLatin1Char(' '))) {
        call->lastReply = line;
    }
    return bytes;
}

size_t onRead(char* buffer, size_t size, size_t count, void* context)
{
    auto* call = static_cast<Call*>(context);
    const size_t room = size * count;
    const qint64 n = call->file->read(buffer, static_cast<qint64>(room));
    if (n < 0)
        return CURL_READFUNC_ABORT;
    call->sent += n;
    call->sinceData.restart();
    return static_cast<size_t>(n);
}

size_t onDiscard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

// libcurl waits for the server's word on a finished upload without handing the thread back. A small send buffer
// keeps that wait short: the last bytes leave this side only as the server takes them, and until then the window
// is kept working, and Cancel works, as the upload goes.
int smallSendBuffer(void*, curl_socket_t socket, curlsocktype purpose)
{
    if (purpose == CURLSOCKTYPE_IPCXN) {
        const int bytes = 64 * 1024;
        setsockopt(socket, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&bytes), sizeof bytes);
    }
    return CURL_SOCKOPT_OK;
}

QString seconds(std::chrono::milliseconds timeout)
{
    return QString::number(static_cast<double>(timeout.count()) / 1000.0, 'g', 3);
}

// One path segment of an ftp address; "/" inside a name would make it two.
QString segment(const QString& name)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(name));
}

} // namespace

struct FtpClient::Connection {
    CurlHandles handles;
    bool connected = false;
};

FtpClient::FtpClient(FtpSettings settings) : settings_(std::move(settings))
{
    initCurl();
}

FtpClient::~FtpClient() = default;

bool FtpClient::isConnected() const
{
    return link_ && link_->connected;
}

QString FtpClient::address(const QString& path) const
{
    return QStringLiteral("ftp://%1:%2/%3").arg(settings_.host).arg(settings_.port).arg(path);
}

FtpResult FtpClient::connect()
{
    quit();
    folder_.clear();
    // A new login: an abort of the one before is over.
    aborted_ = false;
    FtpResult r = perform({}, [](void* e) { curl_easy_setopt(static_cast<CURL*>(e), CURLOPT_NOBODY, 1L); });
    if (r.ok())
        link_->connected = true;
    return r;
}

qint64 FtpClient::size(const QString& remoteName)
{
    qint64 answer = -1;
    const QString path = folder_.isEmpty() ? segment(remoteName) : folder_ + u'/' + segment(remoteName);
    lastSize_ = perform(path, [](void* e) { curl_easy_setopt(static_cast<CURL*>(e), CURLOPT_NOBODY, 1L); });
    if (lastSize_.ok() && link_) {
        curl_off_t length = -1;
        curl_easy_getinfo(link_->handles.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        answer = static_cast<qint64>(length);
    }
    return answer;
}

FtpResult FtpClient::changeFolder(const QString& folder)
{
    QStringList parts;
    for (const QString& part : folder.split(u'/', Qt::SkipEmptyParts))
        parts << segment(part);
    const QString next = folder_.isEmpty() ? parts.join(u'/') : folder_ + u'/' + parts.join(u'/');
    // An address ending in "/" names a folder: libcurl changes into it and transfers nothing.
    FtpResult r = perform(next + u'/', [](void* e) { curl_easy_setopt(static_cast<CURL*>(e), CURLOPT_NOBODY, 1L); });
    if (r.ok())
        folder_ = next;
    return r;
}

FtpResult FtpClient::upload(const QString& localPath, const QString& remoteName)
{
    const QString path = folder_.isEmpty() ? segment(remoteName) : folder_ + u'/' + segment(remoteName);
    return perform(path, {}, localPath);
}

void FtpClient::quit()
{
    // Cleaning the handles up closes the connections they keep, each with QUIT.
    link_.reset();
}

FtpResult FtpClient::perform(const QString& path, const std::function<void(void*)>& setUp, const QString& localPath)
{
    const FtpSettings s = settings_;
    const QString host = s.host;
    FtpResult result;
    const auto abortedResult = [&] {
        result.aborted = true;
        result.error = QStringLiteral("The transfer to %1 was aborted.").arg(host);
        return result;
    };
    // An abort holds: every call after it fails as well, until connect() logs in anew.
    if (aborted_) {
        link_.reset();
        return abortedResult();
    }

    QFile file(localPath);
    Call call;
    if (!localPath.isEmpty()) {
        if (!file.open(QIODevice::ReadOnly)) {
            result.error = QStringLiteral("The file %1 could not be read: %2").arg(localPath, file.errorString());
            return result;
        }
        call.file = &file;
    }
    if (!link_)
        link_ = std::make_unique<Connection>();
    CurlHandles& h = link_->handles;
    if (!h.multi || !h.easy) {
        link_.reset();
        result.error = QStringLiteral("The connection to %1 could not be started: out of memory.").arg(host);
        return result;
    }
    CURL* e = h.easy;
    // A reset keeps the connection that the last call left open.
    curl_easy_reset(e);
    const QByteArray url = address(path).toUtf8();
    const QByteArray user = s.user.toUtf8();
    const QByteArray password = s.password.toUtf8();
    curl_easy_setopt(e, CURLOPT_URL, url.constData());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(e, CURLOPT_PASSWORD, password.constData());
    // The system's proxy variables are never used.
    curl_easy_setopt(e, CURLOPT_PROXY, "");
    if (!s.passive)
        curl_easy_setopt(e, CURLOPT_FTPPORT, "-");
    curl_easy_setopt(e, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(s.timeout.count()));
    curl_easy_setopt(
        e, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(std::max<qint64>(1, s.timeout.count() / 1000)));
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onReply);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &call);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onDiscard);
    curl_easy_setopt(e, CURLOPT_SOCKOPTFUNCTION, smallSendBuffer);
    if (call.file) {
        curl_easy_setopt(e, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(e, CURLOPT_READFUNCTION, onRead);
        curl_easy_setopt(e, CURLOPT_READDATA, &call);
        curl_easy_setopt(e, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(file.size()));
    }
    if (setUp)
        setUp(e);

    curl_multi_add_handle(h.multi, e);
    h.added = true;

    enum class End { Finished, Aborted, TimedOut } end = End::Finished;
    QElapsedTimer sinceCall;
    sinceCall.start();
    call.sinceData.start();
    for (;;) {
        int running = 0;
        curl_multi_perform(h.multi, &running);
        if (aborted_) {
            end = End::Aborted;
            break;
        }
        if (running == 0)
            break;
        if (call.sinceData.elapsed() >= s.timeout.count()) {
            end = End::TimedOut;
            break;
        }
        if (s.keepWorking && sinceCall.elapsed() >= tickMs) {
            sinceCall.restart();
            s.keepWorking(call.sent);
            continue;
        }
        const qint64 wait = s.keepWorking ? std::clamp(tickMs - sinceCall.elapsed(), qint64(1), tickMs) : tickMs;
        curl_multi_poll(h.multi, nullptr, 0, static_cast<int>(wait), nullptr);
    }
    CURLcode code = CURLE_OK;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(h.multi, &left))
        if (message->msg == CURLMSG_DONE)
            code = message->data.result;
    curl_multi_remove_handle(h.multi, e);
    h.added = false;
    result.reply = call.lastReply;

    if (end != End::Finished) {
        // A call broken off mid-way leaves the connection in no known state: the next call starts a new one, in
        // the same folder, since every address starts where the login does.
        link_.reset();
        if (end == End::Aborted)
            return abortedResult();
        result.error
            = QStringLiteral("The FTP server at %1 did not answer within %2 seconds.").arg(host, seconds(s.timeout));
        return result;
    }
    if (code == CURLE_OK)
        return result;

    // The server's own words where its last reply refused; otherwise what went wrong on the way. A refusal
    // that libcurl got past ("500 EPSV not understood" before PASV) is not what failed.
    const bool refused = call.lastReply.startsWith(u'4') || call.lastReply.startsWith(u'5');
    if (refused && code != CURLE_REMOTE_FILE_NOT_FOUND) {
        result.error = call.lastReply;
    } else {
        switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
            result.error = QStringLiteral("The FTP server %1 could not be found: check the address and the internet "
                                          "connection.")
                               .arg(host);
            break;
        case CURLE_COULDNT_CONNECT:
            result.error = QStringLiteral("The FTP server at %1 could not be reached: it did not accept the "
                                          "connection.")
                               .arg(host);
            break;
        case CURLE_OPERATION_TIMEDOUT:
            result.error = QStringLiteral("The FTP server at %1 did not answer within %2 seconds.")
                               .arg(host, seconds(s.timeout));
            break;
        case CURLE_LOGIN_DENIED:
            result.error = QStringLiteral("The FTP server at %1 did not accept the user name and password.").arg(host);
            break;
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE:
        case CURLE_UPLOAD_FAILED:
        case CURLE_GOT_NOTHING:
            result.error = QStringLiteral("The FTP server at %1 broke off the connection before the transfer was "
                                          "complete.")
                               .arg(host);
            break;
        case CURLE_READ_ERROR:
        case CURLE_ABORTED_BY_CALLBACK:
            result.error = QStringLiteral("The file %1 could not be read: %2").arg(localPath, file.errorString());
            break;
        default:
            result.error = QStringLiteral("The FTP server at %1 could not be reached: %2.")
                               .arg(host, QString::fromUtf8(curl_easy_strerror(code)));
        }
    }
    // A refusal of a file or a folder leaves the connection usable; anything else ends it.
    const bool connectionKept = code == CURLE_REMOTE_ACCESS_DENIED || code == CURLE_REMOTE_FILE_NOT_FOUND
        || code == CURLE_FTP_COULDNT_RETR_FILE || code == CURLE_UPLOAD_FAILED || code == CURLE_QUOTE_ERROR;
    if (!connectionKept || !link_->connected)
        link_.reset();
    return result;
}

} // namespace q::net
