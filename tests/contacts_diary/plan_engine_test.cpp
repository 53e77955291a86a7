#include "contacts_diary/plans/plan_engine.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "support/main_fixture.h"

#include <gtest/gtest.h>

namespace q::contacts_diary {
namespace {

// A client on property 5 (owner 50, "J Smith", home 9444 1234) at 3/12 Smith Street Bayswater, listed and
// appraised by the own agency's salespeople 1 (Ann) and 2 (Bob); it is Friday 29 May 2026.
struct PlanEngine : ::testing::Test {
    FixedClock clock {QDateTime(QDate(2026, 5, 29), QTime(10, 30))};
    test::MainFixture f;

    PlanEngine()
    {
        setClock(&clock);
        f.exec(QStringLiteral("INSERT INTO property (ID, NAMEID, UNIT, NUMBER, STREET, SUBURB) "
                              "VALUES (5, 50, '         3', '        12', 'Smith Street', 'Bayswater')"));
        f.exec(QStringLiteral("INSERT INTO name (NAMEID, ID, \"NAME 1\", HOME, RESPONSIBLEREPID) "
                              "VALUES (50, 5, 'SMITH, JOHN', '9444 1234', 3)"));
        f.exec(QStringLiteral("INSERT INTO mailaddr (NAMEID, FULLNAMES) VALUES (50, 'J Smith')"));
        f.exec(QStringLiteral("INSERT INTO agency (ID, AGENTID, REPID, APPRAISEDBY1) VALUES (5, 0, 1, 2)"));
        for (const auto& [id, rep] : {std::pair {1, "Ann"}, {2, "Bob"}, {3, "Cy"}})
            f.exec(QStringLiteral("INSERT INTO reps (REPID, AGENTID, REP) VALUES (?, 0, ?)"), {id, rep});
    }
    ~PlanEngine() override { setClock(nullptr); }

    void step(const char* plan, const char* contact, const char* action, const char* activity, const char* owner = "",
        const char* letter = "")
    {
        f.exec(QStringLiteral("INSERT INTO cycle (NAME, CONTACT, ACTION, LETTER, ACTIVITY, EVENTOWNER) "
                              "VALUES (?, ?, ?, ?, ?, ?)"),
            {plan, contact, action, letter, activity, owner});
    }
    PlanRun run(const QString& newPlan, const QString& oldPlan, const QDate& start, int slot = 1)
    {
        PlanProtocol p {newPlan, oldPlan, slot, 50, 5};
        return storetasks(f.db(), p, QDateTime(start, QTime(9, 0)), 0);
    }
    struct Task {
        QDate day;
        QString action, activity, letter, owner, project;
        QDate start;
    };
    QList<Task> tasks()
    {
        QList<Task> out;
        db::Statement st = f.db().prepare(QStringLiteral(
            "SELECT THISDAY, ACTION, ACTIVITY, LETTER, \"TASK OWNER\", PROJECT, STARTDATE FROM task ORDER BY DID"));
        while (st.step())
            out.append({st.value(0, db::FieldType::Date).toDate(), st.value(1).toText(), st.value(2).toText(),
                st.value(3).toText(), st.value(4).toText(), st.value(5).toText(),
                st.value(6, db::FieldType::Date).toDate()});
        return out;
    }
    Value activity(const char* field)
    {
        return f.db().scalar(QStringLiteral("SELECT \"%1\" FROM activity WHERE ID = 5").arg(QLatin1String(field)));
    }
};

TEST_F(PlanEngine, ApplyingAPlanDatesEveryStepFromTheStartAndRecordsTheNextContact)
{
    step("listing", "1 DAY", "Phone", "Thank you call", "Listing representative");
    step("listing", "1 WEEK", "Mail", "Progress letter", "Appraising representative", "C:\\letters\\Progress.doc");
    step("listing", "2 weeks", "SMS", "Open home Saturday", "Office or Assistant");
    step("listing", "-1 WEEK", "Phone", "Before the start: no task", "");
    step("listing", "", "Phone", "No timing: passed over", "");
    step("listing", "1 MONTH", "Visit", "Check in", "");

    const PlanRun r = run(QStringLiteral("listing"), {}, QDate(2026, 5, 29));
    EXPECT_EQ(r.written, 4);
    const QList<Task> t = tasks();
    ASSERT_EQ(t.size(), 4);
    // Friday plus a day is a Saturday: the Monday after.
    EXPECT_EQ(t[0].day, QDate(2026, 6, 1));
    EXPECT_EQ(t[0].activity, u"Thank you call J Smith of 3/12 Smith Street Bayswater");
    EXPECT_EQ(t[0].owner, u"Ann");
    EXPECT_EQ(t[0].project, u"LISTING");
    EXPECT_EQ(t[0].start, QDate(2026, 5, 29));
    EXPECT_EQ(t[1].day, QDate(2026, 6, 5));
    EXPECT_EQ(t[1].letter, u"Progress.doc");
    EXPECT_EQ(t[1].owner, u"Bob");
    // An SMS step's text is the message alone.
    EXPECT_EQ(t[2].activity, u"Open home Saturday");
    EXPECT_EQ(t[2].owner, u"Office");
    // No role: the plan's default owner, the listing salesperson over the appraiser.
    EXPECT_EQ(t[3].owner, u"Ann");

    EXPECT_EQ(activity("CYCLE DESCRIPTION").toText(), u"LISTING");
    EXPECT_EQ(activity("NEXT ACTIVITY").toText(), u"Phone");
    EXPECT_EQ(activity("NEXT CONTACT").toDate(), QDate(2026, 6, 1));
    EXPECT_EQ(activity("FIRST CONTACT").toDate(), QDate(2026, 5, 29));
    EXPECT_EQ(activity("NAMEID").toInteger(), 50);
}

TEST_F(PlanEngine, DefaultOwnersFollowThePlan)
{
    f.exec(QStringLiteral("UPDATE agency SET SELLAID = 0, SELLREPID = 3, APPRAISEDBY2 = 3 WHERE ID = 5"));
    for (const char* plan : {"SALE", "APPRAISAL", "OTHER"})
        step(plan, "1 WEEK", "Phone", plan);
    run(QStringLiteral("SALE"), {}, QDate(2026, 6, 1));
    run(QStringLiteral("APPRAISAL"), QStringLiteral("SALE"), QDate(2026, 6, 1));
    f.exec(QStringLiteral("DELETE FROM task"));
    run(QStringLiteral("SALE"), {}, QDate(2026, 6, 1));
    run(QStringLiteral("APPRAISAL"), {}, QDate(2026, 6, 1), 2);
    run(QStringLiteral("OTHER"), {}, QDate(2026, 6, 1), 3);
    const QList<Task> t = tasks();
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0].owner, u"Cy"); // the own selling salesperson
    EXPECT_EQ(t[1].owner, u"Bob"); // the first appraiser
    EXPECT_EQ(t[2].owner, u"Ann"); // the listing salesperson
    EXPECT_EQ(activity("ACTION PLAN 1").toText(), u"APPRAISAL");
    EXPECT_EQ(activity("ACTION PLAN 2").toText(), u"OTHER");
}

