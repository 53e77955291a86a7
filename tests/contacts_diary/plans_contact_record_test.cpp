// The client contact record on the main window: the plan lists, the "Action plans" menu, the appraisal date, the
// next contact, the notes memos, the birthdays and the appointment.
#include "contacts_diary/plans/contact_record.h"
#include "diary_fixture.h"
#include "mainwindow/lists/default_lists.h"
#include "mainwindow/pages/page_hooks.h"
#include "platform/base/error.h"
#include "platform/base/textfile.h"
#include "platform/office/calendar.h"
#include "platform/ui/binding.h"
#include "platform/ui/list_panel.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace q;
using namespace q::contacts_diary;

namespace {

// Property 5 of owner 50 ("J Smith", 12 Smith Street, looked after by Ann) on the plan LISTING, with one task of
// it; the plans APPRAISAL and LISTING; Ann (1) is the salesperson of the branch. It is Friday 29 May 2026.
struct ContactRecord : test::DiaryWindowFixture {
    ContactRecord()
    {
        exec("INSERT INTO property (ID, NAMEID, NUMBER, STREET, SUBURB) VALUES (5, 50, '        12', 'Smith Street', "
             "'WEMBLEY')");
        exec("INSERT INTO name (NAMEID, ID, \"NAME 1\", HOME, EMAIL, RESPONSIBLEREPID) VALUES (50, 5, 'SMITH, JOHN', "
             "'9444 1234', 'j@smith.example', 1)");
        exec("INSERT INTO mailaddr (NAMEID, FULLNAMES) VALUES (50, 'J Smith')");
        exec("INSERT INTO personal (NAMEID, CHILD0, CHILD1) VALUES (50, 'Ann', 'Joanne')");
        exec("INSERT INTO activity (ID, NAMEID, \"CYCLE DESCRIPTION\") VALUES (5, 50, 'LISTING')");
        rep(1, 0, "Ann");
        exec("INSERT INTO cyclename (NAME) VALUES ('APPRAISAL'), ('LISTING')");
        exec("INSERT INTO cycle (NAME, CONTACT, ACTION, ACTIVITY, EVENTOWNER) VALUES "
             "('APPRAISAL', '3 DAYS', 'Phone', 'Appraisal follow-up', 'Office or Assistant'), "
             "('LISTING', '1 WEEK', 'Phone', 'Vendor call', 'Office or Assistant')");
        exec("INSERT INTO task (DID, ID, NAMEID, THISDAY, ACTIVITY, PROJECT) VALUES "
             "(1, 5, 50, '2026-06-05', 'Vendor call J Smith of 12 Smith Street WEMBLEY', 'LISTING')");
        open();
        w->show();
        QApplication::setActiveWindow(w.get());
        showProperties();
        mainwindow::PropertyDetails(w->context());
        // The window has a box in focus, as it always has once a person works in it.
        enter(box("FirstContact"));
    }

    template <typename T = QWidget> T* box(const char* name)
    {
        auto* b = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(b) << name;
        return b;
    }
    // Brings the box's sheet into view, as a person opening its page does.
    void reveal(QWidget* box)
    {
        QList<std::pair<QTabWidget*, int>> tabs;
        for (QWidget* p = box; p; p = p->parentWidget())
            if (auto* t = qobject_cast<QTabWidget*>(p))
                for (int i = 0; i < t->count(); ++i)
                    if (t->widget(i) == box || t->widget(i)->isAncestorOf(box))
                        tabs.prepend({t, i});
        for (const auto& [t, i] : tabs)
            t->setCurrentIndex(i);
        QCoreApplication::processEvents();
    }
    void choosePlan(const char* list, const QString& item)
    {
        auto* b = box<QComboBox>(list);
        reveal(b);
        const int i = b->findText(item);
        ASSERT_GE(i, 0) << item.toStdString();
        b->setCurrentIndex(i);
        Q_EMIT b->activated(i);
    }
    void enter(QWidget* b)
    {
        // A window shown for a moment (a scripted dialog) leaves the main window active again, as closing it does.
        QApplication::setActiveWindow(w.get());
        reveal(b);
        b->setFocus();
        QCoreApplication::processEvents();
    }
    // Leaves a box for another of the window's boxes.
    void leave() { enter(box("FirstContact")); }
    // Empties a box as a person does.
    void erase(QWidget* b)
    {
        QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(b, Qt::Key_Backspace);
    }
    Value record(const char* field)
    {
        return s.data->scalar(QStringLiteral("SELECT \"%1\" FROM activity WHERE ID = 5").arg(QLatin1String(field)));
    }
    QStringList tasks()
    {
        QStringList out;
        db::Statement st
            = s.data->prepare("SELECT THISDAY, ACTIVITY, \"TASK OWNER\", PROJECT FROM task WHERE ID = 5 ORDER BY DID");
        while (st.step())
            out.append(st.value(0).toText() + u'|' + st.value(1).toText() + u'|' + st.value(2).toText() + u'|'
                + st.value(3).toText());
        return out;
    }
    bool bell(const char* name) { return !box<QLabel>(name)->isHidden(); }
};

} // namespace

