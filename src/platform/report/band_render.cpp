#include "platform/report/band_render.h"

#include "platform/base/error.h"
#include "platform/base/text.h"

#include <QTextLayout>

#include <algorithm>

namespace q::report {

namespace {
constexpr double PadX = 1.0; // mm between a cell's edge and its text
constexpr double PadY = 0.3;
constexpr double RuleGap = 0.4; // mm between a rule and the text above or below it

QString trailingTrimmed(QString s)
{
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

// The lines of a text word-wrapped to a width; "\n" starts a new line.
QStringList wrap(const QString& text, double widthMm, const Measure& m)
{
    QStringList out;
    const double units = widthMm * unitsPerMm;
    QString t = text;
    t.remove(u'\r');
    for (const QString& para : t.split(u'\n')) {
        if (para.isEmpty() || m.width(para) * unitsPerMm <= units) {
            out.append(trailingTrimmed(para));
            continue;
        }
        QTextLayout tl(para, m.font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        tl.setTextOption(option);
        tl.beginLayout();
        for (QTextLine line = tl.createLine(); line.isValid(); line = tl.createLine()) {
            line.setLineWidth(units);
            out.append(trailingTrimmed(para.mid(line.textStart(), line.textLength())));
        }
        tl.endLayout();
    }
    return out;
}

bool isZero(const Value& v)
{
    switch (v.kind()) {
    case Value::Kind::Integer:
    case Value::Kind::Boolean:
        return v.toInteger() == 0;
    case Value::Kind::Float:
        return v.toFloat() == 0;
    case Value::Kind::Money:
        return v.toMoney().isZero();
    default:
        return false;
    }
}

QString formatValue(const Value& v, const CellSpec& c, const Formats& f)
{
    if (v.isNull() || (c.emptyWhenZero && isZero(v)))
        return {};
    if (c.format)
        return c.format(v);
    if (c.richText)
        return plainText(v.toText());
    if (!c.mask.isEmpty())
        return formatFloat(c.mask, v.kind() == Value::Kind::Money ? v.toMoney().toDouble() : v.toFloat());
    if (c.moneyDecimals)
        return v.toMoney().format(f.currencySymbol, *c.moneyDecimals);
    if (!c.dateFormat.isEmpty())
        return v.toDate().toString(c.dateFormat);
    switch (v.kind()) {
    case Value::Kind::Money:
        return v.toMoney().format(f.currencySymbol, f.currencyDecimals);
    case Value::Kind::Date:
        return v.toDate().toString(f.date);
    case Value::Kind::DateTime: {
        const QDateTime dt = v.toDateTime();
        return dt.time() == QTime(0, 0)
            ? dt.date().toString(f.date)
            : dt.date().toString(f.date) + u' ' + dt.time().toString(QStringLiteral("h:mm AP"));
    }
    case Value::Kind::Time:
        return v.toTime().toString(QStringLiteral("h:mm AP"));
    case Value::Kind::Float:
        return QString::number(v.toFloat(), 'g', 15);
    default:
        return v.toText();
    }
}

} // namespace

void shift(QList<Item>& items, double dx, double dy)
{
    for (Item& it : items)
        it.box.translate(dx, dy);
}

// Stacks b under a.
Box stack(Box a, const Box& b)
{
    for (Item it : b.items) {
        it.box.translate(0, a.height);
        a.items.append(std::move(it));
    }
    a.height += b.height;
    return a;
}

Box BandRenderer::render(const Band& band, const Row& at, double width)
{
    Box box;
    if (band.isEmpty() || (band.condition() && !band.condition()(at)))
        return box;
    QList<Item> under, back, items;
    double y = band.above().value;
    if (band.hasRuleAbove())
        y += RuleGap;
    for (const Line& line : band.lines()) {
        if (line.condition() && !line.condition()(at))
            continue;
        y += line.space().value;
        if (line.hasRuleAbove()) {
            Item rule;
            rule.kind = Item::Kind::Rule;
            rule.box = QRectF(0, y, width, 0);
            items.append(rule);
            y += RuleGap;
        }
        y += renderLine(line, at, width, y, under, back, items);
        if (line.hasRuleBelow()) {
            y += RuleGap;
            Item rule;
            rule.kind = Item::Kind::Rule;
            rule.box = QRectF(0, y, width, 0);
            items.append(rule);
        }
    }
    y += band.below().value;
    if (band.hasRuleBelow())
        y += RuleGap;
    box.height = std::max(y, band.least().value);
    if (band.shade()) {
        Item fill;
        fill.kind = Item::Kind::Fill;
        fill.color = band.shade()->rgba();
        fill.box = QRectF(0, 0, width, box.height);
        under.prepend(fill);
    }
    if (band.isFramed()) {
        Item frame;
        frame.kind = Item::Kind::Frame;
        frame.box = QRectF(0, 0, width, box.height);
        items.append(frame);
    }
    for (const auto& [edge, y0] : {std::pair {band.hasRuleAbove(), 0.0}, std::pair {band.hasRuleBelow(), box.height}})
        if (edge) {
            Item rule;
            rule.kind = Item::Kind::Rule;
            rule.box = QRectF(0, y0, width, 0);
            items.append(rule);
        }
    box.items = under + back + items;
    return box;
}

double BandRenderer::renderLine(const Line& line, const Row& at, double width, double top, QList<Item>& under,
    QList<Item>& back, QList<Item>& items)
{
    const QList<Cell>& cells = line.cells();
    // Widths: a cell of no width shares what the others leave of the line.
    std::vector<double> xs(static_cast<size_t>(cells.size())), ws(xs.size());
    int flexible = 0;
    double x = 0;
    for (int i = 0; i < cells.size(); ++i) {
        const CellSpec& c = cells[i].spec();
        if (c.at)
            x = c.at->value;
        if (c.width.value <= 0)
            ++flexible;
        x += std::max(0.0, c.width.value);
    }
    const double share = flexible ? std::max(0.0, width - x) / flexible : 0;
    x = 0;
    for (int i = 0; i < cells.size(); ++i) {
        const CellSpec& c = cells[i].spec();
        if (c.at)
            x = c.at->value;
        xs[i] = x;
        ws[i] = c.width.value > 0 ? c.width.value : share;
        x += ws[i];
    }

    struct Placed {
        qsizetype first, last; // the cell's items
        double height;
    };
    std::vector<Placed> placed;
    double height = 0;
    for (int i = 0; i < cells.size(); ++i) {
        const CellSpec& c = cells[i].spec();
        const qsizetype first = items.size();
        double h = 0;
        if (!c.when || c.when(at))
            h = renderCell(c, at, xs[i], top, ws[i], items);
        else
            h = renderCell(text(QString()).spec(), at, xs[i], top, ws[i], items);
        placed.push_back({first, items.size(), h});
        height = std::max(height, h);
    }
    QList<Item> behind;
    std::vector<bool> moved(static_cast<size_t>(items.size()), false);
    for (int i = 0; i < cells.size(); ++i) {
        const CellSpec& c = cells[i].spec();
        const double room = height - placed[i].height;
        const double dy = (c.align & Qt::AlignBottom ? room : c.align & Qt::AlignVCenter ? room / 2 : 0) + c.dy.value;
        for (qsizetype k = placed[i].first; k < placed[i].last; ++k) {
            items[k].box.translate(c.dx.value, dy);
            if (c.behind) {
                behind.append(items[k]);
                moved[static_cast<size_t>(k)] = true;
            }
        }
        const auto rule = [&](double x0, double y0, double w, double h) {
            Item r;
            r.kind = Item::Kind::Rule;
            r.box = QRectF(xs[i] + x0, top + y0, w, h);
            items.append(r);
            moved.push_back(false);
        };
        if (c.ruleAbove)
            rule(0, 0, ws[i], 0);
        if (c.ruleBelow)
            rule(0, height, ws[i], 0);
        if (c.ruleLeft)
            rule(0, 0, 0, height);
        if (c.ruleRight)
            rule(ws[i], 0, 0, height);
        if (c.shade) {
            Item fill;
            fill.kind = Item::Kind::Fill;
            fill.color = c.shade->rgba();
            fill.box = QRectF(xs[i], top, ws[i], height);
            under.append(fill);
        }
        if (c.framed) {
            Item frame;
            frame.kind = Item::Kind::Frame;
            frame.box = QRectF(xs[i], top, ws[i], height);
            items.append(frame);
            moved.push_back(false);
        }
    }
    if (!behind.isEmpty()) {
        QList<Item> kept;
        for (qsizetype k = 0; k < items.size(); ++k)
            if (!moved[static_cast<size_t>(k)])
                kept.append(items[k]);
        items = std::move(kept);
        back.append(behind);
    }
    if (line.shade()) {
        Item fill;
        fill.kind = Item::Kind::Fill;
        fill.color = line.shade()->rgba();
        fill.box = QRectF(0, top, width, height);
        under.prepend(fill);
    }
    return height;
}

double BandRenderer::renderCell(const CellSpec& c, const Row& at, double x, double top, double w, QList<Item>& items)
{
    Font f = font_;
    if (c.size)
        f.size = *c.size;
    if (c.bold)
        f.bold = *c.bold;
    if (c.italic)
        f.italic = *c.italic;
    if (c.underline)
        f.underline = *c.underline;
    if (c.strikeOut)
        f.strikeOut = *c.strikeOut;
    if (!c.family.isEmpty())
        f.family = c.family;

    if (c.kind == CellSpec::Kind::Picture) {
        const QImage image = c.image ? c.image(at) : QImage();
        // A picture with its shadow stays within the cell's box, so that no other band covers the shadow.
        const double boxW = w - (c.shadow ? c.shadow->value : 0),
                     boxH = c.height.value - (c.shadow ? c.shadow->value : 0);
        if (!image.isNull() && boxW > Eps && boxH > Eps) {
            const double scale = std::min(boxW / image.width(), boxH / image.height());
            const double pw = image.width() * scale, ph = image.height() * scale;
            const double px = c.align & Qt::AlignRight ? x + boxW - pw
                : c.align & Qt::AlignHCenter           ? x + (boxW - pw) / 2
                                                       : x;
            const double py = c.align & Qt::AlignBottom ? top + boxH - ph
                : c.align & Qt::AlignVCenter            ? top + (boxH - ph) / 2
                                                        : top;
            if (c.shadow) {
                Item shade;
                shade.kind = Item::Kind::Fill;
                shade.color = c.shadowColor.rgba();
                shade.box = QRectF(px, py, pw + c.shadow->value, ph + c.shadow->value);
                items.append(shade);
            }
            Item it;
            it.kind = Item::Kind::Picture;
            it.box = QRectF(px, py, pw, ph);
            it.image = b_.imageOf(image, QSizeF(pw, ph));
            items.append(it);
        }
        return c.height.value;
    }

    if (c.kind == CellSpec::Kind::Block) {
        if (c.block && c.block->startsPage())
            throw Error(QStringLiteral("The report \"%1\" asks a block within a line to start a page, which it cannot.")
                            .arg(title_));
        Box inner = c.block ? render(*c.block, at, w) : Box();
        shift(inner.items, x, top);
        items.append(inner.items);
        return std::max(inner.height, c.height.value);
    }

    const int font = b_.fontOf(f);
    const Measure& m = b_.measure(font);
    QString s;
    switch (c.kind) {
    case CellSpec::Kind::Value:
        s = formatValue(c.value(at), c, formats_);
        break;
    default:
        s = c.text;
        break;
    }
    const double pad = w > 3 * PadX ? PadX : 0;
    const double inner = std::max(0.0, w - 2 * pad);
    Item it;
    it.kind = Item::Kind::Text;
    it.font = static_cast<qint16>(font);
    it.align = c.align & Qt::AlignHorizontal_Mask;
    it.numbered = c.kind == CellSpec::Kind::PageNumber;
    if (c.color)
        it.color = c.color->rgba();
    double h = 0;
    if (c.grows && !it.numbered) {
        const QStringList lines = wrap(s, inner, m);
        for (int k = 0; k < lines.size(); ++k) {
            if (lines[k].isEmpty())
                continue;
            Item line = it;
            line.text = lines[k];
            line.box = QRectF(x + pad, top + PadY + k * m.line, inner, m.line);
            line.clipped = m.width(line.text) > inner + Eps;
            items.append(std::move(line));
        }
        h = std::max<qsizetype>(1, lines.size()) * m.line + 2 * PadY;
    } else {
        s.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
        if (!s.isEmpty()) {
            it.text = s;
            it.box = QRectF(x + pad, top + PadY, inner, m.line);
            it.clipped = !it.numbered && m.width(s) > inner + Eps;
            items.append(std::move(it));
        }
        h = m.line + 2 * PadY;
    }
    return std::max(h, c.height.value);
}

} // namespace q::report
