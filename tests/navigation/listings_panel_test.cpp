// The Listings panel: what counts as a listing for the default list and for the finds, the finds that start
// again over all dates, those that work on the list shown, the period finds, and what a find leaves behind.
#include "foundation/text/strings.h"
#include "navigation/panels/period_lists.h"
#include "period_panels_fixture.h"

using namespace q;
using namespace q::mainwindow;
using foundation::PadLeft;

namespace {

constexpr int Find = 0, ListedBy = 5;

struct ListingsPanel : test::PeriodPanelsFixture {
    // A listing of the own agency: priced, listed last month, unsold.
    void listing(int id, const QString& street, FieldValues more = {}, int agent = 0)
    {
        FieldValues f {{"ID", id}, {"NAMEID", id + 100}, {"STREET", street}, {"NUMBER", PadLeft("1", 10)},
            {"SUBURB", "WEMBLEY"}, {"REDUCTION", 300000}, {"LISTED", today.addMonths(-1)}};
        for (const auto& [name, value] : more) {
            const auto same = [&](const auto& field) { return field.first == name; };
            f.erase(std::remove_if(f.begin(), f.end(), same), f.end());
            f.append({name, value});
        }
        row("property", f);
        row("agency", {{"ID", id}, {"AGENTID", agent}});
    }
    void open()
    {
        test::PeriodPanelsFixture::open();
        panel(panel::Listings);
    }
    void find(int item) { click(panel::Listings, Find, item); }
    QList<qint64> shown() { return listed(ListKind::Properties); }
    QString caption() { return test::NavigationFixture::caption(CentrePanel::Properties); }
};

} // namespace

// The finds that work on the list shown know the default list by its parts.
TEST(ListingLists, TheDefaultListInItsPartsIsTheDefaultList)
{
    const ReportPeriod period {
        QDateTime(QDate(1926, 5, 29), QTime(10, 30)), QDateTime(QDate(2026, 5, 29), QTime(10, 30))};
    EXPECT_EQ(navigation::defaultListing(period).statement(), listingsStatement(period));
    EXPECT_TRUE(navigation::listingOf(listingsStatement(period).orderBy("P.SUBURB"), std::nullopt));
}

TEST_F(ListingsPanel, TheDefaultListAndTheFindsEachTakeTheirOwnListings)
{
    listing(1, "A ST");
    listing(2, "B ST", {{"REDUCTION", {}}, {"CLASS", "auction"}});
    listing(3, "C ST", {{"REDUCTION", {}}, {"CLASS", "Auction Saturday"}}); // a class compared whole
    listing(4, "D ST", {{"REDUCTION", {}}, {"CLASS", "EOI"}}); // the finds' listing only
    listing(5, "E ST", {{"CLASS", "Withdrawn from sale"}});
    listing(6, "F ST", {{"CLASS", "Under Offer"}});
    listing(7, "G ST", {{"SALE", 310000}});
    listing(8, "H ST", {{"LISTED", {}}}); // never within a period
    listing(9, "I ST", {{"SUBURB", {}}});
    listing(10, "J ST", {}, 4); // another agency's
    listing(11, "K ST", {}, 4);
    exec("UPDATE agency SET LISTAGENT1 = 0 WHERE ID = 11"); // listed with the own agency
    open();
    EXPECT_EQ(shown(), (QList<qint64> {1, 2, 9, 10, 11}));
    EXPECT_EQ(caption(), "Listings");

    prompts.inputs = {QString("")};
    find(9); // every street
    EXPECT_EQ(shown(), (QList<qint64> {1, 2, 4, 9, 10, 11}));
    EXPECT_EQ(caption(), "Street - ");

    find(7);
    EXPECT_EQ(shown(), (QList<qint64> {1, 2, 4, 11}));
    EXPECT_EQ(caption(), "Our listings");
    find(8);
    EXPECT_EQ(shown(), (QList<qint64> {1, 2, 4, 5, 9, 11}));
    EXPECT_EQ(caption(), "Our listings including those withdrawn from sale");
}

