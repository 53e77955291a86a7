#pragma once
// The main window with every folder installed, as the program installs them, and the data services on loopback:
// the web server answers the requests a case routes (see tests/support/http_peer.py), and logs every request.
#include "contacts_diary/install.h"
#include "data_exchange/feeds/feed_service.h"
#include "data_exchange/feeds/feed_state.h"
#include "data_exchange/install.h"
#include "documents/install.h"
#include "navigation/install.h"
#include "platform/base/inifile.h"
#include "platform/base/textfile.h"
#include "sales/install.h"
#include "support/http_peer.h"
#include "window_fixture.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>

namespace q::test {

struct FeedFixture : WindowFixture {
    QTemporaryDir feeds;
    std::unique_ptr<HttpPeer> peer;
    QString routes;

    FeedFixture()
    {
        installMore = [](mainwindow::Tproperties& window) {
            documents::install(window);
            contacts_diary::install(window);
            sales::install(window);
            navigation::install(window);
            data_exchange::install(window);
        };
        data_exchange::feedState() = {};
        data_exchange::feedHttpSettings().timeout = std::chrono::milliseconds(3000);
        peer = std::make_unique<HttpPeer>(feeds.path());
        for (const char* key : {"qorva data address", "qorva image address", "kvx data address"})
            setService(QString::fromLatin1(key), peer->url(QString()));
        exec("INSERT INTO config (\"QORVA USERNAME\", \"QORVA PASSWORD\") VALUES ('Agent7', 'pa&ss word')");
        exec("UPDATE agentid SET EXTERNALID = '4471' WHERE AGENTID = 0");
    }

    void setService(const QString& key, const QString& address)
    {
        const QString file = root.root().servicesFile();
        IniFile ini = IniFile::load(file);
        ini.setValue(QStringLiteral("data services"), key, address);
        ini.save(file);
    }
    // Requests whose target the expression finds are answered with the bytes (status "cut": cut off).
    void route(const QString& pattern, const QByteArray& body, const QString& status = QStringLiteral("200"))
    {
        const QString name = QStringLiteral("answer%1.txt").arg(routes.count(u'\n'));
        QFile f(feeds.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(body);
        routes += pattern + u'\t' + status + u'\t' + name + u'\n';
        QFile r(feeds.filePath(QStringLiteral("routes.txt")));
        ASSERT_TRUE(r.open(QIODevice::WriteOnly));
        r.write(routes.toUtf8());
    }
    QStringList requests() const { return readTextLinesIfAny(feeds.filePath(QStringLiteral("requests.log"))); }
    // A click on an item of the Load data panel.
    void loadData(int section, int item)
    {
        w->commands().runPanelItem(QStringLiteral("AdvToolPanel10ItemClick"), section, item);
    }
    // A whole-suburb window as a person uses it, opened from the Load data panel: the suburbs typed, then "Load
    // data "; `after` sees the window once the load is done.
    void loadSuburbs(const QString& dialog, int section, int item, const QString& suburbs,
        const std::function<void(QDialog*)>& after = {})
    {
        prompts.dialogs[dialog] = [suburbs, after](QDialog* d) {
            d->findChild<QLineEdit*>(QStringLiteral("edit1"))->setText(suburbs);
            d->findChild<QPushButton*>(QStringLiteral("BtnLoadOnline"))->click();
            if (after)
                after(d);
        };
        loadData(section, item);
    }
    // 12 Smith Street, Karrinyup (property 10) on title 1234/567, owned by "OLD, OWNER" (100) with a mailing address.
    void ownedSmithStreet()
    {
        exec("INSERT INTO property (ID, NAMEID, NUMBER, STREET, SUBURB) VALUES (10, 100, '        12', "
             "'SMITH STREET', 'KARRINYUP')");
        exec("INSERT INTO name (NAMEID, ID, \"NAME 1\") VALUES (100, 10, 'OLD, OWNER')");
        exec("INSERT INTO mailaddr (NAMEID, ADDRESS) VALUES (100, '12 SMITH STREET')");
        exec("INSERT INTO title (TID, ID, VOL, FOLIO) VALUES (1, 10, '1234', '567')");
    }
    qint64 count(const QString& sql, const QList<Value>& values = {})
    {
        return s.data->scalar(sql, values).toInteger();
    }
    QString text(const QString& sql, const QList<Value>& values = {}) { return s.data->scalar(sql, values).toText(); }
};

} // namespace q::test
