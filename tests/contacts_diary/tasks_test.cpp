#include "contacts_diary/diary/tasks.h"
#include "support/main_fixture.h"

#include <gtest/gtest.h>

namespace q::contacts_diary {
namespace {

TEST(Tasks, EachTaskTakesTheNextFreeKeyAndKeepsItsFieldsWithinTheirWidths)
{
    test::MainFixture f;
    f.exec(QStringLiteral("INSERT INTO task (DID, ACTIVITY) VALUES (41, 'kept')"));
    DatedTask t;
    t.THISDAY = QDate(2027, 2, 1);
    t.ACTION = QStringLiteral("Phone call back"); // ACTION holds 10 characters
    t.ACTIVITY = QStringLiteral("Ring the owner");
    t.NAMEID = 7;
    t.TASK_OWNER = QStringLiteral("Office");
    t.ID = 3;
    EXPECT_EQ(addTask(f.db(), t), 42);
    EXPECT_EQ(addTask(f.db(), {{QStringLiteral("ACTIVITY"), QStringLiteral("second")}}), 43);
    EXPECT_EQ(f.db().scalar(QStringLiteral("SELECT ACTIVITY FROM task WHERE DID = 41")).toText(), u"kept");
    EXPECT_EQ(f.db().scalar(QStringLiteral("SELECT ACTION FROM task WHERE DID = 42")).toText(), u"Phone call");
    EXPECT_EQ(f.db().scalar(QStringLiteral("SELECT THISDAY FROM task WHERE DID = 42")).toDate(), QDate(2027, 2, 1));
    EXPECT_TRUE(f.db().scalar(QStringLiteral("SELECT STARTDATE FROM task WHERE DID = 42")).isNull());
}

TEST(Tasks, ATaskExistsByItsTextAsStoredForItsPropertyAlone)
{
    test::MainFixture f;
    // Longer than ACTIVITY's 200 characters, with blanks at the end of what is kept.
    const QString text = QStringLiteral("x").repeated(198) + QStringLiteral("   and more");
    addTask(f.db(), {{QStringLiteral("ACTIVITY"), text}, {QStringLiteral("ID"), 3}});
    addTask(f.db(), {{QStringLiteral("ACTIVITY"), QStringLiteral("Ring Tom  ")}, {QStringLiteral("ID"), 3}});
    EXPECT_TRUE(TaskExists(f.db(), 3, text));
    EXPECT_TRUE(TaskExists(f.db(), 3, QStringLiteral("Ring Tom")));
    EXPECT_FALSE(TaskExists(f.db(), 3, QStringLiteral("RING TOM")));
    EXPECT_FALSE(TaskExists(f.db(), 4, QStringLiteral("Ring Tom")));
    EXPECT_EQ(deleteTasksWithActivity(f.db(), 3, text), 1);
    EXPECT_FALSE(TaskExists(f.db(), 3, text));
    EXPECT_TRUE(TaskExists(f.db(), 3, QStringLiteral("Ring Tom")));
}

} // namespace
} // namespace q::contacts_diary
