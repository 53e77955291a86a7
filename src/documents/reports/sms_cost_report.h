#pragma once
// "SMS expenditure": the SMS counters of every representative of the working branch, printed from the SMS menu's
// "Print expenditure report".
#include "platform/report/report.h"

#include <QDate>

namespace q::db {
class Database;
}
namespace q::mainwindow {
struct MainContext;
}

namespace q::documents {

// TSMScostDlg: the branch's `reps` rows in the order of the agency index (AGENTID, then as stored), with this
// month's and the total counts and values. The month columns show the stored month count, also when it belongs to
// an earlier month: it is reset only when the next message is counted.
report::Report SMScostReport(db::Database& db, int CurrentBranch, const QDate& today);

// SMSexpenseClick: lays the report out and opens its preview.
void SMSexpenseClick(mainwindow::MainContext& c);

void installSmsExpenditure(mainwindow::MainContext& c);

} // namespace q::documents
