#pragma once
// A loopback server of the tests, written in Python: started with Debian's own interpreter, which the packaged
// servers belong to, even when another comes first on PATH; the numbers on its first line (its ports) read once
// it is up (and its words, for one that names more than ports); ended when its standard input closes.
#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace q::test {

class PeerProcess {
public:
    // Starts the script and waits for its first line; numbers() stays empty when it did not come.
    PeerProcess(const QString& script, const QStringList& arguments)
    {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                 : QStringLiteral("python3");
        process_.start(python, QStringList {script} + arguments);
        if (!process_.waitForStarted(10000))
            return;
        while (!process_.canReadLine() && process_.waitForReadyRead(15000)) { }
        for (const QByteArray& w : process_.readLine().trimmed().split(' '))
            if (!w.isEmpty()) {
                words_.append(QString::fromLocal8Bit(w));
                numbers_.append(w.toInt());
            }
    }
    ~PeerProcess()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(3000);
        }
    }
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    // The numbers of the first line, in order; 0 past their end.
    int number(int i) const { return numbers_.value(i); }
    qsizetype count() const { return numbers_.size(); }
    // The words of the first line, in order; empty past their end.
    QString word(int i) const { return words_.value(i); }

private:
    QProcess process_;
    QList<int> numbers_;
    QStringList words_;
};

// A server of the tests that keeps what it receives in a folder of its own and names three ports on its first
// line: its own, one that never answers and one on which nothing listens.
class FolderPeer {
public:
    FolderPeer(const FolderPeer&) = delete;
    FolderPeer& operator=(const FolderPeer&) = delete;

    bool running() const { return port_ > 0; }
    int port() const { return port_; }
    int silentPort() const { return silentPort_; }
    int closedPort() const { return closedPort_; }
    // The server's folder; what arrives lies below it.
    QString home() const { return dir_.path(); }
    QString path(const QString& relative) const { return QDir(dir_.path()).filePath(relative); }

protected:
    explicit FolderPeer(const QString& script) : process_(script, {dir_.path()})
    {
        if (process_.count() == 3) {
            port_ = process_.number(0);
            silentPort_ = process_.number(1);
            closedPort_ = process_.number(2);
        }
    }
    ~FolderPeer() = default;

private:
    QTemporaryDir dir_;
    PeerProcess process_;
    int port_ = 0;
    int silentPort_ = 0;
    int closedPort_ = 0;
};

} // namespace q::test
