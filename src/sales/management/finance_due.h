#pragma once
// The finance-due report of the Management panel: the unsettled contracts whose finance falls due in a period,
// grouped by the month of their settlement, with the amount and source of the finance and both representatives.
#include "documents/reports/report_input.h"
#include "platform/report/report.h"

#include <QDate>

namespace q::mainwindow {
struct MainContext;
}

namespace q::sales {

// The report over the contracts with SETTDONE false (an empty SETTDONE counts as settled) and a FINANCE DATE from
// ReportFrom to ReportTo, in finance-date order. A group band starts whenever the year and month of SETTLEMENT
// change from the row before ("June 2026"); rows without a settlement date share a band with a blank caption.
// Without rows it has no pages.
report::Report TMonthlyFinDueReportDlg(
    const documents::ReportInput& in, const QDate& ReportFrom, const QDate& ReportTo);

// The band caption of a settlement date: "January " to "December " and the year; empty for no date.
QString settlementMonthCaption(const QDate& settlement);

// The Management panel's "Finance due report": previews the report of the period, or says "There are no
// outstanding finance requirements in this period" when it has no rows (or the period is empty).
void showFinanceDue(mainwindow::MainContext& c, const QDate& ReportFrom, const QDate& ReportTo);

} // namespace q::sales
