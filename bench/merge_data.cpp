// merge-data: "merge.dat" of 1,000 properties of the sample agency, from the column line to the file on disk, as a
// list merge writes it: every record read by key, its pictures and staff photos looked for. Two properties in
// three carry three pictures (one of them missing on disk) and every salesperson has a photo. The comma-separated
// twin that a merge makes next is shown beside it.
#include "documents/merge_files.h"
#include "figures.h"
#include "foundation/dataroot.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/db/database.h"
#include "sample/sample_agency.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <vector>

namespace q::bench {

namespace {
constexpr int Records = 1000;
constexpr int Runs = 7;
constexpr double LimitMs = 300;

void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray(6000, 'x')) < 0)
        throw Error(QStringLiteral("The picture %1 could not be written.").arg(path));
}

// Pictures stored as another workstation names them, and photos of the salespeople.
void addPictures(const QString& programDir)
{
    const QString root = sample::sampleDataRoot(programDir);
    auto db = foundation::openShared(foundation::DataRoot(root));
    db->transact([&] {
        db::Statement ids = db->prepare(QStringLiteral("SELECT ID FROM property WHERE ID % 3 <> 0 ORDER BY ID"));
        QList<qint64> keys;
        while (ids.step())
            keys.append(ids.integer(0));
        for (qint64 id : keys) {
            const QString a = QStringLiteral("P:\\IMAGES\\%1a.jpg").arg(id);
            const QString b = QStringLiteral("P:\\IMAGES\\%1b.jpg").arg(id);
            // In place of the listing photographs the sample may have given it.
            db->exec(QStringLiteral("DELETE FROM housepic WHERE ID = ?"), {id});
            db->exec(QStringLiteral("INSERT INTO housepic (ID, NAME, NAME1, NAME2) VALUES (?, ?, ?, ?)"),
                {id, a, b, QStringLiteral("P:\\IMAGES\\%1-gone.jpg").arg(id)});
            touch(joinPath(root, QStringLiteral("images/%1a.jpg").arg(id)));
            touch(joinPath(root, QStringLiteral("images/%1b.jpg").arg(id)));
        }
        db->exec(QStringLiteral("UPDATE reps SET IMAGE = 'rep' || REPID || '.jpg'"));
        db::Statement reps = db->prepare(QStringLiteral("SELECT REPID FROM reps"));
        while (reps.step())
            touch(joinPath(root, QStringLiteral("images/staff/rep%1.jpg").arg(reps.integer(0))));
    });
}
} // namespace

MergeSample mergeSample()
{
    MergeSample sample;
    sample.dir = cachedSample(QStringLiteral("merge-data"), 2000, addPictures, 2);
    const QString root = sample::sampleDataRoot(sample.dir);
    sample.db = foundation::openShared(foundation::DataRoot(root));
    {
        db::Statement st = sample.db->prepare(
            QStringLiteral("SELECT ID FROM property WHERE STREET IS NOT NULL ORDER BY STREET, NUMBER LIMIT ?"));
        st.bind(1, Records);
        while (st.step())
            sample.ids.append(st.integer(0));
    }
    if (sample.ids.size() < Records)
        throw Error(QStringLiteral("The sample has too few properties."));
    sample.settings.ProgramDir = sample.dir;
    sample.settings.NetDrive = root;
    sample.settings.ImagesDir = joinPath(root, QStringLiteral("images"));
    sample.settings.today = QDate::currentDate();
    return sample;
}

QList<Figure> runMergeData()
{
    const MergeSample sample = mergeSample();
    const QString& dir = sample.dir;
    db::Database* db = sample.db.get();
    const QList<qint64>& ids = sample.ids;
    const documents::MergeSettings& s = sample.settings;

    std::vector<double> times, twins;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer t;
        t.start();
        documents::StandardMergeRecord record(*db, s);
        documents::DataFile file = record.header();
        record.appendAll(file, documents::propertySubjects(*db, ids));
        documents::writeDataFile(joinPath(dir, QStringLiteral("merge.dat")), file);
        times.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        t.restart();
        documents::CreateCSVFormat(dir, QStringLiteral("merge"));
        twins.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::sort(twins.begin(), twins.end());
    const QList<Figure> out = {
        {QStringLiteral("merge-data"), times[times.size() / 2], QStringLiteral("ms"), LimitMs},
        {QStringLiteral("merge-data-twin"), twins[twins.size() / 2], QStringLiteral("ms"), std::nullopt},
    };
    for (const Figure& f : out)
        print(f);
    return out;
}

} // namespace q::bench