TEST_F(ContactRecord, APlanChosenInAListNeedsItsStartAndAnythingElseKeepsThePlanThere)
{
    auto* list = box<QComboBox>("actionPlan1");
    reveal(list);
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(list->itemText(0), "..Remove Action Plan");
    EXPECT_EQ(list->currentText(), "Listing");

    // Cancelling the start puts the plan that was there back, with its task.
    prompts.inputs = {std::nullopt};
    choosePlan("actionPlan1", "Appraisal");
    EXPECT_EQ(prompts.messages.last().text, "Enter the date to start this plan (dd/mm/yyyy)");
    EXPECT_EQ(list->currentText(), "Listing");
    EXPECT_EQ(data().ActivityTable.value("CYCLE DESCRIPTION").toText(), "LISTING");
    EXPECT_EQ(tasks().size(), 1);

    // So does a start that is no date, which says so.
    prompts.inputs = {QString("31/02/2026")};
    choosePlan("actionPlan1", "Appraisal");
    EXPECT_EQ(prompts.texts().last(), "'31/02/2026' is not a valid date");
    EXPECT_EQ(list->currentText(), "Listing");

    // A start replaces the plan and its task.
    prompts.inputs = {QString("01/06/2026")};
    choosePlan("actionPlan1", "Appraisal");
    EXPECT_EQ(record("CYCLE DESCRIPTION").toText(), "APPRAISAL");
    EXPECT_EQ(
        tasks(), QStringList {"04/06/2026|Appraisal follow-up J Smith of 12 Smith Street WEMBLEY|Office|APPRAISAL"});
    EXPECT_TRUE(bell("alarmbell2"));

    // "..Remove Action Plan" removes only after a Yes.
    prompts.answers = {ui::Answer::No};
    choosePlan("actionPlan1", "..Remove Action Plan");
    EXPECT_TRUE(prompts.messages.last().text.startsWith("WARNING - You are about to remove all tasks"));
    EXPECT_EQ(prompts.messages.last().icon, ui::Icon::Question);
    EXPECT_EQ(list->currentText(), "Appraisal");
    EXPECT_EQ(tasks().size(), 1);
    prompts.answers = {ui::Answer::Yes};
    choosePlan("actionPlan1", "..Remove Action Plan");
    EXPECT_TRUE(record("CYCLE DESCRIPTION").isNull());
    EXPECT_TRUE(record("NEXT CONTACT").isNull());
    EXPECT_TRUE(tasks().isEmpty());
    EXPECT_FALSE(bell("alarmbell2"));
}

TEST_F(ContactRecord, APlanThatCannotBeAppliedLeavesTheRecordAndTheOldPlansTasks)
{
    exec("INSERT INTO cyclename (NAME) VALUES ('BROKEN')");
    exec("INSERT INTO cycle (NAME, CONTACT, ACTION, ACTIVITY) VALUES ('BROKEN', '1 WEEK', 'Phone', 'First call'), "
         "('BROKEN', 'soon WEEK', 'Phone', 'Bad timing')");
    exec("UPDATE activity SET \"NEXT CONTACT\" = '2026-06-05', \"NEXT ACTIVITY\" = 'Phone' WHERE ID = 5");
    data().ActivityTable.refresh();
    refillPlanLists(w->context());
    const QStringList before = tasks();

    // Chosen in the list, and as the appraisal date's plan.
    prompts.inputs = {QString("01/06/2026")};
    choosePlan("actionPlan1", "Broken");
    EXPECT_EQ(prompts.messages.last().icon, ui::Icon::Error);
    EXPECT_THROW(applyAppraisalPlan(w->context(), "BROKEN", QDate(2026, 6, 1)), Error);
    EXPECT_EQ(record("CYCLE DESCRIPTION").toText(), "LISTING");
    EXPECT_EQ(record("NEXT CONTACT").toDate(), QDate(2026, 6, 5));
    EXPECT_EQ(tasks(), before);
    EXPECT_FALSE(data().ActivityTable.isEditing());
    EXPECT_EQ(data().ActivityTable.value("CYCLE DESCRIPTION").toText(), "LISTING");
    EXPECT_EQ(box<QComboBox>("actionPlan1")->currentText(), "Listing");
}

