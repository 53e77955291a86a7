// The pick lists that every new data root starts with: their form, the texts the program looks for in them, and
// how the agency setup hands them over.
#include "foundation/agency.h"
#include "foundation/schema/tables.h"
#include "foundation/text/names.h"
#include "foundation/text/strings.h"
#include "platform/base/paths.h"
#include "platform/base/textfile.h"
#include "support/printers.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace q;

namespace {
const QString Shipped = QStringLiteral(QUANDREL_SOURCE_DIR "/resources/dataroot/text files");

// Every list the program reads from the data root's "text files", named as the program writes the name.
const QStringList ListNames = {"SUBURBS.TXT", "mailSuburbs.TXT", "mysuburbs.txt", "construction.txt", "status.txt",
    "style.txt", "BusStyle.txt", "ComStyle.txt", "RuralStyle.txt", "mylanduse.txt", "landuse.txt", "parking.TXT",
    "PublicationTarget.txt", "source.txt", "business source.TXT", "actions.txt", "Activity types.txt", "Type.txt",
    "streets.txt", "QORVAResstyle.TXT", "QORVABusstyle.TXT", "QORVAComstyle.TXT", "QORVARuralstyle.TXT",
    "QORVAWalls.TXT", "QORVAroof.TXT"};

QStringList items(const QString& name)
{
    return readTextLines(joinPath(Shipped, name));
}

QByteArray bytesOf(const QString& path)
{
    QFile f(resolvePath(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QSet<QString> upper(const QStringList& list)
{
    QSet<QString> set;
    for (const QString& s : list)
        set.insert(s.toUpper());
    return set;
}
} // namespace

TEST(PickLists, EveryListIsShippedOneCleanItemALine)
{
    QStringList names = QDir(Shipped).entryList(QDir::Files | QDir::Hidden);
    QStringList expected = ListNames;
    names.sort();
    expected.sort();
    EXPECT_EQ(names, expected);

    // Tick lists hand their items back as one comma list between brackets, and searches quote them into SQL
    // literals and LIKE patterns.
    static const QRegularExpression unsafe(QStringLiteral("[,\\[\\]\"%_]"));
    for (const QString& name : ListNames) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray raw = bytesOf(joinPath(Shipped, name));
        EXPECT_TRUE(raw.endsWith("\r\n"));
        EXPECT_EQ(raw.count("\r\n"), raw.count('\n')) << "a line ends without CR LF";
        EXPECT_EQ(raw.count("\r\n"), raw.count('\r')) << "a CR stands alone";

        const QStringList lines = items(name);
        EXPECT_GE(lines.size(), 4);
        QSet<QString> seen;
        for (const QString& line : lines) {
            EXPECT_FALSE(line.trimmed().isEmpty()) << "blank item";
            // A stored value loses its trailing blanks, and exact matches then miss the item.
            EXPECT_EQ(line, line.trimmed()) << line.toStdString();
            EXPECT_FALSE(line.contains(unsafe)) << line.toStdString();
            EXPECT_FALSE(seen.contains(line.toUpper())) << "duplicate " << line.toStdString();
            seen.insert(line.toUpper());
        }
    }
}

TEST(PickLists, ItemsFitTheFieldsTheyAreStoredIn)
{
    const struct {
        const char* file;
        const char* table;
        const char* field;
    } cases[] = {
        {"SUBURBS.TXT", "property", "SUBURB"},
        {"mailSuburbs.TXT", "mailaddr", "SUBURB"},
        {"mysuburbs.txt", "suburbs", "SUBURB"},
        {"construction.txt", "property", "CONSTRUCTION"},
        {"status.txt", "property", "CLASS"},
        {"style.txt", "property", "STYLE"},
        {"style.txt", "buyer", "STYLE"},
        {"BusStyle.txt", "property", "STYLE"},
        {"ComStyle.txt", "property", "STYLE"},
        {"RuralStyle.txt", "farm", "LANDUSE"},
        {"mylanduse.txt", "buyer", "PROPUSE"},
        {"Type.txt", "property", "PROPTYPE"},
        {"parking.TXT", "property", "PARKING"},
        {"PublicationTarget.txt", "adverts", "PUBLICATION"},
        {"source.txt", "activity", "SOURCE"},
        {"business source.TXT", "name", "BUSINESS SOURCE"},
        {"actions.txt", "task", "ACTION"},
        {"Activity types.txt", "inspection", "TYPE"},
        {"streets.txt", "property", "STREET"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " in " + c.table + "." + c.field);
        const db::FieldDef* field = foundation::catalogue().get(QString::fromUtf8(c.table)).field(c.field);
        ASSERT_NE(field, nullptr);
        for (const QString& item : items(QString::fromUtf8(c.file)))
            EXPECT_LE(item.size(), field->size) << item.toStdString();
    }
}

TEST(PickLists, ItemsAreTheTextsTheProgramLooksFor)
{
    // Class texts that the wizards and the feeds write, and that the lists and matches test.
    const QStringList status = items("status.txt");
    for (const char* text :
        {"AUCTION", "EOI", "TENDER", "OFFERS", "EXCLUSIVE", "EXCLUSIVE-UNDER OFFER", "EXCLUSIVE-SALE",
            "MULTI-UNDER OFFER", "MULTI-SALE", "UNDER OFFER", "SOLD", "WITHDRAWN FROM SALE", "SILENT"})
        EXPECT_TRUE(status.contains(QString::fromUtf8(text))) << text;

    // Task kinds that the letter, e-mail and SMS runs and the document prompt act on.
    const QSet<QString> actions = upper(items("actions.txt"));
    for (const char* kind : {"MAIL", "EMAIL", "SMS", "FAX", "PHONE"})
        EXPECT_TRUE(actions.contains(QString::fromUtf8(kind))) << kind;

    EXPECT_TRUE(items("Activity types.txt").contains("Home open"));
    EXPECT_EQ(upper(items("Type.txt")),
        (QSet<QString> {"RESIDENTIAL", "RURAL", "BUSINESS", "COMMERCIAL/INDUSTRIAL", "LIFE STYLE/HOBBY FARM"}));

    // A property's suburb reads "SCARBOROUGH WA 6019": the state follows from the postcode, and the suburb alone
    // is what is left once the digits, the state and the postcode are cut off.
    static const QRegularExpression suburbLine(QStringLiteral("^([A-Z][A-Z ]*[A-Z]) WA 6\\d{3}$"));
    QSet<QString> suburbs;
    for (const QString& line : items("SUBURBS.TXT")) {
        const auto m = suburbLine.match(line);
        ASSERT_TRUE(m.hasMatch()) << line.toStdString();
        EXPECT_EQ(foundation::CleanSuburb(line), m.captured(1) + ' ');
        suburbs.insert(m.captured(1));
    }
    // The mailing suburb stands without its state and postcode, which go to "State/City".
    static const QRegularExpression mailLine(QStringLiteral("^[A-Z][A-Z ]*[A-Z]$"));
    for (const QString& line : items("mailSuburbs.TXT"))
        EXPECT_TRUE(mailLine.match(line).hasMatch()) << line.toStdString();
    // The agency's own suburbs are written in proper case, as the downloads add them, and each one finds the
    // properties of a suburb of the list.
    for (const QString& own : items("mysuburbs.txt")) {
        EXPECT_EQ(foundation::ProperCase(own), own);
        EXPECT_TRUE(suburbs.contains(own.toUpper())) << own.toStdString();
    }
    // A client's categories are found by containment, so no category may be part of another.
    const QStringList categories = items("source.txt");
    for (const QString& a : categories)
        for (const QString& b : categories)
            EXPECT_TRUE(a == b || !b.contains(a, Qt::CaseInsensitive)) << a.toStdString() << " in " << b.toStdString();
}

TEST(PickLists, ListsThatMeetAgree)
{
    // A buyer's wanted land use is matched whole against the land use of a farm.
    const QSet<QString> farmUses = upper(items("RuralStyle.txt"));
    for (const char* file : {"mylanduse.txt", "landuse.txt"})
        for (const QString& use : items(QString::fromUtf8(file)))
            EXPECT_TRUE(farmUses.contains(use.toUpper())) << file << ": " << use.toStdString();

    // The listing upload shows a style or land use in proper case, and keeps it only when its list holds it.
    const struct {
        const char* own;
        const char* upload;
    } styles[] = {{"style.txt", "QORVAResstyle.TXT"}, {"BusStyle.txt", "QORVABusstyle.TXT"},
        {"ComStyle.txt", "QORVAComstyle.TXT"}, {"RuralStyle.txt", "QORVARuralstyle.TXT"}};
    for (const auto& s : styles) {
        const QStringList upload = items(QString::fromUtf8(s.upload));
        for (const QString& style : items(QString::fromUtf8(s.own)))
            EXPECT_TRUE(upload.contains(foundation::ProperCase(style))) << s.upload << ": " << style.toStdString();
    }

    // Construction is stored as walls "/" roof, which the upload splits into its walls and roof lists.
    const QStringList walls = items("QORVAWalls.TXT");
    const QStringList roofs = items("QORVAroof.TXT");
    for (const QString& c : items("construction.txt")) {
        const QStringList parts = c.split(u'/');
        ASSERT_EQ(parts.size(), 2) << c.toStdString();
        EXPECT_TRUE(walls.contains(parts[0])) << c.toStdString();
        EXPECT_TRUE(roofs.contains(parts[1])) << c.toStdString();
    }
}

TEST(PickLists, ANewDataRootGetsEveryListAndKeepsTheAgencysOwn)
{
    QTemporaryDir dir;
    const QString programDir = dir.filePath("program");
    const QString into = joinPath(programDir, "resources/dataroot/text files");
    ASSERT_TRUE(QDir().mkpath(into));
    for (const QString& name : ListNames)
        ASSERT_TRUE(QFile::copy(joinPath(Shipped, name), joinPath(into, name)));
    const foundation::DataRoot root(dir.filePath("root"));
    const QString lists = joinPath(root.root(), "text files");

    foundation::prepareDataRoot(root, programDir);
    for (const QString& name : ListNames)
        EXPECT_EQ(bytesOf(joinPath(lists, name)), bytesOf(joinPath(Shipped, name))) << name.toStdString();

    // The agency edits one list, renames another in other letters and deletes a third; a second run (the agency
    // setup run again) brings back only the deleted one.
    writeTextLines(joinPath(lists, "status.txt"), {"LISTED", "SOLD"});
    ASSERT_TRUE(QFile::rename(joinPath(lists, "parking.TXT"), joinPath(lists, "Parking.txt")));
    writeTextLines(joinPath(lists, "Parking.txt"), {"Garage"});
    ASSERT_TRUE(QFile::remove(joinPath(lists, "actions.txt")));

    foundation::prepareDataRoot(root, programDir);
    EXPECT_EQ(readTextLines(joinPath(lists, "status.txt")), QStringList({"LISTED", "SOLD"}));
    EXPECT_EQ(QDir(lists).entryList({"parking.txt"}, QDir::Files), QStringList {"Parking.txt"});
    EXPECT_EQ(readTextLines(joinPath(lists, "Parking.txt")), QStringList {"Garage"});
    EXPECT_EQ(bytesOf(joinPath(lists, "actions.txt")), bytesOf(joinPath(Shipped, "actions.txt")));
}