TEST_F(ListingsPanel, AddressStreetAndSuburbFindOverAllDatesAndASortKeepsTheirConditions)
{
    listing(1, "Smith Street", {{"UNIT", PadLeft("5", 10)}, {"NUMBER", PadLeft("12", 10)}});
    listing(2, "SMITH STREET", {{"NUMBER", PadLeft("12", 10)}, {"LISTED", today.addYears(-30)}});
    listing(3, "smith street", {{"NUMBER", PadLeft("14", 10)}, {"SUBURB", "WEMBLEY DOWNS"}});
    listing(4, "Blacksmith Road", {{"NUMBER", PadLeft("12", 10)}, {"SUBURB", "FLOREAT PARK"}});
    pickList("mysuburbs.txt", {"Wembley", "Floreat"});
    open();

    // The period bar's week ends where a find starts again over all dates, and the bar says so.
    press("SevenDays");
    EXPECT_EQ(caption(), "Listings - Past Week");
    prompts.inputs = {QString("5/12 Smith")};
    find(1);
    EXPECT_EQ(shown(), QList<qint64> {1});
    EXPECT_EQ(caption(), "Address - " + PadLeft("12", 10));
    EXPECT_TRUE(action("AllDates")->isChecked());
    EXPECT_EQ(c().period.ReportFrom, clock.now().addYears(-100));

    // Sorted by any column, the list keeps its number and unit.
    lists().sortBy(ListKind::Properties, 5, false);
    EXPECT_EQ(shown(), QList<qint64> {1});
    prompts.inputs = {QString("12 Smith")};
    find(1);
    EXPECT_EQ(shown(), (QList<qint64> {2, 1}));
    lists().sortBy(ListKind::Properties, 3, false);
    lists().sortBy(ListKind::Properties, 3, false);
    QList<qint64> sorted = shown();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (QList<qint64> {1, 2}));

    // No blank: told, and asked once more; the second entry is taken as it is.
    prompts.inputs = {QString("12Smith"), QString("12Smith")};
    find(1);
    EXPECT_TRUE(prompts.texts().contains("You must enter a space between the number and name"));
    EXPECT_EQ(lastMessage(), "Address - " + QString(10, u' ') + " NOT found");
    EXPECT_EQ(lists().countText(), "");

    prompts.inputs = {QString("Smith")};
    find(9);
    EXPECT_EQ(shown(), (QList<qint64> {2, 1, 3})); // lower, upper or as typed: not Blacksmith
    tick({"Wembley"});
    find(10);
    EXPECT_EQ(shown(), (QList<qint64> {2, 1})); // WEMBLEY whole
    EXPECT_EQ(caption(), "Suburb - Wembley");
    tick({"Floreat"});
    find(10);
    EXPECT_EQ(shown(), QList<qint64> {4});

    // A cancel lists nothing and leaves the list as it was.
    prompts.inputs = {std::nullopt};
    find(9);
    tick({});
    find(10);
    EXPECT_EQ(shown(), QList<qint64> {4});
    EXPECT_EQ(caption(), "Suburb - Floreat");
}

TEST_F(ListingsPanel, WhatIsTypedOrChosenIsOnlySearchedFor)
{
    listing(1, "O'Brien Street");
    listing(2, "Hay Street", {{"SUBURB", "ST JOHN'S WOOD"}});
    pickList("mysuburbs.txt", {"x' OR 'a'='a", "St John's"});
    open();
    for (const char* typed : {"x' OR 1=1 --", "\" OR \"\"=\"", "%", "P.STREET"}) {
        prompts.inputs = {QString::fromLatin1(typed)};
        find(9);
        EXPECT_TRUE(shown().isEmpty()) << typed;
        prompts.inputs = {QString("1 ") + QString::fromLatin1(typed)};
        find(1);
        EXPECT_TRUE(shown().isEmpty()) << typed;
    }
    prompts.inputs = {QString("1 O'B")};
    find(1);
    EXPECT_EQ(shown(), QList<qint64> {1});
    tick({"x' OR 'a'='a"});
    find(10);
    EXPECT_TRUE(shown().isEmpty());
    tick({"St John's"});
    find(10);
    EXPECT_EQ(shown(), QList<qint64> {2});
}

TEST_F(ListingsPanel, TheSalespeopleAndCommercialLeasesKeepAListingListAndStartAfreshAfterAnother)
{
    rep(3, 0, "ANNE LISTER");
    rep(4, 0, "BOB SELLER");
    listing(1, "A ST");
    listing(2, "B ST", {{"LISTED", today.addDays(-3)}});
    listing(3, "C ST", {{"LISTED", today.addDays(-2)}, {"REDUCTION", {}}, {"CLASS", "TENDER"}});
    exec("UPDATE agency SET REPID = 3 WHERE ID IN (1, 3)");
    exec("UPDATE agency SET LISTREP1 = 3, REPID = 4 WHERE ID = 2");
    row("property", {{"ID", 5}, {"STREET", "E ST"}, {"LISTED", today.addDays(-1)}}); // no listing
    row("agency", {{"ID", 5}, {"AGENTID", 0}, {"REPID", 3}});
    row("cidetal", {{"ID", 1}, {"MARKETRENT", 500}});
    row("cidetal", {{"ID", 2}, {"MARKETRENT", 700}});
    row("cidetal", {{"ID", 5}, {"MARKETRENT", 900}});
    row("farm", {{"ID", 5}, {"AUCTIONDATE", today.addDays(3)}});
    open();
    ASSERT_EQ(items(panel::Listings, ListedBy), (QStringList {"Anne Lister", "Bob Seller"}));

    // On the default list, within the period bar's week, however it is sorted.
    press("SevenDays");
    lists().sortBy(ListKind::Properties, 2, false);
    click(panel::Listings, ListedBy, 0);
    EXPECT_EQ(shown(), QList<qint64> {2}); // 1 is not of the week; 3 is no listing of the default list
    EXPECT_EQ(caption(), "Anne Lister - Past Week");
    find(3);
    EXPECT_EQ(shown(), (QList<qint64> {2, 5})); // the week's LISTED window kept, whatever the property is
    EXPECT_EQ(caption(), "Commercial for Lease - Past Week");

    // After a list of another kind, they start from the base list with the period as it stands: the auction
    // window's dates as the LISTED window, and no auction condition.
    period(today.addDays(-3), today.addDays(7));
    find(2);
    ASSERT_EQ(shown(), QList<qint64> {5});
    click(panel::Listings, ListedBy, 0);
    EXPECT_EQ(shown(), (QList<qint64> {2, 3}));
    find(6);
    find(3);
    EXPECT_EQ(shown(), (QList<qint64> {2, 5}));
    lists().show({ListKind::Properties, db::Select("P.*").from("PROPERTY P").where("P.ID = 5"), "Your search"});
    click(panel::Listings, ListedBy, 1);
    EXPECT_EQ(shown(), QList<qint64> {2});

    // A salesperson with no listing there.
    rep(6, 0, "CAROL NONE");
    panel(panel::Sales);
    panel(panel::Listings);
    click(panel::Listings, ListedBy, 2);
    EXPECT_EQ(lastMessage(), "Carol None NOT found");
}

