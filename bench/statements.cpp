// statements: the commission statement and the sales register of the large sample's last year of settlements,
// each from the command's start to its pages laid out for the preview (the statement with the refill of its work
// table). Each has its limit; the slower of the two is the one that counts.
#include "documents/reports/report_input.h"
#include "figures.h"
#include "foundation/dataroot.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/db/database.h"
#include "platform/report/report.h"
#include "sales/management/commission_statement.h"
#include "sales/management/settlement_register.h"
#include "sample/sample_agency.h"

#include <QElapsedTimer>

#include <algorithm>
#include <vector>

namespace q::bench {

namespace {
constexpr int Runs = 3;
constexpr double LimitMs = 1000;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class Run> double timed(Run run)
{
    std::vector<double> times;
    run(); // the fonts and the sample's pages once
    for (int i = 0; i < Runs; ++i) {
        QElapsedTimer t;
        t.start();
        const int pages = run();
        times.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        if (pages < 2)
            throw Error(QStringLiteral("The report has only %1 pages.").arg(pages));
    }
    return median(times);
}

} // namespace

QList<Figure> runStatements()
{
    const QString root = sample::sampleDataRoot(largeSample());
    const std::unique_ptr<db::Database> db = foundation::openShared(foundation::DataRoot(root));
    documents::ReportInput in;
    in.db = db.get();
    in.today = q::today();
    in.NetDrive = root;
    const QDate from = in.today.addYears(-1), to = in.today;

    const double statement = timed([&] {
        const QList<sales::RepresentativeStatement> st
            = sales::commissionStatement(*db, from, to, {}, in.CurrentBranch, q::now());
        return report::layout(sales::TCompositeStatementReportDlg(in, from, to, st)).pageCount();
    });
    const double register_
        = timed([&] { return report::layout(sales::TCompositeSettlementReportDlg(in, from, to, {})).pageCount(); });
    QList<Figure> out = {
        {QStringLiteral("statements-commission-ms"), statement, QStringLiteral("ms"), LimitMs},
        {QStringLiteral("statements-register-ms"), register_, QStringLiteral("ms"), LimitMs},
    };
    for (const Figure& f : out)
        print(f);
    return out;
}

} // namespace q::bench
