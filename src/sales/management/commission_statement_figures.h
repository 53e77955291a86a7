#pragma once
// The figures of the commission statement: one line per representative of the branch and sale contract that
// carries commission for them, with what counts as paid and unpaid, and each representative's totals, on exact
// money. The lines are also the shared work table `commission`, which other programs of the agency read.
#include "platform/base/money.h"
#include "platform/base/value.h"
#include "sales/management/contract_filter.h"
#include "sales/management/settlement_register_figures.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace q::db {
class Database;
}

namespace q::sales {

// One line of a representative's statement: the fields of the `commission` row, and the representative it
// belongs to.
struct CommissionLine {
    qint64 REPID = 0;
    QString REP; // the first 100 characters of the name
    QString ADDRESS; // "3/12 MAIN ROAD WEMBLEY", the suburb as stored
    Value PURCHASE_PRICE; // the property's SALE
    QString VENDOR; // the owner's mailing names
    QString PURCHASER; // the `purchase` row's NAME, else the purchaser's mailing names
    Money GROSS_COMPANY, NET_COMPANY;
    Value LISTCOM; // REP3G when VENREP1 is the representative, else REP1G when VENREP is; null otherwise
    Value SALECOM; // REP2G when PURREP1 is, else REP4G when PURREP is
    Money TOTAL_COMMISSION_NET, TOTAL_COMMISSION_GROSS; // of every slot the representative holds
    Value DATE; // SETTLEMENT
    QString STATUS; // "Settled", "Exchanged" or "Not Settled"
    bool LISTREP = false, SELLREP = false;
    Value COMMPAID, COMMUNPAID; // the net commission, under one of the two or neither
    bool operator==(const CommissionLine&) const = default;
};

// The line of one representative's contract, as things stand at `now`. A settled contract (SETTDONE true or
// empty) is "Settled" and paid. An unsettled one is paid once its DATE PRIOR SETT has passed and unpaid until
// then; it reads "Exchanged" once its EXCHANGE has passed, else "Not Settled".
CommissionLine commissionLine(const SaleContract& c, const Representative& rep, const QDateTime& now);

struct CommissionTotals {
    Money GROSS_COMPANY, NET_COMPANY, TOTAL_COMMISSION_GROSS, COMMPAID, COMMUNPAID;
    bool operator==(const CommissionTotals&) const = default;
};
// One representative's pages: the lines in the order of the properties' sale dates, and their totals.
struct RepresentativeStatement {
    qint64 REPID = 0;
    QString REP;
    QList<CommissionLine> lines;
    CommissionTotals totals;
};
CommissionTotals commissionTotals(const QList<CommissionLine>& lines);

// The statement of the branch's representatives for the contracts settling from `from` to `to` that pass the
// filter: each representative with commission in the period, in the order of the branch's `reps` rows. Empties
// and refills `commission` and reads it back within one transaction, so that the statement is exactly the table's
// rows of this run, whatever another workstation's statement writes before or after.
QList<RepresentativeStatement> commissionStatement(db::Database& db, const QDate& from, const QDate& to,
    const ContractFilter& filter, int branch, const QDateTime& now);

} // namespace q::sales
