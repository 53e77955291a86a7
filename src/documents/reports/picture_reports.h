#pragma once
// The picture reports of the listing, sales, rental and appraisal entries: one framed block per property, with its
// photograph, under the agency's logo and the report's title on every page. An empty list prints the header and
// footer alone.
#include "documents/reports/report_input.h"
#include "platform/report/report.h"

namespace q::documents {

// TListReportDlg, "&Listing book": list and current price, the listing agency and representative, age, land and
// notes, with the bedrooms and bathrooms.
report::Report TListReportDlg(const ReportInput& in);
// TListReport1Dlg, "Listing &book - with inspection details and owners names": the listing book with the listing's
// expiry, the owners and the inspection arrangements.
report::Report TListReport1Dlg(const ReportInput& in);
// THomeOpenReportDlg, "&Home open report": price, notes, agency and representative with their telephones, the
// home-open day and times.
report::Report THomeOpenReportDlg(const ReportInput& in);
// TAuctionReportDlg, "&Auction report": auction value, expiry, owners, agency and representative, and the auction's
// day, time and place.
report::Report TAuctionReportDlg(const ReportInput& in);
// TAppraisalReportDlg, "Detailed report" of the appraisal list: suggested list and sale prices, the expected price,
// the appraising representatives, the day appraised and the owners; the logo strip LOGO3 in the footer.
report::Report TAppraisalReportDlg(const ReportInput& in);
// TRentalReportDlg, "Properties For Rent": the rent and its period over each block, the move-in costs, when it is
// available and whom to call; the photograph on the right. Of RENTVALUE (per month), RENTWEEK, RENTTWOWEEK and
// RENTFOURWEEK the last one set in that order is the rent printed.
report::Report TRentalReportDlg(const ReportInput& in);
// TSalesReportDlg, "S&ales report - full details": the sale price and day, style, materials, levels and the
// description.
report::Report TSalesReportDlg(const ReportInput& in);

// The rent a rental report prints over the block and its period ("per Week"); empty when none is set.
struct Rent {
    Value amount;
    QString period;
};
Rent rentOf(const report::Row& property);

} // namespace q::documents
