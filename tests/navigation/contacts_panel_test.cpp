// The Contacts panel's finds: what each lists, that a cancel or an empty result goes back to every contact, the
// restriction of a salesperson, and that what a person types or chooses is only ever searched for.
#include "navigation_fixture.h"

#include <QDateEdit>
#include <QPlainTextEdit>

using namespace q;
using namespace q::mainwindow;

namespace {

struct ContactsPanel : test::NavigationFixture {
    ContactsPanel() { exec("INSERT INTO reps (REPID, AGENTID, REP) VALUES (7, 0, 'JANE ROE')"); }
    void start()
    {
        open();
        panel(panel::Contacts);
    }
    void find(int item) { click(panel::Contacts, 0, item); }
    // A person with a `buyer` row (no budget: a contact) and the contact record of the person's property.
    void contact(int nameId, const QString& name1, const QString& name2 = {}, const Value& rep = {})
    {
        exec("INSERT INTO name (NAMEID, ID, \"NAME 1\", \"NAME 2\", RESPONSIBLEREPID) VALUES (?, ?, ?, ?, ?)",
            {nameId, nameId + 1000, name1, name2.isEmpty() ? Value() : Value(name2), rep});
        exec("INSERT INTO buyer (NAMEID) VALUES (?)", {nameId});
    }
    void activity(int nameId, const QString& columns, const QList<Value>& values)
    {
        QList<Value> all {nameId + 1000};
        all.append(values);
        exec(
            "INSERT INTO activity (ID, " + columns + ") VALUES (?" + QString(", ?").repeated(values.size()) + ")", all);
    }
    void period(const QDate& begin, const QDate& end, bool ok = true)
    {
        prompts.dialogs["perioddlg"] = [=](QDialog* d) {
            d->findChild<QDateEdit*>("StartDate")->setDate(begin);
            d->findChild<QDateEdit*>("EndDate")->setDate(end);
            d->findChild<QPushButton*>(ok ? "OKBtn" : "CancelBtn")->click();
        };
    }
    QList<qint64> shown() { return listed(ListKind::Contacts); }
};

} // namespace

TEST_F(ContactsPanel, PlansAndCategoriesReadTheContactRecord)
{
    pickList("source.txt", {"Investor", "Local"});
    contact(1, "ADAMS, ANN");
    contact(2, "BROWN, BOB");
    contact(3, "CLARK, CAL");
    activity(1, "SOURCE, \"ACTION PLAN 2\"", {"Investor, Local", "Rentals"});
    activity(2, "SOURCE, \"CYCLE DESCRIPTION\"", {"Local", "BUYER"});
    activity(3, "SOURCE", {"local"});
    start();

    // A plan held only in the second plan slot, compared in upper case.
    choosePlan("rentals");
    find(1);
    EXPECT_EQ(shown(), (QList<qint64> {1}));
    EXPECT_EQ(caption(CentrePanel::Contacts), "Action plan - RENTALS");

    // Every chosen category, as it is written; one category anywhere in the text.
    tick({"Investor", "Local"});
    find(2);
    EXPECT_EQ(shown(), (QList<qint64> {1}));
    EXPECT_EQ(caption(CentrePanel::Contacts), "Category - Investor,Local");
    tick({"Local"});
    find(2);
    EXPECT_EQ(shown(), (QList<qint64> {1, 2}));

    // Every chosen category counts, however many.
    QStringList many;
    for (int i = 0; i < 25; ++i)
        many << QStringLiteral("Cat%1").arg(i, 2, 10, QChar(u'0'));
    pickList("source.txt", many);
    exec("UPDATE activity SET SOURCE = ? WHERE ID = 1002", {many.join(u',')});
    exec("UPDATE activity SET SOURCE = ? WHERE ID = 1003", {many.mid(0, 24).join(u',')});
    tick(many);
    find(2);
    EXPECT_EQ(shown(), (QList<qint64> {2}));
}

