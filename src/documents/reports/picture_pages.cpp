#include "documents/reports/picture_pages.h"

#include "documents/reports/report_rules.h"
#include "platform/base/text.h"

#include <QPainter>
#include <QPainterPath>

namespace q::documents {

using namespace q::report;

namespace {

const QColor CaptionInk(96, 96, 96);
const QColor PictogramInk(70, 70, 70);

// A logo keeps its proportions within this box.
constexpr Mm LogoWidth {70};
constexpr Mm LogoHeight {22};

QImage drawnPictogram(Pictogram kind)
{
    // Drawn on a grid of 48 by 32, at twice that for print.
    QImage image(96, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(2, 2);
    p.setPen(QPen(PictogramInk, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (kind) {
    case Pictogram::Bed:
        p.drawLine(QPointF(5, 6), QPointF(5, 28)); // head
        p.drawLine(QPointF(5, 22), QPointF(43, 22)); // frame
        p.drawLine(QPointF(43, 16), QPointF(43, 28)); // foot
        p.setBrush(PictogramInk);
        p.drawRoundedRect(QRectF(9, 12, 9, 6), 2, 2); // pillow
        p.drawRoundedRect(QRectF(20, 13, 23, 5), 1.5, 1.5); // blanket
        break;
    case Pictogram::Bath: {
        QPainterPath tub;
        tub.moveTo(4, 15);
        tub.lineTo(44, 15);
        tub.lineTo(41, 24);
        tub.quadTo(40, 26, 37, 26);
        tub.lineTo(11, 26);
        tub.quadTo(8, 26, 7, 24);
        tub.closeSubpath();
        p.setBrush(PictogramInk);
        p.drawPath(tub);
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(12, 26), QPointF(10, 30)); // feet
        p.drawLine(QPointF(36, 26), QPointF(38, 30));
        p.drawLine(QPointF(9, 15), QPointF(9, 5)); // tap
        p.drawLine(QPointF(9, 5), QPointF(15, 5));
        p.drawLine(QPointF(15, 5), QPointF(15, 8));
        break;
    }
    case Pictogram::Car: {
        QPainterPath body;
        body.moveTo(4, 23);
        body.lineTo(4, 17);
        body.lineTo(11, 15);
        body.lineTo(16, 8);
        body.lineTo(32, 8);
        body.lineTo(38, 15);
        body.lineTo(44, 17);
        body.lineTo(44, 23);
        body.closeSubpath();
        p.setBrush(PictogramInk);
        p.drawPath(body);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(18, 10.5, 5.5, 4.5)); // windows
        p.drawRect(QRectF(25.5, 10.5, 5.5, 4.5));
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(PictogramInk);
        p.drawEllipse(QPointF(13, 24), 4.2, 4.2); // wheels
        p.drawEllipse(QPointF(35, 24), 4.2, 4.2);
        break;
    }
    }
    return image;
}

} // namespace

Band logoHeader(const QImage& logo, const QString& title)
{
    // The frame closes round the logo as it is fitted into its box.
    Mm width = LogoWidth, height = LogoHeight;
    if (!logo.isNull()) {
        const double scale = std::min(LogoWidth.value / logo.width(), LogoHeight.value / logo.height());
        width = Mm(logo.width() * scale);
        height = Mm(logo.height() * scale);
    }
    Cell mark = logo.isNull() ? space(LogoWidth) : picture(logo, width, height).width(width).middle().framed();
    return Band {Line {mark, text(title).size(18).bold().right().middle()}}.spaceBelow(4_mm);
}

Band printedFooter(const ReportInput& in)
{
    return Band {Line {text(QStringLiteral("Printed: ") + in.today.toString(ReportDay)),
                     pageNumber(QStringLiteral("Page %1 of %2")).right()}
                     .ruleAbove()}
        .spaceAbove(2_mm);
}

Cell logoStrip(const QImage& logo, Mm height)
{
    return logo.isNull() ? space(Mm()) : picture(logo, Mm(), height).center();
}

Cell photo(const ReportInput& in, QSize box, int shadow, const QString& pictureField)
{
    const Mm w = pixels(box.width() + shadow), h = pixels(box.height() + shadow);
    return picture(reportPicture(in, box, pictureField), w, h).width(w).shadow(pixels(shadow));
}

QImage pictogram(Pictogram kind)
{
    static const QImage bed = drawnPictogram(Pictogram::Bed);
    static const QImage bath = drawnPictogram(Pictogram::Bath);
    static const QImage car = drawnPictogram(Pictogram::Car);
    return kind == Pictogram::Bed ? bed : kind == Pictogram::Bath ? bath : car;
}

QList<Cell> counted(Pictogram kind, const QString& field, Mm width)
{
    return {picture(pictogram(kind), 6_mm, 4_mm).width(6_mm).middle().when([field](const Row& row) {
                return !trimBlanks(row.text(field)).isEmpty();
            }),
        report::field(field).width(width).middle()};
}

Cell caption(const QString& t, Mm width)
{
    return text(t).width(width).color(CaptionInk);
}

QList<Line> entryLines(const QList<QList<Entry>>& lines)
{
    QList<Line> out;
    for (const QList<Entry>& entries : lines) {
        QList<Cell> cells;
        for (const Entry& e : entries) {
            Cell c = caption(e.caption, e.captionWidth);
            if (e.optional) {
                const ValueFn v = e.value;
                c.when([v](const Row& row) { return !v(row).toText().isEmpty(); });
            }
            cells << c << value(e.value).grows();
        }
        out << Line(cells);
    }
    return out;
}

ValueFn fieldValue(const QString& field)
{
    return [field](const Row& row) { return row.value(field); };
}

ValueFn joined(const QStringList& fields, const QString& separator)
{
    return [fields, separator](const Row& row) {
        QStringList present;
        for (const QString& f : fields)
            if (const QString t = row.text(f).trimmed(); !t.isEmpty())
                present << t;
        return Value(present.join(separator));
    };
}

ValueFn timeSpan(const QString& from, const QString& to)
{
    return [from, to](const Row& row) {
        const auto shown = [&row](const QString& f) {
            return row.isNull(f) ? QString() : row.value(f).toTime().toString(QStringLiteral("h:mm AP"));
        };
        const QString a = shown(from), b = shown(to);
        return Value(a.isEmpty() && b.isEmpty() ? QString() : a + QStringLiteral(" - ") + b);
    };
}

Band pictureBlock(Cell picture, Band lines, bool pictureOnRight, Mm gap)
{
    const Cell column = block(std::move(lines));
    Line inside = pictureOnRight ? Line {space(2_mm), column, space(3_mm), picture, space(2_mm)}
                                 : Line {space(2_mm), picture, space(4_mm), column, space(1_mm)};
    return Band {Line {block(Band {inside}.spaceAbove(2_mm).spaceBelow(2_mm).framed())}}.spaceBelow(gap);
}

} // namespace q::documents
