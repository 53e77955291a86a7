// The representative performance report: each representative's figures on a small agency worked out by hand, the
// branch whose business it covers, and the pages it prints.
#include "platform/report/preview.h"
#include "sales/management/performance_figures.h"
#include "sales/management/performance_report.h"
#include "sales_fixture.h"

namespace q::test {

namespace {

using sales::RepPerformance;

struct Performance : SalesFixture {
    const QDate from {2026, 1, 1}, to {2026, 3, 31};

    Performance()
    {
        rep(7, 0, "Jo Hart");
        rep(8, 0, "Sam Wu");
        rep(9, 0, "Lee Park");
        rep(20, 2, "Kim Branch");
    }
    // A property with its agency row: dates and amounts, then the agency's representatives.
    void sale(qint64 id, const Value& appraised, const Value& listed, const Value& sold, const Value& reduction,
        const Value& price, int agent, int sellAgent, const QList<Value>& agency)
    {
        exec("INSERT INTO property (ID, STREET, SUBURB, \"APPRAISED ON\", LISTED, SOLD, REDUCTION, SALE) VALUES (?, "
             "'MAIN ROAD', 'WEMBLEY', ?, ?, ?, ?, ?)",
            {id, appraised, listed, sold, reduction, price});
        exec("INSERT INTO agency (ID, AGENTID, SELLAID, REPID, LISTREP1, SELLREPID, SELLREP1, APPRAISEDBY1, "
             "APPRAISEDBY2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            QList<Value> {id, agent, sellAgent} + agency);
    }
    // The contract's slots VENREP, VENREP1, PURREP, PURREP1 and the commissions REP1 to REP4.
    void contract(qint64 id, const QList<Value>& slots, const QList<Value>& commissions)
    {
        exec("INSERT INTO sett (ID, VENREP, VENREP1, PURREP, PURREP1, REP1, REP2, REP3, REP4) VALUES (?, ?, ?, ?, ?, "
             "?, ?, ?, ?)",
            QList<Value> {id} + slots + commissions);
    }
    // The agency of the figures below. Jo Hart (7) appraised 1, 2 and 3 in the period and listed 1 and 2 after
    // appraising them; listed and sold 6 alone. Sam Wu (8) sold 1 on the buyer's side; listed 4, which another
    // agency sold, holding both listing slots of its contract; sold 5, which was never listed. 7 is branch 2's,
    // 8 lies before the period.
    void agency()
    {
        const Value none;
        sale(1, "2026-01-05", "2026-01-20", "2026-03-01", 500000, 480000, 0, 0, {7, none, 8, none, 7, none});
        contract(1, {7, none, 8, none}, {10000, none, none, 6000});
        sale(2, "2026-02-01", "2026-02-10", none, 300000, none, 0, 0, {none, 7, none, none, none, 7});
        sale(3, "2026-02-15", none, none, none, none, 0, 0, {none, none, none, none, 7, none});
        sale(4, none, "2025-06-01", "2026-02-01", 620000, 600000, 0, 5, {8, none, 55, none, none, none});
        contract(4, {8, 8, none, none}, {5000, none, 2500, none});
        sale(5, none, none, "2026-03-10", none, 400000, 5, 0, {none, none, 8, none, none, none});
        sale(6, none, "2026-01-01", "2026-01-31", 210000, 200000, 0, 0, {7, none, none, none, none, none});
        contract(6, {7, none, none, none}, {4000, none, none, none});
        sale(7, none, "2026-02-01", none, 350000, none, 2, 2, {20, none, none, none, none, none});
        sale(8, none, "2025-01-01", none, 100000, none, 0, 0, {7, none, none, none, none, none});
    }
    documents::ReportInput input(int branch)
    {
        documents::ReportInput in;
        in.db = s.data.get();
        in.today = QDate(2026, 5, 29);
        in.CurrentBranch = branch;
        return in;
    }
    report::Document pages(int branch)
    {
        return report::layout(sales::TManagementPerformanceReportDlg(input(branch), from, to));
    }
};

RepPerformance line(const Value& repId, const QString& rep, QList<qint64> counts, QList<qint64> amounts)
{
    RepPerformance r;
    r.REPID = repId;
    r.REP = rep;
    r.appraisals = counts[0];
    r.appraisalsConverted = counts[1];
    r.listings = counts[2];
    r.listingValue = Money::whole(amounts[0]);
    r.listingsConverted = counts[3];
    r.sales = counts[4];
    r.saleValue = Money::whole(amounts[1]);
    r.daysOnMarket = counts[5];
    r.asListing = counts[6];
    r.asSelling = counts[7];
    r.alone = counts[8];
    r.commission = Money::whole(amounts[2]);
    return r;
}

} // namespace

TEST_F(Performance, EachRepresentativesFiguresAsWorkedOutByHand)
{
    agency();
    const sales::PerformanceSummary summary = sales::performanceSummary(*s.data, 0, from, to);
    ASSERT_EQ(summary.reps.size(), 3);
    // Jo: 3 appraisals, 2 listed by her afterwards (67%); listings 1, 2 and 6 (500,000 + 300,000 + 210,000), 1 and 6
    // sold (67%); sales 1 and 6 (680,000), 40 and 30 days (35); VENREP of both (100%), alone on 6 (50%); 10,000 +
    // 4,000.
    EXPECT_EQ(summary.reps[0], line(7, "Jo Hart", {3, 67, 3, 67, 2, 35, 100, 0, 50}, {1010000, 680000, 14000}));
    // Sam: listing 4 (620,000), sold (100%); sales 1, 4 and 5 (1,480,000); 40 and 245 days, 5 never listed and left
    // out: 142.5, to the even 142; VENREP and VENREP1 of 4 count twice (2 of 3: 67%), PURREP of 1 (33%), never
    // alone; 6,000 + 5,000 + 2,500.
    EXPECT_EQ(summary.reps[1], line(8, "Sam Wu", {0, 0, 1, 100, 3, 142, 67, 33, 0}, {620000, 1480000, 13500}));
    EXPECT_EQ(summary.reps[2], line(9, "Lee Park", {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0}));
    EXPECT_EQ(summary.commission, Money::whole(27500));

    // Branch 2's own business, with its own representatives.
    const sales::PerformanceSummary branch = sales::performanceSummary(*s.data, 2, from, to);
    ASSERT_EQ(branch.reps.size(), 1);
    EXPECT_EQ(branch.reps[0], line(20, "Kim Branch", {0, 0, 1, 0, 0, 0, 0, 0, 0}, {350000, 0, 0}));
}

TEST_F(Performance, TheRowsPrintCountsAndSharesOnlyWhenNotZeroAndEveryAmountWithCents)
{
    agency();
    const report::Document d = pages(0);
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(d.texts(0),
        QStringList({"Performance Summary", "From", "01/01/2026", "To", "31/03/2026", "Appraisals", "Listings", "Sales",
            "Commissions", "Representative", "No", "Converted", "No", "Value", "Converted", "No", "Value",
            "Days on Market", "As listing", "As selling", "Full", "Total", "Jo Hart", "3", "67%", "3", "$ 1,010,000.00",
            "67%", "2", "$ 680,000.00", "35", "100%", "50%", "$ 14,000.00", "Sam Wu", "1", "$ 620,000.00", "100%", "3",
            "$ 1,480,000.00", "142", "67%", "33%", "$ 13,500.00", "Lee Park", "$ 0.00", "$ 0.00", "$ 0.00",
            "$ 27,500.00", "Management report/performance summary", "29/05/26", "Page 1"}));
}

TEST_F(Performance, ABranchWithoutRepresentativesPrintsItsHeadingsAndANilTotal)
{
    const report::Document d = pages(5);
    ASSERT_EQ(d.pageCount(), 1);
    const QStringList texts = d.texts(0);
    EXPECT_TRUE(texts.contains("Performance Summary"));
    EXPECT_TRUE(texts.contains("Days on Market"));
    EXPECT_TRUE(texts.contains("$ 0.00"));
    EXPECT_EQ(texts.last(), "Page 1");
}

TEST_F(Performance, ManyRepresentativesRunOnToMorePagesUnderTheirHeadings)
{
    for (int r = 100; r < 160; ++r)
        rep(r, 0, QStringLiteral("Rep %1").arg(r));
    const report::Document d = pages(0);
    ASSERT_GT(d.pageCount(), 1);
    const QStringList last = d.texts(d.pageCount() - 1);
    EXPECT_TRUE(last.contains("Rep 159"));
    EXPECT_TRUE(last.contains("Days on Market"));
}

} // namespace q::test
