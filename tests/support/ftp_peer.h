#pragma once
// The FTP server on loopback (tests/support/ftp_peer.py), started for a test: it serves a folder of its own as the
// home of the user "agency" (password "secret"), breaks off every upload of the user "breaker" after its first
// kilobyte, reads the uploads of the user "slow" at 64 kilobytes a second, answers the login of "latelogin" and the
// SIZE of "latesize" two seconds late, refuses EPSV and drops uploads of "legacy" without a word, logs each QUIT to
// "quits.log" in its home, and offers a port that never answers and one on which nothing listens.
#include "support/peer_process.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace q::test {

class FtpPeer {
public:
    FtpPeer() : process_(QStringLiteral(QUANDREL_FTP_PEER), {dir_.path()})
    {
        if (process_.count() == 3) {
            port_ = process_.number(0);
            silentPort_ = process_.number(1);
            closedPort_ = process_.number(2);
        }
    }

    bool running() const { return port_ > 0; }
    int port() const { return port_; }
    int silentPort() const { return silentPort_; }
    int closedPort() const { return closedPort_; }
    // The server's home folder; what arrives lies below it.
    QString home() const { return dir_.path(); }
    QString path(const QString& relative) const { return QDir(dir_.path()).filePath(relative); }

private:
    QTemporaryDir dir_;
    PeerProcess process_;
    int port_ = 0;
    int silentPort_ = 0;
    int closedPort_ = 0;
};

} // namespace q::test
