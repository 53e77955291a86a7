#include "documents/reports/listing_reports.h"
#include "documents/reports/report_rows.h"
#include "documents/reports/report_rules.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/lists/tag_set.h"
#include "report_fixture.h"

#include <QAction>

#include <gtest/gtest.h>

using namespace q;
using namespace q::test;
using q::report::operator""_mm;

namespace {

struct PrintMenu : ReportFixture {
    PrintMenu()
    {
        exec("UPDATE agentid SET AGENT = 'Harbour Realty' WHERE AGENTID = 0");
        exec("INSERT INTO agents (AGENTID, AGENT, PHONE) VALUES (4, 'Coast Agents', '9381 1111')");
        exec("INSERT INTO reps (REPID, AGENTID, REP, PHONE) VALUES (7, 4, 'Jo Hart', '0400 111 222')");
    }
    void listing(int id, const QString& unit, const QString& number, const QString& street, const Value& low = {},
        const Value& high = {}, const Value& repId = 7)
    {
        exec("INSERT INTO property (ID, UNIT, NUMBER, STREET, SUBURB, STYLE, BED, BATH, STUDY, POOL, \"LAND AREA\", "
             "LIST, REDUCTION, PRICELOW, PRICEHIGH, LISTED) VALUES (?, ?, ?, ?, 'WEMBLEY WA 6014', 'Villa', '3', '2', "
             "1, 1, '450', 500000, 480000, ?, ?, '2026-03-02')",
            {id, unit, number, street, low, high});
        exec("INSERT INTO agency (ID, AGENTID, REPID) VALUES (?, 4, ?)", {id, repId});
    }
};

} // namespace

TEST_F(PrintMenu, theSharedRulesReadTheStoredForms)
{
    listing(1, "        12", "         3", "Main Road", 450000, 520000);
    listing(2, {}, "        41", "Hay Street", 400000, {}, 99); // a lower limit alone; a representative gone
    const report::Rows rows = documents::propertyReportRows(*s.data, {2, 1},
        documents::addressFields + documents::featureFields + documents::priceFields + QStringList {"rep.REP"});
    report::Report r("Rules", report::portrait,
        {report::column("Address", 60_mm, [](const report::Row& p) { return Value(documents::pictureAddress(p)); }),
            report::column("Code", 30_mm, [](const report::Row& p) { return Value(documents::featureCode(p)); }),
            report::column("Price", 50_mm,
                [](const report::Row& p) {
                    return Value(documents::priceOrRange(p, documents::currentPrice(p), true));
                }),
            report::column("Rep", 30_mm, "rep.REP")});
    r.rows(rows);
    // In the order of the keys; the suburb without its state and postcode; no range without both limits; a
    // representative who is gone prints nothing, not the row before's.
    EXPECT_EQ(report::layout(r).texts(0),
        QStringList({"Rules", "Address", "Code", "Price", "Rep", "41 HAY STREET, WEMBLEY", "  SP   ", "$480,000",
            "12/3 MAIN ROAD, WEMBLEY", "  SP   ", "$450,000 - $520,000", "Jo Hart"}));

    EXPECT_THROW(documents::propertyReportRows(*s.data, {1}, {"nowhere.FIELD"}), Error);
}

TEST_F(PrintMenu, aLongListIsPrintedOnlyWhenThePersonAgreesAndTagsPrintAlone)
{
    for (int id = 1; id <= 101; ++id)
        listing(id, {}, QString::number(id), "Hay Street");
    open();
    showProperties();
    QAction* simple = nullptr;
    for (QAction* a : w->commands().actionsOf("ReportClick"))
        if (a->text() == "Simple one line report")
            simple = a;
    ASSERT_NE(simple, nullptr);
    ASSERT_TRUE(simple->isEnabled());

    prompts.answers = {ui::Answer::No};
    simple->trigger();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, "You are about to print 101 records. Do you want to do this?");
    EXPECT_TRUE(previews().isEmpty());

    prompts.answers = {ui::Answer::Yes};
    simple->trigger();
    ASSERT_EQ(previews().size(), 1);
    report::TSimplePreviewDlg* whole = previews()[0];

    // The listing reports print a long list without asking.
    prompts.messages.clear();
    for (QAction* a : w->commands().actionsOf("lr1Click"))
        if (a->text() == "&Listing book")
            a->trigger();
    EXPECT_TRUE(prompts.messages.isEmpty());
    ASSERT_EQ(previews().size(), 2);
    for (report::TSimplePreviewDlg* p : previews())
        if (p != whole)
            delete p;
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(allTexts(whole->document()).count("Villa"), 101);

    // Three tagged rows print alone, in the order they were tagged, without a question; the list keeps its rows.
    w->tags().tag(mainwindow::ListKind::Properties, 30);
    w->tags().tag(mainwindow::ListKind::Properties, 5);
    w->tags().tag(mainwindow::ListKind::Properties, 77);
    prompts.messages.clear();
    simple->trigger();
    EXPECT_TRUE(prompts.messages.isEmpty());
    ASSERT_EQ(previews().size(), 2);
    const QStringList texts = allTexts((previews()[0] == whole ? previews()[1] : previews()[0])->document());
    EXPECT_EQ(texts.count("Villa"), 3);
    // The street numbers as stored, each in its own cell.
    EXPECT_LT(texts.indexOf("30"), texts.indexOf("5"));
    EXPECT_LT(texts.indexOf("5"), texts.indexOf("77"));
    EXPECT_EQ(lists().navigator()->recordCount(), 101);
}
