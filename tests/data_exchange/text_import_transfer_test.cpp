// What a line of a text import writes: the listing and sale dates against the stored sale, the owner's names,
// the settlement with its change of owner, the agencies and representatives, and the plan's diary tasks.
#include "data_exchange/feeds/feed_run.h"
#include "text_import_fixture.h"

namespace q::test {
namespace {

using data_exchange::FeedRun;

struct TextImportTransfer : TextImportFixture {
    TextImportTransfer()
    {
        property(10, 100, "12", "SMITH STREET");
        person(100, 10, "OLD, OWNER");
        exec("INSERT INTO mailaddr (NAMEID, FULLNAMES, ADDRESS, SUBURB) VALUES (100, 'Mr O Old', '12 Smith Street', "
             "'KARRINYUP')");
    }
    Value prop(const QString& f) { return field("property", f, "ID = 10"); }
    static Value day(const char* iso)
    {
        return iso ? Value(QDate::fromString(QString::fromLatin1(iso), Qt::ISODate)) : Value();
    }
    void sale(const char* sold, int price)
    {
        exec("UPDATE property SET SOLD = ?, SALE = ? WHERE ID = 10", {day(sold), Money::whole(price)});
    }
};

TEST_F(TextImportTransfer, TheListingDateWeighsTheStoredSaleAndListing)
{
    struct Case {
        const char* what;
        const char *sold, *listed, *reduced;
        QByteArray line; // listing date, list price, date of last price alteration, asking price
        const char *LISTED, *REDUCED, *SOLD, *SOLD1;
        int LIST, REDUCTION;
    } cases[] = {
        {"no sale", nullptr, nullptr, nullptr, "1/06/2008,400000,,", "2008-06-01", "2008-06-01", nullptr, nullptr,
            400000, 400000},
        {"a month after the sale: the listing before it", "2008-05-01", nullptr, nullptr, "1/06/2008,400000,,",
            "2008-04-30", "2008-04-30", "2008-05-01", nullptr, 400000, 400000},
        {"long after the sale: relisted, the sale kept in the history", "2008-01-01", nullptr, nullptr,
            "1/06/2008,400000,,", "2008-06-01", "2008-06-01", nullptr, "2008-01-01", 400000, 400000},
        {"before the sale, not listed", "2008-06-30", nullptr, nullptr, "1/06/2008,400000,,", "2008-06-01",
            "2008-06-01", "2008-06-30", nullptr, 400000, 400000},
        {"before the sale, listed, within 90 days of the last price", "2008-06-30", "2008-05-01", "2008-05-20",
            "1/06/2008,400000,,", "2008-05-01", "2008-06-01", "2008-06-30", nullptr, 0, 400000},
        {"a price alteration of its own", nullptr, nullptr, nullptr, "1/06/2008,400000,15/06/2008,380000", "2008-06-01",
            "2008-06-15", nullptr, nullptr, 400000, 380000},
    };
    columns({{1, "No"}, {2, "Street"}, {3, "Suburb"}, {42, "Listed"}, {38, "List"}, {45, "Reduced"}, {44, "Asking"}});
    for (const Case& c : cases) {
        exec("UPDATE property SET SOLD = ?, SALE = ?, LISTED = ?, REDUCED = ?, LIST = NULL, REDUCTION = NULL, SOLD1 "
             "= NULL, SALE1 = NULL WHERE ID = 10",
            {day(c.sold), c.sold ? Value(Money::whole(350000)) : Value(), day(c.listed), day(c.reduced)});
        const FeedRun r = import({"12,SMITH ST,KARRINYUP," + c.line});
        ASSERT_TRUE(r.ok()) << c.what << r.summary().toStdString();
        EXPECT_EQ(prop("LISTED"), day(c.LISTED)) << c.what;
        EXPECT_EQ(prop("REDUCED"), day(c.REDUCED)) << c.what;
        EXPECT_EQ(prop("SOLD"), day(c.SOLD)) << c.what;
        EXPECT_EQ(prop("SOLD1"), day(c.SOLD1)) << c.what;
        EXPECT_EQ(prop("SALE").isNull(), c.SOLD == nullptr) << c.what;
        if (c.SOLD1) {
            EXPECT_EQ(prop("SALE1").toMoney(), Money::whole(350000)) << c.what;
        }
        EXPECT_EQ(prop("LIST").toMoney(), Money::whole(c.LIST)) << c.what;
        EXPECT_EQ(prop("REDUCTION").toMoney(), Money::whole(c.REDUCTION)) << c.what;
        EXPECT_EQ(text("property", "CLASS", "ID = 10"), "EXCLUSIVE") << c.what;
    }
}

TEST_F(TextImportTransfer, TheRelistFormatGivesTheDescriptionItsFiveColumnsAndTheCommentsTwo)
{
    settings.dateFormat = data_exchange::RelistFormat;
    // The columns after the description's and the comments' own feed no field (107 to 150 are read by nothing).
    columns({{1, "No"}, {2, "Street"}, {3, "Suburb"}, {68, "Description"}, {107, "D2"}, {108, "D3"}, {109, "D4"},
        {110, "D5"}, {32, "Comments"}, {111, "C2"}, {85, "Appraised"}});
    ASSERT_TRUE(import({"12,SMITH ST,KARRINYUP,ONE,TWO,THREE,FOUR,FIVE,CALL,LATE,990512"}).ok());
    EXPECT_EQ(text("admin", "PROPDES", "ID = 10"), "ONE\r\nTWO\r\nTHREE\r\nFOUR\r\nFIVE");
    EXPECT_EQ(text("notes", "PROPERTY NOTES", "ID = 10"), "ONE\r\nTWO\r\nTHREE\r\nFOUR\r\nFIVE");
    EXPECT_EQ(text("personal", "NOTES", "NAMEID = 100"), "CALL\r\nLATE");
    EXPECT_EQ(prop("APPRAISED ON"), day("1999-05-12"));
}

TEST_F(TextImportTransfer, ANewerSaleKeepsTheStoredOneUnlessTheLineBringsItsOwnHistory)
{
    columns({{1, "No"}, {2, "Street"}, {3, "Suburb"}, {48, "Price"}, {49, "Sold on"}, {92, "Past"}, {93, "Past date"},
        {50, "Sold"}});
    sale("2007-01-10", 400000);
    ASSERT_TRUE(import({"12,SMITH ST,KARRINYUP,450000,1/06/2008,,,"}).ok());
    EXPECT_EQ(prop("SOLD"), day("2008-06-01"));
    EXPECT_EQ(prop("SALE").toMoney(), Money::whole(450000));
    EXPECT_EQ(prop("SOLD1"), day("2007-01-10"));
    EXPECT_EQ(prop("SALE1").toMoney(), Money::whole(400000));

    // Within 90 days of the stored sale it is the same sale.
    ASSERT_TRUE(import({"12,SMITH ST,KARRINYUP,460000,20/06/2008,,,"}).ok());
    EXPECT_EQ(prop("SALE").toMoney(), Money::whole(450000));

    exec("UPDATE property SET SOLD1 = NULL, SALE1 = NULL WHERE ID = 10");
    sale("2007-01-10", 400000);
    ASSERT_TRUE(import({"12,SMITH ST,KARRINYUP,450000,1/06/2008,300000,1/01/1999,"}).ok());
    EXPECT_EQ(prop("SOLD1"), day("1999-01-01"));
    EXPECT_EQ(prop("SALE1").toMoney(), Money::whole(300000));

    // A history date without its price writes no history: the stored sale still moves into it.
    exec("UPDATE property SET SOLD1 = NULL, SALE1 = NULL WHERE ID = 10");
    sale("2007-01-10", 400000);
    ASSERT_TRUE(import({"12,SMITH ST,KARRINYUP,450000,1/06/2008,,1/01/1999,"}).ok());
    EXPECT_EQ(prop("SOLD"), day("2008-06-01"));
    EXPECT_EQ(prop("SOLD1"), day("2007-01-10"));
    EXPECT_EQ(prop("SALE1").toMoney(), Money::whole(400000));

    // "Sold" dates a sale that has none and leaves the price alone; "No" or any other answer leaves the sale.
    exec("UPDATE property SET SOLD = NULL, SALE = 123 WHERE ID = 10");
    ASSERT_TRUE(import({"12,SMITH ST,KARRINYUP,,,,,NO"}).ok());
    EXPECT_TRUE(prop("SOLD").isNull());
    ASSERT_TRUE(import({"12,SMITH ST,KARRINYUP,,,,,yes"}).ok());
    EXPECT_EQ(prop("SOLD"), day("2008-07-01"));
    EXPECT_EQ(prop("SALE").toMoney(), Money::whole(123));
    exec("UPDATE property SET SOLD = NULL WHERE ID = 10");
    const FeedRun r = import({"12,SMITH ST,KARRINYUP,,,300000,,450000"});
    ASSERT_TRUE(r.ok()) << r.summary().toStdString();
    EXPECT_EQ(r.applied, 1);
    EXPECT_TRUE(prop("SOLD").isNull());
    EXPECT_EQ(prop("SALE").toMoney(), Money::whole(123));
    EXPECT_EQ(prop("SALE1").toMoney(), Money::whole(300000));
}

TEST_F(TextImportTransfer, TheNameColumnsGiveTheOwnersNameLines)
{
    struct Case {
        QByteArray line; // surname 1, first 1, middle 1, surname 2, first 2, company, titled surname, first names
        QString name1, name2;
    } cases[] = {
        {"SMITH,JOHN,PAUL,SMITH,JANE,,,", "SMITH, JOHN PAUL", "SMITH, JANE"},
        {",ANN,,,,,MRS JONES,", "JONES, ANN", ""},
        {",,,,,,MR & MRS HILL,BILL & RONDA", "HILL, BILL", "HILL, RONDA"},
        {",,,,,,MR WILLIAMS,", "WILLIAMS", ""},
        {",,,,,,Miss Lee,", "LEE", ""},
        {",,,,,,HILL,", "HILL", ""},
        {"BROWN,,,,,,,JOHN", "BROWN, JOHN", ""},
        // The first names of the line before do not carry over.
        {"GREEN,MARY,,,,,,", "GREEN, MARY", ""},
        {"SMITH,,,,,ACME PTY LTD,,", "SMITH", "ACME PTY LTD"},
        {",,,,,ACME PTY LTD,,", "ACME PTY LTD", ""},
    };
    columns({{1, "No"}, {2, "Street"}, {3, "Suburb"}, {5, "Surname"}, {6, "First"}, {7, "Middle"}, {8, "Surname 2"},
        {9, "First 2"}, {11, "Company"}, {12, "Titled"}, {13, "First names"}});
    QList<QByteArray> lines;
    int number = 100;
    for (const Case& c : cases)
        lines.append(QByteArray::number(++number) + ",HAY ST,PERTH," + c.line);
    ASSERT_TRUE(import(lines).ok());
    number = 100;
    for (const Case& c : cases) {
        const Value owner = field("property", "NAMEID", "NUMBER = ?", {QString::number(++number).rightJustified(10)});
        EXPECT_EQ(text("name", "NAME 1", "NAMEID = " + owner.toText()), c.name1) << c.line.constData();
        EXPECT_EQ(text("name", "NAME 2", "NAMEID = " + owner.toText()), c.name2) << c.line.constData();
    }
    // Each new property's person is its owner: no blank person is left over.
    EXPECT_EQ(count("name"), 1 + static_cast<qint64>(std::size(cases)));
    EXPECT_EQ(text("mailaddr", "FULLNAMES", "NAMEID = (SELECT NAMEID FROM property WHERE NUMBER = '       101')"),
        "Mr And Mrs J Smith"); // proper-cased, as the mailing names always were
}

TEST_F(TextImportTransfer, TheMailingAddressTellsAnAbsentOwnerUnlessTheAbsenteeColumnSays)
{
    struct Case {
        QByteArray line; // mailing address, absentee
        bool absent;
    } cases[] = {
        {"12 Smith Street,", false},
        {"PO Box 7,", true},
        {",", true},
        {"PO Box 7,FALSE", false},
        {"12 Smith Street,YES", true},
    };
    columns({{1, "No"}, {2, "Street"}, {3, "Suburb"}, {5, "Surname"}, {6, "First"}, {16, "Mail"}, {89, "Absentee"}});
    for (const Case& c : cases) {
        ASSERT_TRUE(import({"12,SMITH ST,KARRINYUP,OLD,OWNER," + c.line}).ok());
        EXPECT_EQ(prop("ABSENT").toBool(), c.absent) << c.line.constData();
    }
    EXPECT_EQ(text("mailaddr", "ADDRESS", "NAMEID = 100"), "12 Smith Street");
}

TEST_F(TextImportTransfer, YesNoColumnsTakeYAndYesAndNAndNo)
{
    struct Case {
        QByteArray line; // Christmas list, section 32, purchaser to occupy
        const char* source;
        bool section32;
        bool occupier;
    } cases[] = {
        {"NO,N,NO", nullptr, false, false},
        {"Y,YES,YES", ",Xmas", true, true},
        {"YES,MAYBE,N", ",Xmas,Xmas", true, true}, // "MAYBE" leaves section 32 as it was
        {",,", ",Xmas,Xmas", false, true},
    };
    columns({{1, "No"}, {2, "Street"}, {3, "Suburb"}, {52, "Settles"}, {26, "Xmas"}, {53, "S32"}, {67, "Occupy"}});
    for (const Case& c : cases) {
        ASSERT_TRUE(import({"12,SMITH ST,KARRINYUP,1/09/2008," + c.line}).ok()) << c.line.constData();
        EXPECT_EQ(field("activity", "SOURCE", "ID = 10"), c.source ? Value(QString::fromLatin1(c.source)) : Value())
            << c.line.constData();
        EXPECT_EQ(field("sett", "SECTION 32", "ID = 10").toBool(), c.section32) << c.line.constData();
        EXPECT_EQ(field("sett", "OCCUPIER", "ID = 10").toBool(), c.occupier) << c.line.constData();
    }
}

TEST_F(TextImportTransfer, ASettlementMakesThePurchaserTheOwnerOnceItsDayHasPassed)
{
    property(20, 100, "7", "OTHER ROAD", "PERTH");
    exec("INSERT INTO activity (ID, NAMEID, SOURCE) VALUES (10, 100, 'Seller')");
    exec("UPDATE property SET SOLD = '2008-05-01', SALE = 500000 WHERE ID = 10");
    columns({{1, "No"}, {2, "Street"}, {3, "Suburb"}, {52, "Settles"}, {60, "Purchaser"}, {61, "Address"}, {64, "Home"},
        {66, "Settled"}, {5, "Surname"}, {6, "First"}});

    // Not yet: the purchaser is recorded, the owner stays.
    ASSERT_TRUE(import({"12,SMITH ST,KARRINYUP,1/08/2008,NEW BUYER,3 High St,9000 1234,NO,OLD,OWNER"}).ok());
    const Value buyer = prop("PURID");
    ASSERT_FALSE(buyer.isNull());
    EXPECT_EQ(prop("NAMEID").toInteger(), 100);
    EXPECT_EQ(text("purchase", "NAME", "ID = 10"), "NEW BUYER");
    EXPECT_EQ(text("mailaddr", "ADDRESS", "NAMEID = " + buyer.toText()), "3 High St");
    EXPECT_EQ(count("purchist"), 0);

    // Past its day: the purchaser owns it, the seller moves to his other property with his contact record, and
    // the seller's names on the line do not put him back.
    clock.set(QDateTime(QDate(2008, 8, 5), QTime(9, 0)));
    ASSERT_TRUE(import({"12,SMITH ST,KARRINYUP,1/08/2008,NEW BUYER,3 High St,9000 1234,YES,OLD,OWNER"}).ok());
    EXPECT_EQ(prop("PURID"), buyer); // the same person again
    EXPECT_EQ(prop("NAMEID"), buyer);
    EXPECT_EQ(field("name", "ID", "NAMEID = " + buyer.toText()).toInteger(), 10);
    EXPECT_EQ(field("name", "ID", "NAMEID = 100").toInteger(), 20);
    EXPECT_EQ(text("mailaddr", "ADDRESS", "NAMEID = 100"), "7 OTHER ROAD");
    EXPECT_EQ(text("activity", "SOURCE", "ID = 20"), "OLDV,Seller");
    EXPECT_EQ(text("activity", "SOURCE", "ID = 10"), "OLDV");
    EXPECT_TRUE(field("sett", "SETTDONE", "ID = 10").toBool());
    ASSERT_EQ(count("purchist"), 2);
    EXPECT_EQ(field("purchist", "AMOUNT PAYED", "NAMEID = " + buyer.toText()).toMoney(), Money::whole(500000));
    EXPECT_EQ(field("purchist", "AMOUNT", "NAMEID = 100").toMoney(), Money::whole(500000));
    EXPECT_EQ(text("purchist", "PROPERTY", "NAMEID = 100"), "12 SMITH STREET");
    const qint64 people = count("name");

    // The same file again changes no owner and adds no history.
    ASSERT_TRUE(import({"12,SMITH ST,KARRINYUP,1/08/2008,NEW BUYER,3 High St,9000 1234,YES,OLD,OWNER"}).ok());
    EXPECT_EQ(prop("NAMEID"), buyer);
    EXPECT_EQ(count("purchist"), 2);
    EXPECT_EQ(count("name"), people);
}

TEST_F(TextImportTransfer, ASellerWithNoOtherPropertyMovesToAPlaceholderAndNoPurchaserNameChangesNoOwner)
{
    clock.set(QDateTime(QDate(2008, 8, 5), QTime(9, 0)));
    exec("INSERT INTO notes (ID, \"PROPERTY NOTES\") VALUES (10, 'Old notes')");
    exec("INSERT INTO activity (ID, NAMEID, SOURCE) VALUES (10, 100, 'Seller')");
    columns({{1, "No"}, {2, "Street"}, {3, "Suburb"}, {52, "Settles"}, {60, "Purchaser"}});

    ASSERT_TRUE(import({"12,SMITH ST,KARRINYUP,1/08/2008,"}).ok());
    EXPECT_EQ(prop("NAMEID").toInteger(), 100);
    EXPECT_TRUE(prop("PURID").isNull());
    EXPECT_EQ(count("name"), 1);

    ASSERT_TRUE(import({"12,SMITH ST,KARRINYUP,1/08/2008,NEW BUYER"}).ok());
    const Value placeholder = field("property", "ID", "NAMEID = 100");
    ASSERT_FALSE(placeholder.isNull());
    const QString where = "ID = " + placeholder.toText();
    EXPECT_EQ(text("property", "STREET", where), "Current address unknown");
    EXPECT_EQ(text("notes", "PROPERTY NOTES", where), "Old notes");
    EXPECT_EQ(text("activity", "SOURCE", where), "OLDV,Seller");
    EXPECT_EQ(text("mailaddr", "ADDRESS", "NAMEID = 100"), "Current address unknown");
    EXPECT_EQ(field("name", "ID", "NAMEID = 100"), placeholder);
}

TEST_F(TextImportTransfer, AfterASettlementTheLineWorksOnThePurchaserAndFilesNoOneForTheSellersNames)
{
    clock.set(QDateTime(QDate(2008, 8, 5), QTime(9, 0)));
    columns({{1, "No"}, {2, "Street"}, {3, "Suburb"}, {52, "Settles"}, {60, "Purchaser"}, {5, "Surname"}, {6, "First"},
        {30, "Budget"}, {32, "Comments"}});
    struct Case {
        const char* what;
        QByteArray line;
        const char* address; // where the property is, "ID = 10" for the one on file
        qint64 people; // rows of `name` afterwards: the owner on file, his placeholder's none, and the purchasers
    } cases[] = {
        {"a new property whose line names no owner", "5,NEW ST,KARRINYUP,1/08/2008,FIRST BUYER,,,350000,CALL HIM",
            "ID <> 10", 2},
        {"a new property with its seller named", "9,NEW ST,KARRINYUP,1/08/2008,SECOND BUYER,BROWN,ANN,350000,CALL HIM",
            "NUMBER LIKE '%9'", 3},
        {"the property on file, sold by someone else than its owner",
            "12,SMITH ST,KARRINYUP,1/08/2008,THIRD BUYER,SMITH,JOHN,350000,CALL HIM", "ID = 10", 4},
    };
    for (const Case& c : cases) {
        const FeedRun r = import({c.line});
        ASSERT_TRUE(r.ok()) << c.what << r.summary().toStdString();
        const Value id = field("property", "ID", QString::fromLatin1(c.address));
        ASSERT_FALSE(id.isNull()) << c.what;
        const Value buyer = field("property", "PURID", "ID = ?", {id});
        EXPECT_EQ(field("property", "NAMEID", "ID = ?", {id}), buyer) << c.what;
        EXPECT_EQ(field("name", "ID", "NAMEID = ?", {buyer}), id) << c.what;
        // The rest of the line is the purchaser's.
        EXPECT_EQ(field("buyer", "BUDGET", "NAMEID = ?", {buyer}).toMoney(), Money::whole(350000)) << c.what;
        EXPECT_EQ(text("personal", "NOTES", "NAMEID = " + buyer.toText()), "CALL HIM") << c.what;
        EXPECT_EQ(count("name"), c.people) << c.what;
        EXPECT_EQ(count("name", "\"NAME 1\" IS NULL OR \"NAME 1\" NOT LIKE '%BUYER'"), 1) << c.what;
    }
    // Nobody without a name was moved or given a history; the owner on file was.
    EXPECT_EQ(count("property", "STREET = 'Current address unknown'"), 1);
    EXPECT_EQ(field("property", "NAMEID", "STREET = 'Current address unknown'").toInteger(), 100);
    EXPECT_EQ(count("purchist"), 2);
    EXPECT_EQ(count("purchist", "NAMEID = 100"), 1);
}

TEST_F(TextImportTransfer, AgenciesAndRepresentativesAreFoundOrAddedWhereTheyBelong)
{
    session.CurrentBranch = 2;
    exec("INSERT INTO agents (AGENTID, AGENT) VALUES (0, 'OWN REALTY'), (2, 'OWN REALTY NORTH')");
    exec("INSERT INTO reps (REPID, AGENTID, REP) VALUES (1, 0, 'JO BLOGGS'), (2, 2, 'Jo Bloggs')");
    columns({{1, "No"}, {2, "Street"}, {3, "Suburb"}, {54, "Agency"}, {56, "Rep"}, {57, "Rep phone"}, {47, "Inspect"},
        {46, "Expires"}, {58, "Sold by"}, {59, "Selling rep"}, {88, "Appraiser"}, {5, "Surname"}, {33, "Responsible"}});
    ASSERT_TRUE(import({"12,SMITH ST,KARRINYUP,own realty,NEW LISTER,0400 111 222,SAT 10AM,1/09/2008,OTHER "
                        "REALTY,SAM SELLER,NEW APPRAISER,OLD,jo bloggs"})
                    .ok());
    const QString where = QStringLiteral("ID = 10");
    EXPECT_EQ(field("agency", "AGENTID", where).toInteger(), 0);
    const Value lister = field("agency", "REPID", where);
    EXPECT_EQ(field("reps", "AGENTID", "REPID = ?", {lister}).toInteger(), 0);
    EXPECT_EQ(text("reps", "PHONE", "REPID = " + lister.toText()), "0400 111 222");
    EXPECT_EQ(text("agency", "INSPECTION", where), "SAT 10AM");
    EXPECT_EQ(field("agency", "LISTING EXPIRE", where), day("2008-09-01"));
    // A new selling representative belongs to the selling agency.
    const Value seller = field("agency", "SELLAID", where);
    EXPECT_EQ(text("agents", "AGENT", "AGENTID = " + seller.toText()), "OTHER REALTY");
    EXPECT_EQ(field("reps", "AGENTID", "REPID = ?", {field("agency", "SELLREPID", where)}), seller);
    // The appraiser and the responsible representative are the working branch's.
    const Value appraiser = field("agency", "APPRAISEDBY1", where);
    EXPECT_EQ(text("reps", "REP", "REPID = " + appraiser.toText()), "NEW APPRAISER");
    EXPECT_EQ(field("reps", "AGENTID", "REPID = ?", {appraiser}).toInteger(), 2);
    EXPECT_EQ(field("name", "RESPONSIBLEREPID", "NAMEID = (SELECT NAMEID FROM property WHERE ID = 10)").toInteger(), 2);
}

TEST_F(TextImportTransfer, APlanWritesItsStepsFromTheLinesStartInTheLinesDateFormat)
{
    exec("INSERT INTO cycle (NAME, CONTACT, ACTION, ACTIVITY, LETTER) VALUES ('Vendor care', '1 DAY', 'PHONE', "
         "'Call', NULL), ('Vendor care', '1 WEEK', 'LETTER', 'Write', 'C:\\LETTERS\\thanks.doc'), ('Vendor care', "
         "'1 MONTH', 'VISIT', 'Visit', NULL), ('Other', '1 DAY', 'X', 'Other', NULL)");
    exec("UPDATE name SET HOME = '9444 0000' WHERE NAMEID = 100");
    settings.dateFormat = data_exchange::MmDdYyyy;
    columns({{1, "No"}, {2, "Street"}, {3, "Suburb"}, {100, "Plan"}, {101, "Starts"}, {33, "Rep"}});
    // Friday 27 June 2008, before today: the tasks are written all the same.
    ASSERT_TRUE(import({"12,SMITH ST,KARRINYUP,VENDOR CARE,06/27/2008,JO"}).ok());
    db::Statement st = db().prepare("SELECT THISDAY, ACTION, ACTIVITY, LETTER, PHONE, NAMEID, STARTDATE, ID, \"TASK "
                                    "OWNER\", PROJECT FROM task ORDER BY DID");
    struct Task {
        const char *day, *action, *activity, *letter;
    } expected[] = {
        {"2008-06-30", "PHONE", "JO Call  Mr O Old of 12 SMITH STREET", ""}, // Saturday moved to Monday
        {"2008-07-04", "LETTER", "JO Write  Mr O Old of 12 SMITH STREET", "thanks.doc"},
        {"2008-07-28", "VISIT", "JO Visit  Mr O Old of 12 SMITH STREET", ""}, // 27 July is a Sunday
    };
    for (const Task& t : expected) {
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.value(0, db::FieldType::Date), day(t.day));
        EXPECT_EQ(st.value(1).toText(), t.action);
        EXPECT_EQ(st.value(2).toText(), t.activity);
        EXPECT_EQ(st.value(3).toText(), t.letter);
        EXPECT_EQ(st.value(4).toText(), "9444 0000");
        EXPECT_EQ(st.value(5).toInteger(), 100);
        EXPECT_EQ(st.value(6, db::FieldType::Date), day("2008-06-27"));
        EXPECT_EQ(st.value(7).toInteger(), 10);
        EXPECT_TRUE(st.value(8).isNull());
        EXPECT_TRUE(st.value(9).isNull());
    }
    EXPECT_FALSE(st.step());
    st.reset();
    EXPECT_EQ(field("activity", "NEXT CONTACT", "ID = 10"), day("2008-06-30"));
    EXPECT_EQ(text("activity", "NEXT ACTIVITY", "ID = 10"), "PHONE");
    EXPECT_EQ(text("activity", "CYCLE DESCRIPTION", "ID = 10"), "VENDOR CARE");
}

} // namespace
} // namespace q::test