TEST_F(ContactsPanel, TypedFindsCompareAsStored)
{
    contact(1, "SMITH, ANN", "", {});
    contact(2, "ADAMS, BOB", "Smithers, Jo");
    contact(3, "smithson, cal");
    contact(4, "BLACKSMITH, DAN");
    exec("UPDATE name SET EMAIL = 'ann@home.au', HOME = '9381 2222' WHERE NAMEID = 1");
    exec("UPDATE name SET EMAIL = 'Ann@work.au', MOBILE = '0411 222 333' WHERE NAMEID = 2");
    start();

    // The entry in upper case and as typed, each at the start of either name line; nothing else re-cased.
    prompts.inputs = {QString("smi")};
    find(8);
    EXPECT_EQ(shown(), (QList<qint64> {1, 3}));
    EXPECT_EQ(caption(CentrePanel::Contacts), "Surname - smi");
    EXPECT_EQ(lists().countText(), "2 Records");
    prompts.inputs = {QString("Smi")};
    find(8);
    EXPECT_EQ(shown(), (QList<qint64> {2, 1}));

    // E-mail addresses that begin with the entry, letter case counting; home numbers that contain it.
    prompts.inputs = {QString("ann@")};
    find(3);
    EXPECT_EQ(shown(), (QList<qint64> {1}));
    prompts.inputs = {QString("222")};
    find(7);
    EXPECT_EQ(shown(), (QList<qint64> {1}));
    EXPECT_EQ(caption(CentrePanel::Contacts), "Phone number - 222");

    // An empty entry is searched: every contact with an e-mail address.
    prompts.inputs = {QString()};
    find(3);
    EXPECT_EQ(shown(), (QList<qint64> {2, 1}));
}

TEST_F(ContactsPanel, ACancelShowsEveryContactAndAnEmptyFindSaysSoFirst)
{
    pickList("source.txt", {"Investor"});
    contact(1, "ADAMS, ANN");
    contact(2, "BROWN, BOB");
    start();
    prompts.inputs = {QString("JONES")};
    find(8);
    EXPECT_EQ(lastMessage(), "No contacts could be found");
    EXPECT_EQ(shown(), (QList<qint64> {1, 2}));
    EXPECT_EQ(caption(CentrePanel::Contacts), "Contacts");
    EXPECT_EQ(lists().countText(), "2 Records");

    prompts.messages.clear();
    prompts.inputs = {QString("ADA")};
    find(8);
    prompts.inputs = {std::nullopt};
    find(8);
    tick({});
    find(2);
    choosePlan("");
    find(1);
    EXPECT_FALSE(prompts.texts().contains("No contacts could be found"));
    EXPECT_EQ(shown(), (QList<qint64> {1, 2}));
    EXPECT_EQ(caption(CentrePanel::Contacts), "Contacts");
}

TEST_F(ContactsPanel, AnEmptyFindWhenThereIsNoContactAtAllKeepsItsCaption)
{
    start();
    prompts.inputs = {QString("JONES")};
    find(8);
    EXPECT_EQ(lastMessage(), "No contacts could be found");
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(caption(CentrePanel::Contacts), "Surname - JONES");
}

TEST_F(ContactsPanel, ContactDatesAreAskedAsAPeriodThatStaysTheReportPeriod)
{
    contact(1, "ADAMS, ANN");
    contact(2, "BROWN, BOB");
    contact(3, "CLARK, CAL");
    activity(1, "\"NEXT CONTACT\"", {QDate(2026, 6, 1)});
    activity(2, "\"NEXT CONTACT\", \"FIRST CONTACT\"", {QDate(2026, 6, 30), QDate(2020, 1, 1)});
    activity(3, "\"NEXT CONTACT\"", {QDate(2026, 7, 1)});
    start();

    period(QDate(2026, 6, 1), QDate(2026, 6, 30));
    find(6);
    EXPECT_EQ(shown(), (QList<qint64> {1, 2})); // both days included
    EXPECT_EQ(caption(CentrePanel::Contacts), "Next contact between 01/06/2026 and 30/06/2026");
    EXPECT_EQ(w->context().period.ReportFrom.date(), QDate(2026, 6, 1));
    EXPECT_EQ(w->context().period.ReportTo.date(), QDate(2026, 6, 30));
    const QString explanation = "Select the period of time in which\nthe Next contact occured\n\nAll contacts are to "
                                "be contacted between and\non these dates will be included in the result";
    prompts.dialogs["perioddlg"] = [&](QDialog* d) {
        EXPECT_EQ(d->findChild<QPlainTextEdit*>("Memo1")->toPlainText(), explanation);
        d->findChild<QPushButton*>("CancelBtn")->click();
    };
    find(6);
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_EQ(shown(), (QList<qint64> {1, 2, 3}));
    EXPECT_EQ(w->context().period.ReportTo.date(), QDate(2026, 6, 30)); // a cancel leaves the period

    period(QDate(2019, 1, 1), QDate(2019, 12, 31));
    find(4);
    EXPECT_EQ(lastMessage(), "No contacts could be found");
    EXPECT_EQ(shown(), (QList<qint64> {1, 2, 3}));
    period(QDate(2019, 1, 1), QDate(2020, 1, 1));
    find(4);
    EXPECT_EQ(shown(), (QList<qint64> {2}));
}

