// The listing, appraisal, title and client sheets: expiry reminders, settlement, home opens, commission, the
// appraisal history, titles, categories, buyer needs and the purchase history.
#include "mainwindow/pages/rules/sheet_actions.h"
#include "mainwindow/rules/rules_fixture.h"

using namespace q;
using namespace q::mainwindow;

namespace {

struct SheetActions : test::RulesFixture {
    SheetActions()
    {
        f.exec("INSERT INTO property (ID, NAMEID, NUMBER, STREET, HOMEOPENDATE, HOMEOPENFROM)"
               " VALUES (1, 10, '        12', 'KING STREET', '2026-06-20', '10:30:00'),"
               " (2, 11, '         3', 'BAY ROAD', NULL, NULL)");
        f.exec("INSERT INTO name (NAMEID, \"NAME 1\", HOME) VALUES (10, 'GREY, Tom', '9333 1111'), (11, 'LEE, Ann', "
               "NULL)");
        f.exec("INSERT INTO agency (ID) VALUES (1)");
        open();
        d().defaultFees = {Money::whole(500), Money::fromDouble(2.5), Money::whole(0)};
    }
    struct Task {
        QDate day;
        QString action, activity, owner, phone;
        int nameId;
    };
    QList<Task> tasks()
    {
        QList<Task> out;
        db::Statement st = f.db().prepare(
            "SELECT THISDAY, ACTION, ACTIVITY, \"TASK OWNER\", PHONE, NAMEID FROM task ORDER BY THISDAY");
        while (st.step())
            out.append({st.value(0).toDate(), st.value(1).toText(), st.value(2).toText(), st.value(3).toText(),
                st.value(4).toText(), st.value(5).toInt()});
        return out;
    }
};

} // namespace

TEST_F(SheetActions, AListingExpiryKeepsTwoRemindersOnItsDate)
{
    clock.set(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    const QDate expiry = expiryFromDays("60");
    EXPECT_EQ(expiry, QDate(2026, 4, 30));
    const ExpiryTasks made = setListingExpiry(d(), expiry, "Ann Lee");
    EXPECT_EQ(made.added, 2);
    EXPECT_EQ(made.TaskNameId.toInt(), 10);
    EXPECT_EQ(stored("SELECT \"LISTING EXPIRE\" FROM agency").toDate(), QDate(2026, 4, 30));
    QList<Task> t = tasks();
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[0].day, QDate(2026, 4, 16));
    EXPECT_EQ(t[0].action, "Visit");
    EXPECT_EQ(t[0].activity, "Listing expires in two weeks on 12 KING STREET");
    EXPECT_EQ(t[1].day, QDate(2026, 4, 30));
    EXPECT_EQ(t[1].action, "Phone");
    EXPECT_EQ(t[1].activity, "Listing expires on 12 KING STREET");
    for (const Task& task : t) {
        EXPECT_EQ(task.owner, "Ann Lee");
        EXPECT_EQ(task.phone, "9333 1111");
        EXPECT_EQ(task.nameId, 10);
    }
    EXPECT_EQ(stored("SELECT COUNT(DISTINCT DID) FROM task").toInt(), 2);

    // A new expiry moves both, and adds none.
    EXPECT_EQ(setListingExpiry(d(), QDate(2026, 5, 31), {}).added, 0);
    t = tasks();
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[0].day, QDate(2026, 5, 17));
    EXPECT_EQ(t[1].day, QDate(2026, 5, 31));

    EXPECT_THROW(expiryFromDays("sixty"), Error);
}

TEST_F(SheetActions, WithoutASalespersonTheOfficeOwnsTheReminders)
{
    property().next();
    setListingExpiry(d(), QDate(2026, 7, 1), {});
    const QList<Task> t = tasks();
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[1].owner, "Office");
    EXPECT_EQ(t[1].activity, "Listing expires on 3 BAY ROAD");
    EXPECT_EQ(t[1].phone, "");
}

