#pragma once
// The printed statements of the marketing expenses over a report period: the vendor's tax invoice of a property
// (four forms: this property or all of them, with or without the actual costs), the representatives' expenditure
// (basic, or with a running cost per property), the advertising accounts (all or one, by address or by
// representative) and the list of all advertising. Each is a report of the expenses published from ReportFrom to
// ReportTo, both days included, read by one statement with their property, representative, account, category and
// item; a row that is missing leaves its column empty. The figures are those of expense_figures.h.
#include "documents/reports/report_input.h"
#include "platform/report/report.h"

#include <QDate>
#include <QString>

namespace q::sales {

struct StatementInput {
    documents::ReportInput report; // the database, today, the branch and the own agency's heading
    QDate ReportFrom, ReportTo;
    qint64 thisProperty = 0; // the expense window's current property: the single-property statements
    QString SelectedAccountNo; // the chosen account: the single-account statements
};

// The property statements, one property a page, in ID order and by date within a property (general expenses,
// which belong to no property, are left out): the heading of the
// tax invoice on every page (the own branch's agency and ABN, the property, the period, the owner's mailing name
// and address), the expenses, and the footer's totals, "Less vendor contribution", the balances and "Total cost to
// date". They print a page even for a period without expenses.
report::Report TAddStatReport1Dlg(const StatementInput& in); // this property
report::Report TAddStatReportDlg(const StatementInput& in); // all properties, the address with its suburb
report::Report TAddStatReport2Dlg(const StatementInput& in); // this property, with the actual costs
report::Report TAddStatReport3Dlg(const StatementInput& in); // all properties, with the actual costs

// The representatives' expenditure, one representative a page (REPID order, then property), with the group's
// total; the full form adds the running cost of each property, which starts again with each property and each
// representative. An expense with a cost of 0 prints "TBA".
report::Report TAddRepReport1Dlg(const StatementInput& in);
report::Report TAddRepReportDlg(const StatementInput& in);

// The account statements over the property expenses with an account: by account, then by property (street order)
// or by the expense's own representative (name order), with the cost and complimentary sums of each and the
// account's total of the costs alone. The single-account forms take SelectedAccountNo.
report::Report TaddAccReportDlg(const StatementInput& in); // all accounts by address
report::Report TaddAccReport2Dlg(const StatementInput& in); // all accounts by representative
report::Report TaddAccReport3Dlg(const StatementInput& in); // one account by address
report::Report TaddAccReport4Dlg(const StatementInput& in); // one account by representative

// All advertising of the period by property: each property's total and the report's.
report::Report TaddallReportDlg(const StatementInput& in);

} // namespace q::sales
