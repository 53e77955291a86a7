// The bulk commands: deleting suburbs, addresses and people nobody looks after, the purge, the absentee scan,
// the common note and the contacts' categories.
#include "foundation/dialogs/choice_dialog.h"
#include "foundation/period_dialog.h"
#include "mainwindow/lists/tag_set.h"
#include "mainwindow/upkeep/bulk_delete.h"
#include "mainwindow/upkeep/bulk_update.h"
#include "upkeep_fixture.h"

#include <QDateEdit>
#include <QPushButton>

using namespace q;
using namespace q::mainwindow;

namespace {

struct Bulk : test::UpkeepTest {
    // Answers the choice window by ticking the entries and pressing OK.
    void tick(const QStringList& entries)
    {
        prompts.dialogs["TChoiceDlg"] = [entries](QDialog* d) {
            auto* dlg = static_cast<foundation::TChoiceDlg*>(d);
            dlg->choices()->showPopup();
            for (const QString& e : entries)
                dlg->toggle(e);
            dlg->findChild<QPushButton*>("BitBtn1")->click();
        };
    }
};

} // namespace

TEST_F(Bulk, ASuburbIsDeletedByItsOwnNameEachTickedOneForItself)
{
    pickList("mysuburbs.txt", {"Wembley", "Floreat", "Subiaco"});
    property(1, 10, "A ST", "1", "Wembley");
    property(2, 11, "B ST", "2", "WEMBLEY 6014");
    property(3, 12, "C ST", "3", "WEMBLEY DOWNS");
    property(4, 13, "D ST", "4", "FLOREAT");
    property(5, 14, "E ST", "5", "WEMBLEY"); // its owner is a contact
    for (int i = 0; i < 5; ++i)
        person(10 + i, i + 1, "OWNER");
    buyer(14);
    for (const char* s : {"WEMBLEY", "WEMBLEY DOWNS", "FLOREAT", "SUBIACO"})
        f.exec("INSERT INTO suburbs (SUBURB) VALUES (?)", {s});
    showProperties();

    tick({"Wembley", "Floreat", "Subiaco"});
    prompts.answers = {ui::Answer::Yes};
    deleteSuburbs(c);
    EXPECT_EQ(prompts.messages[0].text,
        "You are about to delete all the information for Floreat,Subiaco,Wembley do you want to continue!");
    EXPECT_EQ(ids(f.data->QueryProperty), (QList<qint64> {3, 5}));
    EXPECT_EQ(count("name"), 2); // the owners of 3 and 5
    // Subiaco had no property: its row stays in the suburb list.
    EXPECT_EQ(f.db().scalar("SELECT group_concat(SUBURB) FROM (SELECT SUBURB FROM suburbs ORDER BY SUBURB)").toText(),
        "SUBIACO,WEMBLEY DOWNS");

    tick({"Subiaco"});
    prompts.answers = {ui::Answer::Yes};
    deleteSuburbs(c);
    EXPECT_EQ(prompts.messages.last().text, "This suburb does not exist in the data!");
    EXPECT_EQ(count("suburbs"), 2);
    EXPECT_TRUE(isSuburbOf("wembley wa 6014", "Wembley"));
}

TEST_F(Bulk, PropertiesWithoutAnAddressGoButBuyersPlaceholdersStay)
{
    property(1, 10, "A ST", "", "WEMBLEY");
    property(2, 11, "", "", ""); // a buyer's placeholder
    property(3, 12, "C ST", "3", "WEMBLEY");
    for (int i = 0; i < 3; ++i)
        person(10 + i, i + 1, "PERSON");
    buyer(11);
    prompts.answers = {ui::Answer::No};
    deleteNonSpecificAddresses(c);
    EXPECT_EQ(count("property"), 3);
    prompts.answers = {ui::Answer::Yes};
    deleteNonSpecificAddresses(c);
    EXPECT_EQ(prompts.messages.last().text, "You are about to delete information do you want to continue!");
    EXPECT_EQ(f.db().scalar("SELECT group_concat(ID) FROM (SELECT ID FROM property ORDER BY ID)").toText(), "2,3");
    EXPECT_EQ(count("name", "NAMEID = 10"), 0);
    f.exec("DELETE FROM property WHERE ID = 2");
    deleteNonSpecificAddresses(c);
    EXPECT_EQ(prompts.messages.last().text, "There are no non-specific addresses in the data!");
}

