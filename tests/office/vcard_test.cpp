#include "platform/base/error.h"
#include "platform/office/vcard.h"
#include "support/printers.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace q;
using namespace q::office;

namespace {

// Fixtures are written with '\n'; the files that exporters write end their lines with CR LF.
QByteArray crlf(const char* text)
{
    QByteArray bytes(text);
    bytes.replace("\n", "\r\n");
    return bytes;
}

// A desktop mail program's 3.0 export: folded lines, TYPE lists, a label, a revision stamp.
const char* const desktop30 = R"(BEGIN:VCARD
VERSION:3.0
N:Smith;John;Paul;Mr;
FN:John Paul Smith
X-FILE-AS:Smith, John
ORG:Acme Holdings;Sales
TITLE:Sales Manager
TEL;TYPE=WORK,VOICE:(02) 9555 1234
TEL;TYPE=HOME,VOICE:(02) 9555 4321
TEL;TYPE=HOME,FAX:(02) 9555 4322
TEL;TYPE=CELL,VOICE:0412 345 678
TEL;TYPE=WORK,FAX:(02) 9555 1235
ADR;TYPE=HOME:;;3 Other Rd;Elsewhere;VIC;3000;Australia
ADR;TYPE=WORK,PREF:;;12 High St\nLevel 2;Hillside;NSW;2000;Australia
LABEL;TYPE=WORK,PREF:12 High St\nLevel 2\nHillside NSW 2000\nAustralia
EMAIL;TYPE=INTERNET:john@home.example
EMAIL;TYPE=PREF,INTERNET:john.smith@example.com
NOTE:Met at the open house\, Saturday\; wants an appraisal. A long note that
  is folded over two lines.
CATEGORIES:Quandrel client,Buyers
BDAY:1970-03-15
REV:20240101T101010Z
END:VCARD
)";

// A phone's 4.0 export: quoted TYPE lists, a tel: URI, SORT-AS, grouped labels, a birthday without a year, and a
// name folded in the middle of a UTF-8 character.
const char* const phone40 = "BEGIN:VCARD\n"
                            "VERSION:4.0\n"
                            "FN:Zo\xC3\n \xAB M\xC3\xBCller\n"
                            "N;SORT-AS=\"Muller,Zoe\":M\xC3\xBCller;Zo\xC3\xAB;;;\n"
                            "TEL;VALUE=uri;TYPE=\"cell,voice\";PREF=1:tel:+61-412-000-111\n"
                            "TEL;TYPE=\"home,voice\":+61 2 9555 0000\n"
                            "item1.TEL:+61 2 9555 9999\n"
                            "item1.X-ABLabel:school\n"
                            "EMAIL;TYPE=home:zoe@example.org\n"
                            "ADR;TYPE=home;LABEL=\"1 Beach Rd^nSeaview\":;;1 Beach Rd;Seaview;QLD;4000;\n"
                            "BDAY:--0412\n"
                            "END:VCARD\n";

// An old phone's 2.1 export: bare parameters, quoted-printable with soft line breaks and charsets.
const char* const phone21 = "BEGIN:VCARD\n"
                            "VERSION:2.1\n"
                            "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:O'Brien;Se=C3=A1n;;;\n"
                            "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Se=C3=A1n O'Brien\n"
                            "TEL;WORK;VOICE:07 3333 4444\n"
                            "TEL;CELL:0400 111 222\n"
                            "TEL;PREF;HOME:07 3333 5555\n"
                            "ADR;HOME;ENCODING=QUOTED-PRINTABLE:;;5 Long St=0D=0AUnit 4;Hillside;NSW;2000;=\n"
                            "Australia\n"
                            "NOTE;ENCODING=QUOTED-PRINTABLE;CHARSET=WINDOWS-1252:Caf=E9 owner=0D=0A=\n"
                            "second line\n"
                            "EMAIL;INTERNET:sean@example.net\n"
                            "CATEGORIES:Vendors;Hillside\n"
                            "END:VCARD\n";

// Pictures to pass over: a 2.1 photo whose base64 lines are not indented, and a folded 3.0 one.
const char* const photos = "BEGIN:VCARD\n"
                           "VERSION:2.1\n"
                           "N:Photo;Pat\n"
                           "PHOTO;JPEG;ENCODING=BASE64:\n"
                           "/9j/4AAQSkZJRgABAQEASABIAAD\n"
                           "/2wBDAP//////////////////////\n"
                           "AAAAAA==\n"
                           "\n"
                           "TEL;HOME:07 1111 2222\n"
                           "END:VCARD\n"
                           "BEGIN:VCARD\n"
                           "VERSION:3.0\n"
                           "FN:Chris Lee\n"
                           "N:Lee;Chris;;;\n"
                           "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQEASABIAAD/2wBDAP////////////////\n"
                           " //////////////////////////AAAAAA==\n"
                           "EMAIL:chris@example.com\n"
                           "END:VCARD\n";

