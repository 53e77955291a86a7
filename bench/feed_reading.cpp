// feed-reading: a whole-suburb ownership file of 500,000 lines read as its download reads it: the clean copy, the
// date walk and the processing walk, from the bytes in memory to the records. The best of three runs.
#include "data_exchange/feeds/feed_reading.h"

#include "figures.h"

#include <QElapsedTimer>

#include <algorithm>

namespace q::bench {

namespace {
constexpr int Lines = 500000;
constexpr int Runs = 3;
constexpr double LimitMs = 1000;
} // namespace

QList<Figure> runFeedReading()
{
    QByteArray raw = "PIN,LANDID,NUMBER,UNIT,STREET,SUBURB,A,B,LAND,AREA,LOT,C,D,TITLE,E,SOLD,PRICE,PHONE\r\n";
    raw.reserve(Lines * 200);
    for (int i = 0; i < Lines; ++i)
        raw += QByteArray::number(1000000 + i) + ",," + QByteArray::number(i % 300)
            + ",0,SMITH ST,KARRINYUP,,,812.5,800,12,,,1234/567,,1/02/2004 0:00:00,450000,"
              "H 9000 0001<BR>M 0400 000 002,,SP 12345,,,,,,R20,H,,,\"SMITH, JOHN<BR>SMITH, MARY\",,,ST,,,\r\n";
    const data_exchange::FeedLayout layout = data_exchange::ownershipFeedLayout();
    double best = -1;
    bool failed = false;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        const data_exchange::CleanCopy clean = data_exchange::cleanCopy(raw, layout);
        const qsizetype dated = data_exchange::splitRecords(clean.text, layout, data_exchange::FeedWalk::Dates).size();
        const QList<data_exchange::FeedRecord> records = data_exchange::splitRecords(clean.text, layout);
        const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        failed = failed || dated != Lines || records.size() != Lines
            || records.last().slot(6) != QStringLiteral("KARRINYUP");
        best = best < 0 ? ms : std::min(best, ms);
    }
    Figure f {QStringLiteral("feed-reading"), best, QStringLiteral("ms"), LimitMs, failed};
    print(f);
    return {f};
}

} // namespace q::bench
