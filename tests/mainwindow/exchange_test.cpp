// The contact exchange: clients to cards and back, the export of a list or a tag set, and the import of a file
// that an address book wrote.
#include "mainwindow/exchange/contact_mapping.h"
#include "mainwindow/exchange/contact_store.h"
#include "mainwindow/exchange/exchange.h"
#include "platform/office/vcard.h"
#include "platform/ui/scripted_prompts.h"
#include "support/main_fixture.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace q;
using namespace q::mainwindow;

namespace {

struct Exchange : ::testing::Test {
    test::MainFixture f;
    ui::ScriptedPrompts prompts;
    MainContext c = f.context();

    void person(int nameId, const QString& name1, const QString& name2 = {}, const QString& home = {})
    {
        f.exec("INSERT INTO name (NAMEID, \"NAME 1\", \"NAME 2\", HOME) VALUES (?, ?, ?, ?)",
            {nameId, name1, name2.isEmpty() ? Value() : Value(name2), home.isEmpty() ? Value() : Value(home)});
        f.exec("INSERT INTO mailaddr (NAMEID, FULLNAMES, ADDRESS, SUBURB, CITY) VALUES (?, ?, '1 HIGH ST', "
               "'WEMBLEY', 'WA 6014')",
            {nameId, QString("Mailing " + name1)});
    }
    void property(int id, int nameId, const QString& source = {})
    {
        f.exec("INSERT INTO property (ID, NAMEID, STREET) VALUES (?, ?, 'HIGH ST')", {id, nameId});
        f.exec("INSERT INTO activity (ID, NAMEID, SOURCE) VALUES (?, ?, ?)",
            {id, nameId, source.isEmpty() ? Value() : Value(source)});
    }
    QString source(int id) { return f.db().scalar("SELECT SOURCE FROM activity WHERE ID = ?", {id}).toText(); }
    QString path(const QString& name) { return f.program.path() + "/" + name; }
    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

ExportPerson named(const QString& one, const QString& two)
{
    ExportPerson p;
    p.name1 = one;
    p.name2 = two;
    p.fullNames = "Mr J & Mrs M Smith";
    return p;
}

} // namespace

TEST(ContactMapping, NamesBecomeTheCardsNames)
{
    struct Case {
        const char *one, *two;
        const char *formatted, *fileAs, *given, *family;
    };
    const Case cases[] = {
        {"SMITH, JOHN PAUL", "SMITH, MARY", "Mr J & Mrs M Smith", "", "John and Mary", "Smith"},
        {"SMITH, JOHN", "JONES, MARY", "", "SMITH and JONES (John and Mary)", "Mr J & Mrs M Smith", ""},
        {"ACME HOLDINGS", "", "ACME HOLDINGS", "ACME HOLDINGS", "", ""},
        {"SMITH, JOHN", "ACME HOLDINGS", "Mr J & Mrs M Smith", "", "John", "Smith"}, // no second given name
        {"SMITH,JOHN", "", "Mr J & Mrs M Smith", "", "John", "Smith"},
    };
    for (const Case& k : cases) {
        const office::Contact card = exportContact(named(k.one, k.two), "Quandrel client");
        EXPECT_EQ(card.formattedName, k.formatted) << k.one;
        EXPECT_EQ(card.fileAs, k.fileAs) << k.one;
        EXPECT_EQ(card.name.given, k.given) << k.one;
        EXPECT_EQ(card.name.family, k.family) << k.one;
        EXPECT_EQ(card.categories, QStringList {"Quandrel client"});
    }
}

TEST(ContactMapping, DetailsAndBody)
{
    ExportPerson p = named("SMITH, JOHN", "");
    p.home = "9381 1111";
    p.work = "9381 2222";
    p.fax = "9381 3333";
    p.mobile = "0400 111 222";
    p.email = "john@example.com";
    p.address = "Unit 3";
    p.address2 = "12 High St";
    p.suburb = "WEMBLEY";
    p.city = "WA 6014";
    p.notes = "Wants a pool";
    p.appraisedOn = QDate(2026, 3, 4);
    p.suggestList = Money::parse("450000");
    p.otherPhones = {"h1", "", "m1"};
    const office::Contact card = exportContact(p, "Buyers");
    EXPECT_EQ(card.phone(office::Use::Home), "9381 1111");
    EXPECT_EQ(card.phone(office::Use::Work), "9381 2222");
    EXPECT_EQ(card.phone(office::Use::Fax), "9381 3333");
    EXPECT_EQ(card.phone(office::Use::Cell), "0400 111 222");
    ASSERT_NE(card.mailingAddress(), nullptr);
    EXPECT_EQ(card.mailingAddress()->street, "Unit 3\n12 High St");
    EXPECT_EQ(card.mailingAddress()->locality, "WEMBLEY");
    EXPECT_EQ(card.mailingAddress()->region, "WA 6014");
    EXPECT_EQ(card.note,
        "Wants a pool\nAppraised on 04/03/2026\nSuggested list $ 450,000.00\nh1\n\nm1\n\n\n\n\n\n"); // nine lines
}

TEST(ContactMapping, CardsBecomeClients)
{
    office::Contact card;
    card.name.family = "Smith";
    card.name.given = "John";
    card.formattedName = "John Smith";
    card.phones = {{"111", office::Use::Home | office::Use::Voice, false}, {"222", office::Use::Voice, false}};
    office::Address lines;
    lines.street = "12 High St\nHillside NSW 2000";
    card.addresses = {lines};
    card.categories = {"Family", "Friends"};
    std::optional<ImportPerson> p = importPerson(card);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name1, "SMITH, JOHN");
    EXPECT_EQ(p->home, "111");
    EXPECT_EQ(p->mobile, "222"); // no mobile: the other number
    EXPECT_EQ(p->address, "12 High St");
    EXPECT_EQ(p->suburb, "Hillside NSW 2000");
    EXPECT_EQ(p->dear, "John");
    EXPECT_EQ(p->fullNames, "John Smith");
    EXPECT_EQ(p->source, "Family,Friends");

