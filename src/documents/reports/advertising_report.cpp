#include "documents/reports/advertising_report.h"

#include "documents/report_preview.h"
#include "documents/reports/print_menu.h"
#include "documents/reports/report_rules.h"
#include "foundation/dialogs/choice_dialog.h"
#include "foundation/period_dialog.h"
#include "foundation/text/strings.h"
#include "mainwindow/commands.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/main_context.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/ui/application.h"
#include "platform/ui/prompts.h"

namespace q::documents {

using namespace q::report;

namespace {

// The advertisements with their property, its agency row and its two listing representatives; the publication
// and the period are bound, never written into the statement.
const QString advertisements = QStringLiteral(
    "SELECT D.PUBDATE, D.PUBLICATION, D.HEADER, D.TEXT, D.ID, P.UNIT, P.NUMBER, P.STREET, P.SUBURB, P.REDUCTION, "
    "P.PRICELOW, P.PRICEHIGH, P.HOMEOPENFROM, P.HOMEOPENTO, R1.REP AS REP, R1.MOBILE AS MOBILE, R2.REP AS REP2, "
    "R2.MOBILE AS MOBILE2 "
    "FROM adverts AS D "
    "LEFT JOIN property AS P ON P.rowid = (SELECT rowid FROM property WHERE ID = D.ID ORDER BY rowid LIMIT 1) "
    "LEFT JOIN agency AS A ON A.rowid = (SELECT rowid FROM agency WHERE ID = D.ID ORDER BY rowid LIMIT 1) "
    "LEFT JOIN reps AS R1 ON R1.rowid = (SELECT rowid FROM reps WHERE REPID = A.REPID ORDER BY rowid LIMIT 1) "
    "LEFT JOIN reps AS R2 ON R2.rowid = (SELECT rowid FROM reps WHERE REPID = A.LISTREP1 ORDER BY rowid LIMIT 1) "
    "WHERE (D.PUBLICATION LIKE ?) AND (D.PUBDATE >= ?) AND (D.PUBDATE <= ?) "
    "ORDER BY D.PUBDATE, D.rowid");

// The period under the publication's name, in the short form d/mm/yyyy.
QString issueText(const AdvertisementRun& run)
{
    const QString form = QStringLiteral("d/MM/yyyy");
    if (run.ReportFrom == run.ReportTo)
        return QStringLiteral("Published on ") + run.ReportFrom.toString(form);
    return QStringLiteral("Published between  ") + run.ReportFrom.toString(form) + QStringLiteral(" - ")
        + run.ReportTo.toString(form);
}

Value suburb(const Row& row)
{
    return trimTrailingBlanks(foundation::CleanSuburb(row.text(QStringLiteral("SUBURB")))).toUpper();
}

Value price(const Row& row)
{
    return priceOrRange(row, row.value(QStringLiteral("REDUCTION")));
}

// "OPEN 10:00 AM - 10:30 AM"; nothing without a starting time, and no end when none is set.
Value homeOpen(const Row& row)
{
    if (row.isNull(QStringLiteral("HOMEOPENFROM")))
        return {};
    const QString form = QStringLiteral("h:mm AP");
    QString open = QStringLiteral("OPEN ") + row.value(QStringLiteral("HOMEOPENFROM")).toTime().toString(form);
    if (!row.isNull(QStringLiteral("HOMEOPENTO")))
        open += QStringLiteral(" - ") + row.value(QStringLiteral("HOMEOPENTO")).toTime().toString(form);
    return open;
}

Value address(const Row& row)
{
    return listAddress(row);
}

const Mm captionWidth = 34_mm;

Cell caption(const char* text)
{
    return report::text(QString::fromLatin1(text)).width(captionWidth).bold().ruleRight();
}

// A listing representative: the name and the mobile number, under the box's values.
Line representative(const char* name, const char* mobile)
{
    return Line {
        space(captionWidth), field(QString::fromLatin1(name)).width(60_mm), field(QString::fromLatin1(mobile))};
}

// On every page: the publication and the period.
Band heading(const AdvertisementRun& run)
{
    return Band {Line {text(run.TemplatePath.toUpper()).size(18).bold()}, Line {text(issueText(run))}}.spaceBelow(4_mm);
}

Band footer(const QDate& today)
{
    return Band {text(QStringLiteral("Printed: ") + today.toString(ReportDay)), pageNumber().right()}.spaceAbove(2_mm);
}

} // namespace

Report TAdvertisingReportDlg(const ReportInput& in, const AdvertisementRun& run)
{
    const Band advertisement
        = Band {Line {caption("Suburb & Price"), value(suburb).width(90_mm).bold(), value(price).right().bold()},
            Line {caption("Home Open Time"), value(homeOpen)}, Line {caption("Address"), value(address)},
            Line {caption("Heading"), field(QStringLiteral("HEADER")).size(12).bold().grows()},
            Line {caption("Text"), field(QStringLiteral("TEXT")).richText().grows()}}
              .framed();
    Report r(QStringLiteral("Advertisements"), portrait);
    r.rows(Rows::of(*in.db, advertisements, {run.TemplatePath, run.ReportFrom, run.ReportTo}))
        .titleBand(Band())
        .pageHeader(heading(run))
        .detail(Band {Line {block(advertisement)}, representative("REP", "MOBILE").spaceAbove(1_mm),
            representative("REP2", "MOBILE2")}
                    .spaceBelow(5_mm))
        .pageFooter(footer(in.today));
    return r;
}

void Ad1Click(mainwindow::MainContext& c)
{
    const QStringList explanation {QStringLiteral("Select the period of time in which to print"),
        QStringLiteral("the contents of all advertisements by choosing the"),
        QStringLiteral("date to Begin from and the date to End on."), QString(),
        QStringLiteral("All advertisements placed between"),
        QStringLiteral("and on these dates will be included in the document")};
    foundation::Tperioddlg period(c.window);
    period.setPrompt(explanation.join(u'\n'));
    ui::prompts().exec(&period);
    // The report period follows the window, also when it was cancelled.
    c.period.ReportFrom = period.startDate().startOfDay();
    c.period.ReportTo = period.endDate().startOfDay();
    if (!period.ok())
        return;

    const std::optional<QString> chosen = foundation::askChoice(c.window, mainwindow::textFilesFolder(c),
        {QStringLiteral("Select a Target Publication"), QStringLiteral("Publication"),
            QStringLiteral("publicationTarget.txt"), false});
    if (!chosen)
        return;
    const AdvertisementRun run {*chosen, period.startDate(), period.endDate()};
    ReportInput in;
    in.db = c.session.data.get();
    in.today = q::today();
    report::LayoutRun layoutRun(TAdvertisingReportDlg(in, run));
    if (!previewReport(c, layoutRun) && layoutRun.finished()) {
        c.lists.setCountText(QString());
        ui::inform(c.window, QStringLiteral("No advertisements in this period for the ") + run.TemplatePath);
    }
}

void installAdvertisingReport(mainwindow::MainContext& c)
{
    c.commands.connectHandler(QStringLiteral("Ad1Click"), [&c](const mainwindow::Invocation&) { Ad1Click(c); });
}

} // namespace q::documents
