// Publications, report documents and the buyer-guide selection: which template each command merges or opens, what
// an unattended publication run prints, mails, files and logs, and what the selection stores.
#include "documents/publications/publication_select.h"
#include "documents/publications/publisher.h"
#include "documents/report_documents.h"
#include "letters_fixture.h"

#include <QListWidget>
#include <QPushButton>

using namespace q;
using namespace q::documents;

namespace {

struct Publications : test::LettersFixture {
    Publications()
    {
        for (const char* t :
            {"reports/master.doc", "reports/master.pub.docx", "reports/masterBuyer.docx", "reports/Windowcard.pub.docx",
                "reports/Brochure.pub.docx", "reports/style.docx", "reports/guide.pub.docx", "letters/Buyers.pub.docx"})
            templateAt(t);
        client(1, 10, "ALPHA ST");
        client(2, 20, "BETA ST");
        exec("INSERT INTO config (AGENCYID, ALERTINTRO) VALUES (0, 'Please find the details.')");
        open();
        showProperties();
    }
    mainwindow::MainContext& c() { return w->context(); }
    QString activityNotes(int id) { return field("SELECT \"ACTIVITY NOTES\" FROM notes WHERE ID = ?", {id}).toText(); }
    PublisherRun mailRun()
    {
        PublisherRun r;
        r.publication = root.path("letters/Buyers.pub");
        r.data.columns = {"Dear"};
        r.data.records = {{"Dear Ann"}};
        r.EmailRecipients = {"ann@example.com", "bob@example.com"};
        r.salutation = "Dear Ann";
        r.CorrespondenceId = 1;
        r.CorrespondenceNameId = 10;
        return r;
    }
};

} // namespace

TEST_F(Publications, ReportCommandsMergeOrOpenTheirTemplate)
{
    using office::MergeKind;
    struct Case {
        bool people;
        int tag;
        QString picked; // the style chosen in "Open report"
        QString opened; // opened with the shell
        QString merged; // merged with every record
        MergeKind kind = MergeKind::Catalogue; // a document style: all into one document ("Table")
    };
    const Case cases[] = {
        {false, 0, {}, "reports/master.doc", {}},
        {false, 1, {}, "reports/master.pub.docx", {}},
        {false, 20, "reports/style.docx", "reports/style.docx", {}},
        {false, 30, "reports/style.docx", {}, "reports/style.docx"},
        // A publication keeps the merge type it was made with.
        {false, 30, "reports/guide.pub.docx", {}, "reports/guide.pub.docx", MergeKind::Letters},
        {true, 5, {}, "reports/masterBuyer.docx", {}},
        {true, 25, "reports/style.docx", "reports/style.docx", {}},
        {true, 15, "reports/style.docx", {}, "reports/style.docx"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.tag);
        prompts.opened.clear();
        desk.merges.clear();
        prompts.files = {k.picked.isEmpty() ? QString() : root.path(k.picked)};
        if (k.people)
            CreateBuyerReport(c(), k.tag);
        else
            CreateReport(c(), k.tag);
        EXPECT_EQ(prompts.opened, k.opened.isEmpty() ? QStringList {} : QStringList {root.path(k.opened)});
        ASSERT_EQ(desk.merges.size(), k.merged.isEmpty() ? 0 : 1);
        if (!k.merged.isEmpty()) {
            EXPECT_EQ(desk.merges[0].request.templatePath, root.path(k.merged));
            EXPECT_EQ(desk.merges[0].request.kind, k.kind);
            EXPECT_EQ(desk.merges[0].data.records.size(), 2);
        }
        EXPECT_EQ(dataLines("report.dat").size(), 3);
        EXPECT_EQ(dataLines("Report.csv").size(), 3);
    }
    // Printing a report document files and logs nothing.
    desk.shown.last().print();
    EXPECT_TRUE(filed(1).isEmpty());
    EXPECT_TRUE(activityNotes(1).isEmpty());
}

