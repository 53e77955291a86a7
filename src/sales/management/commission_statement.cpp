#include "sales/management/commission_statement.h"

#include "documents/report_preview.h"
#include "documents/reports/report_rules.h"
#include "mainwindow/main_context.h"
#include "platform/base/clock.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "platform/ui/prompts.h"
#include "sales/management/report_columns.h"

#include <QPainter>

#include <memory>

namespace q::sales {

using namespace q::report;
using columns::Col;
using columns::moneyCol;
using columns::over;
using columns::pictureCol;
using columns::textCol;

namespace {

using Lines = std::shared_ptr<const QList<CommissionLine>>;

// The mark of the side a representative acted on.
QImage tick()
{
    QImage image(24, 24, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(30, 110, 50), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF({QPointF(4, 13), QPointF(10, 19), QPointF(20, 5)}));
    return image;
}

template <class F> ValueFn of(const Lines& lines, F f)
{
    return [lines, f](const Row& row) { return Value(f(lines->at(row.integer(QStringLiteral("N"))))); };
}

Report ofRepresentative(const documents::ReportInput& in, const QDate& from, const QDate& to,
    const std::pair<QString, QString>& employer, const RepresentativeStatement& s, const QImage& mark)
{
    const auto lines = std::make_shared<const QList<CommissionLine>>(s.lines);
    const QString day = documents::ReportDay;
    const QString company = QStringLiteral("Company");
    const QString representative = QStringLiteral("Representative");
    auto amount = [&](const QString& caption, auto f) { return moneyCol(caption, 23_mm, of(lines, f), 2); };
    Col price = moneyCol(QStringLiteral("Purchase price"), 24_mm,
        of(lines, [](const CommissionLine& l) { return l.PURCHASE_PRICE; }), 0);
    price.zeroShown = true;
    const QList<Col> cols {
        textCol(QStringLiteral("Sett date"), 20_mm,
            of(lines,
                [day](const CommissionLine& l) {
                    return l.DATE.isNull() ? Value() : Value(l.DATE.toDate().toString(day));
                })),
        textCol(QStringLiteral("Address"), 38_mm, of(lines, [](const CommissionLine& l) { return l.ADDRESS; })),
        textCol(QStringLiteral("Seller/Purchaser"), 38_mm,
            of(lines,
                [](const CommissionLine& l) {
                    return l.PURCHASER.isEmpty() ? l.VENDOR : QString(l.VENDOR + u'\n' + l.PURCHASER);
                })),
        textCol(QStringLiteral("Status"), 18_mm, of(lines, [](const CommissionLine& l) { return l.STATUS; })),
        price,
        over(amount(QStringLiteral("Gross"), [](const CommissionLine& l) { return l.GROSS_COMPANY; }), company),
        over(amount(QStringLiteral("Net"), [](const CommissionLine& l) { return l.NET_COMPANY; }), company),
        over(amount(QStringLiteral("Gross"), [](const CommissionLine& l) { return l.TOTAL_COMMISSION_GROSS; }),
            representative),
        over(amount(QStringLiteral("Paid"), [](const CommissionLine& l) { return l.COMMPAID; }), representative),
        over(amount(QStringLiteral("Unpaid"), [](const CommissionLine& l) { return l.COMMUNPAID; }), representative),
        pictureCol(QStringLiteral("List"), 10_mm,
            [lines, mark](
                const Row& row) { return lines->at(row.integer(QStringLiteral("N"))).LISTREP ? mark : QImage(); }),
        pictureCol(QStringLiteral("Sell"), 10_mm,
            [lines, mark](
                const Row& row) { return lines->at(row.integer(QStringLiteral("N"))).SELLREP ? mark : QImage(); }),
    };

    // "Total commissions" under the five amounts, each written even when 0.
    Mm before;
    for (int i = 0; i < 5; ++i)
        before = before + cols[i].width;
    const CommissionTotals& t = s.totals;
    QList<Cell> totals {text(QStringLiteral("Total commissions")).width(before).bold().size(8)};
    for (const Money& m : {t.GROSS_COMPANY, t.NET_COMPANY, t.TOTAL_COMMISSION_GROSS, t.COMMPAID, t.COMMUNPAID})
        totals.append(text(m.format(QStringLiteral("$"), 2)).width(23_mm).right().bold().size(7));

    QList<QList<Value>> records;
    for (qsizetype i = 0; i < lines->size(); ++i)
        records.append({Value(qint64(i))});
    Report r(QStringLiteral("Commission statement"), landscape);
    r.rows(Rows::of({QStringLiteral("N")}, records))
        .titleBand(Band {})
        .pageHeader(Band {Line {text(QStringLiteral("Commission statement")).size(14).bold()},
            Line {text(QStringLiteral("Employer :")).width(22_mm), text(company).width(18_mm),
                text(employer.first).width(100_mm), text(QStringLiteral("ACN/ABN")).width(20_mm),
                text(employer.second).width(60_mm)}
                .spaceAbove(2_mm),
            Line {text(QStringLiteral("Contracts")).width(22_mm), text(from.toString(day)).width(25_mm),
                text(QStringLiteral("To")).width(8_mm), text(to.toString(day)).width(25_mm)},
            Line {text(s.REP).size(16).bold()}.spaceAbove(3_mm)}
                        .spaceBelow(2_mm))
        .columnHeader(columns::headerOf(cols, 8))
        .detail(Band {columns::detailOf(cols, 8)})
        .alternateRows()
        .summary(Band {Line(totals).ruleAbove().spaceAbove(2_mm)})
        .pageFooter(Band {text(QStringLiteral("Contract report/Commission statement")).width(80_mm),
            text(in.today.toString(day)).width(30_mm), pageNumber(QStringLiteral("Page %1")).right()}
                        .ruleAbove());
    return r;
}

} // namespace

QList<Report> TCompositeStatementReportDlg(const documents::ReportInput& in, const QDate& ReportFrom,
    const QDate& ReportTo, const QList<RepresentativeStatement>& statement)
{
    db::Statement agent
        = in.db->prepare(QStringLiteral("SELECT AGENT, COMPCODE FROM agents WHERE AGENTID = ? ORDER BY rowid LIMIT 1"));
    agent.bind(1, in.CurrentBranch);
    std::pair<QString, QString> employer;
    if (agent.step())
        employer = {agent.value(0).toText(), agent.value(1).toText()};
    const QImage mark = tick();
    QList<Report> out;
    for (const RepresentativeStatement& s : statement)
        out.append(ofRepresentative(in, ReportFrom, ReportTo, employer, s, mark));
    return out;
}

void showCommissionStatement(
    mainwindow::MainContext& c, const QDate& ReportFrom, const QDate& ReportTo, const ContractFilter& filter)
{
    const documents::ReportInput in = documents::reportInput(c, {});
    QList<RepresentativeStatement> statement;
    {
        ui::BusyCursor busy;
        statement = commissionStatement(*in.db, ReportFrom, ReportTo, filter, in.CurrentBranch, q::now());
    }
    LayoutRun run(TCompositeStatementReportDlg(in, ReportFrom, ReportTo, statement));
    if (!documents::previewReport(c, run, TSimplePreviewDlg::Variant::NoSave) && run.finished())
        ui::inform(c.window, QStringLiteral("There are no commissions in this period"));
}

} // namespace q::sales
