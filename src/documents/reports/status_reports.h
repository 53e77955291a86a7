#pragma once
// The listing-status and appraisal-status reports: a line per listing or appraisal of the list, in landscape, with
// the dates in the short form dd/mm/yy.
#include "documents/reports/report_input.h"
#include "platform/report/report.h"

namespace q::documents {

// TListingStatusReportDlg, "Listing status": each listing numbered, with its representative, dates and prices, what
// its marketing cost ("$Adv") and what the owner authorised for it ("$Auth") over its expenditure rows, and its
// days on the market. The amounts of a line print with the symbol against the figure: "$350.50".
report::Report TListingStatusReportDlg(const ReportInput& in);

// TAppraisalStatusReportDlg, "Appraisal status": each appraisal with the appraising representative, the date and the
// estimated sale value.
report::Report TAppraisalStatusReportDlg(const ReportInput& in);

} // namespace q::documents