Contact only(const VCardRead& read)
{
    EXPECT_EQ(read.contacts.size(), 1) << read.warnings.join(u'\n').toStdString();
    return read.contacts.value(0);
}

QByteArray allFixtures()
{
    return crlf(desktop30) + crlf(phone40) + crlf(phone21) + crlf(photos);
}

} // namespace

TEST(VCardRead, DesktopExportWithFoldedLinesAndTypeLists)
{
    const VCardRead read = readVCards(crlf(desktop30));
    EXPECT_TRUE(read.warnings.isEmpty()) << read.warnings.join(u'\n').toStdString();
    const Contact c = only(read);
    EXPECT_EQ(c.name, (PersonName {"Smith", "John", "Paul", "Mr", ""}));
    EXPECT_EQ(c.formattedName, "John Paul Smith");
    EXPECT_EQ(c.organisation, "Acme Holdings");
    EXPECT_EQ(c.department, "Sales");
    EXPECT_EQ(c.title, "Sales Manager");
    EXPECT_EQ(c.phones.size(), 5);
    EXPECT_EQ(c.phones.first(), (Phone {"(02) 9555 1234", Uses(Use::Work) | Use::Voice, false}));
    // The uses a caller asks for: a home number is not the home fax, a fax of any kind is a fax.
    EXPECT_EQ(c.phone(Use::Home), "(02) 9555 4321");
    EXPECT_EQ(c.phone(Use::Work), "(02) 9555 1234");
    EXPECT_EQ(c.phone(Use::Cell), "0412 345 678");
    EXPECT_EQ(c.phone(Uses(Use::Work) | Use::Fax), "(02) 9555 1235");
    EXPECT_EQ(c.phone(Use::Fax), "(02) 9555 4322");
    EXPECT_EQ(c.otherPhone(), "");
    ASSERT_NE(c.mailingAddress(), nullptr);
    EXPECT_EQ(*c.mailingAddress(),
        (Address {"", "", "12 High St\nLevel 2", "Hillside", "NSW", "2000", "Australia", Use::Work, true}));
    EXPECT_EQ(c.addresses.size(), 2);
    EXPECT_EQ(c.email(), "john.smith@example.com");
    EXPECT_EQ(
        c.note, "Met at the open house, Saturday; wants an appraisal. A long note that is folded over two lines.");
    EXPECT_EQ(c.categories, QStringList({"Quandrel client", "Buyers"}));
    EXPECT_EQ(c.birthday, QDate(1970, 3, 15));
}

TEST(VCardRead, PhoneExportsOfVersion4And21)
{
    const Contact zoe = only(readVCards(crlf(phone40)));
    EXPECT_EQ(zoe.formattedName, QString::fromUtf8("Zoë Müller"));
    EXPECT_EQ(zoe.name.given, QString::fromUtf8("Zoë"));
    EXPECT_EQ(zoe.fileAs, "Muller, Zoe");
    ASSERT_EQ(zoe.phones.size(), 3);
    EXPECT_EQ(zoe.phones[0], (Phone {"+61-412-000-111", Uses(Use::Cell) | Use::Voice, true}));
    EXPECT_EQ(zoe.phones[1].uses, Uses(Use::Home) | Use::Voice);
    EXPECT_EQ(zoe.otherPhone(), "+61 2 9555 9999");
    EXPECT_EQ(zoe.emails, QList<Email>({{"zoe@example.org", Use::Home, false}}));
    EXPECT_EQ(zoe.addresses.value(0).locality, "Seaview");
    EXPECT_FALSE(zoe.birthday.isValid()); // a day and month alone

    const VCardRead read = readVCards(crlf(phone21));
    EXPECT_TRUE(read.warnings.isEmpty()) << read.warnings.join(u'\n').toStdString();
    const Contact sean = only(read);
    EXPECT_EQ(sean.name.given, QString::fromUtf8("Seán"));
    EXPECT_EQ(sean.formattedName, QString::fromUtf8("Seán O'Brien"));
    EXPECT_EQ(sean.phone(Use::Home), "07 3333 5555");
    EXPECT_TRUE(sean.phones[2].preferred);
    EXPECT_EQ(sean.phone(Use::Cell), "0400 111 222");
    EXPECT_EQ(sean.addresses.value(0).street, "5 Long St\nUnit 4");
    EXPECT_EQ(sean.addresses.value(0).country, "Australia");
    EXPECT_EQ(sean.note, QString::fromUtf8("Café owner\nsecond line"));
    EXPECT_EQ(sean.categories, QStringList({"Vendors", "Hillside"}));
}

