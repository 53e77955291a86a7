// report: a one-line listing report of 10,000 rows from its rows to its first page painted in the preview, with
// the memory it takes meanwhile; report-growth: the same with ten times the rows, which may take at most twelve
// times as long.
#include "platform/report/report.h"

#include "figures.h"
#include "platform/base/error.h"
#include "platform/base/money.h"
#include "platform/report/preview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace q::bench {

namespace {
constexpr int Rows = 10000;
constexpr int Runs = 3;
constexpr double LimitMs = 2000;
constexpr double LimitMb = 300;
constexpr double GrowthLimit = 12;

// A made-up listing per row, the same on every run.
report::Rows listings(int count)
{
    auto n = std::make_shared<int>(0);
    return report::Rows(
        {QStringLiteral("UNIT"), QStringLiteral("NUMBER"), QStringLiteral("STREET"), QStringLiteral("SUBURB"),
            QStringLiteral("STYLE"), QStringLiteral("BED"), QStringLiteral("LIST"), QStringLiteral("LISTED")},
        [n, count](QList<Value>& v) {
            if (*n >= count)
                return false;
            const int i = (*n)++;
            v = {i % 5 == 0 ? Value(QString::number(i % 40 + 1)) : Value(), QString::number(i % 300 + 1),
                QStringLiteral("%1 STREET")
                    .arg(QStringList {QStringLiteral("HAY"), QStringLiteral("MURRAY"), QStringLiteral("RAILWAY"),
                        QStringLiteral("CAMBRIDGE")}[i % 4]),
                QStringLiteral("SUBURB %1").arg(i % 37), QStringLiteral("Brick and tile"), i % 5 + 1,
                Money::whole(250000 + (i * 7919) % 900000), QDate(2025, 1, 1).addDays(i % 500)};
            return true;
        });
}

report::Report listingReport(int count)
{
    using namespace q::report;
    const auto address = [](const Row& r) {
        const QString number = r.text(QStringLiteral("NUMBER"));
        const QString unit = r.text(QStringLiteral("UNIT"));
        return Value((unit.isEmpty() ? number : unit + u'/' + number) + u' ' + r.text(QStringLiteral("STREET")));
    };
    Report r(QStringLiteral("Listings report"), landscape,
        {column(QStringLiteral("Address"), 70_mm, address),
            column(QStringLiteral("Suburb"), 45_mm, QStringLiteral("SUBURB")),
            column(QStringLiteral("Style"), 40_mm, QStringLiteral("STYLE")),
            column(QStringLiteral("Bed"), 12_mm, QStringLiteral("BED")).right(),
            column(QStringLiteral("Price"), 30_mm, QStringLiteral("LIST")).right().summed(),
            column(QStringLiteral("Date listed"), 25_mm, QStringLiteral("LISTED"))});
    r.rows(listings(count)).alternateRows().pageFooter(Band {pageNumber(QStringLiteral("Page %1 of %2")).right()});
    return r;
}

double kilobytes(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpression line(
        QStringLiteral("^%1:\\s+(\\d+) kB").arg(QString::fromLatin1(key)), QRegularExpression::MultilineOption);
    return line.match(QString::fromLatin1(f.readAll())).captured(1).toDouble();
}

// Milliseconds from the rows to the first page on the screen; peak is the memory taken meanwhile, in MB.
double run(int count, double* peak = nullptr)
{
    QApplication::processEvents();
    const double before = kilobytes("VmRSS");
    if (peak) {
        // Resets the peak to what the process holds now.
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
    }
    QElapsedTimer t;
    t.start();
    report::TSimplePreviewDlg* w = report::showPreview(report::layout(listingReport(count)), {}, nullptr);
    w->repaint();
    QApplication::processEvents();
    const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    if (w->document().pageCount() < count / 60)
        throw Error(QStringLiteral("The report has only %1 pages.").arg(w->document().pageCount()));
    if (peak)
        *peak = (kilobytes("VmHWM") - before) / 1024;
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
    run(Rows / 10); // fonts and plug-ins once
    double peak = 0;
    std::vector<double> times;
    for (int i = 0; i < Runs; ++i)
        times.push_back(run(Rows, i == 0 ? &peak : nullptr));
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
    run(Rows / 10);
    std::vector<double> small, large;
    for (int i = 0; i < Runs; ++i) {
        small.push_back(run(Rows));
        large.push_back(run(Rows * 10));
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
