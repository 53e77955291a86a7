#include "charts/chart_fixture.h"
#include "platform/db/database.h"
#include "sales/management/management_charts.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

#include <algorithm>
#include <gtest/gtest.h>

using namespace q;
using namespace q::sales;
using namespace q::test;
using documents::ChartInput;

namespace {

struct ManagementCharts : ChartFixture {
    void SetUp() override { open(); }
    mainwindow::MainContext& c() { return w->context(); }
    db::Database& db() { return *s.data; }

    void settlement(int id, const QDate& day, const Value& commission)
    {
        add("sett", {{"ID", id}, {"SETTLEMENT", day}, {"COMPANYN", commission}});
    }
    void expense(int aid, const QDate& day, const Value& cost)
    {
        add("expenditure", {{"AID", aid}, {"DATE PUBLISHED", day}, {"ADDCOST", cost}});
    }
    // A listing of the agency with a price reduction set, in Floreat unless the fields say otherwise.
    void listing(int id, int agent, Fields fields)
    {
        for (const auto& [name, value] : Fields {{"REDUCTION", 1000}, {"SUBURB", "FLOREAT"}})
            if (std::ranges::none_of(fields, [&](const auto& f) { return qstrcmp(f.first, name) == 0; }))
                fields.append({name, value});
        property(id, fields);
        add("agency", {{"ID", id}, {"AGENTID", agent}});
    }
    void agencies()
    {
        add("agents", {{"AGENTID", 3}, {"AGENT", "Own Realty"}});
        add("agents", {{"AGENTID", 1}, {"AGENT", "Coast Agents"}});
        add("agents", {{"AGENTID", 2}, {"AGENT", "Bay Realty"}});
    }

