#pragma once
// The main window with every folder installed as the program installs them, for the contract and wizard tests,
// and the records a sale needs.
#include "app/folders.h"
#include "window_fixture.h"

namespace q::test {

struct SalesFixture : WindowFixture {
    SalesFixture()
    {
        installMore = [](mainwindow::Tproperties& window) {
            documents::install(window);
            contacts_diary::install(window);
            sales::install(window);
            navigation::install(window);
        };
    }
    // A property with its owner.
    void house(qint64 id, const QString& number, const QString& street, const QString& suburb, qint64 owner)
    {
        exec("INSERT INTO property (ID, NAMEID, NUMBER, STREET, SUBURB) VALUES (?, ?, ?, ?, ?)",
            {id, owner, number, street, suburb});
        exec("INSERT OR IGNORE INTO name (NAMEID, ID, \"NAME 1\") VALUES (?, ?, ?)",
            {owner, id, QStringLiteral("Owner")});
    }
    void task(qint64 did, qint64 property, qint64 nameId, const QString& activity)
    {
        exec("INSERT INTO task (DID, ID, NAMEID, ACTIVITY) VALUES (?, ?, ?, ?)", {did, property, nameId, activity});
    }
    qint64 count(const QString& sql, const QList<Value>& values = {})
    {
        return s.data->scalar(sql, values).toInteger();
    }
};

} // namespace q::test