TEST(VCardRead, SeveralCardsWithPicturesPassedOver)
{
    const VCardRead read = readVCards(allFixtures());
    EXPECT_TRUE(read.warnings.isEmpty()) << read.warnings.join(u'\n').toStdString();
    ASSERT_EQ(read.contacts.size(), 5);
    EXPECT_EQ(read.contacts[3].displayName(), "Pat Photo");
    EXPECT_EQ(read.contacts[3].phone(Use::Home), "07 1111 2222");
    EXPECT_EQ(read.contacts[4].email(), "chris@example.com");
}

TEST(VCardRead, OldAndWideEncodings)
{
    // Without a charset, bytes that are not UTF-8 are Windows-1252; LF alone and no last line end are fine.
    const QByteArray cp1252("BEGIN:VCARD\nVERSION:3.0\nFN:Ren\xE9\x20\x93Smith\x94\nEND:VCARD");
    EXPECT_EQ(only(readVCards(cp1252)).formattedName, QString::fromUtf8("René “Smith”"));

    const QString text = QString::fromLatin1(crlf(desktop30)).replace("John Paul", QString::fromUtf8("Jöhn Paul"));
    QByteArray utf16("\xFF\xFE");
    for (QChar ch : text)
        utf16 += QByteArray(1, char(ch.unicode() & 0xFF)) + QByteArray(1, char(ch.unicode() >> 8));
    EXPECT_EQ(only(readVCards(utf16)).formattedName, QString::fromUtf8("Jöhn Paul Smith"));

    EXPECT_EQ(only(readVCards("\xEF\xBB\xBF" + crlf(phone21))).name.family, "O'Brien");
}

TEST(VCardRead, BrokenCardsAreSkippedAndNamed)
{
    const QByteArray file = crlf("BEGIN:VCARD\n" // line 1: truncated by the next card
                                 "VERSION:3.0\n"
                                 "FN:Lost One\n"
                                 "BEGIN:VCARD\n" // line 4
                                 "VERSION:3.0\n"
                                 "FN:Kept One\n"
                                 "this line is not a property\n" // line 7
                                 "TEL;TYPE=\"unclosed:0400 000 000\n" // line 8
                                 "END:VCARD\n"
                                 "stray text\n" // line 10
                                 "more stray text\n"
                                 "BEGIN:VCARD\n" // line 12: nothing to know the person by
                                 "VERSION:3.0\n"
                                 "REV:20240101\n"
                                 "END:VCARD\n"
                                 "BEGIN:VCARD\n" // line 16: the file ends inside it
                                 "FN:Cut Off\n");
    const VCardRead read = readVCards(file);
    ASSERT_EQ(read.contacts.size(), 1);
    EXPECT_EQ(read.contacts[0].formattedName, "Kept One");
    EXPECT_TRUE(read.contacts[0].phones.isEmpty());
    ASSERT_EQ(read.warnings.size(), 6) << read.warnings.join(u'\n').toStdString();
    const char* const starts[] = {"Line 1: ", "Line 7: ", "Line 8: ", "Line 10: ", "Line 12: ", "Line 16: "};
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(read.warnings[i].startsWith(starts[i])) << read.warnings[i].toStdString();
    EXPECT_TRUE(read.warnings[0].contains("END:VCARD"));
    EXPECT_TRUE(read.warnings[5].contains("end of the file"));
}

TEST(VCardRead, GarbageNeverCrashes)
{
    // Not a vCard at all.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("\0\0\xFF", 3), QByteArray("%PDF-1.4\n%\xE2\xE3")}) {
        const VCardRead read = readVCards(bytes);
        EXPECT_TRUE(read.contacts.isEmpty());
        EXPECT_TRUE(read.warnings.value(0).contains("no contact card"));
    }

    // A file cut short keeps exactly the cards that were finished.
    const QByteArray whole = allFixtures();
    for (qsizetype size = 0; size <= whole.size(); ++size) {
        const QByteArray part = whole.left(size);
        ASSERT_EQ(readVCards(part).contacts.size(), part.count("END:VCARD")) << "cut at " << size;
    }

    // Random bytes, and the fixtures with random bytes changed, give what they give and a bounded list of warnings.
    QRandomGenerator random(20240517);
    for (int round = 0; round < 300; ++round) {
        QByteArray noise(random.bounded(2000), '\0');
        for (char& c : noise)
            c = static_cast<char>(random.bounded(256));
        QByteArray damaged = whole;
        for (int hits = random.bounded(1, 40); hits > 0; --hits)
            damaged[random.bounded(static_cast<int>(damaged.size()))] = static_cast<char>(random.bounded(256));
        for (const QByteArray& bytes : {noise, damaged, QByteArray("BEGIN:VCARD\n" + noise + "\nEND:VCARD")})
            EXPECT_LE(readVCards(bytes).warnings.size(), 21);
    }
}

