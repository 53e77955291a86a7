#include "documents/reports/owner_reports.h"
#include "mainwindow/lists/current_list.h"
#include "page_checks.h"
#include "report_fixture.h"

#include <QAction>

#include <gtest/gtest.h>

using namespace q;
using namespace q::test;

namespace {

struct OwnerReports : ReportFixture {
    OwnerReports()
    {
        exec("UPDATE agentid SET AGENT = 'Harbour Realty' WHERE AGENTID = 0");
        exec("INSERT INTO agents (AGENTID, AGENT) VALUES (2, 'Harbour Realty Cottesloe')");
    }
    void property(int id, int nameId, const Value& unit, const QString& number, const QString& street)
    {
        exec("INSERT INTO property (ID, NAMEID, UNIT, NUMBER, STREET, SUBURB, STYLE) VALUES (?, ?, ?, ?, ?, "
             "'WEMBLEY WA 6014', 'Villa')",
            {id, nameId, unit, number, street});
    }
    // The owner of a property, with the mailing address and the contact record of a client.
    void owner(int id, int nameId)
    {
        exec("INSERT INTO name (NAMEID, \"NAME 1\", \"NAME 2\", HOME, WORK, MOBILE, FAX, EMAIL) VALUES (?, 'Smith, "
             "John', 'Smith, Kate', '08 9381 2222', '08 9444 3333', '0411 222 333', '08 9381 4444', 'js@example.com')",
            {nameId});
        exec("INSERT INTO mailaddr (NAMEID, FULLNAMES, DEAR, ADDRESS, ADDRESS2, SUBURB, COUNTRY) VALUES (?, 'Mr J & "
             "Mrs K Smith', 'John and Kate', 'PO Box 12', 'Unit 4', 'PERTH WA 6000', 'Western Australia')",
            {nameId});
        exec("INSERT INTO notes (ID, \"PROPERTY NOTES\", \"ACTIVITY NOTES\") VALUES (?, 'Keys at the office', "
             "?)",
            {id, QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Wants to sell {\\b in spring}\\par}")});
        exec("INSERT INTO activity (ID, NAMEID, SOURCE, \"LAST CONTACT\", \"NEXT CONTACT\") VALUES (?, ?, "
             "'Seller,Investor', '2026-05-01', '2026-06-15')",
            {id, nameId});
    }
    void oneOwner()
    {
        property(1, 10, "        12", "         3", "Main Road");
        owner(1, 10);
        property(2, 11, {}, "        41", "Hay Street"); // an owner whose rows are gone
    }
};

} // namespace

TEST_F(OwnerReports, theOwnershipReportsPrintTheOwnersMailingDetailsAndTelephones)
{
    oneOwner();
    // "Without phone numbers" prints the home, work and mobile telephones all the same.
    const report::Document block = report::layout(documents::TOwnerReportDlg(input({1, 2})));
    ASSERT_EQ(block.pageCount(), 1);
    expectOnPaper(block);
    EXPECT_EQ(block.page(0).orientation, QPageLayout::Portrait);
    EXPECT_EQ(block.texts(0),
        QStringList({"Ownership report", "Printed 29/05/2026", "Harbour Realty", "12/3 MAIN ROAD", "WEMBLEY WA 6014",
            "Villa", "Mr J & Mrs K Smith", "Mail", "PO Box 12", "PERTH WA 6000", "John and Kate", "Keys at the office",
            "Home:", "08 9381 2222", "Work:", "08 9444 3333", "Mobile", "0411 222 333",
            // Without an owner the captions stand alone.
            "41 HAY STREET", "WEMBLEY WA 6014", "Villa", "Mail", "Home:", "Work:", "Mobile"}));

    // "With phone numbers": the two name lines, home and work, and a blank column for notes.
    const report::Document line = report::layout(documents::TOwnerReport2Dlg(input({1, 2})));
    expectOnPaper(line);
    EXPECT_EQ(line.texts(0),
        QStringList({"Ownership report", "Printed on  29/05/2026", "Harbour Realty", "Address", "Style", "Name", "Home",
            "Work", "Notes", "12/3 MAIN ROAD", "Villa", "Smith, John", "Smith, Kate", "08 9381 2222", "08 9444 3333",
            "41 HAY STREET", "Villa"}));
}

TEST_F(OwnerReports, theAbsenteeAndClientReportsPrintTheAddressAsStored)
{
    oneOwner();
    // No slash: the unit and the number stand right-aligned in columns of their own.
    const report::Document absentee = report::layout(documents::TABSOwnerReportDlg(input({1})));
    EXPECT_EQ(absentee.page(0).orientation, QPageLayout::Landscape);
    expectOnPaper(absentee);
    EXPECT_EQ(absentee.texts(0),
        QStringList(
            {"Absentee Ownership report", "Printed on  29/05/2026", "Address", "Name", "Mailing address", "Home number",
                "12", "3", "Main Road", "Mr J & Mrs K Smith", "PO Box 12", "PERTH WA 6000", "08 9381 2222"}));

    documents::ReportInput in = input({1});
    in.CurrentBranch = 2;
    const report::Document client = report::layout(documents::TClientReportDlg(in));
    expectOnPaper(client);
    EXPECT_EQ(client.texts(0),
        QStringList({"Client report", "Printed on  29/05/2026", "Harbour Realty Cottesloe", "Address", "Category",
            "Name", "12", "3", "Main Road", "WEMBLEY WA 6014", "Seller,Investor", "John and Kate", "Notes",
            "Wants to sell in spring", "Mr J & Mrs K Smith", "Home", "08 9381 2222", "Work", "08 9444 3333", "mobile",
            "0411 222 333", "Fax", "08 9381 4444", "Email", "js@example.com", "Address", "PO Box 12", "Address",
            "Unit 4", "Suburb", "PERTH WA 6000", "Last Contact", "01/05/2026", "Next Contact", "15/06/2026", "State",
            "Western Australia"}));

    // Only the leading blanks go: a unit or number with a blank inside prints whole, and grows rather than clips.
    property(3, 12, "   Shop 3", "  12 - 14", "Hay Street");
    const report::Document shop = report::layout(documents::TABSOwnerReportDlg(input({3})));
    expectOnPaper(shop);
    EXPECT_EQ(shop.texts(0).mid(6, 3), QStringList({"Shop 3", "12 - 14", "Hay Street"}));

    // A branch that no agency has leaves the title's agency line empty.
    in.CurrentBranch = 5;
    const QStringList texts = report::layout(documents::TClientReportDlg(in)).texts(0);
    EXPECT_EQ(texts.mid(0, 3), QStringList({"Client report", "Printed on  29/05/2026", "Address"}));
}

TEST_F(OwnerReports, anEmptyListPrintsNothingAndLongNotesRunOnToTheNextPage)
{
    for (auto report : {documents::TOwnerReportDlg, documents::TOwnerReport2Dlg, documents::TABSOwnerReportDlg,
             documents::TClientReportDlg})
        EXPECT_TRUE(report::layout(report(input({}))).isEmpty());

    oneOwner();
    QStringList paragraphs;
    for (int i = 1; i <= 150; ++i)
        paragraphs << QStringLiteral("Paragraph %1 of the notes, which the owner dictated at some length.").arg(i);
    exec("UPDATE notes SET \"PROPERTY NOTES\" = ?, \"ACTIVITY NOTES\" = ? WHERE ID = 1",
        {paragraphs.join(u'\n'), paragraphs.join(u'\n')});
    for (auto report : {documents::TOwnerReportDlg, documents::TClientReportDlg}) {
        const report::Document d = report::layout(report(input({1, 2})));
        EXPECT_GE(d.pageCount(), 2);
        expectOnPaper(d);
        const QStringList texts = allTexts(d);
        EXPECT_TRUE(texts.join(u' ').contains("Paragraph 150 of the notes, which the owner dictated at some length."));
        EXPECT_TRUE(texts.contains("41 HAY STREET") || texts.contains("Hay Street"));
    }
}

TEST_F(OwnerReports, eachEntryOfTheMenuPrintsItsReport)
{
    oneOwner();
    open();
    showProperties();
    const std::pair<const char*, const char*> entries[]
        = {{"Without phone numbers", "Ownership report"}, {"With phone numbers", "Ownership report"},
            {"   A&bsentee owners report", "Absentee Ownership report"}, {"   Client report", "Client report"}};
    for (const auto& [caption, title] : entries) {
        QAction* entry = nullptr;
        for (QAction* a : w->commands().actionsOf("ReportClick"))
            if (a->text() == QLatin1String(caption))
                entry = a;
        ASSERT_NE(entry, nullptr) << caption;
        ASSERT_TRUE(entry->isEnabled()) << caption;
        entry->trigger();
        ASSERT_EQ(previews().size(), 1) << caption;
        const QStringList texts = allTexts(previews()[0]->document());
        EXPECT_EQ(texts.value(0), QLatin1String(title));
        EXPECT_TRUE(texts.contains("Hay Street") || texts.contains("41 HAY STREET")) << caption;
        delete previews()[0];
    }
    EXPECT_TRUE(prompts.messages.isEmpty());
}
