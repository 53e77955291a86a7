// The contract's task rules without a screen: the weekend rules, the tasks of each date, their rewriting by text
// within the property, the conditions' reminders and due-day checks, and the notes lines of things done.
#include "sales/contract/contract_tasks.h"
#include "sales_fixture.h"

namespace q::test {

namespace {

const QString address = QStringLiteral("12 Smith Street Bayswater");

struct ContractTaskRules : SalesFixture {
    sales::ContractParties parties()
    {
        sales::ContractParties p;
        p.propertyId = 1;
        p.ownerNameId = 50;
        p.purchaserNameId = 60;
        p.ownerHome = QStringLiteral("9381 1111");
        p.purchaserHome = QStringLiteral("9381 2222");
        p.today = QDate(2026, 5, 29);
        return p;
    }
    // The property's tasks as "text|day|action|letter|phone|nameid|owner|priority", in key order.
    QStringList tasks(qint64 property = 1)
    {
        QStringList out;
        db::Statement st = s.data->prepare(
            "SELECT IFNULL(ACTIVITY, '') || '|' || IFNULL(THISDAY, '') || '|' || IFNULL(ACTION, '') || '|' || "
            "IFNULL(LETTER, '') || '|' || IFNULL(PHONE, '') || '|' || IFNULL(NAMEID, '') || '|' || "
            "IFNULL(\"TASK OWNER\", '') || '|' || IFNULL(PRIORITY, '') FROM task WHERE ID = ? ORDER BY DID");
        st.bind(1, property);
        while (st.step())
            out << st.value(0).toText();
        return out;
    }
    QString notes() { return s.data->scalar("SELECT \"ACTIVITY NOTES\" FROM notes WHERE ID = 1").toText(); }
};

TEST(ContractTaskDates, WeekendsMoveOnToMondayOrBackToFriday)
{
    const struct {
        QDate day, forward, back;
    } cases[] {
        {QDate(2021, 3, 6), QDate(2021, 3, 8), QDate(2021, 3, 5)}, // Saturday
        {QDate(2021, 3, 7), QDate(2021, 3, 8), QDate(2021, 3, 5)}, // Sunday
        {QDate(2021, 3, 5), QDate(2021, 3, 5), QDate(2021, 3, 5)}, // Friday
        {QDate(2021, 3, 8), QDate(2021, 3, 8), QDate(2021, 3, 8)}, // Monday
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sales::forwardToMonday(c.day), c.forward) << c.day.toString().toStdString();
        EXPECT_EQ(sales::backToFriday(c.day), c.back) << c.day.toString().toStdString();
    }
}

TEST(ContractTaskDates, EachDateHasItsTasksOnWorkingDays)
{
    using sales::ContractDate;
    const sales::SaleFigures f = sales::SaleFigures::of(5000, Money::parse("1250.5"), "Westpac", "Home Lenders");
    const auto shown = [](ContractDate d, const QDate& day, const sales::SaleFigures& f) {
        QStringList out;
        for (const sales::ContractTask& t : sales::contractTasks(d, day, f, address))
            out << t.ACTIVITY + " | " + t.THISDAY.toString("ddd d MMM") + " | " + t.ACTION;
        return out;
    };
    EXPECT_EQ(shown(ContractDate::Deposit, QDate(2021, 3, 6), f),
        (QStringList {"Deposit ($ 5,000.00) due on 12 Smith Street Bayswater | Mon 8 Mar | Remind",
            "Deposit due tomorrow for 12 Smith Street Bayswater | Fri 5 Mar | Phone"}));
    EXPECT_EQ(shown(ContractDate::Finance, QDate(2021, 3, 14), f),
        (QStringList {"Finance from Westpac due for 12 Smith Street Bayswater | Mon 15 Mar | Remind",
            "Finance from Westpac due in 5 days for 12 Smith Street Bayswater | Wed 10 Mar | Phone"}));
    EXPECT_EQ(shown(ContractDate::Settlement, QDate(2021, 3, 1), f),
        (QStringList {"Settlement due on 12 Smith Street Bayswater | Mon 1 Mar | Sale",
            "Arrange key exchange tomorrow on 12 Smith Street Bayswater | Fri 26 Feb | Phone"}));
    EXPECT_EQ(shown(ContractDate::OptionBalance, QDate(2021, 3, 9), f),
        (QStringList {"Balance of Option fee ($ 1,250.50) due on 12 Smith Street Bayswater | Tue 9 Mar | Remind",
            "Balance of Option fee due tomorrow for 12 Smith Street Bayswater | Mon 8 Mar | Phone"}));
    EXPECT_EQ(shown(ContractDate::OptionFinance, QDate(2021, 3, 10), f).value(0),
        "Option Finance from Home Lenders due for 12 Smith Street Bayswater | Wed 10 Mar | Remind");
    EXPECT_EQ(shown(ContractDate::Sold, QDate(2021, 3, 7), f),
        (QStringList {"Offer on 12 Smith Street Bayswater | Mon 8 Mar | "}));
    // A deposit not yet entered shows as nothing between the brackets.
    EXPECT_EQ(
        sales::taskTexts(ContractDate::Deposit, {}, address).value(0), "Deposit () due on 12 Smith Street Bayswater");
}

TEST_F(ContractTaskRules, ADateWrittenAgainReplacesItsTasksAndNoOthers)
{
    task(1, 1, 50, "Call about the garden");
    task(2, 2, 50, "Settlement due on 12 Smith Street Bayswater"); // the same text on another property
    using sales::ContractDate;
    sales::writeDateTasks(*s.data, parties(), ContractDate::Settlement, QDate(2021, 3, 1), "Ann", {}, address);
    EXPECT_EQ(tasks(),
        (QStringList {"Call about the garden|||||50||",
            "Settlement due on 12 Smith Street Bayswater|2021-03-01|Sale|60|9381 2222|50|Ann|",
            "Arrange key exchange tomorrow on 12 Smith Street Bayswater|2021-02-26|Phone||9381 1111|50|Ann|"}));
    EXPECT_EQ(count("SELECT MAX(DID) FROM task"), 4); // the highest key plus 1, at each insert
    EXPECT_EQ(count("SELECT COUNT(*) FROM task WHERE ID = 1 AND STARTDATE = '2026-05-29'"), 2);

    sales::writeDateTasks(*s.data, parties(), ContractDate::Settlement, QDate(2021, 3, 8), "Bob", {}, address);
    EXPECT_EQ(tasks().size(), 3);
    EXPECT_EQ(tasks().value(1), "Settlement due on 12 Smith Street Bayswater|2021-03-08|Sale|60|9381 2222|50|Bob|");
    EXPECT_EQ(tasks(2).size(), 1);

    // Written under an amount since changed: the tasks of the earlier text go.
    const auto before = sales::SaleFigures::of(5000, {}, {}, {});
    const QStringList earlier
        = sales::writeDateTasks(*s.data, parties(), ContractDate::Deposit, QDate(2021, 3, 6), "Ann", before, address);
    sales::writeDateTasks(*s.data, parties(), ContractDate::Deposit, QDate(2021, 3, 6), "Ann",
        sales::SaleFigures::of(6000, {}, {}, {}), address, earlier);
    EXPECT_EQ(count("SELECT COUNT(*) FROM task WHERE ACTIVITY LIKE 'Deposit%'"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM task WHERE ACTIVITY = 'Deposit ($ 6,000.00) due on 12 Smith Street "
                    "Bayswater' AND PRIORITY = 3 AND PHONE = '9381 2222'"),
        1);

    EXPECT_EQ(sales::renameTasks(*s.data, 1, "Deposit due tomorrow for 12 Smith Street Bayswater", "Paid soon"), 1);
    EXPECT_EQ(sales::taskOwnerOf(*s.data, 1, "Paid soon"), "Ann");
    EXPECT_EQ(sales::taskOwnerOf(*s.data, 1, "Nothing like it"), std::nullopt);
    EXPECT_EQ(sales::deleteTasks(*s.data, 1, {"Paid soon", "", "Call about the garden"}), 2);
}

TEST_F(ContractTaskRules, AConditionsReminderFollowsItsRowAndItsCheckIsWrittenOnce)
{
    sales::ConditionReminder r;
    r.text = sales::conditionReminderText("Building inspection", address);
    r.REMINDER = QDate(2026, 6, 7); // a Sunday
    r.action = "General";
    r.toPurchaser = true;
    r.taskOwner = "Ann";
    sales::writeConditionReminder(*s.data, parties(), r);
    EXPECT_EQ(tasks(),
        (QStringList {"Reminder - Building inspection for 12 Smith Street Bayswater|2026-06-05|Reminder||9381 "
                      "1111|60|Ann|"}));

    // The same reminder again: the task is given the new date, kind, letter and person, not doubled.
    r.REMINDER = QDate(2026, 6, 10);
    r.action = "Mail";
    r.document = "/root/letters/inspection.docx";
    r.toPurchaser = false;
    sales::writeConditionReminder(*s.data, parties(), r);
    EXPECT_EQ(tasks(),
        (QStringList {"Reminder - Building inspection for 12 Smith Street Bayswater|2026-06-10|Mail|inspection.docx|"
                      "9381 1111|50|Ann|"}));

    // Turned into an SMS condition, the reminder is the message and the earlier one goes.
    sales::ConditionReminder sms = r;
    sms.text = "Your inspection is due";
    sms.action = "SMS";
    sales::writeConditionReminder(*s.data, parties(), sms, {r.text});
    EXPECT_EQ(tasks(), (QStringList {"Your inspection is due|2026-06-10|SMS||9381 1111|50|Ann|"}));

    const QString due = sales::conditionDueText("Building inspection", address);
    EXPECT_EQ(due, "Building inspection for 12 Smith Street Bayswater due today");
    sales::writeConditionDue(*s.data, parties(), due, QDate(2026, 6, 13), "Ann"); // a Saturday
    sales::writeConditionDue(*s.data, parties(), due, QDate(2026, 6, 20), "Bob");
    EXPECT_EQ(tasks().value(1),
        "Building inspection for 12 Smith Street Bayswater due today|2026-06-15|Check||9381 "
        "1111|50|Ann|");
    EXPECT_EQ(tasks().size(), 2);
    sales::redateConditionDue(*s.data, 1, due, QDate(2026, 6, 17));
    EXPECT_EQ(count("SELECT COUNT(*) FROM task WHERE ACTIVITY = ? AND THISDAY = '2026-06-17'", {due}), 1);
}

TEST_F(ContractTaskRules, ANoteRecordsEachThingDoneOnce)
{
    const QDate monday(2024, 3, 4);
    EXPECT_EQ(sales::noteLine(monday, "Deposit received"), "Monday, March 4, 2024  Deposit received");
    EXPECT_TRUE(sales::NoteCompleted(*s.data, 1, "Option Deposit received", monday)); // inserts the notes row
    EXPECT_TRUE(sales::NoteCompleted(*s.data, 1, "Deposit received", monday)); // not the option's line
    EXPECT_FALSE(sales::NoteCompleted(*s.data, 1, "Deposit received", monday.addDays(1)));
    EXPECT_EQ(notes(), "Monday, March 4, 2024  Option Deposit received\nMonday, March 4, 2024  Deposit received");

    exec("UPDATE notes SET \"ACTIVITY NOTES\" = 'Keys with the neighbour\r\n' WHERE ID = 1");
    EXPECT_TRUE(sales::NoteCompleted(*s.data, 1, "Contract settled", monday));
    EXPECT_EQ(notes(), "Keys with the neighbour\r\nMonday, March 4, 2024  Contract settled");
}

} // namespace

} // namespace q::test