TEST(VCardWrite, RoundTripsInBothVersions)
{
    Contact full;
    full.name = {"Smith-Jones", "Mary", "Anne", "Dr", "PhD"};
    full.formattedName = "Dr Mary Anne Smith-Jones";
    full.fileAs = "SMITH and JONES (John, Mary)";
    full.organisation = "Smith, Jones; Partners";
    full.department = "Leasing";
    full.title = "Principal";
    full.addresses = {
        {"PO Box 12", "Unit 4", "12 High St\r\nRear entrance", "Hillside", "NSW", "2000", "Australia", Use::Home, true},
        {"", "", "1 Office Pde", "Town", "", "", "", Use::Work, false}};
    full.phones = {{"02 9555 1234", Uses(Use::Work) | Use::Voice, false}, {"0412 345 678", Use::Cell, true},
        {"02 9555 1235", Uses(Use::Work) | Use::Fax, false}, {"02 9555 0000", Use::Text, false}, {"1300 1", {}, false}};
    full.emails = {{"mary@example.com", Use::Work, true}, {"m@example.org", {}, false}};
    full.categories = {"Quandrel client", "a, b; c", "back\\slash"};
    full.note = QString::fromUtf8("Appraised on 01/02/2024\nSuggested list $ 850,000.00\n\n"
                                  "A line long enough to be folded, with ümlauts and € signs placed about the "
                                  "seventy-fifth byte ÄÖÜ€€€€€€ and more text after it; then \\n literally.");
    full.birthday = QDate(1965, 12, 1);
    full.uid = "urn:uuid:0a1b2c3d";
    Contact bare;
    bare.organisation = "ACME HOLDINGS";

    Contact expected = full;
    expected.addresses[0].street = "12 High St\nRear entrance";
    Contact bareRead = bare;
    bareRead.formattedName = "ACME HOLDINGS"; // every card has its formatted name

    for (VCardVersion version : {VCardVersion::V3, VCardVersion::V4}) {
        const QByteArray bytes = writeVCards({full, bare}, version);
        const VCardRead read = readVCards(bytes);
        EXPECT_TRUE(read.warnings.isEmpty()) << read.warnings.join(u'\n').toStdString();
        ASSERT_EQ(read.contacts.size(), 2);
        EXPECT_EQ(read.contacts[0], expected);
        EXPECT_EQ(read.contacts[1], bareRead);

        // CR LF after every line, none longer than 75 bytes, and no UTF-8 character split between two lines.
        EXPECT_TRUE(bytes.endsWith("END:VCARD\r\n"));
        EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
        EXPECT_EQ(bytes.count('\r'), bytes.count('\n'));
        for (const QByteArray& line : bytes.split('\n')) {
            EXPECT_LE(line.size(), 76) << line.constData();
            QStringDecoder utf8(QStringDecoder::Utf8);
            [[maybe_unused]] const QString decoded = utf8(line);
            EXPECT_FALSE(utf8.hasError()) << line.constData();
        }
        EXPECT_TRUE(bytes.contains(version == VCardVersion::V4 ? "VERSION:4.0" : "VERSION:3.0"));
    }
    EXPECT_TRUE(writeVCards({full}, VCardVersion::V3).contains("TEL;TYPE=WORK,VOICE:02 9555 1234"));
    EXPECT_TRUE(writeVCards({full}, VCardVersion::V4).contains("TEL;TYPE=cell;PREF=1:0412 345 678"));
}

TEST(VCardFile, MissingFileIsAClearErrorAndAWrittenFileReadsBack)
{
    QTemporaryDir dir;
    const QString missing = dir.path() + "/contacts.vcf";
    try {
        readVCardFile(missing);
        FAIL() << "no error for a missing file";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(missing)) << e.message().toStdString();
    }
    Contact c;
    c.formattedName = "John Smith";
    c.name = {"Smith", "John"};
    writeVCardFile(missing, {c}, VCardVersion::V3);
    EXPECT_EQ(only(readVCardFile(missing)), c);
}