TEST_F(Publications, AReportOfMoreThanAHundredRecordsWaitsForAYes)
{
    for (int id = 3; id <= 101; ++id)
        client(id, id * 10, QStringLiteral("STREET %1").arg(id));
    showProperties();
    prompts.answers = {ui::Answer::No};
    CreateReport(c(), 0);
    EXPECT_EQ(
        prompts.messages.at(0).text, "You are about to create a report file for 101 records. Do you want to do this?");
    EXPECT_TRUE(prompts.opened.isEmpty());
    EXPECT_EQ(dataLines("report.dat").size(), 1);
}

TEST_F(Publications, WindowCardsAndBrochuresShowTheCurrentRecordMerged)
{
    BtnWindowCardClick(c(), 0);
    BtnWindowCardClick(c(), 1);
    ASSERT_EQ(desk.merges.size(), 2);
    EXPECT_EQ(desk.merges[0].request.templatePath, root.path("reports/Windowcard.pub.docx"));
    EXPECT_EQ(desk.merges[1].request.templatePath, root.path("reports/Brochure.pub.docx"));
    EXPECT_EQ(desk.merges[0].data.records.size(), 1);
    EXPECT_EQ(desk.shown.size(), 2);
}

TEST_F(Publications, AnUnattendedRunMailsEachPageAndLogsOnlyOnceHandedOver)
{
    desk.pages = 3;
    PublisherRun r = mailRun();
    r.email = r.print = r.fileCopy = true;
    r.activityKind = 2;
    ActivatePublisher(c(), r);
    EXPECT_EQ(desk.printed.size(), 1);
    ASSERT_EQ(desk.sent.size(), 3);
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(desk.sent[n].subject, QStringLiteral("Important property information: Page %1 of 3").arg(n + 1));
        EXPECT_EQ(desk.sent[n].bcc, r.EmailRecipients);
        EXPECT_TRUE(desk.sent[n].body.isEmpty());
        EXPECT_TRUE(desk.sent[n].attachments.value(0).endsWith(QStringLiteral("page %1.png").arg(n + 1)));
    }
    EXPECT_EQ(filed(1), QStringList {"Tuesday, March 4, 2008 (14-05-09) document.pdf"});
    EXPECT_EQ(activityNotes(1), "Tuesday, March 4, 2008 (14-05-09) Document sent");
    EXPECT_EQ(field("SELECT \"KEY WORDS\" FROM notes WHERE ID = 1").toText(), "Document");
    EXPECT_EQ(field("SELECT \"LAST ACTIVITY\" FROM activity WHERE ID = 1").toText(), "Email");

    // One page: once, with the introduction.
    desk.pages = 1;
    desk.sent.clear();
    r.print = r.fileCopy = false;
    ActivatePublisher(c(), r);
    ASSERT_EQ(desk.sent.size(), 1);
    EXPECT_EQ(desk.sent[0].subject, "Important property information");
    EXPECT_EQ(desk.sent[0].body, "Dear Ann, Please find the details.");
    EXPECT_TRUE(desk.sent[0].attachments.value(0).endsWith(".pdf"));

    // A mail that fails: what was printed stays printed, nothing is filed or logged.
    exec("DELETE FROM notes");
    desk.failSend = "The mail server refused the message.";
    r.print = r.fileCopy = true;
    EXPECT_THROW(ActivatePublisher(c(), r), Error);
    EXPECT_EQ(desk.printed.size(), 2);
    EXPECT_EQ(filed(1).size(), 1);
    EXPECT_TRUE(activityNotes(1).isEmpty());

    // A copy that cannot be filed leaves no empty file behind under the name it took.
    desk.failSend.clear();
    desk.failPdf = true;
    r.email = r.print = false;
    EXPECT_THROW(ActivatePublisher(c(), r), Error);
    EXPECT_EQ(filed(1).size(), 1);
    EXPECT_TRUE(activityNotes(1).isEmpty());
}

