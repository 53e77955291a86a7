// feed-merge: 50,000 records of the whole-suburb ownership feed merged into the sample of 250,000 properties, half
// of them properties the agency knows (each with a new owner and a sale) and half properties it does not, against
// the same rows written by bare prepared statements in one transaction; each on a fresh copy of the sample, in the
// same run. The merge may take at most eight times as long. feed-growth: ten times the records (every property of
// the sample, and as many new ones), at most twelve times as long as the 50,000.
#include "data_exchange/qorva/ownership_download.h"
#include "figures.h"
#include "foundation/dataroot.h"
#include "foundation/text/strings.h"
#include "platform/base/error.h"
#include "platform/db/database.h"
#include "sample/sample_agency.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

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
        Parcel p {foundation::UnpadNumber(st.value(0).toText()), foundation::UnpadNumber(st.value(1).toText()), st.value(2).toText().toUpper(),
            st.value(3).toText().toUpper(), parcels.size()};
        if (!suburbs.contains(p.suburb))
            suburbs.append(p.suburb);
        parcels.append(p);
    }
    for (int i = 0; i < fresh; ++i)
        parcels.append({QString(), QString::number(i % 200 + 1),
            QStringLiteral("FEED %1 STREET").arg(i / 200), suburbs.value(i % suburbs.size()), parcels.size()});
    std::map<QString, QByteArray> files;
    for (const Parcel& p : std::as_const(parcels)) {
        QByteArray& file = files[p.suburb];
        if (file.isEmpty())
            file = "PIN,X,NUMBER,UNIT,STREET,SUBURB\r\n";
        file += recordLine(p);
    }
    return files;
}

void copyFolder(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(file, target))
            throw Error(QStringLiteral("The sample could not be copied to %1.").arg(target));
    }
}

struct Copy {
    QTemporaryDir dir {cacheDir() + QStringLiteral("/feed-merge-XXXXXX")};
    QString root;
    std::unique_ptr<db::Database> db;
    explicit Copy(const QString& sampleRoot)
    {
        copyFolder(sampleRoot, dir.path());
        root = dir.path();
        db = foundation::openShared(foundation::DataRoot(root));
    }
};

// The merge of every file, as the download merges an answer.
double mergeAll(const QString& sampleRoot, int known, int fresh, int* failed)
{
    Copy copy(sampleRoot);
    QList<Parcel> parcels;
    const std::map<QString, QByteArray> files = feedFiles(*copy.db, known, fresh, parcels);
    const foundation::DataRoot root(copy.root);
    data_exchange::OwnershipDownload download(*copy.db, root, {});
    download.start();
    data_exchange::FeedRun run;
    QElapsedTimer t;
    t.start();
    for (const auto& [suburb, bytes] : files)
        download.mergeAnswer(bytes, suburb, run, {});
    download.finish();
    const double ms = static_cast<double>(t.elapsed());
    if (run.read != known + fresh)
        throw Error(QStringLiteral("The merge read %1 records of %2.").arg(run.read).arg(known + fresh));
    *failed = run.failed;
    return ms;
}

// The rows the merge writes, by bare prepared statements: a known property takes its details, title and new
// owner; a new one is made with its agency, title, details, owner and mailing rows.
double bareStatements(const QString& sampleRoot, int known, int fresh)
{
    Copy copy(sampleRoot);
    db::Database& db = *copy.db;
    QList<Parcel> parcels;
    feedFiles(db, known, fresh, parcels);
    QList<qint64> ids;
    {
        db::Statement st = db.prepare(
            QStringLiteral("SELECT ID FROM property WHERE STREET IS NOT NULL AND SUBURB IS NOT NULL ORDER BY ID LIMIT ?"));
        st.bind(1, known);
        while (st.step())
            ids.append(st.integer(0));
    }
    const qint64 base = db.scalar(QStringLiteral("SELECT MAX(ID) FROM property")).toInteger() + 1;
    const qint64 names = db.scalar(QStringLiteral("SELECT MAX(NAMEID) FROM name")).toInteger() + 1;
    const qint64 titles = db.scalar(QStringLiteral("SELECT MAX(TID) FROM title")).toInteger() + 1;
    QElapsedTimer t;
    t.start();
    db.transact([&] {
        for (int i = 0; i < parcels.size(); ++i) {
            const Parcel& p = parcels[i];
            const qint64 id = i < ids.size() ? ids[i] : base + i;
            const qint64 owner = names + i;
            if (i < ids.size()) {
                db.exec(QStringLiteral("UPDATE property SET ALTERED = 1, ALTEREDON = ?, SALE = ?, SOLD = ?, AREA = ?, "
                                       "PINNUMBER = ?, NAMEID = ? WHERE ID = ?"),
                    {QStringLiteral("2026-12-28 10:00:00"), 450000, QStringLiteral("2026-03-14"), QStringLiteral("R20"),
                        QStringLiteral("PIN"), owner, id});
            } else {
                db.exec(QStringLiteral("INSERT INTO property (ID, NAMEID, NUMBER, STREET, SUBURB, STYLE, SALE, SOLD, "
                                       "ALTERED, ALTEREDON, ZONING) VALUES (?, ?, ?, ?, ?, 'House', 450000, "
                                       "'2026-03-14', 1, '2026-12-28 10:00:00', 'RESIDENTIAL')"),
                    {id, owner, p.number, p.street, p.suburb});
                db.exec(QStringLiteral("INSERT INTO agency (ID) VALUES (?)"), {id});
                db.exec(QStringLiteral("INSERT INTO resad (ID) VALUES (?)"), {id});
            }
            db.exec(QStringLiteral("INSERT INTO title (TID, ID, VOL, FOLIO, LOT0, PDS) VALUES (?, ?, '7000', ?, ?, 'P')"),
                {titles + i, id, QString::number(i), QString::number(i % 900)});
            db.exec(QStringLiteral("INSERT INTO name (NAMEID, ID, \"NAME 1\", \"NAME 2\", HOME, MOBILE) VALUES (?, ?, ?, "
                                   "?, '9000 0000', '0400 0000')"),
                {owner, id, QStringLiteral("BUYER, NEW %1").arg(i), QStringLiteral("BUYER, OTHER %1").arg(i)});
            db.exec(QStringLiteral("INSERT INTO mailaddr (NAMEID, FULLNAMES, DEAR, ADDRESS, SUBURB) VALUES (?, ?, ?, ?, ?)"),
                {owner, QStringLiteral("New Buyer"), QStringLiteral("New"), QString(p.number + u' ' + p.street), p.suburb});
        }
    });
    return static_cast<double>(t.elapsed());
}

} // namespace

QList<Figure> runFeedMerge()
{
    const QString root = sample::sampleDataRoot(largeSample());
    int failed = 0;
    const double merged = mergeAll(root, Records / 2, Records / 2, &failed);
    const double bare = bareStatements(root, Records / 2, Records / 2);
    QList<Figure> figures {{QStringLiteral("feed-merge"), merged / bare, QStringLiteral("x"), MergeLimit},
        {QStringLiteral("feed-merge-ms"), merged, QStringLiteral("ms"), {}},
        {QStringLiteral("feed-merge-bare-ms"), bare, QStringLiteral("ms"), {}}};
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
