#include "contacts_diary/people/new_record.h"
#include "owners_fixture.h"
#include "platform/base/error.h"
#include "platform/base/textfile.h"

#include <QFile>
#include <QTemporaryDir>

namespace q::contacts_diary {
namespace {

struct NewRecordRules : test::OwnersFixture {
    NewRecordRules()
    {
        property(7, 70, {}, QStringLiteral("1"), QStringLiteral("OLD ROAD"));
        person(70, 7, QStringLiteral("BROWN, ANN"));
        exec(QStringLiteral("INSERT INTO title (TID, ID) VALUES (30, 7)"));
    }
    NewRecord smithStreet()
    {
        NewRecord r;
        r.type = QStringLiteral("Residential");
        r.unit = QStringLiteral("3");
        r.number = QStringLiteral("12");
        r.street = QStringLiteral("SMITH ST");
        r.suburb = QStringLiteral("BAYSWATER");
        r.owner = {{QStringLiteral("SMITH, JOHN"), QStringLiteral("SMITH, MARY")}, QStringLiteral("9444 1234"), {}, {},
            QStringLiteral("0412 345 678"), QStringLiteral("j@smith.au")};
        r.mailing.FULLNAMES = QStringLiteral("Mr and Mrs J Smith");
        r.mailing.ADDRESS = QStringLiteral("3/12 Smith St");
        r.mailing.SUBURB = QStringLiteral("BAYSWATER");
        r.category = QStringLiteral("[Seller,Buyer]");
        return r;
    }
};

TEST_F(NewRecordRules, ARecordWritesThePropertyItsNewOwnerAndEveryRowThatHangsOnIt)
{
    const QList<SavedRecord> saved = saveNewRecord(db(), smithStreet());
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].propertyId, 8);
    EXPECT_EQ(saved[0].owner, 71);
    const QString at = QStringLiteral("ID = 8");
    EXPECT_EQ(field("property", "UNIT", at).toText(), u"         3");
    EXPECT_EQ(field("property", "NUMBER", at).toText(), u"        12");
    EXPECT_EQ(field("property", "STREET", at).toText(), u"SMITH ST");
    EXPECT_EQ(field("property", "PROPTYPE", at).toText(), u"Residential");
    EXPECT_EQ(field("property", "NAMEID", at).toInteger(), 71);
    EXPECT_TRUE(field("property", "STYLE", at).isNull());
    EXPECT_TRUE(field("property", "ALTEREDON", at).isNull()); // only "Save && exit" stamps it
    EXPECT_EQ(field("name", "ID", QStringLiteral("NAMEID = 71")).toInteger(), 8);
    EXPECT_EQ(field("name", "NAME 2", QStringLiteral("NAMEID = 71")).toText(), u"SMITH, MARY");
    EXPECT_EQ(field("name", "MOBILE", QStringLiteral("NAMEID = 71")).toText(), u"0412 345 678");
    EXPECT_EQ(field("mailaddr", "FULLNAMES", QStringLiteral("NAMEID = 71")).toText(), u"Mr and Mrs J Smith");
    for (const char* detail : {"resad", "farm", "admin", "business"})
        EXPECT_EQ(count(QString::fromLatin1(detail), at), 1) << detail;
    EXPECT_EQ(field("title", "ID", QStringLiteral("TID = 31")).toInteger(), 8);
    EXPECT_EQ(field("activity", "SOURCE", at).toText(), u"Seller,Buyer");
    EXPECT_EQ(field("activity", "NAMEID", at).toInteger(), 71);

    NewRecord exit = smithStreet();
    exit.stampAltered = true;
    saveNewRecord(db(), exit);
    EXPECT_TRUE(field("property", "ALTERED", QStringLiteral("ID = 9")).toBool());
    EXPECT_EQ(field("property", "ALTEREDON", QStringLiteral("ID = 9")).toDateTime(), clock.now());
}

TEST_F(NewRecordRules, ARuralRecordKeepsTheStreetInSTREETAndTheRuralRoadInRURALADDRESS)
{
    NewRecord r = smithStreet();
    r.type = QStringLiteral("Rural");
    r.unit.clear();
    r.number = QStringLiteral("1450");
    r.street = QStringLiteral("WOODLANDS");
    r.road = QStringLiteral("GREAT EASTERN HWY");
    saveNewRecord(db(), r, 2);
    for (const char* id : {"ID = 8", "ID = 9"}) {
        const QString at = QString::fromLatin1(id);
        EXPECT_EQ(field("property", "STREET", at).toText(), u"WOODLANDS");
        EXPECT_EQ(field("property", "RURALADDRESS", at).toText(), u"GREAT EASTERN HWY");
        EXPECT_EQ(field("property", "RURALNUMBER", at).toText(), u"1450");
        EXPECT_EQ(field("property", "STYLE", at).toText(), u"Rural");
    }
}

TEST_F(NewRecordRules, DuplicatesShareOneOwnerWhoHangsOnTheLastCopy)
{
    const QList<SavedRecord> saved = saveNewRecord(db(), smithStreet(), 3);
    ASSERT_EQ(saved.size(), 3);
    EXPECT_EQ(saved[0].propertyId, 8);
    EXPECT_EQ(saved[2].propertyId, 10);
    EXPECT_EQ(count("name"), 2);
    EXPECT_EQ(count("property", QStringLiteral("NAMEID = 71")), 3);
    EXPECT_EQ(field("name", "ID", QStringLiteral("NAMEID = 71")).toInteger(), 10);
    EXPECT_EQ(count("title", QStringLiteral("TID IN (31, 32, 33)")), 3);
}

