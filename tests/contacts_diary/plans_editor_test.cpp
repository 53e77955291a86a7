// The plan editor and the plan choosers.
#include "contacts_diary/plans/plan_choosers.h"
#include "contacts_diary/plans/plan_editor.h"
#include "diary_fixture.h"
#include "platform/base/paths.h"
#include "platform/base/textfile.h"
#include "platform/report/report.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

using namespace q;
using namespace q::contacts_diary;

namespace {

// The plans LISTING (two steps) and APPRAISAL; the client on property 5 has LISTING since Monday 4 May 2026.
struct PlanEditor : test::DiaryWindowFixture {
    std::unique_ptr<TEditContactCycle> editor;

    PlanEditor()
    {
        exec("INSERT INTO cyclename (NAME) VALUES ('LISTING'), ('APPRAISAL')");
        exec("INSERT INTO cycle (NAME, CONTACT, ACTION, ACTIVITY, EVENTOWNER, SEQUENCE) VALUES "
             "('LISTING', '1 WEEK', 'Phone', 'Vendor call', 'Office or Assistant', '1900-01-06'), "
             "('LISTING', '1 DAY', 'Email', 'Thank you', 'Office or Assistant', '1899-12-31'), "
             "('APPRAISAL', '3 DAYS', 'Phone', 'Follow-up', '', '1900-01-02')");
        exec("INSERT INTO property (ID, NAMEID, NUMBER, STREET) VALUES (5, 50, '        12', 'Smith Street')");
        exec("INSERT INTO mailaddr (NAMEID, FULLNAMES) VALUES (50, 'J Smith')");
        exec("INSERT INTO activity (ID, NAMEID, \"FIRST CONTACT\", \"CYCLE DESCRIPTION\") VALUES (5, 50, "
             "'2026-05-04', 'LISTING')");
        exec("INSERT INTO task (DID, ID, THISDAY, ACTIVITY, PROJECT) VALUES (1, 5, '2026-05-11', 'Vendor call', "
             "'LISTING')");
        open();
        editor = std::make_unique<TEditContactCycle>(w->context(), w.get());
    }
    void edit(int row, int column, const QString& text)
    {
        QAbstractItemModel* m = editor->findChild<QTableView*>("DBAdvGrid1")->model();
        m->setData(m->index(row, column), text, Qt::EditRole);
    }
    QStringList taskTexts()
    {
        QStringList out;
        db::Statement st = s.data->prepare("SELECT THISDAY, ACTIVITY FROM task ORDER BY DID");
        while (st.step())
            out << st.value(0).toText() + u' ' + st.value(1).toText();
        return out;
    }
};

} // namespace

TEST_F(PlanEditor, OpensOnTheFirstPlanAndSavesAChangedOneWithItsClientsOnlyWhenAsked)
{
    EXPECT_EQ(editor->currentPlan(), "APPRAISAL");
    EXPECT_EQ(editor->windowTitle(), "Action plan (APPRAISAL)");
    editor->openPlan("Listing");
    ASSERT_EQ(editor->steps().size(), 2);
    EXPECT_EQ(editor->steps()[0].ACTIVITY, "Thank you"); // in the order of their offsets

    edit(1, 0, "2 weeks");
    EXPECT_TRUE(editor->isModified());
    // Closing asks; No lets the change go.
    prompts.answers = {ui::Answer::No};
    editor->reject();
    EXPECT_EQ(prompts.messages.last().text, "Do you want to save the changes to this plan?");
    EXPECT_EQ(planSteps(*s.data, "LISTING")[1].CONTACT, "1 WEEK");
    EXPECT_EQ(taskTexts(), QStringList {"11/05/2026 Vendor call"});

    editor = std::make_unique<TEditContactCycle>(w->context(), w.get());
    editor->openPlan("LISTING");
    edit(1, 0, "5 weeks");
    prompts.answers = {ui::Answer::Yes};
    editor->reject();
    EXPECT_EQ(planSteps(*s.data, "LISTING")[1].CONTACT, "5 weeks");
    // From the first contact: only the step still to come is written again.
    EXPECT_EQ(taskTexts(), QStringList {"08/06/2026 Vendor call  J Smith of 12 Smith Street"});

    // Opening another plan saves a changed one first, without asking.
    editor = std::make_unique<TEditContactCycle>(w->context(), w.get());
    editor->openPlan("LISTING");
    editor->AddItemClick();
    edit(2, 0, "2 months");
    edit(2, 4, "Price review");
    const int asked = static_cast<int>(prompts.messages.size());
    editor->openPlan("APPRAISAL");
    EXPECT_EQ(prompts.messages.size(), asked);
    EXPECT_FALSE(editor->isModified());
    EXPECT_EQ(planSteps(*s.data, "LISTING").size(), 3);
    EXPECT_EQ(taskTexts().size(), 2);
}

