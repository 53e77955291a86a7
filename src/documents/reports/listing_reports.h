#pragma once
// The listing and market reports of the standard report formats: one line or one block per property of the list.
#include "documents/reports/report_input.h"
#include "platform/report/report.h"

namespace q::documents {

// TListingReportDlg, "Simple one line report": a line per listing with its price, the date listed, the listing
// agency and the representative, each with their telephone.
report::Report TListingReportDlg(const ReportInput& in);

} // namespace q::documents