TEST_F(SheetActions, TasksOfAnActivityAreMovedOrRemoved)
{
    f.exec("INSERT INTO task (DID, ID, ACTIVITY, THISDAY) VALUES (1, 1, 'Call', '2026-01-01'), (2, 1, 'call', "
           "'2026-01-01'),"
           " (3, 2, 'Call', '2026-01-01')");
    EXPECT_TRUE(activityIN(f.db(), 1, "Call", QDate(2026, 2, 2)));
    EXPECT_EQ(stored("SELECT THISDAY FROM task WHERE DID = 1").toDate(), QDate(2026, 2, 2));
    EXPECT_EQ(stored("SELECT THISDAY FROM task WHERE DID = 2").toDate(), QDate(2026, 1, 1));
    EXPECT_EQ(stored("SELECT THISDAY FROM task WHERE DID = 3").toDate(), QDate(2026, 1, 1));
    EXPECT_FALSE(activityIN(f.db(), 1, "Visit", QDate(2026, 2, 2)));
    EXPECT_TRUE(activityIN(f.db(), 1, "Call", QDate(1900, 12, 30)));
    EXPECT_EQ(stored("SELECT COUNT(*) FROM task").toInt(), 2);
}

TEST_F(SheetActions, OnlyTheStatusSettledSettlesTheSale)
{
    f.exec("INSERT INTO sett (ID, SETTDONE) VALUES (1, 0)");
    d().setttable.refresh();
    property().setValue("CLASS", "Settled");
    statusLeft(d());
    EXPECT_FALSE(stored("SELECT SETTDONE FROM sett").toBool());
    EXPECT_EQ(stored("SELECT CLASS FROM property WHERE ID = 1"), Value("Settled"));
    property().setValue("CLASS", "SETTLED");
    statusLeft(d());
    EXPECT_TRUE(stored("SELECT SETTDONE FROM sett").toBool());

    property().next(); // no sale record: nothing to settle, and none is made
    property().setValue("CLASS", "SETTLED");
    statusLeft(d());
    EXPECT_EQ(stored("SELECT COUNT(*) FROM sett").toInt(), 1);
}

TEST_F(SheetActions, AHomeOpenIsRegisteredOnce)
{
    EXPECT_TRUE(registerHomeOpen(d(), "Ann Lee"));
    EXPECT_FALSE(registerHomeOpen(d(), "Ann Lee"));
    property().setValue("HOMEOPENFROM", QTime(11, 0));
    property().post();
    EXPECT_TRUE(registerHomeOpen(d(), "Ann Lee"));
    EXPECT_EQ(stored("SELECT COUNT(*) FROM inspection WHERE ID = 1 AND TYPE = 'Home open' AND ADDRESS = 'KING STREET'"
                     " AND REPNAME = 'Ann Lee' AND DATE = '2026-06-20'")
                  .toInt(),
        2);
    property().next(); // no home-open date
    EXPECT_FALSE(registerHomeOpen(d(), {}));
}

