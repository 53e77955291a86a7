// The mailing buttons of the match toolbars: what each run merges, prints, mails and files, for whom, and that a
// contact is logged only after the letter was printed or the mail handed over.
#include "documents/sms/sms_window.h"
#include "letters_fixture.h"
#include "mainwindow/lists/tag_set.h"
#include "navigation/matching/match_mailings.h"
#include "navigation_fixture.h"

using namespace q;
using namespace q::mainwindow;

namespace {

struct Mailings : test::NavigationFixture {
    test::FakeDesk desk;

    Mailings()
    {
        clock.set(QDateTime(QDate(2026, 5, 29), QTime(14, 5, 9)));
        for (const char* t : {"reports/Buyer fact sheet.pub.docx", "reports/Buyer alerts.pub.docx",
                 "reports/Buyer report with agency details.pub.docx", "letters/covering.docx"})
            test::FakeDesk::write(root.path(QString::fromLatin1(t)), "template");
        exec("INSERT INTO property (ID, NAMEID, STREET, NUMBER, SUBURB, REDUCTION, LISTED) VALUES (1, 100, "
             "'HAY STREET', '        12', 'WEMBLEY', 350000, '2026-01-05')");
        exec("INSERT INTO name (NAMEID, ID, \"NAME 1\") VALUES (100, 1, 'OWNER, OLIVE')");
        buyer(10, "SMITH, ANN", "ann@mail.example");
        buyer(20, "LEE, KIM", "kim@mail.example", true); // nomail
        buyer(30, "ROSS, TOM", {});
        open();
        panel(panel::Listings);
        click(panel::Listings, 1, 0); // the three matched buyers
    }
    void buyer(int nameId, const char* name1, const Value& email, bool nomail = false)
    {
        exec("INSERT INTO property (ID, NAMEID) VALUES (?, ?)", {nameId + 1, nameId});
        exec(
            "INSERT INTO name (NAMEID, ID, \"NAME 1\", EMAIL) VALUES (?, ?, ?, ?)", {nameId, nameId + 1, name1, email});
        exec("INSERT INTO mailaddr (NAMEID, DEAR, NOMAIL) VALUES (?, 'Dear', ?)", {nameId, nomail});
        exec("INSERT INTO buyer (NAMEID, BUDGETLOW, BUDGET) VALUES (?, 300000, 400000)", {nameId});
    }
    void button(const char* name) { action(name)->trigger(); }
    QString activity(int id)
    {
        return s.data->scalar("SELECT \"LAST ACTIVITY\" FROM activity WHERE ID = ?", {id}).toText();
    }
    QString notes(int id) { return s.data->scalar("SELECT \"ACTIVITY NOTES\" FROM notes WHERE ID = ?", {id}).toText(); }
    void toBuyer(qint64 nameId)
    {
        data().QueryBuyers.first();
        while (data().QueryBuyers.value("NAMEID").toInteger() != nameId)
            data().QueryBuyers.next();
    }
    QStringList filedFor(int id)
    {
        return QDir(root.path(QStringLiteral("Previous/%1").arg(id))).entryList(QDir::Files, QDir::Name);
    }
};

} // namespace

TEST_F(Mailings, TheBrochureGoesByMailToEachMailableBuyerWithTheMatchedListing)
{
    ASSERT_EQ(listed(ListKind::Contacts), (QList<qint64> {20, 30, 10}));
    button("TBEmail");
    ASSERT_EQ(desk.sent.size(), 1); // Lee is marked nomail, Ross has no address
    EXPECT_EQ(desk.sent[0].bcc, QStringList {"ann@mail.example"});
    ASSERT_EQ(desk.merges.size(), 1);
    EXPECT_EQ(desk.merges[0].data.records.size(), 1);
    EXPECT_EQ(desk.merges[0].data.value(0, "Property address"), "12 Hay Street Wembley");
    EXPECT_EQ(filedFor(11).size(), 1);
    EXPECT_EQ(activity(11), "Email");
    EXPECT_TRUE(filedFor(21).isEmpty());
}

TEST_F(Mailings, CoveringLettersArePrintedBeforeTheyAreLoggedAndTheBrochureFollows)
{
    prompts.files = {root.path("letters/covering.docx")};
    desk.failMerge = "The letter could not be merged.";
    button("AdvToolBarButton12"); // "Mail merge": the letters only
    EXPECT_TRUE(prompts.texts().join(' ').contains("could not be merged"));
    EXPECT_EQ(activity(11), ""); // nothing was printed: nothing logged

    desk.failMerge.clear();
    prompts.files = {root.path("letters/covering.docx")};
    button("MailEmailBuyer"); // Tag 0: the letter and the brochure
    EXPECT_EQ(desk.printed.size(), 4); // Ross and Smith: a letter and a brochure each
    EXPECT_TRUE(notes(11).contains("Mailed brochure of 12 HAY STREET"));
    EXPECT_EQ(activity(11), "Mail");
    EXPECT_EQ(filedFor(31).size(), 1); // the brochure filed for Ross, logged for him
    EXPECT_EQ(s.data->scalar("SELECT NAMEID FROM activity WHERE ID = 31").toInteger(), 30);
    EXPECT_EQ(activity(21), "");

    // With a buyer tagged, only that buyer.
    w->tags().tag(ListKind::Contacts, 30);
    prompts.files = {root.path("letters/covering.docx")};
    button("AdvToolBarButton12");
    EXPECT_EQ(desk.printed.size(), 5);
}

