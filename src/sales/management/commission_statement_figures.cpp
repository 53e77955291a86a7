#include "sales/management/commission_statement_figures.h"

#include "platform/db/database.h"

namespace q::sales {

namespace {

bool holds(const Value& slot, qint64 rep)
{
    return !slot.isNull() && slot.toInteger() == rep;
}

bool passed(const Value& day, const QDateTime& now)
{
    return !day.isNull() && now > day.toDate().startOfDay();
}

Value flag(bool on)
{
    return on ? Value(true) : Value();
}

// The text fields of the work table hold 200 characters.
QString field(const QString& text)
{
    return text.left(200);
}

} // namespace

CommissionLine commissionLine(const SaleContract& c, const Representative& rep, const QDateTime& now)
{
    const qint64 r = rep.REPID;
    CommissionLine l;
    l.REPID = r;
    l.REP = rep.REP.left(100);
    l.ADDRESS = field(c.address(false));
    l.PURCHASE_PRICE = c.SALE;
    l.VENDOR = field(c.ownerMailName);
    l.PURCHASER = field(c.purchaseName.isEmpty() ? c.purchaserMailName : c.purchaseName);
    l.GROSS_COMPANY = c.COMPANYG;
    l.NET_COMPANY = c.COMPANYN;
    if (holds(c.VENREP1, r))
        l.LISTCOM = c.REP3G;
    else if (holds(c.VENREP, r))
        l.LISTCOM = c.REP1G;
    if (holds(c.PURREP1, r))
        l.SALECOM = c.REP2G;
    else if (holds(c.PURREP, r))
        l.SALECOM = c.REP4G;
    l.TOTAL_COMMISSION_NET = c.commission(r);
    l.TOTAL_COMMISSION_GROSS = c.grossCommission(r);
    l.DATE = c.SETTLEMENT;
    l.LISTREP = c.listsFor(r);
    l.SELLREP = c.sellsFor(r);
    if (c.settled()) {
        l.STATUS = QStringLiteral("Settled");
        l.COMMPAID = l.TOTAL_COMMISSION_NET;
    } else {
        l.STATUS = passed(c.EXCHANGE, now) ? QStringLiteral("Exchanged") : QStringLiteral("Not Settled");
        // Commission paid out before settlement is paid, not also still owing.
        if (passed(c.DATE_PRIOR_SETT, now))
            l.COMMPAID = l.TOTAL_COMMISSION_NET;
        else
            l.COMMUNPAID = l.TOTAL_COMMISSION_NET;
    }
    return l;
}

CommissionTotals commissionTotals(const QList<CommissionLine>& lines)
{
    CommissionTotals t;
    for (const CommissionLine& l : lines) {
        t.GROSS_COMPANY += l.GROSS_COMPANY;
        t.NET_COMPANY += l.NET_COMPANY;
        t.TOTAL_COMMISSION_GROSS += l.TOTAL_COMMISSION_GROSS;
        t.COMMPAID += l.COMMPAID.isNull() ? Money() : l.COMMPAID.toMoney();
        t.COMMUNPAID += l.COMMUNPAID.isNull() ? Money() : l.COMMUNPAID.toMoney();
    }
    return t;
}

QList<RepresentativeStatement> commissionStatement(db::Database& db, const QDate& from, const QDate& to,
    const ContractFilter& filter, int branch, const QDateTime& now)
{
    const QList<Representative> reps = branchRepresentatives(db, branch);
    const QList<SaleContract> contracts = saleContracts(db, from, to, filter, ContractNames::Statement);
    QList<CommissionLine> lines;
    for (const Representative& rep : reps)
        for (const SaleContract& c : contracts)
            if (c.involves(rep.REPID))
                lines.append(commissionLine(c, rep, now));

    // The work table holds one statement at a time: emptied, refilled and read within one transaction, so that a
    // statement of another workstation waits for this one rather than mixing its rows into it.
    QList<CommissionLine> stored;
    db.transact([&] {
        db.exec(QStringLiteral("DELETE FROM commission"));
        db::Statement insert = db.prepare(QStringLiteral(
            "INSERT INTO commission (REP, ADDRESS, \"PURCHASE PRICE\", VENDOR, PURCHASER, \"GROSS COMPANY\", "
            "\"NET COMPANY\", LISTCOM, SALECOM, \"TOTAL COMMISSION NET\", \"TOTAL COMMISSION GROSS\", DATE, STATUS, "
            "LISTREP, SELLREP, COMMPAID, COMMUNPAID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const CommissionLine& l : lines) {
            const QList<Value> values {l.REP, l.ADDRESS, l.PURCHASE_PRICE, l.VENDOR, l.PURCHASER, l.GROSS_COMPANY,
                l.NET_COMPANY, l.LISTCOM, l.SALECOM, l.TOTAL_COMMISSION_NET, l.TOTAL_COMMISSION_GROSS, l.DATE, l.STATUS,
                flag(l.LISTREP), flag(l.SELLREP), l.COMMPAID, l.COMMUNPAID};
            for (int i = 0; i < values.size(); ++i)
                insert.bind(i + 1,
                    values.at(i).kind() == Value::Kind::Text && values.at(i).toText().isEmpty() ? Value()
                                                                                                : values.at(i));
            insert.exec();
            insert.reset();
        }
        db::Statement read = db.prepare(QStringLiteral(
            "SELECT REP, ADDRESS, \"PURCHASE PRICE\", VENDOR, PURCHASER, \"GROSS COMPANY\", \"NET COMPANY\", LISTCOM, "
            "SALECOM, \"TOTAL COMMISSION NET\", \"TOTAL COMMISSION GROSS\", DATE, STATUS, LISTREP, SELLREP, COMMPAID, "
            "COMMUNPAID FROM commission ORDER BY rowid"));
        // The table keeps no representative's key: its rows stand in the order they were written.
        qsizetype i = 0;
        while (read.step()) {
            CommissionLine l;
            l.REPID = lines.value(i++).REPID;
            l.REP = read.value(0).toText();
            l.ADDRESS = read.value(1).toText();
            l.PURCHASE_PRICE = read.value(2);
            l.VENDOR = read.value(3).toText();
            l.PURCHASER = read.value(4).toText();
            l.GROSS_COMPANY = read.value(5).toMoney();
            l.NET_COMPANY = read.value(6).toMoney();
            l.LISTCOM = read.value(7);
            l.SALECOM = read.value(8);
            l.TOTAL_COMMISSION_NET = read.value(9).toMoney();
            l.TOTAL_COMMISSION_GROSS = read.value(10).toMoney();
            l.DATE = read.value(11);
            l.STATUS = read.value(12).toText();
            l.LISTREP = read.value(13).toBool();
            l.SELLREP = read.value(14).toBool();
            l.COMMPAID = read.value(15);
            l.COMMUNPAID = read.value(16);
            stored.append(l);
        }
    });

    QList<RepresentativeStatement> out;
    for (const CommissionLine& l : stored) {
        if (out.isEmpty() || out.last().REPID != l.REPID)
            out.append({l.REPID, l.REP, {}, {}});
        out.last().lines.append(l);
    }
    for (RepresentativeStatement& s : out)
        s.totals = commissionTotals(s.lines);
    return out;
}

} // namespace q::sales
