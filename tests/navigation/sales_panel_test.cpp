// The Sales panel: every find is the sales of the period as it stands with conditions of its own; the agency and
// salesperson finds; the commercial leases; and the sales list that a closed search gives way to.
#include "foundation/text/strings.h"
#include "period_panels_fixture.h"

using namespace q;
using namespace q::mainwindow;
using foundation::PadLeft;

namespace {

constexpr int Find = 0, SoldBy = 5;

struct SalesPanel : test::PeriodPanelsFixture {
    // A sale some days ago, with the agency row's fields given.
    void sale(int id, const QString& street, int daysAgo, const FieldValues& agency = {}, const QString& number = "1")
    {
        row("property",
            {{"ID", id}, {"NAMEID", id + 100}, {"STREET", street}, {"NUMBER", PadLeft(number, 10)},
                {"SUBURB", "WEMBLEY"}, {"SALE", 500000}, {"SOLD", today.addDays(-daysAgo)}});
        FieldValues g {{"ID", id}};
        g.append(agency);
        row("agency", g);
    }
    void open()
    {
        test::PeriodPanelsFixture::open();
        panel(panel::Sales);
    }
    void find(int item) { click(panel::Sales, Find, item); }
    QList<qint64> shown() { return listed(ListKind::Properties); }
    QString caption() { return test::NavigationFixture::caption(CentrePanel::Properties); }
};

} // namespace

TEST_F(SalesPanel, FindsNarrowTheSalesOfThePeriodAsItStands)
{
    sale(1, "Smith Street", 3);
    sale(2, "SMITH ROAD", 40, {}, "12");
    sale(3, "Smith Street", 200); // before the three months
    sale(4, "Hay Street", 10);
    open();
    ASSERT_EQ(shown(), (QList<qint64> {4, 2, 1}));

    prompts.inputs = {QString("Smith")};
    find(5);
    EXPECT_EQ(shown(), (QList<qint64> {2, 1}));
    EXPECT_EQ(caption(), "Street -Smith - Past Three Months");
    prompts.inputs = {QString("12 smith")};
    find(1);
    EXPECT_EQ(shown(), QList<qint64> {2});
    EXPECT_EQ(caption(), "Address -" + PadLeft("12", 10) + " - Past Three Months");

    // The period bar's week holds for the next find.
    press("SevenDays");
    prompts.inputs = {QString("Smith")};
    find(5);
    EXPECT_EQ(shown(), QList<qint64> {1});
    EXPECT_EQ(caption(), "Street -Smith - Past Week");

    // Each find its own message when it lists nothing.
    prompts.inputs = {QString("Nowhere")};
    find(5);
    EXPECT_EQ(lastMessage(), "No sales found in this street");
    prompts.inputs = {QString("12 Smith")};
    find(1);
    EXPECT_EQ(lastMessage(), "No sales found at this address");
    pickList("mysuburbs.txt", {"Floreat"});
    tick({"Floreat"});
    find(6);
    EXPECT_EQ(lastMessage(), "Suburb -Floreat NOT found");
    EXPECT_EQ(lists().countText(), "");
}

TEST_F(SalesPanel, AStreetThatReadsLikeAPeriodIsNoPeriod)
{
    sale(1, "Old Between Road", 3);
    sale(2, "Hay Street", 3);
    open();
    prompts.inputs = {QString("Old Between")};
    find(5);
    EXPECT_EQ(caption(), "Street -Old Between - Past Three Months");
    prompts.inputs = {QString("Hay")};
    find(5);
    EXPECT_EQ(caption(), "Street -Hay - Past Three Months");

    prompts.inputs = {QString("Old Between")};
    find(5);
    press("SevenDays");
    EXPECT_EQ(caption(), "Street -Old Between - Past Week");
    period(today.addDays(-4), today);
    press("Period");
    EXPECT_EQ(caption(),
        "Street -Old Between Between " + today.addDays(-4).toString("dd/MM/yyyy") + " and "
            + today.toString("dd/MM/yyyy"));
    EXPECT_EQ(shown(), QList<qint64> {1});
}

