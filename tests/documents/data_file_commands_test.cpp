// The commands of the data files: the text export of the current list and "Test Barcode".
#include "documents/barcodes.h"
#include "documents/install.h"
#include "documents/merge_files.h"
#include "documents/text_export.h"
#include "mainwindow/lists/default_lists.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/base/textfile.h"
#include "platform/office/address_engine.h"
#include "support/main_fixture.h"
#include "window_fixture.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace q;

namespace {

struct ExportTest : ::testing::Test {
    test::MainFixture f;
    FixedClock clock {QDateTime(QDate(2026, 5, 29), QTime(10, 0))};
    ui::ScriptedPrompts prompts;
    mainwindow::MainContext c = f.context();

    ExportTest()
    {
        setClock(&clock);
        f.exec("INSERT INTO agentid (AGENTID, AGENT) VALUES (0, 'KESTREL PROPERTY')");
    }
    ~ExportTest() override { setClock(nullptr); }

    void properties(int count)
    {
        f.db().transact([&] {
            for (int i = 1; i <= count; ++i) {
                f.exec("INSERT INTO property (ID, NAMEID, NUMBER, STREET, SUBURB) VALUES (?, ?, ?, 'HIGH STREET', "
                       "'COMO')",
                    {i, 1000 + i, QStringLiteral("%1").arg(i, 10)});
                f.exec("INSERT INTO name (NAMEID, ID, \"NAME 1\") VALUES (?, ?, ?)",
                    {1000 + i, i, QStringLiteral("OWNER, NUMBER %1").arg(i)});
            }
        });
        f.lists->show({mainwindow::ListKind::Properties,
            db::Select(mainwindow::propertyListColumns())
                .from("PROPERTY P")
                .where("P.STREET IS NOT NULL")
                .orderBy(mainwindow::propertyListOrder()),
            "Properties"});
    }
    QStringList exported() const
    {
        return readTextLines(joinPath(f.session.ProgramDir, QStringLiteral("exportdata.xls")));
    }
};

} // namespace

TEST_F(ExportTest, theListIsWrittenWithItsKeysAndOpened)
{
    properties(3);
    documents::Exporttextfile1Click(c);
    const QStringList lines = exported();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines.at(0).startsWith(u"Ref#1\tRef#2\tName\t"));
    EXPECT_TRUE(lines.at(0).endsWith(u"\tAbs owner\tBlank\tID\tNameID"));
    EXPECT_TRUE(lines.at(1).contains(u"\t1 High Street Como\t"));
    EXPECT_TRUE(lines.at(1).endsWith(u"\tNo\tBlank\t1\t1001"));
    EXPECT_TRUE(lines.at(3).endsWith(u"\t3\t1003"));
    EXPECT_EQ(lines.at(1).count(u'\t'), lines.at(0).count(u'\t'));
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_EQ(prompts.opened, QStringList {joinPath(f.session.ProgramDir, QStringLiteral("exportdata.xls"))});
}

TEST_F(ExportTest, moreThanAHundredRecordsAskFirst)
{
    properties(101);
    prompts.answers = {ui::Answer::No};
    documents::Exporttextfile1Click(c);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages.at(0).text, u"You are about to export 101 records. Do you want to do this?");
    EXPECT_EQ(exported().size(), 1); // the column line alone
    EXPECT_TRUE(prompts.opened.isEmpty());

    prompts.answers = {ui::Answer::Yes};
    documents::Exporttextfile1Click(c);
    EXPECT_EQ(exported().size(), 102);
    EXPECT_EQ(prompts.opened.size(), 1);
}

TEST_F(ExportTest, aPeopleListExportsEachPersonWithTheirProperty)
{
    properties(2);
    f.exec("INSERT INTO name (NAMEID, \"NAME 1\") VALUES (3000, 'BUYER, ANNA')");
    f.exec("INSERT INTO mailaddr (NAMEID, FULLNAMES) VALUES (3000, 'Anna Buyer'), (1002, 'N Owner')");
    f.exec("INSERT INTO buyer (NAMEID, BUDGET) VALUES (3000, 500000), (1002, 400000)");
    mainwindow::AllContacts(c);
    documents::Exporttextfile1Click(c);
    const QStringList lines = exported();
    ASSERT_EQ(lines.size(), 3);
    QStringList tails;
    for (const QString& line : lines.mid(1))
        tails << line.section(u'\t', 2, 2) + u'|' + line.section(u'\t', -2);
    tails.sort();
    // A person whose name row names no property has none.
    EXPECT_EQ(tails, QStringList({"Anna Buyer|\t3000", "N Owner|2\t1002"}));
}

