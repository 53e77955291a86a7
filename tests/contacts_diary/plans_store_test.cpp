// The plans as the editor stores them: names, saving with the re-dating of the plan's clients, and deleting.
#include "contacts_diary/plans/plan_store.h"
#include "foundation/plans/starter_plans.h"
#include "mainwindow/pages/pick_lists.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "support/main_fixture.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace q::contacts_diary {
namespace {

// Two clients on the plan LISTING of the own agency (branch 0): property 5 (owner 50, "J Smith", 3/12 Smith Street)
// listed by Ann (1) and appraised by Bob (2), with a first contact on Monday 4 May 2026; property 6 (owner 60,
// "M Brown", 7 Hill Road) has the plan in its second slot and no first contact. It is Friday 29 May 2026.
struct PlanStore : ::testing::Test {
    FixedClock clock {QDateTime(QDate(2026, 5, 29), QTime(10, 30))};
    test::MainFixture f;
    const QDate today {2026, 5, 29};

    PlanStore()
    {
        setClock(&clock);
        f.exec("INSERT INTO property (ID, NAMEID, UNIT, NUMBER, STREET) VALUES "
               "(5, 50, '         3', '        12', 'Smith Street'), (6, 60, NULL, '         7', 'Hill Road')");
        f.exec("INSERT INTO name (NAMEID, ID, HOME, RESPONSIBLEREPID) VALUES (50, 5, '9444 1234', 3), "
               "(60, 6, '9333 0000', NULL)");
        f.exec("INSERT INTO mailaddr (NAMEID, FULLNAMES) VALUES (50, 'J Smith'), (60, 'M Brown')");
        f.exec("INSERT INTO agency (ID, AGENTID, REPID, SELLAID, SELLREPID, APPRAISEDBY1) VALUES "
               "(5, 0, 1, 4, 9, 2), (6, 4, 9, 0, 3, NULL)");
        for (const auto& [id, rep] : {std::pair {1, "Ann"}, {2, "Bob"}, {3, "Cy"}})
            f.exec("INSERT INTO reps (REPID, AGENTID, REP) VALUES (?, 0, ?)", {id, rep});
        f.exec("INSERT INTO activity (ID, NAMEID, \"FIRST CONTACT\", \"CYCLE DESCRIPTION\") VALUES "
               "(5, 50, '2026-05-04', 'Listing')");
        f.exec("INSERT INTO activity (ID, NAMEID, \"ACTION PLAN 1\") VALUES (6, 60, 'LISTING')");
        f.exec("INSERT INTO cyclename (NAME) VALUES ('LISTING'), ('APPRAISAL')");
        step("LISTING", "1 WEEK", "Phone", "Old call");
    }
    ~PlanStore() override { setClock(nullptr); }

