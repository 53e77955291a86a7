// The text import wizard: its profiles, the two lines it reads of the text file, the mapping in its check list,
// and its steps up to the import, which a fake stands in for here.
#include "data_exchange/text_import/import_fields.h"
#include "data_exchange/text_import/import_profile.h"
#include "data_exchange/text_import/text_import_wizard.h"
#include "platform/base/error.h"
#include "platform/ui/scripted_prompts.h"
#include "support/main_fixture.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace q::data_exchange {
namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray profileBytes(const QList<int>& values, const char* end = "\r\n")
{
    QByteArray bytes;
    for (const int v : values)
        bytes += QByteArray::number(v) + end;
    return bytes;
}

QList<int> unmappedLines(int count = ImportFieldCount)
{
    return QList<int>(count, Unmapped);
}

TEST(ImportProfile, WrittenAsOneLinePerFieldAndReadBackWithTheReservedLinesAsTheyWere)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.ipf"));
    ImportMapping m = unmappedFields();
    m[3] = 2;
    writeImportProfile(path, m);
    QList<int> expected = unmappedLines();
    expected[3] = 2;
    EXPECT_EQ(readAll(path), profileBytes(expected));

    // A profile from elsewhere: field 106 and a reserved line mapped by hand, LF line ends, no last line end.
    QList<int> edited = unmappedLines();
    edited[106] = 7;
    edited[120] = 5;
    QByteArray bytes = profileBytes(edited, "\n");
    bytes.chop(1);
    writeBytes(path, bytes);
    const ImportMapping read = readImportProfile(path, unmappedFields());
    EXPECT_EQ(read[106], 7);
    EXPECT_EQ(read[120], 5);
    writeImportProfile(path, read);
    EXPECT_EQ(readAll(path), profileBytes(edited));

    // A short profile sets its own lines; the fields beyond keep what they had.
    writeBytes(path, "4\r\n 12 \r\n\r\n");
    ImportMapping start = unmappedFields();
    start[5] = 9;
    const ImportMapping shortRead = readImportProfile(path, start);
    EXPECT_EQ(shortRead[0], 4);
    EXPECT_EQ(shortRead[1], 12);
    EXPECT_EQ(shortRead[2], Unmapped);
    EXPECT_EQ(shortRead[5], 9);
}

TEST(ImportProfile, ADamagedProfileIsRefusedWholeAndSaysWhere)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* says;
    };
    QList<int> tooMany = unmappedLines(ImportFieldCount + 1);
    QByteArray negative = profileBytes({1, 2, -1});
    QByteArray column400 = profileBytes({1, 400});
    const Case cases[] = {
        {"a word", "1\r\n2\r\nthree\r\n", "line 3"},
        {"a column that does not exist", column400, "line 2"},
        {"the -1 of a tick without a column", negative, "line 3"},
        {"a number that is not 999", profileBytes({1000}), "line 1"},
        {"an empty line in the middle", "1\r\n\r\n3\r\n", "line 2"},
        {"a decimal", "1.5\r\n", "line 1"},
        {"more lines than fields", profileBytes(tooMany), "line 152"},
        {"a file that is no text", QByteArray("1\r\n\0\0\0", 6), "not an import profile"},
        {"a large file", QByteArray(100 * 1024, '1'), "not an import profile"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("damaged.ipf"));
    ImportMapping start = unmappedFields();
    start[0] = 8;
    for (const Case& c : cases) {
        writeBytes(path, c.bytes);
        try {
            readImportProfile(path, start);
            ADD_FAILURE() << c.what << " was read";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(c.says)))
                << c.what << ": " << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(path))) << c.what;
        }
    }
    EXPECT_THROW(readImportProfile(dir.filePath(QStringLiteral("missing.ipf")), start), Error);
    EXPECT_THROW(writeImportProfile(dir.filePath(QStringLiteral("no such folder/p.ipf")), start), Error);
}

