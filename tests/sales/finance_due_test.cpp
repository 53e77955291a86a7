// The finance-due report: which contracts it lists, its month bands, and the command's message for an empty
// period.
#include "documents/reports/report_input.h"
#include "platform/report/preview.h"
#include "sales/management/finance_due.h"
#include "sales_fixture.h"

#include <QApplication>

namespace q::test {

namespace {

struct FinanceDue : SalesFixture {
    FinanceDue()
    {
        exec("INSERT INTO reps (REPID, AGENTID, REP) VALUES (7, 0, 'Jo Hart'), (8, 0, 'Sam Wu')");
        house(1, "        12", "MAIN ROAD", "WEMBLEY WA 6014", 10);
        exec("UPDATE property SET UNIT = '         3' WHERE ID = 1");
        house(2, "         5", "Café Straße", "PERTH", 20); // case changes touch ASCII letters only
        house(3, "        40", "Lord Street", "BAYSWATER", 30);
        for (qint64 id : {4, 5, 6})
            house(id, "         1", "Zed Street", "PERTH", id * 10);
    }
    void contract(qint64 id, const Value& finance, const Value& settlement, const Value& settled,
        const Value& venrep = 7, const Value& purrep = 8)
    {
        exec("INSERT INTO sett (ID, \"FINANCE DATE\", \"FINANCE AMOUNT\", \"FINANCE SOURCE\", SETTLEMENT, SETTDONE, "
             "VENREP, PURREP) VALUES (?, ?, 350000, 'Westpac', ?, ?, ?, ?)",
            {id, finance, settlement, settled, venrep, purrep});
    }
    documents::ReportInput input()
    {
        documents::ReportInput in;
        in.db = s.data.get();
        in.today = QDate(2026, 5, 29);
        return in;
    }
    QStringList texts(const QDate& from, const QDate& to)
    {
        const report::Document d = report::layout(sales::TMonthlyFinDueReportDlg(input(), from, to));
        return d.isEmpty() ? QStringList() : d.texts(0);
    }
    int previews() const
    {
        int n = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            n += widget->inherits("q::report::TSimplePreviewDlg") && widget->isVisible() ? 1 : 0;
        return n;
    }
};

} // namespace

TEST_F(FinanceDue, listsUnsettledFinanceOfThePeriodInBandsOfTheSettlementsYearAndMonth)
{
    contract(1, "2026-05-04", "2026-06-20", false);
    contract(2, "2026-05-10", "2025-06-15", false, 99, Value()); // same month, another year; no such representatives
    contract(3, "2026-05-12", Value(), false); // no settlement date
    contract(4, "2026-05-13", "2026-07-01", true); // settled
    contract(5, "2026-05-14", "2026-07-01", Value()); // an empty SETTDONE counts as settled
    contract(6, "2026-06-01", "2026-07-01", false); // finance after the period
    contract(9, "2026-05-20", "2026-07-02", false); // its property is gone
    EXPECT_EQ(texts(QDate(2026, 5, 1), QDate(2026, 5, 31)),
        QStringList({"Finance particulars for unsettled properties", "From", "01/05/2026", "To", "31/05/2026",
            "Date due", "Amount", "Source", "List rep", "Selling rep", "June 2026", "3/12 MAIN ROAD WEMBLEY",
            "04/05/2026", "350000.00", "Westpac", "Jo Hart", "Sam Wu", "June 2025", "5 CAFé STRAßE PERTH", "10/05/2026",
            "350000.00", "Westpac", "40 LORD STREET BAYSWATER", "12/05/2026", "350000.00", "Westpac", "Jo Hart",
            "Sam Wu", "July 2026", "20/05/2026", "350000.00", "Westpac", "Jo Hart", "Sam Wu",
            "Contract report/Finance due report", "29/05/2026", "Page 1"}));
}

TEST_F(FinanceDue, monthCaptionsNameTheMonthAndYearAndNothingForNoDate)
{
    EXPECT_EQ(sales::settlementMonthCaption(QDate(2026, 1, 31)), "January 2026");
    EXPECT_EQ(sales::settlementMonthCaption(QDate(1999, 12, 1)), "December 1999");
    EXPECT_EQ(sales::settlementMonthCaption(QDate()), "");
}

TEST_F(FinanceDue, aPeriodWithoutFinanceDueSaysSoAndPreviewsNothing)
{
    open();
    contract(1, "2026-05-04", "2026-06-20", false);
    const QList<std::pair<QDate, QDate>> periods {
        {QDate(2026, 6, 1), QDate(2026, 6, 30)}, {QDate(2026, 5, 31), QDate(2026, 5, 1)}, {QDate(), QDate()}};
    for (const auto& [from, to] : periods) {
        prompts.messages.clear();
        sales::showFinanceDue(w->context(), from, to);
        EXPECT_EQ(prompts.texts(), QStringList({"There are no outstanding finance requirements in this period"}))
            << from.toString().toStdString();
        EXPECT_EQ(previews(), 0);
    }
    sales::showFinanceDue(w->context(), QDate(2026, 5, 1), QDate(2026, 5, 31));
    EXPECT_EQ(previews(), 1);
}

} // namespace q::test
