// The merge and report records: what each column holds for one richly filled sale, and the layouts' shape.
#include "data_file_values.h"
#include "documents/merge_files.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/paths.h"
#include "support/main_fixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace q;
using namespace q::documents;
using mainwindow::FieldValues;

namespace {

Value money(qint64 whole)
{
    return Money::whole(whole);
}

void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("picture");
}

// A sold unit with a listing agency, a purchaser, a sale record with commission slots and settlement agents.
struct RecordFixture : ::testing::Test {
    test::MainFixture f;

    void row(const char* table, const FieldValues& values)
    {
        mainwindow::insertRow(f.db(), QString::fromLatin1(table), values);
    }

    RecordFixture()
    {
        row("agentid", {{"AGENTID", 0}, {"AGENT", "KESTREL PROPERTY"}, {"AGENT PHONE", "08 9430 1100"}});
        row("agents", {{"AGENTID", 0}, {"AGENT", "KESTREL PROPERTY"}, {"FAX", "08 9430 1101"}});
        row("agents",
            {{"AGENTID", 5}, {"AGENT", "HARBOUR AGENTS"}, {"ADDRESS", "1 QUAY ST"}, {"SUBURB", "FREMANTLE"},
                {"PHONE", "08 9335 0000"}, {"FAX", "08 9335 0001"}, {"EMAIL", "sales@harbour.example"}});
        row("reps",
            {{"REPID", 1}, {"AGENTID", 0}, {"REP", "Jane Citizen"}, {"PHONE", "08 9430 1102"},
                {"MOBILE", "0411 222 333"}, {"EMAIL", "jane@kestrel.example"}, {"IMAGE", "jane.jpg"}});
        row("reps", {{"REPID", 2}, {"AGENTID", 0}, {"REP", "Mary"}, {"PHONE", "08 9430 1103"}});
        row("reps", {{"REPID", 3}, {"AGENTID", 5}, {"REP", "BOB SELLER"}, {"PHONE", "08 9335 0002"}});
        // The agency's scale under key 0, and the property's own row.
        row("fees", {{"ID", 0}, {"BASE FEE", money(12500)}, {"RATE", 2.0}, {"FEE", money(990)}});
        row("fees", {{"ID", 10}, {"BASE FEE", money(1500)}, {"RATE", 3.0}, {"FEE", money(9100)}});
        row("property",
            {{"ID", 10}, {"NAMEID", 100}, {"PURID", 200}, {"UNIT", "         3"}, {"NUMBER", "        12"},
                {"STREET", "SMITH STREET"}, {"SUBURB", "WEMBLEY 6014"}, {"PRICELOW", money(450000)},
                {"LIST", money(460000)}, {"REDUCTION", money(440000)}, {"LISTED", QDate(2026, 3, 1)},
                {"SOLD", QDate(2026, 3, 31)}, {"SALE", money(455000)}, {"BED", "4+"}, {"BATH", "2"}, {"POOL", true},
                {"HOMEOPENFROM", QTime(14, 30)}, {"ABSENT", true}, {"RENTWEEK", money(550)}});
        // An imported appraisal keeps its time of day.
        f.exec("UPDATE property SET \"APPRAISED ON\" = '2026-02-10 14:30:00' WHERE ID = 10");
        row("name",
            {{"NAMEID", 100}, {"ID", 10}, {"NAME 1", "SMITH, JOHN"}, {"HOME", "08 9111 1111"},
                {"RESPONSIBLEREPID", 2}});
        row("mailaddr",
            {{"NAMEID", 100}, {"FULLNAMES", "The Manager"}, {"DEAR", "Sir/Madam"}, {"CAREOF", "nil"},
                {"ADDRESS", "PO BOX 12"}, {"SUBURB", "WEMBLEY"}});
        row("name", {{"NAMEID", 200}, {"NAME 1", "BROWN, ANN"}, {"MOBILE", "0422 000 111"}});
        row("mailaddr",
            {{"NAMEID", 200}, {"FULLNAMES", "Ms A Brown"}, {"DEAR", "Ann"}, {"ADDRESS", "5 HILL RD"},
                {"SUBURB", "SUBIACO"}});
        row("agency",
            {{"ID", 10}, {"AGENTID", 5}, {"REPID", 1}, {"SELLREPID", 3}, {"APPRAISEDBY1", 1},
                {"INSPECTION", "By appointment"}});
        row("sett",
            {{"ID", 10}, {"SETTLEMENT", QDate(2026, 6, 15)}, {"VENREP", 1}, {"PURREP1", 1}, {"PURREP", 2},
                {"REP1G", money(1000)}, {"REP1", money(800)}, {"REP2G", money(500)}, {"REP2", money(400)},
                {"REP4G", money(300)}, {"REP4", money(200)}, {"INITIAL DEPOSIT", money(5000)},
                {"DEPOSIT", money(20000)}, {"GROSS SELLING", money(12000)}, {"GST", money(1200)},
                {"OPTBALANCE", money(3000)}, {"VENDOR SET AGENT", 7}});
        row("setagent", {{"AGENTID", 7}, {"AGENT", "LAW & CO"}, {"ADDRESS", "2 MAIN ST"}, {"CONTACT", "Mr Law"}});
        // Memos typed in the window keep LF alone; only the advertisement's text keeps its lines.
        row("notes",
            {{"ID", 10}, {"PROPERTY NOTES", "Tom's 3-bed & 2-bath, $450,000!"},
                {"ACTIVITY NOTES", "Called\nOffer made"}});
        row("admin", {{"ID", 10}, {"WINCARD TITLE", "SUNNY\r\nSIDE"}});
        row("adverts", {{"ID", 10}, {"HEADER", "Big \"family\"\nhome"}, {"TEXT", "Line one\r\nLine two"}});
        row("housepic", {{"ID", 10}, {"NAME", "P:\\IMAGES\\10a.jpg"}, {"NAME1", "P:\\IMAGES\\gone.jpg"}});
        row("activity", {{"ID", 10}, {"NAMEID", 100}, {"SOURCE", "Seller"}});
        row("farm", {{"ID", 10}, {"SHEEP", true}, {"PIGS", true}, {"LIVENOTES", "Merino ewes\r\nand rams"}});
        row("purchist",
            {{"HISTORYID", 1}, {"NAMEID", 100}, {"PROPERTY", "4 Oak Way"}, {"AMOUNT", money(300000)},
                {"BOUGHT", QDate(2015, 7, 1)}});
        touch(f.root.path(QStringLiteral("images/staff/jane.jpg")));
        touch(f.root.path(QStringLiteral("images/10a.jpg")));
    }

