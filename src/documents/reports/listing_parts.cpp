#include "documents/reports/listing_parts.h"

#include "documents/reports/report_rules.h"
#include "platform/base/error.h"
#include "platform/base/text.h"

#include <cstdlib>

namespace q::documents {

using namespace q::report;

Value bedsBathsAndFeatures(const Row& row)
{
    return QStringLiteral("%1 %2 %3")
        .arg(row.text(QStringLiteral("BED")), -2)
        .arg(row.text(QStringLiteral("BATH")), -2)
        .arg(featureCode(row));
}

Column detailsColumn(Mm width)
{
    return column(QStringLiteral("Details"), width, bedsBathsAndFeatures).family(fixedWidth);
}

QList<Column> storedAddressColumns(Mm width)
{
    // The stored numbers' leading blanks are their alignment: they print right-aligned, without them.
    const auto stored = [](const char* field) {
        return [name = QLatin1String(field)](const Row& row) { return Value(trimBlanks(row.text(name))); };
    };
    const Mm unit = 8_mm, number = 10_mm;
    return {column(QStringLiteral("Unit"), unit, stored("UNIT")).right().grows(),
        column(QStringLiteral("Number"), number, stored("NUMBER")).right().grows(),
        column(QStringLiteral("Street"), width - unit - number, QStringLiteral("STREET")).grows()};
}

Band columnsHeader(const QList<Column>& columns, const QList<Caption>& captions)
{
    QList<Cell> cells;
    int next = 0;
    for (const Caption& caption : captions) {
        if (caption.span < 1 || next + caption.span > columns.size())
            throw Error(
                QStringLiteral("The caption \"%1\" stands over columns the report does not have.").arg(caption.text));
        Mm width;
        for (int i = next; i < next + caption.span; ++i)
            width = width + columns[i].spec().width;
        next += caption.span;
        Cell cell = text(caption.text).width(width).bold();
        if (columns[next - 1].spec().align & Qt::AlignRight)
            cell.right();
        cells.append(cell);
    }
    return Band {Line(cells)}.ruleBelow();
}

Cell blockCaption(const QString& words, Mm width)
{
    return text(words).width(width).color(QColor(90, 90, 90));
}

ValueFn nameAndPhone(const QString& name, const QString& phone)
{
    return [name, phone](const Row& row) {
        const QString n = row.text(name);
        const QString p = row.text(phone);
        return Value(p.isEmpty() ? n : n + u'\n' + p);
    };
}

Value wholeAverage(const Money& total, qint64 count)
{
    if (count <= 0)
        return {};
    // In whole units, so that no rounding of a fraction comes before the one of the result.
    const int64_t divisor = count * Money::scale;
    int64_t quotient = total.units() / divisor;
    const int64_t remainder = total.units() % divisor;
    const int64_t twice = 2 * std::llabs(remainder);
    if (twice > divisor || (twice == divisor && quotient % 2 != 0))
        quotient += total.units() < 0 ? -1 : 1;
    return Money::whole(quotient);
}

} // namespace q::documents
