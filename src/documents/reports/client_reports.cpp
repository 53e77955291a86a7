#include "documents/reports/client_reports.h"

#include "documents/reports/picture_pages.h"
#include "documents/reports/print_menu.h"
#include "documents/reports/report_rows.h"
#include "documents/reports/report_rules.h"
#include "foundation/text/strings.h"
#include "platform/base/text.h"

namespace q::documents {

using namespace q::report;

namespace {

const QSize ListingPicture {170, 110};
const QSize ListingFrame {200, 135}; // the frame drawn round the listing picture's box
const QSize SalePicture {200, 135};
constexpr Mm CaptionWidth {22}; // "Description:" whole

// The page header of the handouts: a rule, then the title.
Band handoutHeader(const QString& title)
{
    return Band {Line {text(title).size(20).bold()}.ruleAbove()}.spaceBelow(3_mm);
}

// The page footer of the handouts: a rule, then the agency's logo.
Band logoFooter(const ReportInput& in)
{
    return Band {Line {logoStrip(in.agency.LOGO4, 18_mm)}.ruleAbove()}.spaceAbove(2_mm);
}

// The photograph in the middle of a frame of its own, larger than its box.
Cell framedPhoto(const ReportInput& in, QSize box, QSize frame)
{
    constexpr int shadow = 4;
    const Mm across = pixels(frame.width() - box.width() - shadow) / 2;
    const Mm down = pixels(frame.height() - box.height() - shadow) / 2;
    return block(
        Band {Line {space(across), photo(in, box, shadow).center()}}.spaceAbove(down).spaceBelow(down).framed())
        .width(pixels(frame.width()));
}

Report handout(const QString& title, const ReportInput& in, const QStringList& fields, Cell picture, Band lines)
{
    Report r(title, portrait);
    r.rows(propertyReportRows(*in.db, in.keys, fields))
        .titleBand(Band {})
        .pageHeader(handoutHeader(title))
        .detail(Band {
            Line {space(2_mm), picture, space(3_mm).ruleRight(), space(3_mm), block(std::move(lines)), space(1_mm)}}
                    .spaceAbove(2_mm)
                    .spaceBelow(2_mm)
                    .framed())
        .pageFooter(logoFooter(in))
        .printedWhenEmpty();
    return r;
}

QStringList handoutFields(QStringList more)
{
    return addressFields
        + QStringList {QStringLiteral("housepic.NAME"), QStringLiteral("BED"), QStringLiteral("BATH"),
            QStringLiteral("STYLE"), QStringLiteral("BUILT"), QStringLiteral("LAND AREA"),
            QStringLiteral("admin.PROPDES")}
    + more;
}

Line addressLine()
{
    return Line {value([](const Row& row) { return Value(pictureAddress(row)); }).size(10.5).bold().grows()};
}

QList<Line> listingLines()
{
    QList<Line> l {addressLine()};
    l += entryLines(
        {{{QStringLiteral("Price"),
             [](const Row& row) { return Value(priceOrRange(row, row.value(QStringLiteral("REDUCTION")))); }, false,
             CaptionWidth}},
            {{QStringLiteral("Description"), [](const Row& row) { return Value(descriptionLine(row)); }, false,
                CaptionWidth}}});
    return l;
}

Line descriptionText()
{
    return Line {field(QStringLiteral("admin.PROPDES")).richText().grows()}.spaceAbove(1_mm).when(
        [](const Row& row) { return !plainText(row.text(QStringLiteral("admin.PROPDES"))).trimmed().isEmpty(); });
}

Report listingHandout(const ReportInput& in, bool withAgency)
{
    QStringList fields = handoutFields(priceFields);
    QList<Line> l = listingLines();
    l << descriptionText();
    if (withAgency) {
        fields << QStringLiteral("agent.AGENT") << QStringLiteral("agent.PHONE") << QStringLiteral("rep.REP")
               << QStringLiteral("rep.PHONE");
        // Each name over its telephone.
        const QString under = QStringLiteral("\n");
        l << Line {value(joined({QStringLiteral("agent.AGENT"), QStringLiteral("agent.PHONE")}, under)).bold().grows(),
            value(joined({QStringLiteral("rep.REP"), QStringLiteral("rep.PHONE")}, under)).bold().grows()}
                 .spaceAbove(1.5_mm);
    }
    return handout(QStringLiteral("LISTINGS"), in, fields, framedPhoto(in, ListingPicture, ListingFrame), Band(l));
}

} // namespace

QString descriptionLine(const Row& property)
{
    const QString bed = trimBlanks(property.text(QStringLiteral("BED")));
    const QString bath = trimBlanks(property.text(QStringLiteral("BATH")));
    const QString style = trimBlanks(property.text(QStringLiteral("STYLE")));
    const QString built = trimBlanks(property.text(QStringLiteral("BUILT")));
    const QString land = trimBlanks(property.text(QStringLiteral("LAND AREA")));
    QStringList parts;
    QString rooms = bed.isEmpty() && bath.isEmpty() ? QString() : bed + QStringLiteral(" X ") + bath;
    if (!style.isEmpty())
        rooms = rooms.isEmpty() ? style : rooms + u' ' + style;
    if (!rooms.isEmpty())
        parts << rooms;
    if (!built.isEmpty())
        parts << QStringLiteral("built ") + built;
    if (!land.isEmpty())
        parts << land + QStringLiteral(" sqm");
    return parts.join(QStringLiteral("   "));
}

Report TListReport2Dlg(const ReportInput& in)
{
    return listingHandout(in, false);
}

Report TListReport3Dlg(const ReportInput& in)
{
    return listingHandout(in, true);
}

Report TSalesReport2Dlg(const ReportInput& in)
{
    const QStringList fields = handoutFields({QStringLiteral("SALE"), QStringLiteral("SOLD")});
    QList<Line> l {addressLine()};
    l += entryLines({{{QStringLiteral("Price"), fieldValue(QStringLiteral("SALE")), false, CaptionWidth}},
        {{QStringLiteral("Sold"),
            [](const Row& row) {
                return Value(row.isNull(QStringLiteral("SOLD"))
                        ? QString()
                        : row.date(QStringLiteral("SOLD")).toString(QStringLiteral("MMM yyyy")));
            },
            false, CaptionWidth}},
        {{QStringLiteral("Description:"), [](const Row& row) { return Value(descriptionLine(row)); }, false,
            CaptionWidth}}});
    l << descriptionText();
    return handout(QStringLiteral("SALES"), in, fields, photo(in, SalePicture), Band(l));
}

Report THomeOpenReport2Dlg(const ReportInput& in)
{
    const QStringList fields = addressFields
        + QStringList {QStringLiteral("HOMEOPENFROM"), QStringLiteral("HOMEOPENTO"), QStringLiteral("rep.REP")};
    Report r(QStringLiteral("Home open report"), portrait);
    r.rows(propertyReportRows(*in.db, in.keys, fields))
        .titleBand(Band {})
        .pageHeader(logoHeader(in.agency.LOGO4, QStringLiteral("Home open report")))
        .detail(Band {Line {value([](const Row& row) {
                                return Value(
                                    trimTrailingBlanks(foundation::CleanSuburb(row.text(QStringLiteral("SUBURB")))));
                            })
                                .width(42_mm)
                                .bold()
                                .grows(),
            value([](const Row& row) { return Value(listAddress(row)); }).width(66_mm).bold().grows(),
            value(timeSpan(QStringLiteral("HOMEOPENFROM"), QStringLiteral("HOMEOPENTO"))).width(40_mm),
            field(QStringLiteral("rep.REP")).grows()}})
        .alternateRows()
        .pageFooter(printedFooter(in))
        .printedWhenEmpty();
    return r;
}

void addClientReports(PrintMenu& menu)
{
    menu.add(QStringLiteral("lr1Click"), 4, {THomeOpenReport2Dlg});
    menu.add(QStringLiteral("lr1Click"), 6, {TListReport2Dlg});
    menu.add(QStringLiteral("lr1Click"), 8, {TListReport3Dlg});
    menu.add(QStringLiteral("Sar1Click"), 1, {TSalesReport2Dlg});
}

} // namespace q::documents
