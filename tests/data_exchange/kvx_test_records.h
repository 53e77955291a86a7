#pragma once
// Records of the KVX listing file for the tests: the fields by position, the rest empty, made ready as the
// download makes them.
#include "data_exchange/feeds/feed_reading.h"
#include "data_exchange/kvx/listing_record.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace q::test {

inline data_exchange::FeedRecord kvxRecord(const QMap<int, QString>& fields)
{
    data_exchange::FeedRecord r(100, 1);
    for (auto it = fields.begin(); it != fields.end(); ++it)
        r.setSlot(it.key(), it.value());
    data_exchange::kvx::prepareKvxRecord(r);
    return r;
}

// The record as the service's file writes it: 81 quoted fields.
inline QByteArray kvxLine(const QMap<int, QString>& fields)
{
    QStringList f;
    for (int k = 1; k <= 81; ++k)
        f.append(u'"' + fields.value(k) + u'"');
    return f.join(u',').toLatin1() + "\r\n";
}

} // namespace q::test
