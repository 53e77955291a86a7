#include "platform/db/query.h"
#include "sales/contract/contract_commands.h"
#include "sales/contract/contract_tasks.h"
#include "sales_fixture.h"

namespace q::test {

namespace {

struct ContractCommands : SalesFixture { };

TEST_F(ContractCommands, ClearContractKeepsTheOwnersOtherTasksAndOtherSales)
{
    house(1, "12", "SMITH STREET", "BAYSWATER", 50);
    house(2, "3", "KING STREET", "BAYSWATER", 50); // the same owner sells another property
    exec("UPDATE property SET SALE = 400000, SOLD = '2026-05-01', CLASS = 'UNDER OFFER', PURID = 60 WHERE ID = 1");
    exec("INSERT INTO sett (ID, DEPOSIT) VALUES (1, 5000)");
    for (int id : {1, 2, 3})
        exec("INSERT INTO clause (CLAUSEID, ID, CONDITION) VALUES (?, 1, 'Finance')", {id});
    exec("INSERT INTO clause (CLAUSEID, ID, CONDITION) VALUES (4, 2, 'Finance')");
    exec(
        "INSERT INTO clause (CLAUSEID, ID, CONDITION, ACTION, SMSTEXT) VALUES (5, 1, 'Pest', 'SMS', 'Pests tomorrow')");
    task(1, 1, 50, "Offer on 12 Smith Street Bayswater");
    task(2, 1, 60, "Deposit due tomorrow for 12 Smith Street Bayswater"); // addressed to the purchaser
    task(3, 1, 50, "Call about the garden");
    task(4, 2, 50, "Offer on 3 King Street Bayswater");
    task(5, 1, 60, "Pests tomorrow"); // an SMS condition's reminder is its message

    sales::ClearContract(*s.data, 1);

    EXPECT_EQ(count("SELECT COUNT(*) FROM sett WHERE ID = 1"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM sett WHERE ID = 1 AND DEPOSIT IS NULL"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM clause WHERE ID = 1"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM clause WHERE ID = 2"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM property WHERE ID = 1 AND SALE IS NULL AND SOLD IS NULL AND CLASS IS NULL "
                    "AND PURID IS NULL"),
        1);
    EXPECT_EQ(s.data->scalar("SELECT group_concat(DID) FROM (SELECT DID FROM task ORDER BY DID)").toText(), "3,4");
}

TEST_F(ContractCommands, ChecksettlementsLooksPastToday)
{
    house(1, "12", "SMITH STREET", "BAYSWATER", 50);
    exec("INSERT INTO sett (ID, SETTLEMENT) VALUES (1, '2026-05-29')");
    EXPECT_FALSE(sales::checksettlements(*s.data, QDate(2026, 5, 29)));
    EXPECT_TRUE(sales::checksettlements(*s.data, QDate(2026, 5, 28)));
}

TEST_F(ContractCommands, TheExpensesEntriesListTheirProperties)
{
    // 1 and 2 are branch 3's listings (the second by its second listing agency), 3 is sold, 4 withdrawn in other
    // letters, 5 another branch's; 2 has a vendor contribution.
    for (int id : {1, 2, 3, 4, 5})
        house(id, QString::number(id), "SMITH STREET", "BAYSWATER", 50 + id);
    exec("INSERT INTO agency (ID, AGENTID, LISTAGENT1) VALUES (1, 3, NULL), (2, 0, 3), (3, 3, NULL), (4, 3, NULL), "
         "(5, 4, 0)");
    exec("UPDATE property SET SALE = 400000, SOLD = '2026-05-01' WHERE ID = 3");
    exec("UPDATE property SET CLASS = 'Withdrawn - owner' WHERE ID = 4");
    exec("UPDATE property SET CLASS = 'FOR SALE' WHERE ID = 1");
    exec("INSERT INTO expenditure (AID, ID, VENCON) VALUES (1, 2, 500), (2, 1, NULL)");
    exec("INSERT INTO sett (ID, SETTDONE) VALUES (3, 0), (1, 1)");
    exec("UPDATE property SET SOLD = '2026-04-30' WHERE ID = 1");
    const auto ids = [this](const sales::ExpenseProperties& e) {
        db::Query q(*s.data);
        q.setStatement(e.statement);
        q.open();
        QList<qint64> out;
        for (q.first(); !q.eof(); q.next())
            out << q.value("ID").toInteger();
        return out;
    };
    using C = sales::ExpenseChoice;
    EXPECT_EQ(ids(sales::expenseProperties(C::OurListings, 0, 3)), (QList<qint64> {1, 2}));
    EXPECT_EQ(ids(sales::expenseProperties(C::OurListingsWithVendorContribution, 0, 3)), (QList<qint64> {2}));
    EXPECT_EQ(ids(sales::expenseProperties(C::ThisProperty, 4, 3)), (QList<qint64> {4}));
    EXPECT_EQ(ids(sales::expenseProperties(C::SoldButUnsettled, 0, 3, QDate(2026, 4, 30), QDate(2026, 5, 1))),
        (QList<qint64> {3})); // 1 is settled
    EXPECT_TRUE(
        ids(sales::expenseProperties(C::SoldButUnsettled, 0, 3, QDate(2026, 5, 2), QDate(2026, 5, 31))).isEmpty());
    EXPECT_EQ(sales::expenseProperties(C::SoldButUnsettled, 0, 3).noneMessage,
        "Your company has no unsettled properties in this period");
}

TEST(ContractTasks, MarkersAreCaseSensitiveWords)
{
    EXPECT_TRUE(sales::isContractTask("Settlement due on 12 Smith Street"));
    EXPECT_TRUE(sales::isContractTask("Arrange key exchange tomorrow on 12 Smith Street"));
    EXPECT_FALSE(sales::isContractTask("OFFER ON 12 Smith Street"));
    EXPECT_FALSE(sales::isContractTask("Call about the garden"));
}

} // namespace

} // namespace q::test
