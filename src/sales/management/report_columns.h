#pragma once
// The columns of the sales register and the commission statement. Their rows print pictures (the fallen-over
// house, the listing and selling marks), which the engine's columns do not hold, so each report draws its column
// header and detail line from a table of these.
#include "platform/report/report.h"

#include <QList>
#include <QString>

namespace q::sales::columns {

struct Col {
    QString caption;
    report::Mm width;
    report::ValueFn value;
    report::ImageFn image; // a picture in place of a value; none for a null image
    int decimals = -1; // money in the currency format with these decimals, right-aligned; -1 for no amount
    QString symbol = QStringLiteral("$"); // of the currency format; none where many columns leave it no room
    bool zeroShown = false; // an amount of 0 is written rather than left empty; an empty value stays empty
    bool rightAligned = false; // a text set to the right of its column, as amounts are
    QString over; // a caption over this column and its neighbours with the same one
    int sum = -1; // the place among its report's totals of the amount that it prints in a totals line
};

Col textCol(const QString& caption, report::Mm width, report::ValueFn value);
Col moneyCol(const QString& caption, report::Mm width, report::ValueFn value, int decimals, int sum = -1);
Col pictureCol(const QString& caption, report::Mm width, report::ImageFn image);
Col& over(Col&& col, const QString& caption);

// The column header: the common captions on a line of their own when there are any, then the captions, bold,
// right-aligned over amounts and wrapped within their columns.
report::Band headerOf(const QList<Col>& cols, double size);
// The detail line: texts wrap within their columns, pictures stand in the middle of theirs.
report::Line detailOf(const QList<Col>& cols, double size);
// An amount of a column as its cells print it: "$ 1,234.50", or "1,234.50" without a symbol.
QString amountText(const Col& col, const Money& amount);
// A sum the report works out under a column: in the column's currency format, always with two decimals.
QString sumText(const Col& col, const Money& sum);

} // namespace q::sales::columns
