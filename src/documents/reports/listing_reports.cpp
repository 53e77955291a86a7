#include "documents/reports/listing_reports.h"

#include "documents/reports/listing_book.h"
#include "documents/reports/listing_parts.h"
#include "documents/reports/print_menu.h"
#include "documents/reports/report_rows.h"
#include "documents/reports/report_rules.h"

namespace q::documents {

using namespace q::report;

namespace {

// The three one-line reports: the same line, with the agency and representative or the inspection arrangements at
// its end, and for the statistics a summary.
enum class OneLine { Simple, Inspection, Statistics };

Report oneLineReport(const ReportInput& in, OneLine kind)
{
    QStringList fields = addressFields + featureFields + priceFields;
    fields << QStringLiteral("STYLE") << QStringLiteral("BED") << QStringLiteral("BATH") << QStringLiteral("LAND AREA")
           << QStringLiteral("LISTED");
    if (kind == OneLine::Inspection)
        fields << QStringLiteral("agency.INSPECTION");
    else
        fields << QStringLiteral("agent.AGENT") << QStringLiteral("agent.PHONE") << QStringLiteral("rep.REP")
               << QStringLiteral("rep.PHONE");

    // The simple and the inspection report print their amounts with the symbol against them, as "$450,000"; the
    // statistics keep the program's "$ 450,000".
    const bool symbolAgainst = kind != OneLine::Statistics;
    const bool inspection = kind == OneLine::Inspection;
    QList<Column> columns = storedAddressColumns(61_mm);
    columns << column(QStringLiteral("Style"), 26_mm, QStringLiteral("STYLE")).grows() << detailsColumn(28_mm)
            << column(QStringLiteral("Land"), 18_mm, QStringLiteral("LAND AREA")).right().grows()
            << column(QStringLiteral("Last price"), 44_mm,
                   [symbolAgainst](
                       const Row& row) { return Value(priceOrRange(row, currentPrice(row), symbolAgainst)); })
                   .right()
                   .grows()
            << column(QStringLiteral("Date listed"), 20_mm, QStringLiteral("LISTED")).right();
    if (inspection)
        columns << column(QStringLiteral("Inspection arrangements"), 80_mm, QStringLiteral("agency.INSPECTION"))
                       .richText()
                       .grows();
    else
        columns << column(
            QStringLiteral("Agent"), 44_mm, nameAndPhone(QStringLiteral("agent.AGENT"), QStringLiteral("agent.PHONE")))
                       .grows()
                << column(QStringLiteral("Representative"), 36_mm,
                       nameAndPhone(QStringLiteral("rep.REP"), QStringLiteral("rep.PHONE")))
                       .grows();
    QList<Caption> captions {{QStringLiteral("Address"), 3}, {QStringLiteral("Style")}, {QStringLiteral("Details")},
        {inspection ? QStringLiteral("Land area") : QStringLiteral("Land")}, {QStringLiteral("Last price")},
        {QStringLiteral("Date listed")}};
    if (inspection)
        captions << Caption {QStringLiteral("Inspection arrangements")};
    else
        captions << Caption {QStringLiteral("Agent")} << Caption {QStringLiteral("Representative")};

    const Band header = columnsHeader(columns, captions);
    Report r(QStringLiteral("Listings report"), landscape, std::move(columns));
    r.rows(propertyReportRows(*in.db, in.keys, fields))
        .titleBand(titleBand(QStringLiteral("Listings report"), in))
        .columnHeader(header)
        .font(Font {.size = 8})
        .alternateRows();
    if (kind == OneLine::Statistics) {
        // Every line is a listing; the total adds their current prices (REDUCTION), and the average shares it among
        // the listings that have one, so that an auction without a price does not pull it down as a price of 0.
        const QString lines = QStringLiteral("Lines");
        const QString prices = QStringLiteral("Prices");
        r.total(lines, [](const Row&) { return Value(1); });
        r.total(prices, [](const Row& row) {
            const Value reduction = row.value(QStringLiteral("REDUCTION"));
            return isSetAmount(reduction) ? reduction : Value();
        });
        // As plain numbers: "1250000".
        const auto figure = [](const QString& caption, std::function<Value(const Row&)> of) {
            return Line {text(caption).width(45_mm).bold(),
                value([of = std::move(of)](const Row& row) {
                    const Value v = of(row);
                    return v.kind() == Value::Kind::Money ? Value(v.toMoney().toString(0)) : v;
                })
                    .width(30_mm)
                    .right()};
        };
        r.summary(Band {
            figure(QStringLiteral("Number of listings"), [lines](const Row& row) { return Value(row.count(lines)); }),
            figure(
                QStringLiteral("Total value of listings"), [prices](const Row& row) { return Value(row.sum(prices)); }),
            figure(QStringLiteral("Average listing price"),
                [prices](const Row& row) { return wholeAverage(row.sum(prices), row.count(prices)); })}
                      .ruleAbove()
                      .spaceAbove(4_mm));
    }
    return r;
}

} // namespace

Report TListingReportDlg(const ReportInput& in)
{
    return oneLineReport(in, OneLine::Simple);
}

Report TListingReport2Dlg(const ReportInput& in)
{
    return oneLineReport(in, OneLine::Inspection);
}

Report TListingReportSDlg(const ReportInput& in)
{
    return oneLineReport(in, OneLine::Statistics);
}

Report TOurListingsReportDlg(const ReportInput& in)
{
    QStringList fields = addressFields;
    fields << QStringLiteral("REDUCTION") << QStringLiteral("STYLE") << QStringLiteral("BED") << QStringLiteral("BATH")
           << QStringLiteral("LAND AREA") << QStringLiteral("ZONING") << QStringLiteral("LIST")
           << QStringLiteral("SALE") << QStringLiteral("SOLD") << QStringLiteral("mailaddr.DEAR")
           << QStringLiteral("mailaddr.FULLNAMES") << QStringLiteral("notes.PROPERTY NOTES")
           << QStringLiteral("name.HOME") << QStringLiteral("name.WORK") << QStringLiteral("name.MOBILE")
           << QStringLiteral("agency.LISTING EXPIRE") << QStringLiteral("agency.INSPECTION")
           << QStringLiteral("rep.REP") << QStringLiteral("rep.PHONE");
    Report r(QStringLiteral("PROPERTIES AVAILABLE FOR SALE"), portrait);
    const auto repAndPhone = [](const Row& row) {
        const QString phone = row.text(QStringLiteral("rep.PHONE"));
        const QString rep = row.text(QStringLiteral("rep.REP"));
        return Value(phone.isEmpty() ? rep : rep + QStringLiteral("  ") + phone);
    };
    r.rows(propertyReportRows(*in.db, in.keys, fields))
        .titleBand(titleBand(QStringLiteral("PROPERTIES AVAILABLE FOR SALE"), in, QStringLiteral("Printed ")))
        .font(Font {.size = 8})
        .detail(Band {
            Line {field(QStringLiteral("REDUCTION")).money().width(24_mm).right().bold(),
                value([](const Row& row) { return Value(listAddress(row, QStringLiteral("  "))); })
                    .width(58_mm)
                    .bold()
                    .grows(),
                field(QStringLiteral("SUBURB")).width(34_mm).grows(),
                field(QStringLiteral("STYLE")).width(26_mm).grows(), field(QStringLiteral("BED")).width(8_mm).right(),
                field(QStringLiteral("BATH")).width(8_mm).right(), field(QStringLiteral("mailaddr.DEAR")).grows()}
                .shaded(),
            Line {field(QStringLiteral("notes.PROPERTY NOTES")).richText().grows()}.when(
                [](const Row& row) { return !row.text(QStringLiteral("notes.PROPERTY NOTES")).isEmpty(); }),
            Line {blockCaption(QStringLiteral("Land"), 16_mm), field(QStringLiteral("LAND AREA")).width(54_mm).grows(),
                field(QStringLiteral("mailaddr.FULLNAMES")).width(64_mm).grows(),
                blockCaption(QStringLiteral("List price"), 22_mm), field(QStringLiteral("LIST")).money().right()},
            Line {blockCaption(QStringLiteral("Zoning"), 16_mm), field(QStringLiteral("ZONING")).width(54_mm),
                blockCaption(QStringLiteral("Home:"), 14_mm), field(QStringLiteral("name.HOME")).width(50_mm),
                blockCaption(QStringLiteral("Expire"), 22_mm), field(QStringLiteral("agency.LISTING EXPIRE")).right()},
            Line {blockCaption(QStringLiteral("Rep"), 16_mm), value(repAndPhone).width(54_mm).grows(),
                blockCaption(QStringLiteral("Work:"), 14_mm), field(QStringLiteral("name.WORK")).width(50_mm),
                blockCaption(QStringLiteral("Sale price"), 22_mm), field(QStringLiteral("SALE")).money().right()},
            Line {blockCaption(QStringLiteral("Inspect"), 16_mm),
                field(QStringLiteral("agency.INSPECTION")).width(54_mm).richText().grows(),
                blockCaption(QStringLiteral("Mobile"), 14_mm), field(QStringLiteral("name.MOBILE")).width(50_mm),
                blockCaption(QStringLiteral("Sale date"), 22_mm), field(QStringLiteral("SOLD")).right()}}
                    .spaceBelow(3_mm));
    return r;
}

Report TOurListingsReport2Dlg(const ReportInput& in)
{
    QStringList fields = addressFields + featureFields;
    fields << QStringLiteral("REDUCTION") << QStringLiteral("STYLE") << QStringLiteral("BED") << QStringLiteral("BATH")
           << QStringLiteral("LAND AREA") << QStringLiteral("ZONING") << QStringLiteral("mailaddr.DEAR")
           << QStringLiteral("name.HOME") << QStringLiteral("agency.INSPECTION") << QStringLiteral("title.VOL")
           << QStringLiteral("title.FOLIO");
    Report r(QStringLiteral("PROPERTIES AVAILABLE FOR SALE"), portrait);
    r.rows(propertyReportRows(*in.db, in.keys, fields))
        .titleBand(titleBand(QStringLiteral("PROPERTIES AVAILABLE FOR SALE"), in))
        .font(Font {.size = 8})
        .detail(Band {
            Line {field(QStringLiteral("REDUCTION")).money().width(24_mm).right().bold(),
                value([](const Row& row) { return Value(listAddress(row)); }).width(58_mm).bold().grows(),
                field(QStringLiteral("SUBURB")).width(34_mm).grows(),
                field(QStringLiteral("STYLE")).width(26_mm).grows(), field(QStringLiteral("BED")).width(8_mm).right(),
                field(QStringLiteral("BATH")).width(8_mm).right(),
                value([](const Row& row) { return Value(featureCode(row)); }).family(fixedWidth)}
                .shaded(),
            Line {blockCaption(QStringLiteral("Inspect"), 16_mm),
                field(QStringLiteral("agency.INSPECTION")).richText().grows().width(84_mm),
                blockCaption(QStringLiteral("Land"), 14_mm), field(QStringLiteral("LAND AREA")).width(30_mm).grows(),
                blockCaption(QStringLiteral("Zoning"), 16_mm), field(QStringLiteral("ZONING"))},
            Line {field(QStringLiteral("mailaddr.DEAR")).width(100_mm).grows(),
                blockCaption(QStringLiteral("Vol"), 14_mm), field(QStringLiteral("title.VOL")).width(30_mm),
                blockCaption(QStringLiteral("Folio"), 16_mm), field(QStringLiteral("title.FOLIO"))},
            Line {blockCaption(QStringLiteral("Home"), 16_mm), field(QStringLiteral("name.HOME"))}}
                    .spaceBelow(3_mm));
    return r;
}

void addListingReports(PrintMenu& menu)
{
    menu.add(QStringLiteral("ReportClick"), 3, {TListingReportDlg});
    menu.add(QStringLiteral("ReportClick"), 5, {TOurListingsReportDlg});
    menu.add(QStringLiteral("ReportClick"), 7, {TListingReport2Dlg});
    menu.add(QStringLiteral("ReportClick"), 8, {TOurListingsReport2Dlg});
    menu.add(QStringLiteral("ReportClick"), 11, {TListingReportSDlg});
    menu.add(QStringLiteral("lr1Click"), 1, {TOurBookDlg, TSimplePreviewDlg::Variant::Centred});
}

} // namespace q::documents
