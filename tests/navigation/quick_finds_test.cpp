// The "Find" menu of the people panels: opening it empties the tags and their marks, the e-mail filters of the
// buyer and contact list, the clients by category; and the Link button without a record to link.
#include "mainwindow/lists/access.h"
#include "mainwindow/lists/tag_set.h"
#include "navigation/finds/quick_finds.h"
#include "navigation_fixture.h"

#include <QMenu>

using namespace q;
using namespace q::mainwindow;

namespace {

struct QuickFinds : test::NavigationFixture {
    QuickFinds()
    {
        // Person n hangs on property n; 1 and 2 are buyers, 3 is a contact.
        client(1, "ADAMS, ANN", "ann@mail.au", true);
        client(2, "BROWN, BOB", {}, true);
        client(3, "COOK, CATH", "cath@mail.au", false);
    }
    void client(int id, const QString& name1, const Value& email, bool buyer)
    {
        exec("INSERT INTO property (ID, NAMEID, NUMBER, STREET, SUBURB) VALUES (?, ?, '1', 'Hay Street', 'WEMBLEY')",
            {id, id});
        exec("INSERT INTO name (NAMEID, ID, \"NAME 1\", EMAIL) VALUES (?, ?, ?, ?)", {id, id, name1, email});
        exec("INSERT INTO buyer (NAMEID, BUDGET) VALUES (?, ?)", {id, buyer ? Value(500000) : Value()});
    }
    void run(const char* name) { w->commands().run(QString::fromLatin1(name)); }
    QList<qint64> people() { return listed(ListKind::Contacts); }
};

TEST_F(QuickFinds, TheEmailFilterReplacesOnlyItsOwnConditionAndIsTheListShown)
{
    open();
    panel(mainwindow::panel::Buyers);
    ASSERT_EQ(people(), (QList<qint64> {1, 2}));
    run("MenuItem132");
    EXPECT_EQ(people(), QList<qint64> {1});
    EXPECT_EQ(caption(CentrePanel::Contacts), "Buyers with an Email address");
    run("MenuItem133");
    EXPECT_EQ(people(), QList<qint64> {2});
    EXPECT_EQ(caption(CentrePanel::Contacts), "Buyers without an Email address");
    run("MenuItem132");
    EXPECT_EQ(people(), QList<qint64> {1});
    EXPECT_EQ(caption(CentrePanel::Contacts), "Buyers with an Email address");
    EXPECT_EQ(lists().countText(), "1 Records");

    // The letter bar starts from the filtered list: it neither drops the filter nor the buyers' condition.
    lists().filterByLetters(ListKind::Contacts, "B");
    EXPECT_TRUE(people().isEmpty());
    lists().filterByLetters(ListKind::Contacts, "AC");
    EXPECT_EQ(people(), QList<qint64> {1});

    // A find's own e-mail condition stays under the filter, also after an empty result.
    lists().show({ListKind::Contacts, peopleStatement(false, s).where("(N.EMAIL LIKE ?)", {QStringLiteral("cath%")}),
        "Email address - cath"});
    run("MenuItem133");
    EXPECT_TRUE(people().isEmpty());
    EXPECT_EQ(lastMessage(), "No contacts found");
    EXPECT_EQ(lists().countText(), "");
    run("MenuItem132");
    EXPECT_EQ(people(), QList<qint64> {3});
    EXPECT_EQ(caption(CentrePanel::Contacts), "Email address - cath with an Email address");
}

TEST(EmailCaption, TheFilterWordsReplaceOnlyAnEarlierFiltersWords)
{
    const struct {
        const char* present;
        bool with;
        const char* caption;
    } cases[] = {
        {"Buyers", true, "Buyers with an Email address"},
        {"Buyers with an Email address", false, "Buyers without an Email address"},
        {"Buyers without an Email address", true, "Buyers with an Email address"},
        {"Surname - smithwick", false, "Surname - smithwick without an Email address"},
        {"Surname - smithwick with an Email address", true, "Surname - smithwick with an Email address"},
        {"", true, "with an Email address"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(navigation::emailCaption(QString::fromLatin1(c.present), c.with), QString::fromLatin1(c.caption))
            << c.present;
}

TEST_F(QuickFinds, InTheOwnersPanelTheFilteredContactListBecomesCurrent)
{
    open();
    panel(mainwindow::panel::Owners); // no buyer or contact list yet in this run
    run("MenuItem132");
    EXPECT_EQ(people(), (QList<qint64> {1, 3}));
    EXPECT_EQ(w->frontPanel(), CentrePanel::Contacts);
    EXPECT_EQ(caption(CentrePanel::Contacts), "Contacts with an Email address");
    EXPECT_EQ(lists().kind(), ListKind::Contacts);
    EXPECT_EQ(lists().countText(), "2 Records");
    EXPECT_EQ(lists().walkKeys(Subject::People), (QList<qint64> {1, 3}));
}

TEST_F(QuickFinds, OpeningTheFindMenuEmptiesTheTagsAndTheirMarks)
{
    open();
    panel(mainwindow::panel::Buyers);
    w->tags().tag(ListKind::Contacts, 2);
    ASSERT_EQ(lists().walkKeys(Subject::People), QList<qint64> {2});

    Q_EMIT w->menu("Findc")->aboutToShow();
    EXPECT_TRUE(w->tags().isEmpty()); // the grids draw their marks from the tags
    EXPECT_EQ(lists().walkKeys(Subject::People), (QList<qint64> {1, 2})); // the whole list again
}

TEST_F(QuickFinds, ClientsByCategoryGoToTheOwnersPanelAndCarryEveryCategory)
{
    pickList("source.txt", {"Investor", "Local", "%' OR '1'='1"});
    exec("INSERT INTO activity (ID, SOURCE) VALUES (1, 'Investor, Local'), (2, 'Local'), (3, 'Local, Investor')");
    rep(7, 0, "MARY");
    exec("UPDATE name SET RESPONSIBLEREPID = 8 WHERE NAMEID = 3");
    open();
    panel(mainwindow::panel::Buyers);

    // A cancelled choice leaves the Owners panel as it opens.
    tick({});
    run("MenuItem136");
    EXPECT_EQ(w->navigationBar()->activePanel(), mainwindow::panel::Owners);
    EXPECT_EQ(w->frontPanel(), CentrePanel::Message);

    tick({"Investor", "Local"});
    run("MenuItem136");
    EXPECT_EQ(listed(ListKind::Owners), (QList<qint64> {1, 3}));
    EXPECT_EQ(caption(CentrePanel::Owners), "Clients with category  Investor Local");
    EXPECT_EQ(w->frontPanel(), CentrePanel::Owners);
    EXPECT_EQ(lists().kind(), ListKind::Owners);

    tick({"Local"});
    run("MenuItem136");
    EXPECT_EQ(listed(ListKind::Owners), (QList<qint64> {1, 2, 3}));
    EXPECT_EQ(caption(CentrePanel::Owners), "Clients with category Local");
    tick({"%' OR '1'='1"}); // a pick-list entry is only text
    run("MenuItem136");
    EXPECT_EQ(lastMessage(), "No clients found");

    // A salesperson sees the clients that are theirs or nobody's.
    asUser("MARY", 7);
    tick({"Investor"});
    run("MenuItem136");
    EXPECT_EQ(listed(ListKind::Owners), QList<qint64> {1});
    exec("UPDATE name SET RESPONSIBLEREPID = 8 WHERE NAMEID = 1");
    tick({"Investor"});
    run("MenuItem136");
    EXPECT_EQ(lastMessage(), "No clients found");
    EXPECT_EQ(lists().countText(), "");
}

TEST_F(QuickFinds, LinkRefusesWithoutARecordToLink)
{
    exec("DELETE FROM buyer");
    open();
    panel(mainwindow::panel::Buyers);
    run("TBlink");
    EXPECT_EQ(lastMessage(), "You must select a buyer first");
    EXPECT_EQ(prompts.messages.last().icon, ui::Icon::Warning);
    panel(mainwindow::panel::Listings);
    run("TBlink");
    EXPECT_EQ(lastMessage(), "You must select a property first");
    EXPECT_EQ(prompts.messages.last().icon, ui::Icon::Warning);
}

} // namespace
