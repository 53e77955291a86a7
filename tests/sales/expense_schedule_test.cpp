// Expense schedules: applying and replacing a schedule on a property's expenses, naming and copying schedules,
// and the schedule window as the expenses window opens it.
#include "platform/base/error.h"
#include "platform/ui/grid.h"
#include "sales/expenses/expense_rules.h"
#include "sales/expenses/expense_schedule.h"
#include "sales/expenses/expense_window.h"
#include "sales_fixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace q::test {

namespace {

// A listing (1) and the template "Launch": weeks 0, 1 and 4 of press and internet items.
struct ExpenseSchedules : SalesFixture {
    ExpenseSchedules()
    {
        house(1, "12", "SMITH STREET", "PERTH", 10);
        exec("INSERT INTO agency (ID, AGENTID) VALUES (1, 0)");
        exec("INSERT INTO expensecategory (CATEGORYID, CATEGORY) VALUES (1, 'Press'), (2, 'Internet')");
        exec("INSERT INTO expenseitems (ITEMID, ITEM, CATEGORY, COST) VALUES (10, 'Weekend paper', 1, 250), "
             "(11, 'weekend paper', 1, 99), (13, 'Banner', 2, NULL)");
        exec("INSERT INTO schedulenames (SCHEDULEID, NAME) VALUES (4, 'Launch')");
        exec("INSERT INTO expensetypes (NAME, WEEK, CATEGORY, ITEM, COST) VALUES ('Launch', 4, 2, 13, 40), "
             "('Launch', 0, 1, 10, 250), ('Launch', 1, 1, 10, 200)");
    }
    db::Database& db() { return *s.data; }
    QStringList expenses(qint64 property)
    {
        return db().texts(
            "SELECT AID || ' ' || ITEM || ' ' || ADDCOST || ' ' || \"DATE PUBLISHED\" FROM expenditure WHERE ID = ? "
            "ORDER BY AID",
            {property});
    }
    QList<QDate> days(qint64 property)
    {
        QList<QDate> out;
        db::Statement st
            = db().prepare("SELECT \"DATE PUBLISHED\" FROM expenditure WHERE ID = ? ORDER BY \"DATE PUBLISHED\", AID");
        st.bind(1, property);
        while (st.step())
            out << st.value(0, db::FieldType::Date).toDate();
        return out;
    }
};

} // namespace

TEST_F(ExpenseSchedules, ApplyingDatesEachWeekFromTheStartAndRecordsTheSchedule)
{
    exec("INSERT INTO expenditure (AID, ID) VALUES (30, 2)");
    const QList<qint64> added
        = sales::applySchedule(db(), 1, sales::scheduleTemplate(db(), "Launch"), QDate(2026, 3, 1), QDate(2026, 5, 29));
    EXPECT_EQ(added, (QList<qint64> {31, 32, 33}));
    EXPECT_EQ(days(1), (QList<QDate> {QDate(2026, 3, 1), QDate(2026, 3, 8), QDate(2026, 3, 29)}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM expenditure WHERE ID = 1 AND GENERAL = 0 AND TBA = 0 AND COMPLEMENTARY = 0 "
                    "AND SIMPLECOST IS NULL AND ADDREAL IS NULL AND CATEGORY IS NOT NULL"),
        3);
    EXPECT_EQ(s.data->scalar("SELECT ADDCOST FROM expenditure WHERE AID = 33").toMoney(), Money::whole(40));
    const QList<sales::ScheduleRow> applied = sales::appliedSchedule(db(), 1);
    ASSERT_EQ(applied.size(), 3);
    for (const sales::ScheduleRow& r : applied)
        EXPECT_EQ(r.COMMENCE, QDate(2026, 3, 1));
    EXPECT_EQ(applied.last().WEEK.toInteger(), 4);
}