TEST_F(SheetActions, TheCommissionFollowsTheFeeScale)
{
    EXPECT_EQ(commissionFor(Money::whole(500000), Money::whole(0), Money::whole(500), 2.5), Money::whole(13000));
    EXPECT_EQ(commissionFor(Money::whole(300000), Money::whole(350000), Money::whole(5000), 2), Money::whole(5000));
    EXPECT_EQ(commissionFor(Money::whole(400000), Money::whole(350000), Money::whole(5000), 2), Money::whole(6000));

    // A new appraisal without a scale takes the agency's default one.
    d().AppTable.setValue("SUGGEST SALE", Money::whole(500000));
    d().AppTable.post();
    suggestedSaleLeft(d());
    EXPECT_EQ(stored("SELECT FEE FROM fees WHERE ID = 1").toMoney(), Money::whole(13000));
    EXPECT_EQ(stored("SELECT \"BASE FEE\" FROM fees WHERE ID = 1").toMoney(), Money::whole(500));

    // Entering "Commission" works it out again, on the property's own scale.
    f.exec("UPDATE fees SET \"BASE LIMIT\" = 600000");
    d().FeesTable.refresh();
    commissionEntered(d());
    EXPECT_EQ(stored("SELECT FEE FROM fees").toMoney(), Money::whole(500));
    EXPECT_EQ(stored("SELECT COMMPAYABLE FROM agency"), Value("$ 500.00"));

    // A property without a scale gets the default one there too, not a fee of nothing.
    property().next();
    d().AppTable.setValue("SUGGEST SALE", Money::whole(100000));
    d().AppTable.post();
    commissionEntered(d());
    EXPECT_EQ(stored("SELECT FEE FROM fees WHERE ID = 2").toMoney(), Money::whole(3000));
    EXPECT_EQ(stored("SELECT COMMPAYABLE FROM agency WHERE ID = 2"), Value("$ 3,000.00"));
}

TEST_F(SheetActions, AChangedAppraisalKeepsTheOneBefore)
{
    f.exec("INSERT INTO reps (REPID, AGENTID, REP) VALUES (3, 0, 'Ann Lee')");
    f.exec("UPDATE agency SET APPRAISEDBY1 = 3");
    f.exec("UPDATE property SET \"APPRAISED ON\" = '2026-01-10' WHERE ID = 1");
    f.exec("INSERT INTO appras (ID, \"SUGGEST LIST\", \"SUGGEST SALE\", EXPECTED) VALUES (1, 500000, 480000, 520000)");
    property().refresh();
    d().AgencyTable.refresh();
    d().AppTable.refresh();

    AppraisalBefore before = appraisalBeforeEdit(d());
    d().AppTable.setValue("SUGGEST LIST", Money::whole(510000));
    keepEarlierAppraisal(d(), before);
    EXPECT_EQ(stored("SELECT SLIST1 FROM appras").toMoney(), Money::whole(500000));
    EXPECT_EQ(stored("SELECT SALE1 FROM appras").toMoney(), Money::whole(480000));
    EXPECT_EQ(stored("SELECT EXPECTED1 FROM appras").toMoney(), Money::whole(520000));
    EXPECT_EQ(stored("SELECT WHO1 FROM appras"), Value("Ann Lee"));
    EXPECT_EQ(stored("SELECT DATE1 FROM appras").toDate(), QDate(2026, 1, 10));
    EXPECT_EQ(stored("SELECT \"SUGGEST LIST\" FROM appras").toMoney(), Money::whole(510000));

    f.exec("UPDATE property SET \"APPRAISED ON\" = NULL WHERE ID = 1");
    property().refresh();
    before = appraisalBeforeEdit(d());
    d().AppTable.setValue("SUGGEST LIST", Money::whole(520000));
    keepEarlierAppraisal(d(), before);
    EXPECT_EQ(stored("SELECT SLIST1 FROM appras").toMoney(), Money::whole(500000)); // the original stays
    EXPECT_EQ(stored("SELECT SLIST2 FROM appras").toMoney(), Money::whole(510000));
    EXPECT_TRUE(stored("SELECT DATE2 FROM appras").isNull());
}

TEST_F(SheetActions, TitlesBelongToTheirPropertyAndTakeTheNextKey)
{
    f.exec("INSERT INTO title (TID, ID, VOL) VALUES (7, 2, '1500')");
    d().titleTable.open();
    addTitle(d());
    EXPECT_EQ(stored("SELECT TID FROM title WHERE ID = 1").toInt(), 8);
    EXPECT_TRUE(deleteTitle(d()));
    EXPECT_EQ(stored("SELECT COUNT(*) FROM title WHERE ID = 1").toInt(), 0);

    // A title list resting on another property's title deletes nothing.
    d().titleTable.unfollow();
    d().titleTable.first();
    EXPECT_FALSE(deleteTitle(d()));
    EXPECT_EQ(stored("SELECT COUNT(*) FROM title").toInt(), 1);

    displayDefaultLabels(d());
    displayDefaultLabels(d());
    EXPECT_EQ(stored("SELECT COUNT(*) FROM labgen").toInt(), 1);
    EXPECT_EQ(stored("SELECT L20 FROM labgen"), Value("Label #20"));
}

