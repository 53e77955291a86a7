#pragma once
// A small agency's sale contracts for the sales register and the commission statement, whose figures the tests
// work out by hand. Branch 0 has Jo Hart (7), Sam Wu (8) and Kim Lee (9); Ann Other (20) sells for branch 1.
// Today is Friday 29 May 2026.
//
//   property  sold        settles     settled  uncond.  listing      selling   net commission
//   1         01/03/2026  10/05/2026  yes      yes      Jo           Sam       REP1 3,000  REP4 3,000
//   2         02/04/2026  20/05/2026  no       yes      Jo and Jo    Kim       REP1 1,000  REP3 500  REP4 2,000
//   3         -           25/05/2026  no       no       Sam          Sam       REP1 800    REP4 700   (fell over)
//   4         10/01/2026  15/02/2026  empty    empty    Kim          Ann       REP1 1,000  REP4 1,200
//   5         20/11/2025  20/12/2025  yes      yes      Jo           -         REP1 900   (last year)
//
// Contract 2 paid its commission before settlement (DATE PRIOR SETT 15/05/2026) and exchanged on 10/04/2026;
// contract 1 exchanged on 01/02/2026, and its purchaser is named in `purchase`.
#include "documents/reports/report_input.h"
#include "platform/report/report.h"
#include "sales_fixture.h"

namespace q::test {

struct SaleContracts : SalesFixture {
    SaleContracts()
    {
        exec("INSERT INTO agents (AGENTID, AGENT, COMPCODE) VALUES (1, 'Other Branch', '99 000 000 001')");
        exec("UPDATE agents SET COMPCODE = '12 345 678 901' WHERE AGENTID = 0");
        rep(7, 0, "Jo Hart");
        rep(8, 0, "Sam Wu");
        rep(9, 0, "Kim Lee");
        rep(20, 1, "Ann Other");
        sale(1, "101", "         3", "        12", "MAIN ROAD", "WEMBLEY WA 6014", 500000, "2026-03-01", 51,
            "Smith, John");
        sale(2, "102", "", "         5", "Hay Street", "PERTH", 400000, "2026-04-02", 52, "Acme Pty Ltd");
        sale(3, "103", "", "        40", "Lord Street", "BAYSWATER", 300000, Value(), 53, "Brown, Amy");
        sale(4, "104", "", "         7", "Rose Avenue", "MAYLANDS", 250000, "2026-01-10", 54, "Green, Tom");
        sale(5, "105", "", "         9", "Elm Way", "INGLEWOOD", 200000, "2025-11-20", 55, "Black, Sue");
        exec("INSERT INTO purchase (ID, NAME) VALUES (1, 'J & K Buyer')");

        settle(1, "2026-05-10", true, true, {7, {}, 8, {}});
        exec("UPDATE sett SET REP1 = 3000, REP4 = 3000, REP1G = 3300, REP4G = 3300, \"GROSS SELLING\" = 15000, "
             "COMPANYG = 15000, COMPANYN = 9000, EXCHANGE = '2026-02-01' WHERE ID = 1");
        settle(2, "2026-05-20", false, true, {7, 7, 9, {}});
        exec("UPDATE sett SET REP1 = 1000, REP3 = 500, REP4 = 2000, REP1G = 1100, REP3G = 550, REP4G = 2200, "
             "\"GROSS SELLING\" = 12000, \"CONJUNCTION FEE\" = 2000, COMCB = 1000, COMR1CB = 200, COMPANYG = 9000, "
             "COMPANYN = 5500, \"DATE PRIOR SETT\" = '2026-05-15', EXCHANGE = '2026-04-10' WHERE ID = 2");
        settle(3, "2026-05-25", false, false, {8, {}, 8, {}});
        exec("UPDATE sett SET REP1 = 800, REP4 = 700, REP1G = 880, REP4G = 770, \"GROSS SELLING\" = 9000, "
             "COMPANYG = 9000, COMPANYN = 7500 WHERE ID = 3");
        settle(4, "2026-02-15", Value(), Value(), {9, {}, 20, {}});
        exec("UPDATE sett SET REP1 = 1000, REP4 = 1200, \"GROSS SELLING\" = 7500, \"CONJUNCTION FEE1\" = 2500, "
             "COMPANYG = 5000, COMPANYN = 4000 WHERE ID = 4");
        settle(5, "2025-12-20", true, true, {7, {}, {}, {}});
        exec("UPDATE sett SET REP1 = 900, \"GROSS SELLING\" = 6000, COMPANYG = 6000, COMPANYN = 5100 WHERE ID = 5");
    }

