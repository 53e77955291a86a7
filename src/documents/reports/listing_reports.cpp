#include "documents/reports/listing_reports.h"

#include "documents/reports/print_menu.h"
#include "documents/reports/report_rows.h"
#include "documents/reports/report_rules.h"

namespace q::documents {

using namespace q::report;

namespace {

// The feature code's positions line up from row to row only in type of one width.
const QString fixedWidth = QStringLiteral("Monospace");

Value details(const Row& row)
{
    return QStringLiteral("%1  %2  %3")
        .arg(row.text(QStringLiteral("BED")), -2)
        .arg(row.text(QStringLiteral("BATH")), -2)
        .arg(featureCode(row));
}

// A name with its telephone under it.
ValueFn nameAndPhone(const QString& name, const QString& phone)
{
    return [name, phone](const Row& row) {
        const QString n = row.text(name);
        const QString p = row.text(phone);
        return Value(p.isEmpty() ? n : n + u'\n' + p);
    };
}

} // namespace

Report TListingReportDlg(const ReportInput& in)
{
    QStringList fields = addressFields + featureFields + priceFields;
    fields << QStringLiteral("STYLE") << QStringLiteral("BED") << QStringLiteral("BATH") << QStringLiteral("LAND AREA")
           << QStringLiteral("LISTED") << QStringLiteral("agent.AGENT") << QStringLiteral("agent.PHONE")
           << QStringLiteral("rep.REP") << QStringLiteral("rep.PHONE");
    Report r(QStringLiteral("Listings report"), landscape,
        {column(QStringLiteral("Address"), 63_mm, [](const Row& row) { return Value(displayAddress(row)); }),
            column(QStringLiteral("Style"), 26_mm, QStringLiteral("STYLE")),
            column(QStringLiteral("Details"), 28_mm, details).family(fixedWidth),
            column(QStringLiteral("Land"), 16_mm, QStringLiteral("LAND AREA")).right(),
            column(QStringLiteral("Last price"), 44_mm,
                [](const Row& row) { return Value(priceOrRange(row, currentPrice(row), true)); })
                .right(),
            column(QStringLiteral("Date listed"), 20_mm, QStringLiteral("LISTED")).right(),
            column(QStringLiteral("Agent"), 44_mm,
                nameAndPhone(QStringLiteral("agent.AGENT"), QStringLiteral("agent.PHONE")))
                .grows(),
            column(QStringLiteral("Representative"), 36_mm,
                nameAndPhone(QStringLiteral("rep.REP"), QStringLiteral("rep.PHONE")))
                .grows()});
    r.rows(propertyReportRows(*in.db, in.keys, fields))
        .titleBand(titleBand(QStringLiteral("Listings report"), in))
        .font(Font {.size = 8})
        .alternateRows();
    return r;
}

void addListingReports(PrintMenu& menu)
{
    menu.add(QStringLiteral("ReportClick"), 3, {TListingReportDlg});
}

} // namespace q::documents
