#pragma once
// The main window's shared data sets: one cursor per table and list of the window, created once for the run.
// Every window and command of the program reaches the records through this object; it has no widget in it.
//
// The property-side tables follow `propertyTable` on ID, the person-side ones follow `NameTable` on NAMEID.
// Whom `propertyTable`, `NameTable` and `MailTable` follow is the current list's choice (lists/current_list.h).
#include "foundation/session.h"
#include "platform/db/query.h"
#include "platform/db/table.h"

#include <QObject>

#include <functional>

namespace q::mainwindow {

class MainData : public QObject {
    Q_OBJECT
public:
    // Creates the data sets over the session's databases; opens none. `local` must already be the database the
    // login has settled on.
    explicit MainData(foundation::Session& session, QObject* parent = nullptr);
    ~MainData() override;

    foundation::Session& session() const { return s_; }
    db::Database& db() const { return *s_.data; }

    // Opens the central tables in the order the window's creation opens them, reporting what it is at, and
    // puts `agentIDtable` on the own agency's settings row (AGENTID 0).
    void openAtStartup(const std::function<void(const QString&)>& status = {});

    // Posts the pending edits of every data set (before the program is ended without the close question).
    void postPending();

    // Property side
    db::Table propertyTable;
    db::Table NoteTable, AppTable, AgencyTable, housepic, tenanttable, resadtable, ActivityTable, CIdetails, farmtable,
        genTable, admintable, setttable, biztable, AdvertsTable, titleTable, FeesTable, NamePurchaser, MailPurchaser;
    // Person side
    db::Table NameTable;
    db::Table MailTable, personalTable, perspic, PurchaseHistoryTable, BuyerTable, InvestmentsTable;
    // Reference, diary and settings
    db::Table agentsTable, RepsTable, agentIDtable, Settagents, security, CycleName, CycleTable, councilTable,
        labelstable, InspectionsTable, MailTable1, TaskTable, TasksBydate, ConfigTable, suburbtable;
    // The workstation
    db::Table Local_dataTable, Tagtable;
    // Lists and look-ups
    db::Query QueryProperty, QueryOwners, QueryBuyers, Queryappraisal, ALLtasks, ClientTasks, QueryClientTasks, Query4,
        QueryAds, QuerySet, Querycycle, QueryOurReps, GetRep, Queryclause;

    // The fee scale read when the window is first shown (`DefaultBaseFee`, `DefaultFeeRate`, `DefaultBaseLimit`).
    struct FeeScale {
        Money baseFee, rate, baseLimit;
    };
    FeeScale defaultFees;

private:
    foundation::Session& s_;
};

// The highest key of a table (0 for an empty one; rows without a key do not count). A new key is this plus 1,
// taken inside the transaction that inserts the row, so that two workstations never take the same one.
qint64 FindPrimaryKey(db::Database& db, const QString& table, const QString& keyField);

// The calculated ADDRESS of the property and appraisal lists: "3/12 Smith Street", "12A Smith Street". The
// appraisal list takes the text after the last blank of NUMBER and UNIT where the property list trims them.
QString listAddress(const QString& unit, const QString& number, const QString& street, bool appraisal = false);

} // namespace q::mainwindow
