#include "sales/management/performance_report.h"

#include "documents/report_preview.h"
#include "documents/reports/report_rules.h"
#include "mainwindow/main_context.h"
#include "platform/ui/application.h"
#include "sales/management/performance_figures.h"

namespace q::sales {

using namespace q::report;

namespace {

const QStringList performanceFields {QStringLiteral("REP"), QStringLiteral("APPRAISALS"),
    QStringLiteral("APPRAISALSCONVERTED"), QStringLiteral("LISTINGS"), QStringLiteral("LISTINGVALUE"),
    QStringLiteral("LISTINGSCONVERTED"), QStringLiteral("SALES"), QStringLiteral("SALEVALUE"),
    QStringLiteral("DAYSONMARKET"), QStringLiteral("ASLISTING"), QStringLiteral("ASSELLING"), QStringLiteral("FULL"),
    QStringLiteral("COMMISSION")};

QList<QList<Value>> performanceRecords(const PerformanceSummary& summary)
{
    QList<QList<Value>> out;
    for (const RepPerformance& r : summary.reps)
        out.append({r.REP, r.appraisals, r.appraisalsConverted, r.listings, r.listingValue, r.listingsConverted,
            r.sales, r.saleValue, r.daysOnMarket, r.asListing, r.asSelling, r.alone, r.commission});
    return out;
}

// "67%", "1,250%"; nothing for 0.
QString percent(const Value& v)
{
    return v.toInteger() == 0 ? QString() : formatFloat(QStringLiteral("#,##0"), double(v.toInteger())) + u'%';
}

} // namespace

Report TManagementPerformanceReportDlg(
    const documents::ReportInput& in, const QDate& ReportFrom, const QDate& ReportTo, const Formats& formats)
{
    const PerformanceSummary summary = performanceSummary(*in.db, in.CurrentBranch, ReportFrom, ReportTo);
    const QString appraisals = QStringLiteral("Appraisals"), listings = QStringLiteral("Listings"),
                  sales = QStringLiteral("Sales");
    auto count = [](const QString& caption, Mm width, const QString& field) {
        return column(caption, width, field).right().emptyWhenZero();
    };
    auto share = [](const QString& caption, Mm width, const QString& field) {
        return column(caption, width, field).right().format(percent);
    };
    auto amount = [](const QString& caption, Mm width, const QString& field) {
        return column(caption, width, field).right().money(2);
    };
    const Mm totalWidth = 32_mm;
    QList<Column> columns {column(QStringLiteral("Representative"), 40_mm, QStringLiteral("REP")).grows(),
        count(QStringLiteral("No"), 10_mm, QStringLiteral("APPRAISALS")).under(appraisals),
        share(QStringLiteral("Converted"), 19_mm, QStringLiteral("APPRAISALSCONVERTED")).under(appraisals),
        count(QStringLiteral("No"), 10_mm, QStringLiteral("LISTINGS")).under(listings),
        amount(QStringLiteral("Value"), 32_mm, QStringLiteral("LISTINGVALUE")).under(listings),
        share(QStringLiteral("Converted"), 19_mm, QStringLiteral("LISTINGSCONVERTED")).under(listings),
        count(QStringLiteral("No"), 10_mm, QStringLiteral("SALES")).under(sales),
        amount(QStringLiteral("Value"), 32_mm, QStringLiteral("SALEVALUE")).under(sales),
        count(QStringLiteral("Days on Market"), 27_mm, QStringLiteral("DAYSONMARKET")).under(sales),
        share(QStringLiteral("As listing"), 18_mm, QStringLiteral("ASLISTING")).under(sales),
        share(QStringLiteral("As selling"), 18_mm, QStringLiteral("ASSELLING")).under(sales),
        share(QStringLiteral("Full"), 10_mm, QStringLiteral("FULL")).under(sales),
        amount(QStringLiteral("Total"), totalWidth, QStringLiteral("COMMISSION")).under(QStringLiteral("Commissions"))};
    Mm totalAt;
    for (qsizetype i = 0; i + 1 < columns.size(); ++i)
        totalAt = totalAt + columns.at(i).spec().width;

    const QString day = documents::ReportDay;
    Report r(QStringLiteral("Performance Summary"), landscape, columns);
    r.rows(Rows::of(performanceFields, performanceRecords(summary)))
        .formats(formats)
        // Thirteen columns, the amounts in the hundreds of millions, across the landscape page.
        .font(Font {.size = 8})
        .alternateRows()
        .printedWhenEmpty()
        .titleBand(Band {Line {text(QStringLiteral("Performance Summary")).size(14).bold()},
            Line {text(QStringLiteral("From")).width(12_mm), text(ReportFrom.toString(day)).width(30_mm),
                text(QStringLiteral("To")).width(8_mm), text(ReportTo.toString(day)).width(30_mm)}
                .spaceAbove(2_mm)}
                       .spaceBelow(4_mm))
        .summary(Band {value([total = summary.commission](const Row&) { return Value(total); })
                           .money(2)
                           .right()
                           .bold()
                           .underline()
                           .at(totalAt)
                           .width(totalWidth)}
                     .spaceAbove(2_mm))
        .pageFooter(Band {text(QStringLiteral("Management report/performance summary")).width(80_mm),
            text(in.today.toString(formats.date)).width(30_mm), pageNumber(QStringLiteral("Page %1")).right()}
                        .ruleAbove());
    return r;
}

void showPerformanceReport(mainwindow::MainContext& c, const QDate& ReportFrom, const QDate& ReportTo)
{
    documents::previewReport(c, TManagementPerformanceReportDlg(documents::reportInput(c, {}), ReportFrom, ReportTo));
}

} // namespace q::sales
