#include "sales/contract/contract_tasks.h"

#include "platform/db/database.h"

namespace q::sales {

const QStringList& contractTaskMarkers()
{
    static const QStringList markers {QStringLiteral("Deposit"), QStringLiteral("Option"), QStringLiteral("Finance"),
        QStringLiteral("Reminder - "), QStringLiteral("due today"), QStringLiteral("key exchange"),
        QStringLiteral("Settlement"), QStringLiteral("settlement"), QStringLiteral("Offer on"),
        QStringLiteral("offer on")};
    return markers;
}

bool isContractTask(const QString& activity)
{
    for (const QString& marker : contractTaskMarkers())
        if (activity.contains(marker, Qt::CaseSensitive))
            return true;
    return false;
}

int deleteContractTasks(db::Database& db, qint64 propertyId)
{
    const QString task = db.qualified(db.catalogue().get(QStringLiteral("task")));
    int deleted = 0;
    db.transact([&] {
        QList<qint64> rows;
        {
            db::Statement st = db.prepare(QStringLiteral("SELECT rowid, ACTIVITY FROM %1 WHERE ID = ?").arg(task));
            st.bind(1, propertyId);
            while (st.step())
                if (isContractTask(st.value(1).toText()))
                    rows.append(st.value(0).toInteger());
        }
        for (qint64 row : rows)
            deleted += db.exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(task), {row});
    });
    return deleted;
}

} // namespace q::sales