TEST_F(Bulk, NobodysPeopleAreCountedApartFromTheTagsAndTheTagsStayOnNo)
{
    property(1, 10, "A ST", "1");
    for (const auto& [id, rep] : {std::pair {10, 0}, std::pair {11, 7}, std::pair {12, 0}}) {
        person(id, 1, QString("PERSON %1").arg(id));
        buyer(id);
        if (rep)
            f.exec("UPDATE name SET RESPONSIBLEREPID = ? WHERE NAMEID = ?", {rep, id});
    }
    AllContacts(c);
    f.tags->tag(ListKind::Contacts, 11);
    prompts.answers = {ui::Answer::No};
    deleteUnattended(c, panel::Contacts);
    EXPECT_EQ(prompts.messages.last().text, "You are about to Delete 2 records?");
    EXPECT_EQ(f.tags->ids(), QList<qint64> {11});
    EXPECT_EQ(count("buyer"), 3);

    prompts.answers = {ui::Answer::Yes};
    deleteUnattended(c, panel::Contacts);
    EXPECT_EQ(f.db().scalar("SELECT group_concat(NAMEID) FROM buyer").toText(), "11");
    EXPECT_EQ(count("name"), 3); // people stay; they are no longer contacts
    EXPECT_EQ(ids(f.data->QueryBuyers, "NAMEID"), QList<qint64> {11});
    EXPECT_TRUE(f.tags->isEmpty());
}

TEST_F(Bulk, ThePurgeWithdrawsOldUnsoldListingsButSparesOffersAndSilentOnes)
{
    struct Case {
        const char* cls;
        const char* reduced;
        int price, sale;
        bool withdrawn;
    } cases[] = {
        {"", "2025-06-01", 400000, 0, true},
        {"EXCLUSIVE", "2026-03-31", 400000, 0, true}, // the end day is in the period
        {"EXCLUSIVE", "2026-04-01", 400000, 0, false}, {"", "", 400000, 0, false}, // no date of the current price
        {"", "2025-06-01", 0, 0, false}, // no current price
        {"", "2025-06-01", 400000, 390000, false}, // sold
        {"MULTI-UNDER OFFER", "2025-06-01", 400000, 0, false},
        {"EXCLUSIVE-UNDER OFFER", "2025-06-01", 400000, 0, false},
        {"EXCLUSIVE-UNDER OFFE", "2025-06-01", 400000, 0, false}, {"Silent sale", "2025-06-01", 400000, 0, false},
        {"under offer", "2025-06-01", 400000, 0, true}, // the three texts compare exactly
    };
    qint64 id = 1;
    for (const Case& k : cases) {
        property(id, Value(), QString("%1 ST").arg(id), "1");
        f.exec("UPDATE property SET CLASS = ?, REDUCED = ?, REDUCTION = ?, SALE = ? WHERE ID = ?",
            {*k.cls ? Value(k.cls) : Value(), *k.reduced ? Value(k.reduced) : Value(),
                k.price ? Value(k.price) : Value(), k.sale ? Value(k.sale) : Value(), id});
        ++id;
    }
    const auto endOn = [&](const QDate& end, bool ok) {
        prompts.dialogs["perioddlg"] = [end, ok](QDialog* d) {
            auto* p = static_cast<foundation::Tperioddlg*>(d);
            EXPECT_EQ(p->startDate(), QDate(1900, 1, 1));
            d->findChild<QDateEdit*>("EndDate")->setDate(end);
            d->findChild<QPushButton*>(ok ? "OKBtn" : "CancelBtn")->click();
        };
    };
    endOn(QDate(2026, 3, 31), false);
    purgeListings(c);
    EXPECT_EQ(c.period.ReportTo.date(), QDate(2026, 3, 31)); // set whichever button closed it
    EXPECT_EQ(count("property", "CLASS = 'WITHDRAWN FROM SALE'"), 0);

    endOn(QDate(2026, 3, 31), true);
    purgeListings(c);
    id = 1;
    for (const Case& k : cases) {
        EXPECT_EQ(field("property", "CLASS", "ID = ?", {id}).toText() == "WITHDRAWN FROM SALE", k.withdrawn)
            << k.cls << " " << k.reduced;
        ++id;
    }
    EXPECT_EQ(f.lists->navigator(), &f.data->QueryProperty);
    EXPECT_EQ(f.data->QueryProperty.recordCount(), static_cast<int>(std::size(cases)));

    endOn(QDate(2000, 1, 1), true);
    purgeListings(c);
    EXPECT_EQ(prompts.messages.last().text, "No listings found");
}

