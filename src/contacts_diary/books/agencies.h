#pragma once
// The agencies the office deals with (`agents`: its own agency 0, its branches, other agencies) and their
// salespeople (`reps`), as functions of data. The address book window (agent_book.h) collects input and calls
// them. Each change is one transaction: checked first, then written whole, or not at all. A new key is the highest
// plus 1, taken inside the transaction that inserts the row, so two workstations never take the same one.
//
// Agencies are named by AGENTID in: `agency` (AGENTID, SELLAID, LISTAGENT1, LISTAGENT2, SELLAGENT1), the branch
// links BRANCH1 to BRANCH10 of `agents`, `reps`, `expenditure` and `budget` (AGENTID), and the sale record's
// agencies in `sett`. Salespeople are named by REPID in `agency` (REPID, SELLREPID, LISTREP1, LISTREP2, SELLREP1,
// APPRAISEDBY1, APPRAISEDBY2), `sett` (VENREP, PURREP, VENREP1, PURREP1), `name` (RESPONSIBLEREPID),
// `expenditure` and `budget` (REPID).
#include "platform/base/value.h"
#include "platform/db/select.h"
#include "platform/office/contact.h"
#include "platform/report/report.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <functional>

namespace q::db {
class Database;
}

namespace q::contacts_diary {

// The entries of a letter-bar button: the rows whose field begins with one of the letters, in either case. Every
// name is under the letter it begins with, however it goes on.
db::Select byFirstLetter(db::Select statement, const QString& field, const QString& letters);

// --- agencies

struct AgencyEntry {
    QString AGENT, ADDRESS, SUBURB, PHONE, FAX, EMAIL, COMPCODE;
};
// TAgentbookNewDlg's "&Save": the new agency's AGENTID. Throws q::Error for an empty name.
qint64 addAgency(db::Database& db, const AgencyEntry& entry);

// "&Delete agency": the agency, its salespeople (each as deleteSalesperson does) and every property's and branch
// link's mention of it. The working branch and the office's own agency (0) are never deleted: false, and nothing
// changes.
bool deleteAgency(db::Database& db, qint64 agentId, qint64 CurrentBranch);

// Leaving a box of the office's own agency (AGENTID 0): its name, phone and address go into the agency settings
// row too.
void recordOwnAgency(db::Database& db, const QString& agent, const QString& phone, const QString& address);

enum class PrimaryAgentResult { Done, OwnAgencyChosen, NoOwnAgency };
// "Make this agency the primary agent": the chosen agency becomes 0 and the office's own agency 0 takes the next
// free AGENTID, in every table that names them; the agency settings row takes the new agency 0's name, phone and
// address. Agency 0 chosen, or no agency 0 at all, changes nothing.
PrimaryAgentResult makePrimaryAgent(db::Database& db, qint64 agentId);

// "Rebuild agent tables removing duplicate agents": agencies without a name (or whose name begins with a blank, or
// without a key) go; agency 0 is there with the settings row's name and phone; salespeople without a name (or
// whose name begins with a blank), without a key or without an agency go; of agencies with exactly the same name
// the first (the lowest AGENTID) stays and takes in the others: what named a duplicate names it, a duplicate's
// salesperson with a namesake among its salespeople becomes that namesake, and its other salespeople move to it.
struct RebuildProgress {
    QString status; // "Removing blank agents" ...
    int agents = 0, agentsCount = 0; // the gauge "Agents"
    int reps = 0, repsCount = 0; // the gauge "Salesperson"
};
void rebuildAgentTables(db::Database& db, const std::function<void(const RebuildProgress&)>& progress = {});

// --- salespeople

struct SalespersonEntry {
    QString REP, PHONE, MOBILE, FAX, EMAIL, JOB, EXTERNALID;
    QString IMAGE; // the photo's file name; empty for none
    QByteArray IMAGE1; // the picture itself
};
// The new-salesperson page's "&Save": the new REPID. Throws q::Error for an empty name.
qint64 addSalesperson(db::Database& db, qint64 agentId, const SalespersonEntry& entry);

// "Delete salesperson": the row, the salesperson's login (the user name in capitals, else as written), and the
// salesperson's place on every property's agency row, which a later salesperson of the same key would otherwise
// take over.
void deleteSalesperson(db::Database& db, qint64 repId);

// "&Move rep": to another agency; the login of the name in capitals goes.
void moveSalesperson(db::Database& db, qint64 repId, qint64 toAgentId);

// A photo chosen for a salesperson, kept in the staff folder, which the book shows photos from: the file name it
// has there. A file of that name holding another picture stays, and the photo is copied under a free name
// ("Ann (2).jpg"); the same picture already there is taken as it is. Throws q::Error when the photo cannot be read
// or copied.
QString keepStaffPhoto(const QString& staffFolder, const QString& chosen);

void setSalespersonPhoto(db::Database& db, qint64 repId, const QString& imageName, const QByteArray& picture);
void removeSalespersonPhoto(db::Database& db, qint64 repId);

// --- the printed book and the export

// "Entire agent book": each agency that has salespeople, with them under it, by name.
report::Report AgentBookReport(db::Database& db, const QDate& printedOn);

// An office of a book (`agents` or `setagent`, by AGENTID) as a contact of the category; throws q::Error with
// `missing` when it is no longer there.
office::Contact officeContact(
    db::Database& db, const QString& table, qint64 agentId, const QString& category, const QString& missing);
// The agency as a contact of the category "Quandrel agency".
office::Contact agencyContact(db::Database& db, qint64 agentId);

// Writes a contact into a new private folder as a vCard file named for it, and answers the file's path.
QString writeContactCard(const office::Contact& contact);

} // namespace q::contacts_diary
