#pragma once
// The figures of the sales register and of the commission statement: the sale contracts settling in a period,
// read once with everything the two print, and the totals of the register's parts, on exact money. Nothing here
// writes; the reports (settlement_register.h, commission_statement.h) only print what these answer.
#include "platform/base/money.h"
#include "platform/base/value.h"
#include "sales/management/contract_filter.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

namespace q::db {
class Database;
}

namespace q::sales {

// The condition the filters add to a query over the sale records `S`: "YES" of UnsettledOnly keeps SETTDONE false,
// "NO" keeps SETTDONE true or empty; "YES" of ConditionalOnly keeps UNCONDITIONAL false, "NO" true or empty. Any
// other value adds nothing. Starts with " AND " when it adds anything.
QString contractFilterClause(const ContractFilter& filter);

// A sale record's SETTDONE: empty counts as settled, as the filters and the other contract reports have it.
bool countsAsSettled(const Value& SETTDONE);

// One sale contract: the property's `sett` row with its property, and the names it prints.
struct SaleContract {
    qint64 ID = 0;
    qint64 rowid = 0; // of the sale record
    Value REF1, SALE, SOLD, SETTLEMENT, EXCHANGE, DATE_PRIOR_SETT;
    Value SETTDONE;
    QString UNIT, NUMBER, STREET, SUBURB;
    // NAME 1 of the seller and of the purchaser (PURID). The seller is the owner (NAMEID) until the settlement
    // makes the purchaser the owner, then the seller its purchase history records.
    QString ownerName, purchaserName;
    QString ownerMailName; // FULLNAMES of the seller's mailing address
    QString purchaserMailName; // FULLNAMES of the purchaser's mailing address
    QString purchaseName; // NAME of the property's `purchase` row, which the text import fills
    QString sellingRepName, listingRepName; // REP of PURREP and of VENREP
    // The representative slots (REPID) and the commission of each: VENREP with REP1 and REP1G, VENREP1 with REP3,
    // PURREP with REP4, PURREP1 with REP2.
    Value VENREP, VENREP1, PURREP, PURREP1;
    Money REP1, REP2, REP3, REP4, REP1G, REP2G, REP3G, REP4G;
    Money GROSS_SELLING, COMPANYG, COMPANYN;
    Money group; // COMCB + COMB2 + COMB3
    Money groupReps; // COMR1CB + COMR2CB + COMR1B2 + COMR2B2 + COMR1B3 + COMR2B3
    Money conjunction; // CONJUNCTION FEE + CONJUNCTION FEE1

    // "3/12 MAIN ROAD WEMBLEY": the bare unit, "/" and the bare number (or the number alone), the street and the
    // suburb, upper-cased; with cleanSuburb the suburb without its state and postcode, else as stored.
    QString address(bool cleanSuburb) const;
    bool settled() const { return countsAsSettled(SETTDONE); }
    // A contract whose property has no sale date fell over.
    bool fellOver() const { return SOLD.isNull(); }
    Money repNet() const { return REP1 + REP2 + REP3 + REP4; }
    bool listsFor(qint64 rep) const; // VENREP or VENREP1 holds the representative
    bool sellsFor(qint64 rep) const; // PURREP or PURREP1 does
    bool involves(qint64 rep) const { return listsFor(rep) || sellsFor(rep); }
    // The representative's net commission on each side: the REPn of every slot that holds the representative.
    Money listingCommission(qint64 rep) const; // REP1 (VENREP) + REP3 (VENREP1)
    Money sellingCommission(qint64 rep) const; // REP4 (PURREP) + REP2 (PURREP1)
    Money commission(qint64 rep) const { return listingCommission(rep) + sellingCommission(rep); }
    Money grossCommission(qint64 rep) const; // the same with REP1G, REP3G, REP4G, REP2G
};

// The names a report prints of its contracts: the register the owner's and purchaser's NAME 1 and the
// representatives, the statement the mailing names and the `purchase` row's NAME. The others stay empty.
enum class ContractNames { Register, Statement, All };

// The contracts whose SETTLEMENT lies from `from` to `to`, passing the filter, in the order of the property's sale
// date (none first), then of the sale records. One statement; a contract whose property is gone is left out.
QList<SaleContract> saleContracts(db::Database& db, const QDate& from, const QDate& to, const ContractFilter& filter,
    ContractNames names = ContractNames::All);

// The start of the register's year to date: 1 January of today's year (the calendar year), to ReportTo.
QDate yearToDateStart(const QDate& today);

// A representative of the working branch, in the order the branch's `reps` rows stand.
struct Representative {
    qint64 REPID = 0;
    QString REP;
    bool operator==(const Representative&) const = default;
};
QList<Representative> branchRepresentatives(db::Database& db, int branch);

// The three totals rows of a part of the register: every sale, the sales that fell over, and the first less the
// second. Each row has a count and one sum per amount the part adds up; a fall-over's amounts are all taken out
// again, its sale price included.
struct TotalsRow {
    qint64 count = 0;
    QList<Money> sums;
    bool operator==(const TotalsRow&) const = default;
};
struct RegisterTotals {
    TotalsRow sales, fallOvers, totals;
};
RegisterTotals registerTotals(
    const QList<SaleContract>& contracts, int amounts, const std::function<QList<Money>(const SaleContract&)>& of);

// The amounts of the overall commission statement, in its column order: sale price, gross commission, group,
// group reps, conjunction, company gross, rep net, company net.
QList<Money> overallAmounts(const SaleContract& c);
// The amounts of a representative's register: Total (selling plus listing), gross commission, company gross,
// company net, sale price.
QList<Money> representativeAmounts(const SaleContract& c, qint64 rep);

// The text of a name before its first comma ("Smith, John" gives "Smith"); a name without a comma whole.
QString surname(const QString& name);
// A representative's column caption in the summary by representative: REP up to its first blank, upper-cased.
QString representativeCaption(const QString& REP);
// The representatives in runs of ten, the columns that one page width takes: 23 give 10, 10 and 3.
QList<QList<Representative>> inTens(const QList<Representative>& reps);

} // namespace q::sales