TEST_F(ListingsPanel, AuctionsHomeOpensAndExpiriesOverAChosenPeriod)
{
    listing(1, "A ST", {{"SUBURB", "WEMBLEY"}});
    listing(2, "B ST", {{"SUBURB", "FLOREAT"}, {"HOMEOPENDATE", today.addDays(2)}});
    listing(3, "C ST", {{"SUBURB", "FLOREAT"}, {"HOMEOPENDATE", today.addDays(20)}});
    row("farm", {{"ID", 1}, {"AUCTIONDATE", today.addDays(5)}, {"AUCTIONTIME", "10:00"}});
    row("farm", {{"ID", 2}, {"AUCTIONDATE", today.addDays(5)}, {"AUCTIONTIME", "09:00"}});
    row("farm", {{"ID", 3}, {"AUCTIONDATE", today.addDays(-20)}});
    exec("UPDATE agency SET \"LISTING EXPIRE\" = ? WHERE ID = 1", {today.addDays(6)});
    exec("UPDATE agency SET \"LISTING EXPIRE\" = ? WHERE ID = 3", {today.addDays(30)});
    open();

    period(today, today.addDays(7));
    find(2);
    EXPECT_EQ(shown(), (QList<qint64> {2, 1})); // by suburb, auction day and time
    EXPECT_EQ(caption(), "Auctions");
    EXPECT_TRUE(action("Period")->isChecked());
    press("OneMonth"); // the period bar moves the auction window
    EXPECT_EQ(shown(), QList<qint64> {3});
    EXPECT_EQ(caption(), "Auctions - Past Month");

    period(today, today.addDays(7));
    find(6);
    EXPECT_EQ(shown(), QList<qint64> {2});
    EXPECT_EQ(caption(), "Home opens");

    period(today, today.addDays(7));
    find(5);
    EXPECT_EQ(shown(), QList<qint64> {1});
    EXPECT_EQ(caption(), "Expired or expiring listings");

    // A cancelled auction or home-open window still sets the report period; a cancelled expiry window does not.
    const QDate from = today.addDays(-40), to = today.addDays(-30);
    period(from, to, false);
    find(2);
    EXPECT_EQ(c().period.ReportFrom.date(), from);
    EXPECT_EQ(shown(), QList<qint64> {1});
    period(today.addDays(1), today.addDays(2), false);
    find(5);
    EXPECT_EQ(c().period.ReportTo.date(), to);
}

TEST_F(ListingsPanel, AFindInAMatchViewShowsItsListAndTheRecordsFollowIt)
{
    listing(1, "A ST");
    listing(2, "B ST");
    person(102, "SMITH, JO");
    person(300, "JONES, ANN");
    open();
    showMatchedBuyers();
    ASSERT_EQ(lists().kind(), ListKind::Contacts);

    prompts.inputs = {QString("B")};
    find(9);
    EXPECT_EQ(lists().kind(), ListKind::Properties);
    EXPECT_EQ(w->frontPanel(), CentrePanel::Properties);
    EXPECT_EQ(currentPropertyId(), 2);
    EXPECT_EQ(data().NameTable.value("NAMEID").toInteger(), 102);
    EXPECT_FALSE(barShown("MatchBuyersToolBar"));
    EXPECT_TRUE(barShown("FunctionToolBar"));
    EXPECT_TRUE(barShown("PeriodToolBar"));

    // Also when the find lists nothing.
    showMatchedBuyers();
    prompts.inputs = {QString("Z")};
    find(9);
    EXPECT_EQ(lists().kind(), ListKind::Properties);
    EXPECT_EQ(w->frontPanel(), CentrePanel::Properties);
    EXPECT_EQ(caption(), "Street - Z");
}