    QList<QList<QStringList>> shown;
    void watch(const QString& window)
    {
        prompts.dialogs[window] = [this](QDialog* d) {
            auto* chart = qobject_cast<documents::ChartWindow*>(d);
            QList<QStringList> charts;
            for (int k = 0; chart && k < chart->chartCount(); ++k)
                charts.append(told(chart->chart(k)));
            shown.append(charts);
            d->accept();
        };
    }
};

MonthAmount at(int x, const char* amount)
{
    return {x, Money::parse(QString::fromLatin1(amount))};
}

TEST_F(ManagementCharts, theFinancialYearRunsFromJulyToJuneAndNamesItsMonths)
{
    const struct {
        QDate today, first, last;
        const char *july, *june;
    } cases[] = {
        {QDate(2009, 6, 30), QDate(2008, 7, 1), QDate(2009, 6, 30), "July 08", "June 09"},
        {QDate(2009, 7, 1), QDate(2009, 7, 1), QDate(2010, 6, 30), "July 09", "June 10"},
        {QDate(2000, 1, 15), QDate(1999, 7, 1), QDate(2000, 6, 30), "July 99", "June 00"},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(financialYear(k.today), std::pair(k.first, k.last)) << k.today.toString().toStdString();
        const IncomeExpense f = incomeExpense(db(), {}, k.today);
        ASSERT_EQ(f.months.size(), 12);
        EXPECT_EQ(f.months.first(), QString::fromLatin1(k.july));
        EXPECT_EQ(f.months.at(6).left(8), u"January ");
        EXPECT_EQ(f.months.last(), QString::fromLatin1(k.june));
    }
}

TEST_F(ManagementCharts, incomeIsReceivedOrPendingByMonthAndProfitNeedsBothAmounts)
{
    // Today 10 March 2012: the year runs from July 2011 to June 2012, February has 29 days.
    settlement(1, QDate(2011, 9, 30), Money::parse("1000.50"));
    settlement(2, QDate(2011, 10, 1), 2000);
    settlement(3, QDate(2012, 2, 29), 300);
    settlement(4, QDate(2012, 3, 25), 400); // later this month: received already
    settlement(5, QDate(2012, 4, 1), 5000);
    settlement(6, QDate(2011, 11, 15), Value()); // no commission
    settlement(7, QDate(2011, 6, 30), 9999); // before the period
    settlement(8, QDate(2012, 6, 30), 100); // the period's last day
    expense(1, QDate(2011, 9, 10), 200);
    expense(2, QDate(2011, 12, 5), 150);
    expense(3, QDate(2012, 2, 1), 700);
    expense(4, QDate(2012, 7, 1), 50); // after the year
    expense(5, QDate(2011, 8, 1), Value());

    QList<std::pair<int, int>> steps;
    const IncomeExpense f = incomeExpense(db(), {.ReportFrom = QDate(2011, 7, 1), .ReportTo = QDate(2012, 6, 30)},
        QDate(2012, 3, 10), [&](int done, int count) {
            steps.append({done, count});
        });
    EXPECT_EQ(f.settlements, 7);
    EXPECT_EQ(f.received, (QList {at(2, "1000.50"), at(3, "2000"), at(7, "300"), at(8, "400")}));
    EXPECT_EQ(f.pending, (QList {at(9, "5000"), at(11, "100")}));
    EXPECT_EQ(f.expenditure, (QList {at(2, "200"), at(5, "150"), at(7, "700")}));
    EXPECT_EQ(f.grossProfit, (QList {at(2, "800.50"), at(7, "-400")}));
    EXPECT_EQ(f.highestIncome, Money::whole(5000));
    EXPECT_EQ(steps.last(), std::pair(2, 2));

    // A period the wrong way round holds nothing, and nothing is divided.
    const IncomeExpense none
        = incomeExpense(db(), {.ReportFrom = QDate(2012, 6, 30), .ReportTo = QDate(2011, 7, 1)}, QDate(2012, 3, 10));
    EXPECT_EQ(none.settlements, 0);
    EXPECT_TRUE(none.received.isEmpty() && none.pending.isEmpty() && none.grossProfit.isEmpty());
    EXPECT_EQ(none.expenditure.size(), 3); // the expenses are the year's
    EXPECT_EQ(none.highestIncome, Money());
}

TEST_F(ManagementCharts, anAgencyNeedsTwoSalesAndASaleWithoutExpectedPriceHasNoDifference)
{
    agencies();
    const QDate from(2026, 1, 1), to(2026, 3, 31);
    listing(1, 1, {{"LISTED", from}, {"SOLD", QDate(2026, 1, 31)}, {"SALE", 100000}, {"PRICEHIGH", 97000}});
    listing(2, 1, {{"LISTED", QDate(2026, 2, 1)}, {"SOLD", QDate(2026, 2, 11)}, {"SALE", 100000}, {"LIST", 96500}});
    listing(3, 1, {{"LISTED", QDate(2026, 2, 10)}, {"SOLD", QDate(2026, 3, 1)}, {"SALE", 200000}, {"LIST", 0}});
    listing(4, 1,
        {{"LISTED", from}, {"SOLD", QDate(2026, 2, 1)}, {"SALE", 1}, {"PRICEHIGH", 1}, {"CLASS", "Withdrawn - owner"}});
    listing(5, 1, {{"LISTED", from}, {"SOLD", QDate(2026, 2, 1)}, {"SALE", 1}, {"PRICEHIGH", 1}, {"REDUCTION", 0}});
    listing(6, 1, {{"LISTED", from}, {"SOLD", QDate(2026, 2, 1)}, {"SALE", 0}});
    listing(7, 1, {{"LISTED", QDate(2025, 12, 31)}, {"SOLD", QDate(2026, 2, 1)}, {"SALE", 1}, {"PRICEHIGH", 1}});
    listing(8, 2, {{"LISTED", from}, {"SOLD", QDate(2026, 1, 2)}, {"SALE", 100000}, {"PRICEHIGH", 90000}});
    listing(
        9, 2, {{"LISTED", from}, {"SOLD", QDate(2026, 1, 2)}, {"SALE", 100000}, {"SUBURB", "CITY BEACH"}, {"LIST", 1}});
    listing(10, 3, {{"LISTED", from}, {"SOLD", QDate(2026, 1, 6)}, {"SALE", 100000}, {"PRICEHIGH", 110000}});
    listing(11, 3, {{"LISTED", to}, {"SOLD", QDate(2026, 4, 6)}, {"SALE", 200000}, {"PRICEHIGH", 230000}});
    // Sold before it was listed (a mistyped date): out of the averages, as a sale without SOLD is.
    listing(12, 1, {{"LISTED", to}, {"SOLD", from}, {"SALE", 100000}, {"PRICEHIGH", 100000}});
    listing(13, 2, {{"LISTED", to}, {"SOLD", QDate(2026, 3, 30)}, {"SALE", 100000}, {"PRICEHIGH", 100000}});

    const CompanyPerformance f
        = companyPerformance(db(), {.ChartSuburbs = "Floreat", .ReportFrom = from, .ReportTo = to});
    EXPECT_EQ(f.listings, 9); // 1, 2, 3, 6, 8, 10, 11, 12 and 13
    // Coast: days (30 + 10 + 19) / 3; differences 3 and 3.5, the latter rounded to 4, then 3.5 to 4; sale 3 has
    // no expected price. Own Realty: -10 and -15 make -12.5, rounded to -12. Bay Realty has one sale here, and
    // one that could not have happened.
    EXPECT_EQ(f.agencies, (QList<AgencyPerformance> {{"Coast Agents", 20, 4}, {"Own Realty", 6, -12}}));
    EXPECT_EQ(f.highest, 4);
    EXPECT_EQ(f.lowest, -24);

    const CompanyPerformance none = companyPerformance(db(), {.ReportFrom = to, .ReportTo = from});
    EXPECT_EQ(none.listings, 0);
    EXPECT_TRUE(none.agencies.isEmpty());
    EXPECT_EQ(std::pair(none.lowest, none.highest), std::pair(qint64(0), qint64(0)));
}

TEST_F(ManagementCharts, ratiosRoundHalvesToTheEvenNeighbour)
{
    const struct {
        qint64 n, d, rounded;
    } cases[] = {{7, 2, 4}, {5, 2, 2}, {-5, 2, -2}, {-7, 2, -4}, {5, -2, -2}, {2, 3, 1}, {1, 3, 0}, {9, 0, 0}};
    for (const auto& k : cases)
        EXPECT_EQ(roundedRatio(k.n, k.d), k.rounded) << k.n << '/' << k.d;
}

TEST_F(ManagementCharts, theIncomeWindowDrawsBothChartsUpToTheHighestIncomeAndCopiesWithoutAName)
{
    IncomeExpense f;
    f.settlements = 3;
    for (int m = 0; m < 12; ++m)
        f.months.append(QStringLiteral("M%1").arg(m));
    f.received = {at(0, "3000"), at(1, "999.60")}; // drawn in whole dollars
    f.expenditure = {at(0, "1000"), at(2, "4500")};
    f.grossProfit = {at(0, "2000")};
    f.pending = {at(11, "3500")};
    f.highestIncome = Money::whole(3500);
    TChartIncomeexpenseDlg window(c(), f);
    ASSERT_EQ(window.chartCount(), 2);
    const QString months = f.months.join(u'|');
    EXPECT_EQ(told(window.chart(0)),
        (QStringList {"title Income and Expenses", "bottom Months: " + months, "left Value 0-6000",
            "right Profitability 0-6000", "bars Commission received: 3000 1000 0 0 0 0 0 0 0 0 0 0 #ff0000",
            "bars Expenditure: 1000 0 4500 0 0 0 0 0 0 0 0 0 #ffff00",
            "bars Gross profit: 2000 0 0 0 0 0 0 0 0 0 0 0 #8080ff"}));
    EXPECT_EQ(told(window.chart(1)),
        (QStringList {"title Outstanding commissions", "bottom Months: " + months, "left Value 0-6000",
            "right Profitability 0-6000", "bars Commissions pending: 0 0 0 0 0 0 0 0 0 0 0 3500 #0000ff"}));
    EXPECT_TRUE(qobject_cast<QBarSeries*>(window.chart(1)->series().first())->isLabelsVisible());

    window.show();
    const QString out = root.path("printed.pdf");
    prompts.dialogs[QStringLiteral("PrintDialog")] = [&](QDialog* d) {
        QPrinter* printer = static_cast<QPrintDialog*>(d)->printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(out);
        d->done(QDialog::Accepted);
    };
    window.findChild<QAction*>(QStringLiteral("Print1"))->trigger();
    QFile printed(out);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_EQ(
        QString::fromLatin1(printed.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 2);

    QGuiApplication::clipboard()->clear();
    window.Export1Click();
    EXPECT_TRUE(prompts.initials.isEmpty()); // no name asked
    EXPECT_FALSE(QDir(root.path("charts")).exists() && !QDir(root.path("charts")).isEmpty());
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasImage());
}

TEST_F(ManagementCharts, thePerformanceWindowPairsItsBarsOnTwoAxesAndDrawsNothingTidily)
{
    TChartCompanyPerformanceDlg window(c(), {5, {{"Coast Agents", 20, 4}, {"Own Realty", 6, -12}}, -24, 4});
    const QString right = QStringLiteral("right % Difference between expected & achieved value ");
    EXPECT_EQ(told(window.chart()),
        (QStringList {"title Performance measures", "bottom: Coast Agents|Own Realty", "left Days 0-20",
            right + "-24-4", "bars Days on the market: 20 6 #ff0000", "bars : 0 0 #ff0000", "bars : 0 0 #808080",
            "bars Expected verses achieved: 4 -12 #808080"}));
    EXPECT_EQ(window.chart()->axes(Qt::Horizontal).first()->labelsAngle(), -90);
    window.show();
    QStringList legend;
    for (QLegendMarker* marker : window.chart()->legend()->markers())
        if (marker->isVisible())
            legend.append(marker->label());
    EXPECT_EQ(legend, (QStringList {"Days on the market", "Expected verses achieved"}));

    EXPECT_EQ(told(TChartCompanyPerformanceDlg(c(), {}).chart()),
        (QStringList {"title Performance measures", "bottom:  ", "left Days 0-1", right + "0-1",
            "bars Days on the market: #ff0000", "bars : #ff0000", "bars : #808080",
            "bars Expected verses achieved: #808080"}));
}

TEST_F(ManagementCharts, theChartsOpenOverThePeriodOrSayItHoldsNothing)
{
    // Today is 29 May 2026: the year from July 2025.
    settlement(1, QDate(2026, 5, 10), 1000);
    settlement(2, QDate(2026, 6, 5), 2500);
    agencies();
    listing(1, 1, {{"LISTED", QDate(2026, 1, 5)}, {"SOLD", QDate(2026, 1, 15)}, {"SALE", 100}, {"LIST", 90}});
    listing(2, 1, {{"LISTED", QDate(2026, 1, 5)}, {"SOLD", QDate(2026, 1, 25)}, {"SALE", 100}, {"LIST", 110}});
    watch(QStringLiteral("ChartIncomeexpenseDlg"));
    watch(QStringLiteral("ChartCompanyPerformanceDlg"));
    const ChartInput year {.ReportFrom = QDate(2025, 7, 1), .ReportTo = QDate(2026, 6, 30)};
    openIncomeExpense(c(), year);
    openCompanyPerformance(c(), year);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0][0].contains("bars Commission received: 0 0 0 0 0 0 0 0 0 0 1000 0 #ff0000"));
    EXPECT_TRUE(shown[0][1].contains("bars Commissions pending: 0 0 0 0 0 0 0 0 0 0 0 2500 #0000ff"));
    EXPECT_TRUE(shown[1][0].contains("bars Days on the market: 15 #ff0000"));
    EXPECT_TRUE(shown[1][0].contains("bars Expected verses achieved: 0 #808080"));
    EXPECT_TRUE(prompts.messages.isEmpty());

    shown.clear();
    const ChartInput empty {.ReportFrom = QDate(2024, 7, 1), .ReportTo = QDate(2025, 6, 30)};
    openIncomeExpense(c(), empty);
    openCompanyPerformance(c(), empty);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(prompts.texts(),
        (QStringList {"There were no settlements in this period", "There were no listings in the period"}));
}

} // namespace
