// statements: the slowest report of the management and expense commands over a year of the large sample, from the
// command's start to its first page painted in the preview: the commission statement (with the refill of its work
// table) and the sales register of the last year of settlements, and the expense statements and status reports of
// the financial year; each report's own time is printed for context.
#include "documents/reports/report_input.h"
#include "figures.h"
#include "foundation/dataroot.h"
#include "platform/base/clock.h"
#include "platform/base/paths.h"
#include "platform/db/database.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "sales/expenses/expense_print.h"
#include "sales/expenses/expense_status.h"
#include "sales/management/commission_statement.h"
#include "sales/management/settlement_register.h"
#include "sample/sample_agency.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <vector>

namespace q::bench {

namespace {
constexpr int Runs = 3;
constexpr double LimitMs = 1000;

// Times the first page painted in a preview that opens while the bench runs, and closes the preview then, which
// stops the rest of its layout.
class FirstPage : public QObject {
public:
    FirstPage() { qApp->installEventFilter(this); }
    ~FirstPage() override { qApp->removeEventFilter(this); }
    FirstPage(const FirstPage&) = delete;
    FirstPage& operator=(const FirstPage&) = delete;

    QElapsedTimer clock;
    double ms = -1;

protected:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* w = qobject_cast<report::TSimplePreviewDlg*>(target))
                connect(w, &report::TSimplePreviewDlg::firstPagePainted, w, [this, w] {
                    if (ms < 0)
                        ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
                    // Once the paint is on the screen.
                    QMetaObject::invokeMethod(w, &QWidget::close, Qt::QueuedConnection);
                });
        return false;
    }
};

// The real path of a command: what it reads first, then the preview opened on the first page of a layout that goes
// on while the preview shows.
double toPreview(const std::function<QList<report::Report>()>& make)
{
    QApplication::processEvents();
    FirstPage first;
    first.clock.start();
    report::LayoutRun run(make());
    if (report::TSimplePreviewDlg* w = report::showPreview(run, {}, nullptr)) {
        // Laid out whole before the preview opened: it paints once events are processed.
        while (first.ms < 0 && w->isVisible())
            QApplication::processEvents();
        delete w;
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return first.ms;
}

} // namespace

QList<Figure> runStatements()
{
    const QString root = sample::sampleDataRoot(largeSample());
    std::unique_ptr<db::Database> db = foundation::openShared(foundation::DataRoot(root));
    sales::StatementInput in;
    in.report.db = db.get();
    in.report.today = QDate::currentDate();
    in.report.NetDrive = root;
    in.report.ImagesDir = joinPath(root, QStringLiteral("images"));
    in.report.agency = documents::readAgencyHeading(*db);
    const QDate today = QDate::currentDate();
    in.ReportFrom = QDate(today.month() >= 7 ? today.year() : today.year() - 1, 7, 1);
    in.ReportTo = in.ReportFrom.addYears(1).addDays(-1);
    in.thisProperty
        = db->scalar(QStringLiteral("SELECT ID FROM expenditure WHERE ID IS NOT NULL ORDER BY rowid LIMIT 1"))
              .toInteger();
    in.SelectedAccountNo = db->scalar(QStringLiteral("SELECT ACCNO FROM addacc ORDER BY rowid LIMIT 1")).toText();
    // The listings of the status report: the properties with expenses.
    documents::ReportInput listed = in.report;
    db::Statement st = db->prepare(QStringLiteral("SELECT DISTINCT ID FROM expenditure WHERE ID IS NOT NULL"));
    while (st.step())
        listed.keys.append(st.integer(0));

    struct Timed {
        QString name;
        std::function<QList<report::Report>()> make;
    };
    std::vector<Timed> reports;
    const QDate yearAgo = q::today().addYears(-1);
    reports.push_back({QStringLiteral("statements-commission-ms"), [&] {
                           const QList<sales::RepresentativeStatement> st = sales::commissionStatement(
                               *db, yearAgo, q::today(), {}, in.report.CurrentBranch, q::now());
                           return sales::TCompositeStatementReportDlg(in.report, yearAgo, q::today(), st);
                       }});
    reports.push_back({QStringLiteral("statements-register-ms"),
        [&] { return sales::TCompositeSettlementReportDlg(in.report, yearAgo, q::today(), {}); }});
    for (int tag = 0; sales::expenseStatement(tag); ++tag)
        reports.push_back({QStringLiteral("statements-tag%1-ms").arg(tag),
            [&in, tag] { return QList<report::Report> {sales::expenseStatement(tag)(in)}; }});
    reports.push_back({QStringLiteral("statements-status-ms"),
        [&listed] { return QList<report::Report> {sales::TAddStatusReportDlg(listed)}; }});
    toPreview(reports.front().make); // fonts and plug-ins once
    double slowest = 0;
    QList<Figure> out;
    for (size_t k = 0; k < reports.size(); ++k) {
        // A report far over the limit is timed once: its repeats would tell nothing more.
        std::vector<double> times {toPreview(reports[k].make)};
        for (int i = 1; i < Runs && times.front() < 3 * LimitMs; ++i)
            times.push_back(toPreview(reports[k].make));
        std::sort(times.begin(), times.end());
        const double ms = times[times.size() / 2];
        slowest = std::max(slowest, ms);
        out.append({reports[k].name, ms, QStringLiteral("ms"), std::nullopt});
    }
    out.prepend({QStringLiteral("statements"), slowest, QStringLiteral("ms"), LimitMs});
    for (const Figure& f : out)
        print(f);
    return out;
}

} // namespace q::bench
