// feed-merge: 50,000 records of the whole-suburb ownership feed merged into the sample of 250,000 properties, half
// of them properties the agency knows (each with new owners and a sale) and half properties it does not, against
// bare prepared statements writing the same rows: the merged copy's difference from the sample, row by row (each
// changed field, each new and each deleted row), in one transaction on a fresh copy, in the same run. The merge may
// take at most eight times as long. feed-growth: ten times the records (every property of the sample and as many
// new ones), at most twelve times as long as the 50,000. FEED_PROFILE=1 prints the time of each statement.
#include "data_exchange/qorva/ownership_download.h"
#include "figures.h"
#include "foundation/dataroot.h"
#include "foundation/text/strings.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/db/database.h"
#include "sample/sample_agency.h"
#include "sample_copy.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <map>

namespace q::bench {

namespace {
constexpr int Records = 50000;
constexpr int Growth = 10;
constexpr double MergeLimit = 8;
constexpr double GrowthLimit = 12;

// A record of the feed for one property: the fields the ownership feed fills, by position.
struct Parcel {
    QString unit, number, street, suburb;
    qint64 serial = 0;
};

QByteArray recordLine(const Parcel& p)
{
    QStringList f(33);
    f[0] = QStringLiteral("PIN%1").arg(p.serial);
    f[2] = p.number;
    f[3] = p.unit.isEmpty() ? QStringLiteral("0") : p.unit;
    f[4] = p.street;
    f[5] = p.suburb;
    f[8] = QStringLiteral("612.5");
    f[9] = QStringLiteral("R20");
    f[10] = QString::number(p.serial % 900 + 1);
    f[13] = QStringLiteral("%1/%2").arg(7000 + p.serial / 1000).arg(p.serial % 1000);
    f[15] = QStringLiteral("14/03/2026 0:00:00");
    f[16] = QString::number(400000 + p.serial % 500 * 1000);
    f[17] = QStringLiteral("H 9000 %1<BR>M 0400 %1").arg(p.serial % 10000, 4, 10, QChar(u'0'));
    f[19] = QStringLiteral("P 12345");
    f[25] = QStringLiteral("RESIDENTIAL");
    f[26] = QStringLiteral("H");
    f[29] = QStringLiteral("BUYER, NEW %1<BR>BUYER, OTHER %1").arg(p.serial);
    QStringList quoted;
    for (const QString& v : std::as_const(f))
        quoted.append(v.contains(u',') ? u'"' + v + u'"' : v);
    return quoted.join(u',').toLatin1() + "\r\n";
}

// The sample's first `known` properties with a street, and `fresh` parcels on streets the sample does not have;
// the feed's files by suburb.
std::map<QString, QByteArray> feedFiles(db::Database& db, int known, int fresh, QList<Parcel>& parcels)
{
    db::Statement st = db.prepare(QStringLiteral(
        "SELECT UNIT, NUMBER, STREET, SUBURB FROM property WHERE STREET IS NOT NULL AND SUBURB IS NOT NULL "
        "ORDER BY ID LIMIT ?"));
    st.bind(1, known);
    QStringList suburbs;
    while (st.step()) {
        Parcel p {foundation::UnpadNumber(st.value(0).toText()), foundation::UnpadNumber(st.value(1).toText()),
            st.value(2).toText().toUpper(), st.value(3).toText().toUpper(), parcels.size()};
        if (!suburbs.contains(p.suburb))
            suburbs.append(p.suburb);
        parcels.append(p);
    }
    for (int i = 0; i < fresh; ++i)
        parcels.append({QString(), QString::number(i % 200 + 1), QStringLiteral("FEED %1 STREET").arg(i / 200),
            suburbs.value(i % suburbs.size()), parcels.size()});
    std::map<QString, QByteArray> files;
    for (const Parcel& p : std::as_const(parcels)) {
        QByteArray& file = files[p.suburb];
        if (file.isEmpty())
            file = "PIN,X,NUMBER,UNIT,STREET,SUBURB\r\n";
        file += recordLine(p);
    }
    return files;
}

// The merge of every file, as the download merges an answer.
double mergeAll(const QString& sampleRoot, int known, int fresh, int* failed, QList<RowChange>* changes = nullptr)
{
    SampleCopy copy(sampleRoot, QStringLiteral("feed-merge"));
    QList<Parcel> parcels;
    const std::map<QString, QByteArray> files = feedFiles(*copy.db, known, fresh, parcels);
    const foundation::DataRoot root(copy.root);
    data_exchange::OwnershipDownload download(*copy.db, root, {});
    download.start();
    data_exchange::FeedRun run;
    StatementProfile profile(*copy.db);
    QElapsedTimer t;
    t.start();
    for (const auto& [suburb, bytes] : files)
        download.mergeAnswer(bytes, suburb, run, {});
    download.finish();
    const double ms = static_cast<double>(t.elapsed());
    profile.print();
    if (run.read != parcels.size())
        throw Error(QStringLiteral("The merge read %1 records of %2.").arg(run.read).arg(parcels.size()));
    *failed = run.failed;
    if (changes)
        *changes = changesAgainst(*copy.db, joinPath(sampleRoot, QStringLiteral("data/property.dat")),
            {"property", "name", "mailaddr", "title", "agency", "resad", "activity", "notes"});
    return ms;
}

} // namespace

QList<Figure> runFeedMerge()
{
    const QString root = sample::sampleDataRoot(largeSample());
    int failed = 0;
    QList<RowChange> changes;
    const double merged = mergeAll(root, Records / 2, Records / 2, &failed, &changes);
    const double bare = bareStatements(root, changes);
    QList<Figure> figures {{QStringLiteral("feed-merge"), merged / bare, QStringLiteral("x"), MergeLimit},
        {QStringLiteral("feed-merge-ms"), merged, QStringLiteral("ms"), {}},
        {QStringLiteral("feed-merge-bare-ms"), bare, QStringLiteral("ms"), {}},
        {QStringLiteral("feed-merge-rows"), static_cast<double>(changes.size()), QStringLiteral("rows"), {}}};
    if (failed > 0)
        figures[0].failed = true;
    for (const Figure& f : figures)
        print(f);
    return figures;
}

QList<Figure> runFeedGrowth()
{
    const QString root = sample::sampleDataRoot(largeSample());
    int failed = 0;
    const double small = mergeAll(root, Records / 2, Records / 2, &failed);
    const double large = mergeAll(root, Records * Growth / 2, Records * Growth / 2, &failed);
    QList<Figure> figures {{QStringLiteral("feed-growth"), large / small, QStringLiteral("x"), GrowthLimit},
        {QStringLiteral("feed-growth-ms"), large, QStringLiteral("ms"), {}}};
    if (failed > 0)
        figures[0].failed = true;
    for (const Figure& f : figures)
        print(f);
    return figures;
}

} // namespace q::bench
