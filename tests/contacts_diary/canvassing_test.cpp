// Telephone canvassing: the phone lists, the letter file, the call log, the appointment and the report on the
// tables, and the two commands with the canvassing window over the main window.
#include "contacts_diary/canvassing/canvassing.h"
#include "contacts_diary/canvassing/short_merge_record.h"
#include "contacts_diary/canvassing/telephone_window.h"
#include "diary_fixture.h"
#include "letters_fixture.h"
#include "platform/base/textfile.h"
#include "platform/db/query.h"
#include "platform/ui/grid.h"
#include "support/main_fixture.h"
#include "unnamed_widgets.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace q::contacts_diary {
namespace {

struct Canvassing : ::testing::Test {
    test::MainFixture f;
    db::Database& db = f.db();

    // A property with its owner, the owner's mailing address and a home phone.
    void owner(
        int id, const QString& street, const QString& suburb, const QString& mailNomail = "F", const Value& sold = {})
    {
        f.exec("INSERT INTO property (ID, NAMEID, NUMBER, STREET, SUBURB, SOLD) VALUES (?, ?, '        12', ?, ?, ?)",
            {id, id * 10, street, suburb, sold});
        f.exec("INSERT INTO name (NAMEID, ID, \"NAME 1\", HOME) VALUES (?, ?, ?, ?)",
            {id * 10, id, QString("OWNER, " + street), QString("9381 000%1").arg(id)});
        f.exec("INSERT INTO mailaddr (NAMEID, FULLNAMES, NOMAIL) VALUES (?, ?, ?)",
            {id * 10, QString("Owner of " + street), mailNomail});
    }
    QList<qint64> ids(const db::Select& st)
    {
        db::Query q(db);
        q.setStatement(st);
        q.open();
        QList<qint64> out;
        for (q.first(); !q.eof(); q.next())
            out << q.value("ID").toInteger();
        return out;
    }
};

TEST_F(Canvassing, AStreetListTakesTheTypedTextAsTextInEverySuburbChosen)
{
    owner(1, "king street", "WEMBLEY");
    owner(2, "KING STREET", "WEMBLEY DOWNS");
    owner(3, "King Street", "CHURCHLANDS");
    owner(4, "KING STREET", "WEMBLEY", "T"); // not to be mailed
    owner(5, "O'CONNOR WAY", "WEMBLEY");
    owner(6, "KING_STREET", "WEMBLEY"); // an underscore is no wildcard
    EXPECT_EQ(ids(phoneStreetList("King St", {})), (QList<qint64> {2, 3, 1}));
    EXPECT_EQ(ids(phoneStreetList("King St", {"Wembley"})), QList<qint64> {1}); // exactly, not WEMBLEY DOWNS
    EXPECT_EQ(ids(phoneStreetList("King St", {"Church", "wembley d"})), (QList<qint64> {2, 3}));
    EXPECT_EQ(ids(phoneStreetList("O'Connor", {})), QList<qint64> {5});
    EXPECT_TRUE(ids(phoneStreetList("King%", {})).isEmpty());

    // Every suburb of a long choice counts, however long the list.
    QStringList many;
    for (int i = 0; i < 40; ++i)
        many << QStringLiteral("SUBURB NUMBER %1").arg(i);
    many << "CHURCHLANDS";
    EXPECT_EQ(ids(phoneStreetList("King", many)), QList<qint64> {3});
}

TEST_F(Canvassing, ThePurchaseYearEndsTheGivenYearsAgo)
{
    const PurchaseYear y = purchaseYear(QDateTime(QDate(2026, 5, 29), QTime(10, 30)), 10);
    EXPECT_EQ(y.end, QDateTime(QDate(2016, 5, 29), QTime(10, 30)));
    EXPECT_EQ(y.begin, QDateTime(QDate(2015, 5, 30), QTime(10, 30)));
    owner(1, "A ST", "PERTH", "F", QDate(2015, 5, 30));
    owner(2, "B ST", "PERTH", "F", QDate(2016, 5, 29));
    owner(3, "C ST", "PERTH", "F", QDate(2015, 5, 29));
    owner(4, "D ST", "PERTH", "F", QDate(2016, 5, 30));
    EXPECT_EQ(ids(phoneTargetsList(y)), (QList<qint64> {1, 2}));
}

TEST_F(Canvassing, TheShortLetterFileHasNineteenColumnsOnOneLineEach)
{
    f.exec("INSERT INTO agentid (AGENTID, AGENT, \"AGENT PHONE\") VALUES (0, 'Own Realty', '9381 1111')");
    f.exec("INSERT INTO property (ID, NAMEID, REF1, UNIT, NUMBER, STREET, SUBURB, RURALADDRESS) VALUES "
           "(1, 10, 77, '         3', '        12', 'KING ST', 'NORTH BEACH NSW 2060', 'Lot\t4'), "
           "(2, 20, NULL, NULL, '         5', 'HAY ST', 'PERTH', NULL)");
    f.exec("INSERT INTO name (NAMEID, \"NAME 1\") VALUES (10, 'ACME HOLDINGS PTY LTD'), (20, 'SMITH, JOHN')");
    f.exec("INSERT INTO mailaddr (NAMEID, FULLNAMES, DEAR, CAREOF, ADDRESS) VALUES "
           "(10, 'The Manager', 'Sir/Madam', 'nil', 'PO BOX 9'), (20, 'J. Smith', 'John', 'C/- Jones', '5 hay st')");
    ShortMergeRecord record(db, {});
    documents::DataFile file = record.header();
    EXPECT_EQ(file.table.columns.size(), 19);
    EXPECT_EQ(file.table.columns.join(u'|'),
        u"Ref#1|Ref#2|Name|Dear|Company|Careof|Mail_Address|Mail_Address2|Rural address|Rural number|Suburb|City|"
        "Country|Property|Property suburb|Property suburb (no postcode)|Barcode|Agency|Phone");
    record.append(file, 1);
    record.append(file, 2);
    const office::MergeTable& t = file.table;
    EXPECT_EQ(t.value(0, "Ref#1"), u"77");
    EXPECT_EQ(t.value(0, "Company"), u"Acme Holdings Pty Ltd");
    EXPECT_EQ(t.value(0, "Careof"), u"");
    EXPECT_EQ(t.value(0, "Mail_Address"), u"Po Box 9");
    EXPECT_EQ(t.value(0, "Rural address"), u"Lot 4");
    EXPECT_EQ(t.value(0, "Property"), u"3/12 KING ST");
    EXPECT_EQ(t.value(0, "Property suburb (no postcode)"), u"NORTH BEACH ");
    EXPECT_EQ(t.value(0, "Agency"), u"Own Realty");
    EXPECT_EQ(t.value(1, "Company"), u"");
    EXPECT_EQ(t.value(1, "Careof"), u"C/- Jones");
    EXPECT_EQ(t.value(1, "Property"), u"5 HAY ST");
    EXPECT_EQ(t.value(1, "Phone"), u"9381 1111");
}

TEST_F(Canvassing, EachCallIsLoggedAfterTheLastWithOneBlank)
{
    const QDateTime at(QDate(2026, 5, 29), QTime(10, 30));
    EXPECT_EQ(callLogText(CallResponse::NoAnswer, at), u"Attempted to phone on Friday, 29/05/26 there was NO ANSWER");
    EXPECT_EQ(
        callLogText(CallResponse::Positive, at), u"Talked to client on Friday, 29/05/26 there was POSITIVE response");
    savenotes(db, 10, "first"); // no personal row yet
    savenotes(db, 10, "second");
    f.exec("INSERT INTO personal (NAMEID, NOTES) VALUES (20, 'Kept')");
    savenotes(db, 20, "third");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM personal WHERE NAMEID = 10").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT NOTES FROM personal WHERE NAMEID = 10").toText(), u" first second");
    EXPECT_EQ(db.scalar("SELECT NOTES FROM personal WHERE NAMEID = 20").toText(), u"Kept third");
}