    MergeSettings settings() const
    {
        MergeSettings s;
        s.ProgramDir = f.session.ProgramDir;
        s.NetDrive = f.session.NetDrive;
        s.ImagesDir = f.session.ImagesDir;
        s.today = QDate(2026, 5, 29);
        return s;
    }

    static QString value(const DataFile& file, const QString& column, int record = 0)
    {
        return test::fieldOf(file, column, record);
    }
};

} // namespace

TEST_F(RecordFixture, mergeRecordHoldsEveryColumnAsItsTableSays)
{
    StandardMergeRecord record(f.db(), settings());
    DataFile file = record.header({QStringLiteral("ID")});
    record.append(file, {10, 100}, {QStringLiteral("10")});

    // 209 fixed names, a pair for each representative of the branch, the six closing names, the extra.
    const QStringList& names = file.table.columns;
    ASSERT_EQ(names.size(), 209 + 4 + 6 + 1);
    EXPECT_EQ(names.at(0), u"Ref#1");
    EXPECT_EQ(names.at(208), u"Image 20");
    EXPECT_EQ(names.mid(209, 4), QStringList({"Jane_Gross_comm", "Jane_Net_comm", "Mary_Gross_comm", "Mary_Net_comm"}));
    EXPECT_EQ(
        names.mid(213), QStringList({"Rental value", "Weekly", "Two weekly", "Monthly", "Abs owner", "Blank", "ID"}));
    ASSERT_EQ(file.table.records.size(), 1);
    ASSERT_EQ(file.table.records.at(0).size(), names.size());
    EXPECT_EQ(file.quoted.count(true), 6);

    const QList<std::pair<const char*, QString>> expected = {
        {"Name", "The Manager"},
        {"Company", "Smith, John"},
        {"Careof", ""},
        {"Mail_Address", "Po Box 12"},
        {"Property", "3/12 Smith Street Wembley 6014"},
        {"Listing price", "From $ 450,000"},
        {"Current price", "From $ 450,000"},
        {"Listing date", "01 March 2026"},
        {"Days on Market", "30"},
        {"Low price abreviated", "$ 450,"},
        {"List price upper limit", ""},
        {"Price", "$ 455,000"},
        {"Home open from", "2:30 PM"},
        {"Bed", ""},
        {"Bath", "2"},
        {"Pool", "Pool"},
        {"Family", ""},
        {"Inspection arrangments", "By appointment"},
        {"Property overview", "Toms 3-bed  2-bath, $450,000"},
        {"Activity notes", "Called Offer made"},
        {"Property description header", "Sunny side"},
        {"Ad header", "Big \"family\" home"},
        {"Ad text", "Line one\r\nLine two"},
        {"Ad publication date", ""},
        {"Property address", "3/12 Smith Street"},
        {"Property suburb", "Wembley 6014"},
        {"Property suburb (no postcode)", "WEMBLEY "},
        {"Settlement date", "15 June 2026"},
        {"Owner#1", "SMITH, JOHN"},
        {"Our company name", "Kestrel Property"},
        {"List_Agent", "Harbour Agents"},
        {"L_Address", "1 Quay St"},
        {"L_Suburb", "FREMANTLE"},
        {"List agent Email", "sales@harbour.example"},
        {"L_Rep", "Jane Citizen"},
        {"L_mobile", "0411 222 333"},
        {"List Rep Image", f.root.path(QStringLiteral("images/staff/jane.jpg"))},
        {"Selling_Agent", ""},
        {"S_Rep", "Bob Seller"},
        {"Total_Deposit", "$ 25,000.00"},
        {"Deposit_less_com", "$ 13,000.00"},
        {"GrossComm_PlusGst_less_deposit", "-$ 11,800.00"},
        {"Option_Initial_Fee", ""},
        {"Option_Total_fee_amount", "$ 3,000.00"},
        {"Base fee", "$ 1,500"},
        {"Base rate", "3"},
        {"Sucess fee", "$ 9,100"},
        {"Gross_com", "$ 12,000.00"},
        {"Gross_com_Plus_GST", "$ 13,200.00"},
        {"Gross_com_Minus_GST", "$ 10,800.00"},
        {"V_Sett_agent", "LAW & CO"},
        {"V_Sett_address", "2 Main St"},
        {"V_Sett_sal", "Mr Law"},
        {"P_Sett_agent", ""},
        {"Purchaser#1", "BROWN, ANN"},
        {"Purchaser_name", "Ms A Brown"},
        {"P_address", "5 Hill Rd"},
        {"P_Mobile", "0422 000 111"},
        {"Appras Rep1", "Jane Citizen"},
        {"Appras Rep2", ""},
        {"Appraised on", "10 February 2026 2:30 PM"},
        {"Rep Responsible", "Mary"},
        {"Image 1", f.root.path(QStringLiteral("images/10a.jpg"))},
        {"Image 2", ""},
        // Jane holds VENREP and PURREP1: REP1G + REP2G and REP1 + REP2.
        {"Jane_Gross_comm", "$ 1,500"},
        {"Jane_Net_comm", "$ 1,200"},
        {"Mary_Gross_comm", "$ 300"},
        {"Weekly", "$ 550.00"},
        {"Abs owner", "YES"},
        {"Blank", "Blank"},
        {"ID", "10"},
    };
    for (const auto& [column, want] : expected)
        EXPECT_EQ(value(file, QString::fromLatin1(column)), want) << column;
    // Two columns are named "Fax": the owner's, then the working branch's.
    EXPECT_EQ(names.at(80), u"Fax");
    EXPECT_EQ(names.at(89), u"Fax");
    EXPECT_EQ(file.table.records.at(0).at(89), u"08 9430 1101");
}

