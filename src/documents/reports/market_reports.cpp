#include "documents/reports/market_reports.h"

#include "documents/reports/listing_parts.h"
#include "documents/reports/print_menu.h"
#include "documents/reports/report_rows.h"
#include "documents/reports/report_rules.h"
#include "foundation/text/strings.h"
#include "platform/base/text.h"

namespace q::documents {

using namespace q::report;

namespace {

const QString SALE = QStringLiteral("SALE");

// A sold property's sale price and date; nothing for one without a sale price.
ValueFn ofSale(const QString& field)
{
    return [field](const Row& row) { return isSetAmount(row.value(SALE)) ? row.value(field) : Value(); };
}

QStringList marketFields()
{
    QStringList fields = addressFields + featureFields + priceFields;
    fields << QStringLiteral("STYLE") << QStringLiteral("BED") << QStringLiteral("BATH") << QStringLiteral("LISTED")
           << QStringLiteral("REDUCED") << SALE << QStringLiteral("SOLD");
    return fields;
}

} // namespace

Value daysOnMarket(const Row& property, const QDate& today)
{
    const Value listed = property.value(QStringLiteral("LISTED"));
    if (property.money(QStringLiteral("LIST")).isZero() || listed.isNull())
        return {};
    if (!isSetAmount(property.value(SALE)))
        return listed.toDate().daysTo(today);
    const Value sold = property.value(QStringLiteral("SOLD"));
    return sold.isNull() ? 0 : listed.toDate().daysTo(sold.toDate());
}

Report TMarketReportDlg(const ReportInput& in)
{
    QStringList fields = marketFields();
    fields << QStringLiteral("LAND AREA");
    const Mm day = 17.5_mm;
    // Every amount of a line with the symbol against it, as "$450,000".
    const auto amount = [](const QString& field) {
        return [field](const Row& row) { return Value(currencyText(row.value(field), true)); };
    };
    QList<Column> columns {
        column(QStringLiteral("Address"), 47_mm, [](const Row& row) { return Value(listAddress(row)); }).grows(),
        column(QStringLiteral("Suburb"), 26_mm,
            [](const Row& row) {
                return Value(trimTrailingBlanks(foundation::CleanSuburb(row.text(QStringLiteral("SUBURB")))));
            })
            .grows(),
        column(QStringLiteral("Style"), 24_mm, QStringLiteral("STYLE")).grows(), detailsColumn(26_mm),
        column(QStringLiteral("Area"), 16_mm, QStringLiteral("LAND AREA")).right().grows(),
        column(QStringLiteral("List price"), 36_mm,
            [](const Row& row) { return Value(priceOrRange(row, row.value(QStringLiteral("LIST")), true)); })
            .right()
            .grows(),
        column(QStringLiteral("Listed"), day, QStringLiteral("LISTED")).right(),
        column(QStringLiteral("Last price"), 20_mm, amount(QStringLiteral("REDUCTION"))).right(),
        column(QStringLiteral("Reduced"), day, QStringLiteral("REDUCED")).right(),
        column(QStringLiteral("Sale price"), 20_mm,
            [](const Row& row) {
                return Value(isSetAmount(row.value(SALE)) ? currencyText(row.value(SALE), true) : QString());
            })
            .right(),
        column(QStringLiteral("Sold"), day, ofSale(QStringLiteral("SOLD"))).right()};
    QList<Caption> captions {{QStringLiteral("Address")}, {QStringLiteral("Suburb")}, {QStringLiteral("Style")},
        {QStringLiteral("Details")}, {QStringLiteral("Area")}, {QStringLiteral("List price/Date"), 2},
        {QStringLiteral("Last price/Date"), 2}, {QStringLiteral("Sale price/Date"), 2}};
    if (in.ShowDaysOnMarket) {
        const QDate today = in.today;
        columns << column(QStringLiteral("Days"), 9.5_mm, [today](const Row& row) {
            return daysOnMarket(row, today);
        }).right();
        captions << Caption {QStringLiteral("Days")};
    }
    const Band header = columnsHeader(columns, captions);
    Report r(QStringLiteral("Market report"), landscape, std::move(columns));
    r.rows(propertyReportRows(*in.db, in.keys, fields))
        .titleBand(Band {Line {text(QStringLiteral("Market report")).size(16).bold()},
            Line {text(in.agency.text(QStringLiteral("AGENT"))).size(11).bold()}}
                       .spaceBelow(3_mm))
        .columnHeader(header)
        .pageFooter(Band {Line {text(QStringLiteral("Printed on  ") + in.today.toString(ReportDay)),
                              pageNumber(QStringLiteral("Page %1")).right()}}
                        .ruleAbove())
        .font(Font {.size = 7.5})
        .alternateRows();
    return r;
}

Report TMarketReportSDlg(const ReportInput& in)
{
    const QString listings = QStringLiteral("Listings");
    const QString sales = QStringLiteral("Sales");
    QList<Column> columns {column(QStringLiteral("Address"), 43_mm,
                               [](const Row& row) {
                                   const QString number = foundation::UnpadNumber(row.text(QStringLiteral("NUMBER")));
                                   const QString unit = foundation::UnpadNumber(row.text(QStringLiteral("UNIT")));
                                   return Value((unit.isEmpty() ? number : unit + u'/' + number).toUpper() + u' '
                                       + row.text(QStringLiteral("STREET")));
                               })
                               .grows(),
        column(QStringLiteral("Style"), 24_mm, QStringLiteral("STYLE")).grows(), detailsColumn(26_mm),
        column(QStringLiteral("List price"), 21_mm, QStringLiteral("LIST")).money().right(),
        column(QStringLiteral("Reduced"), 17_mm, QStringLiteral("REDUCED")).center(),
        column(QStringLiteral("Last price"), 21_mm, QStringLiteral("REDUCTION")).money().right(),
        column(QStringLiteral("Sold"), 17_mm, ofSale(QStringLiteral("SOLD"))).center(),
        column(QStringLiteral("Sale price"), 21_mm, ofSale(SALE)).money().right()};
    const Band header = columnsHeader(columns,
        {{QStringLiteral("Address")}, {QStringLiteral("Style")}, {QStringLiteral("Details")},
            {QStringLiteral("List price")}, {QStringLiteral("Last price"), 2}, {QStringLiteral("Sale price"), 2}});

    // A statistic of the summary: its caption and its figure of the whole report.
    const auto figure = [](const QString& caption, ValueFn of) {
        return Line {text(caption).width(42_mm).bold(), value(std::move(of)).width(30_mm).right()};
    };
    const auto statistics = [&figure](const QString& kind, const QString& total) {
        return block(Band {
            figure(QStringLiteral("Number of ") + kind, [total](const Row& row) { return Value(row.count(total)); }),
            figure(QStringLiteral("Total value of ") + kind, [total](const Row& row) { return Value(row.sum(total)); }),
            figure(QStringLiteral("Average ") + kind.chopped(1) + QStringLiteral(" price"),
                [total](const Row& row) { return wholeAverage(row.sum(total), row.count(total)); })});
    };
    Report r(QStringLiteral("Market report"), portrait, std::move(columns));
    r.rows(propertyReportRows(*in.db, in.keys, marketFields()))
        .titleBand(
            titleBand(QStringLiteral("Market report"), in, QStringLiteral("Printed on  "), QStringLiteral("dd/MM/yy")))
        .columnHeader(header)
        .formats(Formats {.date = QStringLiteral("dd/MM/yy")})
        .font(Font {.size = 7.5})
        .alternateRows()
        // A list price of 0, or none at all, is no listing; a sale is a sale price that is set and not 0.
        .total(listings,
            [](const Row& row) {
                const Value list = row.value(QStringLiteral("LIST"));
                return isSetAmount(list) ? list : Value();
            })
        .total(sales, ofSale(SALE))
        .summary(Band {Line {statistics(QStringLiteral("listings"), listings).width(90_mm),
                           statistics(QStringLiteral("sales"), sales)}}
                     .ruleAbove()
                     .spaceAbove(4_mm));
    return r;
}

void addMarketReports(PrintMenu& menu)
{
    menu.add(QStringLiteral("ReportClick"), 1, {TMarketReportDlg});
    menu.add(QStringLiteral("ReportClick"), 13, {TMarketReportDlg});
    menu.add(QStringLiteral("ReportClick"), 12, {TMarketReportSDlg});
}

} // namespace q::documents
