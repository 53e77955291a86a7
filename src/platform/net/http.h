#pragma once
// Blocking HTTP GET that keeps the window working. A request runs until it ends, and meanwhile the client calls the
// caller's keepWorking function about every 50 ms on the calling thread, so that the window can paint and show
// progress. Failures come back as a message for the user that names the service's host only: an address's query
// may hold a password, so no address appears in a message.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <functional>

namespace q::net {

// A proxy to send requests through; none when the host is empty.
struct Proxy {
    QString host;
    int port = 80;
    QString user;
    QString password;

    bool isSet() const { return !host.isEmpty(); }
};

// How far a request has come. total is -1 until the server has said how much it sends.
struct Progress {
    qint64 received = 0;
    qint64 total = -1;
};

struct HttpSettings {
    QString userAgent;
    // Further request headers as "Name: value", such as "Accept: */*" or "From: Quandrel".
    QStringList headers;
    // Requests go straight to the server unless a proxy is set; the system's proxy variables are never used.
    Proxy proxy;
    // The longest time without a byte from the server, while connecting or later. A slow download that keeps
    // coming is not cut off.
    std::chrono::milliseconds timeout {30000};
    // A file of certificates (PEM) that HTTPS trusts in place of the system's store, for a service with a
    // certificate of its own; the system's store when empty.
    QString trustedCertificates;
    // Called about every 50 ms while a request waits, on the thread that sent it. It may call cancel().
    std::function<void(const Progress&)> keepWorking;
};

struct HttpReply {
    // The final HTTP status after redirects; 0 when no answer came.
    int status = 0;
    // The body of the answer (get only); for a failed status, whatever the server sent with it.
    QByteArray body;
    // The number of body bytes received.
    qint64 size = 0;
    // Empty on success; otherwise what went wrong, for the user.
    QString error;
    bool cancelled = false;

    bool ok() const { return error.isEmpty(); }
};

class HttpClient {
public:
    explicit HttpClient(HttpSettings settings = {});

    HttpSettings& settings() { return settings_; }
    const HttpSettings& settings() const { return settings_; }

    // Sends a GET and keeps the answer's body in memory. A status other than 2xx is a failure whose message says the
    // status; its body is kept all the same. HTTPS checks the server's certificate against the system's store, or
    // against trustedCertificates when that is set.
    HttpReply get(const QString& url);
    // Sends a GET and writes the body to the file. The file is written beside and renamed once the whole answer is
    // in, so a failed, cut off or cancelled download leaves the file as it was.
    HttpReply download(const QString& url, const QString& path);

    // Ends the request in progress, as a failure with cancelled set. May be called from keepWorking or from any
    // thread; a request sent after it runs as usual.
    void cancel() { cancelled_ = true; }

private:
    HttpReply run(const QString& url, const QString* path);

    HttpSettings settings_;
    std::atomic<bool> cancelled_ {false};
};

} // namespace q::net