TEST_F(RecordFixture, recordsOfThinDataAreCompleteAndKeepTheirColumns)
{
    // A representative of another branch takes no column; a person without a property gives empty fields.
    f.exec("UPDATE property SET PRICELOW = NULL, PRICEHIGH = 500000 WHERE ID = 10");
    MergeSettings s = settings();
    s.CurrentBranch = 7;
    StandardMergeRecord record(f.db(), s);
    DataFile file = record.header();
    EXPECT_EQ(file.table.columns.at(209), u"Rental value");
    record.append(file, {10, 100});
    record.append(file, {-1, 999});
    ASSERT_EQ(file.table.records.size(), 2);
    for (const QStringList& r : file.table.records)
        EXPECT_EQ(r.size(), 215);
    // Only the upper limit set: both prices are empty and later columns stay in place.
    EXPECT_EQ(value(file, QStringLiteral("Listing price")), QString());
    EXPECT_EQ(value(file, QStringLiteral("Current price")), QString());
    EXPECT_EQ(value(file, QStringLiteral("Listing date")), u"01 March 2026");
    // Nothing to read: only the fields that are always written hold anything. A property without its own fee
    // row has no fees, as the window's fee scale follows the property: the agency's scale only seeds new rows.
    QStringList filled;
    for (int i = 0; i < file.table.columns.size(); ++i)
        if (!file.table.records.at(1).at(i).isEmpty())
            filled << file.table.columns.at(i) + u'=' + file.table.records.at(1).at(i);
    EXPECT_EQ(filled,
        QStringList({"Property=  ", "Days on Market=0", "Property address= ", "Our company name=Kestrel Property",
            "Company phone=08 9430 1100", "Agency=Kestrel Property", "Phone=08 9430 1100", "Total_Deposit=$ 0.00",
            "Deposit_less_com=$ 0.00", "GrossComm_PlusGst_less_deposit=$ 0.00", "Option_Total_fee_amount=$ 0.00",
            "Abs owner=No", "Blank=Blank"}));
}

