#pragma once
// The brochures that the fact-sheet entry prints for the property types other than residential: the agency's logo
// at the top and its logo strip at the foot of every page; a headline with the sale method, the address and the
// photo; the details of the type; the listing agency's contact block and the agency's disclaimer. A rural property
// has two pages, each in a preview of its own.
#include "documents/reports/report_input.h"
#include "platform/report/report.h"

namespace q::documents {

// TPrintF0Dlg: the rural property and its homestead, land, water and rainfall.
report::Report TPrintF0Dlg(const ReportInput& in);
// TPrintF1Dlg: the rural property's crops, livestock and grazing, services, title and the items included in the
// sale.
report::Report TPrintF1Dlg(const ReportInput& in);
// TPrintC0Dlg: a commercial or industrial property, its lettable areas and car bays.
report::Report TPrintC0Dlg(const ReportInput& in);
// TPrintB0Dlg: a business, its turnover, profit, rent and what goes with it.
report::Report TPrintB0Dlg(const ReportInput& in);
// TPrintL0Dlg: a lifestyle or hobby farm, its improvements, water, features and inclusions.
report::Report TPrintL0Dlg(const ReportInput& in);

} // namespace q::documents
