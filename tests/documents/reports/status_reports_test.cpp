#include "documents/reports/status_reports.h"
#include "page_checks.h"
#include "report_fixture.h"

#include <QAction>

#include <gtest/gtest.h>

using namespace q;
using namespace q::test;

namespace {

struct StatusReports : ReportFixture {
    StatusReports() { exec("INSERT INTO reps (REPID, AGENTID, REP) VALUES (7, 0, 'Jo Hart')"); }
    void listing(int id, const QString& type, const Value& low, const Value& high, const Value& listed = "2026-03-02")
    {
        exec("INSERT INTO property (ID, UNIT, NUMBER, STREET, SUBURB, CLASS, LIST, REDUCTION, PRICELOW, PRICEHIGH, "
             "LISTED, REDUCED) VALUES (?, '        12', '         3', 'Main Road', 'WEMBLEY WA 6014', ?, 500000, "
             "480000, ?, ?, ?, '2026-04-10')",
            {id, type, low, high, listed});
        exec("INSERT INTO agency (ID, REPID, \"LISTING EXPIRE\") VALUES (?, 7, '2026-09-02')", {id});
    }
    void spent(int aid, int id, double cost, double pledge)
    {
        exec("INSERT INTO expenditure (AID, ID, ADDCOST, PLEDGE) VALUES (?, ?, ?, ?)", {aid, id, cost, pledge});
    }
    QStringList texts(report::Report (*report)(const documents::ReportInput&), const QList<qint64>& keys)
    {
        const report::Document d = report::layout(report(input(keys)));
        expectOnPaper(d);
        return d.isEmpty() ? QStringList() : d.texts(0);
    }
};

} // namespace

TEST_F(StatusReports, aListingsLineHoldsItsDatesPricesMarketingAndDaysOnTheMarket)
{
    listing(1, "For Sale", 450000, 520000);
    spent(1, 1, 150.50, 400);
    spent(2, 1, 200, 600);
    spent(3, 2, 99, 0); // another listing's
    const report::Document d = report::layout(documents::TListingStatusReportDlg(input({1})));
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(d.page(0).orientation, QPageLayout::Landscape);
    expectOnPaper(d);
    EXPECT_EQ(d.texts(0),
        QStringList({"Listing Status - 29 May 2026", "Address", "Rep", "Listed", "Expires", "Current price", "Original",
            "P/C", "$Adv", "$Auth", "Days", "1", "12/3 MAIN ROAD", "WEMBLEY WA 6014", "Jo Hart", "02/03/26", "02/09/26",
            "$450,000 - $520,000", "$500,000", "10/04/26", "$350.50", "$1,000.00", "88", "Printed on  29/05/26",
            "Page 1"}));
}

TEST_F(StatusReports, theCurrentPriceFollowsTheClassAndAListingWithoutSpendingOrDatePrintsThoseEmpty)
{
    struct Case {
        const char* type;
        Value low, high;
        const char* price;
    };
    const Case cases[] = {
        {"Auction", 450000, 520000, "Auction"},
        {"auction", {}, {}, "Auction"},
        {"Expressions of Interest", 450000, 520000, "EOI"},
        {"For Sale", 450000, 520000, "$450,000 - $520,000"},
        {"For Sale", {}, {}, "$480,000"},
        // A lower limit alone is no range (it would end in a price of 0): the current price.
        {"For Sale", 450000, {}, "$480,000"},
    };
    int id = 0;
    for (const Case& c : cases) {
        listing(++id, c.type, c.low, c.high, Value());
        const QStringList line = texts(documents::TListingStatusReportDlg, {id}).mid(11);
        EXPECT_EQ(line,
            QStringList({"1", "12/3 MAIN ROAD", "WEMBLEY WA 6014", "Jo Hart", "02/09/26", c.price, "$500,000",
                "10/04/26", "Printed on  29/05/26", "Page 1"}))
            << c.type << " " << c.low.debugText().toStdString();
    }
    // The lines are numbered in list order.
    const QStringList all = texts(documents::TListingStatusReportDlg, {3, 1, 2});
    EXPECT_EQ(all.indexOf("2"), all.indexOf("EOI") + 3);
}

TEST_F(StatusReports, anAppraisalsLineHoldsTheAppraiserTheDateAndTheEstimatedValue)
{
    exec("INSERT INTO property (ID, NUMBER, STREET, \"APPRAISED ON\") VALUES (5, '5', 'Hay Street', '2026-04-20'), "
         "(6, '7', 'Hay Street', '2026-04-21')");
    exec("INSERT INTO agency (ID, APPRAISEDBY1) VALUES (5, 7), (6, 99)"); // 99: a representative who has gone
    exec("INSERT INTO appras (ID, \"SUGGEST SALE\") VALUES (5, 610000)");
    EXPECT_EQ(texts(documents::TAppraisalStatusReportDlg, {5, 6}),
        QStringList(
            {"Appraisal Status - 29 May 2026", "Address", "Rep", "Appraised", "Estimated sale value", "5 HAY STREET",
                "Jo Hart", "20/04/26", "$ 610,000", "7 HAY STREET", "21/04/26", "Printed on  29/05/26", "Page 1"}));

    // An empty list prints nothing.
    EXPECT_TRUE(texts(documents::TAppraisalStatusReportDlg, {}).isEmpty());
    EXPECT_TRUE(texts(documents::TListingStatusReportDlg, {}).isEmpty());
}

TEST_F(StatusReports, theEntriesOfTheListingAndAppraisalMenusPrintThem)
{
    listing(1, "For Sale", {}, {});
    open();
    showProperties();
    const std::tuple<const char*, const char*, const char*> entries[]
        = {{"lr1Click", "Listin&g status", "Listing Status - 29 May 2026"},
            {"appreportClick", "Appraisal status", "Appraisal Status - 29 May 2026"}};
    for (const auto& [handler, caption, title] : entries) {
        QAction* entry = nullptr;
        for (QAction* a : w->commands().actionsOf(QLatin1String(handler)))
            if (a->text() == QLatin1String(caption))
                entry = a;
        ASSERT_NE(entry, nullptr) << caption;
        ASSERT_TRUE(entry->isEnabled()) << caption;
        entry->trigger();
        ASSERT_EQ(previews().size(), 1) << caption;
        EXPECT_EQ(previews()[0]->document().texts(0).value(0), QLatin1String(title));
        delete previews()[0];
    }
}