TEST_F(PlanEngine, ANewPlanReplacesTheOldOnesTasksAndSparesOtherPlans)
{
    step("APPRAISAL", "1 WEEK", "Phone", "Follow up");
    step("LISTING", "2 WEEK", "Phone", "Listing call");
    run(QStringLiteral("APPRAISAL"), {}, QDate(2026, 6, 1));
    // A hand-made task with the step's text goes with the plan; another plan's task with that text stays.
    f.exec(QStringLiteral("INSERT INTO task (DID, ID, ACTIVITY) VALUES (90, 5, 'Follow up the bank')"));
    f.exec(QStringLiteral("INSERT INTO task (DID, ID, ACTIVITY, PROJECT) VALUES (91, 5, 'Follow up', 'SALE')"));
    f.exec(QStringLiteral("INSERT INTO task (DID, ID, ACTIVITY) VALUES (92, 6, 'Follow up')"));

    const PlanRun r = run(QStringLiteral("LISTING"), QStringLiteral("appraisal"), QDate(2026, 6, 1));
    EXPECT_EQ(r.removed, 2);
    EXPECT_EQ(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM task WHERE DID IN (91, 92)")).toInteger(), 2);
    EXPECT_EQ(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM task WHERE PROJECT = 'LISTING'")).toInteger(), 1);
    EXPECT_EQ(activity("CYCLE DESCRIPTION").toText(), u"LISTING");
}

TEST_F(PlanEngine, ATimingThatCannotBeReadChangesNothing)
{
    step("APPRAISAL", "1 WEEK", "Phone", "Follow up");
    step("LISTING", "1 WEEK", "Phone", "Listing call");
    step("LISTING", "soon WEEK", "Phone", "Bad timing");
    run(QStringLiteral("APPRAISAL"), {}, QDate(2026, 6, 1));
    EXPECT_THROW(run(QStringLiteral("LISTING"), QStringLiteral("APPRAISAL"), QDate(2026, 6, 1)), Error);
    const QList<Task> t = tasks();
    ASSERT_EQ(t.size(), 1);
    EXPECT_EQ(t[0].project, u"APPRAISAL");
    EXPECT_EQ(activity("CYCLE DESCRIPTION").toText(), u"APPRAISAL");
}

TEST_F(PlanEngine, MovingAPlanShiftsEachTaskFromItsOwnStart)
{
    step("LISTING", "1 WEEK", "Phone", "Listing call");
    step("LISTING", "3 WEEK", "Visit", "Listing visit");
    run(QStringLiteral("LISTING"), {}, QDate(2026, 6, 1)); // tasks on 8 and 22 June
    // A task that an earlier move made from another start, a hand-made task, and one without a start.
    f.exec(QStringLiteral("INSERT INTO task (DID, ID, THISDAY, STARTDATE, ACTIVITY, PROJECT) "
                          "VALUES (90, 5, '2026-06-10', '2026-06-03', 'Listing call again', 'LISTING')"));
    f.exec(QStringLiteral("INSERT INTO task (DID, ID, THISDAY, ACTIVITY) VALUES (91, 5, '2026-06-02', 'Own task')"));
    f.exec(
        QStringLiteral("INSERT INTO task (DID, ID, THISDAY, ACTIVITY) VALUES (92, 5, '2026-06-02', 'Listing visit')"));
    f.exec(QStringLiteral("UPDATE activity SET \"NEXT ACTIVITY\" = 'Phone them' WHERE ID = 5"));

    const PlanRun r = run(QStringLiteral("LISTING"), QStringLiteral("LISTING"), QDate(2026, 6, 8));
    EXPECT_EQ(r.moved, 3);
    const auto day = [&](int did) {
        return f.db().scalar(QStringLiteral("SELECT THISDAY FROM task WHERE DID = ?"), {did}).toDate();
    };
    EXPECT_EQ(day(1), QDate(2026, 6, 15));
    EXPECT_EQ(day(2), QDate(2026, 6, 29));
    EXPECT_EQ(day(90), QDate(2026, 6, 15)); // five days on from its own start
    EXPECT_EQ(day(91), QDate(2026, 6, 2));
    EXPECT_EQ(day(92), QDate(2026, 6, 2));
    EXPECT_EQ(activity("NEXT CONTACT").toDate(), QDate(2026, 6, 15));
    EXPECT_EQ(activity("NEXT ACTIVITY").toText(), u"Phone them");

    // A move into the past leaves the tasks; an empty next contact stays empty.
    f.exec(QStringLiteral("UPDATE activity SET \"NEXT CONTACT\" = NULL WHERE ID = 5"));
    run(QStringLiteral("LISTING"), QStringLiteral("LISTING"), QDate(2026, 4, 1));
    EXPECT_EQ(day(1), QDate(2026, 6, 15));
    EXPECT_TRUE(activity("NEXT CONTACT").isNull());
}

TEST_F(PlanEngine, RemovingAPlanClearsTheFirstSlotAndTheRunsSlotWhereTheyHoldIt)
{
    step("APPRAISAL", "1 WEEK", "Phone", "Follow up");
    step("SALE", "1 WEEK", "Phone", "Sale call");
    // The three slots before, the slot the plan is removed from, and the slots after.
    const struct {
        QStringList before;
        int slot;
        QStringList after;
    } cases[] = {
        {{"APPRAISAL", "SALE", ""}, 2, {"APPRAISAL", "", ""}},
        {{"SALE", "", "SALE"}, 3, {"", "", ""}},
        {{"", "SALE", "SALE"}, 3, {"", "SALE", ""}},
        {{"SALE", "SALE", ""}, 1, {"", "SALE", ""}},
    };
    const char* const fields[] = {"CYCLE DESCRIPTION", "ACTION PLAN 1", "ACTION PLAN 2"};
    for (const auto& c : cases) {
        f.exec(QStringLiteral("DELETE FROM task"));
        f.exec(QStringLiteral("DELETE FROM activity"));
        run(QStringLiteral("APPRAISAL"), {}, QDate(2026, 6, 1), 0);
        run(QStringLiteral("SALE"), {}, QDate(2026, 6, 1), 0);
        f.exec(QStringLiteral("UPDATE activity SET \"CYCLE DESCRIPTION\" = ?, \"ACTION PLAN 1\" = ?, "
                              "\"ACTION PLAN 2\" = ? WHERE ID = 5"),
            {c.before[0], c.before[1], c.before[2]});
        const PlanRun r = run(plan_name::Delete, QStringLiteral("SALE"), QDate(2026, 6, 1), c.slot);
        const QString what = c.before.join(u',') + QStringLiteral(" from ") + QString::number(c.slot);
        EXPECT_EQ(r.removed, 1) << what.toStdString();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(activity(fields[i]).toText(), c.after[i]) << fields[i] << " " << what.toStdString();
        EXPECT_TRUE(activity("NEXT CONTACT").isNull());
        ASSERT_EQ(tasks().size(), 1);
        EXPECT_EQ(tasks()[0].project, u"APPRAISAL");
    }
}

TEST_F(PlanEngine, RemovalFindsThePlansTasksByProjectAlsoWithoutStepTexts)
{
    f.exec(QStringLiteral("INSERT INTO task (DID, ID, ACTIVITY, PROJECT) VALUES (1, 5, 'Anything', 'Old plan')"));
    run(plan_name::Delete, QStringLiteral("OLD PLAN"), QDate(2026, 6, 1));
    EXPECT_TRUE(tasks().isEmpty());
}

} // namespace
} // namespace q::contacts_diary
