#include "contacts_diary/people/person_records.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "support/main_fixture.h"

#include <gtest/gtest.h>

namespace q::contacts_diary {
namespace {

struct PersonRecords : ::testing::Test {
    test::MainFixture f;
    FixedClock clock {QDateTime(QDate(2026, 5, 29), QTime(10, 30))};

    PersonRecords() { setClock(&clock); }
    ~PersonRecords() override { setClock(nullptr); }

    Value cell(const QString& sql, const QList<Value>& values = {}) { return f.db().scalar(sql, values); }
    qint64 count(const QString& table)
    {
        return cell(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInteger();
    }
    QList<qint64> rowCounts()
    {
        QList<qint64> n;
        for (const char* t :
            {"name", "property", "mailaddr", "buyer", "activity", "notes", "personal", "agency", "whosawwhat"})
            n.append(count(QString::fromLatin1(t)));
        return n;
    }
    static PersonDetails doe()
    {
        PersonDetails p;
        p.names = {QStringLiteral("DOE, JOHN"), QStringLiteral("DOE, JANE"), {}, {}};
        p.FULLNAMES = QStringLiteral("Mr and Mrs J Doe");
        p.DEAR = QStringLiteral("Mr and Mrs Doe");
        p.ADDRESS = QStringLiteral("12 Hay Street");
        p.SUBURB = QStringLiteral("WEMBLEY");
        p.MOBILE = QStringLiteral("0412 345 678");
        p.SOURCE = QStringLiteral("Buyer,Investor");
        return p;
    }
    // An owner of a listed property, with its agency row. A budget entered for him marks the listing ISBUYER.
    void owner(int nameId, int propertyId, const Value& name1 = QStringLiteral("SMITH, ANN"), bool isBuyer = false)
    {
        f.exec(
            QStringLiteral("INSERT INTO name (NAMEID, ID, \"NAME 1\") VALUES (?, ?, ?)"), {nameId, propertyId, name1});
        f.exec(QStringLiteral("INSERT INTO property (ID, NAMEID, STREET, ISBUYER) VALUES (?, ?, 'Hay Street', ?)"),
            {propertyId, nameId, isBuyer});
        f.exec(QStringLiteral("INSERT INTO agency (ID, AGENTID) VALUES (?, 7)"), {propertyId});
    }
};

TEST_F(PersonRecords, ANewContactTakesTheNextKeysAndHangsOnABuyerPlaceholderWithoutAgency)
{
    owner(40, 90); // lower keys are free, the new ones still follow the highest
    f.session.CurrentBranch = 3;
    const SavedPerson s = saveContact(f.db(), f.session, doe(), std::nullopt);
    EXPECT_TRUE(s.created);
    EXPECT_EQ(s.NAMEID, 41);
    EXPECT_EQ(s.ID, 91);
    EXPECT_EQ(cell("SELECT ID FROM name WHERE NAMEID = 41").toInteger(), 91);
    EXPECT_EQ(cell("SELECT \"NAME 2\" FROM name WHERE NAMEID = 41").toText(), u"DOE, JANE");
    EXPECT_EQ(cell("SELECT MOBILE FROM name WHERE NAMEID = 41").toText(), u"0412 345 678");
    EXPECT_TRUE(cell("SELECT ISBUYER FROM property WHERE ID = 91").toBool());
    EXPECT_TRUE(cell("SELECT ALTERED FROM property WHERE ID = 91").toBool());
    EXPECT_EQ(cell("SELECT FULLNAMES FROM mailaddr WHERE NAMEID = 41").toText(), u"Mr and Mrs J Doe");
    EXPECT_EQ(cell("SELECT SOURCE FROM activity WHERE ID = 91").toText(), u"Buyer,Investor");
    EXPECT_EQ(cell("SELECT NAMEID FROM activity WHERE ID = 91").toInteger(), 41);
    // An empty needs row makes the person a contact; a contact has no budget and no agency row.
    EXPECT_EQ(
        cell("SELECT COUNT(*) FROM buyer WHERE NAMEID = 41 AND BUDGET IS NULL AND BUDGETLOW IS NULL").toInteger(), 1);
    EXPECT_EQ(cell("SELECT COUNT(*) FROM agency WHERE ID = 91").toInteger(), 0);
}

TEST_F(PersonRecords, ANewBuyerStoresItsNeedsNotesAndLinksWithTheMinimumOneWhenLeftEmpty)
{
    BuyerDetails b;
    b.budgetMax = QStringLiteral("$650,000");
    b.suburbs = {QStringLiteral("WEMBLEY"), QStringLiteral("FLOREAT")};
    b.PROPTYPE = QStringLiteral("Residential");
    b.personalNotes = QStringLiteral("Two children");
    b.activityNotes = QStringLiteral("Met at the open");
    b.interestedIn = {5, 6, 5};
    f.exec("INSERT INTO whosawwhat (HSW, ID, NID) VALUES (30, 9, 9)");
    const SavedPerson s = saveBuyer(f.db(), f.session, doe(), b, std::nullopt);
    EXPECT_EQ(s.linksAdded, 2);
    EXPECT_EQ(cell("SELECT BUDGETLOW FROM buyer WHERE NAMEID = ?", {s.NAMEID}).toMoney(), Money::whole(1));
    EXPECT_EQ(cell("SELECT BUDGET FROM buyer WHERE NAMEID = ?", {s.NAMEID}).toMoney(), Money::whole(650000));
    EXPECT_EQ(cell("SELECT SUBURBS FROM buyer WHERE NAMEID = ?", {s.NAMEID}).toText(), u"WEMBLEY\r\nFLOREAT\r\n");
    EXPECT_EQ(cell("SELECT NOTES FROM personal WHERE NAMEID = ?", {s.NAMEID}).toText(), u"Two children");
    EXPECT_EQ(cell("SELECT \"ACTIVITY NOTES\" FROM notes WHERE ID = ?", {s.ID}).toText(), u"Met at the open");
    EXPECT_EQ(cell("SELECT \"FIRST CONTACT\" FROM activity WHERE ID = ?", {s.ID}).toDate(), QDate(2026, 5, 29));
    EXPECT_EQ(cell("SELECT MAX(HSW) FROM whosawwhat").toInteger(), 32);
    EXPECT_EQ(cell("SELECT COUNT(*) FROM whosawwhat WHERE NID = ?", {s.NAMEID}).toInteger(), 2);

    // Saving the same person again with the same ticks adds no link twice.
    EXPECT_EQ(saveBuyer(f.db(), f.session, doe(), b, s.NAMEID).linksAdded, 0);
    EXPECT_TRUE(cell("SELECT BUDGET FROM buyer WHERE NAMEID = ?", {s.NAMEID}).toMoney() == Money::whole(650000));
}

TEST_F(PersonRecords, ABudgetThatIsNoAmountIsRefusedBeforeAnythingIsWritten)
{
    BuyerDetails b;
    b.budgetMin = QStringLiteral("about 400k");
    b.interestedIn = {5};
    const QList<qint64> before = rowCounts();
    try {
        saveBuyer(f.db(), f.session, doe(), b, std::nullopt);
        FAIL() << "a budget that is no amount was saved";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(u"Budget min"));
    }
    EXPECT_EQ(rowCounts(), before);
}

TEST_F(PersonRecords, AListedOwnerKeepsHisListingAsItIsWhileHisContactRecordTakesTheCategories)
{
    f.session.CurrentBranch = 2;
    // Taken as a contact, and, with a budget that marked his listing ISBUYER, as a buyer.
    for (const bool budget : {false, true}) {
        const int nameId = budget ? 6 : 5;
        const int id = nameId * 10;
        owner(nameId, id, QStringLiteral("SMITH, ANN"), budget);
        PersonDetails p = doe();
        p.names[0] = QStringLiteral("SMITH, ANNE");
        const SavedPerson s
            = budget ? saveBuyer(f.db(), f.session, p, {}, nameId) : saveContact(f.db(), f.session, p, nameId);
        EXPECT_FALSE(s.created);
        EXPECT_EQ(s.ID, id);
        EXPECT_EQ(cell("SELECT \"NAME 1\" FROM name WHERE NAMEID = ?", {nameId}).toText(), u"SMITH, ANNE");
        EXPECT_EQ(cell("SELECT ISBUYER FROM property WHERE ID = ?", {id}).toBool(), budget);
        EXPECT_FALSE(cell("SELECT ALTERED FROM property WHERE ID = ?", {id}).toBool()) << budget;
        EXPECT_EQ(cell("SELECT AGENTID FROM agency WHERE ID = ?", {id}).toInteger(), 7) << budget;
        EXPECT_EQ(cell("SELECT SOURCE FROM activity WHERE ID = ?", {id}).toText(), u"Buyer,Investor");
    }
    EXPECT_EQ(count("property"), 2);
}

TEST_F(PersonRecords, AListedPersonOnAPlaceholderIsMarkedAndGivenTheBranch)
{
    f.exec("INSERT INTO name (NAMEID, ID, \"NAME 1\") VALUES (8, 80, 'LEE, MAY')");
    f.exec("INSERT INTO property (ID, NAMEID, ISBUYER) VALUES (80, 8, 0)");
    f.exec("UPDATE property SET STREET = 'Current address unknown' WHERE ID = 80");
    f.exec("INSERT INTO activity (ID, NAMEID, \"FIRST CONTACT\") VALUES (80, 8, '2025-02-03')");
    f.session.CurrentBranch = 4;
    saveBuyer(f.db(), f.session, doe(), {}, 8);
    EXPECT_TRUE(cell("SELECT ISBUYER FROM property WHERE ID = 80").toBool());
    EXPECT_EQ(cell("SELECT AGENTID FROM agency WHERE ID = 80").toInteger(), 4);
    // A contact record with a first contact takes the last contact.
    EXPECT_EQ(cell("SELECT \"FIRST CONTACT\" FROM activity WHERE ID = 80").toDate(), QDate(2025, 2, 3));
    EXPECT_EQ(cell("SELECT \"LAST CONTACT\" FROM activity WHERE ID = 80").toDate(), QDate(2026, 5, 29));
}

TEST_F(PersonRecords, PurchasersWithoutAPropertyOfTheirOwnEachGetANewPlaceholder)
{
    owner(1, 0); // property 0 is a real listing of someone else
    for (int nameId : {20, 21})
        f.exec(QStringLiteral("INSERT INTO name (NAMEID, ID, \"NAME 1\") VALUES (?, 0, 'BUYER, B')"), {nameId});
    const SavedPerson first = saveContact(f.db(), f.session, doe(), 20);
    const SavedPerson second = saveBuyer(f.db(), f.session, doe(), {}, 21);
    EXPECT_EQ(first.ID, 1);
    EXPECT_EQ(second.ID, 2);
    EXPECT_EQ(cell("SELECT ID FROM name WHERE NAMEID = 20").toInteger(), 1);
    EXPECT_EQ(cell("SELECT ID FROM name WHERE NAMEID = 21").toInteger(), 2);
    EXPECT_EQ(cell("SELECT NAMEID FROM property WHERE ID = 2").toInteger(), 21);
    EXPECT_TRUE(cell("SELECT ISBUYER FROM property WHERE ID = 2").toBool());
    EXPECT_FALSE(cell("SELECT ISBUYER FROM property WHERE ID = 0").toBool());
    EXPECT_EQ(cell("SELECT COUNT(*) FROM activity WHERE ID = 0").toInteger(), 0);
    EXPECT_EQ(cell("SELECT AGENTID FROM agency WHERE ID = 0").toInteger(), 7);
}

TEST_F(PersonRecords, APersonOnFileReadsOnlyTheRowsHeHasWithEmptyBudgetsEmpty)
{
    owner(1, 0);
    f.exec("INSERT INTO notes (ID, \"ACTIVITY NOTES\") VALUES (0, 'the listing''s notes')");
    f.exec("INSERT INTO name (NAMEID, ID, \"NAME 1\", RESPONSIBLEREPID) VALUES (20, 0, 'BUYER, B', 3)");
    f.exec("INSERT INTO buyer (NAMEID, SUBURBS) VALUES (20, 'WEMBLEY\r\nFLOREAT\r\n')");
    const std::optional<PersonOnFile> p = readPerson(f.db(), 20);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->names.value(0), u"BUYER, B");
    EXPECT_FALSE(p->mailing);
    EXPECT_FALSE(p->personalNotes);
    EXPECT_FALSE(p->activityNotes); // property 0 is not his
    ASSERT_TRUE(p->buyer);
    EXPECT_EQ(p->buyer->budgetMin, u"");
    EXPECT_EQ(p->buyer->budgetMax, u"");
    EXPECT_EQ(p->buyer->suburbs, (QStringList {"WEMBLEY", "FLOREAT"}));
    EXPECT_FALSE(readPerson(f.db(), 99));