    void step(const char* plan, const char* contact, const char* action, const char* activity)
    {
        f.exec("INSERT INTO cycle (NAME, CONTACT, ACTION, ACTIVITY) VALUES (?, ?, ?, ?)",
            {plan, contact, action, activity});
    }
    void task(int did, int id, const char* activity, const Value& project, const Value& start = {})
    {
        f.exec("INSERT INTO task (DID, ID, THISDAY, ACTIVITY, PROJECT, STARTDATE) VALUES (?, ?, '2026-06-01', ?, ?, ?)",
            {did, id, activity, project, start});
    }
    QStringList column(const QString& sql)
    {
        QStringList out;
        db::Statement st = f.db().prepare(sql);
        while (st.step()) {
            QStringList row;
            for (int c = 0; c < st.columnCount(); ++c)
                row.append(st.value(c).toText());
            out.append(row.join(u'|'));
        }
        return out;
    }
    QStringList tasksOf(int id)
    {
        return column(QStringLiteral("SELECT DID, THISDAY, ACTION, ACTIVITY, \"TASK OWNER\", PROJECT, STARTDATE, "
                                     "LETTER, PHONE FROM task WHERE ID = %1 ORDER BY DID")
                          .arg(id));
    }
};

TEST_F(PlanStore, ANewNameMustBeGivenFitAndBeFree)
{
    const struct {
        const char* name;
        PlanNameProblem problem;
    } cases[] = {
        {"", PlanNameProblem::Empty},
        {"   ", PlanNameProblem::Empty},
        {"delete", PlanNameProblem::Kept},
        {"..remove action plan", PlanNameProblem::Kept},
        {"listing", PlanNameProblem::Taken},
        {" Appraisal ", PlanNameProblem::Taken},
        {"123456789012345678901234567890123456789012345678901", PlanNameProblem::TooLong},
        {"12345678901234567890123456789012345678901234567890", PlanNameProblem::None},
        {"Rental", PlanNameProblem::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(newPlanNameProblem(f.db(), c.name), c.problem) << c.name;

    EXPECT_THROW(createPlan(f.db(), "Delete"), Error);
    EXPECT_THROW(savePlanAs(f.db(), "", {{"1 DAY", "Phone", "", "Call", ""}}), Error);
    EXPECT_EQ(planNames(f.db()), (QStringList {"APPRAISAL", "LISTING"}));

    createPlan(f.db(), " rental ");
    EXPECT_EQ(planNames(f.db()), (QStringList {"APPRAISAL", "LISTING", "RENTAL"}));
    EXPECT_EQ(planSteps(f.db(), "Rental"), (QList<PlanStep> {PlanStep {}}));
}

TEST_F(PlanStore, SaveAsCopiesTheStepsAsEditedAndChangesNoClient)
{
    task(7, 5, "Old call J Smith of 3/12 Smith Street", "LISTING");
    const QList<PlanStep> edited {{"2 WEEKS", "Mail", "thanks.doc", "Thank you", "Listing representative"},
        {"1 DAY", "Phone", "", "First call", ""}};
    savePlanAs(f.db(), "Listing two", edited);
    EXPECT_EQ(planSteps(f.db(), "LISTING TWO"), (QList<PlanStep> {edited[1], edited[0]})); // by their offsets
    EXPECT_EQ(column("SELECT SEQUENCE FROM cycle WHERE NAME = 'LISTING TWO' ORDER BY SEQUENCE"),
        (QStringList {"31/12/1899", "13/01/1900"}));
    EXPECT_EQ(planSteps(f.db(), "LISTING").size(), 1);
    EXPECT_EQ(tasksOf(5).size(), 1);
}

TEST_F(PlanStore, SavingAnUnchangedPlanWorksOutTheOffsetsAndChangesNoTask)
{
    task(7, 5, "Old call J Smith of 3/12 Smith Street", "LISTING");
    const QStringList before = tasksOf(5);
    const PlanSave r = savePlan(f.db(), "Listing", planSteps(f.db(), "LISTING"), false, today, 0);
    EXPECT_EQ(r.clients, 0);
    EXPECT_EQ(column("SELECT SEQUENCE FROM cycle WHERE NAME = 'LISTING'"), (QStringList {"06/01/1900"}));
    EXPECT_EQ(tasksOf(5), before);
}

TEST_F(PlanStore, SavingAChangedPlanWritesItsClientsTasksAgainFromTheirStart)
{
    // The plan's own tasks go; a task of the same text made by hand, and another plan's, stay.
    task(7, 5, "Old call J Smith of 3/12 Smith Street", "LISTING");
    task(8, 5, "Old call made by hand", {});
    task(9, 5, "Old call", "APPRAISAL");
    task(40, 99, "Another client's", {}); // the highest key: new tasks come after it
    // Property 6 has no first contact: its plan's tasks recorded the start they were made from.
    task(10, 6, "Old call M Brown of 7 Hill Road", "LISTING", QDate(2026, 5, 18));

    const QList<PlanStep> steps {
        {"1 DAY", "Phone", "", "Long past", "Listing representative"}, // Tuesday 5 May
        {"4 WEEKS", "Mail", "x:\\letters\\thanks.doc", "Progress letter", "Selling representative"}, // Mon 1 June
        {"27 DAYS", "Phone", "", "Call", "Appraising representative"}, // Sunday 31 May: Monday
        {"5 WEEKS", "SMS", "", "Open home Saturday", "Representative rep"},
        {"", "Phone", "", "No timing", ""},
        {"2 MONTHS", "Visit", "", "Visit", "Office or Assistant"},
    };
    const PlanSave r = savePlan(f.db(), "LISTING", steps, true, today, 0);
    EXPECT_EQ(r.clients, 2);
    EXPECT_EQ(r.removed, 2);

    EXPECT_EQ(tasksOf(5),
        (QStringList {"8|01/06/2026||Old call made by hand|||||", "9|01/06/2026||Old call||APPRAISAL|||",
            "41|01/06/2026|Mail|Progress letter  J Smith of 3/12 Smith Street|Ann|LISTING|04/05/2026|thanks.doc|9444 "
            "1234",
            "42|01/06/2026|Phone|Call  J Smith of 3/12 Smith Street|Bob|LISTING|04/05/2026||9444 1234",
            "43|08/06/2026|SMS|Open home Saturday|Cy|LISTING|04/05/2026||9444 1234",
            "44|03/07/2026|Visit|Visit  J Smith of 3/12 Smith Street|Office|LISTING|04/05/2026||9444 1234"}));
    // The first task after the start is the next contact; the first contact and the plan stay as they were.
    EXPECT_EQ(column("SELECT \"NEXT CONTACT\", \"NEXT ACTIVITY\", \"FIRST CONTACT\", \"CYCLE DESCRIPTION\" FROM "
                     "activity WHERE ID = 5"),
        (QStringList {"01/06/2026|Mail|04/05/2026|Listing"}));

    // From 18 May: the own agency sold it, through Cy; nobody appraised it or looks after the client.
    const QStringList other = tasksOf(6);
    ASSERT_EQ(other.size(), 4) << other.join(u'\n').toStdString();
    EXPECT_EQ(other[0],
        "45|15/06/2026|Mail|Progress letter  M Brown of 7 Hill Road|Cy|LISTING|18/05/2026|thanks.doc|9333 0000");
    EXPECT_TRUE(other[1].contains("|Office|")) << other[1].toStdString();
    EXPECT_TRUE(other[2].contains("|Office|")) << other[2].toStdString();

    // The steps replace the plan's, each with its offset.
    EXPECT_EQ(planSteps(f.db(), "LISTING").first(), (PlanStep {"", "Phone", "", "No timing", ""}));
    EXPECT_EQ(planSteps(f.db(), "LISTING").size(), 6);
}

TEST_F(PlanStore, AClientWithoutAnyStartKeepsHisTasks)
{
    task(10, 6, "Old call M Brown of 7 Hill Road", "LISTING"); // no STARTDATE, and no first contact
    const PlanSave r = savePlan(f.db(), "LISTING", {{"1 WEEK", "Phone", "", "New call", ""}}, true, today, 0);
    EXPECT_EQ(r.skipped, 1);
    EXPECT_EQ(tasksOf(6), (QStringList {"10|01/06/2026||Old call M Brown of 7 Hill Road||LISTING|||"}));
}

TEST_F(PlanStore, ATimingThatCannotBeReadSavesNothing)
{
    task(7, 5, "Old call J Smith of 3/12 Smith Street", "LISTING");
    const QStringList before = tasksOf(5);
    try {
        savePlan(f.db(), "LISTING", {{"1 WEEK", "Phone", "", "Call", ""}, {"two WEEKS", "Mail", "", "Letter", ""}},
            true, today, 0);
        FAIL() << "saved";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains("\"two WEEKS\" of step 2")) << e.message().toStdString();
    }
    EXPECT_EQ(tasksOf(5), before);
    EXPECT_EQ(planSteps(f.db(), "LISTING"), (QList<PlanStep> {{"1 WEEK", "Phone", "", "Old call", ""}}));
}

TEST_F(PlanStore, DeletingAPlanRemovesOnlyTheTasksItMade)
{
    task(7, 5, "Phone J Smith of 3/12 Smith Street", "LISTING");
    task(8, 6, "Old call", "listing");
    task(9, 5, "Phone the owner about the keys", {}); // holds the step's text, but was made by hand
    task(11, 5, "Old call", "APPRAISAL");
    EXPECT_EQ(deletePlan(f.db(), "Listing"), 2);
    EXPECT_EQ(column("SELECT DID FROM task ORDER BY DID"), (QStringList {"9", "11"}));
    EXPECT_EQ(planNames(f.db()), (QStringList {"APPRAISAL"}));
    EXPECT_TRUE(planSteps(f.db(), "LISTING").isEmpty());
    // Clients keep the name of the plan they had.
    EXPECT_EQ(column("SELECT \"CYCLE DESCRIPTION\" FROM activity WHERE ID = 5"), (QStringList {"Listing"}));
}

TEST(PlanOwners, EachRoleNamesItsRepresentativeOfTheOwnAgency)
{
    const QHash<QString, Value> ours {
        {"AGENTID", 0}, {"REPID", 1}, {"SELLAID", 0}, {"SELLREPID", 2}, {"APPRAISEDBY1", 3}};
    const QHash<QString, Value> theirs {
        {"AGENTID", 4}, {"REPID", 1}, {"SELLAID", 4}, {"SELLREPID", 2}, {"APPRAISEDBY1", {}}};
    const QHash<QString, Value> soldByUs {{"AGENTID", 4}, {"REPID", 1}, {"SELLAID", 0}, {"SELLREPID", 2}};
    const struct {
        const char* role;
        const QHash<QString, Value>& agency;
        Value rep;
    } cases[] = {
        {"Listing representative", ours, 1},
        {"Listing representative", soldByUs, 2},
        {"Listing representative", theirs, {}},
        {"Selling representative", ours, 2},
        {"Selling representative", theirs, {}},
        {"Appraising representative", ours, 3},
        {"Appraising representative", theirs, {}},
        {"Representative rep", theirs, 8},
        {"Office or Assistant", ours, {}},
        {"", ours, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(redatedStepRep(
                      c.role, [&](const QString& f) { return c.agency.value(f); }, Value(8), 0),
            c.rep)
            << c.role;
}

// The plans a new data root starts with can be applied as they stand.
TEST(StarterPlans, NameKindsLettersAndRolesTheProgramKnows)
{
    const QString root = QStringLiteral(QUANDREL_SOURCE_DIR);
    const QList<foundation::StarterPlan> plans = foundation::readStarterPlans(root + "/resources/plans.txt");
    QStringList names;
    for (const foundation::StarterPlan& p : plans)
        names.append(p.name);
    EXPECT_EQ(names, (QStringList {"APPRAISAL", "LISTING", "UNDER OFFER", "SALE"}));
    const QStringList kinds = mainwindow::readPickList(root + "/resources/dataroot", "actions.txt");
    for (const foundation::StarterPlan& p : plans) {
        EXPECT_GE(p.steps.size(), 3) << p.name.toStdString();
        for (const foundation::StarterStep& s : p.steps) {
            SCOPED_TRACE(s.activity.toStdString());
            EXPECT_TRUE(kinds.contains(s.action)) << s.action.toStdString();
            EXPECT_TRUE(eventOwnerRoles().contains(s.owner)) << s.owner.toStdString();
            EXPECT_LE(s.action.size(), 10); // a task's ACTION
            EXPECT_LE(s.contact.size(), 12);
            if (!s.letter.isEmpty()) {
                const QString source = QString(s.letter).replace(".doc", ".txt");
                EXPECT_TRUE(QFileInfo::exists(root + "/resources/templates/letters/" + source))
                    << s.letter.toStdString();
            }
        }
    }
}

} // namespace
} // namespace q::contacts_diary
