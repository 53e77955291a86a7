#pragma once
// The listing book without pictures: a block per listing for the office's own use.
#include "documents/reports/report_input.h"
#include "platform/report/report.h"

namespace q::documents {

// TOurBookDlg, "Listing book - without images": a shaded bar per listing (a marker for one withdrawn from sale,
// its suburb, address, price, style, bedrooms, bathrooms and listing expiry), then its inspection arrangements,
// owner, list price and representative. It prints on its own printer settings, whatever paper source the
// preview chose last.
report::Report TOurBookDlg(const ReportInput& in);

// The price of the listing book: "AUCTION" for a listing of the class "AUCTION" (as stored), else the listing
// reports' price ("$ 480,000", or the range).
QString listingBookPrice(const report::Row& property);

} // namespace q::documents
