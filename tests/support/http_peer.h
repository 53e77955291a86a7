#pragma once
// The web server on loopback (tests/support/http_peer.py), started for a test suite: plain HTTP (which also answers
// a TLS handshake), the same pages over TLS alone, and a port on which nothing listens. Given a folder, it also
// answers as the data services do, by the routes of the folder's "routes.txt" (see http_peer.py).
#include "support/peer_process.h"

#include <QString>

namespace q::test {

class HttpPeer {
public:
    explicit HttpPeer(const QString& feedFolder = {})
        : process_(QStringLiteral(QUANDREL_HTTP_PEER), feedFolder.isEmpty() ? QStringList() : QStringList {feedFolder})
    {
        if (process_.count() >= 3) {
            port_ = process_.number(0);
            tlsPort_ = process_.number(1);
            closedPort_ = process_.number(2);
            certificate_ = process_.word(3);
        }
    }

    bool running() const { return port_ > 0; }
    int port() const { return port_; }
    QString url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path); }
    QString tlsUrl(const QString& path) const
    {
        return tlsPort_ ? QStringLiteral("https://127.0.0.1:%1%2").arg(tlsPort_).arg(path) : QString();
    }
    QString closedUrl(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(closedPort_).arg(path);
    }
    int closedPort() const { return closedPort_; }
    // The peer's self-signed certificate (PEM), which a client told to trust it verifies the TLS pages with; the
    // plain port speaks TLS too to a client that opens with a handshake. Empty without openssl.
    QString certificate() const { return certificate_; }

private:
    PeerProcess process_;
    int port_ = 0;
    int tlsPort_ = 0;
    int closedPort_ = 0;
    QString certificate_;
};

} // namespace q::test
