// The Appraisals panel: each find narrows the appraisal list of the period by one condition, replacing the last
// find's, and keeps a salesperson's restriction to their own appraisals.
#include "foundation/text/strings.h"
#include "period_panels_fixture.h"

using namespace q;
using namespace q::mainwindow;
using foundation::PadLeft;

namespace {

constexpr int Find = 0, AppraisedBy = 3;

struct AppraisalsPanel : test::PeriodPanelsFixture {
    void appraisal(int id, const QString& street, const Value& appraisedOn, const Value& listed, int first,
        const Value& second = {}, const QString& suburb = "WEMBLEY")
    {
        row("property",
            {{"ID", id}, {"NAMEID", id + 100}, {"STREET", street}, {"NUMBER", PadLeft("1", 10)}, {"SUBURB", suburb},
                {"APPRAISED ON", appraisedOn}, {"LISTED", listed}});
        row("appras", {{"ID", id}, {"SUGGEST LIST", 400000}});
        row("agency", {{"ID", id}, {"APPRAISEDBY1", first}, {"APPRAISEDBY2", second}});
    }
    void open()
    {
        test::PeriodPanelsFixture::open();
        panel(panel::Appraisals);
    }
    void find(int item) { click(panel::Appraisals, Find, item); }
    QList<qint64> shown() { return listed(ListKind::Appraisals); }
    QString caption() { return test::NavigationFixture::caption(CentrePanel::Appraisals); }
};

} // namespace

TEST_F(AppraisalsPanel, EachFindReplacesTheLastOnesCondition)
{
    const QDate appraised = today.addDays(-10);
    appraisal(1, "Smith Street", appraised, {}, 3);
    appraisal(2, "Smith Road", appraised, appraised.addDays(-1), 3, {}, "FLOREAT");
    appraisal(3, "Hay Street", appraised, appraised, 4);
    appraisal(4, "Smith Lane", today.addYears(-2), {}, 4);
    pickList("mysuburbs.txt", {"Wembley", "Floreat"});
    open();
    ASSERT_EQ(shown(), (QList<qint64> {3, 4, 2, 1}));

    // Not listed, or listed before the appraisal; one listed on the day is listed.
    find(2);
    EXPECT_EQ(shown(), (QList<qint64> {4, 2, 1}));
    EXPECT_EQ(caption(), "Appraised and not listed for sale");
    prompts.inputs = {QString("Smith")};
    find(4);
    EXPECT_EQ(shown(), (QList<qint64> {4, 2, 1}));
    tick({"Floreat"});
    find(5);
    EXPECT_EQ(shown(), QList<qint64> {2}); // the suburb alone: the street find is gone
    EXPECT_EQ(caption(), "Suburb - Floreat");

    // Within the period bar's window.
    press("OneMonth");
    prompts.inputs = {QString("1 Smith")};
    find(1);
    EXPECT_EQ(shown(), (QList<qint64> {2, 1}));
    EXPECT_EQ(caption(), "Address - " + PadLeft("1", 10) + " - Past Month");
    prompts.inputs = {QString("2 Smith")};
    find(1);
    EXPECT_EQ(lastMessage(), "No appraisals found");
    EXPECT_EQ(lists().countText(), "");
}

TEST_F(AppraisalsPanel, AFindKeepsTheOrderTheUserGaveTheList)
{
    rep(3, 0, "ANNE APPRAISER");
    appraisal(1, "A ST", today.addDays(-30), {}, 3);
    appraisal(2, "B ST", today.addDays(-10), {}, 3);
    appraisal(3, "C ST", today.addDays(-20), {}, 3);
    appraisal(4, "D ST", today.addDays(-5), today, 3);
    open();
    const QList<SortColumn> byStreet = lists().sortColumns(ListKind::Appraisals);

    // Newest appraisal first ("Appraised on"), then each find narrows the list in that order.
    lists().sortBy(ListKind::Appraisals, 6, false);
    lists().sortBy(ListKind::Appraisals, 6, false);
    const QList<SortColumn> newestFirst {SortColumn {6, true}};
    ASSERT_EQ(lists().sortColumns(ListKind::Appraisals), newestFirst);
    ASSERT_EQ(shown(), (QList<qint64> {4, 2, 3, 1}));
    find(2);
    EXPECT_EQ(shown(), (QList<qint64> {2, 3, 1}));
    EXPECT_EQ(lists().sortColumns(ListKind::Appraisals), newestFirst);
    prompts.inputs = {QString("")};
    find(4);
    EXPECT_EQ(shown(), (QList<qint64> {4, 2, 3, 1}));
    click(panel::Appraisals, AppraisedBy, 0);
    EXPECT_EQ(shown(), (QList<qint64> {4, 2, 3, 1}));
    EXPECT_EQ(lists().sortColumns(ListKind::Appraisals), newestFirst);

    // "All appraisals" is the default list again, in street order.
    find(0);
    EXPECT_EQ(shown(), (QList<qint64> {1, 2, 3, 4}));
    EXPECT_EQ(lists().sortColumns(ListKind::Appraisals), byStreet);
    find(2);
    EXPECT_EQ(shown(), (QList<qint64> {1, 2, 3}));
}

TEST_F(AppraisalsPanel, ASalespersonSeesTheirOwnAppraisalsOnly)
{
    rep(3, 0, "ANNE APPRAISER");
    rep(4, 0, "BOB VALUER");
    const QDate appraised = today.addDays(-10);
    appraisal(1, "A ST", appraised, {}, 3, 4);
    appraisal(2, "B ST", appraised, {}, 4, 3); // Anne second appraiser only
    appraisal(3, "C ST", appraised, {}, 4);
    appraisal(4, "D ST", appraised, {}, 3);

    open();
    click(panel::Appraisals, AppraisedBy, 1);
    EXPECT_EQ(shown(), (QList<qint64> {1, 2, 3}));
    EXPECT_EQ(caption(), "Bob Valuer");

    asUser("ANNE", 3);
    open();
    ASSERT_EQ(items(panel::Appraisals, AppraisedBy), QStringList {"Anne Appraiser"});
    EXPECT_EQ(shown(), (QList<qint64> {1, 2, 4}));
    prompts.inputs = {QString("")};
    find(4);
    EXPECT_EQ(shown(), (QList<qint64> {1, 2, 4}));
    click(panel::Appraisals, AppraisedBy, 0);
    EXPECT_EQ(shown(), (QList<qint64> {1, 2, 4}));
}