TEST(ImportFields, TheCheckListHoldsEveryFieldButTheLeaseOnceUnderTwelveHeadings)
{
    const QList<ImportFieldItem>& items = importFieldItems();
    ASSERT_EQ(items.size(), 145);
    QSet<int> fields;
    int headings = 0, fieldItems = 0;
    for (const ImportFieldItem& item : items) {
        EXPECT_EQ(importFieldOf(item.text), item.field) << item.text.toStdString();
        if (item.kind == ImportFieldItem::Heading) {
            ++headings;
            EXPECT_TRUE(item.text.startsWith(QStringLiteral("------"))) << item.text.toStdString();
        }
        if (item.kind == ImportFieldItem::Field) {
            ++fieldItems;
            fields.insert(item.field);
        }
    }
    EXPECT_EQ(headings, 12);
    EXPECT_EQ(fieldItems, 106);
    EXPECT_EQ(fields.size(), 106);
    EXPECT_FALSE(fields.contains(106));
    EXPECT_EQ(*std::max_element(fields.begin(), fields.end()), 105);
    EXPECT_EQ(items.at(0).text.left(26), QStringLiteral("------ADDRESS INFORMATION "));
    EXPECT_EQ(items.at(6).text, QStringLiteral("4:Full address     (eg. 3/22 George street)"));
    EXPECT_EQ(items.at(1).kind, ImportFieldItem::Empty);
}

ImportSample sampleOf(const QByteArray& bytes, QChar separator = u',')
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readImportSample(buffer, separator);
}

TEST(ImportSampleReading, TheHeadingsAndTheFirstRecordInColumns)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        QChar separator;
        int lines;
        QStringList headings; // the first entries; the rest empty
        QStringList values;
    };
    const Case cases[] = {
        {"a quoted heading with a comma", "Street,\"Smith, JONES st\",SUBURB\r\n12,\"$350,000\",perth\r\nnot read\r\n",
            u',', 2, {"Street", "Smith Jones St", "Suburb"}, {"12", "350000", "Perth"}},
        {"a quote does not protect a tab", "a\"b\tc\"d\te\n1\t2\t3\n", u'\t', 2, {"Ab", "Cd", "E"}, {"1", "2", "3"}},
        {"line feeds alone and no last line end", "h1,h2\nv1,v2", u',', 2, {"H1", "H2"}, {"V1", "V2"}},
        {"a heading alone", "h1,h2", u',', 1, {"H1", "H2"}, {}},
        {"a quote left open", "h1,\"h2\nv1", u',', 1, {"H1", "H2v1"}, {}},
        {"an empty file", "", u',', 0, {}, {}},
        {"only the kept characters", "A@b(c)'d#e\r\n", u',', 1, {"Abcd#e"}, {}},
        {"a spreadsheet's byte-order mark", "\xEF\xBB\xBFStreet,Suburb\r\n1,2\r\n", u',', 2, {"Street", "Suburb"},
            {"1", "2"}},
    };
    for (const Case& c : cases) {
        const ImportSample sample = sampleOf(c.bytes, c.separator);
        EXPECT_EQ(sample.lines, c.lines) << c.what;
        ASSERT_EQ(sample.headings.size(), ImportColumnCount + 1) << c.what;
        ASSERT_EQ(sample.values.size(), ImportColumnCount + 1) << c.what;
        QStringList headings = c.headings, values = c.values;
        while (headings.size() <= ImportColumnCount)
            headings.append(QString());
        while (values.size() <= ImportColumnCount)
            values.append(QString());
        EXPECT_EQ(sample.headings, headings) << c.what;
        EXPECT_EQ(sample.values, values) << c.what;
    }
}

TEST(ImportSampleReading, ColumnsBeyondTheLastAreDroppedAndAnEndlessLineIsRefused)
{
    QStringList columns;
    for (int k = 0; k <= ImportColumnCount + 1; ++k)
        columns.append(QStringLiteral("c%1").arg(k));
    const ImportSample sample = sampleOf(columns.join(u',').toLatin1() + "\n");
    EXPECT_EQ(sample.headings.at(399), QStringLiteral("C399"));
    EXPECT_EQ(sample.headings.at(400), QString());

    EXPECT_THROW(sampleOf(QByteArray(LongestSampleLine + 10, 'x')), Error);
}