TEST_F(NewRecordRules, APickedPersonMovesOntoTheNewPropertyWithoutASecondPerson)
{
    NewRecord r = smithStreet();
    r.person = 70;
    r.owner.names = {QStringLiteral("BROWN, ANN"), QStringLiteral("BROWN, TOM")};
    saveNewRecord(db(), r);
    EXPECT_EQ(count("name"), 1);
    EXPECT_EQ(field("name", "ID", QStringLiteral("NAMEID = 70")).toInteger(), 8);
    EXPECT_EQ(field("name", "NAME 2", QStringLiteral("NAMEID = 70")).toText(), u"BROWN, TOM");
    EXPECT_EQ(field("property", "NAMEID", QStringLiteral("ID = 8")).toInteger(), 70);
    EXPECT_EQ(field("mailaddr", "ADDRESS", QStringLiteral("NAMEID = 70")).toText(), u"3/12 Smith St");

    r.person = 99; // deleted on another workstation meanwhile
    EXPECT_THROW(saveNewRecord(db(), r), Error);
    EXPECT_EQ(count("property"), 2);
}

TEST_F(NewRecordRules, OnlyARowLeftUnderTheNewIdIsPassedOverAndAnyOtherFailureUndoesTheWholeSave)
{
    exec(QStringLiteral("INSERT INTO farm (ID, NEARTOWN) VALUES (8, 'left by a deleted property')"));
    saveNewRecord(db(), smithStreet());
    EXPECT_EQ(field("farm", "NEARTOWN", QStringLiteral("ID = 8")).toText(), u"left by a deleted property");
    EXPECT_EQ(count("admin", QStringLiteral("ID = 8")), 1);

    exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON admin BEGIN SELECT RAISE(ABORT, 'disk'); END"));
    EXPECT_THROW(saveNewRecord(db(), smithStreet(), 2), std::exception);
    EXPECT_EQ(count("property"), 2);
    EXPECT_EQ(count("name"), 2);
    EXPECT_EQ(count("title"), 2);
}

TEST_F(NewRecordRules, AnEmptyStreetAndFirstNameAreSavedAsUnknown)
{
    NewRecord r;
    saveNewRecord(db(), r);
    EXPECT_EQ(field("property", "STREET", QStringLiteral("ID = 8")).toText(), UnknownStreet);
    EXPECT_EQ(field("name", "NAME 1", QStringLiteral("NAMEID = 71")).toText(), UnknownName);
    EXPECT_TRUE(field("activity", "SOURCE", QStringLiteral("ID = 8")).isNull());
}

TEST(NewRecordText, TheProposedMailingAddressAndTheEnteredAddress)
{
    struct Case {
        const char *type, *unit, *number, *street, *road, *address1, *careOf;
    };
    const Case cases[] = {
        {"Residential", "3", "12", "SMITH ST", "", "3/12 Smith St", nullptr},
        {"Residential", "", "12", "SMITH ST", "", "12 Smith St", nullptr},
        {"Rural", "", "1450", "WOODLANDS", "GREAT EASTERN HWY", "1450 Great Eastern Hwy", "Woodlands"},
        {"Rural", "2", "1450", "WOODLANDS", "GREAT EASTERN HWY", "2/1450 Woodlands", nullptr},
    };
    for (const Case& c : cases) {
        const ProposedMailing m = proposedMailing(QString::fromLatin1(c.type), QString::fromLatin1(c.unit),
            QString::fromLatin1(c.number), QString::fromLatin1(c.street), QString::fromLatin1(c.road));
        EXPECT_EQ(m.address1, QString::fromLatin1(c.address1));
        EXPECT_EQ(m.careOf.value_or(QStringLiteral("none")), QString::fromLatin1(c.careOf ? c.careOf : "none"));
    }
    EXPECT_EQ(enteredAddress(QStringLiteral("         3"), QStringLiteral("        12"), QStringLiteral("SMITH ST")),
        u"3/12 SMITH ST");
    EXPECT_EQ(enteredAddress({}, QStringLiteral("12"), QStringLiteral("SMITH ST")), u"12 SMITH ST");
}

TEST(NewRecordText, AStandardSuburbIsAddedUnlessAWholeLineNamesIt)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("mysuburbs.txt"));
    writeTextLines(file, {QStringLiteral("North Perth"), QStringLiteral("Bayswater ")});
    EXPECT_TRUE(addStandardSuburb(file, QStringLiteral("PERTH")));
    EXPECT_FALSE(addStandardSuburb(file, QStringLiteral("BAYSWATER")));
    EXPECT_FALSE(addStandardSuburb(file, QStringLiteral("  ")));
    EXPECT_EQ(readTextLines(file),
        (QStringList {QStringLiteral("North Perth"), QStringLiteral("Bayswater "), QStringLiteral("Perth")}));
    EXPECT_THROW(addStandardSuburb(dir.filePath(QStringLiteral("missing.txt")), QStringLiteral("PERTH")), Error);

    // The suburb is added at the end, and what the file held stays byte for byte, even in another program's form.
    const QString other = dir.filePath(QStringLiteral("other.txt"));
    {
        QFile f(other);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("North Perth\nBayswater");
    }
    EXPECT_TRUE(addStandardSuburb(other, QStringLiteral("PERTH")));
    QFile f(other);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("North Perth\nBayswater\r\nPerth\r\n"));
}

} // namespace
} // namespace q::contacts_diary