TEST_F(Canvassing, TheAppointmentNamesTheOwnerAndTheProperty)
{
    owner(1, "KING ST", "NORTH BEACH NSW 2060");
    f.exec("UPDATE property SET UNIT = '         3' WHERE ID = 1");
    f.exec("UPDATE name SET EMAIL = 'owner@example.com' WHERE NAMEID = 10");
    const office::CalendarItem item = appointmentFor(db, 1, QDate(2026, 5, 29));
    EXPECT_EQ(item.description,
        u"3/12 KING ST, NORTH BEACH \nOwner of KING ST\n - Home Ph:9381 0001\n - Email:owner@example.com");
    EXPECT_EQ(item.due, QDate(2026, 5, 29));
    EXPECT_TRUE(office::writeCalendar({item}, QDateTime(QDate(2026, 5, 29), QTime(10, 30))).contains("BEGIN:VEVENT"));
}

// --- the commands and the window

struct CanvassingWindow : test::DiaryWindowFixture {
    test::FakeDesk desk;

    void owner(int id, const QString& street, bool nomail = false)
    {
        exec("INSERT INTO property (ID, NAMEID, NUMBER, STREET, SUBURB, NOMAIL) VALUES (?, ?, '         1', ?, "
             "'WEMBLEY', ?)",
            {id, id * 10, street, nomail});
        exec("INSERT INTO name (NAMEID, ID, \"NAME 1\", HOME) VALUES (?, ?, ?, '9381 0000')",
            {id * 10, id, QString("OWNER " + street)});
        exec("INSERT INTO mailaddr (NAMEID, FULLNAMES) VALUES (?, ?)", {id * 10, QString("Owner " + street)});
    }
    // A letter to choose; the office desk never reads it.
    QString templateFile()
    {
        QDir().mkpath(root.path("letters"));
        test::FakeDesk::write(root.path("letters/canvass.docx"), "template");
        return root.path("letters/canvass.docx");
    }
    // The warning, the suburbs (none ticked) and the street.
    void answerStreet(const QString& street)
    {
        prompts.answers = {ui::Answer::Ok};
        prompts.dialogs["TChoiceDlg"] = [](QDialog* d) { d->accept(); };
        prompts.inputs = {street};
    }
};