TEST_F(ContactsPanel, ASalespersonFindsTheirsAndNobodysButEachRepresentativesOwnInTheirSection)
{
    exec("INSERT INTO reps (REPID, AGENTID, REP) VALUES (8, 0, 'OTTO BLOGGS')");
    contact(1, "SMITH, ANN", {}, 7);
    contact(2, "SMITH, BOB", {}, 8);
    contact(3, "SMITH, CAL");
    asUser("JANE", 7);
    start();
    prompts.inputs = {QString("SMITH")};
    find(8);
    EXPECT_EQ(shown(), (QList<qint64> {1, 3}));

    // The restricted user's section holds their own representative alone.
    ASSERT_EQ(items(panel::Contacts, 1), QStringList {"Jane Roe"});
    click(panel::Contacts, 1, 0);
    EXPECT_EQ(shown(), (QList<qint64> {1}));
    EXPECT_EQ(caption(CentrePanel::Contacts), "Jane Roe");
}

TEST_F(ContactsPanel, TheRepresentativesSectionListsTheRepresentativesContactsAndTheLetterBarNarrowsAFind)
{
    exec("INSERT INTO reps (REPID, AGENTID, REP) VALUES (8, 0, 'OTTO BLOGGS')");
    contact(1, "SMITH, ANN", {}, 7);
    contact(2, "SMYTHE, BOB", {}, 8);
    contact(3, "SIMS, CAL", {}, 8);
    contact(4, "ADAMS, DAN", {}, 8);
    start();
    ASSERT_EQ(items(panel::Contacts, 1), (QStringList {"Jane Roe", "Otto Bloggs"}));
    click(panel::Contacts, 1, 1);
    EXPECT_EQ(shown(), (QList<qint64> {4, 3, 2}));
    EXPECT_EQ(caption(CentrePanel::Contacts), "Otto Bloggs");

    // The letter filter keeps to the rows of the find.
    lists().filterByLetters(ListKind::Contacts, "S");
    EXPECT_EQ(shown(), (QList<qint64> {3, 2}));

    exec("DELETE FROM buyer WHERE NAMEID <> 1");
    click(panel::Contacts, 1, 1);
    EXPECT_EQ(lastMessage(), "No contacts could be found");
    EXPECT_EQ(shown(), (QList<qint64> {1}));
}

TEST_F(ContactsPanel, TypedAndChosenQuotesAndSqlAreOnlySearchedFor)
{
    contact(1, "O'BRIEN, ANN");
    contact(2, "BROWN, BOB");
    activity(2, "SOURCE", {"Investor"});
    pickList("source.txt", {"x' OR 1=1 --", "%"});
    start();
    for (const char* typed : {"x' OR 1=1 --", "\" OR \"\"=\"", "%", "N.\"NAME 1\""}) {
        prompts.inputs = {QString::fromLatin1(typed)};
        find(8);
        EXPECT_EQ(lastMessage(), "No contacts could be found") << typed;
    }
    prompts.inputs = {QString("O'B")};
    find(8);
    EXPECT_EQ(shown(), (QList<qint64> {1}));

    prompts.messages.clear();
    tick({"x' OR 1=1 --"});
    find(2);
    EXPECT_EQ(lastMessage(), "No contacts could be found");
    tick({"%"});
    find(2);
    EXPECT_EQ(lastMessage(), "No contacts could be found");
    choosePlan("' OR ''='");
    find(1);
    EXPECT_EQ(prompts.messages.size(), 3);
}