// The wizard over a program folder, with a fake import that records what it was given.
struct Wizard : ::testing::Test {
    QTemporaryDir program;
    ui::ScriptedPrompts prompts;
    QList<TextImportSettings> imports;
    FeedRun answer;
    // What the import does before it answers; by default one line reached.
    std::function<void(const FeedProgress&)> during = [](const FeedProgress& p) {
        p.setRange(1);
        p.step(QString());
    };
    std::unique_ptr<TImportDataDlg> w;

    Wizard()
    {
        answer.read = answer.applied = 1;
        writeBytes(file("listings.csv"), "Street,Suburb,\"Price, asked\"\r\n12 Smith St,perth,350000\r\n");
        w = std::make_unique<TImportDataDlg>(
            program.path(),
            [this](const TextImportSettings& s, const FeedProgress& p) {
                imports.append(s);
                during(p);
                return answer;
            },
            nullptr);
        w->show(); // performs step 0
    }
    QString file(const char* name) const { return program.filePath(QString::fromLatin1(name)); }
    template <typename T> T* child(const char* name) const
    {
        T* widget = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString caption() const { return child<QLabel>("mycaption")->text(); }
    void setName(const QString& name) { child<QLineEdit>("MyFilename")->setText(name); }
    QTreeWidgetItem* fieldItem(int field) const
    {
        auto* list = child<QTreeWidget>("Quandrelfields");
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            if (importFieldOf(list->topLevelItem(row)->text(0)) == field)
                return list->topLevelItem(row);
        return nullptr;
    }
    void tick(int field, bool ticked) { fieldItem(field)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked); }
    void chooseColumn(int column) { child<QComboBox>("TextValues")->setCurrentIndex(column); }
    // The text file chosen, the separator ticks given and no profile chosen: the mapping is shown.
    void toMapping(bool comma = true, bool tab = false)
    {
        setName(file("listings.csv"));
        w->BtnNextClick();
        child<QCheckBox>("CheckComma")->setChecked(comma);
        child<QCheckBox>("CheckTab")->setChecked(tab);
        w->BtnNextClick();
        w->BtnNextClick();
        ASSERT_EQ(w->step(), 4);
    }
    // On to the last step: the profile saved as it is, the date format chosen; " Next >" is now "Import".
    void toImport()
    {
        toMapping();
        for (int step = 4; step < 7; ++step)
            w->BtnNextClick();
        ASSERT_EQ(w->step(), 7);
    }
    int mapped(int field) const { return w->settings().mapping[size_t(field)]; }
};