    // Only a client of nobody, or of the user's own salesperson, may be taken.
    EXPECT_FALSE(mayTakePerson(*p, f.session));
    f.session.userRepId = 3;
    EXPECT_TRUE(mayTakePerson(*p, f.session));
    f.session.userRepId = 4;
    EXPECT_FALSE(mayTakePerson(*p, f.session));
}

TEST_F(PersonRecords, TheResponsibleSalespersonIsFoundByWholeNameInAnyCaseAndBranch)
{
    f.exec("INSERT INTO reps (REPID, AGENTID, REP) VALUES (3, 0, 'Mary Jones'), (4, 2, 'Bob Brown')");
    EXPECT_EQ(findResponsibleRep(f.db(), QStringLiteral("BOB BROWN")), std::optional<Value>(Value(4)));
    EXPECT_EQ(findResponsibleRep(f.db(), QStringLiteral("Bob")), std::nullopt);
    EXPECT_EQ(branchRepresentatives(f.db(), 0), QStringList {"Mary Jones"});

    f.exec("INSERT INTO name (NAMEID, ID, \"NAME 1\", RESPONSIBLEREPID) VALUES (8, 80, 'LEE, MAY', 3)");
    PersonDetails p = doe();
    p.responsible = QStringLiteral("Nobody Known");
    saveContact(f.db(), f.session, p, 8);
    EXPECT_EQ(cell("SELECT RESPONSIBLEREPID FROM name WHERE NAMEID = 8").toInteger(), 3);
    p.responsible = QStringLiteral("bob brown");
    const SavedPerson s = saveContact(f.db(), f.session, p, std::nullopt);
    EXPECT_EQ(cell("SELECT RESPONSIBLEREPID FROM name WHERE NAMEID = ?", {s.NAMEID}).toInteger(), 4);
}

TEST_F(PersonRecords, ALinkIsAddedOnceAndTheFirstOfItsKeyRemoved)
{
    EXPECT_TRUE(addLink(f.db(), 5, 9));
    EXPECT_FALSE(addLink(f.db(), 5, 9));
    EXPECT_TRUE(addLink(f.db(), 6, 9));
    EXPECT_EQ(linkedProperties(f.db(), 9), (QSet<qint64> {5, 6}));
    EXPECT_EQ(linkedBuyers(f.db(), 5), (QSet<qint64> {9}));
    EXPECT_TRUE(removeLink(f.db(), 5, 9));
    EXPECT_FALSE(removeLink(f.db(), 5, 9));
    EXPECT_FALSE(hasLink(f.db(), 5, 9));
    EXPECT_EQ(cell("SELECT HSW FROM whosawwhat").toInteger(), 2);
}

TEST(BudgetText, ShowsPlainNumbersAndNothingForNone)
{
    EXPECT_EQ(budgetText(Value()), u"");
    EXPECT_EQ(budgetText(Value(Money::whole(450000))), u"450000");
    EXPECT_EQ(budgetText(Value(Money::fromUnits(4500005000))), u"450000.5");
    EXPECT_EQ(typedBudget(QStringLiteral("  "), QStringLiteral("Budget max")), std::nullopt);
    EXPECT_EQ(typedBudget(QStringLiteral("$1,250"), QStringLiteral("Budget max")), Money::whole(1250));
}

} // namespace
} // namespace q::contacts_diary
