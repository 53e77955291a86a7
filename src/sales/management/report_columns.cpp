#include "sales/management/report_columns.h"

namespace q::sales::columns {

using namespace q::report;

namespace {

Cell cellOf(const Col& col, double size)
{
    if (col.image)
        return picture(col.image, col.width, 3.5_mm).center();
    Cell c = value(col.value).width(col.width).size(size);
    if (col.decimals >= 0) {
        c.right().format([col](const Value& v) {
            return v.isNull() || (v.toMoney().isZero() && !col.zeroShown) ? QString() : amountText(col, v.toMoney());
        });
    } else {
        c.grows();
        if (col.rightAligned)
            c.right();
    }
    return c;
}

} // namespace

QString amountText(const Col& col, const Money& amount)
{
    return amount.format(col.symbol, col.decimals);
}

QString sumText(const Col& col, const Money& sum)
{
    return sum.format(col.symbol, 2);
}

Col textCol(const QString& caption, Mm width, ValueFn value)
{
    Col c;
    c.caption = caption;
    c.width = width;
    c.value = std::move(value);
    return c;
}

Col moneyCol(const QString& caption, Mm width, ValueFn value, int decimals, int sum)
{
    Col c = textCol(caption, width, std::move(value));
    c.decimals = decimals;
    c.sum = sum;
    return c;
}

Col pictureCol(const QString& caption, Mm width, ImageFn image)
{
    Col c = textCol(caption, width, {});
    c.image = std::move(image);
    return c;
}

Col& over(Col&& col, const QString& caption)
{
    col.over = caption;
    return col;
}

Band headerOf(const QList<Col>& cols, double size)
{
    QList<Cell> overs, captions;
    bool anyOver = false;
    for (qsizetype i = 0; i < cols.size();) {
        const QString& caption = cols[i].over;
        Mm width;
        qsizetype j = i;
        for (; j < cols.size() && cols[j].over == caption; ++j)
            width = width + cols[j].width;
        anyOver = anyOver || !caption.isEmpty();
        if (caption.isEmpty())
            overs.append(space(width));
        else
            overs.append(text(caption).width(width).center().bold().size(size));
        i = j;
    }
    for (const Col& col : cols) {
        Cell c = text(col.caption).width(col.width).bold().size(size).grows().bottom();
        if (col.decimals >= 0 || col.rightAligned)
            c.right();
        else if (col.image)
            c.center();
        captions.append(c);
    }
    QList<Line> lines;
    if (anyOver)
        lines.append(Line(overs));
    lines.append(Line(captions));
    return Band(lines).ruleBelow().spaceBelow(1_mm);
}

Line detailOf(const QList<Col>& cols, double size)
{
    QList<Cell> cells;
    for (const Col& col : cols)
        cells.append(cellOf(col, size));
    return Line(cells);
}

} // namespace q::sales::columns
