#pragma once
// What the fact sheets share: the sale method from the listing type, the land area in hectares and acres, the
// disclaimer, the photo, and the pieces their pages are made of (captions, boxes, the agency's logo and strip, the
// listing agency's contact block). A fact sheet is a report of one row, the current property, whose detail band is
// the page.
#include "documents/reports/report_input.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>

namespace q::mainwindow {
struct MainContext;
}

namespace q::documents {

// A listing type of "Auction", in any case: the auction headline, and the agency's second disclaimer with it.
bool isAuction(const QString& listingType);

// The headline and the lines under it, from the listing type (CLASS) and the farm row's auction details.
struct SaleMethod {
    QString headline; // "FOR SALE" or "AUCTION"
    QString subtitle; // "Expression of Interest", "By Tender", "By Negotiation" or empty
    QString valueCaption; // "Closing" (interest, tender) or "Auction"
    QString value; // farm AUCTION: the closing or auction details as typed
    QString date; // dd/MM/yyyy, or "Saturday, 6 June 2026" at an auction
    QString time;
    QString timeCaption; // "Time" at an auction
    bool auction = false;
    // The residential sheet's one caption: the sub-title, or the headline when there is none.
    QString caption() const { return subtitle.isEmpty() ? headline : subtitle; }
};
// Of "EXPRESSION", "TENDER" and "NEGO" in the listing type, in any case, the last found decides the sub-title; an
// interest or a tender closes on the farm row's date and time, a negotiation shows neither. A plain sale shows no
// price line.
SaleMethod saleMethod(
    const QString& listingType, const QString& auctionText, const Value& auctionDate, const QString& auctionTime);
// The same from a row that holds CLASS, farm.AUCTION, farm.AUCTIONDATE and farm.AUCTIONTIME.
SaleMethod saleMethod(const report::Row& property);

// LAND AREA in square metres as hectares and acres: "4.05 ha   10.00" and the acres caption. A land area that is no
// number ("about 40 acres") prints as it was typed; an empty one prints nothing.
QString landAreaText(const QString& stored, const QString& acresCaption);

// AVERAGERAIN as stored, and in inches by the sheets' rule of thumb, divided by 25, when it is set and not 0.
QString rainfallMm(const Value& rain);
QString rainfallInches(const Value& rain);

// A number in general form: 500, 20.4.
QString generalNumber(const Value& v);

// The agency's disclaimer for the listing: DISCLAIM2 at an auction, else DISCLAIM.
QString disclaimer(const AgencyHeading& agency, const report::Row& property);

// The property's first picture (housepic.NAME) as its page shows it, found on this workstation as the stored path
// or under the data root; none when it is missing or too small to be a picture, so that the box stays empty.
report::ImageFn factSheetPhoto(const ReportInput& in);

// The fields every fact sheet reads: the address, the type and listing type, the photo, the auction details.
QStringList factSheetFields();
// The listing agency's contact block reads these.
QStringList contactFields();

namespace sheet {

inline const QColor CaptionInk(90, 90, 90);
inline const QColor HeadingShade(223, 223, 223);

report::Cell caption(const QString& text, report::Mm width);
// A caption and its value on one line; the value grows over as many lines as it needs.
report::Line pair(const QString& caption, report::ValueFn value, report::Mm captionWidth);
report::Line pair(const QString& caption, const QString& field, report::Mm captionWidth);
// A caption on a line of its own, and the value under it across the box, growing (notes).
QList<report::Line> captionAbove(const QString& caption, report::ValueFn value);
// The text of a field with its unit after it ("450 Sqm"); a text that is no number ("about 450") stands alone.
report::ValueFn withUnit(const QString& field, const QString& unit);
// The money of a field, "$ 450,000"; nothing when it is null.
report::ValueFn money(const QString& field);
report::ValueFn dateOf(const QString& field);
// A box's heading across it, on a grey ground.
report::Line heading(const QString& text);
// A block of lines in a frame as tall as its line, so that boxes side by side end together.
report::Cell box(QList<report::Line> lines, report::Mm width = report::Mm());

// The agency's logo (LOGO) across the head of every page, or its name when it has no logo; the logo strip (LOGO3)
// at the foot, or nothing.
report::Band logoHeader(const ReportInput& in);
report::Band logoFooter(const ReportInput& in);
// "Agent" AGENT, "Address" ADDRESS and SUBURB, "Contact" REP; "Ph" PHONE and "Fax" FAX of the listing agency,
// "Email" the representative's EMAIL.
report::Line contactBlock();
// The disclaimer in small type, growing with its text.
report::Line disclaimerLine(const ReportInput& in);

} // namespace sheet

// Opens the laid-out sheet in its preview. A single-page preview (no page buttons) becomes the ordinary one when the
// sheet's text runs on to another page, so that every page can be reached. Null when there was nothing to print.
report::TSimplePreviewDlg* previewFactSheet(
    mainwindow::MainContext& c, report::Document pages, report::TSimplePreviewDlg::Variant variant);

} // namespace q::documents
