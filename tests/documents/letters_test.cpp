// The letter commands: what a print of the merged document files and logs, and for whom, also after a failure; the
// list merge and its nomail rows and question; the data files' companions; the template opened for editing;
// templates that are missing.
#include "documents/letters/letter_commands.h"
#include "documents/letters/templates.h"
#include "documents/letters/word_run.h"
#include "letters_fixture.h"
#include "mainwindow/lists/tag_set.h"

using namespace q;
using namespace q::documents;

namespace {

struct Letters : test::LettersFixture {
    Letters()
    {
        templateAt("letters/acceptance vendor.docx");
        templateAt("letters/letter.final.docx");
        client(1, 10, "ALPHA ST");
        client(2, 20, "BETA ST");
        client(3, 30, "GAMMA ST", true); // the property says no mail
        client(4, 40, "DELTA ST", false, "T"); // the mailing address says no mail
        open();
        showProperties();
    }
    QString activityNotes(int id) { return field("SELECT \"ACTIVITY NOTES\" FROM notes WHERE ID = ?", {id}).toText(); }
    QString lastActivity(int id) { return field("SELECT \"LAST ACTIVITY\" FROM activity WHERE ID = ?", {id}).toText(); }
};

} // namespace

TEST_F(Letters, APrintFilesTheLetterOnceForTheClientItWasMergedFor)
{
    prompts.files = {root.path("letters/acceptance vendor.docx")};
    run("ToolButton14"); // Mail this client, on the first property
    ASSERT_EQ(desk.shown.size(), 1);
    EXPECT_EQ(desk.shown[0].parent, w->context().window);
    EXPECT_EQ(desk.merges[0].data.records.size(), 1);
    EXPECT_TRUE(filed(1).isEmpty()); // nothing before the print

    desk.shown[0].print();
    const QString name = "Tuesday, March 4, 2008 (14-05-09) Mailed [acceptance vendor].docx";
    EXPECT_EQ(filed(1), QStringList {name});
    EXPECT_EQ(activityNotes(1), name);
    EXPECT_EQ(field("SELECT \"KEY WORDS\" FROM notes WHERE ID = 1").toText(), "Mail merge");
    EXPECT_EQ(lastActivity(1), "Mail");
    EXPECT_EQ(field("SELECT NAMEID FROM activity WHERE ID = 1").toInt(), 10);
    desk.shown[0].print(); // printed again: nothing more
    EXPECT_EQ(filed(1).size(), 1);

    // A second letter to the same client within the same second keeps the first.
    prompts.files = {root.path("letters/acceptance vendor.docx")};
    run("ToolButton14");
    desk.shown[1].print();
    EXPECT_EQ(filed(1), QStringList({"Tuesday, March 4, 2008 (14-05-09) Mailed [acceptance vendor] (2).docx", name}));
}

TEST_F(Letters, EachDocumentFilesForItsOwnClientAndTemplate)
{
    prompts.files = {root.path("letters/acceptance vendor.docx")};
    run("ToolButton14");
    lists().navigator()->next(); // the user moves on and mails the next client another letter
    prompts.files = {root.path("letters/letter.final.docx")};
    run("ToolButton14");
    // A cancelled dialog and a list merge in between change nothing for either letter.
    prompts.files = {QString()};
    run("ToolButton14");
    prompts.answers = {ui::Answer::No};
    prompts.files = {root.path("letters/letter.final.docx")};
    run("ToolButton16");
    ASSERT_EQ(desk.shown.size(), 3);

    desk.shown[0].print();
    EXPECT_EQ(filed(1), QStringList {"Tuesday, March 4, 2008 (14-05-09) Mailed [acceptance vendor].docx"});
    EXPECT_TRUE(filed(2).isEmpty());
    desk.shown[1].print();
    EXPECT_EQ(filed(2), QStringList {"Tuesday, March 4, 2008 (14-05-09) Mailed [letter].docx"});
    EXPECT_TRUE(activityNotes(3).isEmpty()); // the list merge was not printed
}

