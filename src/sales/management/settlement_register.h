#pragma once
// The sales register of the Management panel's "Commission sales register" items: one document of the contracts
// settling in a period, in four parts, each from a new page. A summary of the sales; the overall commission
// statement with the company's and the other agencies' shares; the gross commission by representative, ten of the
// branch's representatives to a page width; and one register per representative. Each part after the summary
// ends with the period's totals, the sales that fell over and the calendar year to date.
#include "documents/reports/report_input.h"
#include "platform/report/report.h"
#include "sales/management/contract_filter.h"

#include <QDate>
#include <QImage>
#include <QList>

namespace q::mainwindow {
struct MainContext;
}

namespace q::sales {

// The register's reports, in print order; none when no contract of the period passes the filter. The year to date
// runs from 1 January of in.today's year to ReportTo; the representatives are those of in.CurrentBranch.
QList<report::Report> TCompositeSettlementReportDlg(
    const documents::ReportInput& in, const QDate& ReportFrom, const QDate& ReportTo, const ContractFilter& filter);

// The icon of a sale that fell over: "icons/house.bmp" of the data root, or a drawn house where the agency has
// none.
QImage fallenOverIcon(const QString& NetDrive);

// The Management panel's sales register: lays the register out under the hourglass and previews it without Save,
// or says "There were no settlements due or occuring in this period".
void showSettlementRegister(
    mainwindow::MainContext& c, const QDate& ReportFrom, const QDate& ReportTo, const ContractFilter& filter);

} // namespace q::sales