TEST_F(Wizard, ANewProfileMappedInTheCheckListIsSavedAndHandedToTheImport)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Text file import Wizard"));
    EXPECT_EQ(caption(), QStringLiteral("Select the text file to import data from"));
    auto* files = child<QListWidget>("FileListBox1");
    ASSERT_EQ(files->count(), 1);
    files->itemClicked(files->item(0)); // a click on the file in the list
    EXPECT_EQ(QDir::fromNativeSeparators(child<QLineEdit>("MyFilename")->text()), file("listings.csv"));
    w->BtnNextClick();
    EXPECT_TRUE(child<QWidget>("Panel1")->isVisible());
    child<QCheckBox>("CheckComma")->setChecked(true);
    child<QCheckBox>("CheckAddRecords")->setChecked(true);
    w->BtnNextClick();
    EXPECT_EQ(caption(), QStringLiteral("Open an existing import profile"));
    EXPECT_EQ(files->count(), 0); // no profile in the folder yet
    w->BtnNextClick();
    EXPECT_TRUE(caption().startsWith(QStringLiteral("Create an import profile")));
    EXPECT_EQ(QDir::fromNativeSeparators(child<QLineEdit>("MyFilename")->text()), file("myprofile.ipf"));
    auto* columns = child<QComboBox>("TextValues");
    ASSERT_EQ(columns->count(), 401);
    EXPECT_EQ(columns->itemText(2), QStringLiteral("Price Asked"));

    // A tick without a column chosen maps nothing, nor does a heading.
    tick(3, true);
    EXPECT_EQ(mapped(3), Unmapped);
    EXPECT_EQ(fieldItem(3)->checkState(0), Qt::Unchecked);
    w->QuandrelfieldsClickCheck(0, true);
    chooseColumn(1);
    EXPECT_EQ(child<QLabel>("Textvalue")->text(), QStringLiteral("Perth"));
    tick(3, true);
    EXPECT_EQ(mapped(3), 1);
    EXPECT_EQ(fieldItem(3)->text(1), QStringLiteral("1: Suburb"));
    tick(3, false);
    EXPECT_EQ(mapped(3), Unmapped);
    chooseColumn(0);
    tick(3, true); // mapped again to the column chosen now
    EXPECT_EQ(mapped(3), 0);
    chooseColumn(2);
    tick(38, true);

    w->BtnNextClick();
    EXPECT_FALSE(child<QWidget>("Panel2")->isVisible());
    w->BtnNextClick();
    QList<int> expected = unmappedLines();
    expected[3] = 0;
    expected[38] = 2;
    EXPECT_EQ(readAll(file("myprofile.ipf")), profileBytes(expected));
    EXPECT_TRUE(child<QWidget>("myDateFormat")->isVisible());
    child<QListWidget>("myDateFormat")->setCurrentRow(3);
    w->BtnNextClick();
    EXPECT_EQ(child<QPushButton>("BtnNext")->text(), QStringLiteral("Import"));
    EXPECT_TRUE(imports.isEmpty());
    w->BtnNextClick();

    ASSERT_EQ(imports.size(), 1);
    const TextImportSettings& s = imports.first();
    EXPECT_EQ(s.path, file("listings.csv"));
    EXPECT_EQ(s.separator, u',');
    EXPECT_TRUE(s.addRecords);
    EXPECT_EQ(s.dateFormat, MmDdYyyy);
    EXPECT_EQ(s.mapping[3], 0);
    EXPECT_EQ(s.mapping[38], 2);
    EXPECT_TRUE(caption().startsWith(QStringLiteral("Congratulations ! the text file data is now imported into your "
                                                    "Quandrel Database.")));
    EXPECT_TRUE(child<QWidget>("Btnfinished")->isVisible());
    EXPECT_FALSE(child<QWidget>("BtnNext")->isVisible());
    EXPECT_FALSE(child<QWidget>("BtnClose")->isVisible());
    EXPECT_TRUE(prompts.messages.isEmpty());
}

TEST_F(Wizard, AStepThatCannotBeDoneSaysWhyAndStays)
{
    // The text file: none named, a missing one, one that is no text.
    w->BtnNextClick();
    setName(file("missing.csv"));
    w->BtnNextClick();
    writeBytes(file("book.xls"), QByteArray("\xD0\xCF\x11\xE0\0\0\0\0", 8));
    setName(file("book.xls"));
    w->BtnNextClick();
    writeBytes(file("one line.txt"), QByteArray(LongestSampleLine + 1, 'x'));
    setName(file("one line.txt"));
    w->BtnNextClick();
    ASSERT_EQ(prompts.messages.size(), 4);
    EXPECT_TRUE(prompts.texts().at(1).contains(QStringLiteral("could not be opened")));
    EXPECT_TRUE(prompts.texts().at(2).contains(QStringLiteral("is not a text file")));
    EXPECT_TRUE(prompts.texts().at(3).contains(QStringLiteral("is longer than")));
    EXPECT_EQ(w->step(), 1);
    setName(file("listings.csv"));
    w->BtnNextClick();
    w->BtnNextClick();

    // A damaged profile leaves the mapping as it was and the profile's name to be corrected.
    writeBytes(file("damaged.ipf"), "3\r\nfour\r\n");
    setName(file("damaged.ipf"));
    w->BtnNextClick();
    EXPECT_EQ(w->step(), 3);
    EXPECT_TRUE(prompts.texts().last().contains(QStringLiteral("line 2")));
    EXPECT_EQ(mapped(0), Unmapped);
    EXPECT_TRUE(child<QWidget>("MyFilename")->isVisible());
    setName(QString());
    w->BtnNextClick();
    EXPECT_EQ(w->step(), 4);

    // A profile that cannot be saved.
    w->BtnNextClick();
    setName(file("no such folder/p.ipf"));
    w->BtnNextClick();
    EXPECT_EQ(w->step(), 5);
    EXPECT_TRUE(prompts.texts().last().contains(QStringLiteral("could not be saved")));
    setName(file("p.ipf"));
    w->BtnNextClick();
    EXPECT_EQ(w->step(), 6);
}

