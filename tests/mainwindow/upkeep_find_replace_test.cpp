// Find and replace: the replacement rule, Find Next over every field, Replace on the current record, Replace
// All over the list, and the window that drives them.
#include "mainwindow/upkeep/find_replace.h"
#include "upkeep_fixture.h"

#include <QLineEdit>
#include <QPushButton>

using namespace q;
using namespace q::mainwindow;

TEST(ReplacementRule, FirstOccurrenceInAnyCaseOnceOnly)
{
    struct Case {
        const char *value, *find, *replacement;
        bool padded;
        std::optional<QString> result;
    } cases[] = {
        {"MAIN ST", "ST", "STREET", false, QString("MAIN STREET")},
        {"MAIN STREET", "ST", "STREET", false, std::nullopt}, // already holds the replacement
        {"MAIN STREET", "STREET", "ST", false, QString("MAIN ST")}, // shortening: the replacement lacks the find text
        {"STIRLING ST", "ST", "STREET", false, QString("STREETIRLING ST")},
        {"Main St", "MAIN ST", "Hay St", false, QString("Hay St")},
        {"Wembley Downs", "WEMBLEY ", "", false, QString("Downs")},
        {"anything", "*", "HILLSIDE", false, QString("HILLSIDE")},
        {"        12", "*", "15", true, QString("        15")},
        {"        12", "12", "12A", true, QString("       12A")},
        {"MAIN ST", "", "X", false, std::nullopt},
        {"", "ST", "X", false, std::nullopt},
    };
    for (const Case& k : cases)
        EXPECT_EQ(replacedValue(k.value, k.find, k.replacement, k.padded), k.result)
            << k.value << " / " << k.find << " / " << k.replacement;
    EXPECT_TRUE(findMatches("        12", "12"));
    EXPECT_TRUE(findMatches("Main St", "MAIN ST"));
    EXPECT_FALSE(findMatches("MAIN STREET", "MAIN ST"));
    EXPECT_FALSE(findMatches("", ""));
}

namespace {

struct FindReplace : test::UpkeepTest {
    FindReplace()
    {
        property(1, 10, "MAIN ST", "12", "Wembley");
        property(2, 11, "Hay St", "7", "WEMBLEY");
        property(3, 12, "Rokeby Rd", "12", "SUBIACO");
        for (int i = 0; i < 3; ++i)
            person(10 + i, i + 1, "OWNER");
        f.exec("UPDATE mailaddr SET CITY = 'Perth' WHERE NAMEID = 11");
        showProperties(); // Hay St, MAIN ST, Rokeby Rd
    }
    QString suburb(qint64 id) { return field("property", "SUBURB", "ID = ?", {id}).toText(); }
};

} // namespace

TEST_F(FindReplace, FindNextComparesEveryFieldTrimmedInAnyCase)
{
    db::DataSet& list = f.data->QueryProperty;
    EXPECT_TRUE(findNextRecord(c, 0, "WEMBLEY")); // the record that is current is not tested
    EXPECT_EQ(list.value("ID").toInteger(), 1);
    EXPECT_FALSE(findNextRecord(c, 0, "WEMBLEY"));
    EXPECT_EQ(list.recNo(), 2); // at the end it stays on the last record
    list.first();
    EXPECT_TRUE(findNextRecord(c, 2, "12"));
    EXPECT_EQ(list.value("ID").toInteger(), 1);
    EXPECT_TRUE(findNextRecord(c, 2, "12"));
    EXPECT_EQ(list.value("ID").toInteger(), 3);
    list.first();
    EXPECT_FALSE(findNextRecord(c, 9, "PERTH")); // Hay St's owner lives in Perth, but it was current
    f.exec("UPDATE mailaddr SET CITY = 'PERTH ' WHERE NAMEID = 12");
    list.first();
    EXPECT_TRUE(findNextRecord(c, 9, "perth"));
    EXPECT_EQ(list.value("ID").toInteger(), 3);
}

TEST_F(FindReplace, ReplaceChangesTheCurrentRecordAndReplaceAllEveryOne)
{
    f.data->QueryProperty.setRecNo(1); // MAIN ST
    EXPECT_EQ(replaceInList(c, 1, "ST", "STREET", false), 1);
    EXPECT_EQ(field("property", "STREET", "ID = 1").toText(), "MAIN STREET");
    EXPECT_EQ(field("property", "STREET", "ID = 2").toText(), "Hay St");

    EXPECT_EQ(replaceInList(c, 0, "WEMBLEY", "Floreat", true), 2);
    EXPECT_EQ(suburb(1), "Floreat");
    EXPECT_EQ(suburb(2), "Floreat");
    EXPECT_EQ(suburb(3), "SUBIACO");
    EXPECT_EQ(replaceInList(c, 3, "*", "4", true), 3);
    EXPECT_EQ(field("property", "UNIT", "ID = 3").toText(), "         4");
    EXPECT_EQ(field("property", "ALTEREDON", "ID = 3").toDateTime(), clock.now());
    // The mailing fields of the owners, and a missing client record made for "*".
    EXPECT_EQ(replaceInList(c, 9, "PERTH", "Perth WA", true), 1);
    EXPECT_EQ(field("mailaddr", "CITY", "NAMEID = 11").toText(), "Perth WA");
    EXPECT_EQ(replaceInList(c, 6, "*", "Seller", true), 3);
    EXPECT_EQ(count("activity", "SOURCE = 'Seller'"), 3);
    EXPECT_EQ(field("activity", "NAMEID", "ID = 2").toInteger(), 11);
}

TEST_F(FindReplace, TheWindowShowsTheFindTextInCapitalsAndClosesAfterReplacing)
{
    FindAndReplace fr(c);
    fr.open(0);
    ReplaceDialog* d = fr.dialog();
    ASSERT_TRUE(d && d->isVisible());
    d->setFindText("subiaco");
    d->button("FindNext")->click();
    EXPECT_EQ(d->findText(), "SUBIACO");
    EXPECT_EQ(f.data->QueryProperty.value("ID").toInteger(), 3);
    EXPECT_TRUE(d->isVisible());
    fr.open(1); // another field while the window is open
    d->setFindText("rd");
    d->setReplaceText("Road");
    d->button("Replace")->click();
    EXPECT_EQ(field("property", "STREET", "ID = 3").toText(), "Rokeby Road");
    EXPECT_FALSE(d->isVisible());
}
