// The diary's rules without a window: periods and captions, the Edit menu's deletes, ticking a task, the plan step
// a sent task takes, the task windows' fields and the birthday reminders.
#include "contacts_diary/diary/birthdays.h"
#include "contacts_diary/diary/task_rules.h"
#include "contacts_diary/diary/task_runs.h"
#include "contacts_diary/diary/task_windows.h"
#include "support/main_fixture.h"

#include <gtest/gtest.h>

namespace q::contacts_diary {
namespace {

const QDateTime now(QDate(2026, 5, 29), QTime(10, 30));

TEST(DiaryRules, PeriodsAndCaptions)
{
    const struct {
        int tag;
        QDate from, to;
        const char* title;
    } periods[] = {{0, {1926, 5, 29}, {2126, 5, 29}, "Tasks - All"}, {1, {2026, 5, 29}, {2026, 5, 29}, "Tasks - Today"},
        {3, {2026, 5, 29}, {2026, 6, 5}, "Tasks - Week"}, {4, {2026, 5, 29}, {2026, 6, 29}, "Tasks - One Month"},
        {8, {2026, 5, 29}, {2027, 5, 29}, "Tasks - One Year"}, {10, {2026, 5, 22}, {2026, 5, 29}, "Tasks - Past Week"},
        {11, {2026, 4, 29}, {2026, 5, 29}, "Tasks - Past Month"}};
    for (const auto& p : periods) {
        const auto got = taskPeriod(p.tag, now);
        ASSERT_TRUE(got) << p.tag;
        EXPECT_EQ(got->from.date(), p.from) << p.tag;
        EXPECT_EQ(got->to.date(), p.to) << p.tag;
        EXPECT_EQ(got->title, p.title);
    }
    EXPECT_FALSE(taskPeriod(9, now));
    EXPECT_EQ(listPeriod(0, true, now)->from.date(), QDate(2026, 2, 28));
    EXPECT_EQ(listPeriod(0, false, now)->suffix, "");
    EXPECT_FALSE(listPeriod(10, false, now));
    // Only the period bar's own forms at the end: a typed street keeps its words.
    for (const auto& [caption, title] :
        {std::pair {"Sales - Past Three Months", "Sales"}, {"Listings Between 01/01/2026 and 02/02/2026", "Listings"},
            {"Street - Old Between Road", "Street - Old Between Road"},
            {"Street - Old Between Road - Past Week", "Street - Old Between Road"},
            {"Street - Old Between Road Between 01/01/2026 and 02/02/2026", "Street - Old Between Road"},
            {"Street - Between 1 and 2", "Street - Between 1 and 2"},
            {"Street - Past Week Lane", "Street - Past Week Lane"}})
        EXPECT_EQ(withoutPeriodSuffix(caption), title) << caption;

    // Days and a representative, then Office, Everyone, and a month that keeps the bracket.
    QString caption = periodCaption("Tasks - Week", "Tasks - Today");
    caption = ownerCaption(caption, "Jane Doe");
    EXPECT_EQ(caption, "Tasks - Week (Jane Doe)");
    EXPECT_EQ(ownerCaption(caption, "Office"), "Tasks - Week (Office)");
    EXPECT_EQ(ownerCaption(caption, {}), "Tasks - Week");
    EXPECT_EQ(periodCaption("Tasks - One Month", caption), "Tasks - One Month (Jane Doe)");

    EXPECT_EQ(clientTasksTitle("SMITH, JOHN"), "Tasks - John, Smith");
    EXPECT_EQ(clientTasksTitle("ACME PTY LTD"), "Tasks - Acme Pty Ltd");
    const QString longPath = "/data/letters/" + QString(40, 'x') + "/welcome letter.docx";
    EXPECT_EQ(storedLetter(longPath), "welcome letter.docx");
    EXPECT_EQ(storedLetter("/r/letters/a.doc"), "/r/letters/a.doc");
    EXPECT_EQ(letterFileName("X:\\letters\\b, c.doc"), "b, c.doc");
}

struct Diary : ::testing::Test {
    test::MainFixture f;
    db::Database& db = f.db();
    void task(int did, const QDate& day, const QString& owner, bool completed = false, const Value& nameId = 7,
        const Value& id = 1, const QString& activity = "Call back")
    {
        f.exec("INSERT INTO task (DID, THISDAY, \"TASK OWNER\", COMPLETED, NAMEID, ID, ACTIVITY, ACTION) VALUES (?, ?, "
               "?, ?, ?, ?, ?, 'Phone')",
            {did, day, owner, completed, nameId, id, activity});
    }
    QList<qint64> dids()
    {
        QList<qint64> out;
        db::Statement st = db.prepare("SELECT DID FROM task ORDER BY DID");
        while (st.step())
            out << st.integer(0);
        return out;
    }
};

TEST_F(Diary, DuplicatesKeepOneOpenTaskAndEveryCompletedOne)
{
    const QDate day(2026, 6, 1);
    task(1, day, "Office");
    task(2, day, "Office");
    task(3, day, "Office");
    task(4, day, "Jane Doe"); // another owner: no duplicate
    task(5, day, "Office", true); // completed copy stays
    task(6, {2026, 6, 2}, "Office", false, 8, 2); // the only open copy beside a completed one
    task(7, {2026, 6, 2}, "Office", true, 8, 2);
    EXPECT_EQ(deleteDuplicatedTasks(db, {1, 2, 3, 4, 5, 6, 7}), 2);
    EXPECT_EQ(dids(), (QList<qint64> {3, 4, 5, 6, 7}));
}

TEST_F(Diary, ClientDeletesPurgeAndCompletedTasks)
{
    task(1, {2026, 5, 28}, "Office", false, 0, 0);
    task(2, {2026, 5, 29}, "Office", true, 7);
    task(3, {2026, 5, 30}, "Office", false, 7);
    task(4, {2026, 5, 20}, "Office", false, 9);
    EXPECT_FALSE(deleteClientTasks(db, 0));
    EXPECT_FALSE(deleteClientTasks(db, Value()));
    EXPECT_EQ(dids().size(), 4);
    // Only the listed tasks, up to and including the day.
    EXPECT_EQ(purgeTasks(db, {1, 2, 3}, QDate(2026, 5, 29)), 2);
    EXPECT_EQ(dids(), (QList<qint64> {3, 4}));
    EXPECT_EQ(*deleteClientTasks(db, 7), 1);
    task(5, {2026, 5, 29}, "Jane", true, 0, 0);
    EXPECT_EQ(deleteCompletedTasks(db), 1);
    EXPECT_EQ(dids(), (QList<qint64> {4}));
}

TEST_F(Diary, TickingATaskNotesItOnceForEachTickAndNeverForATaskWithoutProperty)
{
    task(1, {2026, 5, 29}, "Office", false, 7, 3, "Ring Mrs Smith");
    task(2, {2026, 5, 29}, "Office", false, 0, 0);
    const QDate today(2026, 5, 29);
    setTaskCompleted(db, 1, true, today);
    setTaskCompleted(db, 1, true, today); // ticked already: no second line
    setTaskCompleted(db, 1, false, today);
    setTaskCompleted(db, 1, true, today);
    setTaskCompleted(db, 2, true, today);
    EXPECT_TRUE(db.scalar("SELECT COMPLETED FROM task WHERE DID = 1").toBool());
    EXPECT_TRUE(db.scalar("SELECT COMPLETED FROM task WHERE DID = 2").toBool());
    const QString line = "Friday, May 29, 2026  Phone Ring Mrs Smith";
    EXPECT_EQ(db.scalar("SELECT \"ACTIVITY NOTES\" FROM notes WHERE ID = 3").toText(), line + "\r\n" + line);
    EXPECT_EQ(db.scalar("SELECT \"KEY WORDS\" FROM notes WHERE ID = 3").toText(), "Phone");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM notes").toInteger(), 1);
}

TEST_F(Diary, ASentTaskTakesTheNextStepOfAPlanStoredInAnyCase)
{
    f.exec("INSERT INTO activity (ID, NAMEID, \"CYCLE DESCRIPTION\") VALUES (1, 7, 'Listing')");
    f.exec("INSERT INTO cycle (NAME, CONTACT, ACTION) VALUES ('LISTING', '1 DAY', 'Phone'), ('LISTING', '2 WEEK', "
           "'Mail'), ('LISTING', '1 MONTH', 'Visit')");
    const QDate today(2026, 5, 29);
    const ContactStep step = nextContactStep(db, 1, 7, "Email", QDate(2026, 5, 20), today);
    ASSERT_TRUE(step.NEXT_CONTACT);
    EXPECT_EQ(*step.NEXT_CONTACT, QDate(2026, 6, 3)); // 14 days from the start, the first after today
    EXPECT_EQ(step.NEXT_ACTIVITY, "Mail");
    advanceContactRecord(db, step, today);
    EXPECT_EQ(db.scalar("SELECT \"NEXT ACTIVITY\" FROM activity WHERE ID = 1").toText(), "Mail");
    EXPECT_EQ(db.scalar("SELECT \"LAST ACTIVITY\" FROM activity WHERE ID = 1").toText(), "Email");
    // A client without a plan or contact record gets the last contact alone, in a record made for it.
    advanceContactRecord(db, nextContactStep(db, 2, 8, "SMS", today, today), today);
    EXPECT_EQ(db.scalar("SELECT \"LAST CONTACT\" FROM activity WHERE ID = 2").toDate(), today);
    EXPECT_TRUE(db.scalar("SELECT \"NEXT CONTACT\" FROM activity WHERE ID = 2").isNull());
}

TEST(TaskWindows, PriorityAndStatusCodesFollowTheirNames)
{
    EXPECT_EQ(priorityNames(), (QStringList {"High", "Highest", "Low", "Lowest", "Normal"}));
    EXPECT_EQ(priorityCode("Normal"), 2);
    EXPECT_EQ(priorityCode("High"), 3);
    EXPECT_EQ(statusCode("In progress"), 3);
    EXPECT_EQ(statusCode("Not strated"), 4);
    EXPECT_EQ(statusCode(""), -1);
    TaskEntry e;
    e.PRIORITY = -1; // nothing shown
    e.STATUS = -1;
    e.LETTER = "/" + QString(60, 'd') + "/offer.docx";
    const TaskFields edited = editedTaskFields(e);
    auto field = [](const TaskFields& fields, const char* name) {
        for (const auto& [n, v] : fields)
            if (n == QLatin1String(name))
                return v;
        return Value();
    };
    EXPECT_EQ(field(edited, "PRIORITY").toInt(), 0);
    EXPECT_EQ(field(edited, "SYNCACTION").toInt(), 0);
    EXPECT_EQ(field(edited, "LETTER").toText(), "offer.docx");
    const TaskFields created = newTaskFields(e, 0, 0, now);
    EXPECT_EQ(field(created, "NAMEID").toInt(), 0);
    EXPECT_EQ(field(created, "STARTDATE").toDate(), now.date());
    EXPECT_TRUE(field(created, "MODIFIED").toBool());
}

TEST_F(Diary, BirthdayRemindersForTenYearsReplacedWhenEnteredAgain)
{
    BirthdayPerson p;
    p.BirthdayPersonName = "Tom";
    p.BirthdayDate = QDate(2000, 1, 3);
    p.TaskPropertyId = 5;
    p.personNameId = 7;
    p.propertyNameId = 7;
    p.HOME = "9381 2222";
    p.NUMBER = "        12";
    p.STREET = "MAIN ST";
    p.TaskOwnerName = "Office";
    const QList<DatedTask> r = birthdayReminders(p, QDate(2026, 5, 29));
    ASSERT_EQ(r.size(), 20);
    EXPECT_EQ(r[0].THISDAY, QDate(2026, 1, 3)); // earlier this year: still the first
    EXPECT_EQ(r[0].ACTIVITY, "TOM 26 Birthday today (12 MAIN ST)");
    EXPECT_EQ(r[0].ACTION, "Phone");
    EXPECT_EQ(r[10].THISDAY, QDate(2026, 12, 27)); // before 3 January 2027, the age of that day
    EXPECT_EQ(r[10].ACTIVITY, "TOM 27 Birthday next week (12 MAIN ST)");
    EXPECT_EQ(r[19].THISDAY, QDate(2035, 12, 27));

    // 7 March: a week before is 29 February in a leap year and 28 February in others; 29 February falls on the
    // 28th.
    p.BirthdayDate = QDate(2000, 3, 7);
    const QList<DatedTask> march = birthdayReminders(p, QDate(2026, 5, 29));
    EXPECT_EQ(march[10].THISDAY, QDate(2026, 2, 28));
    EXPECT_EQ(march[12].THISDAY, QDate(2028, 2, 29));
    p.BirthdayDate = QDate(2004, 2, 29);
    EXPECT_EQ(birthdayReminders(p, QDate(2026, 5, 29))[0].THISDAY, QDate(2026, 2, 28));

    p.BirthdayDate = QDate(2000, 1, 3);
    storeBirthdays(db, r);
    storeBirthdays(db, r);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM task WHERE ID = 5").toInteger(), 20);
    EXPECT_EQ(db.scalar("SELECT COUNT(DISTINCT DID) FROM task").toInteger(), 20);
}

} // namespace
} // namespace q::contacts_diary