TEST_F(ContactRecord, ThePlanMenuMovesTheFirstPlanAndDeletesTheOneOfItsSlot)
{
    prompts.inputs = {QString("29/05/2026")};
    choosePlan("ActionPlan2", "Appraisal"); // a second plan beside LISTING
    EXPECT_EQ(record("ACTION PLAN 1").toText(), "APPRAISAL");
    EXPECT_EQ(tasks().size(), 2);

    // The first plan's task moves by the distance from the start it was made from.
    exec("UPDATE task SET STARTDATE = '2026-05-29' WHERE PROJECT = 'LISTING'");
    prompts.inputs = {QString("05/06/2026")};
    w->commands().run("MovePlans1");
    EXPECT_TRUE(prompts.messages.last().text.startsWith("Enter the date"));
    EXPECT_TRUE(tasks().contains("12/06/2026|Vendor call J Smith of 12 Smith Street WEMBLEY||LISTING"))
        << tasks().join("\n").toStdString();

    prompts.answers = {ui::Answer::No};
    w->commands().run("DeletePlan2");
    EXPECT_EQ(tasks().size(), 2);
    prompts.answers = {ui::Answer::Yes};
    w->commands().run("DeletePlan2");
    EXPECT_TRUE(record("ACTION PLAN 1").isNull());
    EXPECT_EQ(record("CYCLE DESCRIPTION").toText(), "LISTING");
    EXPECT_EQ(tasks().size(), 1);
}

TEST_F(ContactRecord, AnAppraisalDateOffersTheAppraisalPlansAndStartsThePickedOneFromIt)
{
    exec("INSERT INTO cyclename (NAME) VALUES ('VALUATION'), ('PRE APPRAISAL')");
    QStringList offered;
    prompts.dialogs["TSelectPlanDlg"] = [&](QDialog* d) {
        auto* names = d->findChild<QComboBox*>("ComboBox1");
        for (int i = 0; i < names->count(); ++i)
            offered << names->itemText(i);
        names->setCurrentIndex(names->findText("Appraisal"));
        d->findChild<QPushButton*>("OK")->click();
    };
    auto* date = box<QLineEdit>("DBPlannerDatePicker3");
    enter(date);
    leave(); // passing through asks nothing
    EXPECT_TRUE(offered.isEmpty());
    enter(date);
    QTest::keyClicks(date, "27/05/2026");
    leave();
    EXPECT_EQ(offered, (QStringList {"Appraisal", "Pre Appraisal"}));
    EXPECT_EQ(s.data->scalar("SELECT \"APPRAISED ON\" FROM property WHERE ID = 5").toDate(), QDate(2026, 5, 27));
    EXPECT_EQ(record("CYCLE DESCRIPTION").toText(), "APPRAISAL");
    EXPECT_EQ(
        tasks(), QStringList {"01/06/2026|Appraisal follow-up J Smith of 12 Smith Street WEMBLEY|Office|APPRAISAL"});
}

