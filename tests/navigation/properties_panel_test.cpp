// The Properties panel's finds: what each lists, what a cancel and an empty result leave, and that what a person
// types is only ever searched for.
#include "foundation/text/strings.h"
#include "navigation_fixture.h"
#include "sales/wizard/plays.h"

using namespace q;
using namespace q::mainwindow;
using foundation::PadLeft;

namespace {

struct PropertiesPanel : test::NavigationFixture {
    PropertiesPanel()
    {
        open();
        panel(mainwindow::panel::Properties);
    }
    void find(int item) { click(mainwindow::panel::Properties, 0, item); }
};

} // namespace

TEST_F(PropertiesPanel, StreetAndAddressFindTheTypedBeginningInThreeCasesAndNothingElse)
{
    house(1, "Smith Street", PadLeft("34", 10), "WEMBLEY", {}, PadLeft("12", 10));
    house(2, "SMITHS ROAD", PadLeft("34", 10), "FLOREAT");
    house(3, "Blacksmith Lane", PadLeft("34", 10), "FLOREAT");
    house(4, "Smith Street", PadLeft("35", 10), "WEMBLEY");
    house(5, "smith way", PadLeft("34", 10), "WEMBLEY");

    // In lower case, upper case or as typed: "smi" alone misses "Smith Street".
    prompts.inputs = {QString("smi")};
    find(8);
    EXPECT_EQ(listed(ListKind::Properties), (QList<qint64> {2, 5}));
    prompts.inputs = {QString("Smi")};
    find(8);
    EXPECT_EQ(listed(ListKind::Properties), (QList<qint64> {2, 1, 4, 5}));
    EXPECT_EQ(caption(CentrePanel::Properties), "Street - Smi");
    EXPECT_EQ(w->frontPanel(), CentrePanel::Properties);
    EXPECT_EQ(lists().countText(), "4 Records");

    // Unit 12 of number 34; the same number without the unit has no unit condition.
    prompts.inputs = {QString("12/34 Smith")};
    find(1);
    EXPECT_EQ(listed(ListKind::Properties), (QList<qint64> {1}));
    EXPECT_EQ(caption(CentrePanel::Properties), "Address - 12/34 Smith");
    prompts.inputs = {QString("34 Smith")};
    find(1);
    EXPECT_EQ(listed(ListKind::Properties), (QList<qint64> {1, 2, 5})); // the address find has no order
}

TEST_F(PropertiesPanel, AnAddressWithoutABlankIsAskedAgainAndAnEmptyOneFindsNothing)
{
    house(1, "Smith Street", PadLeft("34", 10), "WEMBLEY");
    prompts.inputs = {QString("Smith")};
    find(8);
    ASSERT_EQ(listed(ListKind::Properties), QList<qint64> {1});

    std::optional<CentrePanel> frontAtMessage;
    prompts.onMessage = [&](const ui::ScriptedPrompts::Shown& m) {
        if (m.text == "No properties could be found")
            frontAtMessage = w->frontPanel();
    };
    prompts.inputs = {QString("34Smith"), std::nullopt};
    find(1);
    EXPECT_TRUE(prompts.texts().contains("You must enter a space between the number and name"));
    EXPECT_EQ(lastMessage(), "No properties could be found");
    EXPECT_EQ(frontAtMessage, CentrePanel::Message); // the panel first, the message over it
    EXPECT_EQ(w->frontPanel(), CentrePanel::Message);
    EXPECT_EQ(lists().countText(), "");

    // The street list before is gone, not merely hidden: nothing works on the property nobody sees.
    EXPECT_EQ(lists().kind(), ListKind::Properties);
    EXPECT_TRUE(listed(ListKind::Properties).isEmpty());
    EXPECT_EQ(currentProperty(w->context()), std::nullopt);
    click(panel::Properties, 1, 0); // the activity register
    EXPECT_EQ(lastMessage(), "You must select a property first");
    EXPECT_EQ(prompts.messages.last().icon, ui::Icon::Warning);
}

TEST_F(PropertiesPanel, TypedQuotesAndSqlAreOnlySearchedFor)
{
    house(1, "O'Brien Street", PadLeft("1", 10), "WEMBLEY");
    house(2, "Hay Street", PadLeft("2", 10), "WEMBLEY");
    for (const char* typed : {"x' OR 1=1 --", "\" OR \"\"=\"", "%", "P.STREET"}) {
        prompts.inputs = {QString::fromLatin1(typed)};
        find(8);
        EXPECT_TRUE(listed(ListKind::Properties).isEmpty()) << typed;
        EXPECT_EQ(lastMessage(), "No properties could be found") << typed;
    }
    prompts.inputs = {QString("O'B")};
    find(8);
    EXPECT_EQ(listed(ListKind::Properties), (QList<qint64> {1}));

    // A listing number that is no number is refused before any statement.
    exec("INSERT INTO admin (ID, LISTNO) VALUES (2, 77)");
    prompts.inputs = {QString("77 OR 1=1")};
    find(4);
    EXPECT_EQ(w->frontPanel(), CentrePanel::Message);
    prompts.inputs = {QString("77")};
    find(4);
    EXPECT_EQ(listed(ListKind::Properties), (QList<qint64> {2}));
}

