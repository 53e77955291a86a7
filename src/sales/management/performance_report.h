#pragma once
// The representative performance report of the Management panel ("Performance Summary"): one line of figures per
// representative of the working branch (performance_figures.h) and the commission of them all.
#include "documents/reports/report_input.h"
#include "platform/report/report.h"

#include <QDate>

namespace q::mainwindow {
struct MainContext;
}

namespace q::sales {

// The formats the report prints with: the footer's date with a two-digit year, whole dollars where a cell says
// nothing else (the amounts print with cents). The period in the title prints as "dd/MM/yyyy".
inline const report::Formats performanceFormats {QStringLiteral("dd/MM/yy"), QStringLiteral("$"), 0};

// The report of the period for in.CurrentBranch, landscape; it prints its headings and a total of 0 for a branch
// without representatives.
report::Report TManagementPerformanceReportDlg(const documents::ReportInput& in, const QDate& ReportFrom,
    const QDate& ReportTo, const report::Formats& formats = performanceFormats);

// The Management panel's "Representative performance": previews the report of the period.
void showPerformanceReport(mainwindow::MainContext& c, const QDate& ReportFrom, const QDate& ReportTo);

} // namespace q::sales
