#pragma once
// The services' comma-separated files as the tests write them, and the run of awkward records that every
// download's merge must bear.
#include "data_exchange/feeds/feed_run.h"
#include "platform/db/database.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace q::test {

// The `fieldCount` fields of a line: the given ones by position from 1, the others empty, a field holding a comma
// quoted as the services quote it.
inline QString csvFields(int fieldCount, const QMap<int, QString>& fields)
{
    QStringList values;
    for (int k = 1; k <= fieldCount; ++k) {
        const QString v = fields.value(k);
        values.append(v.contains(u',') ? u'"' + v + u'"' : v);
    }
    return values.join(u',');
}

inline QString csvFields(int fieldCount, const std::map<int, QString>& fields)
{
    return csvFields(fieldCount, QMap<int, QString>(fields));
}

// Those fields as a line of the file, with its line end.
template <typename Fields> QByteArray csvLine(int fieldCount, const Fields& fields, const char* lineEnd = "\r\n")
{
    return csvFields(fieldCount, fields).toLatin1() + lineEnd;
}

// A file of such lines under its heading line.
template <typename Fields> QByteArray csvFile(const QByteArray& heading, int fieldCount, const QList<Fields>& records)
{
    QByteArray file = heading;
    for (const Fields& r : records)
        file += csvLine(fieldCount, r);
    return file;
}

// Records made of awkward values, merged twice by `merge` (one whole run of a download into the run it is given):
// none may break the run, each is merged whole or counted as failed, both kinds occur, and the second pass adds no
// property, title or person.
inline void expectMergedWholeOrCountedOnce(db::Database& db, const std::function<void(data_exchange::FeedRun&)>& merge)
{
    const auto rows = [&](const char* table) {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)).toInteger();
    };
    qint64 properties = 0, titles = 0, people = 0;
    for (int pass = 0; pass < 2; ++pass) {
        data_exchange::FeedRun run;
        merge(run);
        EXPECT_GT(run.read, 200);
        EXPECT_EQ(run.applied + run.failed, run.read);
        EXPECT_GT(run.applied, 0);
        EXPECT_GT(run.failed, 0);
        if (pass == 0) {
            properties = rows("property");
            titles = rows("title");
            people = rows("name");
            continue;
        }
        EXPECT_EQ(rows("property"), properties);
        EXPECT_EQ(rows("title"), titles);
        EXPECT_EQ(rows("name"), people);
    }
}

} // namespace q::test