TEST_F(RecordFixture, pricesFollowTheirLimits)
{
    struct Case {
        Value low, high, list;
        QString price, abbreviated;
    };
    const QList<Case> cases = {
        {money(450000), money(500000), money(1), "$ 450,000 - $ 500,000", "$ 450,"},
        {money(450000), {}, money(1), "From $ 450,000", "$ 450,"},
        {{}, money(500000), money(1), "", ""},
        {{}, {}, money(475000), "$ 475,000", ""},
        {{}, {}, {}, "", ""},
        {money(950), {}, {}, "From $ 950", ""},
    };
    StandardMergeRecord record(f.db(), settings());
    ReportRecord report(f.db(), settings());
    for (const Case& c : cases) {
        f.exec("UPDATE property SET PRICELOW = ?, PRICEHIGH = ?, LIST = ? WHERE ID = 10",
            {c.low.isNull() ? Value() : Value(c.low.toMoney().toDouble()),
                c.high.isNull() ? Value() : Value(c.high.toMoney().toDouble()),
                c.list.isNull() ? Value() : Value(c.list.toMoney().toDouble())});
        DataFile file = record.header();
        record.append(file, {10, 100});
        EXPECT_EQ(value(file, QStringLiteral("Listing price")), c.price) << c.price.toStdString();
        EXPECT_EQ(value(file, QStringLiteral("Low price abreviated")), c.abbreviated) << c.price.toStdString();
        DataFile rep = report.header();
        report.append(rep, {10, 100});
        EXPECT_EQ(value(rep, QStringLiteral("Listing Price")), c.price);
    }
}