TEST_F(Publications, DocMergeLogsTheListWhenItsPublicationIsPrinted)
{
    prompts.files = {root.path("letters/Buyers.pub.docx")};
    run("AdvToolBarButton2");
    ASSERT_EQ(desk.shown.size(), 1);
    EXPECT_EQ(desk.merges[0].request.kind, office::MergeKind::Letters);
    EXPECT_TRUE(activityNotes(1).isEmpty());
    desk.shown[0].print();
    EXPECT_EQ(activityNotes(1), "Tuesday, March 4, 2008 (14-05-09) Mailed [Buyers]");
    EXPECT_EQ(activityNotes(2), "Tuesday, March 4, 2008 (14-05-09) Mailed [Buyers]");
    // A letter printed afterwards logs nothing for the list.
    exec("DELETE FROM notes");
    templateAt("letters/other.docx");
    prompts.files = {root.path("letters/other.docx")};
    run("ToolButton14");
    desk.shown.last().print();
    EXPECT_TRUE(activityNotes(2).isEmpty());
}

TEST_F(Publications, TheSelectionStoresTheTickedListingsWhicheverButtonCloses)
{
    auto listing = [this](int id, const char* street, const Value& cls, const Value& reduction, const Value& sale) {
        exec("INSERT INTO property (ID, STREET, NUMBER, SUBURB, CLASS, REDUCTION, SALE) VALUES (?, ?, '        12', "
             "'WEMBLEY', ?, ?, ?)",
            {id, street, cls, reduction, sale});
        exec("INSERT INTO admin (ID) VALUES (?)", {id});
        exec("INSERT INTO agency (ID, AGENTID) VALUES (?, 0)", {id});
        exec("INSERT INTO housepic (ID, NAME) VALUES (?, 'P:\\IMAGES\\x.jpg')", {id});
    };
    listing(11, "ONE ST", {}, 400000, {});
    listing(12, "TWO ST", "AUCTION", {}, {});
    listing(13, "THREE ST", "EXCLUSIVE-UNDER OFFER", 500000, {});
    listing(14, "FOUR ST", "EXCLUSIVE-UNDER OFFE", 500000, {});
    listing(15, "FIVE ST", "WITHDRAWN FROM SALE", 500000, {});
    listing(16, "SIX ST", {}, 500000, 480000); // sold
    listing(17, "SEVEN ST", "FOR SALE", 300000, {});
    exec("INSERT INTO \"select\" (ID) VALUES (99)");

    QStringList captions;
    for (const PublicationListing& l : publicationListings(*s.data))
        captions << l.caption;
    EXPECT_EQ(captions,
        QStringList(
            {"[12]         12 TWO ST WEMBLEY", "[17]         12 SEVEN ST WEMBLEY", "[11]         12 ONE ST WEMBLEY"}));

    for (const char* button : {"BitBtn1", "BitBtn3"}) {
        SCOPED_TRACE(button);
        TPubselDLg dialog(*s.data, s.NetDrive);
        EXPECT_EQ(field("SELECT COUNT(*) FROM \"select\"").toInt(), 0);
        auto* list = dialog.findChild<QListWidget*>("Sellist");
        ASSERT_EQ(list->count(), 3);
        list->item(0)->setCheckState(Qt::Checked);
        list->item(2)->setCheckState(Qt::Checked);
        dialog.findChild<QPushButton*>(button)->click();
        EXPECT_EQ(field("SELECT group_concat(ID) FROM (SELECT ID FROM \"select\" ORDER BY ID)").toText(), "11,12");
    }
    EXPECT_EQ(fittedPictureSize({400, 200}), QSize(200, 100));
    EXPECT_EQ(fittedPictureSize({300, 450}), QSize(100, 150));
    EXPECT_EQ(itemId("[17] 12 SEVEN ST"), 17);
}
