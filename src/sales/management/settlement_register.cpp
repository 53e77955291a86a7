#include "sales/management/settlement_register.h"

#include "documents/report_preview.h"
#include "documents/reports/report_rules.h"
#include "mainwindow/main_context.h"
#include "platform/base/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/prompts.h"
#include "sales/management/report_columns.h"
#include "sales/management/settlement_register_figures.h"

#include <QFileInfo>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <memory>
#include <utility>

namespace q::sales {

using namespace q::report;

namespace {

using Contracts = std::shared_ptr<const QList<SaleContract>>;
using columns::Col;
using columns::detailOf;
using columns::headerOf;
using columns::moneyCol;
using columns::over;
using columns::textCol;

// A totals row: its caption with the count under it, across the columns before the first amount, and each amount
// under its column, written with two decimals when not 0. The sum of the column `left` stays empty.
QList<Line> totalsLines(const QList<Col>& cols, const QString& caption, const TotalsRow& row, bool countShown,
    double size, bool bold, int left = -1)
{
    qsizetype first = 0;
    while (first < cols.size() && cols[first].decimals < 0)
        ++first;
    Mm label;
    for (qsizetype i = 0; i < first; ++i)
        label = label + cols[i].width;
    QList<Cell> amounts {text(caption).width(label).size(size).bold(bold)};
    for (qsizetype i = first; i < cols.size(); ++i) {
        const Col& col = cols[i];
        const Money sum = col.sum >= 0 && col.sum != left ? row.sums.value(col.sum) : Money();
        amounts.append(sum.isZero() ? space(col.width)
                                    : text(columns::sumText(col, sum)).width(col.width).right().size(size).bold(bold));
    }
    return {Line(amounts).spaceAbove(1_mm),
        Line {text(countShown ? QString::number(row.count) : QString()).width(label).size(size).bold(bold)}};
}

struct CountsShown {
    bool sales = true, fallOvers = true;
};

// The "Fall overs" row leaves out the sum `salePrice` (the place of the sale price among the part's sums, -1 for a
// part without one), though "Totals" takes the fallen-over sale prices out again.
Band totalsBand(const QList<Col>& cols, const QString& caption, const RegisterTotals& t, int salePrice, double size = 7,
    bool boldTotals = false, CountsShown shown = {})
{
    QList<Line> lines {Line {text(caption).bold().size(9)}.spaceAbove(3_mm)};
    lines.append(totalsLines(cols, QStringLiteral("Total sales"), t.sales, shown.sales, size, false));
    lines.append(totalsLines(cols, QStringLiteral("Fall overs"), t.fallOvers, shown.fallOvers, size, false, salePrice));
    const QList<Line> totals = totalsLines(cols, QStringLiteral("Totals"), t.totals, true, size, boldTotals);
    lines.append(Line(totals[0]).ruleAbove());
    lines.append(totals[1]);
    return Band(lines);
}

struct Part {
    const documents::ReportInput& in;
    QDate from, to;
    QImage icon;
};

Band titleOf(const QString& title, const Part& p)
{
    const QString day = documents::ReportDay;
    return Band {Line {text(title).size(14).bold()},
        Line {text(QStringLiteral("Contracts dated")).width(30_mm), text(p.from.toString(day)).width(25_mm),
            text(QStringLiteral("To")).width(8_mm), text(p.to.toString(day)).width(25_mm)}
            .spaceAbove(2_mm)}
        .spaceBelow(4_mm);
}

Band footerOf(const Part& p)
{
    return Band {picture(p.icon, 4_mm, 3.5_mm), text(QStringLiteral("Sale fallen over")).width(40_mm),
        text(QStringLiteral("Contract report/Sales Register")).width(70_mm),
        text(p.in.today.toString(documents::ReportDay)).width(30_mm), pageNumber(QStringLiteral("Page %1")).right()}
        .ruleAbove();
}

// The part's rows are its contracts by their place in the list; every value is read from the contract.
Report partOf(const QString& title, const Part& p, const Contracts& contracts, const QList<Col>& cols, double size = 8)
{
    QList<QList<Value>> records;
    for (qsizetype i = 0; i < contracts->size(); ++i)
        records.append({Value(qint64(i))});
    Report r(title, landscape);
    r.rows(Rows::of({QStringLiteral("N")}, records))
        .titleBand(titleOf(title, p))
        .columnHeader(headerOf(cols, size))
        .detail(Band {detailOf(cols, size)})
        .alternateRows()
        .pageFooter(footerOf(p));
    return r;
}

template <class F> ValueFn of(const Contracts& contracts, F f)
{
    return [contracts, f](const Row& row) { return Value(f(contracts->at(row.integer(QStringLiteral("N"))))); };
}

Col iconCol(const Contracts& contracts, const QImage& icon)
{
    return columns::pictureCol(QString(), 6_mm, [contracts, icon](const Row& row) {
        return contracts->at(row.integer(QStringLiteral("N"))).fellOver() ? icon : QImage();
    });
}

QList<Col> fileAndAddress(const Contracts& contracts, const QImage& icon, Mm address)
{
    return {iconCol(contracts, icon),
        textCol(QStringLiteral("File No"), 16_mm, of(contracts, [](const SaleContract& c) { return c.REF1; })),
        textCol(
            QStringLiteral("Address"), address, of(contracts, [](const SaleContract& c) { return c.address(true); }))};
}

// "Sale price": the property's SALE as its field shows it, with no cents, also when 0; empty when there is none.
Col salePrice(const Contracts& contracts, int sum)
{
    Col col = moneyCol(
        QStringLiteral("Sale price"), 27_mm, of(contracts, [](const SaleContract& c) { return c.SALE; }), 0, sum);
    col.zeroShown = true;
    return col;
}

Value dateIf(const Value& day, bool shown)
{
    return shown && !day.isNull() ? Value(day.toDate().toString(documents::ReportDay)) : Value();
}

Report summary(const Part& p, const Contracts& contracts)
{
    QList<Col> cols = fileAndAddress(contracts, p.icon, 58_mm);
    Col completed = textCol(QStringLiteral("Completed"), 23_mm,
        of(contracts, [](const SaleContract& c) { return dateIf(c.SETTLEMENT, c.settled()); }));
    completed.rightAligned = true;
    cols << textCol(
        QStringLiteral("Sale date"), 23_mm, of(contracts, [](const SaleContract& c) { return dateIf(c.SOLD, true); }))
         << over(textCol(QStringLiteral("Expected"), 23_mm,
                     of(contracts, [](const SaleContract& c) { return dateIf(c.SETTLEMENT, !c.settled()); })),
                QStringLiteral("Settlement"))
         << over(std::move(completed), QStringLiteral("Settlement"))
         << textCol(QStringLiteral("Vendor"), 32_mm,
                of(contracts, [](const SaleContract& c) { return surname(c.ownerName); }))
         << textCol(QStringLiteral("Purchaser"), 32_mm,
                of(contracts, [](const SaleContract& c) { return surname(c.purchaserName); }))
         << textCol(QStringLiteral("Selling rep"), 30_mm,
                of(contracts, [](const SaleContract& c) { return c.sellingRepName; }))
         << textCol(QStringLiteral("List rep"), 30_mm,
                of(contracts, [](const SaleContract& c) { return c.listingRepName; }));
    return partOf(QStringLiteral("Sales register summary -All sales"), p, contracts, cols);
}

Report overall(const Part& p, const Contracts& contracts, const Contracts& yearToDate)
{
    auto amount = [&](const QString& caption, Mm width, int k) {
        return moneyCol(
            caption, width, of(contracts, [k](const SaleContract& c) { return overallAmounts(c).at(k); }), 2, k);
    };
    const QString others = QStringLiteral("Other agency commissions");
    const QString company = QStringLiteral("Company commissions");
    QList<Col> cols = fileAndAddress(contracts, p.icon, 50_mm);
    Col gross = amount(QStringLiteral("Gross Commission"), 25_mm, 1);
    gross.zeroShown = true;
    cols << salePrice(contracts, 0) << gross << over(amount(QStringLiteral("Group"), 25_mm, 2), others)
         << over(amount(QStringLiteral("Group reps"), 25_mm, 3), others)
         << over(amount(QStringLiteral("Conjunction"), 25_mm, 4), others)
         << over(amount(QStringLiteral("Gross"), 25_mm, 5), company)
         << over(amount(QStringLiteral("Rep net"), 25_mm, 6), company)
         << over(amount(QStringLiteral("Company net"), 25_mm, 7), company);
    Report r = partOf(QStringLiteral("Sales register - Overall commission statement"), p, contracts, cols);
    r.summary(Band(totalsBand(cols, QStringLiteral("Period"), registerTotals(*contracts, 8, overallAmounts), 0).lines()
        + totalsBand(cols, QStringLiteral("Year to date"), registerTotals(*yearToDate, 8, overallAmounts), 0).lines()));
    return r;
}

Report byRepresentatives(
    const Part& p, const Contracts& contracts, const Contracts& yearToDate, const QList<Representative>& reps)
{
    // The register's layout units are pixels of a 1047 wide band: the columns start at 300 and stand 70 apart.
    QList<Col> cols = fileAndAddress(contracts, p.icon, documents::pixels(300) - 22_mm);
    for (qsizetype k = 0; k < reps.size(); ++k) {
        const qint64 rep = reps[k].REPID;
        Col col = moneyCol(representativeCaption(reps[k].REP), documents::pixels(70),
            of(contracts, [rep](const SaleContract& c) { return c.commission(rep); }), 2, int(k));
        // Ten amounts across leave no room for the currency symbol.
        col.symbol.clear();
        cols << col;
    }
    const auto amounts = [reps](const SaleContract& c) {
        QList<Money> out;
        for (const Representative& r : reps)
            out.append(c.commission(r.REPID));
        return out;
    };
    Report r
        = partOf(QStringLiteral("Sales register - Gross commission summary by representative"), p, contracts, cols, 8);
    const RegisterTotals period = registerTotals(*contracts, int(reps.size()), amounts);
    const RegisterTotals ytd = registerTotals(*yearToDate, int(reps.size()), amounts);
    // The totals keep to 7 points: a bold six-figure sum in 8 points runs out of a column of 70.
    r.summary(Band(totalsBand(cols, QStringLiteral("Period"), period, -1, 7, true,
                       {period.sales.count != 0, period.fallOvers.count != 0})
                       .lines()
        + totalsBand(
            cols, QStringLiteral("Year to date"), ytd, -1, 7, true, {ytd.sales.count != 0, ytd.fallOvers.count != 0})
              .lines()));
    r.printedWhenEmpty();
    return r;
}

Contracts involving(const QList<SaleContract>& all, qint64 rep)
{
    auto out = std::make_shared<QList<SaleContract>>();
    for (const SaleContract& c : all)
        if (c.involves(rep))
            out->append(c);
    return out;
}

Report ofRepresentative(
    const Part& p, const QList<SaleContract>& period, const QList<SaleContract>& yearToDate, const Representative& rep)
{
    const qint64 id = rep.REPID;
    const Contracts contracts = involving(period, id);
    const Contracts ytd = involving(yearToDate, id);
    auto amount = [&](const QString& caption, Mm width, int k) {
        return moneyCol(caption, width,
            of(contracts, [id, k](const SaleContract& c) { return representativeAmounts(c, id).at(k); }), 2, k);
    };
    const QString theirs = QStringLiteral("Rep commissions");
    QList<Col> cols = fileAndAddress(contracts, p.icon, 66_mm);
    cols << salePrice(contracts, 4) << amount(QStringLiteral("Gross commission"), 25_mm, 1)
         << amount(QStringLiteral("Company gross"), 25_mm, 2)
         << over(moneyCol(QStringLiteral("Selling rep"), 24_mm,
                     of(contracts, [id](const SaleContract& c) { return c.sellingCommission(id); }), 2, -1),
                theirs)
         << over(moneyCol(QStringLiteral("Listing rep"), 24_mm,
                     of(contracts, [id](const SaleContract& c) { return c.listingCommission(id); }), 2, -1),
                theirs)
         << over(amount(QStringLiteral("Total"), 24_mm, 0), theirs) << amount(QStringLiteral("Company net"), 25_mm, 3);
    const auto amounts = [id](const SaleContract& c) { return representativeAmounts(c, id); };
    Report r = partOf(QStringLiteral("Sales register by representative - ") + rep.REP, p, contracts, cols);
    r.summary(Band(totalsBand(cols, QStringLiteral("Period"), registerTotals(*contracts, 5, amounts), 4).lines()
        + totalsBand(cols, QStringLiteral("Year to date"), registerTotals(*ytd, 5, amounts), 4).lines()));
    r.printedWhenEmpty();
    return r;
}

QImage drawnHouse()
{
    QImage image(32, 28, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(90, 60, 30), 2));
    painter.setBrush(QColor(200, 70, 50));
    painter.drawPolygon(QPolygonF({QPointF(2, 14), QPointF(16, 2), QPointF(30, 14)}));
    painter.setBrush(QColor(240, 220, 170));
    painter.drawRect(QRectF(6, 14, 20, 12));
    return image;
}

} // namespace

