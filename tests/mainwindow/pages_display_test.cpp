// What the detail pages show, as functions of the data, and the pick lists their lists read.
#include "mainwindow/pages/display.h"
#include "mainwindow/pages/pick_lists.h"
#include "platform/base/textfile.h"
#include "platform/ui/binding.h"
#include "support/temp_root.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace q;
using namespace q::mainwindow;

namespace q::mainwindow {
void PrintTo(const BoxText& b, std::ostream* os)
{
    *os << (b.keep ? "kept" : '"' + b.text.toStdString() + '"');
}
} // namespace q::mainwindow

namespace {
BoxText shows(const char* text)
{
    return {false, QString::fromUtf8(text)};
}
const BoxText cleared {false, {}};
const BoxText kept {true, {}};
} // namespace

TEST(PageDisplay, TheTypePageFollowsTheStoredTypeInAnyCase)
{
    const struct {
        const char* stored;
        std::optional<TypePage> page;
    } cases[] = {
        {"", TypePage::Residential},
        {"Residential", TypePage::Residential},
        {"Rural", TypePage::Rural},
        {"rural", TypePage::Rural},
        {"COMMERCIAL/INDUSTRIAL", TypePage::Commercial},
        {"Life Style/Hobby Farm", TypePage::LifeStyle},
        {"business", TypePage::Business},
        {"Unit", std::nullopt}, // other text: the type pages stay as they were
        {" RURAL", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(typePageFor(QString::fromUtf8(c.stored)), c.page) << c.stored;
}

TEST(PageDisplay, ActivityCaptionNamesTheStreetOnlyForSeveralProperties)
{
    EXPECT_EQ(activityCaption(1, "        12", "KING STREET"), "Activity");
    EXPECT_EQ(activityCaption(0, {}, {}), "Activity");
    EXPECT_EQ(activityCaption(2, "        12", "KING STREET"), "Activity - 12 King Street");
    // A number of blanks only is no number.
    EXPECT_EQ(activityCaption(3, "          ", "SMITH-JONES ROAD"), "Activity - Smith-Jones Road");
}

TEST(PageDisplay, StoredNumbersShowWithoutTheirPadding)
{
    EXPECT_EQ(shownNumber("        12"), "12");
    EXPECT_EQ(shownNumber("         A"), "A");
    EXPECT_EQ(shownNumber("          "), "");
    EXPECT_EQ(shownNumber("12 B"), "12 B");
}

TEST(PageDisplay, AreasShowInTheirUnits)
{
    const struct {
        const char* area;
        const char* land;
        BoxText sqm, squares, landSqm, hectares, acres;
    } cases[] = {
        {"1,250", "40000", shows("1250"), shows("134.50"), shows("40000"), shows("4.00"), shows("9.88")},
        {"", "0.00", cleared, cleared, cleared, cleared, cleared},
        {",", "", kept, kept, cleared, cleared, cleared},
        {"abc", "250,000.0000", shows("abc"), shows("0.00"), shows("250,000.0000"), shows("25.00"), shows("61.78")},
        // A land area that is no number shows as stored, and no figures of the property shown before stay.
        {"90", "1/4 acre", shows("90"), shows("9.68"), shows("1/4 acre"), cleared, cleared},
        {"120", "12,345,678", shows("120"), shows("12.91"), shows("12,345,678"), shows("1,234.57"), shows("3,050.68")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.area) + " / " + c.land);
        const auto value = [](const char* t) { return *t ? Value(QString::fromUtf8(t)) : Value(); };
        const AreaBoxes b = areaBoxes(value(c.area), value(c.land));
        EXPECT_EQ(b.squareMetres, c.sqm);
        EXPECT_EQ(b.squares, c.squares);
        EXPECT_EQ(b.land, c.landSqm);
        EXPECT_EQ(b.hectares, c.hectares);
        EXPECT_EQ(b.acres, c.acres);
    }
}

TEST(PageDisplay, RainfallCropAndFallowConvertWithTheAgencysFactors)
{
    FarmBoxes b = farmBoxes(Value(612.5), Value(100.0), Value(0.0));
    EXPECT_EQ(b.rainMillimetres, shows("612.50"));
    EXPECT_EQ(b.rainInches, shows("24.00")); // 24.5 inches, to the even neighbour
    EXPECT_EQ(b.cropHectares, shows("100.00"));
    EXPECT_EQ(b.cropAcres, shows("247.10"));
    EXPECT_EQ(b.fallowHectares, cleared);
    EXPECT_EQ(b.fallowAcres, cleared);
    b = farmBoxes(Value(637.5), Value(), Value(2000.0));
    EXPECT_EQ(b.rainInches, shows("26.00")); // 25.5 goes up to the even 26
    EXPECT_EQ(b.cropAcres, cleared);
    EXPECT_EQ(b.fallowAcres, shows("4,942.09"));
    EXPECT_EQ(farmBoxes(Value(), Value(), Value()).rainMillimetres, cleared);
    EXPECT_EQ(groupedNumber(-0.001), "0.00");
    EXPECT_EQ(groupedNumber(-1234.5), "-1,234.50");
}

TEST(PageDisplay, TheBuyerSheetSuitsTheWantedType)
{
    const auto rural = buyerNeedsFor("Rural");
    ASSERT_TRUE(rural);
    EXPECT_FALSE(rural->style);
    EXPECT_FALSE(rural->bedBathPool);
    EXPECT_FALSE(rural->lease);
    EXPECT_TRUE(rural->landUse);
    EXPECT_EQ(buyerNeedsFor("Commercial/Industrial"), (BuyerNeeds {"Enterprise", true, false, true, false}));
    EXPECT_EQ(buyerNeedsFor("Business"), (BuyerNeeds {"Business", true, false, false, false}));
    EXPECT_EQ(buyerNeedsFor(""), (BuyerNeeds {"Style", true, true, false, false}));
    EXPECT_EQ(buyerNeedsFor("Life style/Hobby farm"), (BuyerNeeds {"Accomodation", true, true, false, false}));
    EXPECT_FALSE(buyerNeedsFor("RURAL")); // compared as written
}

TEST(PageDisplay, TickListsStoreACommaListWithoutBrackets)
{
    EXPECT_EQ(tickListText("Buyer,Investor"), "[Buyer,Investor]");
    EXPECT_EQ(tickListText(""), "");
    EXPECT_EQ(tickListStored("[Buyer,Investor]"), "Buyer,Investor");
    EXPECT_EQ(tickListStored("Buyer"), "Buyer");
    EXPECT_EQ(tickListStored("[]"), "");
    EXPECT_EQ(tickedItems("[Buyer,Owner occupier]"), (QStringList {"Buyer", "Owner occupier"}));
}

TEST(PageDisplay, APendingTaskGoesToTheOfficeOrARepresentative)
{
    const QList<RepName> reps {{Value(1), "JOHN SMITH"}, {Value(3), "MARY LEE"}, {Value(), "NOBODY"}};
    EXPECT_EQ(pendingTaskOwners(reps, true, Value()), (QStringList {"Office", "John Smith", "Mary Lee", "Nobody"}));
    EXPECT_EQ(pendingTaskOwners(reps, false, Value(3)), (QStringList {"Office", "Mary Lee"}));
    EXPECT_EQ(pendingTaskOwners(reps, false, Value()), (QStringList {"Office"}));
}

TEST(PageDisplay, CorrespondenceFallsBackToTheCommonFolder)
{
    test::TempRoot root;
    const QString previous = root.path("Previous");
    QDir().mkpath(previous + "/42");
    EXPECT_EQ(correspondenceFolder(root.path(), Value(42)), previous + "/42");
    EXPECT_EQ(correspondenceFolder(root.path(), Value(43)), previous);
    EXPECT_EQ(correspondenceFolder(root.path(), Value()), previous);
}

// ---------------------------------------------------------------------------------------------------------------
// Pick lists

TEST(PickListFiles, ItemsComeAsTheAgencyTypedThem)
{
    test::TempRoot root;
    const QString folder = root.path("text files");
    writeTextLines(folder + "/status.txt", {"LISTED", "SOLD", "SETTLED", "", "sold"});
    // Any letter case of the name finds the file.
    EXPECT_EQ(readPickList(root.path(), "STATUS.TXT").size(), 5);
    const PickList* status = pickListOf("listtype");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(shownItems(readPickList(root.path(), status->file), status->sorted),
        (QStringList {"", "LISTED", "SETTLED", "SOLD", "sold"}));
    const PickList* parking = pickListOf("garage2");
    ASSERT_NE(parking, nullptr);
    EXPECT_FALSE(parking->sorted);
    EXPECT_EQ(pickListOf("st"), nullptr);

    try {
        readPickList(root.path(), "parking.TXT");
        FAIL() << "a missing list is an error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().startsWith("Cannot open file")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("parking.TXT"));
    }
}

TEST(PickListFiles, TheBuyersListsFollowTheWantedType)
{
    EXPECT_EQ(wantedStyleFile(""), "style.txt");
    EXPECT_EQ(wantedStyleFile("Life style/Hobby farm"), "style.txt");
    EXPECT_EQ(wantedStyleFile("business"), "Busstyle.txt");
    EXPECT_EQ(wantedStyleFile("Commercial/Industrial"), "comstyle.txt");
    EXPECT_EQ(wantedStyleFile("Rural"), "");
    EXPECT_EQ(wantedStyleFile("Units"), "");
    EXPECT_TRUE(wantsLandUseList("RURAL"));
    EXPECT_TRUE(wantsLandUseList("Life Style/Hobby Farm"));
    EXPECT_FALSE(wantsLandUseList("Residential"));

    EXPECT_EQ(editListFile(0), "text files/source.txt");
    EXPECT_EQ(editListFile(3), "text files/publicationTarget.txt");
    EXPECT_EQ(editListFile(8), "text files/style.txt");
    EXPECT_EQ(editListFile(9, "Commercial/Industrial"), "text files/comstyle.txt");
    EXPECT_EQ(editListFile(9, "RURAL"), "text files/style.txt"); // the box's text as written
    EXPECT_EQ(editListFile(10), "");
    EXPECT_EQ(tickListHeight(5), 68);
    EXPECT_EQ(tickListHeight(100), 500);
}

TEST(PickListFiles, FillingAListKeepsItsTextAndTellsNoOne)
{
    ui::DropDownBox box;
    box.setEditable(true);
    box.setEditText("Brick/Tile");
    QSignalSpy changed(&box, &QComboBox::currentTextChanged);
    fillList(&box, {"Brick/Iron", "Brick/Tile", "Timber/Iron"}, 0);
    EXPECT_EQ(box.currentText(), "Brick/Tile");
    EXPECT_EQ(box.count(), 3);
    EXPECT_EQ(box.maxVisibleItems(), 3);
    EXPECT_EQ(changed.count(), 0);
    fillList(&box, {}, 20);
    EXPECT_EQ(box.currentText(), "Brick/Tile");
    EXPECT_EQ(box.maxVisibleItems(), 20);
}
