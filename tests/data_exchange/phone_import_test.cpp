// The phone number import: directory entries put on owners and tenants, the records it creates, and the window
// that the Load data panel opens.
#include "data_exchange/feeds/feed_state.h"
#include "data_exchange/qorva/phone_import.h"
#include "data_exchange/qorva/phone_window.h"
#include "feed_fixture.h"
#include "platform/base/clock.h"
#include "platform/ui/scripted_prompts.h"
#include "support/main_fixture.h"

#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace q::data_exchange {
namespace {

const QByteArray Heading = "Surname,Given,Number,a,b,c,d,e,Phone,Suburb,Street,Unit\r\n";

// One entry of the directory file: surname, given names, number, phone, suburb, street and unit in their fields.
QByteArray entry(const char* surname, const char* given, const char* number, const char* phone, const char* suburb,
    const char* street, const char* unit = "")
{
    return QByteArray(surname) + ',' + given + ',' + number + ",,,,,," + phone + ',' + suburb + ',' + street + ','
        + unit;
}

struct PhoneImportRun : ::testing::Test {
    test::MainFixture f;
    FixedClock clock {QDateTime(QDate(2026, 5, 29), QTime(10, 30))};

    PhoneImportRun()
    {
        setClock(&clock);
        f.exec(QStringLiteral("INSERT INTO agentid (AGENTID, EXTERNALID) VALUES (0, '4471')"));
        feedState() = {};
    }
    ~PhoneImportRun() override { setClock(nullptr); }

    // A property with its owner and the owner's mailing address.
    void owned(int id, const char* unit, const char* number, const char* street, const char* suburb, int nameId,
        const char* name1, const char* mail = "")
    {
        f.exec(
            QStringLiteral("INSERT INTO property (ID, NAMEID, UNIT, NUMBER, STREET, SUBURB) VALUES (?, ?, ?, ?, ?, ?)"),
            {id, nameId, QString::fromLatin1(unit).rightJustified(10, u' '),
                QString::fromLatin1(number).rightJustified(10, u' '), QString::fromLatin1(street),
                QString::fromLatin1(suburb)});
        f.exec(QStringLiteral("INSERT INTO name (NAMEID, ID, \"NAME 1\") VALUES (?, ?, ?)"),
            {nameId, id, QString::fromLatin1(name1)});
        f.exec(QStringLiteral("INSERT INTO mailaddr (NAMEID, ADDRESS, CAREOF, SUBURB) VALUES (?, ?, 'C/O', 'PERTH')"),
            {nameId, QString::fromLatin1(mail)});
    }
    FeedRun import(const QByteArray& lines, bool create = false)
    {
        PhoneImport phone(f.db(), foundation::DataRoot(f.session.NetDrive), {create});
        phone.start();
        FeedRun run;
        phone.importContents(Heading + lines, run, {});
        return run;
    }
    QString text(const QString& sql, const QList<Value>& values = {}) { return f.db().scalar(sql, values).toText(); }
    qint64 count(const QString& sql) { return f.db().scalar(sql).toInteger(); }
};

TEST_F(PhoneImportRun, TheNumberGoesToTheOwnerOrTheTenant)
{
    struct Case {
        const char* what;
        const char* unit;
        const char* owner;
        const char* mail;
        QByteArray line;
        const char* home; // the owner's HOME afterwards
        const char* tenant; // the tenant row's TENANT, empty for none
        const char* mailAfter;
    };
    const QByteArray smith = entry("SMITH", "J & M", "12", "93411234", "SCARBOROUGH", "BROWN ST");
    const Case cases[] = {
        {"the owner's surname", "", "SMITH, JOHN", "12 BROWN STREET", smith, "93411234", "", "12 BROWN STREET"},
        {"the surname in another case", "", "Smith, John", "12 BROWN STREET", smith, "93411234", "", "12 BROWN STREET"},
        {"a tenant, the owner living there", "", "JONES, PAT", "12 Brown Street", smith, "", "J & M SMITH",
            "Fowarding address unknown"},
        {"a tenant, the owner living elsewhere", "", "JONES, PAT", "4 HIGH ROAD", smith, "", "J & M SMITH",
            "4 HIGH ROAD"},
        {"a flat of another owner", "3", "JONES, PAT", "12 BROWN STREET", smith, "", "", "12 BROWN STREET"},
        {"a flat of the entry's surname", "3", "SMITH, ANN", "", smith, "93411234", "", ""},
        {"the same address in another suburb", "", "JONES, PAT", "12 BROWN STREET",
            entry("SMITH", "J", "12", "93411234", "DOUBLEVIEW", "BROWN ST"), "", "", "12 BROWN STREET"},
        {"another number", "", "SMITH, JOHN", "", entry("SMITH", "J", "14", "93411234", "SCARBOROUGH", "BROWN ST"), "",
            "", ""},
        {"no phone number", "", "SMITH, JOHN", "", entry("SMITH", "J", "12", "", "SCARBOROUGH", "BROWN ST"), "", "",
            ""},
        {"no surname", "", "JONES, PAT", "12 BROWN STREET", entry("", "J", "12", "93411234", "SCARBOROUGH", "BROWN ST"),
            "", "", "12 BROWN STREET"},
    };
    for (const Case& c : cases) {
        f.exec(QStringLiteral("DELETE FROM property"));
        f.exec(QStringLiteral("DELETE FROM name"));
        f.exec(QStringLiteral("DELETE FROM mailaddr"));
        f.exec(QStringLiteral("DELETE FROM tenant"));
        owned(7, c.unit, "12", "BROWN STREET", "SCARBOROUGH", 3, c.owner, c.mail);
        const FeedRun run = import(c.line + "\r\n");
        EXPECT_EQ(run.failed, 0) << c.what;
        EXPECT_EQ(text(QStringLiteral("SELECT HOME FROM name WHERE NAMEID = 3")), QString::fromLatin1(c.home))
            << c.what;
        EXPECT_EQ(text(QStringLiteral("SELECT TENANT FROM tenant WHERE ID = 7")), QString::fromLatin1(c.tenant))
            << c.what;
        EXPECT_EQ(
            text(QStringLiteral("SELECT ADDRESS FROM mailaddr WHERE NAMEID = 3")), QString::fromLatin1(c.mailAfter))
            << c.what;
        const bool touched = *c.home || *c.tenant;
        EXPECT_EQ(count(QStringLiteral("SELECT ALTEREDON IS NOT NULL FROM property WHERE ID = 7")), touched) << c.what;
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM property")), 1) << c.what;
    }
}

TEST_F(PhoneImportRun, TheTenantRowTakesThePhoneAndTheForwardingClearsCareOfAndSuburb)
{
    owned(7, "", "12", "BROWN STREET", "SCARBOROUGH", 3, "JONES, PAT", "12 BROWN STREET");
    import(entry("SMITH", "J & M", "12", "93411234", "SCARBOROUGH", "BROWN ST") + "\r\n");
    EXPECT_EQ(text(QStringLiteral("SELECT PHONE FROM tenant WHERE ID = 7")), QStringLiteral("93411234"));
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(CAREOF, '') || COALESCE(SUBURB, '') || COALESCE(NUMBER, '') FROM "
                                  "mailaddr WHERE NAMEID = 3")),
        QString());
}