TEST_F(Mailings, TheListGoesToTheBuyerByPostAsMailAndByEMailOnlyWithAnAddress)
{
    w->AdvPanel0Close();
    panel(panel::Buyers);
    data().QueryBuyers.first(); // Lee
    while (data().QueryBuyers.value("NAMEID").toInteger() != 30)
        data().QueryBuyers.next();
    click(panel::Buyers, 1, 2); // Ross: listing 1
    ASSERT_EQ(listed(ListKind::Properties), (QList<qint64> {1}));

    button("AdvToolBarButton4"); // e-mail, but Ross has no address
    EXPECT_EQ(lastMessage(), "This buyer does not have an Email address.");
    EXPECT_EQ(prompts.messages.last().buttons, ui::Answers(ui::Answer::Abort));
    EXPECT_TRUE(desk.sent.isEmpty());

    prompts.files = {root.path("letters/covering.docx")};
    button("AdvToolBarButton3");
    ASSERT_EQ(desk.merges.size(), 3); // the covering letter, the list printed and the list filed
    EXPECT_TRUE(desk.merges[0].data.records.value(0).join('\t').contains("ROSS, TOM")); // the buyer's own record
    EXPECT_EQ(desk.merges[1].data.value(0, "Property address"), "12 Hay Street Wembley");
    EXPECT_EQ(desk.printed.size(), 2);
    EXPECT_EQ(filedFor(31).size(), 1);
    EXPECT_EQ(activity(31), "Mail");
}

TEST_F(Mailings, TheViewsListAndSmsGoToItsOwnBuyerNotToAnEarlierOneNorToTheOwner)
{
    exec("UPDATE name SET MOBILE = '0412 000 333' WHERE NAMEID = 30");
    exec("INSERT INTO whosawwhat (HSW, ID, NID) VALUES (1, 1, 30)");
    w->AdvPanel0Close();
    panel(panel::Buyers);
    toBuyer(10);
    click(panel::Buyers, 1, 2); // Smith's listings
    w->AdvPanel1Close();
    toBuyer(30);
    click(panel::Buyers, 0, 6); // what Ross enquired about
    ASSERT_EQ(caption(CentrePanel::Properties), "Properties of interest to Tom Ross");
    ASSERT_EQ(data().NameTable.value("NAMEID").toInteger(), 100); // the listing's owner

    button("AdvToolBarButton4");
    EXPECT_EQ(lastMessage(), "This buyer does not have an Email address.");
    EXPECT_TRUE(desk.sent.isEmpty());
    EXPECT_TRUE(filedFor(11).isEmpty());

    prompts.files = {root.path("letters/covering.docx")};
    button("AdvToolBarButton3");
    ASSERT_FALSE(desk.merges.isEmpty());
    EXPECT_TRUE(desk.merges[0].data.records.value(0).join('\t').contains("ROSS, TOM"));
    EXPECT_EQ(filedFor(31).size(), 1);

    struct Opened {
        QString title, recipients;
        qint64 filedFor = 0;
        Value person;
    };
    QList<Opened> opened;
    prompts.dialogs["QORVAsmsDlg"] = [&opened](QDialog* d) {
        auto* sms = static_cast<documents::TQORVAsmsDlg*>(d);
        opened << Opened {sms->windowTitle(), sms->Recipients, sms->clientPropertyId, sms->clientNameId};
    };
    button("AdvToolBarButton11"); // SMS buyer
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].title, "SMS messaging .. Tom Ross");
    EXPECT_EQ(opened[0].recipients, "61412000333");
    EXPECT_EQ(opened[0].filedFor, 31);
    EXPECT_EQ(opened[0].person, Value(30));
}

TEST_F(Mailings, ABuyerWithoutAPropertyIsPassedOverAndNamed)
{
    exec("INSERT INTO name (NAMEID, \"NAME 1\", EMAIL) VALUES (40, 'YOUNG, AMY', 'amy@mail.example')");
    exec("INSERT INTO mailaddr (NAMEID, DEAR) VALUES (40, 'Dear Amy')");
    exec("INSERT INTO buyer (NAMEID, BUDGETLOW, BUDGET) VALUES (40, 300000, 400000)");
    w->AdvPanel0Close();
    click(panel::Listings, 1, 0);
    ASSERT_TRUE(listed(ListKind::Contacts).contains(40));

    button("TBEmail");
    ASSERT_EQ(desk.sent.size(), 1);
    EXPECT_EQ(desk.sent[0].bcc, QStringList {"ann@mail.example"});
    EXPECT_EQ(
        lastMessage(), "These buyers were passed over: they have no property to file the mailing under.\n\nAmy Young");
    prompts.files = {root.path("letters/covering.docx")};
    button("AdvToolBarButton12");
    EXPECT_EQ(desk.printed.size(), 2); // Ross and Smith
    EXPECT_TRUE(lastMessage().endsWith("Amy Young"));

    w->AdvPanel0Close();
    panel(panel::Buyers);
    toBuyer(40);
    click(panel::Buyers, 1, 2);
    ASSERT_TRUE(barShown("MatchPropertyToolBar"));
    button("AdvToolBarButton4");
    EXPECT_EQ(lastMessage(), "This buyer has no property to file the list under.");
    EXPECT_EQ(desk.sent.size(), 1);
    EXPECT_FALSE(QDir(root.path("Previous/-1")).exists());
    EXPECT_EQ(s.data->scalar("SELECT COUNT(*) FROM activity WHERE ID = -1").toInteger(), 0);
}
