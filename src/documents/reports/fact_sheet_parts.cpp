#include "documents/reports/fact_sheet_parts.h"

#include "documents/report_preview.h"
#include "documents/reports/report_rules.h"
#include "foundation/text/strings.h"
#include "mainwindow/pictures/picture_files.h"
#include "platform/base/text.h"

#include <QLocale>

namespace q::documents {

using namespace q::report;

bool isAuction(const QString& listingType)
{
    return upperAscii(trimBlanks(listingType)) == u"AUCTION";
}

SaleMethod saleMethod(
    const QString& listingType, const QString& auctionText, const Value& auctionDate, const QString& auctionTime)
{
    SaleMethod m;
    const QString type = upperAscii(listingType);
    if (isAuction(listingType)) {
        m.auction = true;
        m.headline = QStringLiteral("AUCTION");
        m.valueCaption = QStringLiteral("Auction");
        m.timeCaption = QStringLiteral("Time");
        m.value = auctionText;
        if (!auctionDate.isNull()) {
            m.date = auctionDate.toDate().toString(QStringLiteral("dddd, d MMMM yyyy"));
            m.time = auctionTime;
        }
        return m;
    }
    m.headline = QStringLiteral("FOR SALE");
    const auto closing = [&](const char* subtitle) {
        m.subtitle = QLatin1String(subtitle);
        m.valueCaption = QStringLiteral("Closing");
        m.value = auctionText;
        if (!auctionDate.isNull()) {
            m.date = auctionDate.toDate().toString(ReportDay);
            m.time = auctionTime;
        }
    };
    if (type.contains(u"EXPRESSION"))
        closing("Expression of Interest");
    if (type.contains(u"TENDER"))
        closing("By Tender");
    if (type.contains(u"NEGO")) {
        m.subtitle = QStringLiteral("By Negotiation");
        m.valueCaption.clear();
        m.value.clear();
        m.date.clear();
        m.time.clear();
    }
    return m;
}

SaleMethod saleMethod(const Row& property)
{
    return saleMethod(property.text(QStringLiteral("CLASS")), property.text(QStringLiteral("farm.AUCTION")),
        property.value(QStringLiteral("farm.AUCTIONDATE")), property.text(QStringLiteral("farm.AUCTIONTIME")));
}

QString landAreaText(const QString& stored, const QString& acresCaption)
{
    const QString digits = trimBlanks(foundation::RemoveCommas(stored));
    if (digits.isEmpty())
        return {};
    bool ok = false;
    const double sqm = QLocale::c().toDouble(digits, &ok);
    if (!ok)
        return trimBlanks(stored);
    return formatFloat(QStringLiteral("#,##0.00"), sqm / 10000) + QStringLiteral(" ha   ")
        + formatFloat(QStringLiteral("0.00"), sqm / 4046.9) + acresCaption;
}

QString generalNumber(const Value& v)
{
    if (v.isNull())
        return {};
    return QString::number(v.toFloat(), 'g', 15);
}

QString rainfallMm(const Value& rain)
{
    return generalNumber(rain);
}

QString rainfallInches(const Value& rain)
{
    if (rain.isNull() || rain.toFloat() == 0)
        return {};
    return QString::number(rain.toFloat() / 25, 'g', 15);
}

QString disclaimer(const AgencyHeading& agency, const Row& property)
{
    return agency.text(
        isAuction(property.text(QStringLiteral("CLASS"))) ? QStringLiteral("DISCLAIM2") : QStringLiteral("DISCLAIM"));
}

ImageFn factSheetPhoto(const ReportInput& in)
{
    const QString root = in.NetDrive;
    return [root](const Row& row) {
        const QString path = mainwindow::resolvePicture(row.text(QStringLiteral("housepic.NAME")), root);
        if (path.isEmpty() || !mainwindow::isShowable(path))
            return QImage();
        // About twice the box at 150 dpi: sharp on paper, small to hold.
        return mainwindow::readPicture(path, QSize(1000, 750));
    };
}

QStringList factSheetFields()
{
    return addressFields
        + QStringList {QStringLiteral("PROPTYPE"), QStringLiteral("CLASS"), QStringLiteral("housepic.NAME"),
            QStringLiteral("farm.AUCTION"), QStringLiteral("farm.AUCTIONDATE"), QStringLiteral("farm.AUCTIONTIME")};
}

QStringList contactFields()
{
    return {QStringLiteral("agent.AGENT"), QStringLiteral("agent.ADDRESS"), QStringLiteral("agent.SUBURB"),
        QStringLiteral("agent.PHONE"), QStringLiteral("agent.FAX"), QStringLiteral("rep.REP"),
        QStringLiteral("rep.EMAIL")};
}

namespace sheet {

Cell caption(const QString& t, Mm width)
{
    // A caption longer than its place wraps rather than being cut.
    return text(t).width(width).color(CaptionInk).grows();
}

Line pair(const QString& c, ValueFn value, Mm captionWidth)
{
    return Line {caption(c, captionWidth), report::value(std::move(value)).grows()};
}

Line pair(const QString& c, const QString& field, Mm captionWidth)
{
    return Line {caption(c, captionWidth), report::field(field).grows()};
}

QList<Line> captionAbove(const QString& c, ValueFn value)
{
    return {Line {text(c).color(CaptionInk)}, Line {report::value(std::move(value)).richText().grows()}};
}

ValueFn withUnit(const QString& field, const QString& unit)
{
    return [field, unit](const Row& row) {
        const QString v = trimBlanks(row.text(field));
        bool number = false;
        QLocale::c().toDouble(foundation::RemoveCommas(v), &number);
        return Value(number ? v + u' ' + unit : v);
    };
}

ValueFn money(const QString& field)
{
    return [field](const Row& row) { return Value(currencyText(row.value(field))); };
}

ValueFn dateOf(const QString& field)
{
    return [field](const Row& row) {
        const Value v = row.value(field);
        return Value(v.isNull() ? QString() : v.toDate().toString(ReportDay));
    };
}

Line heading(const QString& t)
{
    return Line {text(t).bold()}.shaded(HeadingShade);
}

Cell box(QList<Line> lines, Mm width)
{
    Cell c = block(Band(std::move(lines)).spaceBelow(1_mm)).framed();
    if (width.value > 0)
        c.width(width);
    return c;
}

Band logoHeader(const ReportInput& in)
{
    if (!in.agency.LOGO.isNull())
        return Band {picture(in.agency.LOGO, Mm(), 24_mm).center()}.spaceBelow(3_mm);
    return Band {text(in.agency.text(QStringLiteral("AGENT"))).size(18).bold().center()}.spaceBelow(3_mm);
}

Band logoFooter(const ReportInput& in)
{
    if (in.agency.LOGO3.isNull())
        return {};
    return Band {picture(in.agency.LOGO3, Mm(), 16_mm).center()}.spaceAbove(3_mm);
}

Line contactBlock()
{
    constexpr Mm Caption = 20_mm;
    const auto addressLine = [](const Row& row) {
        QStringList parts;
        for (const char* f : {"agent.ADDRESS", "agent.SUBURB"})
            if (const QString t = trimBlanks(row.text(QLatin1String(f))); !t.isEmpty())
                parts << t;
        return Value(parts.join(QStringLiteral(", ")));
    };
    return Line {box({pair(QStringLiteral("Agent"), QStringLiteral("agent.AGENT"), Caption),
                         pair(QStringLiteral("Address"), addressLine, Caption),
                         pair(QStringLiteral("Contact"), QStringLiteral("rep.REP"), Caption)},
                     96_mm),
        box({pair(QStringLiteral("Ph"), QStringLiteral("agent.PHONE"), 14_mm),
            pair(QStringLiteral("Fax"), QStringLiteral("agent.FAX"), 14_mm),
            pair(QStringLiteral("Email"), QStringLiteral("rep.EMAIL"), 14_mm)})}
        .spaceAbove(3_mm);
}

Line disclaimerLine(const ReportInput& in)
{
    return Line {report::value([agency = in.agency](const Row& row) { return Value(disclaimer(agency, row)); })
                     .richText()
                     .grows()
                     .size(7)
                     .color(CaptionInk)}
        .spaceAbove(2_mm);
}

} // namespace sheet

TSimplePreviewDlg* previewFactSheet(mainwindow::MainContext& c, Document pages, TSimplePreviewDlg::Variant variant)
{
    if (variant == TSimplePreviewDlg::Variant::SinglePage && pages.pageCount() > 1)
        variant = TSimplePreviewDlg::Variant::Plain;
    return previewReport(c, std::move(pages), variant);
}

} // namespace q::documents
