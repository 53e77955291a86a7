// The settlement of the settlement wizard without a screen: who owns what afterwards, where the seller's mail goes,
// what is refused, and the 21-column letter file.
#include "documents/merge_files.h"
#include "platform/base/error.h"
#include "platform/office/merge.h"
#include "sales/wizard/settlement.h"
#include "sales/wizard/settlement_letters.h"
#include "sales_fixture.h"

namespace q::test {

namespace {

struct Settlement : SalesFixture {
    // 5/12 SMITH STREET BAYSWATER, sold by 50 (mail to the property) to 60, with contract tasks of both.
    Settlement()
    {
        house(1, "        12", "SMITH STREET", "BAYSWATER", 50);
        exec("UPDATE property SET UNIT = '         5', PURID = 60, SALE = 400000, SOLD = '2026-05-01' WHERE ID = 1");
        exec("INSERT INTO mailaddr (NAMEID, FULLNAMES, DEAR, ADDRESS, SUBURB) VALUES (50, 'Mr A Owner', 'Alan', "
             "'5/12 Smith Street', 'BAYSWATER')");
        exec("INSERT INTO name (NAMEID, \"NAME 1\", HOME) VALUES (60, 'BUYER, BEN', '9999 1111')");
        exec("INSERT INTO mailaddr (NAMEID, FULLNAMES, DEAR, CAREOF, ADDRESS, ADDRESS2, SUBURB, CITY, COUNTRY) "
             "VALUES (60, 'Mr B Buyer', 'Ben', 'Smith Legal', '1 Rose Ave', 'Unit 4', 'PERTH', 'WA', 'Australia')");
        exec("INSERT INTO sett (ID, SETTLEMENT) VALUES (1, '2026-06-30')");
        exec("INSERT INTO activity (NAMEID, ID, SOURCE, \"CYCLE DESCRIPTION\", \"LAST ACTIVITY\") "
             "VALUES (50, 1, 'Seller', 'UNDER OFFER', 'Called')");
        exec("INSERT INTO notes (ID, \"PROPERTY NOTES\") VALUES (1, 'Quiet seller')");
    }
    sales::SettlementEntry entry() { return sales::settlementEntry(*s.data, 1); }
    QString text(const QString& sql) { return s.data->scalar(sql).toText(); }
};

TEST_F(Settlement, ThePageOpensWithEveryMailingBoxOfThePurchaserSoSavingKeepsThem)
{
    const sales::SettlementEntry e = entry();
    EXPECT_EQ(e.pageAddress, "5/12 Smith Street Bayswater");
    EXPECT_EQ(e.careOf, "Smith Legal");
    EXPECT_EQ(e.address2, "Unit 4");
    EXPECT_EQ(e.city, "WA");
    EXPECT_EQ(e.country, "Australia");
    EXPECT_EQ(e.home, "9999 1111");
    EXPECT_EQ(e.sellerName, "Mr A Owner");
    EXPECT_EQ(e.settlement, QDate(2026, 6, 30));

    sales::SettleNow(*s.data, e);
    EXPECT_EQ(text("SELECT CAREOF || '|' || ADDRESS2 || '|' || CITY || '|' || COUNTRY FROM mailaddr WHERE NAMEID = 60"),
        "Smith Legal|Unit 4|WA|Australia");

    const sales::OccupierAddress occupier = sales::ownerOccupierAddress(e);
    EXPECT_EQ(occupier.address1, "5/12 Smith Street");
    EXPECT_EQ(occupier.suburb, "BAYSWATER");
}

TEST_F(Settlement, ASellerWithNothingElseMovesToAPlaceholderAtHisNewAddress)
{
    sales::SettlementEntry e = entry();
    e.venAddress = "12 smith street";
    e.venSuburb = "Cottesloe";
    e.category = "[Sold to]";
    const contacts_diary::PlanProtocol client = sales::SettleNow(*s.data, e);
    EXPECT_EQ(client.ClientNameId, 60);
    EXPECT_EQ(client.ClientPropertyId, 1);

    EXPECT_EQ(count("SELECT NAMEID FROM property WHERE ID = 1"), 60);
    EXPECT_EQ(count("SELECT ID FROM name WHERE NAMEID = 60"), 1);
    EXPECT_TRUE(s.data->scalar("SELECT SETTDONE FROM sett WHERE ID = 1").toBool());
    // The placeholder: the next key, his padded number, the street and suburb in upper case, his notes.
    EXPECT_EQ(text("SELECT NUMBER || '|' || STREET || '|' || SUBURB FROM property WHERE ID = 2 AND NAMEID = 50"),
        "        12|SMITH STREET|COTTESLOE");
    EXPECT_EQ(count("SELECT ID FROM name WHERE NAMEID = 50"), 2);
    EXPECT_EQ(count("SELECT ID FROM notes WHERE \"PROPERTY NOTES\" = 'Quiet seller'"), 2);
    EXPECT_EQ(text("SELECT ADDRESS || '|' || SUBURB FROM mailaddr WHERE NAMEID = 50"), "12 Smith Street|COTTESLOE");
    EXPECT_EQ(text("SELECT SOURCE FROM activity WHERE ID = 2 AND NAMEID = 50"), "OLDV,");
    EXPECT_EQ(count("SELECT COUNT(*) FROM buyer WHERE NAMEID = 50"), 1);
    // The sold property's contact record starts afresh for the purchaser.
    EXPECT_EQ(text("SELECT NAMEID || '|' || SOURCE || '|' || IFNULL(\"CYCLE DESCRIPTION\", '') || '|' || "
                   "IFNULL(\"LAST ACTIVITY\", '') FROM activity WHERE ID = 1"),
        "60|Sold to||");
    // The two rows of the history: the purchaser's purchase and the seller's sale, at the address without its suburb.
    EXPECT_EQ(
        text(
            "SELECT group_concat(HISTORYID || ':' || NAMEID || ':' || PROPERTY || ':' || IFNULL(\"AMOUNT PAYED\", '-') "
            "|| ':' || IFNULL(AMOUNT, '-') || ':' || IFNULL(ID, '-'), ';') FROM (SELECT * FROM purchist ORDER BY "
            "HISTORYID)"),
        "1:60:5 12 SMITH STREET:400000:-:-;2:50:5 12 SMITH STREET:-:400000:1");
}

TEST_F(Settlement, WithoutANewAddressTheSellerKeepsAMailingAddressThatIsNotTheSoldOne)
{
    struct Case {
        QString mailing;
        bool ownsAnother;
        QString after;
    };
    for (const Case& k : {Case {"5/12 Smith Street", false, " Current Address Unknown"},
             Case {"5/12 SMITH STREET BAYSWATER", true, " Current Address Unknown"},
             Case {"PO Box 7", true, "PO Box 7"}, Case {"PO Box 7", false, "PO Box 7"}}) {
        exec("DELETE FROM property WHERE ID <> 1");
        exec("UPDATE property SET NAMEID = 50 WHERE ID = 1");
        exec("DELETE FROM purchist");
        exec("UPDATE mailaddr SET ADDRESS = ? WHERE NAMEID = 50", {k.mailing});
        exec("UPDATE mailaddr SET SUBURB = 'BAYSWATER' WHERE NAMEID = 50");
        if (k.ownsAnother)
            house(7, "3", "KING STREET", "BAYSWATER", 50);
        sales::SettlementEntry e = entry();
        e.venSuburb = "Como"; // a suburb without an address goes nowhere
        sales::SettleNow(*s.data, e);
        EXPECT_EQ(text("SELECT ADDRESS FROM mailaddr WHERE NAMEID = 50"), k.after) << k.mailing.toStdString();
        EXPECT_EQ(text("SELECT SUBURB FROM mailaddr WHERE NAMEID = 50"), k.after == k.mailing ? "BAYSWATER" : "");
        EXPECT_EQ(count("SELECT COUNT(*) FROM property WHERE SUBURB = 'COMO'"), 0);
        // Onto his other property, or a placeholder of unknown address.
        EXPECT_EQ(count("SELECT ID FROM name WHERE NAMEID = 50"), k.ownsAnother ? 7 : 2);
        EXPECT_EQ(
            count("SELECT COUNT(*) FROM property WHERE STREET = 'Current address unknown'"), k.ownsAnother ? 0 : 1);
    }
}

TEST_F(Settlement, OnlyThisPropertysContractTasksGo)
{
    house(7, "3", "KING STREET", "BAYSWATER", 50);
    task(1, 1, 50, "Settlement due on 5/12 Smith Street Bayswater");
    task(2, 1, 60, "Deposit due tomorrow for 5/12 Smith Street Bayswater"); // addressed to the purchaser
    task(3, 1, 50, "Call about the garden");
    task(4, 7, 50, "Offer on 3 King Street Bayswater"); // the seller's other sale
    sales::SettleNow(*s.data, entry());
    EXPECT_EQ(text("SELECT group_concat(DID) FROM (SELECT DID FROM task ORDER BY DID)"), "3,4");
}

TEST_F(Settlement, IsRefusedWithoutAPurchaserAndASecondTime)
{
    const sales::SettlementEntry e = entry();
    exec("UPDATE property SET PURID = NULL WHERE ID = 1");
    EXPECT_EQ(sales::settlementRefusal(*s.data, 1), sales::NoPurchaserRecorded);
    EXPECT_THROW(sales::SettleNow(*s.data, e), Error);
    EXPECT_EQ(count("SELECT NAMEID FROM property WHERE ID = 1"), 50);
    EXPECT_FALSE(s.data->scalar("SELECT SETTDONE FROM sett WHERE ID = 1").toBool());

    exec("UPDATE property SET PURID = 60 WHERE ID = 1");
    EXPECT_FALSE(sales::settlementRefusal(*s.data, 1));
    sales::SettleNow(*s.data, e);
    EXPECT_EQ(sales::settlementRefusal(*s.data, 1), sales::PurchaserOwnsIt);
    EXPECT_THROW(sales::SettleNow(*s.data, e), Error);
    EXPECT_EQ(count("SELECT COUNT(*) FROM purchist"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM property"), 2);
}

TEST_F(Settlement, TheLetterFileHasTwentyOneColumnsAndOnlyThePurchasersRecordCarriesHisCareOf)
{
    exec("INSERT INTO agency (ID, REPID, SELLREPID) VALUES (1, 3, 4)");
    exec("UPDATE agentid SET AGENT = 'Own Realty' WHERE AGENTID = 0");
    exec("INSERT INTO reps (REPID, AGENTID, REP, PHONE, MOBILE) VALUES (3, 0, 'Ann Able', '9000', '0400')");
    sales::SettlementEntry e = entry();
    e.venAddress = "12 Hill Road";
    e.venSuburb = "Como\tEast"; // a tab would shift the columns
    e.name = "Mr B Buyer\r\nand Mrs Buyer";
    QStringList asked;
    const sales::SettlementLetters letters
        = sales::composeSettlementLetters(*s.data, e, [&](const QString& line1, const QString&, const QString& city) {
              asked << line1 + u'|' + city;
              return QStringLiteral("1301");
          });
    EXPECT_EQ(asked, (QStringList {"12 Hill Road|COMO\tEAST", "1 Rose Ave|PERTH"}));
    ASSERT_EQ(letters.seller.size(), 21);
    EXPECT_EQ(letters.seller[7], "");
    EXPECT_EQ(letters.purchaser[7], "Smith Legal");
    EXPECT_EQ(letters.seller.mid(12, 7), (QStringList {"Own Realty", "Ann Able", "9000", "0400", "", "", ""}));
    EXPECT_EQ(letters.purchaser.mid(19), (QStringList {"1301", "30/06/2026"}));

    const QString path = program.filePath("merge.dat");
    documents::writeDataFile(path, sales::SettlementLetterFile(letters.seller));
    const office::MergeTable read = office::readMergeTable(path);
    EXPECT_EQ(read.columns.join(u'|'),
        "Name|Mail_Address|Suburb|City|Dear|Property|Purchaser_name|Careof|P_address|P_suburb|P_City|P_sal|Agency|"
        "L_Rep|L_Phone|L_Mobile|S_Rep|S_Phone|S_mobile|Barcode|Settlement date");
    ASSERT_EQ(read.records.size(), 1);
    EXPECT_EQ(read.value(0, "Suburb"), "Como East");
    EXPECT_EQ(read.value(0, "Property"), "5/12 Smith Street Bayswater");
    EXPECT_EQ(read.value(0, "Settlement date"), "30/06/2026");
}

} // namespace

} // namespace q::test