TEST_F(Letters, AFilingThatFailsLeavesNoFileAndIsDoneByTheNextPrint)
{
    const QString name = "Tuesday, March 4, 2008 (14-05-09) Mailed [acceptance vendor].docx";
    prompts.files = {root.path("letters/acceptance vendor.docx")};
    run("ToolButton14");
    ASSERT_EQ(desk.shown.size(), 1);
    const test::FakeDesk::Shown letter = desk.shown[0];

    // The document cannot be copied: the name it took goes again.
    const QString document = letter.document + ".kept";
    ASSERT_TRUE(QFile::rename(letter.document, document));
    EXPECT_THROW(letter.print(), Error);
    EXPECT_TRUE(filed(1).isEmpty());

    // Copied, but the contact cannot be logged: the copy goes, so that filed and logged stay one.
    ASSERT_TRUE(QFile::rename(document, letter.document));
    exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON activity BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_THROW(letter.print(), Error);
    EXPECT_TRUE(filed(1).isEmpty());
    EXPECT_TRUE(activityNotes(1).isEmpty());

    exec("DROP TRIGGER refuse");
    letter.print();
    EXPECT_EQ(filed(1), QStringList {name});
    EXPECT_EQ(activityNotes(1), name);
    EXPECT_EQ(lastActivity(1), "Mail");
}

TEST_F(Letters, AListLoggingThatFailsMidwayLogsOnlyTheRestNextTime)
{
    prompts.answers = {ui::Answer::No}; // merge now
    prompts.files = {root.path("letters/acceptance vendor.docx")};
    run("ToolButton16"); // properties 1 and 2; the others say no mail
    ASSERT_EQ(desk.shown.size(), 1);
    exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON activity WHEN NEW.ID = 2 BEGIN SELECT RAISE(ABORT, 'disk "
         "full'); END");
    EXPECT_THROW(desk.shown[0].print(), Error);
    const QString line = "Tuesday, March 4, 2008 (14-05-09) Mailed [acceptance vendor]";
    EXPECT_EQ(activityNotes(1), line);
    EXPECT_TRUE(activityNotes(2).isEmpty());

    exec("DROP TRIGGER refuse");
    clock.set(QDateTime(QDate(2008, 3, 4), QTime(14, 6, 0)));
    desk.shown[0].print();
    EXPECT_EQ(activityNotes(1), line); // not logged twice
    EXPECT_EQ(activityNotes(2), "Tuesday, March 4, 2008 (14-06-00) Mailed [acceptance vendor]");
    desk.shown[0].print(); // done: nothing more
    EXPECT_EQ(activityNotes(2), "Tuesday, March 4, 2008 (14-06-00) Mailed [acceptance vendor]");
}

