#pragma once
// The FTP server on loopback (tests/support/ftp_peer.py), started for a test: it serves a folder of its own as the
// home of the user "agency" (password "secret"), breaks off every upload of the user "breaker" after its first
// kilobyte, and offers a port that never answers and one on which nothing listens.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace q::test {

class FtpPeer {
public:
    FtpPeer()
    {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Debian's own interpreter, which the packaged FTP server belongs to, even when another comes first on PATH.
        const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                 : QStringLiteral("python3");
        process_.start(python, {QStringLiteral(QUANDREL_FTP_PEER), dir_.path()});
        if (!process_.waitForStarted(10000))
            return;
        while (!process_.canReadLine() && process_.waitForReadyRead(15000)) { }
        const QList<QByteArray> ports = process_.readLine().trimmed().split(' ');
        if (ports.size() == 3) {
            port_ = ports[0].toInt();
            silentPort_ = ports[1].toInt();
            closedPort_ = ports[2].toInt();
        }
    }
    ~FtpPeer()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(3000);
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
    QProcess process_;
    int port_ = 0;
    int silentPort_ = 0;
    int closedPort_ = 0;
};

} // namespace q::test
