#pragma once
// The buyer guide of "   B&uyer guide - For our current listings": the listings ticked in "Properties for
// publication" (TPubselDLg, which stores them in the table `select`), three to a row under the agency's logo.
#include "documents/reports/report_input.h"
#include "platform/report/report.h"

namespace q::mainwindow {
struct MainContext;
}

namespace q::documents {

// TpubEdDlg: each property of `select` (by ID) as one cell: its picture with a shadow, the current price, the
// suburb without its postcode, the window-card title and the description. A property without a picture name shows
// none; one whose picture file is missing shows default.jpg of the images folder, when there is one. No page when
// nothing is chosen. It prints on the paper source of its own printer settings.
report::Report TpubEdDlg(const ReportInput& in);

// The guide's suburb: SUBURB without its digits and trailing blanks, upper-cased ("Wembley WA 6014" gives
// "WEMBLEY WA").
QString guideSuburb(const QString& suburb);

// f5Click: the publication selection centred over the main window's central area; on OK the guide in a preview
// centred on the screen.
void f5Click(mainwindow::MainContext& c);

void installBuyerGuide(mainwindow::MainContext& c);

} // namespace q::documents