QImage fallenOverIcon(const QString& NetDrive)
{
    const QString path = resolvePath(joinPath(NetDrive, QStringLiteral("icons/house.bmp")));
    QImage image;
    if (QFileInfo(path).isFile())
        image.load(path);
    return image.isNull() ? drawnHouse() : image;
}

QList<Report> TCompositeSettlementReportDlg(
    const documents::ReportInput& in, const QDate& ReportFrom, const QDate& ReportTo, const ContractFilter& filter)
{
    db::Database& db = *in.db;
    // The period and the year to date are read at once, and told apart by their settlement dates.
    const QDate yearStart = yearToDateStart(in.today);
    const QList<SaleContract> all
        = saleContracts(db, std::min(ReportFrom, yearStart), ReportTo, filter, ContractNames::Register);
    const auto from = [&all](const QDate& first) {
        auto out = std::make_shared<QList<SaleContract>>();
        for (const SaleContract& c : all)
            if (c.SETTLEMENT.toDate() >= first)
                out->append(c);
        return Contracts(std::move(out));
    };
    const Contracts period = from(ReportFrom);
    if (period->isEmpty())
        return {};
    const Contracts ytd = from(yearStart);
    const Part p {in, ReportFrom, ReportTo, fallenOverIcon(in.NetDrive)};
    const QList<Representative> reps = branchRepresentatives(db, in.CurrentBranch);

    QList<Report> out {summary(p, period), overall(p, period, ytd)};
    for (const QList<Representative>& ten : inTens(reps))
        out.append(byRepresentatives(p, period, ytd, ten));
    for (const Representative& rep : reps)
        out.append(ofRepresentative(p, *period, *ytd, rep));
    return out;
}

void showSettlementRegister(
    mainwindow::MainContext& c, const QDate& ReportFrom, const QDate& ReportTo, const ContractFilter& filter)
{
    QList<Report> reports;
    {
        ui::BusyCursor busy;
        reports = TCompositeSettlementReportDlg(documents::reportInput(c, {}), ReportFrom, ReportTo, filter);
    }
    LayoutRun run(reports);
    if (!documents::previewReport(c, run, TSimplePreviewDlg::Variant::NoSave) && run.finished())
        ui::inform(c.window, QStringLiteral("There were no settlements due or occuring in this period"));
}

} // namespace q::sales
