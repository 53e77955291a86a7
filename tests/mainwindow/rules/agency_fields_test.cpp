// The agency and salesperson slots of a property, the appraisers, the responsible salesperson and councils.
#include "mainwindow/pages/rules/agency_fields.h"
#include "mainwindow/rules/rules_fixture.h"

using namespace q;
using namespace q::mainwindow;

namespace {

struct AgencyFields : test::RulesFixture {
    const AgencySlot& listing1 = agencySlots()[0];
    const AgencySlot& selling1 = agencySlots()[2];
    const AgencySlot& selling2 = agencySlots()[3];

    AgencyFields()
    {
        f.exec(
            "INSERT INTO agents (AGENTID, AGENT, PHONE) VALUES (0, 'Home Realty', '9000'), (4, 'Bay Realty', '9444'),"
            " (5, 'Able Estates', '9555')");
        f.exec(
            "INSERT INTO reps (REPID, AGENTID, REP, PHONE) VALUES (1, 4, 'Jo Smith', '041'), (2, 5, 'Jo Smith', '042'),"
            " (3, 0, 'Ann Lee', '043'), (4, 0, 'Bob Ray', '044')");
        f.exec("INSERT INTO property (ID, NAMEID, STREET) VALUES (1, 10, 'KING STREET')");
        f.exec("INSERT INTO name (NAMEID, \"NAME 1\") VALUES (10, 'GREY, Tom')");
        f.exec("INSERT INTO agency (ID, SELLAID, SELLREPID, SELLAGENT1, SELLREP1) VALUES (1, 4, 1, 5, 2)");
        open();
    }
    Value agency(const QString& field) { return stored(QStringLiteral("SELECT \"%1\" FROM agency").arg(field)); }
};

} // namespace

TEST_F(AgencyFields, LeavingANewAgencyNameMakesTheAgency)
{
    // While the name is typed the slot keeps what it had; an existing name, in any case, is taken at once.
    EXPECT_EQ(agencyChanged(d(), listing1, "Coast").agencyPhone, "");
    EXPECT_TRUE(agency("AGENTID").isNull());
    EXPECT_FALSE(agencyLeft(d(), listing1, "BAY REALTY"));
    EXPECT_EQ(agencyChanged(d(), listing1, "bay realty").agencyPhone, "9444");
    EXPECT_EQ(agency("AGENTID").toInt(), 4);

    EXPECT_TRUE(agencyLeft(d(), listing1, "Coast Realty"));
    EXPECT_EQ(agency("AGENTID").toInt(), 6);
    EXPECT_EQ(stored("SELECT AGENT FROM agents WHERE AGENTID = 6"), Value("Coast Realty"));
    EXPECT_EQ(agencyNames(f.db()), (QStringList {"Able Estates", "Bay Realty", "Coast Realty", "Home Realty"}));
    EXPECT_EQ(agency("SELLAID").toInt(), 4); // other slots untouched
}

TEST_F(AgencyFields, TypedNamesAreTakenAsTheyAreStored)
{
    // Stored names have no trailing blanks: a typed one stands for the name without them.
    EXPECT_EQ(agencyChanged(d(), listing1, "Bay Realty ").agencyPhone, "9444");
    EXPECT_FALSE(agencyLeft(d(), listing1, "Bay Realty "));
    EXPECT_TRUE(agencyLeft(d(), selling1, "Coast Realty  "));
    EXPECT_FALSE(agencyLeft(d(), selling1, "Coast Realty "));
    EXPECT_FALSE(agencyLeft(d(), selling1, "   "));
    EXPECT_EQ(stored("SELECT COUNT(*) FROM agents").toInt(), 4);
    EXPECT_EQ(Findagent(f.db(), "coast realty "), std::optional<qint64>(6));

    EXPECT_EQ(repChanged(d(), selling2, "Jo Smith ").repPhone, "042");
    repLeft(d(), selling1, "Ann Lee ");
    EXPECT_EQ(agency("SELLREPID").toInt(), 3);
    repLeft(d(), selling1, "Kim Hart  ");
    repLeft(d(), selling1, "Kim Hart ");
    EXPECT_EQ(stored("SELECT COUNT(*) FROM reps").toInt(), 5);
    EXPECT_EQ(stored("SELECT REP FROM reps WHERE REPID = 5"), Value("Kim Hart"));
    appraiserChanged(d(), 1, "Bob Ray ");
    EXPECT_EQ(agency("APPRAISEDBY1").toInt(), 4);
}

TEST_F(AgencyFields, ANewSalespersonBelongsToTheSlotsAgency)
{
    repLeft(d(), selling2, "Kim Hart");
    EXPECT_EQ(agency("SELLREP1").toInt(), 5);
    EXPECT_EQ(stored("SELECT AGENTID FROM reps WHERE REPID = 5").toInt(), 5);
    EXPECT_EQ(stored("SELECT REP FROM reps WHERE REPID = 5"), Value("Kim Hart"));
}

TEST_F(AgencyFields, NamesakesAreTakenFromTheSlotsAgencyFirst)
{
    // Typing: the exact name within the slot's agency, or 0.
    EXPECT_EQ(repChanged(d(), selling2, "Jo Smith").repPhone, "042");
    EXPECT_EQ(agency("SELLREP1").toInt(), 2);
    repChanged(d(), selling2, "jo smith");
    EXPECT_EQ(agency("SELLREP1").toInt(), 0);

    // Leaving: ignoring case, the slot's agency first, then any agency.
    repLeft(d(), selling2, "jo smith");
    EXPECT_EQ(agency("SELLREP1").toInt(), 2);
    repLeft(d(), selling1, "JO SMITH");
    EXPECT_EQ(agency("SELLREPID").toInt(), 1);
    repLeft(d(), selling1, "Ann Lee");
    EXPECT_EQ(agency("SELLREPID").toInt(), 3); // of the own agency, though the slot is Bay Realty's
    EXPECT_EQ(stored("SELECT COUNT(*) FROM reps").toInt(), 4);
}