TEST_F(Letters, AListMergeLogsExactlyTheRecordsItMerged)
{
    struct Case {
        const char* name;
        QList<qint64> tags;
        QList<qint64> logged;
    };
    const Case cases[] = {
        {"the list, nomail rows left out", {}, {1, 2}},
        {"the tagged properties only", {2, 3}, {2}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        exec("DELETE FROM notes");
        exec("DELETE FROM activity");
        desk.shown.clear();
        w->tags().clear();
        for (qint64 id : k.tags)
            w->tags().tag(mainwindow::ListKind::Properties, id);
        prompts.answers = {ui::Answer::No}; // merge now
        prompts.files = {root.path("letters/acceptance vendor.docx")};
        run("ToolButton16");
        ASSERT_EQ(desk.shown.size(), 1);
        EXPECT_EQ(desk.merges.last().data.records.size(), k.logged.size());
        EXPECT_EQ(dataLines("merge.dat").size(), k.logged.size() + 1);
        // Nomail rows added meanwhile, a moved list, another tag: the print logs what was merged.
        w->tags().clear();
        desk.shown[0].print();
        for (qint64 id : {1, 2, 3, 4})
            EXPECT_EQ(activityNotes(id).isEmpty(), !k.logged.contains(id)) << id;
        for (qint64 id : k.logged) {
            EXPECT_EQ(activityNotes(id), "Tuesday, March 4, 2008 (14-05-09) Mailed [acceptance vendor]");
            EXPECT_EQ(lastActivity(id), "Mail");
        }
        EXPECT_TRUE(filed(1).isEmpty());
    }
    EXPECT_EQ(prompts.messages[0].text, "Do you want to edit the merge document before merging ?");
}

TEST_F(Letters, MoreThanAHundredRecordsAreMergedOnlyAfterAYes)
{
    for (int id = 5; id <= 100; ++id)
        client(id, id * 10, QStringLiteral("STREET %1").arg(id, 3, 10, QChar('0')));
    showProperties();
    prompts.answers = {ui::Answer::No};
    prompts.files = {root.path("letters/acceptance vendor.docx")};
    run("ToolButton16"); // 100 rows: no question
    EXPECT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(desk.shown.size(), 1);

    client(101, 1010, "STREET 101");
    showProperties();
    prompts.messages.clear();
    prompts.answers = {ui::Answer::No, ui::Answer::No};
    run("ToolButton16");
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_EQ(prompts.messages[1].text, "You are about to merge 101 records. Do you want to do this?");
    EXPECT_EQ(desk.shown.size(), 1);
    EXPECT_EQ(dataLines("merge.dat").size(), 1); // the column line only, and no twin made of it
    EXPECT_EQ(dataLines("merge.csv").size(), 99); // the 98 mailable of the first run
}

TEST_F(Letters, AWalkOfNoRecordsLeavesNoEarlierRecordsInTheCompanions)
{
    prompts.files = {QString()};
    run("ToolButton14"); // one client's record
    EXPECT_EQ(dataLines("merge.csv").size(), 2);
    w->tags().tag(mainwindow::ListKind::Properties, 3); // a property that says no mail
    prompts.answers = {ui::Answer::No};
    prompts.files = {QString()};
    run("ToolButton16");
    for (const char* file : {"merge.dat", "merge.txt", "merge.csv"})
        EXPECT_EQ(dataLines(file).size(), 1) << file;
}

TEST_F(Letters, EditingOpensTheTemplateOverTheProgramFoldersDataAndFilesNothing)
{
    templateAt("letters/app1.docx"); // the letter is named "app1.doc": its .docx stands in
    prompts.answers = {ui::Answer::Yes}; // edit before merging
    prompts.files = {root.path("letters/acceptance vendor.docx")};
    run("ToolButton16");
    run("EditStandarLetters2");
    prompts.files = {root.path("letters/letter.final.docx")};
    run("word1Click");
    EXPECT_EQ(prompts.opened,
        QStringList({root.path("letters/acceptance vendor.docx"), root.path("letters/app1.docx"),
            root.path("letters/letter.final.docx")}));
    EXPECT_TRUE(desk.shown.isEmpty());
    // The data is the program folder's, as the template's own data link names it; the shared letters folder gets
    // nothing of the clients'.
    EXPECT_EQ(QDir(root.path("letters")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
        QStringList({"acceptance vendor.docx", "app1.docx", "letter.final.docx"}));
    const QStringList twin = dataLines("merge.csv");
    ASSERT_EQ(twin.size(), 2);
    EXPECT_TRUE(twin[1].contains("ALPHA ST")) << twin[1].toStdString();

    // The two publications among the standard letters open as they are, and never merge.
    templateAt("reports/Buyer alerts.pub.docx");
    run("EditStandarLetters0");
    EXPECT_EQ(prompts.opened.last(), root.path("reports/Buyer alerts.pub.docx"));
}

TEST_F(Letters, AMissingTemplateIsNamedAndNothingIsMergedOrFiled)
{
    run("EditStandarLetters7"); // "acceptance vendor.doc" there is, as .docx
    EXPECT_EQ(prompts.opened.last(), root.path("letters/acceptance vendor.docx"));
    run("EditStandarLetters9"); // "instruct vendor settlement agent.doc" is neither
    EXPECT_TRUE(prompts.texts().last().contains("instruct vendor settlement agent.doc"))
        << prompts.texts().last().toStdString();

    prompts.files = {root.path("letters/gone.docx")};
    run("ToolButton14");
    EXPECT_TRUE(prompts.texts().last().contains("gone.docx"));
    // A publication of another program is there, but what is merged in its place is not.
    templateAt("letters/Buyers.pub");
    prompts.files = {root.path("letters/Buyers.pub")};
    run("AdvToolBarButton2");
    EXPECT_EQ(prompts.texts().last(),
        QDir::toNativeSeparators(root.path("letters/Buyers.pub"))
            + " is a publication of another program, which Quandrel does not open. Quandrel merges the document "
              "Buyers.pub.docx in its place, and there is none.");
    desk.failMerge = "The field \"Vendor\" of the document names no column of the data.";
    prompts.files = {root.path("letters/acceptance vendor.docx")};
    run("ToolButton14");
    EXPECT_EQ(prompts.texts().last(), desk.failMerge);
    EXPECT_TRUE(desk.shown.isEmpty());
    EXPECT_TRUE(desk.merges.isEmpty());
    EXPECT_TRUE(filed(1).isEmpty());
    EXPECT_TRUE(activityNotes(1).isEmpty());
}

TEST(Templates, TheExtensionTellsAPublication)
{
    struct Case {
        const char* path;
        bool publication;
    };
    const Case cases[] = {{"/r/Windowcard.pub", true}, {"/r/Brochure.PUB.docx", true}, {"/r/master.pub.doc", false},
        {"/r/the.public notes.docx", false}, {"/r/x.pub/letter.docx", false}, {"/r/letter.doc", false}};
    for (const Case& k : cases)
        EXPECT_EQ(isPublication(k.path), k.publication) << k.path;
}
