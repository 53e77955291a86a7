#include "documents/data_file_support.h"
#include "documents/merge_files.h"
#include "documents/sms/sms_window.h"
#include "letters_fixture.h"
#include "platform/base/textfile.h"
#include "platform/report/pages.h"
#include "sales/contract/advice_forms.h"
#include "sales/contract/contract_documents.h"
#include "sales/contract/contract_merge_record.h"
#include "sales/contract/contract_window.h"
#include "sales_fixture.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QSet>

namespace q::test {

namespace {

// Two contracts still to settle and one settling today, with what their records read: the branch's three
// representatives, an agency row without a listing agency, a settlement agent of the seller and none recorded for
// the purchaser (the own agency's key 0 has one), and no fee scale of the property's own.
struct ContractDocs : SalesFixture {
    FakeDesk desk;

    ContractDocs()
    {
        rep(1, 0, QStringLiteral("Jane Citizen"));
        rep(2, 0, QStringLiteral("Mary"));
        rep(3, 0, QStringLiteral("Al Brown"));
        rep(9, 1, QStringLiteral("OTHER BRANCH"));
        exec("INSERT INTO agents (AGENTID, AGENT, FAX) VALUES (7, 'SELLING AGENCY', '9999 0000')");
        exec("UPDATE agents SET FAX = '9381 0000' WHERE AGENTID = 0");
        exec("INSERT INTO setagent (AGENTID, AGENT) VALUES (0, 'House Settlements')");
        exec("INSERT INTO setagent (AGENTID, AGENT, CONTACT, ADDRESS, SUBURB, STATE, PHONE) VALUES (5, 'Smith "
             "Conveyancing', 'Sue', '1 Hay Street', 'PERTH', 'WA', '9000 1111')");
        exec("INSERT INTO fees (ID, \"BASE FEE\", RATE, FEE) VALUES (0, 500, 2.5, 1000)");

        exec("INSERT INTO property (ID, NAMEID, PURID, UNIT, NUMBER, STREET, SUBURB, LIST, PRICELOW, REDUCTION, SALE, "
             "SOLD, LISTED, PROPTYPE, REF1, \"LAND AREA\") VALUES (1, 10, 20, '3', '12', 'ACACIA AVENUE', 'BAYSWATER', "
             "450000, 440000, 430000, 400000, '2026-05-21', '2026-05-01', 'Residential', 1701, '700')");
        person(10, "CITIZEN, JOHN", "0412 345 678", "John", "Mr J Citizen");
        person(20, "BUYER, ANNA", "+61 498 765 432", "Anna", "Ms A Buyer");
        exec("INSERT INTO notes (ID, \"PROPERTY NOTES\", \"ACTIVITY NOTES\") VALUES (1, ?, ?)",
            {QStringLiteral("Tom's 3-bed &\r\n\"big\" yard"), QStringLiteral("called\tback")});
        exec("INSERT INTO resad (ID, WATER, RATES) VALUES (1, 1200.5, 2100)");
        exec("INSERT INTO agency (ID, AGENTID, REPID, SELLAID, SELLREPID) VALUES (1, NULL, 1, 7, 2)");
        exec("INSERT INTO sett (ID, SETTLEMENT, \"VENDOR SET AGENT\", VENREP, PURREP1, PURREP, REP1G, REP2G, REP1, "
             "REP2, REP4G, REP4, OPTINIFEERECT, OPTINIFEERECEIVED, \"GROSS SELLING\", GST, \"INITIAL DEPOSIT\", "
             "DEPOSIT) VALUES (1, '2026-06-30', 5, 1, 1, 2, 1000, 500, 800, 400, 300, 250, 'R77', '2026-05-25', "
             "10000, 1000, 5000, 15000)");

        house(2, "8", "BANKSIA STREET", "WEMBLEY", 30);
        exec("UPDATE property SET PURID = 40, SALE = 600000, SOLD = '2026-05-10' WHERE ID = 2");
        person(40, "SECOND, PAUL", "", "Paul", "Mr P Second");
        exec("INSERT INTO sett (ID, SETTLEMENT) VALUES (2, '2026-07-15')");
        house(3, "1", "CEDAR ROAD", "WEMBLEY", 50);
        exec("INSERT INTO sett (ID, SETTLEMENT) VALUES (3, '2026-05-29')"); // settles today: not after it
    }
    ~ContractDocs() override
    {
        QList<QPointer<QWidget>> open;
        for (QWidget* widget : QApplication::topLevelWidgets())
            open.append(widget);
        contract.reset();
        for (const QPointer<QWidget>& p : open)
            if (p && p->inherits("q::report::TSimplePreviewDlg"))
                delete p.data();
    }
    void person(qint64 nameId, const QString& name1, const QString& mobile, const QString& dear, const QString& full)
    {
        exec("INSERT OR REPLACE INTO name (NAMEID, \"NAME 1\", MOBILE) VALUES (?, ?, ?)", {nameId, name1, mobile});
        exec("INSERT INTO mailaddr (NAMEID, DEAR, FULLNAMES) VALUES (?, ?, ?)", {nameId, dear, full});
    }

