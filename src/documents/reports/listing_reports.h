#pragma once
// The current-listings reports of the standard report formats: one line or one block per property of the list.
#include "documents/reports/report_input.h"
#include "platform/report/report.h"

namespace q::documents {

// TListingReportDlg, "Simple one line report": a line per listing with its price, the date listed, the listing
// agency and the representative, each with their telephone.
report::Report TListingReportDlg(const ReportInput& in);
// TListingReport2Dlg, "With inspection arrangements": the same line with the listing's inspection arrangements in
// place of the agency and the representative.
report::Report TListingReport2Dlg(const ReportInput& in);
// TListingReportSDlg, "With statistics": the simple line, and at the end the number of listings, their total
// current price and its average.
report::Report TListingReportSDlg(const ReportInput& in);

// TOurListingsReportDlg, "With all details": a block per listing, its price, address and owner in a shaded bar,
// then its notes, the owner's telephones, the prices, the representative and the inspection arrangements.
report::Report TOurListingsReportDlg(const ReportInput& in);
// TOurListingsReport2Dlg, "Volume and Folio numbers": a block per listing with its title's volume and folio.
report::Report TOurListingsReport2Dlg(const ReportInput& in);

} // namespace q::documents
