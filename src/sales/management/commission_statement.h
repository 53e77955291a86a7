#pragma once
// The commission statement of the Management panel's commission items: for each representative of the branch, on
// pages of their own, the contracts settling in the period that carry commission for them, the company's gross and
// net commission of each, the representative's gross commission, what of it is paid and what is still owing, and
// the side they acted on. The figures are commission_statement_figures.h's.
#include "documents/reports/report_input.h"
#include "platform/report/report.h"
#include "sales/management/commission_statement_figures.h"
#include "sales/management/contract_filter.h"

#include <QDate>
#include <QList>

namespace q::mainwindow {
struct MainContext;
}

namespace q::sales {

// One report per representative of the statement, in its order; the page header names the branch's agency
// (in.CurrentBranch) and the period.
QList<report::Report> TCompositeStatementReportDlg(const documents::ReportInput& in, const QDate& ReportFrom,
    const QDate& ReportTo, const QList<RepresentativeStatement>& statement);

// The Management panel's commission statement: refills the work table and lays the statement out under the
// hourglass, then previews it without Save, or says "There are no commissions in this period".
void showCommissionStatement(
    mainwindow::MainContext& c, const QDate& ReportFrom, const QDate& ReportTo, const ContractFilter& filter);

} // namespace q::sales