TEST_F(ExportTest, aCommandShowsEachEngineMessageOnceHoweverManyFilesItWrites)
{
    // An address file that expired: a command that writes a data file for each of three buyers says so once,
    // and the next command says so again.
    struct Expired : office::AddressEngine {
        int enable() override { return 0; }
        QDate expiryDate() const override { return {2026, 1, 1}; }
        Match lookup(const QString&, const QString&, const QString&) override { return {}; }
    } engine;
    c.commands.connectHandler(QStringLiteral("threeLetters"), [&](const mainwindow::Invocation&) {
        for (int i = 0; i < 3; ++i) {
            documents::MergeSettings s = documents::mergeSettings(c);
            s.engine = &engine;
            documents::StandardMergeRecord(f.db(), s).header();
        }
    });
    c.commands.runHandler(QStringLiteral("threeLetters"));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages.at(0).text.startsWith(u"The PAF file expired on 01/01/2026"));
    c.commands.runHandler(QStringLiteral("threeLetters"));
    EXPECT_EQ(prompts.messages.size(), 2);
}

using DataFileWindow = test::WindowFixture;

TEST_F(DataFileWindow, theDataFileCommandsAreConnected)
{
    installMore = [](mainwindow::Tproperties& w) { documents::install(w); };
    open();
    EXPECT_TRUE(w->commands().isConnected(QStringLiteral("Exporttextfile1Click")));

    // Without an address engine the test button says so.
    w->commands().runHandler(QStringLiteral("POSTmanBarcodeClick"));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages.at(0).text, u"POSTman is not installed.");

    // With one, the current mailing address's barcode shows in its box.
    struct Engine : office::AddressEngine {
        int enable() override { return 0; }
        QDate expiryDate() const override { return {2027, 1, 1}; }
        Match lookup(const QString& line1, const QString&, const QString& city) override
        {
            return {line1 + u'/' + city, 0};
        }
    } engine;
    exec("INSERT INTO property (ID, NAMEID, STREET) VALUES (1, 10, 'HIGH STREET')");
    exec("INSERT INTO name (NAMEID, ID) VALUES (10, 1)");
    exec("INSERT INTO mailaddr (NAMEID, ADDRESS, SUBURB) VALUES (10, '4 HIGH ST', 'COMO')");
    w->lists().show({mainwindow::ListKind::Properties,
        db::Select(mainwindow::propertyListColumns()).from("PROPERTY P").orderBy(mainwindow::propertyListOrder()),
        "Properties"});
    documents::POSTmanBarcodeClick(w->context(), &engine);
    auto* box = w->findChild<QLineEdit*>(QStringLiteral("barcode1"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), u"4 High St/COMO");
    EXPECT_EQ(prompts.messages.size(), 1);
    // The box draws the bar symbols in the barcode font, and falls back to its usual font without it.
    EXPECT_EQ(box->font().families().value(0), u"DMSBCode");
    if (!QFontDatabase::hasFamily(QStringLiteral("DMSBCode"))) {
        EXPECT_EQ(QFontInfo(box->font()).family(), QFontInfo(w->font()).family());
    }

    // An engine that fails its check or its look-up is "not installed" to the test, and the box keeps its text.
    struct Failing : office::AddressEngine {
        bool onEnable = true;
        int enable() override
        {
            if (onEnable)
                throw std::runtime_error("the engine stopped");
            return 0;
        }
        QDate expiryDate() const override { return {2027, 1, 1}; }
        Match lookup(const QString&, const QString&, const QString&) override
        {
            throw std::runtime_error("the engine stopped");
        }
    } failing;
    for (bool onEnable : {true, false}) {
        failing.onEnable = onEnable;
        prompts.messages.clear();
        documents::POSTmanBarcodeClick(w->context(), &failing);
        ASSERT_EQ(prompts.messages.size(), 1) << onEnable;
        EXPECT_EQ(prompts.messages.at(0).text, u"POSTman is not installed.");
        EXPECT_EQ(box->text(), u"4 High St/COMO");
    }
}
