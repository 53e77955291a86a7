#pragma once
// What the listing and market reports print alike: the "Details" cell, the stored street address in three cells
// under one caption, the column header that spans them, the captions of the blocks and the whole-amount average of
// their statistics.
#include "platform/base/money.h"
#include "platform/base/value.h"
#include "platform/report/report.h"

#include <QList>
#include <QString>

namespace q::documents {

// The feature code's positions line up from row to row only in type of one width.
inline const QString fixedWidth = QStringLiteral("Monospace");

// BED, BATH and the feature code, in fixed columns: "3  2    SP   ".
Value bedsBathsAndFeatures(const report::Row& row);
// The "Details" column of the lists, in type of one width.
report::Column detailsColumn(report::Mm width);

// UNIT, NUMBER and STREET as stored, each in a cell of its own: the numbers right-aligned under each other, as they
// are stored, and the street beside them. Their header caption spans the three (columnsHeader).
QList<report::Column> storedAddressColumns(report::Mm width);

// A caption of the column header over `span` of the report's columns, in their order.
struct Caption {
    QString text;
    int span = 1;
};
// The column header of captions that stand over one column or several ("Address" over unit, number and street;
// "Last price" over its date and its amount), as the engine's own header draws them: bold, right-aligned over
// amounts, a rule below.
report::Band columnsHeader(const QList<report::Column>& columns, const QList<Caption>& captions);

// The caption before a value in the blocks of the detailed reports and the listing book, in grey.
report::Cell blockCaption(const QString& words, report::Mm width);

// A name with its telephone under it; the name alone when there is no telephone.
report::ValueFn nameAndPhone(const QString& name, const QString& phone);

// The average of `count` amounts that add up to `total`, to a whole amount, halves to the even one; null when
// there is nothing to divide.
Value wholeAverage(const Money& total, qint64 count);

} // namespace q::documents
