#pragma once
// What the picture reports share: the page header with the agency's logo and the title, the page footer with the
// print date and the page number, the property's photograph with its shadow, the small bed, bath and car
// pictures, and the caption-and-value pairs of a block.
//
// A block is one detail band per property, kept whole on its page: the photograph beside (or, in the rental
// report, after) a column of lines, in a frame.
#include "documents/reports/report_input.h"
#include "platform/report/report.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

namespace q::documents {

// The agency's logo in a frame on the left (nothing when none is stored) and the report's title on the right, on
// every page.
report::Band logoHeader(const QImage& logo, const QString& title);
// "Printed: " and the print date on the left, the page number on the right, under a rule.
report::Band printedFooter(const ReportInput& in);
// A picture across the band, centred, as high as given (nothing when none is stored).
report::Cell logoStrip(const QImage& logo, report::Mm height);

// The report picture (reportPicture) fitted into a box of `box` screen pixels, keeping its proportions, with a
// shadow `shadow` pixels wider and higher; the cell is as large as the box and the shadow together. It stands at
// the top of its line, so that a block whose text runs over pages keeps its picture with its address. No picture
// and no shadow when the property has none and there is no default.jpg.
report::Cell photo(
    const ReportInput& in, QSize box, int shadow = 4, const QString& pictureField = QStringLiteral("housepic.NAME"));

// The small pictures beside the number of bedrooms, bathrooms and parking bays.
enum class Pictogram { Bed, Bath, Car };
QImage pictogram(Pictogram kind);
// The pictogram and the field's value after it, in a cell of the given width; neither when the field is empty.
QList<report::Cell> counted(Pictogram kind, const QString& field, report::Mm width = report::Mm(12));

// A block's caption: grey, of a fixed width.
report::Cell caption(const QString& text, report::Mm width = report::Mm(20));
// A caption and its value. An optional entry prints nothing, not even its caption, when its value is empty.
struct Entry {
    QString caption;
    report::ValueFn value;
    bool optional = false;
    report::Mm captionWidth = report::Mm(20);
};
// Lines of entries, one or two to a line, each value taking its share of what the captions leave; a value longer
// than its share wraps onto more lines.
QList<report::Line> entryLines(const QList<QList<Entry>>& lines);
// A field's value, as the report prints it by default (money "$ 450,000", dates "dd/MM/yyyy").
report::ValueFn fieldValue(const QString& field);
// Texts joined by the separator, leaving out the empty ones: a name and its telephones.
report::ValueFn joined(const QStringList& fields, const QString& separator = QStringLiteral("  "));
// "2:00 PM - 4:00 PM": the two times of the property as the pages show times, empty when neither is set.
report::ValueFn timeSpan(const QString& from, const QString& to);

// The block of one property: the lines in a frame, with the picture on the left or on the right, and a gap under
// the frame.
report::Band pictureBlock(
    report::Cell picture, report::Band lines, bool pictureOnRight = false, report::Mm gap = report::Mm(2));

} // namespace q::documents
