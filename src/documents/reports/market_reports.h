#pragma once
// The market reports of the standard report formats: a line per property with its list, last and sale prices.
#include "documents/reports/report_input.h"
#include "platform/report/report.h"

#include <QDate>

namespace q::documents {

// TMarketReportDlg, "With day on market" and "Without days on market": the address, suburb, style and details,
// the land area and the list, last and sale prices with their dates, and with in.ShowDaysOnMarket the days each
// property has been on the market (to today, or to its sale).
report::Report TMarketReportDlg(const ReportInput& in);
// TMarketReportSDlg, "With statistics": the prices without the suburb, and at the end the number, total and average
// of the list prices and of the sale prices.
report::Report TMarketReportSDlg(const ReportInput& in);

// The days on the market as the market report prints them: none for a property without a list price or a listing
// date; to today while it is unsold; to its sale date once sold, or 0 when that date is missing.
Value daysOnMarket(const report::Row& property, const QDate& today);

} // namespace q::documents
