// The "Previous correspondence" page and System setup's listing-feed letter.
#include "documents/letters/correspondence_page.h"
#include "documents/letters/listing_feed.h"
#include "letters_fixture.h"
#include "mainwindow/pages/page_kit.h"
#include "mainwindow/setup/system_setup.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

using namespace q;
using namespace q::documents;

namespace {

struct Page : test::LettersFixture {
    void click(const char* button)
    {
        ASSERT_TRUE(w->findChild<QPushButton*>(button));
        w->commands().runHandler(QString::fromLatin1(button) + "Click");
    }
    Page()
    {
        client(7, 70, "ALPHA ST");
        open();
        showProperties();
    }
};

} // namespace

TEST_F(Page, ADocumentIsCopiedUnderItsOwnNameAndDeleteRemovesTheSelectedFile)
{
    const QString picked = templateAt("letters/price list.txt");
    prompts.files = {picked, picked};
    click("BitBtn2"); // the folder is made on the way
    test::FakeDesk::write(picked, "newer");
    click("BitBtn2"); // the same name again: replaced
    EXPECT_EQ(filed(7), QStringList {"price list.txt"});
    EXPECT_EQ(readTextLines(root.path("Previous/7/price list.txt")), QStringList {"newer"});
    EXPECT_TRUE(field("SELECT COUNT(*) FROM notes").toInt() == 0); // a copy is not logged

    prompts.files = {root.path("letters/missing.txt")};
    click("BitBtn2");
    EXPECT_EQ(prompts.texts().last(), "Cannot open file " + QDir::toNativeSeparators(root.path("letters/missing.txt")));

    auto* list = w->findChild<mainwindow::pages::FolderView*>("Previouscoro");
    ASSERT_TRUE(list);
    list->setFolder(root.path("Previous/7"));
    QTest::keyClick(list, Qt::Key_Delete); // nothing selected: nothing deleted
    EXPECT_EQ(filed(7).size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->model() && list->model()->rowCount(list->rootIndex()) == 1; }));
    list->setCurrentIndex(list->model()->index(0, 0, list->rootIndex()));
    QTest::keyClick(list, Qt::Key_A);
    EXPECT_EQ(filed(7).size(), 1);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_TRUE(filed(7).isEmpty());
}

TEST_F(Page, TheListingFeedLetterNumbersTheAgencysListings)
{
    EXPECT_EQ(listingNumber(17, "1234", "0", 0), "17123400");
    EXPECT_EQ(feedAddress("         3", "        12", "SMITH ST", "WEMBLEY"), "3/12 SMITH ST WEMBLEY");
    EXPECT_EQ(feedAddress({}, "        12", "SMITH ST", "WEMBLEY"), "12 SMITH ST WEMBLEY");
    EXPECT_EQ(feedIds("1234-0").company, "1234");
    EXPECT_EQ(feedIds("1234-0").branch, "0");

    templateAt("letters/QORVA feed.docx");
    exec(
        "INSERT INTO property (ID, STREET, NUMBER, SUBURB, REDUCTION) VALUES (17, 'SMITH ST', '        12', 'WEMBLEY', "
        "450000)");
    exec("INSERT INTO agency (ID, AGENTID) VALUES (17, 0)");
    exec("INSERT INTO agency (ID, AGENTID) VALUES (7, 3)"); // another agency's listing
    exec("UPDATE property SET REDUCTION = 300000 WHERE ID = 7");
    prompts.inputs = {QString("1234"), QString("0")};
    mainwindow::TAgencyIDdlg setup(w->context());
    setup.setWindowModality(Qt::ApplicationModal); // as System setup runs
    setup.show();
    auto* button = setup.findChild<QPushButton*>("BitBtn1");
    ASSERT_TRUE(button && button->isEnabled());
    button->click();
    EXPECT_EQ(field("SELECT EXTERNALID FROM agents WHERE AGENTID = 0").toText(), "1234-0");
    EXPECT_EQ(
        dataLines("systemmerge.txt"), QStringList({"Property address\tProperty ID", "12 SMITH ST WEMBLEY\t17123400"}));
    EXPECT_EQ(dataLines("merge.txt"), QStringList({"Property address\tProperty ID", "\t"}));
    ASSERT_EQ(desk.merges.size(), 1);
    EXPECT_EQ(desk.merges[0].request.templatePath, root.path("letters/QORVA feed.docx"));
    // The letter belongs to the modal window, which would otherwise block it.
    ASSERT_EQ(desk.shown.size(), 1);
    EXPECT_EQ(desk.shown[0].parent, &setup);
    desk.shown[0].print(); // neither filed nor logged
    EXPECT_EQ(field("SELECT COUNT(*) FROM notes").toInt(), 0);
}