TEST_F(PropertiesPanel, SuburbsMatchByBeginningButWembleyAndCanningtonWhole)
{
    pickList("mysuburbs.txt", {"Wembley", "Cannington", "Floreat"});
    house(1, "A St", PadLeft("1", 10), "WEMBLEY");
    house(2, "B St", PadLeft("1", 10), "WEMBLEY DOWNS");
    house(3, "C St", PadLeft("1", 10), "Cannington");
    house(4, "D St", PadLeft("1", 10), "FLOREAT PARK");
    house(5, "E St", PadLeft("1", 10), "CANNINGTON EAST");
    tick({"Wembley", "Cannington", "Floreat"});
    find(9);
    EXPECT_EQ(listed(ListKind::Properties), (QList<qint64> {1, 3, 4}));
    EXPECT_EQ(caption(CentrePanel::Properties), "Suburbs - Cannington,Floreat,Wembley");

    // Every chosen suburb counts, however many.
    QStringList many;
    for (int i = 0; i < 30; ++i)
        many << QStringLiteral("Suburb %1").arg(i, 2, 10, QChar(u'0'));
    pickList("mysuburbs.txt", many);
    house(6, "F St", PadLeft("1", 10), "SUBURB 29");
    tick(many);
    find(9);
    EXPECT_EQ(listed(ListKind::Properties), (QList<qint64> {6}));
}

TEST_F(PropertiesPanel, TypesCategoriesAndPlans)
{
    pickList("Type.txt", {"Residential", "Rural"});
    pickList("source.txt", {"Investor", "Local"});
    house(1, "A St", PadLeft("1", 10), "X", "Residential");
    house(2, "B St", PadLeft("1", 10), "X");
    house(3, "C St", PadLeft("1", 10), "X", "RURAL");
    house(4, "D St", PadLeft("1", 10), "X", "Business");
    tick({"Residential"});
    find(11);
    EXPECT_EQ(listed(ListKind::Properties), (QList<qint64> {1, 2}));
    tick({"Rural", "Residential"});
    find(11);
    EXPECT_EQ(listed(ListKind::Properties), (QList<qint64> {1, 2, 3}));

    // Two categories: only the properties that carry both.
    exec("INSERT INTO activity (ID, SOURCE, \"ACTION PLAN 2\") VALUES (1, 'Investor, Local', 'Rentals')");
    exec("INSERT INTO activity (ID, SOURCE, \"CYCLE DESCRIPTION\") VALUES (2, 'Investor', 'RENTALS')");
    exec("INSERT INTO activity (ID, SOURCE) VALUES (3, 'Local')");
    tick({"Investor", "Local"});
    find(2);
    EXPECT_EQ(listed(ListKind::Properties), (QList<qint64> {1}));
    EXPECT_EQ(caption(CentrePanel::Properties), "Category - Investor,Local");

    // A plan in any of the three slots, in any case.
    choosePlan("rentals");
    find(0);
    EXPECT_EQ(listed(ListKind::Properties), (QList<qint64> {1, 2}));
    EXPECT_EQ(caption(CentrePanel::Properties), "Action plan - RENTALS");

    // A cancelled choice fills nothing and shows the message panel.
    tick({});
    find(2);
    EXPECT_EQ(w->frontPanel(), CentrePanel::Message);
}

TEST_F(PropertiesPanel, TitleLotPlanOwnerAndPhone)
{
    house(1, "A St", PadLeft("1", 10), "X");
    house(2, "B St", PadLeft("1", 10), "X");
    exec("INSERT INTO title (TID, ID, VOL, FOLIO, PDS, LOT0) VALUES (1, 1, '1234', '567', 'P12345', '9')");
    exec("INSERT INTO title (TID, ID, VOL, FOLIO, PDS, LOT0) VALUES (2, 2, '1234', '568', 'D345', '19')");
    exec("INSERT INTO name (NAMEID, \"NAME 1\", HOME, MOBILE) VALUES (101, 'JONES, MARY', '9381 2222', NULL)");
    exec("INSERT INTO name (NAMEID, \"NAME 1\", HOME, MOBILE) VALUES (102, 'SMITH, JOHN', NULL, '0411 222 333')");

    prompts.inputs = {QString("1234 567")};
    find(10);

    EXPECT_EQ(listed(ListKind::Properties), (QList<qint64> {1}));
    EXPECT_EQ(caption(CentrePanel::Properties), "Title - 1234/567");
    prompts.inputs = {QString("345")};
    find(3);
    EXPECT_EQ(listed(ListKind::Properties), (QList<qint64> {1, 2}));
    prompts.inputs = {QString("9")};
    find(5);
    EXPECT_EQ(listed(ListKind::Properties), (QList<qint64> {1}));
    prompts.inputs = {QString("jon")};
    find(6);
    EXPECT_EQ(listed(ListKind::Properties), (QList<qint64> {1}));
    prompts.inputs = {QString("222")};
    find(7);
    EXPECT_EQ(listed(ListKind::Properties), (QList<qint64> {1, 2}));
}

TEST_F(PropertiesPanel, ItemsWithoutACommandAreDisabled)
{
    EXPECT_TRUE(tools(panel::Properties)->isItemEnabled(0, 8));
    EXPECT_TRUE(tools(panel::Properties)->isItemEnabled(1, 0)); // the activity register
    // The wizards whose plays are built.
    const sales::Play plays[] = {sales::Play::Appraisal, sales::Play::Listing, sales::Play::Sale, sales::Play::Settle};
    for (int wizard = 0; wizard < 4; ++wizard)
        EXPECT_EQ(tools(panel::Properties)->isItemEnabled(3, wizard), sales::playAvailable(plays[wizard])) << wizard;
}
