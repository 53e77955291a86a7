// The commission statement: each representative's lines and totals worked out by hand over the small agency of
// sale_contracts_fixture.h, the work table two workstations refill, the pages and the message for an empty period.
#include "platform/base/clock.h"
#include "platform/db/database.h"
#include "platform/report/preview.h"
#include "sale_contracts_fixture.h"
#include "sales/management/commission_statement.h"
#include "sales/management/commission_statement_figures.h"

#include <QApplication>

namespace q::test {

namespace {

using sales::CommissionLine;
using sales::CommissionTotals;
using sales::RepresentativeStatement;

const QDateTime Now(QDate(2026, 5, 29), QTime(10, 30));

Money m(qint64 whole)
{
    return Money::whole(whole);
}

struct CommissionStatement : SaleContracts {
    QList<RepresentativeStatement> statement(db::Database& db, const sales::ContractFilter& filter = {}, int branch = 0)
    {
        return sales::commissionStatement(db, May1, May31, filter, branch, Now);
    }
};

// The three contracts of May as the work table stores them for a representative.
CommissionLine first(qint64 rep, const QString& name)
{
    CommissionLine l;
    l.REPID = rep;
    l.REP = name;
    l.ADDRESS = "3/12 MAIN ROAD WEMBLEY WA 6014"; // the suburb as stored
    l.PURCHASE_PRICE = Value(m(500000));
    l.VENDOR = "Seller 1";
    l.PURCHASER = "J & K Buyer"; // from `purchase`
    l.GROSS_COMPANY = m(15000);
    l.NET_COMPANY = m(9000);
    l.DATE = Value(QDate(2026, 5, 10));
    l.STATUS = "Settled"; // though its exchange date has passed
    return l;
}
CommissionLine second(qint64 rep, const QString& name)
{
    CommissionLine l;
    l.REPID = rep;
    l.REP = name;
    l.ADDRESS = "5 HAY STREET PERTH";
    l.PURCHASE_PRICE = Value(m(400000));
    l.VENDOR = "Seller 2";
    l.PURCHASER = "P Buyer2"; // no `purchase` row: the purchaser's mailing names
    l.GROSS_COMPANY = m(9000);
    l.NET_COMPANY = m(5500);
    l.DATE = Value(QDate(2026, 5, 20));
    l.STATUS = "Exchanged";
    return l;
}
CommissionLine third(qint64 rep, const QString& name)
{
    CommissionLine l;
    l.REPID = rep;
    l.REP = name;
    l.ADDRESS = "40 LORD STREET BAYSWATER";
    l.PURCHASE_PRICE = Value(m(300000));
    l.VENDOR = "Seller 3";
    l.PURCHASER = "P Buyer3";
    l.GROSS_COMPANY = m(9000);
    l.NET_COMPANY = m(7500);
    l.DATE = Value(QDate(2026, 5, 25));
    l.STATUS = "Not Settled";
    return l;
}

} // namespace

TEST_F(CommissionStatement, eachRepresentativeGetsTheirLinesPaidOnlyOnceAndTheirTotals)
{
    const QList<RepresentativeStatement> st = statement(*s.data);
    ASSERT_EQ(st.size(), 3);

    // Jo lists contracts 1 and 2; on contract 2 both listing slots: LISTCOM is REP3G, the totals add REP1 and REP3.
    CommissionLine jo1 = first(7, "Jo Hart");
    jo1.LISTCOM = Value(m(3300));
    jo1.TOTAL_COMMISSION_NET = m(3000);
    jo1.TOTAL_COMMISSION_GROSS = m(3300);
    jo1.LISTREP = true;
    jo1.COMMPAID = Value(m(3000));
    CommissionLine jo2 = second(7, "Jo Hart");
    jo2.LISTCOM = Value(m(550));
    jo2.TOTAL_COMMISSION_NET = m(1500);
    jo2.TOTAL_COMMISSION_GROSS = m(1650);
    jo2.LISTREP = true;
    jo2.COMMPAID = Value(m(1500)); // paid before settlement: paid, not also unpaid
    EXPECT_EQ(st[0].REPID, 7);
    EXPECT_EQ(st[0].lines, QList<CommissionLine>({jo1, jo2}));
    EXPECT_EQ(st[0].totals, (CommissionTotals {m(24000), m(14500), m(4950), m(4500), Money()}));

    // Sam lists and sells the fall-over, which comes first, and sells contract 1.
    CommissionLine sam3 = third(8, "Sam Wu");
    sam3.LISTCOM = Value(m(880));
    sam3.SALECOM = Value(m(770));
    sam3.TOTAL_COMMISSION_NET = m(1500);
    sam3.TOTAL_COMMISSION_GROSS = m(1650);
    sam3.LISTREP = sam3.SELLREP = true;
    sam3.COMMUNPAID = Value(m(1500));
    CommissionLine sam1 = first(8, "Sam Wu");
    sam1.SALECOM = Value(m(3300));
    sam1.TOTAL_COMMISSION_NET = m(3000);
    sam1.TOTAL_COMMISSION_GROSS = m(3300);
    sam1.SELLREP = true;
    sam1.COMMPAID = Value(m(3000));
    EXPECT_EQ(st[1].lines, QList<CommissionLine>({sam3, sam1}));
    EXPECT_EQ(st[1].totals, (CommissionTotals {m(24000), m(16500), m(4950), m(3000), m(1500)}));

    // Kim sells contract 2; Ann of the other branch gets no statement here.
    CommissionLine kim2 = second(9, "Kim Lee");
    kim2.SALECOM = Value(m(2200));
    kim2.TOTAL_COMMISSION_NET = m(2000);
    kim2.TOTAL_COMMISSION_GROSS = m(2200);
    kim2.SELLREP = true;
    kim2.COMMPAID = Value(m(2000));
    EXPECT_EQ(st[2].lines, QList<CommissionLine>({kim2}));
    const auto other = sales::commissionStatement(*s.data, QDate(2026, 1, 1), May31, {}, 1, Now);
    ASSERT_EQ(other.size(), 1);
    EXPECT_EQ(other[0].REP, "Ann Other");
    EXPECT_EQ(other[0].totals.COMMPAID, m(1200)); // an empty SETTDONE counts as settled
}

TEST_F(CommissionStatement, statusAndPaymentFollowSettlementExchangeAndPaymentDates)
{
    sales::SaleContract c;
    c.REP1 = m(100);
    c.VENREP = 7;
    const sales::Representative jo {7, "Jo Hart"};
    struct Case {
        Value settled, exchange, priorSett;
        const char* status;
        bool paid, unpaid;
    };
    const QDate yesterday(2026, 5, 28), today(2026, 5, 29), tomorrow(2026, 5, 30);
    const QList<Case> cases {
        {true, yesterday, Value(), "Settled", true, false},
        {Value(), Value(), Value(), "Settled", true, false}, // an empty SETTDONE counts as settled
        {false, Value(), Value(), "Not Settled", false, true},
        {false, tomorrow, tomorrow, "Not Settled", false, true},
        {false, today, today, "Exchanged", true, false}, // now, 10:30, is later than the day
        {false, yesterday, Value(), "Exchanged", false, true},
    };
    for (const Case& k : cases) {
        c.SETTDONE = k.settled;
        c.EXCHANGE = k.exchange;
        c.DATE_PRIOR_SETT = k.priorSett;
        const CommissionLine l = sales::commissionLine(c, jo, Now);
        EXPECT_EQ(l.STATUS, k.status);
        EXPECT_EQ(l.COMMPAID, k.paid ? Value(m(100)) : Value());
        EXPECT_EQ(l.COMMUNPAID, k.unpaid ? Value(m(100)) : Value());
    }
}

TEST_F(CommissionStatement, representativesOfOneNameKeepStatementsOfTheirOwn)
{
    rep(10, 0, "Jo Hart");
    exec("UPDATE sett SET PURREP1 = 10, REP2 = 250 WHERE ID = 1");
    const QList<RepresentativeStatement> st = statement(*s.data);
    ASSERT_EQ(st.size(), 4);
    EXPECT_EQ(st[0].REPID, 7);
    EXPECT_EQ(st[0].lines.size(), 2);
    EXPECT_EQ(st[3].REPID, 10);
    EXPECT_EQ(st[3].REP, "Jo Hart");
    ASSERT_EQ(st[3].lines.size(), 1);
    EXPECT_EQ(st[3].totals.COMMPAID, m(250));
}

TEST_F(CommissionStatement, twoWorkstationsPrintingAtOnceEachGetTheirOwnStatement)
{
    const std::unique_ptr<db::Database> other = root.open();
    other->setBusyTimeout(200);
    // This workstation: the unsettled contracts; the other: the whole period. Each reads its own refill.
    const QList<RepresentativeStatement> unsettled = statement(*s.data, {"YES", ""});
    const QList<RepresentativeStatement> all = statement(*other);
    ASSERT_EQ(unsettled.size(), 3);
    EXPECT_EQ(unsettled[0].lines.size(), 1); // Jo: contract 2 only
    EXPECT_EQ(all[0].lines.size(), 2);
    // A refill that another workstation's statement starts waits for this one's transaction: none mixes rows in.
    s.data->transact([&] {
        EXPECT_EQ(statement(*s.data, {"YES", ""})[0].lines.size(), 1);
        EXPECT_THROW(statement(*other), db::DbError);
    });
    // The work table holds the last statement whole.
    EXPECT_EQ(count("SELECT COUNT(*) FROM commission"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM commission WHERE REP = 'Jo Hart' AND STATUS = 'Exchanged' AND "
                    "COMMPAID = 1500 AND COMMUNPAID IS NULL AND LISTREP AND SELLREP IS NULL"),
        1);
}

TEST_F(CommissionStatement, theStatementPrintsEachRepresentativeOnPagesOfTheirOwn)
{
    const QList<RepresentativeStatement> st = statement(*s.data);
    const report::Document d = report::layout(sales::TCompositeStatementReportDlg(input(), May1, May31, st));
    ASSERT_EQ(d.pageCount(), 3);
    const QString jo = d.texts(0).join('|');
    EXPECT_TRUE(jo.startsWith("Commission statement|Employer :|Company|Own Realty|ACN/ABN|12 345 678 901|Contracts|"
                              "01/05/2026|To|31/05/2026|Jo Hart|Company|Representative|Sett date|Address|"
                              "Seller/Purchaser|Status|Purchase|price|Gross|Net|Gross|Paid|Unpaid|List|Sell|"))
        << jo.toStdString();
    // Whole dates; the address and the names wrap within their columns.
    EXPECT_TRUE(jo.contains("|10/05/2026|3/12 MAIN ROAD")) << jo.toStdString();
    EXPECT_TRUE(jo.contains("WA 6014|Seller 1|J & K Buyer|Settled|$ 500,000|$ 15,000.00|$ 9,000.00|$ 3,300.00|"
                            "$ 3,000.00|20/05/2026|"))
        << jo.toStdString();
    EXPECT_TRUE(jo.contains("Total commissions|$ 24,000.00|$ 14,500.00|$ 4,950.00|$ 4,500.00|$ 0.00|"))
        << jo.toStdString();
    EXPECT_TRUE(jo.contains("Contract report/Commission statement|29/05/2026|Page 1"));
    EXPECT_TRUE(d.texts(1).join('|').contains("|Sam Wu|"));
    EXPECT_TRUE(d.texts(2).join('|').contains("|Kim Lee|"));
}

TEST_F(CommissionStatement, aPurchasePriceOf0IsWrittenAndAnEmptyOneIsNot)
{
    exec("UPDATE property SET SALE = NULL WHERE ID = 1");
    exec("UPDATE property SET SALE = 0 WHERE ID = 2");
    const report::Document d
        = report::layout(sales::TCompositeStatementReportDlg(input(), May1, May31, statement(*s.data)));
    const QString jo = d.texts(0).join('|');
    EXPECT_TRUE(jo.contains("|Settled|$ 15,000.00|")) << jo.toStdString();
    EXPECT_TRUE(jo.contains("|Exchanged|$ 0|$ 9,000.00|")) << jo.toStdString();
}

TEST_F(CommissionStatement, largeAmountsAndTheirTotalsFitTheirColumns)
{
    largeAmounts();
    const QDate from(2026, 1, 1);
    const QList<RepresentativeStatement> st = sales::commissionStatement(*s.data, from, May31, {}, 0, Now);
    const report::Document d = report::layout(sales::TCompositeStatementReportDlg(input(), from, May31, st));
    ASSERT_EQ(d.pageCount(), 3);
    expectNothingClipped(d);
}

TEST_F(CommissionStatement, aPeriodWithoutCommissionSaysSoAndPreviewsNothing)
{
    open();
    sales::showCommissionStatement(w->context(), QDate(2026, 6, 1), QDate(2026, 6, 30), {});
    EXPECT_EQ(prompts.texts(), QStringList({"There are no commissions in this period"}));
    int previews = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        previews += widget->inherits("q::report::TSimplePreviewDlg") && widget->isVisible() ? 1 : 0;
    EXPECT_EQ(previews, 0);
    sales::showCommissionStatement(w->context(), May1, May31, {});
    int after = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        after += widget->inherits("q::report::TSimplePreviewDlg") && widget->isVisible() ? 1 : 0;
    EXPECT_EQ(after, 1);
}

} // namespace q::test