TEST_F(AgencyFields, EmptyingOrDeletingASlotClearsItAlone)
{
    EXPECT_TRUE(agencyChanged(d(), selling1, "").cleared);
    EXPECT_TRUE(agency("SELLAID").isNull());
    EXPECT_TRUE(agency("SELLREPID").isNull());
    EXPECT_EQ(agency("SELLAGENT1").toInt(), 5);
    deleteAgent(d(), selling2);
    EXPECT_TRUE(agency("SELLAGENT1").isNull());
    EXPECT_TRUE(agency("SELLREP1").isNull());

    const auto [name, phone] = ourProperty(d(), listing1, 0);
    EXPECT_EQ(name, "Home Realty");
    EXPECT_EQ(phone, "9000");
    EXPECT_EQ(agency("AGENTID").toInt(), 0);
}

TEST_F(AgencyFields, ManagingAgentAndAppraisersByName)
{
    ourManagingAgent(d(), 0);
    EXPECT_EQ(agency("MANAGINGAGENT"), Value("Home Realty"));
    EXPECT_EQ(managingAgency(d()).toInt(), 0);
    EXPECT_EQ(repNames(f.db(), managingAgency(d())), (QStringList {"Ann Lee", "Bob Ray"}));
    deleteManagingAgent(d());
    EXPECT_TRUE(agency("MANAGINGAGENT").isNull());

    appraiserChanged(d(), 2, "bob ray");
    EXPECT_EQ(agency("APPRAISEDBY2").toInt(), 4);
    appraiserChanged(d(), 2, "Bob R");
    EXPECT_TRUE(agency("APPRAISEDBY2").isNull());
    EXPECT_EQ(stored("SELECT COUNT(*) FROM reps").toInt(), 4);
}

TEST_F(AgencyFields, OnlyAnAdministratorChangesAResponsibleSalesperson)
{
    f.session.userName = "ANN LEE";
    EXPECT_EQ(responsibleRepChanged(d(), f.session, "Bob R"), ResponsibleChange::Nothing);
    EXPECT_EQ(responsibleRepChanged(d(), f.session, "bob ray"), ResponsibleChange::Set); // the first one: anyone
    EXPECT_EQ(stored("SELECT RESPONSIBLEREPID FROM name").toInt(), 4);
    EXPECT_TRUE(stored("SELECT ISBUYER FROM property").toBool());
    EXPECT_EQ(stored("SELECT COUNT(*) FROM buyer WHERE NAMEID = 10").toInt(), 1);

    QString shown;
    EXPECT_FALSE(mayChangeResponsibleRep(f.session, d()));
    EXPECT_EQ(responsibleRepChanged(d(), f.session, "Ann Lee", &shown), ResponsibleChange::Refused);
    EXPECT_EQ(shown, "Bob Ray");
    EXPECT_EQ(stored("SELECT RESPONSIBLEREPID FROM name").toInt(), 4);

    f.session.userName = "Office Administrator";
    EXPECT_EQ(responsibleRepChanged(d(), f.session, "Ann Lee"), ResponsibleChange::Set);
    EXPECT_EQ(responsibleRepChanged(d(), f.session, "Nobody"), ResponsibleChange::AskRemove);
    removeResponsibleRep(d());
    EXPECT_TRUE(stored("SELECT RESPONSIBLEREPID FROM name").isNull());
    EXPECT_EQ(stored("SELECT COUNT(*) FROM buyer").toInt(), 1);
}

TEST_F(AgencyFields, ChoosingTheStoredSalespersonMakesTheContactAllTheSame)
{
    f.exec("UPDATE name SET RESPONSIBLEREPID = 4");
    d().NameTable.refresh();
    EXPECT_EQ(responsibleRepChanged(d(), f.session, "Bob Ray"), ResponsibleChange::Set);
    EXPECT_TRUE(stored("SELECT ISBUYER FROM property").toBool());
    EXPECT_EQ(stored("SELECT COUNT(*) FROM buyer WHERE NAMEID = 10").toInt(), 1);
}

TEST_F(AgencyFields, TheBuyerRowKeepsWhatTheBuyerSheetHoldsUnsaved)
{
    // A budget typed on the buyer sheet of a person without needs: a new row, not yet saved.
    d().BuyerTable.setValue("BUDGET", Money::whole(500000));
    ASSERT_EQ(d().BuyerTable.state(), db::DataSet::State::Insert);
    EXPECT_EQ(responsibleRepChanged(d(), f.session, "Ann Lee"), ResponsibleChange::Set);
    d().BuyerTable.setValue("BUDGETLOW", Money::whole(400000));
    d().BuyerTable.post();
    EXPECT_EQ(stored("SELECT COUNT(*) FROM buyer").toInt(), 1);
    EXPECT_EQ(stored("SELECT BUDGET FROM buyer WHERE NAMEID = 10").toMoney(), Money::whole(500000));
    EXPECT_EQ(stored("SELECT BUDGETLOW FROM buyer WHERE NAMEID = 10").toMoney(), Money::whole(400000));
}

TEST_F(AgencyFields, ACouncilIsAddedOnce)
{
    EXPECT_TRUE(addCouncil(f.db(), "City of Perth"));
    EXPECT_FALSE(addCouncil(f.db(), "CITY OF PERTH"));
    EXPECT_FALSE(addCouncil(f.db(), ""));
    EXPECT_EQ(councilNames(f.db()), QStringList {"City of Perth"});
}
