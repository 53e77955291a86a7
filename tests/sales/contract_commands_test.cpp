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
    task(1, 1, 50, "Offer on 12 Smith Street Bayswater");
    task(2, 1, 60, "Deposit due tomorrow for 12 Smith Street Bayswater"); // addressed to the purchaser
    task(3, 1, 50, "Call about the garden");
    task(4, 2, 50, "Offer on 3 King Street Bayswater");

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

TEST(ContractTasks, MarkersAreCaseSensitiveWords)
{
    EXPECT_TRUE(sales::isContractTask("Settlement due on 12 Smith Street"));
    EXPECT_TRUE(sales::isContractTask("Arrange key exchange tomorrow on 12 Smith Street"));
    EXPECT_FALSE(sales::isContractTask("OFFER ON 12 Smith Street"));
    EXPECT_FALSE(sales::isContractTask("Call about the garden"));
}

} // namespace

} // namespace q::test