TEST_F(Wizard, AnImportThatCouldNotReadTheFileOrStoppedStaysAndOneThatWentThroughEndsOnCongratulations)
{
    toImport();
    auto* bar = child<QProgressBar>("ProgressBar1");
    auto* next = child<QPushButton>("BtnNext");
    const auto message = [this] { return prompts.texts().isEmpty() ? QString() : prompts.texts().last(); };

    // An error outside a line at the second of three lines: the bar has shown the lines reached.
    during = [bar](const FeedProgress& p) {
        p.setRange(3);
        EXPECT_EQ(bar->maximum(), 3);
        EXPECT_EQ(bar->value(), 0);
        p.step(QStringLiteral("12 Smith St Perth"));
        EXPECT_EQ(bar->value(), 1);
        p.step(QStringLiteral("14 Smith St Perth"));
        EXPECT_EQ(bar->value(), 2);
        throw Error(QStringLiteral("The database file is locked."));
    };
    w->BtnNextClick();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(message().contains(QStringLiteral("stopped at line 2 of the 3 lines to import")))
        << message().toStdString();
    EXPECT_TRUE(message().contains(QStringLiteral("The database file is locked.")));
    EXPECT_TRUE(message().contains(QStringLiteral("The lines imported before the error stay imported.")));
    EXPECT_FALSE(message().contains(QStringLiteral("downloads")));
    EXPECT_FALSE(message().contains(QStringLiteral("0 records")));
    EXPECT_EQ(w->lastRun().read, 2);
    EXPECT_EQ(w->lastRun().failures, QStringList {QStringLiteral("The database file is locked.")});
    EXPECT_TRUE(caption().contains(QStringLiteral("stopped with an error")));
    EXPECT_EQ(child<QLabel>("ImportResult")->text(), message()); // still there once the message is closed
    EXPECT_EQ(w->step(), 7);
    EXPECT_TRUE(next->isVisible() && next->isEnabled());
    EXPECT_EQ(next->text(), QStringLiteral("Import"));
    EXPECT_TRUE(child<QPushButton>("BtnClose")->isEnabled());

    // Before any line: nothing was imported.
    during = [](const FeedProgress&) { throw Error(QStringLiteral("The database cannot be reached.")); };
    w->BtnNextClick();
    EXPECT_TRUE(message().contains(QStringLiteral("before its first line")));
    EXPECT_TRUE(message().contains(QStringLiteral("Nothing was imported.")));

    // A file the import could not read.
    during = [](const FeedProgress&) {};
    answer = {};
    answer.fail(QStringLiteral("The text file could not be read."));
    w->BtnNextClick();
    EXPECT_TRUE(message().startsWith(QStringLiteral("The text file could not be imported:")));
    EXPECT_TRUE(message().contains(QStringLiteral("The text file could not be read.")));
    EXPECT_FALSE(caption().contains(QStringLiteral("Congratulations")));
    EXPECT_TRUE(next->isVisible());

    // A run that went through the file, a line of which failed: it is named, and the wizard is finished.
    answer = {};
    answer.read = 3;
    answer.applied = 2;
    answer.failed = 1;
    answer.firstError = QStringLiteral("Line 3: \"ABC\" is not a number");
    const qsizetype before = prompts.messages.size();
    w->BtnNextClick();
    EXPECT_EQ(prompts.messages.size(), before);
    EXPECT_EQ(
        caption(), QStringLiteral("Congratulations ! the text file data is now imported into your Quandrel Database."));
    const QString summary = child<QLabel>("ImportResult")->text();
    EXPECT_TRUE(summary.startsWith(QStringLiteral("3 records were read, 2 merged."))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("1 record could not be merged")));
    EXPECT_TRUE(summary.contains(QStringLiteral("Line 3: \"ABC\" is not a number")));
    EXPECT_TRUE(child<QWidget>("Btnfinished")->isVisible());
    EXPECT_FALSE(next->isVisible());
    EXPECT_FALSE(child<QWidget>("BtnClose")->isVisible());
    // Each press read the whole file again.
    ASSERT_EQ(imports.size(), 4);
    for (const TextImportSettings& settings : imports)
        EXPECT_EQ(settings.path, file("listings.csv"));
}

