#pragma once
// The ownership, absentee-owners and client reports of the standard report formats: the owners and clients behind
// the properties of the list, one block or line per property.
#include "documents/reports/report_input.h"
#include "platform/report/report.h"

namespace q::documents {

// TOwnerReportDlg, "Ownership report - Without phone numbers": a block per property with the owner's mailing name
// and address, salutation, the property notes and the owner's home, work and mobile telephones. (The entry's
// caption is as it has always been: the block does print the telephones.)
report::Report TOwnerReportDlg(const ReportInput& in);

// TOwnerReport2Dlg, "Ownership report - With phone numbers": a line per property with the owner's two name lines
// and the home and work telephones; the "Notes" column is left blank to be written in.
report::Report TOwnerReport2Dlg(const ReportInput& in);

// TABSOwnerReportDlg, "Absentee owners report": each property's address as stored beside the owner's mailing name
// and mailing address. It prints every property it is given; finding the absentee owners is the list's job.
report::Report TABSOwnerReportDlg(const ReportInput& in);

// TClientReportDlg, "Client report": a block per property with the client's categories, activity notes, contact
// details and contact dates, under the name of the working branch's agency (empty when no agency has that key).
report::Report TClientReportDlg(const ReportInput& in);

} // namespace q::documents
