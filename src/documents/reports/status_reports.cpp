#include "documents/reports/status_reports.h"

#include "documents/reports/print_menu.h"
#include "documents/reports/report_rows.h"
#include "documents/reports/report_rules.h"
#include "platform/base/text.h"

namespace q::documents {

using namespace q::report;

namespace {

// The dates of the status reports, and of their titles.
const QString shortDay = QStringLiteral("dd/MM/yy");
const QString longDay = QStringLiteral("dd MMMM yyyy");

Value statusAddress(const Row& row)
{
    return listAddress(row);
}

QString statusPrice(const Row& listing)
{
    const QString type = upperAscii(listing.text(QStringLiteral("CLASS")));
    if (type.contains(u"EXPRESS"))
        return QStringLiteral("EOI");
    if (type == u"AUCTION")
        return QStringLiteral("Auction");
    return priceOrRange(listing, listing.value(QStringLiteral("REDUCTION")), true);
}

// An amount of the line with the symbol against it, with cents; nothing for 0.
QString spentText(const Value& amount)
{
    return isSetAmount(amount) ? currencyText(amount, true, 2) : QString();
}

Band titleOf(const QString& title, const ReportInput& in)
{
    return Band {text(title + in.today.toString(longDay)).size(16).bold()}.spaceBelow(3_mm);
}

Band footerOf(const ReportInput& in)
{
    return Band {text(QStringLiteral("Printed on  ") + in.today.toString(shortDay)), pageNumber().right()}.spaceAbove(
        2_mm);
}

} // namespace

Report TListingStatusReportDlg(const ReportInput& in)
{
    QStringList fields = addressFields + priceFields;
    fields << QStringLiteral("ID") << QStringLiteral("CLASS") << QStringLiteral("LISTED") << QStringLiteral("REDUCED")
           << QStringLiteral("agency.LISTING EXPIRE") << QStringLiteral("rep.REP");
    // What was spent on each listing's marketing and what its owner authorised, over its expenditure rows.
    const Lookup spent(*in.db,
        QStringLiteral("SELECT TOTAL(ADDCOST) AS ADDCOST, TOTAL(PLEDGE) AS PLEDGE FROM expenditure WHERE ID = ?"));
    const auto spentOn = [spent](const char* field) {
        return [spent, field](const Row& row) {
            return Value(spentText(spent.value(row.value(QStringLiteral("ID")), QLatin1String(field))));
        };
    };
    const QDate today = in.today;
    Report r(QStringLiteral("Listing Status"), landscape,
        {column(QString(), 8_mm, [](const Row& row) { return Value(row.count(QStringLiteral("Line"))); })
                .bold()
                .italic(),
            column(QStringLiteral("Address"), 52_mm, statusAddress).grows(),
            column(QString(), 30_mm, QStringLiteral("SUBURB")).grows(),
            column(QStringLiteral("Rep"), 28_mm, QStringLiteral("rep.REP")).grows(),
            column(QStringLiteral("Listed"), 16_mm, QStringLiteral("LISTED")).date(shortDay),
            column(QStringLiteral("Expires"), 16_mm, QStringLiteral("agency.LISTING EXPIRE")).date(shortDay),
            column(QStringLiteral("Current price"), 38_mm, [](const Row& row) { return Value(statusPrice(row)); })
                .right(),
            column(QStringLiteral("Original"), 22_mm,
                [](const Row& row) { return Value(currencyText(row.value(QStringLiteral("LIST")), true)); })
                .right(),
            column(QStringLiteral("P/C"), 16_mm, QStringLiteral("REDUCED")).date(shortDay).right(),
            column(QStringLiteral("$Adv"), 18_mm, spentOn("ADDCOST")).right(),
            column(QStringLiteral("$Auth"), 18_mm, spentOn("PLEDGE")).right(),
            column(QStringLiteral("Days"), 12_mm, [today](const Row& row) {
                if (row.isNull(QStringLiteral("LISTED")))
                    return Value();
                return Value(row.date(QStringLiteral("LISTED")).daysTo(today));
            }).right()});
    r.rows(propertyReportRows(*in.db, in.keys, fields))
        .total(QStringLiteral("Line"), [](const Row&) { return Value(1); })
        .titleBand(titleOf(QStringLiteral("Listing Status - "), in))
        .pageFooter(footerOf(in))
        .font(Font {.size = 8})
        .alternateRows();
    return r;
}

Report TAppraisalStatusReportDlg(const ReportInput& in)
{
    QStringList fields = addressFields;
    fields << QStringLiteral("APPRAISED ON") << QStringLiteral("appraiser1.REP")
           << QStringLiteral("appras.SUGGEST SALE");
    Report r(QStringLiteral("Appraisal Status"), landscape,
        {column(QStringLiteral("Address"), 110_mm, statusAddress).grows(),
            column(QStringLiteral("Rep"), 75_mm, QStringLiteral("appraiser1.REP")).grows(),
            column(QStringLiteral("Appraised"), 40_mm, QStringLiteral("APPRAISED ON")).date(shortDay),
            column(QStringLiteral("Estimated sale value"), 52_mm, QStringLiteral("appras.SUGGEST SALE"))
                .money()
                .right()});
    r.rows(propertyReportRows(*in.db, in.keys, fields))
        .titleBand(titleOf(QStringLiteral("Appraisal Status - "), in))
        .pageFooter(footerOf(in))
        .alternateRows();
    return r;
}

void addStatusReports(PrintMenu& menu)
{
    menu.add(QStringLiteral("lr1Click"), 7, {TListingStatusReportDlg});
    menu.add(QStringLiteral("appreportClick"), 1, {TAppraisalStatusReportDlg});
}

} // namespace q::documents