TEST_F(ExpenseSchedules, ReplacingDeletesOnlyTheOldExpensesWhoseNewDayIsStillToCome)
{
    const QDate today(2026, 5, 29);
    // Weeks 0, 1, 4 and 12 from 1 May; the week-1 expense was re-dated by hand.
    exec("INSERT INTO expensetypes (NAME, WEEK, CATEGORY, ITEM, COST) VALUES ('Launch', 12, 1, 10, 100)");
    const QList<sales::ScheduleRow> launch = sales::scheduleTemplate(db(), "Launch");
    sales::applySchedule(db(), 1, launch, QDate(2026, 5, 1), today); // AIDs 1 to 4
    exec("UPDATE expenditure SET \"DATE PUBLISHED\" = ? WHERE AID = 2", {QDate(2026, 5, 9)});
    // A representative's general expense and another property's, on the same item and day as week 12's.
    exec("INSERT INTO expenditure (AID, REPID, ITEM, CATEGORY, \"DATE PUBLISHED\", GENERAL) VALUES (9, 1, 10, 1, ?, 1)",
        {QDate(2026, 7, 24)});
    exec("INSERT INTO expenditure (AID, ID, ITEM, CATEGORY, \"DATE PUBLISHED\") VALUES (10, 2, 10, 1, ?)",
        {QDate(2026, 7, 24)});

    // Again from 1 May: the days of weeks 0 and 1 have passed and week 4's is today, so only week 12's goes.
    sales::applySchedule(db(), 1, launch, QDate(2026, 5, 1), today); // AIDs 11 to 14
    EXPECT_EQ(count("SELECT COUNT(*) FROM expenditure WHERE AID IN (1, 2, 3)"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM expenditure WHERE AID = 4"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM expenditure WHERE AID IN (9, 10)"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM expenditure WHERE ID = 1"), 3 + 4);
    EXPECT_EQ(sales::appliedSchedule(db(), 1).size(), 4);

    // From a start after today every expense still on its old day goes, the re-dated one stays, and the new
    // expenses take the keys above what is left.
    sales::applySchedule(db(), 1, launch, QDate(2026, 6, 1), today);
    EXPECT_EQ(
        db().texts("SELECT AID FROM expenditure ORDER BY AID"), (QStringList {"2", "9", "10", "11", "12", "13", "14"}));
    EXPECT_EQ(
        s.data
            ->scalar("SELECT COUNT(*) FROM expenditure WHERE AID > 10 AND \"DATE PUBLISHED\" >= ?", {QDate(2026, 6, 1)})
            .toInteger(),
        4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM expenditure WHERE ID = 1"), 1 + 4);
    const QList<sales::ScheduleRow> applied = sales::appliedSchedule(db(), 1);
    ASSERT_EQ(applied.size(), 4);
    EXPECT_EQ(applied.first().COMMENCE, QDate(2026, 6, 1));
}

TEST_F(ExpenseSchedules, NamesAreUniqueIgnoringCaseAndSaveAsCopiesTheRows)
{
    EXPECT_TRUE(sales::scheduleNameTaken(db(), "LAUNCH"));
    EXPECT_FALSE(sales::scheduleNameTaken(db(), "Relaunch"));
    sales::addSchedule(db(), "Relaunch");
    EXPECT_EQ(count("SELECT COUNT(*) FROM schedulenames WHERE SCHEDULEID = 5 AND NAME = 'Relaunch'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM expensetypes WHERE NAME = 'Relaunch' AND WEEK IS NULL AND ITEM IS NULL"), 1);
    EXPECT_EQ(sales::scheduleNames(db()), (QStringList {"Launch", "Relaunch"}));
    EXPECT_THROW(sales::addSchedule(db(), QString()), Error);
    EXPECT_THROW(sales::copySchedule(db(), "Launch", QString(), QDate(2026, 5, 29)), Error);
    EXPECT_EQ(count("SELECT COUNT(*) FROM expensetypes WHERE NAME IS NULL"), 0);

    // The first row without a start is dated today first, in the copy and the original.
    sales::copySchedule(db(), "Launch", "Copy", QDate(2026, 5, 29));
    const QList<sales::ScheduleRow> copy = sales::scheduleTemplate(db(), "Copy");
    ASSERT_EQ(copy.size(), 3);
    EXPECT_EQ(copy.first().COMMENCE, QDate(2026, 5, 29));
    EXPECT_FALSE(copy.last().COMMENCE.isValid());
    EXPECT_EQ(copy[1].COST.toMoney(), Money::whole(200));
    EXPECT_EQ(sales::scheduleTemplate(db(), "Launch").first().COMMENCE, QDate(2026, 5, 29));
    EXPECT_EQ(count("SELECT MAX(SCHEDULEID) FROM schedulenames"), 6);
}

TEST_F(ExpenseSchedules, TheWindowAppliesTheShownScheduleToTheExpenseWindowsProperty)
{
    open();
    showProperties();
    bool shown = false;
    prompts.dialogs["Adds"] = [&](QDialog* d) {
        auto& adds = *static_cast<sales::TAdds*>(d);
        prompts.dialogs["ExpenseScheduleDlg"] = [&](QDialog* window) {
            shown = true;
            auto& dlg = *static_cast<sales::TExpenseScheduleDlg*>(window);
            EXPECT_EQ(dlg.windowTitle(), "Expense schedule - Launch");
            EXPECT_EQ(dlg.findChild<QAction*>("Applyschedule1")->text(), "&Apply schedule to - 12 Smith Street Perth");
            EXPECT_EQ(dlg.ScheduleType().recordCount(), 3);
            EXPECT_EQ(dlg.ScheduleType().value("expensecategory").toText(), "Press");
            EXPECT_EQ(dlg.ScheduleType().value("expenseitem").toText(), "Weekend paper");

            // A new name: "New schedule" is taken in other capitals, a blank name is none and "Launch " would be
            // stored as "Launch", so each is asked again; the name is kept without its blanks.
            exec("INSERT INTO schedulenames (SCHEDULEID, NAME) VALUES (8, 'NEW SCHEDULE')");
            prompts.inputs = {QStringLiteral("New schedule"), QStringLiteral("   "), QStringLiteral("Launch "),
                QStringLiteral(" Spring ")};
            dlg.New();
            EXPECT_EQ(prompts.texts().count("This name is not unique. Please enter another name."), 2);
            EXPECT_EQ(prompts.initials.size(), 4);
            EXPECT_EQ(prompts.initials.last(), "New schedule");
            EXPECT_EQ(dlg.windowTitle(), "Expense schedule - Spring");
            EXPECT_EQ(dlg.ScheduleType().recordCount(), 1);
            EXPECT_EQ(count("SELECT SCHEDULEID FROM schedulenames WHERE NAME = 'Spring'"), 9);
            EXPECT_EQ(dlg.openMenu()->actions().size(), 3);

            // Picking a category and then an item by its exact name brings the item's cost; one without, 0.
            dlg.pickCategory(0, "internet");
            dlg.pickItem(0, "Banner");
            EXPECT_EQ(dlg.ScheduleType().value("ITEM").toInteger(), 13);
            EXPECT_EQ(dlg.ScheduleType().value("COST").toMoney(), Money());
            dlg.pickCategory(0, "Press");
            dlg.pickItem(0, "weekend paper");
            EXPECT_EQ(dlg.ScheduleType().value("ITEM").toInteger(), 11);
            EXPECT_EQ(dlg.ScheduleType().value("COST").toMoney(), Money::whole(99));
            dlg.Save(); // a row without a start is dated today
            EXPECT_EQ(dlg.ScheduleType().value("COMMENCE").toDate(), QDate(2026, 5, 29));
            dlg.AddItem();
            EXPECT_EQ(dlg.ScheduleType().recordCount(), 2);
            dlg.DeleteItem();
            EXPECT_EQ(dlg.ScheduleType().recordCount(), 1);

            dlg.Open("Launch");
            // An answer that is no date applies nothing.
            prompts.inputs = {QStringLiteral("soon")};
            dlg.findChild<QAction*>("Applyschedule1")->trigger();
            EXPECT_TRUE(prompts.texts().contains("'soon' is not a valid date."));
            EXPECT_EQ(count("SELECT COUNT(*) FROM expenditure"), 0);
            prompts.inputs = {QStringLiteral("01/03/2026")};
            dlg.Apply();
            EXPECT_EQ(prompts.initials.last(), "29/05/2026");
            EXPECT_EQ(count("SELECT COUNT(*) FROM expenditure WHERE ID = 1"), 3);
            // Replacing asks first; No keeps what is there.
            prompts.inputs = {QStringLiteral("01/06/2026")};
            prompts.answers = {ui::Answer::No};
            dlg.Apply();
            EXPECT_TRUE(prompts.texts().contains(
                "Warning ! You are about to replace the existing expense schedule. Do you want to do this ?"));
            EXPECT_EQ(days(1).first(), QDate(2026, 3, 1));

            // A cost typed into the grid is kept when the window goes.
            QAbstractItemModel* model = dlg.grid()->model();
            EXPECT_TRUE(model->setData(model->index(0, 3), QStringLiteral("75"), Qt::EditRole));
            dlg.reject();
            EXPECT_EQ(s.data->scalar("SELECT COST FROM expensetypes WHERE NAME = 'Launch' AND WEEK = 0").toMoney(),
                Money::whole(75));
        };
        adds.ExpenseSchedule();
        // The expenses window lists what was applied, and sums it.
        EXPECT_EQ(adds.QueryExpenses().recordCount(), 3);
        EXPECT_EQ(adds.summary()[0][0].value, Money::whole(490));
    };
    w->commands().run("Expenseour");
    EXPECT_TRUE(shown);
}

} // namespace q::test
