// report: the simple one-line listings report over 10,000 listed properties of the large sample, from their keys to
// its first page painted in the preview, with the memory it takes meanwhile; report-growth: the same report over
// the first 10,000 and the first 100,000 properties of that sample in list order, of which the larger may take at
// most twelve times as long.
#include "platform/report/report.h"

#include "documents/reports/listing_reports.h"
#include "documents/reports/report_input.h"
#include "figures.h"
#include "foundation/dataroot.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/db/database.h"
#include "platform/report/preview.h"
#include "sample/sample_agency.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <unistd.h>
#include <vector>

namespace q::bench {

namespace {
constexpr int Rows = 10000;
constexpr int Runs = 3;
constexpr double LimitMs = 2000;
constexpr double LimitMb = 300;
constexpr double GrowthLimit = 12;

// The sample's properties in the order of the property lists; with `listedOnly` those with a list price.
QList<qint64> listKeys(db::Database& db, int count, bool listedOnly)
{
    db::Statement st = db.prepare(QStringLiteral("SELECT ID FROM property WHERE STREET IS NOT NULL%1 ORDER BY "
                                                 "STREET, NUMBER, UNIT, rowid LIMIT ?")
                                      .arg(listedOnly ? QStringLiteral(" AND LIST IS NOT NULL") : QString()));
    st.bind(1, count);
    QList<qint64> keys;
    while (st.step())
        keys.append(st.integer(0));
    if (keys.size() < count)
        throw Error(QStringLiteral("The sample has only %1 such properties.").arg(keys.size()));
    return keys;
}

struct Sample {
    QString root;
    std::unique_ptr<db::Database> db;
};

Sample openSample()
{
    Sample s;
    s.root = sample::sampleDataRoot(largeSample());
    s.db = foundation::openShared(foundation::DataRoot(s.root));
    return s;
}

// The memory the process holds now, in MB.
double residentMb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> pages = f.readAll().split(' ');
    return pages.size() > 1 ? pages[1].toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024 * 1024) : 0;
}

// The most memory the process holds while it lives, looked at every millisecond: the kernel's own high-water mark
// is brought up to date only now and then.
class PeakMemory {
public:
    PeakMemory()
        : thread_([this] {
              while (!done_) {
                  peak_ = std::max(peak_.load(), residentMb());
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
          })
    {
    }
    ~PeakMemory() { stop(); }
    double stop()
    {
        done_ = true;
        if (thread_.joinable())
            thread_.join();
        return std::max(peak_.load(), residentMb());
    }

private:
    std::atomic<bool> done_ {false};
    std::atomic<double> peak_ {0};
    std::thread thread_;
};

// Milliseconds from the keys to the first page on the screen, as the Print menu goes there (the input, the
// report's rows, the layout, the preview); peak is the memory taken meanwhile, in MB.
double run(Sample& sample, const QList<qint64>& keys, double* peak = nullptr)
{
    QApplication::processEvents();
    const double before = residentMb();
    std::optional<PeakMemory> watch;
    if (peak)
        watch.emplace();
    QElapsedTimer t;
    t.start();
    documents::ReportInput in;
    in.db = sample.db.get();
    in.keys = keys;
    in.today = QDate::currentDate();
    in.NetDrive = sample.root;
    in.ImagesDir = joinPath(sample.root, QStringLiteral("images"));
    in.agency = documents::readAgencyHeading(*sample.db);
    report::TSimplePreviewDlg* w = report::showPreview(report::layout(documents::TListingReportDlg(in)), {}, nullptr);
    w->repaint();
    QApplication::processEvents();
    const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    if (w->document().pageCount() < keys.size() / 60)
        throw Error(QStringLiteral("The report has only %1 pages.").arg(w->document().pageCount()));
    if (peak)
        *peak = watch->stop() - before;
    delete w;
    return ms;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

QList<Figure> runReport()
{
    Sample sample = openSample();
    const QList<qint64> keys = listKeys(*sample.db, Rows, true);
    run(sample, keys.mid(0, Rows / 10)); // fonts, plug-ins and the sample's pages once
    double peak = 0;
    std::vector<double> times;
    times.reserve(Runs);
    for (int i = 0; i < Runs; ++i)
        times.push_back(run(sample, keys, i == 0 ? &peak : nullptr));
    QList<Figure> out = {
        {QStringLiteral("report-ms"), median(times), QStringLiteral("ms"), LimitMs},
        {QStringLiteral("report-mb"), peak, QStringLiteral("MB"), LimitMb},
    };
    for (const Figure& f : out)
        print(f);
    return out;
}

QList<Figure> runReportGrowth()
{
    Sample sample = openSample();
    const QList<qint64> keys = listKeys(*sample.db, Rows * 10, false);
    const QList<qint64> fewer = keys.mid(0, Rows);
    run(sample, keys.mid(0, Rows / 10));
    std::vector<double> small, large;
    for (int i = 0; i < Runs; ++i) {
        small.push_back(run(sample, fewer));
        large.push_back(run(sample, keys));
    }
    const double s = median(small), l = median(large);
    QList<Figure> out = {
        {QStringLiteral("report-growth"), l / s, QStringLiteral("ratio"), GrowthLimit},
        {QStringLiteral("report-growth-100000-ms"), l, QStringLiteral("ms"), std::nullopt},
        {QStringLiteral("report-growth-10000-ms"), s, QStringLiteral("ms"), std::nullopt},
    };
    for (const Figure& f : out)
        print(f);
    return out;
}

} // namespace q::bench