TEST_F(Bulk, TheAbsenteeScanIgnoresCaseAndWritesOnlyWhatChanges)
{
    struct Case {
        const char* mailing;
        bool absent;
    } cases[] = {{"12 Smith Street", false}, {"12 SMITH STREET", false}, {"PO Box 12", true}, {"", false}};
    qint64 id = 1;
    for (const Case& k : cases) {
        property(id, 10 + id, "Smith Street", "12");
        person(10 + id, id, "OWNER", k.mailing);
        ++id;
    }
    f.exec("UPDATE property SET ABSENT = 0 WHERE ID = 1");
    scanForAbsenteeOwners(c);
    id = 1;
    for (const Case& k : cases) {
        EXPECT_EQ(field("property", "ABSENT", "ID = ?", {id}).toBool(), k.absent) << k.mailing;
        ++id;
    }
    EXPECT_EQ(count("property", "ALTERED = 1"), 3); // property 1 already had its mark
    EXPECT_EQ(markAbsentOwners(f.db()), 0);
    EXPECT_EQ(f.data->QueryProperty.recordCount(), 4);
}

TEST_F(Bulk, ACommonNoteGoesToTheTagsOrTheListAskingFirstBeyondAHundred)
{
    f.db().transact([&] {
        for (int i = 1; i <= 101; ++i)
            property(i, Value(), QString("STREET %1").arg(i, 3, 10, QChar('0')), "1");
    });
    f.exec("INSERT INTO notes (ID, \"ACTIVITY NOTES\") VALUES (1, 'Called\r\nNo answer'), (2, 'Called')");
    showProperties();
    prompts.inputs = {QString("Letter sent"), QString("Moved")};
    prompts.answers = {ui::Answer::No};
    addCommonNote(c);
    EXPECT_EQ(prompts.messages.last().text, "You are about to add a note to 101 records. Do you want to do this?");
    EXPECT_EQ(count("notes"), 2);

    f.tags->tag(ListKind::Properties, 3);
    f.tags->tag(ListKind::Properties, 1);
    f.tags->tag(ListKind::Properties, 2);
    const int asked = prompts.messages.size();
    addCommonNote(c);
    EXPECT_EQ(prompts.messages.size(), asked + 1); // the input box alone
    EXPECT_EQ(field("notes", "\"ACTIVITY NOTES\"", "ID = 1").toText(), "Called\r\nNo answer\r\nMoved");
    EXPECT_EQ(field("notes", "\"ACTIVITY NOTES\"", "ID = 2").toText(), "Called\nMoved");
    EXPECT_EQ(field("notes", "\"ACTIVITY NOTES\"", "ID = 3").toText(), "Moved");
    EXPECT_EQ(count("notes"), 3);
}

TEST_F(Bulk, AddingToContactsMakesTheOwnerAContactAndPutsTheCategoriesFirst)
{
    pickList("source.txt", {"Buyer", "Seller", "Investor"});
    property(1, 10, "A ST", "1");
    property(2, 11, "B ST", "2");
    property(3, Value(), "C ST", "3");
    person(10, 1, "ALPHA");
    person(11, 2, "BRAVO");
    buyer(11);
    f.exec("INSERT INTO activity (ID, NAMEID, SOURCE) VALUES (2, 11, 'Tenant')");
    showProperties();

    tick({"Seller", "Buyer"});
    addToContacts(c); // the current property alone
    EXPECT_EQ(count("buyer", "NAMEID = 10"), 1);
    EXPECT_EQ(field("activity", "SOURCE", "ID = 1").toText(), "Buyer,Seller");
    EXPECT_EQ(field("activity", "NAMEID", "ID = 1").toInteger(), 10);

    for (int id : {2, 3, 1})
        f.tags->tag(ListKind::Properties, id);
    tick({"Investor"});
    prompts.answers = {ui::Answer::Yes};
    addToContacts(c);
    EXPECT_EQ(prompts.messages.last().text, "You are about to add 3 records to your contacts. Do you want to do this?");
    EXPECT_EQ(field("activity", "SOURCE", "ID = 1").toText(), "Investor,Buyer,Seller");
    EXPECT_EQ(field("activity", "SOURCE", "ID = 2").toText(), "Investor,Tenant");
    EXPECT_EQ(field("activity", "SOURCE", "ID = 3").toText(), "Investor");
    EXPECT_EQ(count("buyer"), 2); // one row each; the property without an owner makes none
}
