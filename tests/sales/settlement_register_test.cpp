// The sales register: which contracts the filters keep, the totals of its parts worked out by hand over the small
// agency of sale_contracts_fixture.h, its pages, and the command's message for an empty period.
#include "contacts_diary/people/ownership.h"
#include "platform/report/preview.h"
#include "sale_contracts_fixture.h"
#include "sales/management/settlement_register.h"
#include "sales/management/settlement_register_figures.h"

#include <QApplication>

#include <functional>

namespace q::test {

namespace {

using sales::ContractFilter;
using sales::TotalsRow;

struct SettlementRegister : SaleContracts {
    QList<qint64> ids(const QDate& from, const QDate& to, const ContractFilter& filter = {})
    {
        QList<qint64> out;
        for (const sales::SaleContract& c : sales::saleContracts(*s.data, from, to, filter))
            out << c.ID;
        return out;
    }
    static TotalsRow row(qint64 count, const QList<qint64>& amounts)
    {
        TotalsRow r {count, {}};
        for (qint64 a : amounts)
            r.sums << Money::whole(a);
        return r;
    }
    // The first text item of a page that reads `text`.
    static report::Item item(const report::Document& d, int page, const QString& text)
    {
        for (const report::Item& it : d.page(page).items)
            if (it.kind == report::Item::Kind::Text && it.text == text)
                return it;
        ADD_FAILURE() << "no " << text.toStdString() << " on page " << page + 1;
        return {};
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

TEST_F(SettlementRegister, theFiltersKeepContractsByTheirSettledAndUnconditionalMarksAnEmptyMarkCountingAsSet)
{
    const QDate from(2026, 1, 1);
    const QList<std::pair<ContractFilter, QList<qint64>>> cases {
        {{}, {3, 4, 1, 2}}, // fall-over (no sale date) first, then by sale date
        {{"YES", ""}, {3, 2}}, {{"NO", ""}, {4, 1}}, {{"", "YES"}, {3}}, {{"", "NO"}, {4, 1, 2}}, {{"YES", "YES"}, {3}},
        {{"YES", "NO"}, {2}}, {{"yes", "No"}, {3, 4, 1, 2}}, // only the exact texts filter
    };
    for (const auto& [filter, expected] : cases)
        EXPECT_EQ(ids(from, May31, filter), expected)
            << filter.UnsettledOnly.toStdString() << "/" << filter.ConditionalOnly.toStdString();
    EXPECT_EQ(ids(May1, May31), QList<qint64>({3, 1, 2}));
    EXPECT_EQ(ids(QDate(2026, 6, 1), QDate(2026, 6, 30)), QList<qint64>());
}

TEST_F(SettlementRegister, aSettledSaleNamesTheSellerOfThisSaleWhicheverWayItWasSettled)
{
    const auto names = [this] {
        QStringList out;
        for (const sales::SaleContract& c : sales::saleContracts(*s.data, May1, May31, {}, sales::ContractNames::All))
            out << c.ownerName + u'/' + c.ownerMailName;
        return out;
    };
    // A settlement's two history rows as its writer stores them: the settlement wizard gives the seller's row the
    // property's ID, the purchaser window and the text import leave it empty.
    const auto settled = [this](qint64 purchaser, qint64 seller, const char* bought, qint64 price, const Value& id) {
        contacts_diary::recordPurchaseHistory(*s.data,
            {purchaser, seller, QStringLiteral("12 MAIN ROAD"), QDate::fromString(QLatin1String(bought), Qt::ISODate),
                Money::whole(price), Value(), id});
    };
    exec("INSERT INTO name (NAMEID, \"NAME 1\") VALUES (40, 'Earlier, Mary'), (60, 'Other, Seller')");
    exec("INSERT INTO mailaddr (NAMEID, FULLNAMES) VALUES (40, 'M Earlier'), (60, 'O Seller')");
    const Value wizard(qint64(1)), emptyId;
    const QString john = QStringLiteral("Smith, John/Seller 1"), pat = QStringLiteral("Buyer1, Pat/P Buyer1");
    const struct {
        const char* what;
        std::function<void()> history;
        QString named;
    } cases[] {
        {"no history: the owner is all there is", [] {}, pat},
        {"settled by the wizard", [&] { settled(151, 51, "2026-03-01", 500000, wizard); }, john},
        {"settled by the purchaser window or the text import", [&] { settled(151, 51, "2026-03-01", 500000, emptyId); },
            john},
        {"a resale after an earlier settlement by the wizard",
            [&] {
                settled(51, 40, "2019-06-01", 300000, wizard);
                settled(151, 51, "2026-03-01", 500000, emptyId);
            },
            john},
        {"only the earlier sale's rows: the owner", [&] { settled(51, 40, "2019-06-01", 300000, wizard); }, pat},
        {"another property sold the same day at the same price, written later",
            [&] {
                settled(151, 51, "2026-03-01", 500000, emptyId);
                settled(170, 60, "2026-03-01", 500000, emptyId);
            },
            john},
    };
    // Settled: John's purchaser owns 12 Main Road now.
    exec("UPDATE property SET NAMEID = PURID WHERE ID = 1");
    for (const auto& c : cases) {
        exec("DELETE FROM purchist");
        c.history();
        EXPECT_EQ(names(), (QStringList {"Brown, Amy/Seller 3", c.named, "Acme Pty Ltd/Seller 2"})) << c.what;
    }
    // The purchaser window settles a sale whose settlement date has passed without naming the purchaser in
    // PURID; the history rows still tell the seller.
    exec("DELETE FROM purchist");
    exec("UPDATE property SET PURID = NULL WHERE ID = 1");
    settled(151, 51, "2026-03-01", 500000, emptyId);
    EXPECT_EQ(names(), (QStringList {"Brown, Amy/Seller 3", john, "Acme Pty Ltd/Seller 2"}));
}

TEST_F(SettlementRegister, overallTotalsTakeAFallOverOutWholeItsSalePriceIncluded)
{
    const auto period = sales::saleContracts(*s.data, May1, May31, {});
    const sales::RegisterTotals t = sales::registerTotals(period, 8, sales::overallAmounts);
    // sale price, gross, group, group reps, conjunction, company gross, rep net, company net
    EXPECT_EQ(t.sales, row(3, {1200000, 36000, 1000, 200, 2000, 33000, 11000, 22000}));
    EXPECT_EQ(t.fallOvers, row(1, {300000, 9000, 0, 0, 0, 9000, 1500, 7500}));
    EXPECT_EQ(t.totals, row(2, {900000, 27000, 1000, 200, 2000, 24000, 9500, 14500}));

    // The year to date runs from 1 January of today's year: contract 4 joins, last year's contract 5 does not.
    EXPECT_EQ(sales::yearToDateStart(QDate(2026, 5, 29)), QDate(2026, 1, 1));
    const auto ytd = sales::saleContracts(*s.data, QDate(2026, 1, 1), May31, {});
    const sales::RegisterTotals y = sales::registerTotals(ytd, 8, sales::overallAmounts);
    EXPECT_EQ(y.sales, row(4, {1450000, 43500, 1000, 200, 4500, 38000, 13200, 26000}));
    EXPECT_EQ(y.totals, row(3, {1150000, 34500, 1000, 200, 4500, 29000, 11700, 18500}));
}

TEST_F(SettlementRegister, aRepresentativesCommissionAddsEverySlotTheyHold)
{
    const auto period = sales::saleContracts(*s.data, May1, May31, {});
    ASSERT_EQ(period.size(), 3);
    const sales::SaleContract &fellOver = period[0], &first = period[1], &second = period[2];
    // Jo holds both listing slots of contract 2: REP1 + REP3.
    EXPECT_EQ(second.listingCommission(7), Money::whole(1500));
    EXPECT_EQ(second.sellingCommission(7), Money());
    EXPECT_EQ(second.commission(9), Money::whole(2000));
    // Sam lists and sells contract 3.
    EXPECT_EQ(fellOver.commission(8), Money::whole(1500));
    EXPECT_EQ(first.commission(20), Money());
    EXPECT_EQ(sales::representativeAmounts(second, 7),
        QList<Money>(
            {Money::whole(1500), Money::whole(12000), Money::whole(9000), Money::whole(5500), Money::whole(400000)}));

    const auto sam = [](const sales::SaleContract& c) { return QList<Money> {c.commission(8)}; };
    const sales::RegisterTotals t = sales::registerTotals(period, 1, sam);
    EXPECT_EQ(t.sales, row(3, {4500}));
    EXPECT_EQ(t.fallOvers, row(1, {1500}));
    EXPECT_EQ(t.totals, row(2, {3000}));
}

TEST_F(SettlementRegister, namesCaptionsAndPageWidthsOfRepresentatives)
{
    EXPECT_EQ(sales::surname("Smith, John"), "Smith");
    EXPECT_EQ(sales::surname("Acme Pty Ltd"), "Acme Pty Ltd");
    EXPECT_EQ(sales::surname(""), "");
    EXPECT_EQ(sales::representativeCaption("Jo Hart"), "JO");
    EXPECT_EQ(sales::representativeCaption("Madonna"), "MADONNA");

    const auto sizes = [](int n) {
        QList<sales::Representative> reps;
        for (int i = 0; i < n; ++i)
            reps.append({i, QStringLiteral("Rep %1").arg(i)});
        QList<qsizetype> out;
        for (const auto& ten : sales::inTens(reps))
            out << ten.size();
        return out;
    };
    EXPECT_EQ(sizes(23), QList<qsizetype>({10, 10, 3}));
    EXPECT_EQ(sizes(20), QList<qsizetype>({10, 10}));
    EXPECT_EQ(sizes(0), QList<qsizetype>());
}

TEST_F(SettlementRegister, theRegisterPrintsItsPartsEachFromANewPageAndTheSameFiguresAtEveryLayout)
{
    const QList<report::Report> reports = sales::TCompositeSettlementReportDlg(input(), May1, May31, {});
    // The summary, the overall statement, one summary by representative and one register for each of the three.
    ASSERT_EQ(reports.size(), 6);
    const report::Document d = report::layout(reports);
    ASSERT_EQ(d.pageCount(), 6);

    const QStringList summary = d.texts(0);
    EXPECT_EQ(
        summary.mid(0, 4), QStringList({"Sales register summary -All sales", "Contracts dated", "01/05/2026", "To"}));
    // The fall-over first; names before their comma, a name without one whole; settled contracts "Completed".
    EXPECT_TRUE(summary.join('|').contains("103|40 LORD STREET BAYSWATER|25/05/2026|Brown|Buyer3|Sam Wu|Sam Wu"))
        << summary.join('|').toStdString();
    EXPECT_TRUE(
        summary.join('|').contains("101|3/12 MAIN ROAD WEMBLEY|01/03/2026|10/05/2026|Smith|Buyer1|Sam Wu|Jo Hart"))
        << summary.join('|').toStdString();
    EXPECT_TRUE(summary.join('|').contains("102|5 HAY STREET PERTH|02/04/2026|20/05/2026|Acme Pty Ltd|Buyer2|"));
    EXPECT_TRUE(summary.contains("Sale fallen over"));
    // "Completed" stands to the right of its column, "Expected" to the left.
    EXPECT_TRUE(item(d, 0, "Completed").align & Qt::AlignRight);
    EXPECT_TRUE(item(d, 0, "10/05/2026").align & Qt::AlignRight);
    EXPECT_FALSE(item(d, 0, "20/05/2026").align & Qt::AlignRight);

    const QString overall = d.texts(1).join('|');
    // The fall-overs' sale price is left out of their row, and taken out again in "Totals"; the sums in cents.
    EXPECT_TRUE(overall.contains("Period|Total sales|$ 1,200,000.00|$ 36,000.00|$ 1,000.00|$ 200.00|$ 2,000.00|"
                                 "$ 33,000.00|$ 11,000.00|$ 22,000.00|3|Fall overs|$ 9,000.00|$ 9,000.00|"
                                 "$ 1,500.00|$ 7,500.00|1|Totals|$ 900,000.00|$ 27,000.00|$ 1,000.00|$ 200.00|"
                                 "$ 2,000.00|$ 24,000.00|$ 9,500.00|$ 14,500.00|2|Year to date|Total sales|"
                                 "$ 1,450,000.00"))
        << overall.toStdString();

    const QString byRep = d.texts(2).join('|');
    EXPECT_TRUE(byRep.contains("File No|Address|JO|SAM|KIM|")) << byRep.toStdString();
    // Sam's fall-over is taken out again; a count of 0 stays empty but the Totals count is written.
    EXPECT_TRUE(byRep.contains("Period|Total sales|4,500.00|4,500.00|2,000.00|3|Fall overs|1,500.00|1|"
                               "Totals|4,500.00|3,000.00|2,000.00|2|"))
        << byRep.toStdString();

    const QString jo = d.texts(3).join('|');
    EXPECT_TRUE(jo.startsWith("Sales register by representative - Jo Hart|")) << jo.toStdString();
    EXPECT_TRUE(jo.contains("102|5 HAY STREET PERTH|$ 400,000|$ 12,000.00|$ 9,000.00|$ 1,500.00|$ 1,500.00|"
                            "$ 5,500.00"))
        << jo.toStdString();

    // Nothing is carried from one layout to the next.
    EXPECT_EQ(allTexts(report::layout(reports)), allTexts(d));
}

TEST_F(SettlementRegister, aRepresentativeWithoutSalesInThePeriodGetsATidyPageWithTheYearToDate)
{
    // Only contract 1 settles by 15 May; Kim's year holds contract 4.
    const report::Document d
        = report::layout(sales::TCompositeSettlementReportDlg(input(), May1, QDate(2026, 5, 15), {}));
    ASSERT_EQ(d.pageCount(), 6);
    const QString kim = d.texts(5).join('|');
    EXPECT_TRUE(kim.startsWith("Sales register by representative - Kim Lee|")) << kim.toStdString();
    EXPECT_TRUE(kim.contains("Period|Total sales|0|Fall overs|0|Totals|0|Year to date|Total sales|$ 250,000.00|"
                             "$ 7,500.00|$ 5,000.00|$ 1,000.00|$ 4,000.00|1|"))
        << kim.toStdString();

    // A period that ends before 1 January of this year has no year to date.
    const report::Document december
        = report::layout(sales::TCompositeSettlementReportDlg(input(), QDate(2025, 12, 1), QDate(2025, 12, 31), {}));
    ASSERT_EQ(december.pageCount(), 6);
    const QString jo = december.texts(3).join('|');
    EXPECT_TRUE(jo.contains("|Period|Total sales|$ 200,000.00|$ 6,000.00|$ 6,000.00|$ 900.00|$ 5,100.00|1|"))
        << jo.toStdString();
    EXPECT_TRUE(jo.contains("Year to date|Total sales|0|Fall overs|0|Totals|0|")) << jo.toStdString();
}

TEST_F(SettlementRegister, aSalePriceOf0IsWrittenAnEmptyOneIsNotAndNoFallOverRowSumsTheSalePrice)
{
    exec("UPDATE property SET SALE = NULL WHERE ID = 1");
    exec("UPDATE property SET SALE = 0 WHERE ID = 2");
    const report::Document d = report::layout(sales::TCompositeSettlementReportDlg(input(), May1, May31, {}));
    ASSERT_EQ(d.pageCount(), 6);
    const QString overall = d.texts(1).join('|');
    EXPECT_TRUE(overall.contains("101|3/12 MAIN ROAD WEMBLEY|$ 15,000.00|")) << overall.toStdString();
    EXPECT_TRUE(overall.contains("102|5 HAY STREET PERTH|$ 0|$ 12,000.00|")) << overall.toStdString();
    EXPECT_TRUE(overall.contains("Total sales|$ 300,000.00|$ 36,000.00|")) << overall.toStdString();
    EXPECT_TRUE(overall.contains("Fall overs|$ 9,000.00|")) << overall.toStdString();
    // Sam's register: the fall-over alone has a sale price, so the totals have none.
    const QString sam = d.texts(4).join('|');
    EXPECT_TRUE(sam.contains("Period|Total sales|$ 300,000.00|$ 24,000.00|$ 24,000.00|$ 4,500.00|$ 16,500.00|2|"
                             "Fall overs|$ 9,000.00|$ 9,000.00|$ 1,500.00|$ 7,500.00|1|"
                             "Totals|$ 15,000.00|$ 15,000.00|$ 3,000.00|$ 9,000.00|1|"))
        << sam.toStdString();
}

TEST_F(SettlementRegister, largeAmountsAndTheirTotalsFitTheirColumns)
{
    largeAmounts();
    const report::Document d
        = report::layout(sales::TCompositeSettlementReportDlg(input(), QDate(2026, 1, 1), May31, {}));
    ASSERT_EQ(d.pageCount(), 6);
    expectNothingClipped(d);
    // Every slot now holds a representative of the branch: Jo two, Sam seven and Kim six, of which the fall-over
    // holds three of Sam's and one of Kim's.
    EXPECT_TRUE(d.texts(2).join('|').contains("|Total sales|197,530.86|691,358.01|592,592.58|4|"
                                              "Fall overs|296,296.29|98,765.43|1|Totals|197,530.86|395,061.72|"
                                              "493,827.15|3|"))
        << d.texts(2).join('|').toStdString();
}

TEST_F(SettlementRegister, aPeriodWithoutContractsSaysSoAndPreviewsNothing)
{
    open();
    sales::showSettlementRegister(w->context(), QDate(2026, 6, 1), QDate(2026, 6, 30), {});
    EXPECT_EQ(prompts.texts(), QStringList({"There were no settlements due or occuring in this period"}));
    EXPECT_EQ(previews(), 0);
    sales::showSettlementRegister(w->context(), May1, May31, {});
    EXPECT_EQ(previews(), 1);
}

} // namespace q::test