TEST_F(PhoneImportRun, CreatingGivesANewPropertyAndOwnerOrTheKnownPerson)
{
    owned(40, "", "1", "HIGH ROAD", "PERTH", 20, "SMITH, J");
    f.exec(QStringLiteral("UPDATE name SET \"NAME 2\" = 'SMITH, M' WHERE NAMEID = 20"));
    const FeedRun run = import(entry("SMITH", "J & M", "12", "93411234", "SCARBOROUGH", "BROWN ST", "UNIT 5") + "\r\n"
            + entry("BROWN", "ANN", "3", "94441111", "PERTH", "KING ST", "5/12") + "\n"
            + entry("GREEN", "T", "9", "95550000", "PERTH", "QUEEN ST"),
        true);
    EXPECT_EQ(run.applied, 3);

    // The known person owns the first, and takes its number; no person was made for it.
    EXPECT_EQ(text(QStringLiteral("SELECT NAMEID FROM property WHERE ID = 41")), QStringLiteral("20"));
    EXPECT_EQ(text(QStringLiteral("SELECT HOME FROM name WHERE NAMEID = 20")), QStringLiteral("93411234"));
    EXPECT_EQ(text(QStringLiteral("SELECT UNIT || '|' || NUMBER || '|' || STREET || '|' || SUBURB FROM property WHERE "
                                  "ID = 41")),
        QStringLiteral("         5|        12|BROWN ST|SCARBOROUGH"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM agency WHERE ID IN (41, 42, 43)")), 3);

    // The second: a new owner with the next key, his mailing row at the address without its unit.
    EXPECT_EQ(text(QStringLiteral("SELECT UNIT FROM property WHERE ID = 42")), QStringLiteral("         5"));
    EXPECT_EQ(text(QStringLiteral("SELECT NAMEID FROM property WHERE ID = 42")), QStringLiteral("21"));
    EXPECT_EQ(text(QStringLiteral("SELECT \"NAME 1\" || '|' || COALESCE(\"NAME 2\", '') || '|' || HOME || '|' || ID "
                                  "FROM name WHERE NAMEID = 21")),
        QStringLiteral("BROWN, A||94441111|42"));
    EXPECT_EQ(text(QStringLiteral("SELECT ADDRESS || '|' || SUBURB FROM mailaddr WHERE NAMEID = 21")),
        QStringLiteral("3 KING ST|PERTH"));
    EXPECT_FALSE(text(QStringLiteral("SELECT FULLNAMES FROM mailaddr WHERE NAMEID = 21")).isEmpty());
    // The last line has no line end and is imported all the same.
    EXPECT_EQ(text(QStringLiteral("SELECT STREET FROM property WHERE ID = 43")), QStringLiteral("QUEEN ST"));
    EXPECT_EQ(text(QStringLiteral("SELECT \"NAME 1\" FROM name WHERE NAMEID = 22")), QStringLiteral("GREEN, T"));

    // Matching only creates nothing.
    const FeedRun matchOnly = import(entry("WHITE", "A", "77", "90001111", "PERTH", "LONG ST") + "\r\n");
    EXPECT_EQ(matchOnly.read, 1);
    EXPECT_EQ(matchOnly.applied, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM property")), 4);
}

TEST_F(PhoneImportRun, TheEntryNames)
{
    struct Case {
        const char* given;
        const char* a;
        const char* b;
    };
    for (const Case& c : {Case {"J & M", "SMITH, J", "SMITH, M"}, Case {"JOHN&MARY", "SMITH, J", "SMITH, M"},
             Case {"J", "SMITH, J", ""}, Case {"J &", "SMITH, J", ""}}) {
        PhoneEntry e;
        e.surname = QStringLiteral("SMITH");
        e.givenNames = QString::fromLatin1(c.given);
        EXPECT_EQ(e.nameA(), QString::fromLatin1(c.a)) << c.given;
        EXPECT_EQ(e.nameB(), QString::fromLatin1(c.b)) << c.given;
    }
    EXPECT_EQ(phoneUnit(QStringLiteral("UNIT 5")), QStringLiteral("         5"));
    EXPECT_EQ(phoneUnit(QStringLiteral("5/12")), QStringLiteral("         5"));
}

TEST_F(PhoneImportRun, AFileOfLineFeedsImportsAndAnEntryThatFailsLeavesNothingOfItself)
{
    owned(7, "", "12", "BROWN STREET", "SCARBOROUGH", 3, "JONES, PAT", "12 BROWN STREET");
    owned(8, "", "14", "BROWN STREET", "SCARBOROUGH", 4, "JONES, SAM", "14 BROWN STREET");
    // The tenant of number 12 cannot be written: its whole entry goes, the next one is written.
    f.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tenant WHEN NEW.ID = 7 BEGIN SELECT RAISE(ABORT, "
                          "'refused'); END"));
    const FeedRun run = import(entry("SMITH", "J", "12", "93411234", "SCARBOROUGH", "BROWN ST") + "\n"
        + "ONLY ONE FIELD\n" + entry("SMITH", "J", "14", "93415678", "SCARBOROUGH", "BROWN ST") + "\n"
        + entry("SMITH", "J", "16", "93419999", "", "") + "\n");
    EXPECT_EQ(run.read, 2);
    EXPECT_EQ(run.applied, 1);
    EXPECT_EQ(run.failed, 1);
    EXPECT_TRUE(run.summary().contains(QStringLiteral("1 record could not be merged")));
    ASSERT_EQ(run.warnings.size(), 1); // the entry without a street
    EXPECT_TRUE(run.warnings.first().contains(QStringLiteral("1 entry")));
    EXPECT_EQ(count(QStringLiteral("SELECT ALTEREDON IS NULL FROM property WHERE ID = 7")), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT ADDRESS FROM mailaddr WHERE NAMEID = 3")), QStringLiteral("12 BROWN STREET"));
    EXPECT_EQ(text(QStringLiteral("SELECT PHONE FROM tenant WHERE ID = 8")), QStringLiteral("93415678"));
    EXPECT_TRUE(feedState().DataImported);
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

struct PhoneWindow : test::FeedFixture {
    QTemporaryDir picked;

    PhoneWindow() { open(); }
    QString pickedFile(const QByteArray& lines)
    {
        const QString path = picked.filePath(QStringLiteral("white pages.csv"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Heading + lines);
        return path;
    }
};

TEST_F(PhoneWindow, TheLoadDataItemImportsThePickedFileAndSaysWhatItDid)
{
    exec("INSERT INTO property (ID, NAMEID, NUMBER, STREET, SUBURB) VALUES (7, 3, '        12', 'BROWN STREET', "
         "'SCARBOROUGH')");
    exec("INSERT INTO name (NAMEID, ID, \"NAME 1\") VALUES (3, 7, 'SMITH, JOHN')");
    // The apostrophe and the parentheses are not kept in the clean copy; the quotes are.
    const QByteArray lines = entry("SMITH", "J", "12", "(08) 93411234", "SCARBOROUGH", "BROWN ST") + "\r\n"
        + entry("O'HARA", "A", "77", "90001111", "PERTH", "\"LONG ST\"") + "\r\n";
    prompts.files = {pickedFile(lines)};
    QString caption;
    prompts.dialogs[QStringLiteral("QORVAphoneDlg")] = [&caption](QDialog* d) {
        caption = d->windowTitle();
        auto* matchOnly = d->findChild<QRadioButton*>(QStringLiteral("RadioGroup1.item0"));
        auto* create = d->findChild<QRadioButton*>(QStringLiteral("RadioGroup1.item1"));
        EXPECT_TRUE(matchOnly->isChecked());
        EXPECT_FALSE(create->isChecked());
        create->setChecked(true);
        static_cast<TQORVAphoneDlg*>(d)->runLoad();
    };
    loadData(0, 4);
    EXPECT_EQ(caption, QStringLiteral("Import Phone numbers"));
    EXPECT_EQ(text("SELECT HOME FROM name WHERE NAMEID = 3"), QStringLiteral("08 93411234"));
    EXPECT_EQ(text("SELECT STREET FROM property WHERE ID = 8"), QStringLiteral("LONG ST"));
    EXPECT_EQ(text("SELECT \"NAME 1\" FROM name WHERE NAMEID = 4"), QStringLiteral("OHARA, A"));
    ASSERT_FALSE(prompts.messages.isEmpty());
    EXPECT_TRUE(prompts.texts().last().contains(QStringLiteral("2 records were read, 2 merged.")));
    EXPECT_EQ(readBytes(root.path(QStringLiteral("export_4471.txt"))), Heading + lines);
    const QByteArray clean = Heading + entry("SMITH", "J", "12", "08 93411234", "SCARBOROUGH", "BROWN ST") + "\r\n"
        + entry("OHARA", "A", "77", "90001111", "PERTH", "\"LONG ST\"") + "\r\n";
    EXPECT_EQ(readBytes(root.path(QStringLiteral("QORVA1.txt"))), clean);
    QByteArray spaced;
    for (const QByteArray& line : clean.split('\n'))
        if (!line.isEmpty())
            spaced += line + "\n\r\n";
    EXPECT_EQ(readBytes(root.path(QStringLiteral("QORVAphone.txt"))), spaced);
}

TEST_F(PhoneWindow, TheWorkFilesStartEmptyWithTheWindowAndACopyThatCannotBeWrittenImportsNothing)
{
    for (const char* name : {"QORVA1.txt", "QORVAphone.txt"}) {
        QFile old(root.path(QString::fromLatin1(name)));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("a line of the last import\r\n");
    }
    const auto workFiles = [this]() -> QByteArray {
        return readBytes(root.path(QStringLiteral("QORVA1.txt"))) + '|'
            + readBytes(root.path(QStringLiteral("QORVAphone.txt")));
    };
    QByteArray opened = "not opened";
    prompts.dialogs[QStringLiteral("QORVAphoneDlg")] = [&](QDialog* d) {
        opened = workFiles();
        static_cast<TQORVAphoneDlg*>(d)->runLoad();
    };
    prompts.files = {QString()}; // the file dialog cancelled
    loadData(0, 4);
    EXPECT_EQ(opened, QByteArray("|"));
    EXPECT_TRUE(QFile::exists(root.path(QStringLiteral("QORVA1.txt"))));
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.texts().join(u'\n').toStdString();

    // A file that cannot be read, and one whose copy cannot be written (a folder stands in its place).
    exec("INSERT INTO property (ID, NAMEID, NUMBER, STREET, SUBURB) VALUES (7, 3, '        12', 'BROWN STREET', "
         "'SCARBOROUGH')");
    exec("INSERT INTO name (NAMEID, ID, \"NAME 1\") VALUES (3, 7, 'SMITH, JOHN')");
    ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("export_4471.txt")));
    prompts.files = {picked.filePath(QStringLiteral("gone.csv")),
        pickedFile(entry("SMITH", "J", "12", "93411234", "SCARBOROUGH", "BROWN ST") + "\r\n")};
    loadData(0, 4);
    loadData(0, 4);
    ASSERT_EQ(prompts.messages.size(), 2);
    for (const QString& message : prompts.texts())
        EXPECT_EQ(message,
            QStringLiteral("The file could not be copied. Please copy the file to you C drive and try again."));
    EXPECT_EQ(text("SELECT COALESCE(HOME, '') FROM name WHERE NAMEID = 3"), QString());
    EXPECT_EQ(workFiles(), QByteArray("|"));
    EXPECT_FALSE(feedState().DataImported);
}

} // namespace
} // namespace q::data_exchange