TEST_F(CanvassingWindow, AStreetListOpensTheWindowOverTheMainPropertyList)
{
    owner(1, "KING STREET");
    owner(2, "KING STREET EAST", true);
    owner(3, "HAY STREET");
    open();
    answerStreet("nowhere");
    action("PhoneStreet1")->trigger();
    EXPECT_EQ(prompts.texts().last(), u"This street is not contained in the data.");

    bool shown = false;
    answerStreet("king");
    prompts.dialogs["TelephoneDlg"] = [&](QDialog* d) {
        shown = true;
        auto* dlg = static_cast<TTelephoneDlg*>(d);
        EXPECT_EQ(dlg->grid()->model()->rowCount(), 2);
        // The row under the cursor is the one every command works on.
        data().QueryProperty.setRecNo(1);
        EXPECT_EQ(data().propertyTable.value("ID").toInt(), 2);
        dlg->logResponse(CallResponse::Negative);
        prompts.files = {templateFile(), templateFile()};
        dlg->Thisperson1Click();
        dlg->Entirelist1Click();
        dlg->Print1Click();
        d->accept();
    };
    action("PhoneStreet1")->trigger();
    EXPECT_TRUE(shown);
    EXPECT_EQ(s.data->scalar("SELECT NOTES FROM personal WHERE NAMEID = 20").toText(),
        u" Talked to client on Friday, 29/05/26 received a NEGATIVE response");
    ASSERT_EQ(desk.merges.size(), 2);
    EXPECT_EQ(desk.merges[0].data.records.size(), 1);
    EXPECT_EQ(desk.merges[0].data.value(0, "Name"), u"Owner KING STREET EAST");
    // The list's letter skips the property that is not to be mailed.
    EXPECT_EQ(desk.merges[1].data.records.size(), 1);
    EXPECT_EQ(desk.merges[1].data.value(0, "Name"), u"Owner KING STREET");
    EXPECT_EQ(readTextLines(program.filePath("merge.dat")).first().split(u'\t').size(), 19);
    // The phone list stays in the property list.
    EXPECT_EQ(data().QueryProperty.recordCount(), 2);
}

TEST_F(CanvassingWindow, ThePurchaseYearWantsAWholeNumber)
{
    open();
    prompts.answers = {ui::Answer::Ok};
    prompts.inputs = {QStringLiteral("ten")};
    action("Phonetargets1")->trigger();
    EXPECT_EQ(prompts.texts().last(), u"'ten' is not a valid integer value");
    prompts.answers = {ui::Answer::Ok};
    prompts.inputs = {QStringLiteral("10")};
    action("Phonetargets1")->trigger();
    EXPECT_EQ(prompts.texts().last(), u"No sales found in that year");
    prompts.answers = {ui::Answer::Cancel};
    const qsizetype before = prompts.messages.size();
    action("Phonetargets1")->trigger();
    EXPECT_EQ(prompts.messages.size(), before + 1); // the warning alone
}

TEST_F(CanvassingWindow, ScriptsTakeTheNextKeyAndTheReportListsTheWholeList)
{
    owner(1, "KING STREET");
    owner(2, "KING STREET");
    exec("INSERT INTO telecan (SCRIPTID, AIM) VALUES (4, 'Listings wanted')");
    exec("INSERT INTO personal (NAMEID, NOTES) VALUES (20, 'Call back in June')");
    open();
    lists().show({mainwindow::ListKind::Properties, phoneStreetList("KING", {}), "Phone list"});
    TTelephoneDlg dlg(w->context());
    dlg.Newscript1Click();
    EXPECT_EQ(s.data->scalar("SELECT MAX(SCRIPTID) FROM telecan").toInt(), 5);
    dlg.Deletescript1Click();
    EXPECT_EQ(s.data->scalar("SELECT COUNT(*) FROM telecan").toInt(), 1);

    const report::Document pages
        = report::layout(TelephoneReport(*s.data, data().QueryProperty.statement(), QDate(2026, 5, 29)));
    const QStringList texts = pages.texts(0);
    EXPECT_EQ(texts.count("Owner KING STREET"), 2);
    EXPECT_TRUE(texts.contains("Call back in June"));
    EXPECT_TRUE(texts.contains("Printed on  29/05/2026"));

    dlg.Createappointment1Click();
    ASSERT_EQ(prompts.opened.size(), 1);
    EXPECT_TRUE(prompts.opened[0].endsWith("Appointment.ics"));
    QFile ics(prompts.opened[0]);
    ASSERT_TRUE(ics.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ics.readAll().replace("\r\n ", "").contains("Home Ph:9381 0000"));
}

TEST_F(CanvassingWindow, EveryWidgetAndActionIsNamed)
{
    owner(1, "KING STREET");
    open();
    lists().show({mainwindow::ListKind::Properties, phoneStreetList("KING", {}), "Phone list"});
    TTelephoneDlg dlg(w->context());
    dlg.show();
    EXPECT_EQ(test::unnamedWidgets(&dlg), QStringList {});
}

} // namespace
} // namespace q::contacts_diary
