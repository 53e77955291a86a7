#pragma once
// The handouts for clients of the listing and sales entries, one framed block per property with its photograph
// under the title "LISTINGS" or "SALES" and the agency's logo at the foot of every page; and the home-open list,
// one line per property.
#include "documents/reports/report_input.h"
#include "platform/report/report.h"

namespace q::documents {

// TListReport2Dlg, "Client report - &simple report": address, price, the rooms and style, the year built, the
// land and the description.
report::Report TListReport2Dlg(const ReportInput& in);
// TListReport3Dlg, "Client inspection report - Includes agency details": the same with the listing agency and
// representative and their telephones.
report::Report TListReport3Dlg(const ReportInput& in);
// TSalesReport2Dlg, "  &Client report - simple report" of the sales: the sale price and the month of the sale.
report::Report TSalesReport2Dlg(const ReportInput& in);
// THomeOpenReport2Dlg, "H&ome open report - without images": suburb, address, the home-open times and the
// listing representative, one line per property, also for one without times.
report::Report THomeOpenReport2Dlg(const ReportInput& in);

// "3 X 2 Villa   built 1998   450 sqm": the rooms and style, the year built and the land, leaving out what is not
// stored.
QString descriptionLine(const report::Row& property);

} // namespace q::documents