    office::Address parts;
    parts.street = "12 High St";
    parts.locality = "Hillside";
    parts.region = "NSW";
    parts.postcode = "2000";
    card.addresses = {parts};
    p = importPerson(card);
    EXPECT_EQ(p->address, "12 High St");
    EXPECT_EQ(p->suburb, "Hillside");
    EXPECT_EQ(p->city, "NSW 2000");

    // Without name parts a card goes by its formatted name, surname first when it reads as a person's, or by its
    // company; with neither it names no one.
    struct Case {
        const char *formatted, *organisation, *name1, *dear;
    };
    const Case cases[] = {
        {"John Smith", "", "SMITH, JOHN", "John"},
        {"Mr John Paul Smith", "", "SMITH, JOHN", "John"}, // the key is surname and first name, as with parts
        {"Ray Sutton", "Ray Sutton", "RAY SUTTON", ""}, // a company under a person's name
        {"Hillside Holdings", "", "HILLSIDE HOLDINGS", ""},
        {"", "Acme Holdings", "ACME HOLDINGS", ""},
    };
    for (const Case& k : cases) {
        office::Contact named;
        named.formattedName = k.formatted;
        named.organisation = k.organisation;
        p = importPerson(named);
        ASSERT_TRUE(p) << k.formatted;
        EXPECT_EQ(p->name1, k.name1) << k.formatted;
        EXPECT_EQ(p->dear, k.dear) << k.formatted;
    }
    office::Contact nobody;
    nobody.emails = {{"who@example.com", {}, false}};
    EXPECT_FALSE(importPerson(nobody));
}

TEST_F(Exchange, TaggedPropertiesExportTheirOwnersAndEveryOneGetsTheCategory)
{
    person(10, "SMITH, JOHN");
    person(20, "JONES, MARY");
    person(1, "STRANGER, PROPERTY ONE"); // NAMEIDs equal to the tagged property IDs
    person(2, "STRANGER, PROPERTY TWO");
    property(1, 10);
    property(2, 20, "VIP,buyers");
    person(30, "LONG, LISTED");
    const QString full = QString("x").repeated(195);
    property(3, 30, full); // "x...,Buyers" would not fit in 200 characters
    f.tags->tag(ListKind::Properties, 1);
    f.tags->tag(ListKind::Properties, 2);
    f.tags->tag(ListKind::Properties, 3);
    prompts.inputs = {QString("Buyers")};
    prompts.files = {path("out")};
    prompts.answers = {ui::Answer::Yes};
    OutlookExportClick(c);

    // No question for a tag set: the category, the client left without it, then the offer to open.
    ASSERT_EQ(prompts.messages.size(), 3);
    EXPECT_EQ(prompts.messages[0].text, "Please enter the client(s) category which will be used by Microsoft Outlook.");
    EXPECT_EQ(prompts.messages[1].text,
        "1 client(s) did not get the category \"Buyers\": their source list would be longer than 200 "
        "characters.\n\nLONG, LISTED");
    EXPECT_EQ(prompts.opened, QStringList {path("out.vcf")});
    EXPECT_EQ(source(3), full);
    const office::VCardRead read = office::readVCardFile(path("out.vcf"));
    ASSERT_EQ(read.contacts.size(), 3);
    EXPECT_EQ(read.contacts[0].name.given, "John");
    EXPECT_EQ(read.contacts[1].name.given, "Mary");
    EXPECT_EQ(read.contacts[1].categories, QStringList {"Buyers"});
    EXPECT_EQ(source(1), "Buyers");
    EXPECT_EQ(source(2), "VIP,buyers"); // held already, in another case
}

