#pragma once
// The mail server on loopback (tests/support/smtp_peer.py), started for a test: it keeps every message it receives
// as a file, with its envelope, and offers a port that never answers and one on which nothing listens.
#include "support/peer_process.h"

#include <QFile>
#include <QString>
#include <QStringList>

namespace q::test {

class SmtpPeer : public FolderPeer {
public:
    struct Received {
        QString from;
        QStringList to; // the envelope's recipients, blind copies included
        QByteArray content; // the message as it came, headers and body
        QString header(const QString& name) const
        {
            for (const QByteArray& line : content.split('\n')) {
                const QByteArray l = line.trimmed();
                if (l.isEmpty())
                    break;
                if (l.toLower().startsWith(QByteArray(name.toLower().toUtf8() + ":")))
                    return QString::fromUtf8(l.mid(name.size() + 1)).trimmed();
            }
            return {};
        }
    };

    SmtpPeer() : FolderPeer(QStringLiteral(QUANDREL_SMTP_PEER)) { }

    QString url() const { return QStringLiteral("smtp://127.0.0.1:%1").arg(port()); }
    QString silentUrl() const { return QStringLiteral("smtp://127.0.0.1:%1").arg(silentPort()); }
    QString closedUrl() const { return QStringLiteral("smtp://127.0.0.1:%1").arg(closedPort()); }

    // The messages received so far, in the order they came.
    QList<Received> received() const
    {
        QList<Received> out;
        for (int n = 1;; ++n) {
            QFile env(path(QStringLiteral("%1.env").arg(n)));
            QFile eml(path(QStringLiteral("%1.eml").arg(n)));
            if (!env.open(QIODevice::ReadOnly) || !eml.open(QIODevice::ReadOnly))
                return out;
            Received r;
            for (const QByteArray& line : env.readAll().split('\n')) {
                if (line.startsWith("from: "))
                    r.from = QString::fromUtf8(line.mid(6));
                else if (line.startsWith("to: "))
                    r.to << QString::fromUtf8(line.mid(4));
            }
            r.content = eml.readAll();
            out << r;
        }
    }
};

} // namespace q::test
