#pragma once
// The fact sheets of the current property, which the Print menu's property information entries print: the
// residential fact sheet and the property profile here, the sheets of the other property types in
// type_fact_sheets.h. Each is one page for the one property whose key the input holds.
#include "documents/reports/print_menu.h"
#include "documents/reports/report_input.h"
#include "platform/report/report.h"

#include <QString>

#include <optional>

namespace q::mainwindow {
struct MainContext;
}

namespace q::documents {

// TFactsheetDlg, "Property fact sheet": everything known of a residential property for the office: price and sale
// method, rooms and features with the photo, title, rates and strata, owners and their mailing address, the price
// history, occupant and lease, the listing and its agency, and the agency's disclaimer.
report::Report TFactsheetDlg(const ReportInput& in);
// TFactsheet1Dlg, "Property profile": the listing form, its details in labelled boxes, the features as tick marks,
// boxes left empty to be filled in by hand, and a fixed disclaimer.
report::Report TFactsheet1Dlg(const ReportInput& in);

// The sheets that the fact-sheet entry prints for a property type (PROPTYPE, any case), each in a preview of its
// own, in order: single pages, but for the rural property's second page; none for a type without a sheet.
QList<PrintedReport> factSheetsFor(const QString& propertyType);

// The key of the main window's current property; none when no property is shown.
std::optional<qint64> currentPropertyKey(mainwindow::MainContext& c);

// BtnfactClick, "Fact sheet - Complete details of the property": the sheets of the current property's type, each in
// its own preview; a rural property's second page opens when its first page's preview is closed.
void BtnfactClick(mainwindow::MainContext& c);
// listauthorityClick, "Listing fact sheet": the property profile of the current property.
void listauthorityClick(mainwindow::MainContext& c);

} // namespace q::documents