TEST_F(Wizard, BrowseOffersTextFilesOrProfilesByItsTagAndPutsThePickIntoTheNameBox)
{
    auto* browse = child<QPushButton>("BtnBrowse");
    prompts.files = {file("listings.csv"), QString(), QString(), file("agency.ipf")};
    browse->click(); // Tag 0: the text files
    EXPECT_EQ(child<QLineEdit>("MyFilename")->text(), QDir::toNativeSeparators(file("listings.csv")));
    w->BtnNextClick();
    browse->click(); // Tag 2: the filter stays as it was
    w->BtnNextClick();
    setName(QStringLiteral("typed.ipf"));
    browse->click(); // Tag 1: the profiles; cancelled, the name stays
    EXPECT_EQ(child<QLineEdit>("MyFilename")->text(), QStringLiteral("typed.ipf"));
    browse->click();
    EXPECT_EQ(child<QLineEdit>("MyFilename")->text(), QDir::toNativeSeparators(file("agency.ipf")));

    ASSERT_EQ(prompts.fileDialogs.size(), 4);
    for (const ui::ScriptedPrompts::FileDialog& d : prompts.fileDialogs) {
        EXPECT_EQ(d.title, QStringLiteral("Open file"));
        EXPECT_EQ(d.folder, program.path());
    }
    const auto filter = [this](int k) { return prompts.fileDialogs.at(k).filter; };
    EXPECT_TRUE(filter(0).contains(QStringLiteral("*.txt")) && filter(0).contains(QStringLiteral("*.csv")));
    EXPECT_FALSE(filter(0).contains(QStringLiteral("*.ipf")));
    EXPECT_EQ(filter(1), filter(0));
    EXPECT_TRUE(filter(2).contains(QStringLiteral("*.ipf")));
    EXPECT_FALSE(filter(2).contains(QStringLiteral("*.csv")));
    EXPECT_EQ(filter(3), filter(2));
}

TEST_F(Wizard, TypedNamesAreFoundInTheProgramFolderAndTheKeyboardChoosesInTheFileList)
{
    writeBytes(file("owners.txt"), "Surname\tSuburb\nSMITH\tPERTH\n");
    ASSERT_TRUE(QDir(program.path()).mkdir(QStringLiteral("Imports")));
    writeBytes(file("Imports/owners.txt"), "Surname\tSuburb\nSMITH\tPERTH\n");

    // A name typed in another case, with either slash, relative to the program folder.
    setName(QStringLiteral("imports\\OWNERS.TXT"));
    w->BtnNextClick();
    ASSERT_EQ(w->step(), 2);
    EXPECT_EQ(w->settings().path, file("Imports/owners.txt"));
    w->BtnNextClick();
    w->BtnNextClick(); // a new profile
    w->BtnNextClick();
    setName(QStringLiteral("agency.ipf"));
    w->BtnNextClick(); // saved beside the programs, whatever the current folder
    ASSERT_EQ(w->step(), 6);
    EXPECT_TRUE(QFile::exists(file("agency.ipf")));

    // The next import: tabbing into the list makes a file current without choosing it; the arrows choose, and
    // Enter goes on with the file chosen.
    w = std::make_unique<TImportDataDlg>(program.path(), TextImportRun(), nullptr);
    w->show();
    auto* files = child<QListWidget>("FileListBox1");
    ASSERT_EQ(files->count(), 2);
    const auto shown = [this] { return child<QLineEdit>("MyFilename")->text(); };
    setName(QStringLiteral("typed.csv"));
    QFocusEvent tabbedIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(files, &tabbedIn);
    EXPECT_EQ(files->currentRow(), 0);
    EXPECT_EQ(shown(), QStringLiteral("typed.csv"));
    QTest::keyClick(files, Qt::Key_Down);
    EXPECT_EQ(shown(), QDir::toNativeSeparators(file("owners.txt")));
    QTest::keyClick(files, Qt::Key_Up);
    EXPECT_EQ(shown(), QDir::toNativeSeparators(file("listings.csv")));
    setName(QStringLiteral("typed.csv"));
    QTest::keyClick(files, Qt::Key_Return);
    EXPECT_EQ(w->step(), 2);
    EXPECT_EQ(w->settings().path, file("listings.csv"));

    // Step 2 lists the profile saved by its bare name, and reads it by that name in another case.
    w->BtnNextClick();
    ASSERT_EQ(files->count(), 1);
    EXPECT_EQ(files->item(0)->text(), QStringLiteral("agency.ipf"));
    setName(QStringLiteral("AGENCY.IPF"));
    w->BtnNextClick();
    EXPECT_EQ(w->step(), 4);
    EXPECT_EQ(caption(), QStringLiteral("Edit mapped fields or add other mappings to this import profile"));
}