TEST_F(ContactRecord, ContactAgainKeepsOneNextContactTaskOfItsNotes)
{
    // Cancelled: the next contact is set all the same, to be phoned.
    prompts.inputs = {std::nullopt};
    w->commands().runHandler("contactagainClick", {nullptr, 1}); // "Two days"
    EXPECT_EQ(record("NEXT CONTACT").toDate(), QDate(2026, 5, 31));
    EXPECT_EQ(record("NEXT ACTIVITY").toText(), "Phone");
    EXPECT_EQ(tasks().size(), 1);
    EXPECT_TRUE(bell("alarmbell2"));

    prompts.inputs = {QString("Price review")};
    w->commands().runHandler("contactagainClick", {nullptr, 0}); // "Tomorrow"
    prompts.inputs = {QString("Price review")};
    w->commands().runHandler("contactagainClick", {nullptr, 2}); // "One week": the same task moves
    EXPECT_EQ(tasks().mid(1), QStringList {"05/06/2026|Next contact - Price review|Ann|"});
    EXPECT_EQ(record("NEXT CONTACT").toDate(), QDate(2026, 6, 5));
    EXPECT_EQ(record("NEXT ACTIVITY").toText(), "Price review");

    // "Delete contact" removes the task of its notes, and with other notes none.
    prompts.inputs = {QString("Something else")};
    w->commands().runHandler("contactagainClick", {nullptr, 5});
    EXPECT_EQ(tasks().size(), 2);
    EXPECT_TRUE(record("NEXT CONTACT").isNull());
    EXPECT_TRUE(record("NEXT ACTIVITY").isNull());
    EXPECT_FALSE(bell("alarmbell2"));
    prompts.inputs = {QString("Price review")};
    w->commands().runHandler("contactagainClick", {nullptr, 5});
    EXPECT_EQ(tasks().size(), 1);

    // Notes whose task text the diary stores otherwise, without its trailing blank or cut to its size, find their
    // task again all the same.
    for (const QString& notes : {QString(), QString("Keys "), QString(250, u'x')}) {
        for (const int choice : {0, 2}) { // "Tomorrow", then "One week"
            prompts.inputs = {notes};
            w->commands().runHandler("contactagainClick", {nullptr, choice});
        }
        const QStringList made = tasks().mid(1);
        ASSERT_EQ(made.size(), 1) << notes.size();
        EXPECT_TRUE(made[0].startsWith("05/06/2026|Next contact -")) << made[0].toStdString();
        prompts.inputs = {notes};
        w->commands().runHandler("contactagainClick", {nullptr, 5});
        EXPECT_EQ(tasks().size(), 1) << notes.size();
    }
}

TEST_F(ContactRecord, ANextContactTypedAsksItsNotesAndAClearedOneTakesItsTaskAlong)
{
    // Nobody looks after the client: the task's owner is asked for.
    exec("UPDATE name SET RESPONSIBLEREPID = NULL");
    data().NameTable.refresh();
    box<QComboBox>("ResponsibleRep")->setEditText({});
    prompts.dialogs["TPersonResponsibleDlg"] = [](QDialog* d) {
        d->findChild<QComboBox*>("choices")->setEditText("Ann");
        d->findChild<QPushButton*>("OKBtn")->click();
    };
    auto* next = box<QLineEdit>("nextcontact");
    enter(next);
    QTest::keyClicks(next, "02/06/2026");
    prompts.inputs = {QString("Keys")};
    leave();
    EXPECT_EQ(record("NEXT CONTACT").toDate(), QDate(2026, 6, 2));
    EXPECT_EQ(record("NEXT ACTIVITY").toText(), "Keys");
    EXPECT_EQ(tasks().last(), "02/06/2026|Next contact - Keys|Ann|");
    EXPECT_EQ(box<QComboBox>("ResponsibleRep")->currentText(), "Ann");

    enter(next);
    erase(next);
    leave();
    EXPECT_TRUE(record("NEXT CONTACT").isNull());
    EXPECT_EQ(tasks().size(), 1);
}

TEST_F(ContactRecord, ANoteIsStampedOnlyWhenSomethingIsWrittenUnderTheStamp)
{
    exec("INSERT INTO notes (ID, \"ACTIVITY NOTES\") VALUES (5, 'Earlier note')");
    data().NoteTable.refresh();
    auto* notes = box<QPlainTextEdit>("ActivityNotes");
    enter(notes);
    EXPECT_EQ(notes->toPlainText(), "Friday, May 29, 2026, 10:30 am\n\nEarlier note");
    leave();
    EXPECT_EQ(notes->toPlainText(), "Earlier note");
    EXPECT_FALSE(data().NoteTable.isEditing());

    for (const char* typed : {"Rang about the price", "Sent the contract"}) {
        enter(notes);
        QTest::keyClicks(notes, typed);
        leave();
    }
    EXPECT_EQ(s.data->scalar("SELECT \"ACTIVITY NOTES\" FROM notes WHERE ID = 5").toText(),
        "Friday, May 29, 2026, 10:30 am\nSent the contract\nFriday, May 29, 2026, 10:30 am\nRang about the price\n"
        "Earlier note");

    // The client's notes offer today as the last contact.
    auto* client = box<QPlainTextEdit>("clientnotes");
    enter(client);
    QTest::keyClicks(client, "Has two dogs");
    prompts.inputs = {QString("29/05/2026")};
    leave();
    EXPECT_EQ(prompts.messages.last().text, "Do you want to save today as the last contact date?");
    EXPECT_TRUE(s.data->scalar("SELECT NOTES FROM personal WHERE NAMEID = 50").toText().endsWith("Has two dogs"));
    EXPECT_EQ(record("LAST CONTACT").toDate(), QDate(2026, 5, 29));
    EXPECT_EQ(record("FIRST CONTACT").toDate(), QDate(2026, 5, 29));
}