TEST_F(RecordFixture, reportRecordHoldsItsOwnForms)
{
    row("buyer", {{"NAMEID", 100}, {"BUDGETLOW", money(400000)}, {"SUBURBS", "WEMBLEY\r\nFLOREAT"}});
    row("purchist",
        {{"HISTORYID", 2}, {"NAMEID", 100}, {"PROPERTY", "9 Elm St"}, {"AMOUNT PAYED", money(250000)},
            {"BOUGHT", QDate(2010, 1, 4)}});
    ReportRecord report(f.db(), settings());
    const QStringList activity {
        "Activity date", "Activity type", "Activity attendees", "Activity rep", "Activity comments"};
    DataFile file = report.header(activity);
    ASSERT_EQ(file.table.columns.size(), 211 + 5);
    EXPECT_EQ(file.table.columns.at(210), u"Blank");
    EXPECT_EQ(file.quoted.count(true), 10);
    report.append(file, {10, 100}, {"29/05/2026", "Home open", "3", "Jane", "Busy"});
    const QList<std::pair<const char*, QString>> expected = {
        {"Owner(s)", "The Manager"},
        {"No Mail", "False"},
        {"Listing Date", "01/03/2026"},
        {"Days on market", "30"},
        {"Price Range", "From $ 450,000"},
        {"Listing Agent", "Harbour Agents"},
        {"Listing Rep Email", "jane@kestrel.example"},
        {"Listing Rep2", ""},
        {"Selling Agent", ""},
        {"Selling Rep Phone", "08 9335 0002"},
        {"Deposit Amount", "$ 25,000"},
        {"Total Deposit", "$ 25,000.00"},
        {"Gross commission", "$ 12,000.00"},
        {"Conjunction Commission", "$ 0.00"},
        {"Vendor Settlement Agent", "LAW & CO"},
        {"Vendor Settlement Agent Address", "2 Main St"},
        {"Purchasers Settlement Agent", ""},
        {"Purchaser", "Ms A Brown"},
        {"Unit Number", "         3"},
        {"Street Number", "        12"},
        {"Property Address Combined", "3/12 Smith Street"},
        {"Property address", "3/12 Smith Street Wembley 6014"},
        {"Budget", "400000-0"},
        {"Leasing budget", "0-0"},
        {"Prefered suburb", "WEMBLEY FLOREAT"},
        {"Investment history", "  4 Oak Way (Sale :$ 300,000 01/07/2015)  9 Elm St (Purchase :$ 250,000 04/01/2010)"},
        {"Overview Notes", "Toms 3-bed  2-bath, $450,000"},
        {"Activity Notes", "Called Offer made"},
        {"Description header", "Sunny side"},
        {"Appraised on", "10/02/2026"},
        {"Appras Rep1 Phone", "08 9430 1102"},
        {"Rep Responsible Phone", "08 9430 1103"},
        {"Image 1", f.root.path(QStringLiteral("images/10a.jpg"))},
        {"List Rep Image", f.root.path(QStringLiteral("images/staff/jane.jpg"))},
        {"Responsible Rep Image", ""},
        {"Grazing", "Sheep  Pigs"},
        {"Livestock", "Merino ewes and rams"},
        {"Weekly", "$ 550.00"},
        {"Blank", "Blank"},
        {"Activity comments", "Busy"},
    };
    for (const auto& [column, want] : expected)
        EXPECT_EQ(value(file, QString::fromLatin1(column)), want) << column;
}