TEST_F(Exchange, ExportOfTheWholeListAsksFirstAndCancelChangesNothing)
{
    person(10, "SMITH, JOHN");
    property(1, 10, "Quandrel client");
    f.data->openAtStartup();
    f.lists->show({ListKind::Contacts, db::Select("N.*").from("NAME N"), "Contacts"});

    prompts.answers = {ui::Answer::No};
    OutlookExportClick(c);
    EXPECT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text,
        "You are about to export the entire list that is currently displayed. Do you want to do this?");

    prompts.inputs = {std::nullopt}; // Cancel at the category
    OutlookExportClick(c);
    prompts.inputs = {QString("Open home")};
    prompts.files = {""}; // Cancel at the file
    OutlookExportClick(c);
    EXPECT_EQ(source(1), "Quandrel client");

    prompts.inputs = {QString("Open home")};
    prompts.files = {path("list.vcf")};
    prompts.answers = {ui::Answer::Yes, ui::Answer::No};
    OutlookExportClick(c);
    EXPECT_EQ(source(1), "Quandrel client,Open home");
    EXPECT_TRUE(prompts.opened.isEmpty());
    EXPECT_EQ(office::readVCardFile(path("list.vcf")).contacts.size(), 1);

    // Neither command re-links the window's data sets, whichever way it ends.
    prompts.files = {path("list.vcf")};
    OutlookImportClick(c);
    EXPECT_EQ(f.data->NameTable.master(), &f.data->QueryBuyers);
    EXPECT_EQ(f.data->NameTable.value("NAMEID").toInt(), 10);
}

TEST_F(Exchange, ImportCompletesKnownPeopleAndEntersTheOthers)
{
    person(10, "SMITH, JOHN", {}, "9381 0000");
    f.exec("INSERT INTO property (ID, NAMEID) VALUES (41, 10)");
    writeFile("contacts.vcf",
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Smith;John;;;\r\nFN:John Smith\r\n"
        "TEL;TYPE=HOME,VOICE:9381 1111\r\nTEL;TYPE=WORK,VOICE:9381 2222\r\nEMAIL;TYPE=INTERNET:john@example.com\r\n"
        "END:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Nguyen;Anh\r\nFN:Anh Nguyen\r\nTEL;CELL:0400 123 456\r\n"
        "ADR;HOME;ENCODING=QUOTED-PRINTABLE:;;12 High St=0D=0AHillside NSW 2000;;;;\r\n"
        "CATEGORIES:Buyers\r\nNOTE:Met at the open home\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:John Smith\r\nTEL;TYPE=CELL:0400 999 999\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:\r\nN:;;;;\r\nEMAIL:a@example.com\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:\r\nN:;;;;\r\nEMAIL:b@example.com\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Smith;John;;;\r\n");
    prompts.files = {path("contacts.vcf")};
    OutlookImportClick(c);

    auto at = [&](const QString& sql, const QList<Value>& v = {}) { return f.db().scalar(sql, v); };
    EXPECT_EQ(at("SELECT HOME FROM name WHERE NAMEID = 10").toText(), "9381 0000"); // kept
    EXPECT_EQ(at("SELECT WORK FROM name WHERE NAMEID = 10").toText(), "9381 2222"); // filled
    EXPECT_EQ(at("SELECT MOBILE FROM name WHERE NAMEID = 10").toText(), "0400 999 999"); // by its formatted name
    EXPECT_EQ(at("SELECT COUNT(*) FROM buyer WHERE NAMEID = 10").toInt(), 1);
    EXPECT_EQ(at("SELECT COUNT(*) FROM name").toInt(), 2); // the nameless cards are no person

    const qint64 nameId = at("SELECT NAMEID FROM name WHERE \"NAME 1\" = 'NGUYEN, ANH'").toInteger();
    EXPECT_EQ(nameId, 11);
    EXPECT_EQ(at("SELECT ID FROM property WHERE NAMEID = ?", {nameId}).toInt(), 42);
    EXPECT_EQ(at("SELECT SOURCE FROM activity WHERE ID = 42").toText(), "Buyers");
    EXPECT_EQ(at("SELECT MOBILE FROM name WHERE NAMEID = ?", {nameId}).toText(), "0400 123 456");
    EXPECT_EQ(at("SELECT ADDRESS || '|' || SUBURB FROM mailaddr WHERE NAMEID = ?", {nameId}).toText(),
        "12 High St|Hillside NSW 2000");
    EXPECT_EQ(at("SELECT NOTES FROM personal WHERE NAMEID = ?", {nameId}).toText(), "Met at the open home");
    EXPECT_EQ(at("SELECT COUNT(*) FROM buyer WHERE NAMEID = ?", {nameId}).toInt(), 1);

    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_TRUE(prompts.messages[1].text.contains("2 contact(s) without a name"))
        << prompts.messages[1].text.toStdString();
    EXPECT_TRUE(prompts.messages[1].text.contains("Line ")); // the unfinished card is named
}

TEST_F(Exchange, AFileWithoutCardsOrNoFileIsAClearMessage)
{
    writeFile("empty.vcf", "hello\r\n");
    prompts.files = {path("empty.vcf")};
    OutlookImportClick(c);
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_TRUE(prompts.messages[1].text.startsWith("No contacts could be read from "));

    prompts.files = {path("missing.vcf")};
    EXPECT_FALSE(ui::guard(nullptr, [&] { OutlookImportClick(c); }));
    EXPECT_EQ(f.db().scalar("SELECT COUNT(*) FROM name").toInt(), 0);
}
