#pragma once
// What the tenancy schedule makes of a property's `tenancy` rows, apart from its window: the tenancy letter file
// (TenancyLetterFile), the printed schedule (TtenancyReportDlg) and the mail address of a tenant. Each reads the
// tenancies by their keys (TID), in the order the caller lists them.
#include "documents/merge_files.h"
#include "platform/report/report.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace q::db {
class Database;
}

namespace q::sales {

// The 52 columns of the tenancy letter file: the tenant's mailing name and address, then the standard letter's
// column names that a template may name, all empty for a tenant.
QStringList tenancyLetterColumns();

// The tenancy letter file of the tenancies, one record each, the first seven fields DIRECTOR, COMPANY NAME, an
// empty care-of, MAIL ADDRESS, MAIL SUBURB, an empty city and CONTACT NAME (the salutation), the other 45 empty.
// Each value is on one line: a tab or a line end in a stored value would shift the columns, so it becomes a blank.
documents::DataFile tenancyLetterFile(db::Database& db, const QList<qint64>& tenancies);

// The "mailto:" address that starts an e-mail to a tenant: the stored EMAIL's addresses, each percent-encoded,
// so that nothing in the field can add a subject, a copy or a body to the mail. Empty addresses are left out.
QString tenantMailAddress(const QString& email);

// "Tenancy schedule" (TtenancyReportDlg), A4 portrait: the tenancies with their dates written "d MMMM yyyy",
// and under each its business, rent a month, outgoings and phone.
report::Report TenancyReport(db::Database& db, const QList<qint64>& tenancies, const QDate& printedOn);

} // namespace q::sales