    documents::MergeSettings settings() const
    {
        documents::MergeSettings m;
        m.ProgramDir = program.path();
        m.NetDrive = s.NetDrive;
        m.ImagesDir = s.ImagesDir;
        m.CurrentBranch = 0;
        m.today = QDate(2026, 5, 29);
        return m;
    }

    // The contract window of the first property of the list, with its menus.
    std::unique_ptr<sales::TContractDlg> contract;
    sales::TContractDlg& openContract()
    {
        open();
        showProperties();
        contract = std::make_unique<sales::TContractDlg>(w->context(), sales::TContractDlg::Mode::WithMenu, w.get());
        return *contract;
    }
    void trigger(const char* name)
    {
        QAction* a = contract->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_TRUE(a) << name;
        a->trigger();
    }
    QString templateAt(const QString& relative)
    {
        const QString path = root.path(relative);
        QDir().mkpath(QFileInfo(path).path());
        FakeDesk::write(path, "template");
        return path;
    }
    QStringList filed(int propertyId)
    {
        return QDir(root.path(QStringLiteral("Previous/%1").arg(propertyId))).entryList(QDir::Files);
    }
};

QString valueOf(const documents::DataFile& f, int record, const QString& column)
{
    return f.table.records.at(record).value(f.table.columns.indexOf(column));
}

} // namespace

TEST_F(ContractDocs, TheRecordIsTheStandardOneButForTheContractsColumnsAndEndsAfterThePairs)
{
    sales::ContractMergeRecord record(*s.data, settings());
    documents::DataFile file = record.header();
    record.append(file, 1);
    ASSERT_EQ(file.table.columns.size(), 209 + 6 + 6);
    EXPECT_EQ(file.table.columns.mid(209, 6),
        QStringList(
            {"Jane_Gross_comm", "Jane_Net_comm", "Mary_Gross_comm", "Mary_Net_comm", "Al_Gross_comm", "Al_Net_comm"}));
    const QStringList fields = file.table.records.at(0);
    ASSERT_EQ(fields.size(), 209 + 6);
    // Jane holds VENREP and PURREP1, Mary PURREP, Al nothing.
    EXPECT_EQ(fields.mid(209), QStringList({"$ 1,500", "$ 1,200", "$ 300", "$ 250", "", ""}));

    const QList<std::pair<const char*, QString>> expected = {
        {"Property", "3/12 ACACIA AVENUE BAYSWATER"},
        {"Listing price", "$ 450,000"}, // the single price, though a lower limit is set
        {"Current price", "$ 430,000"},
        {"Price", "$ 400,000.00"},
        {"Sale price", "$ 400,000.00"},
        {"Water rates", "$ 1,200.50"},
        {"Council rates", "$ 2,100.00"},
        {"Property overview", "Tom's 3-bed & \"big\" yard"},
        {"Property address", "3/12 ACACIA AVENUE"},
        {"Property suburb", "BAYSWATER"},
        {"Days on Market", "20"},
        {"Settlement date", "30 June 2026"},
        {"Option_Initial_fee_received_date", "25 May 2026"},
        {"List_Agent", "Own Realty"}, // no listing agency recorded: the own agency
        {"Selling_Agent", "Selling Agency"},
        {"L_Rep", "Jane Citizen"},
        {"S_Rep", "Mary"},
        {"V_Sett_agent", "Smith Conveyancing"},
        {"V_Sett_sal", "Sue"},
        {"P_Sett_agent", "House Settlements"}, // none recorded: the settlement agent of key 0
        {"Base fee", "$ 500"}, // the agency's scale, as the property has none of its own
        {"Sucess fee", "$ 1,000"},
        {"Purchaser#1", "BUYER, ANNA"},
        {"Purchaser_name", "Ms A Buyer"},
        {"Owner#1", "CITIZEN, JOHN"},
    };
    for (const auto& [column, value] : expected)
        EXPECT_EQ(valueOf(file, 0, QString::fromLatin1(column)), value) << column;
    EXPECT_EQ(fields.at(89), "9381 0000"); // the second "Fax": the working branch's

    // Every other column is the standard record's.
    documents::StandardMergeRecord standard(*s.data, settings());
    documents::DataFile plain = standard.header();
    standard.append(plain, {1, 10});
    EXPECT_EQ(plain.table.columns.mid(0, 215), file.table.columns.mid(0, 215));
    QSet<int> differing {14, 16, 20, 28, 30, 55, 56, 58, 59, 61, 65, 66, 138, 139, 140, 180, 189};
    for (int n = 91; n <= 111; ++n)
        differing.insert(n);
    for (int n = 148; n <= 163; ++n)
        differing.insert(n);
    const QStringList standardFields = plain.table.records.at(0);
    for (int n = 1; n <= 215; ++n) {
        if (!differing.contains(n)) {
            EXPECT_EQ(fields.at(n - 1), standardFields.at(n - 1)) << file.table.columns.at(n - 1).toStdString();
        }
    }

    // In the file a quoted memo's quotes are doubled and its tab is a blank: the columns stay in place.
    const QString path = QDir(program.path()).filePath(QStringLiteral("contract.dat"));
    documents::writeDataFile(path, file);
    const QStringList lines = readTextLines(path);
    ASSERT_EQ(lines.size(), 2);
    const QStringList written = lines[1].split(u'\t');
    ASSERT_EQ(written.size(), 215);
    EXPECT_EQ(written.at(57), "\"Tom's 3-bed & \"\"big\"\" yard\"");
    EXPECT_EQ(written.at(58), "\"called back\"");

    // Another workstation changes the branch's representatives while the file is written: every record keeps
    // the pairs of the column line.
    exec("DELETE FROM reps WHERE REPID = 2");
    rep(4, 0, QStringLiteral("Bob New"));
    record.append(file, 1);
    ASSERT_EQ(file.table.records.at(1).size(), 209 + 6);
    EXPECT_EQ(file.table.records.at(1).mid(209), fields.mid(209));
}

TEST_F(ContractDocs, AllPurchasersWritesEachContractWithItsOwnPropertyOwnerAndPurchaserAndFilesNone)
{
    openContract();
    ASSERT_EQ(contract->propertyId(), 1);
    const QString letter = templateAt(QStringLiteral("letters/welcome.docx"));
    prompts.files = {letter};
    trigger("Allpurchasers1");
    ASSERT_EQ(desk.merges.size(), 1);
    const office::MergeTable& data = desk.merges[0].data;
    ASSERT_EQ(data.records.size(), 2);
    EXPECT_EQ(data.value(0, "Property"), "3/12 ACACIA AVENUE BAYSWATER");
    EXPECT_EQ(data.value(0, "Purchaser#1"), "BUYER, ANNA");
    EXPECT_EQ(data.value(0, "Owner#1"), "CITIZEN, JOHN");
    EXPECT_EQ(data.value(1, "Property"), "8 BANKSIA STREET WEMBLEY");
    EXPECT_EQ(data.value(1, "Owner#1"), "Owner");
    EXPECT_EQ(data.value(1, "Purchaser#1"), "SECOND, PAUL");
    EXPECT_EQ(data.value(1, "Settlement date"), "15 July 2026");
    EXPECT_EQ(readTextLines(QDir(program.path()).filePath("merge.dat")).size(), 3);
    EXPECT_FALSE(QFile::exists(QDir(program.path()).filePath("merge.csv"))); // no twin of a contract's file
    desk.shown[0].print();
    EXPECT_TRUE(filed(1).isEmpty());
    EXPECT_TRUE(filed(2).isEmpty());

    // With no contract left to settle the file holds its column line only.
    exec("UPDATE sett SET SETTLEMENT = '2026-01-01'");
    prompts.files = {QString()}; // and the dialog cancelled: nothing is merged
    trigger("Allpurchasers1");
    EXPECT_EQ(desk.merges.size(), 1);
    EXPECT_EQ(readTextLines(QDir(program.path()).filePath("merge.dat")).size(), 1);
}

TEST_F(ContractDocs, EachLetterOfThisSaleFilesUnderThisPropertyAndItsOwner)
{
    templateAt(QStringLiteral("letters/acceptance vendor.docx"));
    const QString other = templateAt(QStringLiteral("letters/other.docx"));
    openContract();
    trigger("MailLetter0"); // "Seller on acceptance of the offer"
    prompts.files = {other};
    trigger("Thispurchaser1");
    prompts.files = {other};
    trigger("Otherletters1"); // files for this client too, whatever ran before
    ASSERT_EQ(desk.merges.size(), 3);
    EXPECT_TRUE(desk.merges[0].request.templatePath.endsWith("letters/acceptance vendor.docx"));
    for (const FakeDesk::Merge& m : desk.merges) {
        ASSERT_EQ(m.data.records.size(), 1);
        EXPECT_EQ(m.data.records[0].size(), 215);
    }
    for (const FakeDesk::Shown& shown : desk.shown) {
        EXPECT_EQ(shown.parent, contract.get());
        shown.print();
    }
    EXPECT_EQ(filed(1).size(), 3);
    EXPECT_EQ(s.data->scalar("SELECT NAMEID FROM activity WHERE ID = 1").toInt(), 10);
}

TEST_F(ContractDocs, ReportDocumentsMergeContractreportAndFileNothing)
{
    templateAt(QStringLiteral("reports/Contractmaster.docx"));
    const QString style = templateAt(QStringLiteral("reports/contract style.docx"));
    openContract();
    trigger("Createreport1"); // the master opened for editing, with the contract's data beside it
    ASSERT_EQ(prompts.opened.size(), 1);
    EXPECT_TRUE(prompts.opened[0].endsWith("reports/Contractmaster.docx"));
    const QString data = QDir(program.path()).filePath("contractreport.dat");
    ASSERT_EQ(readTextLines(data).size(), 2);
    EXPECT_FALSE(QFile::exists(QDir(program.path()).filePath("contractreport.csv")));

    prompts.files = {style};
    trigger("Selectreport1");
    ASSERT_EQ(desk.shown.size(), 1);
    desk.shown[0].print();
    EXPECT_TRUE(filed(1).isEmpty());
}

TEST_F(ContractDocs, EachSmsGoesToItsRecipientWithItsText)
{
    struct Opened {
        QString title, recipients, from, text;
    };
    QList<Opened> opened;
    prompts.dialogs["QORVAsmsDlg"] = [&opened](QDialog* d) {
        auto* sms = static_cast<documents::TQORVAsmsDlg*>(d);
        opened << Opened {sms->windowTitle(), sms->Recipients, sms->from(), sms->message()};
    };
    openContract();
    trigger("SMSDepositBalance");
    trigger("SMSpurchaser");
    ASSERT_EQ(opened.size(), 2);
    // The seller's leading 0 gives way to 61; the purchaser's number keeps its own 61.
    EXPECT_EQ(opened[0].recipients, "61412345678");
    EXPECT_EQ(opened[0].title, "SMS messaging .. John Citizen");
    // Signed by the listing representative for the seller, the selling one for the purchaser.
    EXPECT_EQ(
        opened[0].text, "John the deposit has been received. One step closer to settlement! Regards Jane Citizen");
    EXPECT_EQ(opened[1].recipients, "61498765432");
    EXPECT_EQ(opened[1].title, "SMS messaging .. Anna Buyer");
    EXPECT_EQ(opened[1].text, "Anna your finance has been approved. Congratulations! Regards Mary");

    // Without a mobile number nothing opens.
    exec("UPDATE name SET MOBILE = NULL WHERE NAMEID = 10");
    prompts.messages.clear();
    trigger("SMSsellerUnconditional");
    EXPECT_EQ(opened.size(), 2);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, "There is no mobile number for this seller");
    // A confirmation box with its Abort button alone.
    EXPECT_EQ(prompts.messages[0].icon, ui::Icon::Question);
    EXPECT_EQ(prompts.messages[0].buttons, ui::Answers(ui::Answer::Abort));
}

TEST(ContractSms, TheTextsSignWithTheRepresentativeProperCased)
{
    using sales::ContractSms;
    const QList<std::tuple<ContractSms, QString>> cases = {
        {ContractSms::DepositBalance,
            "Dear Jo the deposit has been received. One step closer to settlement! Regards Jane Citizen"},
        {ContractSms::OptionBalance,
            "Dear Jo the balance of the option deposit has been received. Regards Jane Citizen"},
        {ContractSms::SellerFinance,
            "Dear Jo finance approval has been received for the purchase of your property. One step closer to "
            "settlement! Regards Jane Citizen"},
        {ContractSms::PurchaserFinance,
            "Dear Jo your finance has been approved. Congratulations! Regards Jane Citizen"},
        {ContractSms::SellerUnconditional,
            "Dear Jo your contract is now unconditional. Congratulations on the sale of your home! Regards Jane "
            "Citizen"},
        {ContractSms::PurchaserUnconditional,
            "Dear Jo your contract is now unconditional. Congratulations on your purchase! Regards Jane Citizen"},
    };
    for (const auto& [sms, text] : cases)
        EXPECT_EQ(sales::contractSmsText(sms, "Dear Jo", "JANE CITIZEN"), text);
}

} // namespace q::test
