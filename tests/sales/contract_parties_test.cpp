// The parties of the contract window: agencies, representatives and settlement agents, as a person picks or types
// them, stored in the sale record and the property's agency row.
#include "contract_fixture.h"

#include <QPushButton>

namespace q::test {
namespace {

struct ContractParties : ContractFixture {
    void agencies()
    {
        exec("INSERT INTO agents (AGENTID, AGENT) VALUES (3, 'Harbour Realty'), (4, 'Aztec Homes')");
        rep(7, 0, "Ann Lee");
        rep(8, 3, "Bo Tan");
    }
};

TEST_F(ContractParties, AnEmptySaleRecordTakesTheAgencyRowsParties)
{
    soldHouse();
    agencies();
    exec("INSERT INTO agency (ID, AGENTID, REPID, SELLAID, SELLREPID) VALUES (1, 0, 7, 3, 8)");
    openContract();
    EXPECT_EQ(sett("VENDOR AGENT").toInteger(), 0);
    EXPECT_EQ(sett("VENREP").toInteger(), 7);
    EXPECT_EQ(sett("PURCHASER AGENT").toInteger(), 3);
    EXPECT_EQ(sett("PURREP").toInteger(), 8);
    EXPECT_EQ(text("listagent"), "Own Realty");
    EXPECT_EQ(text("sellagent"), "Harbour Realty");
    EXPECT_EQ(text("venrep"), "Ann Lee");
    EXPECT_EQ(text("purrep"), "Bo Tan");
    EXPECT_TRUE(text("listagent1").isEmpty());
    // The own agency's listing representative is whom new tasks go to.
    EXPECT_EQ(dlg->DefaultResponsible(), "Ann Lee");
    EXPECT_EQ(dlg->listingRepText(), "Ann Lee");
}

TEST_F(ContractParties, AgenciesArePickedInAnyCaseAndNewOnesAdded)
{
    soldHouse();
    agencies();
    openContract();
    type("sellagent", "harbour realty");
    EXPECT_EQ(sett("PURCHASER AGENT").toInteger(), 3);
    EXPECT_EQ(agency("SELLAID").toInteger(), 3);
    type("Con1Agent", "Coastal Property");
    EXPECT_EQ(count("SELECT COUNT(*) FROM agents WHERE AGENTID = 5 AND AGENT = 'Coastal Property'"), 1);
    EXPECT_EQ(sett("CON1").toInteger(), 5);
    // An emptied box names nobody and adds no nameless agency.
    type("sellagent", "");
    EXPECT_TRUE(sett("PURCHASER AGENT").isNull());
    EXPECT_TRUE(agency("SELLAID").isNull());
    EXPECT_EQ(count("SELECT COUNT(*) FROM agents"), 4);
}

TEST_F(ContractParties, RepresentativesAreFoundOrAddedUnderTheSlotsAgency)
{
    soldHouse();
    agencies();
    exec("INSERT INTO agency (ID, LISTAGENT1) VALUES (1, 3)");
    openContract();
    enter("venrep1");
    EXPECT_EQ(box<QComboBox>("venrep1")->count(), 1); // the reps of Harbour Realty
    type("venrep1", "Cy Moss");
    EXPECT_EQ(count("SELECT COUNT(*) FROM reps WHERE REPID = 9 AND AGENTID = 3 AND REP = 'Cy Moss'"), 1);
    EXPECT_EQ(sett("VENREP1").toInteger(), 9);
    EXPECT_EQ(agency("LISTREP1").toInteger(), 9);
    type("venrep1", "BO TAN");
    EXPECT_EQ(sett("VENREP1").toInteger(), 8);
    type("venrep1", "");
    EXPECT_TRUE(sett("VENREP1").isNull());
    EXPECT_TRUE(agency("LISTREP1").isNull());
    EXPECT_EQ(count("SELECT COUNT(*) FROM reps"), 3);
}

TEST_F(ContractParties, OurPropertyPutsTheWorkingBranchIntoTheSlot)
{
    soldHouse();
    agencies();
    openContract();
    box<QPushButton>("BtnOurProp2")->click();
    EXPECT_EQ(text("sellagent"), "Own Realty");
    EXPECT_EQ(sett("PURCHASER AGENT").toInteger(), 0);
    EXPECT_EQ(agency("SELLAID").toInteger(), 0);
}

TEST_F(ContractParties, ASolicitorFillsItsDetailsAndTheDetailsEditTheBook)
{
    soldHouse();
    exec("INSERT INTO setagent (AGENTID, AGENT, CONTACT, ADDRESS, ADDRESS2, SUBURB, STATE, PHONE, FAX, EMAIL) VALUES "
         "(2, 'Lane Conveyancing', 'Jo Lane', '1 Hay St', 'Level 2', 'Perth', 'WA', '9000 1111', '9000 2222', "
         "'jo@lane.example')");
    openContract();
    type("PurSetAgent", "lane conveyancing");
    EXPECT_EQ(sett("PURCHASER SET AGENT").toInteger(), 2);
    const QStringList shown {text("PurCONTACT"), text("PurADDRESS"), text("PurADDRESS2"), text("PurSUBURB"),
        text("PurSTATE"), text("PurPHONE"), text("PurFAX"), text("PurEMAIL")};
    EXPECT_EQ(shown,
        (QStringList {"Jo Lane", "1 Hay St", "Level 2", "Perth", "WA", "9000 1111", "9000 2222", "jo@lane.example"}));
    type("PurPHONE", "9000 3333");
    EXPECT_EQ(s.data->scalar("SELECT PHONE FROM setagent WHERE AGENTID = 2").toText(), "9000 3333");

    type("VenSetAgent", "Quill Legal");
    EXPECT_EQ(count("SELECT COUNT(*) FROM setagent WHERE AGENTID = 3 AND AGENT = 'Quill Legal'"), 1);
    EXPECT_EQ(sett("VENDOR SET AGENT").toInteger(), 3);
    type("VenSetAgent", "");
    EXPECT_TRUE(sett("VENDOR SET AGENT").isNull());
    EXPECT_EQ(count("SELECT COUNT(*) FROM setagent"), 2);
    EXPECT_TRUE(text("VenCONTACT").isEmpty());

    // An entry deleted meanwhile takes no edit, and the person is told.
    exec("DELETE FROM setagent WHERE AGENTID = 2");
    type("PurPHONE", "9000 4444");
    EXPECT_EQ(prompts.texts().value(0),
        "Lane Conveyancing is no longer in the Solicitor and Settlement agents book, so the change was not saved.");
    EXPECT_EQ(text("PurPHONE"), "");
}

TEST_F(ContractParties, TypingASolicitorsNameKeepsTheTextAndTheCursor)
{
    soldHouse();
    exec("INSERT INTO setagent (AGENTID, AGENT, CONTACT) VALUES (2, 'Lane Conveyancing', 'Jo Lane')");
    openContract();
    enter("PurSetAgent");
    QLineEdit* line = lineOf("PurSetAgent");
    QTest::keyClicks(line, "lane conveyancng");
    line->setCursorPosition(14);
    QTest::keyClicks(line, "i"); // now the entry's name
    EXPECT_EQ(line->text(), "lane conveyancing");
    EXPECT_EQ(line->cursorPosition(), 15);
    EXPECT_EQ(sett("PURCHASER SET AGENT").toInteger(), 2);
    EXPECT_EQ(text("PurCONTACT"), "Jo Lane");
    leave();
    EXPECT_EQ(count("SELECT COUNT(*) FROM setagent"), 1);
}

TEST_F(ContractParties, AsAboveCopiesTheSellersMailingAddress)
{
    soldHouse();
    exec("INSERT INTO mailaddr (NAMEID, ADDRESS, SUBURB, CITY) VALUES (50, '9 Oak Rd', 'Subiaco', 'WA')");
    openContract();
    box<QPushButton>("BtnOcc")->click();
    EXPECT_EQ(sett("VENADDRESSAFTER").toText(), "9 Oak Rd");
    EXPECT_EQ(sett("VENSUBURBAFTER").toText(), "Subiaco");
    EXPECT_EQ(sett("VENCITYAFTER").toText(), "WA");
    EXPECT_EQ(text("VenAddressAfter"), "9 Oak Rd");
}

} // namespace
} // namespace q::test
