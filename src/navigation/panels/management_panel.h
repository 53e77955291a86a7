#pragma once
// The Management panel (AdvToolPanel8ItemClick): the market and company charts, the representative performance
// report, the commission reports and the sales lists of the contracts, the contract event map, the finance-due
// report, the contract of the listed sale, the agency's rentals and the tenancy schedule.
//
// Each item asks what its analysis needs (suburbs, styles, a period, street names) and hands the answers to the
// window or report that does the work as arguments; "Cancel" in any question ends the item. A period confirmed
// becomes the report period (ReportFrom, ReportTo) of the run.
#include "mainwindow/main_context.h"
#include "sales/management/contract_filter.h"

#include <QDate>

#include <optional>

namespace q::navigation {

class PanelTable;

void addManagementPanel(PanelTable& table);

// What a commission item of the Contracts section opens: the commission statement or the sales register
// (composite settlement report), over the contracts that its filters leave.
struct CommissionRequest {
    enum class Report { Statement, Register };
    Report report = Report::Statement;
    QDate ReportFrom, ReportTo;
    sales::ContractFilter filter;
};

// The commission items (2.0, 2.2 to 2.5, 2.10, 2.11): the period window with the item's explanation and, on OK,
// the period and the item's filters. nullopt after Cancel, or for any other item.
std::optional<CommissionRequest> askCommission(mainwindow::MainContext& c, int item);

} // namespace q::navigation