    // A sold property with its owner (NAME 1 and mailing names) and its purchaser (owner + 100).
    void sale(qint64 id, const QString& ref, const QString& unit, const QString& number, const QString& street,
        const QString& suburb, const Value& price, const Value& sold, qint64 owner, const QString& ownerName)
    {
        exec("INSERT INTO property (ID, NAMEID, PURID, REF1, UNIT, NUMBER, STREET, SUBURB, SALE, SOLD) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {id, owner, owner + 100, ref, unit.isEmpty() ? Value() : Value(unit), number, street, suburb, price, sold});
        exec("INSERT INTO name (NAMEID, ID, \"NAME 1\") VALUES (?, ?, ?), (?, 0, ?)",
            {owner, id, ownerName, owner + 100, QStringLiteral("Buyer%1, Pat").arg(id)});
        exec("INSERT INTO mailaddr (NAMEID, FULLNAMES) VALUES (?, ?), (?, ?)",
            {owner, QStringLiteral("Seller %1").arg(id), owner + 100, QStringLiteral("P Buyer%1").arg(id)});
    }
    struct Slots {
        Value VENREP, VENREP1, PURREP, PURREP1;
    };
    void settle(qint64 id, const QString& settlement, const Value& settled, const Value& unconditional, const Slots& s)
    {
        exec("INSERT INTO sett (ID, SETTLEMENT, SETTDONE, UNCONDITIONAL, VENREP, VENREP1, PURREP, PURREP1) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {id, settlement, settled, unconditional, s.VENREP, s.VENREP1, s.PURREP, s.PURREP1});
    }

    // Every amount of every contract near the largest a sale carries: $ 9,876,543 and $ 98,765.43, with every
    // representative slot taken by the branch.
    void largeAmounts()
    {
        exec("UPDATE property SET SALE = 9876543");
        QStringList set;
        for (const char* f : {"REP1", "REP2", "REP3", "REP4", "REP1G", "REP2G", "REP3G", "REP4G", "GROSS SELLING",
                 "COMPANYG", "COMPANYN", "COMCB", "COMB2", "COMB3", "COMR1CB", "COMR2CB", "COMR1B2", "COMR2B2",
                 "COMR1B3", "COMR2B3", "CONJUNCTION FEE", "CONJUNCTION FEE1"})
            set << QStringLiteral("\"%1\" = 98765.43").arg(QLatin1String(f));
        exec("UPDATE sett SET " + set.join(", ") + ", VENREP1 = 8, PURREP1 = 9");
    }
    // Nothing on the pages is cut at the edge of its box.
    static void expectNothingClipped(const report::Document& d)
    {
        for (int p = 0; p < d.pageCount(); ++p)
            for (const report::Item& it : d.page(p).items)
                EXPECT_FALSE(it.clipped) << "page " << p + 1 << ": " << it.text.toStdString();
    }

    documents::ReportInput input()
    {
        documents::ReportInput in;
        in.db = s.data.get();
        in.today = QDate(2026, 5, 29);
        in.NetDrive = s.NetDrive;
        return in;
    }
    static QStringList allTexts(const report::Document& d)
    {
        QStringList out;
        for (int i = 0; i < d.pageCount(); ++i)
            out << d.texts(i);
        return out;
    }
    static inline const QDate May1 {2026, 5, 1}, May31 {2026, 5, 31};
};

} // namespace q::test
