// The conditions page of the contract window: adding a condition from the standard list or as a new one, its dates
// and tasks, the selected row in the boxes, the SMS message, and deleting a condition with its tasks.
#include "contract_fixture.h"
#include "platform/ui/grid.h"
#include "sales/contract/contract_conditions.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace q::test {
namespace {

struct ContractConditions : ContractFixture {
    QStringList tasks()
    {
        QStringList out;
        db::Statement st = s.data->prepare("SELECT ACTIVITY || '|' || IFNULL(THISDAY, '') || '|' || IFNULL(ACTION, "
                                           "'') || '|' || IFNULL(NAMEID, '') || '|' || IFNULL(\"TASK OWNER\", '') "
                                           "FROM task WHERE ID = 1 ORDER BY DID");
        while (st.step())
            out << st.value(0).toText();
        return out;
    }
    QString clause(const char* fields, int clauseId)
    {
        return s.data
            ->scalar(QStringLiteral("SELECT %1 FROM clause WHERE CLAUSEID = ?").arg(QLatin1String(fields)), {clauseId})
            .toText();
    }
    sales::ConditionsPage* page() { return dlg->findChild<sales::ConditionsPage*>(); }
    void doubleClick(int row)
    {
        enter("DBGrid1");
        auto* grid = box<ui::DataGrid>("DBGrid1");
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        // An item view takes a double click on the row it was pressed on.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
    }
};

TEST_F(ContractConditions, AConditionIsAddedOnlyWhenTypedOrPicked)
{
    soldHouse();
    exec("INSERT INTO conditio (CONID, CONDITION, RECIPIENT, ACTION, DOCUMENT) VALUES (4, 'Building inspection', "
         "'Purchaser', 'Mail', 'inspect.docx')");
    exec("INSERT INTO clause (CLAUSEID, ID, CONDITION) VALUES (7, 2, 'Finance')"); // another property's
    openContract();
    EXPECT_EQ(box<QComboBox>("Cons")->itemText(0), "Building inspection");
    for (int i = 0; i < 2; ++i) {
        enter("Cons");
        leave();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM clause WHERE ID = 1"), 0);

    // A standard condition in other letters: the list completes it, with its defaults, and no second standard
    // condition.
    type("Cons", "BUILDING INSPECTION");
    EXPECT_EQ(clause("CONDITION || '|' || RECIPIENT || '|' || ACTION || '|' || DOCUMENT || '|' || ID", 8),
        "Building inspection|Purchaser|Mail|inspect.docx|1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM conditio"), 1);
    EXPECT_TRUE(box("MailIcon")->isVisibleTo(dlg.get()));
    EXPECT_EQ(box<QLabel>("DocumentName")->text(), "inspect.docx");
    enter("Cons");
    leave();
    EXPECT_EQ(count("SELECT COUNT(*) FROM clause WHERE ID = 1"), 1);

    // A new one joins the standard list as the seller's general condition.
    type("Cons", "Sale of purchaser's home");
    EXPECT_EQ(clause("RECIPIENT || '|' || ACTION", 9), "Seller|General");
    EXPECT_EQ(s.data->scalar("SELECT CONDITION FROM conditio WHERE CONID = 5").toText(), "Sale of purchaser's home");
    EXPECT_EQ(box<QComboBox>("Cons")->count(), 2);
    EXPECT_FALSE(box("MailIcon")->isVisibleTo(dlg.get()));
}

TEST_F(ContractConditions, TheDatesOfAConditionWriteItsReminderAndItsCheck)
{
    soldHouse(); // sold on Friday 1 May 2026
    exec("UPDATE property SET PURID = 60 WHERE ID = 1");
    exec("INSERT INTO clause (CLAUSEID, ID, CONDITION, RECIPIENT, ACTION) VALUES (3, 1, 'Pest inspection', "
         "'Purchaser', 'General')");
    exec("INSERT INTO conditio (CONID, CONDITION, RECIPIENT, ACTION) VALUES (1, 'Pest inspection', 'Seller', "
         "'General')");
    openContract();
    EXPECT_EQ(box<QComboBox>("Cons")->currentText(), "Pest inspection");

    type("Edit8", "14");
    EXPECT_EQ(text("ConditionDueDate"), "15/05/2026");
    EXPECT_EQ(clause("COMPLETED", 3), "15/05/2026");
    type("Edit10", "5"); // Sunday 10 May: the reminder on the Friday before
    EXPECT_EQ(clause("REMINDER", 3), "10/05/2026");
    const QString reminder = "Reminder - Pest inspection for 12 Smith Street Bayswater|2026-05-08|Reminder|60|Office";
    EXPECT_EQ(tasks(), (QStringList {reminder}));
    // The row's settings became the standard condition's defaults.
    EXPECT_EQ(s.data->scalar("SELECT RECIPIENT FROM conditio WHERE CONID = 1").toText(), "Purchaser");

    type("resCon", "Ann");
    type("resCon", "Ann");
    const QString due = "Pest inspection for 12 Smith Street Bayswater due today|2026-05-15|Check|50|Ann";
    EXPECT_EQ(tasks(), (QStringList {reminder, due}));
    type("ConditionDueDate", "16/05/2026"); // a Saturday: the check moves to the Monday
    EXPECT_EQ(tasks().value(1), "Pest inspection for 12 Smith Street Bayswater due today|2026-05-18|Check|50|Ann");

    // An emptied reminder date takes its reminder away.
    type("ConditionReminderdate", "");
    EXPECT_TRUE(clause("REMINDER", 3).isEmpty());
    EXPECT_EQ(tasks().size(), 1);

    doubleClick(0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM clause"), 0);
    EXPECT_TRUE(tasks().isEmpty());
}

TEST_F(ContractConditions, LeavingTheResponsibleAsShownWritesTheCheckOfADueCondition)
{
    soldHouse();
    exec("INSERT INTO clause (CLAUSEID, ID, CONDITION) VALUES (1, 1, 'Survey'), (2, 1, 'Finance')");
    openContract();
    page()->clausetable().setRecNo(1); // Finance
    QApplication::processEvents();
    // Nothing is due: passing the responsible person writes nothing.
    enter("resCon");
    leave();
    EXPECT_TRUE(tasks().isEmpty());

    type("ConditionDueDate", "20/05/2026");
    enter("resCon");
    leave();
    enter("resCon");
    leave();
    EXPECT_EQ(tasks(), (QStringList {"Finance for 12 Smith Street Bayswater due today|2026-05-20|Check|50|Office"}));
}

TEST_F(ContractConditions, TheSelectedRowShowsItsOwnDates)
{
    soldHouse();
    exec("INSERT INTO clause (CLAUSEID, ID, CONDITION, COMPLETED, REMINDER) VALUES (1, 1, 'Finance', '2026-05-20', "
         "'2026-05-18'), (2, 1, 'Survey', NULL, NULL)");
    task(1, 1, 50, "Survey for 12 Smith Street Bayswater due today");
    exec("UPDATE task SET \"TASK OWNER\" = 'Bob' WHERE DID = 1");
    openContract();
    EXPECT_EQ(text("ConditionDueDate"), "20/05/2026");
    page()->clausetable().setRecNo(1);
    QApplication::processEvents();
    EXPECT_EQ(box<QComboBox>("Cons")->currentText(), "Survey");
    EXPECT_EQ(text("ConditionDueDate"), "");
    EXPECT_EQ(text("ConditionReminderdate"), "");
    EXPECT_EQ(box<QComboBox>("resCon")->currentText(), "Bob");
    // Tabbing through the selected row's boxes writes nothing into it.
    for (const char* name : {"Cons", "Edit8", "ConditionDueDate", "Edit10", "ConditionReminderdate", "resCon"}) {
        enter(name);
        leave();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM clause WHERE COMPLETED IS NOT NULL"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM clause"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM task"), 1);
}

TEST_F(ContractConditions, AnSmsConditionsReminderIsItsMessageAndGoesWithIt)
{
    soldHouse();
    exec("INSERT INTO clause (CLAUSEID, ID, CONDITION, ACTION, COMPLETED) VALUES (1, 1, 'Finance', 'General', "
         "'2026-05-20')");
    openContract();
    auto* action = box<QComboBox>("DBComboBox3");
    enter("DBComboBox3");
    action->setCurrentIndex(action->findText("SMS"));
    Q_EMIT action->activated(action->currentIndex());
    EXPECT_TRUE(box("SMSPanel")->isVisibleTo(dlg.get()));
    QTest::keyClicks(lineOf("SMSMessage"), "Finance is due on Wednesday");
    box<QPushButton>("Button1")->click();
    EXPECT_FALSE(box("SMSPanel")->isVisibleTo(dlg.get()));
    EXPECT_EQ(clause("ACTION || '|' || SMSTEXT", 1), "SMS|Finance is due on Wednesday");
    EXPECT_TRUE(box("SMSIcon")->isVisibleTo(dlg.get()));

    type("ConditionReminderdate", "18/05/2026");
    EXPECT_EQ(tasks(), (QStringList {"Finance is due on Wednesday|2026-05-18|SMS|50|Office"}));

    // A message changed afterwards is the one the reminder sends.
    action->setCurrentIndex(action->findText("SMS"));
    Q_EMIT action->activated(action->currentIndex());
    lineOf("SMSMessage")->clear();
    QTest::keyClicks(lineOf("SMSMessage"), "Finance due Wednesday");
    box<QPushButton>("Button1")->click();
    EXPECT_EQ(tasks(), (QStringList {"Finance due Wednesday|2026-05-18|SMS|50|Office"}));

    // Typed into the message box itself, or given up for another action, the reminder follows.
    type("SMSText", "Finance Wednesday");
    EXPECT_EQ(tasks(), (QStringList {"Finance Wednesday|2026-05-18|SMS|50|Office"}));
    action->setCurrentIndex(action->findText("General"));
    Q_EMIT action->activated(action->currentIndex());
    EXPECT_EQ(
        tasks(), (QStringList {"Reminder - Finance for 12 Smith Street Bayswater|2026-05-18|Reminder|50|Office"}));
    action->setCurrentIndex(action->findText("SMS"));
    Q_EMIT action->activated(action->currentIndex());
    box<QPushButton>("Button2")->click();
    EXPECT_EQ(tasks(), (QStringList {"Finance Wednesday|2026-05-18|SMS|50|Office"}));

    doubleClick(0);
    EXPECT_TRUE(tasks().isEmpty());
}

TEST_F(ContractConditions, AClearedContractLeavesNoConditionInTheGrid)
{
    soldHouse();
    exec("INSERT INTO clause (CLAUSEID, ID, CONDITION) VALUES (1, 1, 'Survey'), (2, 1, 'Finance')");
    openContract();
    ASSERT_EQ(box<ui::DataGrid>("DBGrid1")->model()->rowCount(), 2);
    box<QAction>("Clearoldcontractdetails1")->trigger();
    EXPECT_EQ(box<ui::DataGrid>("DBGrid1")->model()->rowCount(), 0);
    EXPECT_EQ(box<QComboBox>("Cons")->currentText(), "");
}

} // namespace
} // namespace q::test
