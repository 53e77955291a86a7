// The appraisal and listing plays: their rules without a screen, and each play walked through the wizard.
#include "platform/ui/binding.h"
#include "sales/wizard/listing_rules.h"
#include "sales/wizard/wizard_rules.h"
#include "wizard_fixture.h"

#include <QComboBox>

namespace q::test {

namespace {

TEST(ListingRules, AListingMoreThan90DaysAfterTheLastOneWithASaleStartsAnew)
{
    const QDate before(2026, 1, 1);
    struct Case {
        QDate listed;
        Money sale;
        bool moves;
    };
    for (const Case& k : {Case {before.addDays(91), Money::whole(400000), true},
             Case {before.addDays(90), Money::whole(400000), false}, Case {before.addDays(200), Money(), false}})
        EXPECT_EQ(sales::relistMovesSale(k.listed, before, k.sale), k.moves) << k.listed.toString().toStdString();
    EXPECT_TRUE(sales::relistMovesSale(before, QDate(), Money::whole(1))); // never listed before
}

TEST(ListingRules, ExpiryDaysCountFromTheListingDate)
{
    EXPECT_EQ(sales::expiryAfterDays(QDate(2006, 3, 1), " 60"), QDate(2006, 4, 30));
    EXPECT_THROW(sales::expiryAfterDays(QDate(2006, 3, 1), "6o"), Error);
    EXPECT_EQ(sales::targetDate({QDate(), QDate(2020, 2, 2), QDate(2019, 1, 1)}), QDate(2020, 2, 2));
    EXPECT_FALSE(sales::targetDate({QDate(), QDate()}));
}

TEST(ListingRules, AppraisalPlansAreThoseWhoseProperCaseHoldsAppraisal)
{
    EXPECT_EQ(sales::appraisalPlans({"PRE-APPRAISAL CALL", "REAPPRAISAL", "LISTING", "APPRAISAL"}),
        (QStringList {"PRE-APPRAISAL CALL", "APPRAISAL"}));
}

struct Neighbours : WizardFixture {
    // Properties 1.. in STREET, numbered by numbers.
    void street(const QList<QString>& numbers, const QString& name = "LONG STREET")
    {
        qint64 id = 100;
        for (const QString& n : numbers) {
            house(id, padded(n), name, "BAYSWATER", 1000 + id);
            ++id;
        }
    }
    QList<qint64> ids(const std::optional<QList<documents::MergeSubject>>& found)
    {
        QList<qint64> out;
        if (found)
            for (const auto& s : *found)
                out << s.propertyId;
        return out;
    }
};

TEST_F(Neighbours, AStreetOfMoreThan50WritesOnlyThoseWithin25)
{
    QList<QString> numbers;
    for (int n = 1; n <= 51; ++n)
        numbers << QString::number(n * 2); // 2 .. 102
    street(numbers);
    // Property 104 has number 10: neighbours 2 .. 34 but itself.
    const QList<qint64> found = ids(sales::findstreet(*s.data, 104));
    EXPECT_EQ(found.size(), 16);
    EXPECT_FALSE(found.contains(104));
    EXPECT_TRUE(found.contains(100) && found.contains(116) && !found.contains(117));

    exec("DELETE FROM property WHERE ID = 150");
    EXPECT_EQ(ids(sales::findstreet(*s.data, 104)).size(), 49); // 50 rows: all the others
}

TEST_F(Neighbours, NumbersWithoutDigitsAndNomailAreLeftOut)
{
    QList<QString> numbers;
    for (int n = 1; n <= 51; ++n)
        numbers << QString::number(n);
    numbers[1] = "LOT"; // property 101
    street(numbers);
    exec("UPDATE property SET NOMAIL = 1 WHERE ID = 102");
    const QList<qint64> found = ids(sales::findstreet(*s.data, 100));
    EXPECT_FALSE(found.contains(101));
    EXPECT_FALSE(found.contains(102));
    EXPECT_TRUE(found.contains(103));
    EXPECT_FALSE(sales::findstreet(*s.data, 101)); // its own number has no digits
}

TEST_F(Neighbours, AloneInItsStreetOrWithoutASaleThereIsNoOneToWrite)
{
    street({"1"}, "LONELY ROAD");
    EXPECT_FALSE(sales::findstreet(*s.data, 100));
    EXPECT_FALSE(sales::findtargets(*s.data, 100));

    // Without a street or a suburb there is no one either, though an empty pattern matches every row.
    for (qint64 id : {200, 201, 202})
        house(id, padded(QString::number(id)), "", "", 2000 + id);
    exec("UPDATE property SET SOLD1 = '2025-06-01' WHERE ID = 200");
    exec("UPDATE property SET SOLD = '2025-06-02'");
    EXPECT_FALSE(sales::findstreet(*s.data, 201));
    EXPECT_FALSE(sales::findtargets(*s.data, 200));
}

TEST_F(Neighbours, TargetsAreTheSuburbsLikePropertiesSoldAroundTheLastSale)
{
    street({"1", "2", "3", "4"});
    exec("UPDATE property SET SOLD1 = '2025-06-01', STYLE = 'Villa' WHERE ID = 100");
    exec("UPDATE property SET SOLD = '2025-06-25', STYLE = 'VILLA' WHERE ID = 101");
    exec("UPDATE property SET SOLD = '2025-05-05' WHERE ID = 102"); // no style
    exec("UPDATE property SET SOLD = '2025-06-10', STYLE = 'Flat' WHERE ID = 103"); // another style
    house(200, padded("9"), "OTHER ROAD", "MAYLANDS", 2000);
    exec("UPDATE property SET SOLD = '2025-06-02' WHERE ID = 200"); // another suburb
    EXPECT_EQ(ids(sales::findtargets(*s.data, 100)), (QList<qint64> {101, 102}));
}

// --- the plays through the wizard

struct Plays : WizardFixture {
    Plays()
    {
        rep(7, 0, "Ann Able");
        rep(8, 0, "Bob Baker");
        house(1, padded("12"), "SMITH STREET", "BAYSWATER", 50);
        exec("INSERT INTO agency (ID) VALUES (1)");
        current(1);
    }
    QComboBox* combo(const char* name) { return wiz->findChild<QComboBox*>(QString::fromLatin1(name)); }
};

TEST_F(Plays, AppraisalRecordsTheAppraisalAppliesItsPlanAndMailsTheClient)
{
    plan("PRE-APPRAISAL CALL");
    plan("REAPPRAISAL");
    start(sales::Play::Appraisal);
    next(2);
    ASSERT_EQ(wiz->WizardStage(), 3);
    combo("Venrep")->setCurrentText("Bob Baker");
    next();
    EXPECT_EQ(s.data->scalar("SELECT \"APPRAISED ON\" FROM property WHERE ID = 1").toDate(), QDate(2026, 5, 29));
    EXPECT_EQ(count("SELECT APPRAISEDBY1 FROM agency WHERE ID = 1"), 8);
    QComboBox* plans = combo("cycle");
    EXPECT_EQ(plans->count(), 1);
    EXPECT_EQ(plans->currentText(), "PRE-APPRAISAL CALL");
    next(); // applies the plan and goes on to the letter
    EXPECT_EQ(wiz->WizardStage(), 6);
    EXPECT_EQ(count("SELECT COUNT(*) FROM task WHERE ID = 1 AND PROJECT = 'PRE-APPRAISAL CALL'"), 1);
    EXPECT_EQ(s.data->scalar("SELECT \"CYCLE DESCRIPTION\" FROM activity WHERE ID = 1").toText(), "PRE-APPRAISAL CALL");
    EXPECT_EQ(desk.merged, QStringList {"app1.docx"});
    ASSERT_EQ(desk.data.size(), 1);
    EXPECT_EQ(desk.data[0].records.size(), 1);
    EXPECT_EQ(enabledButtons(), "Btnback Btnstart Btnmail Btnfin");

    // "Print mail" prints it, which files the letter for this client.
    press("Btnmail");
    EXPECT_EQ(QDir(root.path("Previous/1")).entryList(QDir::Files).size(), 1);
}

TEST_F(Plays, TheAppraisersAreInTheBranchsKeyOrderAndTheListingsSalespeopleByName)
{
    rep(6, 0, "Zed Zulu");
    rep(5, 3, "Other Branch");
    start(sales::Play::Appraisal);
    next(2);
    QStringList shown;
    for (int i = 0; i < combo("Venrep")->count(); ++i)
        shown << combo("Venrep")->itemText(i);
    EXPECT_EQ(shown, (QStringList {"Zed Zulu", "Ann Able", "Bob Baker"}));

    start(sales::Play::Listing);
    next(2);
    shown.clear();
    for (int i = 0; i < combo("ListingRep")->count(); ++i)
        shown << combo("ListingRep")->itemText(i);
    EXPECT_EQ(shown, (QStringList {"Ann Able", "Bob Baker", "Zed Zulu"}));
}

TEST_F(Plays, APropertyWithoutAnOwnerGetsAPlanThatNamesNoOne)
{
    exec("UPDATE property SET NAMEID = NULL WHERE ID = 1");
    exec("INSERT INTO name (NAMEID, \"NAME 1\") VALUES (0, 'SOMEONE, ELSE')"); // 0 is a key like any other
    plan("APPRAISAL");
    current(1);
    start(sales::Play::Appraisal);
    next(4);
    ASSERT_EQ(wiz->WizardStage(), 6);
    EXPECT_EQ(count("SELECT COUNT(*) FROM task WHERE ID = 1 AND PROJECT = 'APPRAISAL' AND NAMEID IS NULL"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM task WHERE NAMEID IS NOT NULL"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM activity WHERE ID = 1 AND NAMEID IS NULL"), 1);
}

TEST_F(Plays, AnUnknownAppraiserLeavesTheOneRecorded)
{
    exec("UPDATE agency SET APPRAISEDBY1 = 7 WHERE ID = 1");
    start(sales::Play::Appraisal);
    next(2);
    EXPECT_EQ(combo("Venrep")->currentText(), "Ann Able");
    combo("Venrep")->setEditable(true);
    combo("Venrep")->setCurrentText("Nobody");
    next();
    EXPECT_EQ(count("SELECT APPRAISEDBY1 FROM agency WHERE ID = 1"), 7);
}

TEST_F(Plays, ListingRecordsTheListingAndMovesAnOldSaleIntoTheHistory)
{
    exec("UPDATE property SET LISTED = '2025-01-01', SALE = 350000, SOLD = '2024-12-01', LIST = 500000 WHERE ID = 1");
    exec("INSERT INTO activity (ID, NAMEID, \"CYCLE DESCRIPTION\") VALUES (1, 50, 'OLD PLAN')");
    task(1, 1, 50, "Old plan call");
    exec("UPDATE task SET PROJECT = 'OLD PLAN' WHERE DID = 1");
    plan("LISTING");
    start(sales::Play::Listing);
    next(2);
    ASSERT_EQ(wiz->WizardStage(), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM task WHERE DID = 1"), 0); // the old plan went
    // Back and on again: the listing date before this listing is still the one the property had.
    press("Btnback");
    next();
    ASSERT_EQ(wiz->WizardStage(), 3);
    EXPECT_EQ(s.data->scalar("SELECT LISTED FROM property WHERE ID = 1").toDate(), QDate(2026, 5, 29));
    combo("ListingRep")->setCurrentText("Ann Able");
    combo("listing_status")->setEditText("FOR SALE");
    next();
    EXPECT_EQ(wiz->WizardStage(), 5);
    EXPECT_EQ(count("SELECT REPID FROM agency WHERE ID = 1"), 7);
    EXPECT_EQ(count("SELECT SALE1 FROM property WHERE ID = 1"), 350000);
    EXPECT_EQ(count("SELECT COUNT(*) FROM property WHERE ID = 1 AND SALE IS NULL AND SOLD IS NULL"), 1);
    EXPECT_EQ(s.data->scalar("SELECT CLASS FROM property WHERE ID = 1").toText(), "FOR SALE");
    EXPECT_EQ(s.data->scalar("SELECT REDUCED FROM property WHERE ID = 1").toDate(), QDate(2026, 5, 29));
    EXPECT_EQ(count("SELECT REDUCTION FROM property WHERE ID = 1"), 500000);
    EXPECT_EQ(count("SELECT COUNT(*) FROM resad WHERE ID = 1"), 1);
    next(); // the plan
    EXPECT_EQ(wiz->WizardStage(), 7);
    EXPECT_EQ(count("SELECT COUNT(*) FROM task WHERE ID = 1 AND PROJECT = 'LISTING'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM buyer WHERE NAMEID = 50"), 1);
    EXPECT_EQ(desk.merged, QStringList {"thanks.docx"});
}

TEST_F(Plays, AListingWhoseSalespersonNobodyIsStaysTheBranchsWithTheSalespersonRecorded)
{
    exec("UPDATE agency SET AGENTID = 4, REPID = 8 WHERE ID = 1");
    start(sales::Play::Listing);
    next(2);
    combo("ListingRep")->setEditable(true);
    combo("ListingRep")->setCurrentText("Nobody");
    next();
    ASSERT_EQ(wiz->WizardStage(), 5);
    EXPECT_EQ(count("SELECT COUNT(*) FROM agency WHERE ID = 1 AND AGENTID = 0 AND REPID = 8"), 1);
}

TEST_F(Plays, AListMergesItsOwnRecordsAlsoWhenReachedBackwards)
{
    house(2, padded("14"), "SMITH STREET", "BAYSWATER", 51);
    house(3, padded("16"), "SMITH STREET", "BAYSWATER", 52);
    house(4, padded("3"), "KING STREET", "BAYSWATER", 53);
    exec("UPDATE property SET SOLD1 = '2025-06-01' WHERE ID = 1");
    exec("UPDATE property SET SOLD = '2025-06-10' WHERE ID IN (2, 3, 4)");
    start(sales::Play::Listing);
    next(4); // the listing details saved, no plan chosen, the vendor's letter
    ASSERT_EQ(wiz->WizardStage(), 7);
    next(3); // the neighbours' letter and list, the targets' letter
    ASSERT_EQ(wiz->WizardStage(), 10);
    EXPECT_EQ(desk.merged.mid(1), (QStringList {"tell20.docx", "mailing list.docx", "target.docx"}));
    EXPECT_EQ(desk.data.last().records.size(), 3);
    press("Btnback");
    EXPECT_EQ(wiz->WizardStage(), 9);
    EXPECT_EQ(desk.merged.last(), "mailing list.docx");
    EXPECT_EQ(desk.data.last().records.size(), 2); // the neighbours, not the targets the file held
    EXPECT_EQ(wiz->shownMessage(), "List created");
}

TEST_F(Plays, AListStageWithNoOneToWriteToSaysSo)
{
    start(sales::Play::Listing);
    next(5);
    ASSERT_EQ(wiz->WizardStage(), 8);
    EXPECT_EQ(wiz->shownMessage(), "No neighbours for property");
    EXPECT_EQ(enabledButtons(), "Btnstart Btnskip Btnfin");
    EXPECT_EQ(desk.merged, QStringList {"thanks.docx"});
}

TEST_F(Plays, ExpiryDatesTheListingAndKeepsItsRemindersOnIt)
{
    exec("UPDATE property SET LISTED = '2006-03-01' WHERE ID = 1");
    start(sales::Play::Listing);
    next(2);
    auto* listed = wiz->findChild<ui::DateBox*>("Listdate");
    listed->setDate(QDate(2006, 3, 1));
    QLineEdit* days = edit("expireday");
    days->setText("60");
    Q_EMIT days->editingFinished();
    EXPECT_EQ(s.data->scalar("SELECT \"LISTING EXPIRE\" FROM agency WHERE ID = 1").toDate(), QDate(2006, 4, 30));
    EXPECT_EQ(
        s.data->scalar("SELECT group_concat(THISDAY) FROM (SELECT THISDAY FROM task WHERE ID = 1 ORDER BY THISDAY)")
            .toText(),
        "2006-04-16,2006-04-30");
    EXPECT_TRUE(days->text().isEmpty());
    days->setText("30");
    Q_EMIT days->editingFinished();
    EXPECT_EQ(
        s.data->scalar("SELECT group_concat(THISDAY) FROM (SELECT THISDAY FROM task WHERE ID = 1 ORDER BY THISDAY)")
            .toText(),
        "2006-03-17,2006-03-31");
    Q_EMIT days->editingFinished(); // left empty: nothing
    EXPECT_EQ(count("SELECT COUNT(*) FROM task WHERE ID = 1"), 2);
}

} // namespace

} // namespace q::test
