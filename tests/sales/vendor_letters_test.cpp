// The vendor statement letters of the expenses window: the short letter file of the listed properties, once each
// and without the no-mail owners, merged with the letter the user picks, and filed for the property merged.
#include "expense_fixture.h"
#include "letters_fixture.h"
#include "sales/contract/contract_commands.h"
#include "sales/expenses/expense_print.h"
#include "sales/expenses/vendor_letters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace q::test {

namespace {

using namespace sales;

struct VendorLetters : ExpenseFixture {
    FakeDesk desk;

    VendorLetters()
    {
        exec("UPDATE mailaddr SET FULLNAMES = 'THE MANAGER', CAREOF = 'nil' WHERE NAMEID = 10");
        exec("UPDATE name SET \"NAME 1\" = 'ACME HOLDINGS' WHERE NAMEID = 10");
        exec("UPDATE agentid SET AGENT = 'Own Realty'");
        open();
    }
    QString letter()
    {
        const QString path = root.path(QStringLiteral("letters/statement.docx"));
        QDir().mkpath(QFileInfo(path).path());
        FakeDesk::write(path, "template");
        return path;
    }
    ExpenseView listings()
    {
        ExpenseView view;
        view.properties = expenseProperties(ExpenseChoice::OurListingsWithVendorContribution, 0, 0).statement;
        view.currentProperty = 2;
        return view;
    }
    QString column(const office::MergeTable& t, int record, const QString& name)
    {
        return t.records.at(record).value(t.columns.indexOf(name));
    }
};

} // namespace

TEST_F(VendorLetters, theListWritesEachMailablePropertyOnceInTheShortLayout)
{
    exec("UPDATE mailaddr SET NOMAIL = 'y' WHERE NAMEID = 20");
    prompts.files = {letter()};
    mailVendorStatements(w->context(), listings(), true);
    ASSERT_EQ(desk.merges.size(), 1);
    const office::MergeTable& t = desk.merges[0].data;
    EXPECT_EQ(t.columns.size(), 19);
    ASSERT_EQ(t.records.size(), 1); // property 2's owner takes no mail; property 1 once for all its expenses
    EXPECT_EQ(column(t, 0, "Name"), "THE MANAGER");
    EXPECT_EQ(column(t, 0, "Company"), "Acme Holdings");
    EXPECT_EQ(column(t, 0, "Careof"), "");
    EXPECT_EQ(column(t, 0, "Property"), "12/45 SMITH STREET");
    EXPECT_EQ(column(t, 0, "Agency"), "Own Realty");
    ASSERT_EQ(desk.shown.size(), 1);
    desk.shown[0].print();
    EXPECT_TRUE(QDir(root.path("Previous/1")).entryList(QDir::Files).isEmpty()); // a list files nothing
}

TEST_F(VendorLetters, anOwnersNoMailIsReadByItsFirstLetterInEitherCase)
{
    const ExpenseView view = listings();
    const auto letters = [&](const Value& nomail) {
        exec("UPDATE mailaddr SET NOMAIL = ? WHERE NAMEID = 20", {nomail});
        return vendorLetterRun(
            *s.data, documents::MergeSettings {.ProgramDir = program.path()}, expensePropertyKeys(*s.data, view), true)
            .data.records.size();
    };
    for (const char* no : {"Yes", "yep", "True", "t", "Y"})
        EXPECT_EQ(letters(QString::fromLatin1(no)), 1) << no;
    for (const char* yes : {"No", "F", "n", "xyz"})
        EXPECT_EQ(letters(QString::fromLatin1(yes)), 2) << yes;
    EXPECT_EQ(letters(Value()), 2);
}

TEST_F(VendorLetters, thisVendorsLetterIsFiledForThePropertyMerged)
{
    prompts.files = {letter()};
    mailVendorStatements(w->context(), listings(), false);
    ASSERT_EQ(desk.merges.size(), 1);
    ASSERT_EQ(desk.merges[0].data.records.size(), 1);
    EXPECT_EQ(column(desk.merges[0].data, 0, "Property"), "5 Hay Street");
    ASSERT_EQ(desk.shown.size(), 1);
    desk.shown[0].print();
    EXPECT_EQ(QDir(root.path("Previous/2")).entryList(QDir::Files).size(), 1);
}

TEST_F(VendorLetters, aCancelledDocumentChoiceLeavesTheFileWrittenAndMergesNothing)
{
    mailVendorStatements(w->context(), listings(), true);
    EXPECT_TRUE(desk.merges.isEmpty());
    EXPECT_TRUE(QFile::exists(QDir(program.path()).filePath("merge.dat")));
    // A list whose every owner takes no mail writes the column line alone.
    exec("UPDATE property SET NOMAIL = 1");
    const documents::WordRun run = vendorLetterRun(*s.data, documents::MergeSettings {.ProgramDir = program.path()},
        expensePropertyKeys(*s.data, listings()), true);
    EXPECT_TRUE(run.data.records.isEmpty());
    EXPECT_FALSE(run.FileForClient);
}

} // namespace q::test
