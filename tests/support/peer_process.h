#pragma once
// A loopback server of the tests, written in Python: started with Debian's own interpreter, which the packaged
// servers belong to, even when another comes first on PATH; the numbers on its first line (its ports) read once
// it is up; ended when its standard input closes.
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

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
        for (const QByteArray& n : process_.readLine().trimmed().split(' '))
            if (!n.isEmpty())
                numbers_.append(n.toInt());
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

private:
    QProcess process_;
    QList<int> numbers_;
};

} // namespace q::test
