#include "documents/reports/listing_book.h"

#include "documents/reports/listing_parts.h"
#include "documents/reports/report_rows.h"
#include "documents/reports/report_rules.h"

#include <QPainter>
#include <QPrinter>

namespace q::documents {

using namespace q::report;

namespace {

// The withdrawn marker: a red disc with a white bar across it, as a "no entry" sign.
QImage withdrawnMarker()
{
    QImage image(96, 96, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 30));
    p.drawEllipse(QRectF(4, 4, 88, 88));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(20, 40, 56, 16));
    return image;
}

} // namespace

QString listingBookPrice(const Row& property)
{
    if (property.text(QStringLiteral("CLASS")) == u"AUCTION")
        return QStringLiteral("AUCTION");
    return priceOrRange(property, currentPrice(property));
}

Report TOurBookDlg(const ReportInput& in)
{
    QStringList fields = addressFields + priceFields;
    fields << QStringLiteral("CLASS") << QStringLiteral("STYLE") << QStringLiteral("BED") << QStringLiteral("BATH")
           << QStringLiteral("agency.LISTING EXPIRE") << QStringLiteral("agency.INSPECTION")
           << QStringLiteral("mailaddr.DEAR") << QStringLiteral("rep.REP");
    // Only a listing withdrawn from sale, exactly so stored, carries the marker.
    const QImage withdrawn = withdrawnMarker();
    const ImageFn marker = [withdrawn](const Row& row) {
        return row.text(QStringLiteral("CLASS")) == u"WITHDRAWN FROM SALE" ? withdrawn : QImage();
    };
    Report r(QStringLiteral("LISTING BOOK"), portrait);
    r.rows(propertyReportRows(*in.db, in.keys, fields))
        .titleBand(titleBand(QStringLiteral("LISTING BOOK"), in))
        .font(Font {.size = 8})
        .detail(Band {
            Line {picture(marker, 5_mm, 3.5_mm), field(QStringLiteral("SUBURB")).width(33_mm).grows(),
                value([](const Row& row) { return Value(listAddress(row)); }).width(53_mm).bold().grows(),
                value([](const Row& row) { return Value(listingBookPrice(row)); }).width(40_mm).right().grows(),
                field(QStringLiteral("STYLE")).width(24_mm).grows(), field(QStringLiteral("BED")).width(7_mm).right(),
                field(QStringLiteral("BATH")).width(7_mm).right(),
                field(QStringLiteral("agency.LISTING EXPIRE")).right()}
                .shaded(),
            Line {blockCaption(QStringLiteral("Inspect"), 16_mm),
                field(QStringLiteral("agency.INSPECTION")).width(74_mm).richText().grows(),
                blockCaption(QStringLiteral("Owner"), 14_mm),
                field(QStringLiteral("mailaddr.DEAR")).width(40_mm).grows(),
                blockCaption(QStringLiteral("List price"), 20_mm), field(QStringLiteral("LIST")).money().right()},
            Line {blockCaption(QStringLiteral("Representative"), 24_mm), field(QStringLiteral("rep.REP"))}}
                    .spaceBelow(3_mm))
        // Its own printer settings: the printer picks the paper, whatever PaperBin says.
        .paperSource(QPrinter::Auto);
    return r;
}

} // namespace q::documents
