#include "documents/reports/sms_cost_report.h"

#include "documents/report_preview.h"
#include "mainwindow/commands.h"
#include "mainwindow/main_context.h"
#include "platform/base/clock.h"
#include "platform/ui/application.h"

#include <QIcon>
#include <QPrinter>

namespace q::documents {

using namespace q::report;

Report SMScostReport(db::Database& db, int CurrentBranch, const QDate& today)
{
    const QString month = QStringLiteral("SMS this month");
    const QString total = QStringLiteral("SMS total");
    Report r(QStringLiteral("SMS expenditure"), portrait.margins(10_mm),
        {column(QStringLiteral("Reprsentative"), 70_mm, QStringLiteral("REP")),
            column(QStringLiteral("Number"), 25_mm, QStringLiteral("SMSMONTH")).right().under(month),
            column(QStringLiteral("Value"), 35_mm, QStringLiteral("SMSMONTHVALUE"))
                .mask(QStringLiteral("$ 0.00"))
                .right()
                .under(month),
            column(QStringLiteral("Number"), 25_mm, QStringLiteral("SMSTOTAL")).right().under(total),
            column(QStringLiteral("Value"), 35_mm, QStringLiteral("SMSTOTALVALUE"))
                .mask(QStringLiteral("$ 0.00"))
                .right()
                .under(total)});
    const QImage phone = ui::themeIcon(QStringLiteral("smartphone")).pixmap(128).toImage();
    r.rows(
         Rows::of(db,
             QStringLiteral("SELECT REP, SMSMONTH, SMSMONTHVALUE, SMSTOTAL, SMSTOTALVALUE FROM reps WHERE AGENTID = ? "
                            "ORDER BY AGENTID, rowid"),
             {CurrentBranch}))
        .titleBand(Band {picture(phone, 14_mm, 14_mm), text(QStringLiteral("SMS expenditure")).size(18).bold().middle(),
            text(QStringLiteral("Printed ") + today.toString(QStringLiteral("dd/MM/yyyy"))).right().bottom()}
                       .spaceBelow(4_mm))
        .printedWhenEmpty()
        // Its own printer settings: the printer picks the paper, whatever PaperBin says.
        .paperSource(QPrinter::Auto);
    return r;
}

void SMSexpenseClick(mainwindow::MainContext& c)
{
    previewReport(c, SMScostReport(*c.session.data, c.session.CurrentBranch, q::today()));
}

void installSmsExpenditure(mainwindow::MainContext& c)
{
    c.commands.connectHandler(
        QStringLiteral("SMSexpenseClick"), [&c](const mainwindow::Invocation&) { SMSexpenseClick(c); });
}

} // namespace q::documents