TEST_F(Wizard, AProfileReadTicksItsFieldsAndKeepsTheLinesWithoutAnItem)
{
    QList<int> lines = unmappedLines();
    lines[3] = 1;
    lines[106] = 2;
    writeBytes(file("agency.ipf"), profileBytes(lines));
    setName(file("listings.csv"));
    w->BtnNextClick();
    w->BtnNextClick();
    auto* files = child<QListWidget>("FileListBox1");
    ASSERT_EQ(files->count(), 1);
    files->itemClicked(files->item(0));
    w->BtnNextClick();
    EXPECT_EQ(caption(), QStringLiteral("Edit mapped fields or add other mappings to this import profile"));
    EXPECT_EQ(fieldItem(3)->checkState(0), Qt::Checked);
    EXPECT_EQ(fieldItem(4)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(mapped(106), 2);
    // The same profile is saved again unless another name is given.
    EXPECT_EQ(QDir::fromNativeSeparators(child<QLineEdit>("MyFilename")->text()), file("agency.ipf"));
}

TEST_F(Wizard, TheSeparatorIsTheCommaWhenItIsTickedAndTheTabOtherwise)
{
    struct Case {
        bool comma, tab;
        QChar separator;
    };
    for (const Case& c :
        {Case {false, false, u'\t'}, Case {false, true, u'\t'}, Case {true, true, u','}, Case {true, false, u','}}) {
        w = std::make_unique<TImportDataDlg>(program.path(), TextImportRun(), nullptr);
        w->show();
        toMapping(c.comma, c.tab);
        EXPECT_EQ(w->settings().separator, c.separator) << c.comma << c.tab;
    }
}

TEST(WizardOpener, TheToolsCommandOpensTheWizardOverTheProgramFolderAndItsImport)
{
    test::MainFixture f;
    ui::ScriptedPrompts prompts;
    const QString text = f.program.filePath(QStringLiteral("owners.txt"));
    writeBytes(text, "Surname\tSuburb\nSMITH\tPERTH\n");
    QStringList imported;
    prompts.dialogs[QStringLiteral("ImportDataDlg")] = [&](QDialog* d) {
        auto* w = static_cast<TImportDataDlg*>(d);
        EXPECT_EQ(w->step(), 1);
        EXPECT_EQ(w->findChild<QListWidget*>(QStringLiteral("FileListBox1"))->count(), 1);
        w->findChild<QLineEdit*>(QStringLiteral("MyFilename"))->setText(text);
        for (int step = 1; step <= 7; ++step)
            w->BtnNextClick();
        w->findChild<QPushButton*>(QStringLiteral("Btnfinished"))->click();
    };
    mainwindow::MainContext c = f.context();
    ImportASCIIdata1Click(c, [&](const TextImportSettings& s, const FeedProgress&) {
        imported.append(s.path);
        EXPECT_EQ(s.separator, u'\t');
        return FeedRun {};
    });
    EXPECT_EQ(imported, QStringList {text});
    EXPECT_TRUE(QFile::exists(f.program.filePath(QStringLiteral("myprofile.ipf"))));
    EXPECT_TRUE(prompts.messages.isEmpty());
}

} // namespace
} // namespace q::data_exchange
