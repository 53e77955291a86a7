// The match and enquiry items of the panels in the window: the views they open, the lists they make current, the
// data files written first, their returns, and what a click without a current record or without a match leaves.
#include "foundation/text/strings.h"
#include "mainwindow/lists/tag_set.h"
#include "navigation/panels/people_finds.h"
#include "navigation_fixture.h"
#include "platform/base/textfile.h"

#include <QDir>

using namespace q;
using namespace q::mainwindow;

namespace {

struct MatchItems : test::NavigationFixture {
    MatchItems()
    {
        // A listing in Wembley with its owner; two buyers who want Wembley, one whose budget is too low.
        exec("INSERT INTO property (ID, NAMEID, STREET, NUMBER, SUBURB, REDUCTION, LISTED, STYLE, BED, PROPTYPE) "
             "VALUES (1, 100, 'HAY STREET', '        12', 'WEMBLEY', 350000, '2026-01-05', 'Brick', '3', "
             "'Residential')");
        exec("INSERT INTO name (NAMEID, ID, \"NAME 1\") VALUES (100, 1, 'OWNER, OLIVE')");
        buyer(10, 11, "SMITH, ANN", 300000, 400000, "Wembley");
        buyer(20, 21, "LEE, KIM", 100000, 200000, "Wembley");
        exec("INSERT INTO appras (ID, \"SUGGEST LIST\") VALUES (1, 150000)");
        exec("INSERT INTO agency (ID) VALUES (1)");
        exec("UPDATE property SET \"APPRAISED ON\" = '2026-02-01' WHERE ID = 1");
        open();
    }
    // A buyer with a placeholder property of their own.
    void buyer(int nameId, int id, const char* name1, int low, int high, const char* suburbs)
    {
        exec("INSERT INTO property (ID, NAMEID, STREET) VALUES (?, ?, NULL)", {id, nameId});
        exec("INSERT INTO name (NAMEID, ID, \"NAME 1\", EMAIL) VALUES (?, ?, ?, ?)",
            {nameId, id, name1, QString(QString::fromLatin1(name1).left(3).toLower() + "@mail.example")});
        exec(
            "INSERT INTO buyer (NAMEID, BUDGETLOW, BUDGET, SUBURBS) VALUES (?, ?, ?, ?)", {nameId, low, high, suburbs});
    }
    QStringList programFile(const char* name) { return readTextLinesIfAny(QDir(program.path()).filePath(name)); }
};

} // namespace

TEST_F(MatchItems, BuyersForAListingOpenTheMatchedBuyersViewAndItsCloseGoesBack)
{
    panel(panel::Listings);
    ASSERT_EQ(listed(ListKind::Properties), (QList<qint64> {1}));
    click(panel::Listings, 1, 0);

    EXPECT_EQ(listed(ListKind::Contacts), (QList<qint64> {10}));
    EXPECT_EQ(caption(CentrePanel::Contacts), "Buyers for 12 HAY STREET");
    EXPECT_EQ(w->frontPanel(), CentrePanel::Contacts);
    EXPECT_TRUE(barShown("MatchBuyersToolBar"));
    EXPECT_FALSE(barShown("FunctionToolBar"));
    EXPECT_EQ(lists().kind(), ListKind::Contacts);
    EXPECT_EQ(lists().navigator(Navigator::MatchedBuyers), &data().QueryBuyers);
    EXPECT_EQ(data().NameTable.value("NAMEID").toInteger(), 10); // the records follow the buyer
    EXPECT_EQ(lists().countText(), "1 Records");
    // The report file of the listing was written first, with its companions.
    EXPECT_EQ(programFile("report.dat").size(), 2);
    EXPECT_TRUE(QFile::exists(QDir(program.path()).filePath("report.csv")));

    w->AdvPanel0Close();
    EXPECT_EQ(w->frontPanel(), CentrePanel::Properties);
    EXPECT_EQ(lists().kind(), ListKind::Properties);
    EXPECT_EQ(data().propertyTable.value("ID").toInteger(), 1);
    EXPECT_FALSE(barShown("MatchBuyersToolBar"));
}

TEST_F(MatchItems, NoMatchLeavesTheListCurrentAndAnEmptyListIsRefused)
{
    exec("UPDATE property SET REDUCTION = 900000 WHERE ID = 1");
    panel(panel::Listings);
    click(panel::Listings, 1, 0);
    EXPECT_EQ(lastMessage(), "No buyers could be found for this property.");
    EXPECT_EQ(lists().kind(), ListKind::Properties);
    EXPECT_EQ(data().propertyTable.value("ID").toInteger(), 1);
    EXPECT_EQ(lists().countText(), "");
    EXPECT_EQ(programFile("report.dat").size(), 2); // written all the same

    click(panel::Listings, 1, 1);
    EXPECT_EQ(lastMessage(), "No tenants could be found for this property.");
    click(panel::Listings, 0, 4);
    EXPECT_EQ(lastMessage(), "No buyers are interested in this property.");

    lists().show({ListKind::Properties, db::Select("P.ID").from("PROPERTY P").where("P.ID = 0"), "None"});
    click(panel::Listings, 1, 0);
    EXPECT_EQ(lastMessage(), "You must select a property first");
}