TEST_F(ContactRecord, ABirthdayClearedRemovesThatPersonsRemindersOnly)
{
    const char* const texts[] = {"ANN 30 Birthday today (12 Smith Street)",
        "ANN 30 Birthday next week (12 Smith Street)", "JOANNE 4 Birthday today (12 Smith Street)",
        "Call ANN 30 Birthday today", "ANNA 2 Birthday today (12 Smith Street)"};
    int did = 10;
    for (const char* t : texts)
        exec("INSERT INTO task (DID, ID, ACTIVITY) VALUES (?, 5, ?)", {did++, t});
    exec("INSERT INTO task (DID, ID, ACTIVITY) VALUES (20, 6, 'ANN 30 Birthday today (1 Other Road)')");
    EXPECT_EQ(removeBirthdayReminders(data(), ""), 0);

    exec("UPDATE personal SET BIRTHDAY2 = '1996-03-03' WHERE NAMEID = 50");
    data().personalTable.refresh();
    auto* picker = box<QLineEdit>("DBPlannerDatePicker6");
    enter(picker);
    EXPECT_EQ(picker->text(), "03/03/1996");
    erase(picker);
    leave();
    EXPECT_TRUE(s.data->scalar("SELECT BIRTHDAY2 FROM personal WHERE NAMEID = 50").isNull());
    QStringList left;
    for (const QString& t : tasks())
        left << t.section(u'|', 1, 1);
    EXPECT_EQ(left, (QStringList {"Vendor call J Smith of 12 Smith Street WEMBLEY", texts[2], texts[3], texts[4]}));
    EXPECT_EQ(s.data->scalar("SELECT COUNT(*) FROM task WHERE ID = 6").toInt(), 1);

    // A date entered writes the person's reminders.
    prompts.dialogs["TDiaryBirthdayDlg"] = [](QDialog*) {};
    enter(picker);
    QTest::keyClicks(picker, "03/03/1996");
    leave();
    EXPECT_EQ(s.data->scalar("SELECT COUNT(*) FROM task WHERE ID = 5 AND ACTIVITY LIKE 'ANN %'").toInt(), 20);
    EXPECT_TRUE(bell("alarmbell4"));
}

TEST_F(ContactRecord, AnAppointmentIsACalendarFileTheDesktopOpens)
{
    w->commands().runHandler("BitBtn1Click");
    ASSERT_EQ(prompts.opened.size(), 1);
    EXPECT_TRUE(prompts.opened[0].endsWith(".ics"));
    QFile file(prompts.opened[0]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString ics = QString::fromUtf8(file.readAll()).replace("\r\n ", "");
    EXPECT_TRUE(ics.contains("BEGIN:VEVENT"));
    EXPECT_EQ(appointmentFor(data(), clock.now()).start, QDateTime(QDate(2026, 5, 29), QTime(11, 0)));
    EXPECT_TRUE(ics.contains("DESCRIPTION:12 Smith Street\\nJ Smith\\n - Home Ph:9444 1234\\n - Email:j@smith.example"))
        << ics.toStdString();
}

TEST_F(ContactRecord, ThePlanListsFollowThePlanEditor)
{
    reveal(box("actionPlan1"));
    // The test screen is narrower than the editor, which keeps it on the screen: its height shows where it opens.
    w->move(0, 60);
    QPoint middle;
    prompts.dialogs["TEditContactCycle"] = [&](QDialog* d) {
        middle = d->geometry().center();
        exec("INSERT INTO cyclename (NAME) VALUES ('SALE')");
    };
    w->commands().run("EditActionPlans1");
    // The editor opens over the list panel, not over the whole window.
    const QWidget* listPanel = w->centrePanel(w->frontPanel());
    EXPECT_LE(std::abs(middle.y() - listPanel->mapToGlobal(listPanel->rect().center()).y()), 1);
    for (const char* name : {"actionPlan1", "ActionPlan2", "ActionPlan3"}) {
        auto* list = box<QComboBox>(name);
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        EXPECT_EQ(items, (QStringList {"..Remove Action Plan", "Appraisal", "Listing", "Sale"})) << name;
    }
    EXPECT_EQ(box<QComboBox>("actionPlan1")->currentText(), "Listing");
}
