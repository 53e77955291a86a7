// alerts-growth: the listing match of every buyer who asked for alerts, on a sample agency of 2,000 properties and
// on the same agency with ten times the buyers, takes at most twelve times as long. Every buyer of the samples has
// an e-mail address, alerts on, and one preferred suburb a line. Each buyer's match is one statement over the
// listings, which do not grow, so the time grows with the buyers alone.
#include "figures.h"
#include "foundation/dataroot.h"
#include "navigation/matching/buyer_alerts.h"
#include "platform/base/error.h"
#include "platform/db/database.h"
#include "sample/sample_agency.h"

#include <QElapsedTimer>

#include <algorithm>
#include <memory>
#include <vector>

namespace q::bench {

namespace {
using navigation::AlertCandidate;
using navigation::alertCandidates;

constexpr int Properties = 2000;
constexpr int Copies = 10;
constexpr int Runs = 5;
constexpr double GrowthLimit = 12;
constexpr qint64 CopyOffset = 1000000; // the keys of the further buyers

// Every buyer asks for alerts, has an address, and names one suburb a line.
void alertEveryone(db::Database& db)
{
    db.exec(QStringLiteral("UPDATE buyer SET ALERTS = 1, SUBURBS = replace(SUBURBS, ', ', char(13) || char(10))"));
    db.exec(QStringLiteral("UPDATE name SET EMAIL = 'buyer' || NAMEID || '@mail.example' WHERE NAMEID IN "
                           "(SELECT NAMEID FROM buyer)"));
}

void prepare(const QString& dir, int copies)
{
    auto db = foundation::openShared(foundation::DataRoot(sample::sampleDataRoot(dir)));
    db->transact([&] {
        alertEveryone(*db);
        for (int k = 1; k < copies; ++k) {
            const QString offset = QString::number(CopyOffset * k);
            for (const char* t : {"name", "mailaddr", "buyer"}) {
                db->exec(QStringLiteral("CREATE TEMP TABLE copies AS SELECT * FROM %1 WHERE NAMEID IN (SELECT NAMEID "
                                        "FROM buyer WHERE NAMEID < %2)")
                             .arg(QString::fromLatin1(t), QString::number(CopyOffset)));
                db->exec(QStringLiteral("UPDATE copies SET NAMEID = NAMEID + %1").arg(offset));
                db->exec(QStringLiteral("INSERT INTO %1 SELECT * FROM copies").arg(QString::fromLatin1(t)));
                db->exec(QStringLiteral("DROP TABLE copies"));
            }
        }
    });
}

// One match of every alerted buyer of an agency, timed; the agency's data stays open between runs.
class AlertRun {
public:
    explicit AlertRun(const QString& dir)
        : db_(foundation::openShared(foundation::DataRoot(sample::sampleDataRoot(dir))))
    {
        const QList<AlertCandidate> all = alertCandidates(*db_, false, today_); // once to warm the file cache
        buyers_ = all.size();
        if (std::none_of(all.begin(), all.end(), [](const AlertCandidate& a) { return !a.listings.isEmpty(); }))
            throw Error(QStringLiteral("No buyer of the sample found a listing."));
    }
    double once()
    {
        QElapsedTimer t;
        t.start();
        const QList<AlertCandidate> all = alertCandidates(*db_, false, today_);
        const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
        if (all.size() != buyers_)
            throw Error(QStringLiteral("The sample changed while it was measured."));
        return ms;
    }
    qsizetype buyers() const { return buyers_; }

private:
    std::unique_ptr<db::Database> db_;
    QDate today_ = QDate::currentDate();
    qsizetype buyers_ = 0;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

QList<Figure> runAlertsGrowth()
{
    const QString small = cachedSample(
        QStringLiteral("alerts-2000"), Properties, [](const QString& dir) { prepare(dir, 1); }, 1);
    const QString large = cachedSample(
        QStringLiteral("alerts-2000-x10"), Properties, [](const QString& dir) { prepare(dir, Copies); }, 1);
    AlertRun smallRun(small), largeRun(large);
    if (largeRun.buyers() < smallRun.buyers() * Copies)
        throw Error(QStringLiteral("The larger sample has %1 alerted buyers, not %2.")
                        .arg(largeRun.buyers())
                        .arg(smallRun.buyers() * Copies));
    // Taken in turns, so that what else the machine does meanwhile falls on both alike; the short run is taken
    // more often, as one disturbance weighs more on it.
    std::vector<double> smallTimes, largeTimes;
    for (int i = 0; i < Runs; ++i) {
        for (int k = 0; k < Copies; ++k)
            smallTimes.push_back(smallRun.once());
        largeTimes.push_back(largeRun.once());
    }
    const double s = median(smallTimes);
    const double l = median(largeTimes);
    QList<Figure> out = {
        {QStringLiteral("alerts-growth"), l / s, QStringLiteral("ratio"), GrowthLimit},
        {QStringLiteral("alerts-growth-small"), s, QStringLiteral("ms"), std::nullopt},
        {QStringLiteral("alerts-growth-large"), l, QStringLiteral("ms"), std::nullopt},
    };
    for (const Figure& f : out)
        print(f);
    return out;
}

} // namespace q::bench