TEST_F(SalesPanel, OurSalesAndEachSalespersonsNameTheirPlaceOnTheAgencyRow)
{
    rep(3, 0, "ANNE SELLER");
    sale(1, "A ST", 5, {{"SELLAID", 0}, {"AGENTID", 4}});
    sale(2, "B ST", 5, {{"SELLAGENT1", 0}, {"AGENTID", 4}, {"SELLREP1", 3}});
    sale(3, "C ST", 5, {{"AGENTID", 0}});
    sale(4, "D ST", 5, {{"AGENTID", 4}, {"LISTAGENT1", 0}, {"SELLREPID", 3}});
    sale(5, "E ST", 5, {{"AGENTID", 4}, {"REPID", 3}}); // another agency's sale
    sale(6, "F ST", 100, {{"AGENTID", 0}, {"REPID", 3}}); // before the period
    open();
    find(4);
    EXPECT_EQ(shown(), (QList<qint64> {1, 2, 3, 4}));
    EXPECT_EQ(caption(), "Our sales - Past Three Months");
    click(panel::Sales, SoldBy, 0);
    EXPECT_EQ(shown(), (QList<qint64> {2, 4}));
    EXPECT_EQ(caption(), "Anne Seller - Past Three Months");

    press("Today");
    find(4);
    EXPECT_EQ(lastMessage(), "Our sales NOT found");
}

TEST_F(SalesPanel, CommercialLeasesAreThoseLeasedInThePeriodSoldOrNot)
{
    sale(1, "A ST", 5);
    row("property", {{"ID", 2}, {"STREET", "B ST"}});
    row("property", {{"ID", 3}, {"STREET", "C ST"}});
    row("cidetal", {{"ID", 1}, {"RENTED", today.addDays(-20)}});
    row("cidetal", {{"ID", 2}, {"RENTED", today.addDays(-2)}});
    row("cidetal", {{"ID", 3}, {"RENTED", today.addYears(-1)}});
    open();
    find(2);
    EXPECT_EQ(shown(), (QList<qint64> {1, 2}));
    EXPECT_EQ(caption(), "Commercial leases - Past Three Months");
    press("Today");
    find(2);
    EXPECT_EQ(lastMessage(), "No leased proerties found");
}

TEST_F(SalesPanel, AClickAfterASearchShowsTheSalesOfThePeriodAgain)
{
    sale(1, "A ST", 5);
    sale(2, "B ST", 50);
    open();
    press("OneMonth");
    // What a search leaves: its own list, "Your search", and its window open.
    lists().show({ListKind::Properties, db::Select("P.*").from("PROPERTY P").where("P.ID = 2"), "Your search"});
    auto* search = new QWidget(w.get());
    w->setSearchWindow(search);
    action("TBback")->setEnabled(true);
    showMatchedBuyers(); // and a match view in front of it all

    prompts.dialogs["inspectionDlg"] = [](QDialog*) {};
    click(panel::Sales, 1, 0); // the activity register
    EXPECT_EQ(w->searchWindow(), nullptr);
    EXPECT_FALSE(action("TBback")->isEnabled());
    EXPECT_EQ(shown(), QList<qint64> {1});
    EXPECT_EQ(caption(), "Sales");
    EXPECT_EQ(lists().countText(), "1 Records");
    EXPECT_EQ(lists().kind(), ListKind::Properties);
    EXPECT_EQ(w->frontPanel(), CentrePanel::Properties);
    EXPECT_FALSE(barShown("MatchBuyersToolBar"));
    EXPECT_TRUE(barShown("FunctionToolBar"));
    EXPECT_TRUE(action("OneMonth")->isChecked());

    // The register takes the period off the caption.
    press("SevenDays");
    ASSERT_EQ(caption(), "Sales - Past Week");
    click(panel::Sales, 1, 0);
    EXPECT_EQ(caption(), "Sales");
}