TEST_F(PlanEditor, AStepWhoseTimingCannotBeReadKeepsTheWindowOpenWithItsChanges)
{
    editor->openPlan("LISTING");
    edit(0, 0, "one day");
    prompts.answers = {ui::Answer::Yes};
    editor->show();
    editor->reject();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->isModified());
    EXPECT_TRUE(prompts.texts().last().contains("\"one day\" of step 1")) << prompts.texts().last().toStdString();
    EXPECT_EQ(planSteps(*s.data, "LISTING")[0].CONTACT, "1 DAY");
}

TEST_F(PlanEditor, DeletingAPlanTakesItsTasksAndADeclinedDeleteKeepsTheChanges)
{
    exec("INSERT INTO task (DID, ID, THISDAY, ACTIVITY) VALUES (2, 5, '2026-06-01', 'Vendor call by hand')");
    editor->openPlan("LISTING");
    edit(0, 4, "Thanks");
    prompts.answers = {ui::Answer::No};
    editor->DeletePlanClick();
    EXPECT_TRUE(editor->isModified());
    EXPECT_EQ(planNames(*s.data).size(), 2);

    prompts.answers = {ui::Answer::Yes};
    editor->DeletePlanClick();
    EXPECT_EQ(planNames(*s.data), QStringList {"APPRAISAL"});
    EXPECT_EQ(editor->currentPlan(), "APPRAISAL");
    EXPECT_FALSE(editor->isModified());
    EXPECT_EQ(taskTexts(), QStringList {"01/06/2026 Vendor call by hand"});
    const QList<QAction*> plans = editor->findChild<QMenu*>("Openaplan1")->actions();
    ASSERT_EQ(plans.size(), 1);
    EXPECT_EQ(plans[0]->text(), "Appraisal");
}

TEST_F(PlanEditor, NewPlansNeedANameOfTheirOwn)
{
    // Create: an empty or kept name is asked again; a name in use creates nothing.
    prompts.inputs = {QString(""), QString("delete"), QString("listing")};
    editor->CreatePlanClick();
    EXPECT_EQ(prompts.texts().filter("You must give the new plan a name.").size(), 1);
    EXPECT_EQ(prompts.texts().filter("This name is kept for removing a client's plan.").size(), 1);
    EXPECT_EQ(prompts.texts().last(), "This name is not unique. Please enter another name.");
    EXPECT_EQ(planNames(*s.data).size(), 2);

    prompts.inputs = {QString("Rental")};
    editor->CreatePlanClick();
    EXPECT_EQ(editor->currentPlan(), "RENTAL");
    EXPECT_EQ(editor->steps().size(), 1);

    // Save As: a name in use is asked again; the copy holds the steps as edited, the plan itself is not changed.
    editor->openPlan("LISTING");
    edit(0, 4, "Thanks for listing");
    prompts.inputs = {QString("Appraisal"), QString("Listing copy")};
    editor->SaveAsClick();
    EXPECT_EQ(editor->currentPlan(), "LISTING COPY");
    EXPECT_FALSE(editor->isModified());
    EXPECT_EQ(planSteps(*s.data, "LISTING COPY")[0].ACTIVITY, "Thanks for listing");
    EXPECT_EQ(planSteps(*s.data, "LISTING")[0].ACTIVITY, "Thank you");
    EXPECT_EQ(taskTexts(), QStringList {"11/05/2026 Vendor call"});
}