TEST_F(SheetActions, TickedCategoriesMakeTheContactRecord)
{
    EXPECT_FALSE(categoryLeft(d(), "")); // nothing ticked: no record is made
    EXPECT_EQ(stored("SELECT COUNT(*) FROM activity").toInt(), 0);
    EXPECT_TRUE(categoryLeft(d(), "[Buyer,Seller]"));
    EXPECT_EQ(stored("SELECT SOURCE FROM activity WHERE ID = 1"), Value("Buyer,Seller"));
    EXPECT_EQ(stored("SELECT NAMEID FROM activity WHERE ID = 1").toInt(), 10);
    EXPECT_EQ(stored("SELECT \"FIRST CONTACT\" FROM activity").toDate(), q::today());

    clock.set(QDateTime(QDate(2026, 8, 1), QTime(9, 0)));
    EXPECT_FALSE(categoryLeft(d(), "[Buyer,Seller]"));
    EXPECT_TRUE(categoryLeft(d(), "[Buyer]"));
    EXPECT_EQ(stored("SELECT \"FIRST CONTACT\" FROM activity").toDate(), QDate(2026, 6, 15)); // the first stays
}

TEST_F(SheetActions, ABudgetMakesABuyerAndALeaseAloneDoesNot)
{
    db::DataSet& buyer = d().BuyerTable;
    buyer.setValue("LEASEMIN", Money::whole(300));
    budgetLeft(d(), "LEASEMIN");
    EXPECT_FALSE(stored("SELECT ISBUYER FROM property WHERE ID = 1").toBool());
    buyer.setValue("BUDGET", Money::whole(600000));
    budgetLeft(d(), "BUDGET");
    EXPECT_TRUE(stored("SELECT ISBUYER FROM property WHERE ID = 1").toBool());
    buyer.setValue("BUDGET", Value());
    budgetLeft(d(), "BUDGET");
    EXPECT_FALSE(stored("SELECT ISBUYER FROM property WHERE ID = 1").toBool());
}

TEST_F(SheetActions, AWantedTypeMakesABuyerAndDropsLandUseWhereThereIsNone)
{
    db::DataSet& buyer = d().BuyerTable;
    buyer.setValue("PROPUSE", "Grazing");
    buyer.setValue("PROPTYPE", "Rural");
    buyerTypeChanged(d());
    EXPECT_EQ(stored("SELECT PROPUSE FROM buyer WHERE NAMEID = 10"), Value("Grazing"));
    EXPECT_TRUE(stored("SELECT ISBUYER FROM property WHERE ID = 1").toBool());
    buyer.setValue("PROPTYPE", "Residential");
    buyerTypeChanged(d());
    EXPECT_TRUE(stored("SELECT PROPUSE FROM buyer WHERE NAMEID = 10").isNull());
}

TEST_F(SheetActions, PurchaseHistoryRowsAreAddedAndDeleted)
{
    d().PurchaseHistoryTable.open();
    addHistory(d());
    addHistory(d());
    EXPECT_EQ(stored("SELECT COUNT(*) FROM purchist WHERE NAMEID = 10").toInt(), 2);
    EXPECT_EQ(stored("SELECT MAX(HISTORYID) FROM purchist").toInt(), 2);
    EXPECT_TRUE(deleteHistory(d()));
    EXPECT_TRUE(deleteHistory(d()));
    EXPECT_FALSE(deleteHistory(d()));
}
