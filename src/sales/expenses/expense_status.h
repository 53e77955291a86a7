#pragma once
// The status reports of the marketing expenses: the expenditure status of the expense window's properties, the
// representatives' general accounts against their budgets, the status of each representative's spending against
// the budget, and the printed authorisation of a property's expense schedule. Figures from expense_figures.h.
#include "documents/reports/report_input.h"
#include "platform/base/money.h"
#include "platform/report/report.h"
#include "sales/expenses/expense_statements.h"

#include <QList>
#include <QString>

namespace q::sales {

// "Expenditure status report": one row per property of in.keys, in their order, with its style, prices, listing
// date, listing representative, and the sums of its property expenses (vendor contribution, expenditure to date
// and their balance; each left empty when 0). Without properties it has no pages.
report::Report TAddStatusReportDlg(const documents::ReportInput& in);

// "Representative expenditure within the general account": the general expenses of the period, one
// representative a page, with the group's sum against the representative's period budget (expense_figures.h
// periodBudget; 0 outside the branch). The balance prints as its absolute value, red when the budget is reached.
report::Report TGeneralAccReportDlg(const StatementInput& in);

// "Status report on representative expenditure": every expense of the period, one representative a page and by
// property within (the general expenses as "GENERAL ACCOUNT"). Each property is a credit (contribution at least
// the cost) or a debit; a representative's debits stand against the period budget. It prints on the paper source
// of its own printer settings.
report::Report TExpenseStatusReportDlg(const StatementInput& in);

// One row of a property's expense schedule as its window shows it.
struct ScheduleLine {
    qint64 WEEK = 0;
    QString expenseitem;
    Money COST;
};
// The schedule authorisation (Letter portrait): the schedule's weeks, items and costs with their total, then the
// client's authorisation to spend, with the property's owner as "Client:" and the owner's mailing address as
// "Postal:"; the account number is left for handwriting.
report::Report TExscheduleReportDlg(
    const documents::ReportInput& in, qint64 propertyId, const QList<ScheduleLine>& schedule);

} // namespace q::sales