TEST_F(MatchItems, AnAppraisalsMatchReturnsToTheAppraisals)
{
    panel(panel::Appraisals);
    ASSERT_EQ(listed(ListKind::Appraisals), (QList<qint64> {1}));
    click(panel::Appraisals, 1, 0); // by the suggested list price
    EXPECT_EQ(listed(ListKind::Contacts), (QList<qint64> {20}));
    EXPECT_EQ(caption(CentrePanel::Contacts), "Buyers for the appraised property at 12 HAY STREET");

    exec("INSERT INTO whosawwhat (HSW, ID, NID) VALUES (1, 1, 20), (2, 1, 10)");
    click(panel::Appraisals, 0, 3);
    EXPECT_EQ(listed(ListKind::Contacts), (QList<qint64> {20, 10}));
    EXPECT_EQ(caption(CentrePanel::Contacts), "Buyers who have viewed 12 HAY STREET");
    w->AdvPanel0Close();
    EXPECT_EQ(w->frontPanel(), CentrePanel::Appraisals);
    EXPECT_EQ(lists().kind(), ListKind::Appraisals);
    EXPECT_EQ(lists().countText(), "1 Records");
}

TEST_F(MatchItems, ABuyersMatchShowsTheFittingPropertiesWithTheBuyersRecordWritten)
{
    panel(panel::Buyers);
    ASSERT_EQ(listed(ListKind::Contacts), (QList<qint64> {20, 10}));
    data().QueryBuyers.last(); // Smith
    click(panel::Buyers, 1, 2);
    EXPECT_EQ(listed(ListKind::Properties), (QList<qint64> {1}));
    EXPECT_EQ(caption(CentrePanel::Properties), "Properties matching the requirements of Ann Smith");
    EXPECT_TRUE(barShown("MatchPropertyToolBar"));
    EXPECT_EQ(lists().kind(), ListKind::Properties);
    EXPECT_EQ(lists().navigator(Navigator::MatchedProperties), &data().QueryProperty);
    EXPECT_EQ(data().propertyTable.value("ID").toInteger(), 1);
    EXPECT_EQ(data().NameTable.value("NAMEID").toInteger(), 100); // the owner of the listing under the cursor
    const QStringList merge = programFile("merge.dat");
    ASSERT_EQ(merge.size(), 2);
    EXPECT_TRUE(merge[1].contains("SMITH, ANN")) << merge[1].toStdString();
    // The budget find's price window opens with the range the match used.
    EXPECT_EQ(navigation::keptPriceRange().PriceRangeHigh,
        s.data->scalar("SELECT BUDGET FROM buyer WHERE NAMEID = 10").toFloat());

    // A second match made from within the view binds its own list: the enquiries of the buyer.
    exec("INSERT INTO whosawwhat (HSW, ID, NID) VALUES (1, 1, 10)");
    w->AdvPanel1Close();
    EXPECT_EQ(lists().kind(), ListKind::Contacts);
    data().QueryBuyers.last();
    click(panel::Buyers, 0, 6);
    EXPECT_EQ(listed(ListKind::Properties), (QList<qint64> {1}));
    EXPECT_EQ(caption(CentrePanel::Properties), "Properties of interest to Ann Smith");
    EXPECT_EQ(data().propertyTable.value("ID").toInteger(), 1);

    // Lee's budget fits no listing; the buyer list stays current.
    w->AdvPanel1Close();
    data().QueryBuyers.first();
    click(panel::Buyers, 1, 2);
    EXPECT_EQ(lastMessage(), "No properties could be found for this buyer.");
    EXPECT_EQ(lists().kind(), ListKind::Contacts);
    EXPECT_EQ(data().NameTable.value("NAMEID").toInteger(), 20);
    // ... but the appraisal's suggested price does.
    click(panel::Buyers, 1, 0);
    EXPECT_EQ(listed(ListKind::Appraisals), (QList<qint64> {1}));
    EXPECT_EQ(caption(CentrePanel::Appraisals), "Appraisals matching the requirements of Kim Lee");
    EXPECT_EQ(lists().kind(), ListKind::Appraisals);
    w->AdvPanel6Close();
    EXPECT_EQ(lists().kind(), ListKind::Contacts);
    EXPECT_EQ(w->frontPanel(), CentrePanel::Contacts);
}

TEST_F(MatchItems, ABuyersMatchStartsAndEndsAsEveryClickOfThePanelDoes)
{
    panel(panel::Buyers);
    const QString buyers = caption(CentrePanel::Contacts);
    w->tags().tag(ListKind::Contacts, 20);
    w->setSearchWindow(new QWidget(w.get()));
    data().QueryBuyers.last(); // Smith
    click(panel::Buyers, 1, 2);
    ASSERT_TRUE(barShown("MatchPropertyToolBar"));
    EXPECT_TRUE(w->tags().isEmpty());
    EXPECT_EQ(w->searchWindow(), nullptr);
    EXPECT_EQ(caption(CentrePanel::Contacts), buyers);

    // The buyer list keeps its own statement as the base of the letter filter.
    w->AdvPanel1Close();
    lists().filterByLetters(ListKind::Contacts, "S");
    EXPECT_EQ(listed(ListKind::Contacts), QList<qint64> {10});
}
