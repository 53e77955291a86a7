#include "sales/management/finance_due.h"

#include "documents/report_preview.h"
#include "documents/reports/report_rules.h"
#include "foundation/text/strings.h"
#include "mainwindow/main_context.h"
#include "platform/base/text.h"
#include "platform/ui/application.h"
#include "platform/ui/prompts.h"

#include <array>

namespace q::sales {

using namespace q::report;

namespace {

// The printed address: the display address and the suburb without its state and postcode, upper-cased (ASCII
// letters only, as every case change here: "Straße" keeps its letters).
QString financeAddress(const Row& row)
{
    const QString address = documents::displayAddress(row) + QLatin1Char(' ')
        + foundation::CleanSuburb(row.text(QStringLiteral("SUBURB")));
    return upperAscii(address.trimmed());
}

// Contracts settling in different years of the same month are separate groups; no date is a group of its own.
Value settlementMonth(const Row& row)
{
    if (row.isNull(QStringLiteral("SETTLEMENT")))
        return Value(qint64(0));
    const QDate d = row.date(QStringLiteral("SETTLEMENT"));
    return Value(qint64(d.year()) * 100 + d.month());
}

} // namespace

QString settlementMonthCaption(const QDate& settlement)
{
    static const std::array<const char*, 12> names {"January ", "February ", "March ", "April ", "May ", "June ",
        "July ", "August ", "September ", "October ", "November ", "December "};
    if (!settlement.isValid())
        return {};
    return QLatin1String(names[size_t(settlement.month() - 1)]) + QString::number(settlement.year());
}

Report TMonthlyFinDueReportDlg(const documents::ReportInput& in, const QDate& ReportFrom, const QDate& ReportTo)
{
    db::Database& db = *in.db;
    const QString day = documents::ReportDay;
    Lookup reps(db, QStringLiteral("SELECT REP FROM reps WHERE REPID = ? ORDER BY rowid"));
    Report r(QStringLiteral("Finance particulars for unsettled properties"), portrait,
        {column(QString(), 62_mm, financeAddress).grows().ruleBelow(),
            column(QStringLiteral("Date due"), 22_mm, QStringLiteral("FINANCE DATE")).date(day).ruleBelow(),
            column(QStringLiteral("Amount"), 24_mm, QStringLiteral("FINANCE AMOUNT"))
                .mask(QStringLiteral("#0.00"))
                .right()
                .ruleBelow(),
            column(QStringLiteral("Source"), 38_mm, QStringLiteral("FINANCE SOURCE")).grows().ruleBelow(),
            column(QStringLiteral("List rep"), 22_mm, reps.field(QStringLiteral("VENREP"), QStringLiteral("REP")))
                .grows()
                .ruleBelow(),
            column(QStringLiteral("Selling rep"), 22_mm, reps.field(QStringLiteral("PURREP"), QStringLiteral("REP")))
                .grows()
                .ruleBelow()});
    // A contract whose property row is gone still prints, with an empty address.
    r.rows(Rows::of(db,
               QStringLiteral("SELECT S.\"FINANCE DATE\", S.\"FINANCE AMOUNT\", S.\"FINANCE SOURCE\", S.SETTLEMENT, "
                              "S.VENREP, S.PURREP, P.UNIT, P.NUMBER, P.STREET, P.SUBURB "
                              "FROM sett S LEFT JOIN property P ON P.ID = S.ID "
                              "WHERE S.\"FINANCE DATE\" >= ? AND S.\"FINANCE DATE\" <= ? AND S.SETTDONE = 0 "
                              "ORDER BY S.\"FINANCE DATE\", S.rowid"),
               {ReportFrom, ReportTo}))
        .titleBand(Band {Line {text(QStringLiteral("Finance particulars for unsettled properties")).size(14).bold()},
            Line {text(QStringLiteral("From")).width(12_mm), text(ReportFrom.toString(day)).width(30_mm),
                text(QStringLiteral("To")).width(8_mm), text(ReportTo.toString(day)).width(30_mm)}
                .spaceAbove(2_mm)}
                       .spaceBelow(4_mm))
        .group(Group(settlementMonth)
                   .header(Band {value([](const Row& row) {
                       return Value(row.isNull(QStringLiteral("SETTLEMENT"))
                               ? QString()
                               : settlementMonthCaption(row.date(QStringLiteral("SETTLEMENT"))));
                   }).bold()}
                               .spaceAbove(3_mm)))
        .pageFooter(Band {text(QStringLiteral("Contract report/Finance due report")).width(80_mm),
            text(in.today.toString(day)).width(30_mm), pageNumber(QStringLiteral("Page %1")).right()}
                        .ruleAbove());
    return r;
}

void showFinanceDue(mainwindow::MainContext& c, const QDate& ReportFrom, const QDate& ReportTo)
{
    LayoutRun run(TMonthlyFinDueReportDlg(documents::reportInput(c, {}), ReportFrom, ReportTo));
    if (!documents::previewReport(c, run) && run.finished())
        ui::inform(c.window, QStringLiteral("There are no outstanding finance requirements in this period"));
}

} // namespace q::sales
