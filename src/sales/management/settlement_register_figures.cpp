#include "sales/management/settlement_register_figures.h"

#include "foundation/text/strings.h"
#include "platform/db/database.h"

#include <QHash>

namespace q::sales {

namespace {

Money moneyOf(const Value& v)
{
    return v.isNull() ? Money() : v.toMoney();
}

bool holds(const Value& slot, qint64 rep)
{
    return !slot.isNull() && slot.toInteger() == rep;
}

// The first row by rowid of another table, as the reports join them: a key that is gone finds nothing.
QString firstOf(const char* column, const char* table, const char* key, const char* value)
{
    return QStringLiteral("(SELECT X.%1 FROM %2 X WHERE X.%3 = %4 ORDER BY X.rowid LIMIT 1)")
        .arg(QLatin1String(column), QLatin1String(table), QLatin1String(key), QLatin1String(value));
}

// The seller of the contract: its owner until the settlement makes the purchaser the owner; from then on the
// person of the seller's purchase history row of this sale. A settlement writes two rows, one after the other:
// the purchaser's, which the owner's must be, and the seller's, with the property's sale date and price, and the
// property's ID (the settlement wizard) or none (the purchaser window and the text import). A row of this
// property is taken before an empty one, then the latest. Without such a pair, the owner as before.
const char* const seller
    = "IFNULL((SELECT H.NAMEID FROM purchist H JOIN purchist B ON B.HISTORYID = H.HISTORYID - 1 "
      "WHERE B.NAMEID = P.NAMEID AND H.NAMEID IS NOT NULL AND H.NAMEID <> P.NAMEID AND (H.ID = P.ID OR H.ID IS NULL) "
      "AND H.BOUGHT = P.SOLD AND H.AMOUNT = P.SALE ORDER BY H.ID IS NULL, H.HISTORYID DESC, H.rowid DESC LIMIT 1), "
      "P.NAMEID)";

} // namespace

QString contractFilterClause(const ContractFilter& filter)
{
    QString clause;
    if (filter.UnsettledOnly == u"YES")
        clause += QStringLiteral(" AND NOT S.SETTDONE");
    else if (filter.UnsettledOnly == u"NO")
        clause += QStringLiteral(" AND (S.SETTDONE OR S.SETTDONE IS NULL)");
    if (filter.ConditionalOnly == u"YES")
        clause += QStringLiteral(" AND NOT S.UNCONDITIONAL");
    else if (filter.ConditionalOnly == u"NO")
        clause += QStringLiteral(" AND (S.UNCONDITIONAL OR S.UNCONDITIONAL IS NULL)");
    return clause;
}

bool countsAsSettled(const Value& SETTDONE)
{
    return SETTDONE.isNull() || SETTDONE.toBool();
}

QString SaleContract::address(bool cleanSuburb) const
{
    const QString number = foundation::UnpadNumber(NUMBER);
    const QString unit = foundation::UnpadNumber(UNIT);
    const QString suburb = cleanSuburb ? foundation::CleanSuburb(SUBURB).trimmed() : SUBURB;
    const QString address = (unit.isEmpty() ? number : unit + u'/' + number) + u' ' + STREET + u' ' + suburb;
    return address.trimmed().toUpper();
}

bool SaleContract::listsFor(qint64 rep) const
{
    return holds(VENREP, rep) || holds(VENREP1, rep);
}

bool SaleContract::sellsFor(qint64 rep) const
{
    return holds(PURREP, rep) || holds(PURREP1, rep);
}

Money SaleContract::listingCommission(qint64 rep) const
{
    return (holds(VENREP, rep) ? REP1 : Money()) + (holds(VENREP1, rep) ? REP3 : Money());
}

Money SaleContract::sellingCommission(qint64 rep) const
{
    return (holds(PURREP, rep) ? REP4 : Money()) + (holds(PURREP1, rep) ? REP2 : Money());
}

Money SaleContract::grossCommission(qint64 rep) const
{
    return (holds(VENREP, rep) ? REP1G : Money()) + (holds(VENREP1, rep) ? REP3G : Money())
        + (holds(PURREP, rep) ? REP4G : Money()) + (holds(PURREP1, rep) ? REP2G : Money());
}

QList<SaleContract> saleContracts(
    db::Database& db, const QDate& from, const QDate& to, const ContractFilter& filter, ContractNames names)
{
    const bool register_ = names != ContractNames::Statement, statement = names != ContractNames::Register;
    const auto name = [](bool wanted, const char* column, const char* table, const char* key, const char* value) {
        return wanted ? firstOf(column, table, key, value) : QStringLiteral("NULL");
    };
    const QString sql = QStringLiteral(
        "SELECT S.rowid, P.ID, P.REF1, P.SALE, P.SOLD, S.SETTLEMENT, S.EXCHANGE, S.\"DATE PRIOR SETT\", S.SETTDONE, "
        "P.UNIT, P.NUMBER, P.STREET, P.SUBURB, %1, %2, %3, %4, %5, "
        "S.VENREP, S.VENREP1, S.PURREP, S.PURREP1, S.REP1, S.REP2, S.REP3, S.REP4, S.REP1G, S.REP2G, S.REP3G, "
        "S.REP4G, S.\"GROSS SELLING\", S.COMPANYG, S.COMPANYN, S.COMCB, S.COMB2, S.COMB3, S.COMR1CB, S.COMR2CB, "
        "S.COMR1B2, S.COMR2B2, S.COMR1B3, S.COMR2B3, S.\"CONJUNCTION FEE\", S.\"CONJUNCTION FEE1\" "
        "FROM sett S JOIN property P ON P.ID = S.ID "
        "WHERE S.SETTLEMENT >= ? AND S.SETTLEMENT <= ?%6 ORDER BY P.SOLD, S.rowid, P.rowid")
                            .arg(name(register_, "\"NAME 1\"", "name", "NAMEID", seller),
                                name(register_, "\"NAME 1\"", "name", "NAMEID", "P.PURID"),
                                name(statement, "FULLNAMES", "mailaddr", "NAMEID", seller),
                                name(statement, "FULLNAMES", "mailaddr", "NAMEID", "P.PURID"),
                                name(statement, "NAME", "purchase", "ID", "P.ID"), contractFilterClause(filter));
    // The representatives are few: each read once, the first row of a REPID by rowid.
    QHash<qint64, QString> reps;
    if (register_) {
        db::Statement r
            = db.prepare(QStringLiteral("SELECT REPID, REP FROM reps WHERE REPID IS NOT NULL ORDER BY rowid"));
        while (r.step())
            if (const qint64 id = r.value(0).toInteger(); !reps.contains(id))
                reps.insert(id, r.value(1).toText());
    }
    const auto repName
        = [&reps](const Value& slot) { return slot.isNull() ? QString() : reps.value(slot.toInteger()); };
    db::Statement st = db.prepare(sql);
    st.bind(1, from).bind(2, to);
    QList<SaleContract> out;
    while (st.step()) {
        int i = 0;
        auto next = [&] { return st.value(i++); };
        auto amount = [&] { return moneyOf(next()); };
        SaleContract c;
        c.rowid = next().toInteger();
        c.ID = next().toInteger();
        c.REF1 = next();
        c.SALE = next();
        c.SOLD = next();
        c.SETTLEMENT = next();
        c.EXCHANGE = next();
        c.DATE_PRIOR_SETT = next();
        c.SETTDONE = next();
        c.UNIT = next().toText();
        c.NUMBER = next().toText();
        c.STREET = next().toText();
        c.SUBURB = next().toText();
        c.ownerName = next().toText();
        c.purchaserName = next().toText();
        c.ownerMailName = next().toText();
        c.purchaserMailName = next().toText();
        c.purchaseName = next().toText();
        c.VENREP = next();
        c.VENREP1 = next();
        c.PURREP = next();
        c.PURREP1 = next();
        c.sellingRepName = repName(c.PURREP);
        c.listingRepName = repName(c.VENREP);
        c.REP1 = amount();
        c.REP2 = amount();
        c.REP3 = amount();
        c.REP4 = amount();
        c.REP1G = amount();
        c.REP2G = amount();
        c.REP3G = amount();
        c.REP4G = amount();
        c.GROSS_SELLING = amount();
        c.COMPANYG = amount();
        c.COMPANYN = amount();
        for (int k = 0; k < 3; ++k)
            c.group += amount();
        for (int k = 0; k < 6; ++k)
            c.groupReps += amount();
        c.conjunction = amount();
        c.conjunction += amount();
        out.append(c);
    }
    return out;
}

QDate yearToDateStart(const QDate& today)
{
    return QDate(today.year(), 1, 1);
}

QList<Representative> branchRepresentatives(db::Database& db, int branch)
{
    db::Statement st = db.prepare(QStringLiteral("SELECT REPID, REP FROM reps WHERE AGENTID = ? ORDER BY rowid"));
    st.bind(1, branch);
    QList<Representative> out;
    while (st.step())
        out.append({st.value(0).toInteger(), st.value(1).toText()});
    return out;
}

RegisterTotals registerTotals(
    const QList<SaleContract>& contracts, int amounts, const std::function<QList<Money>(const SaleContract&)>& of)
{
    RegisterTotals t;
    for (TotalsRow* row : {&t.sales, &t.fallOvers, &t.totals})
        row->sums = QList<Money>(amounts);
    for (const SaleContract& c : contracts) {
        const QList<Money> a = of(c);
        ++t.sales.count;
        for (int k = 0; k < amounts; ++k)
            t.sales.sums[k] += a.value(k);
        if (c.fellOver()) {
            ++t.fallOvers.count;
            for (int k = 0; k < amounts; ++k)
                t.fallOvers.sums[k] += a.value(k);
        }
    }
    t.totals.count = t.sales.count - t.fallOvers.count;
    for (int k = 0; k < amounts; ++k)
        t.totals.sums[k] = t.sales.sums[k] - t.fallOvers.sums[k];
    return t;
}

QList<Money> overallAmounts(const SaleContract& c)
{
    return {moneyOf(c.SALE), c.GROSS_SELLING, c.group, c.groupReps, c.conjunction, c.COMPANYG, c.repNet(), c.COMPANYN};
}

QList<Money> representativeAmounts(const SaleContract& c, qint64 rep)
{
    return {c.commission(rep), c.GROSS_SELLING, c.COMPANYG, c.COMPANYN, moneyOf(c.SALE)};
}

QString surname(const QString& name)
{
    const qsizetype comma = name.indexOf(u',');
    return comma < 0 ? name : name.left(comma);
}

QString representativeCaption(const QString& REP)
{
    const qsizetype blank = REP.indexOf(u' ');
    return (blank < 0 ? REP : REP.left(blank)).toUpper();
}

QList<QList<Representative>> inTens(const QList<Representative>& reps)
{
    QList<QList<Representative>> out;
    for (qsizetype i = 0; i < reps.size(); i += 10)
        out.append(reps.mid(i, 10));
    return out;
}

} // namespace q::sales