TEST_F(PlanEditor, ADocumentLinkedToAStepMakesItALetterUnlessItIsAnEmail)
{
    editor->openPlan("LISTING");
    prompts.files = {root.path("letters/thanks.docx"), root.path("letters/app1.docx")};
    editor->LinkDocument(0); // Email
    editor->LinkDocument(1); // Phone
    EXPECT_EQ(editor->steps()[0].ACTION, "Email");
    EXPECT_EQ(editor->steps()[0].LETTER, "thanks.docx");
    EXPECT_EQ(editor->steps()[1].ACTION, "Mail");
    EXPECT_EQ(editor->steps()[1].LETTER, "app1.docx");
    EXPECT_TRUE(editor->isModified());
}

TEST_F(PlanEditor, ThePrintedPlanListsItsSteps)
{
    editor->openPlan("LISTING");
    const report::Document pages
        = report::layout(cycleReport(editor->windowTitle(), editor->steps(), QDate(2026, 5, 29)));
    ASSERT_EQ(pages.pageCount(), 1);
    const QStringList texts = pages.texts(0);
    for (const char* t : {" Contact plan - ", "Action plan (LISTING)", "Timing", "Responsibility", "1 DAY", "Email",
             "Office or Assistant", "Vendor call", "Printed on  29/05/2026", "Page 1"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
}

TEST_F(PlanEditor, TheChoosersOfferPlansByTheirShownNames)
{
    exec("INSERT INTO cyclename (NAME) VALUES ('pre appraisal'), ('VALUATION')");
    EXPECT_EQ(
        offeredPlans(planNames(*s.data), PlanChooser::Offer::Appraisal), (QStringList {"Appraisal", "Pre Appraisal"}));
    EXPECT_EQ(offeredPlans(planNames(*s.data), PlanChooser::Offer::Every).size(), 4);
    EXPECT_TRUE(offeredPlans({"VALUATION"}, PlanChooser::Offer::Appraisal).isEmpty());

    // A typed name comes back as typed, in capitals; Cancel chooses nothing.
    prompts.dialogs["TClienttypeDlg"] = [](QDialog* d) {
        d->findChild<QComboBox*>("ComboBox1")->setEditText("Rentals");
        d->findChild<QPushButton*>("OK")->click();
    };
    EXPECT_EQ(chooseClientPlan(w->context()), "RENTALS");
    prompts.dialogs["TClienttypeDlg"] = [](QDialog* d) {
        d->findChild<QComboBox*>("ComboBox1")->setEditText("Listing");
        d->findChild<QPushButton*>("Cancel")->click();
    };
    EXPECT_EQ(chooseClientPlan(w->context()), "");
}

TEST_F(PlanEditor, ALetterIsWrittenOnTheCurrentRecordsDataAndTheKindsOfActionOpenAsTheirFile)
{
    writeTextLines(root.path("letters/thanks.docx"), {"a letter"});
    writeTextLines(root.path("text files/actions.txt"), {"Phone", "Mail"});
    prompts.files = {root.path("letters/thanks.docx")};
    editor->CreateLetterClick();
    EXPECT_EQ(prompts.opened, QStringList {root.path("letters/thanks.docx")});
    EXPECT_TRUE(QFileInfo::exists(joinPath(program.path(), "merge.dat")));
    EXPECT_TRUE(QFileInfo::exists(joinPath(program.path(), "merge.csv")));

    editor->ActionTypesClick();
    ASSERT_EQ(prompts.opened.size(), 2);
    EXPECT_TRUE(prompts.opened[1].endsWith("actions.txt"));
}
