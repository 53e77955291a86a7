// The Hot property panel: the passes of "My next listing", the month of "Ready to sell again", the private sales,
// and how the panel's six items end.
#include "foundation/text/strings.h"
#include "navigation/panels/hot_property.h"
#include "navigation_fixture.h"
#include "platform/db/query.h"
#include "support/main_fixture.h"

using namespace q;
using namespace q::mainwindow;
using foundation::PadLeft;

namespace {

const QDate today(2026, 5, 29);

struct Listing {
    int id;
    QString street;
    QString suburb = QStringLiteral("WEMBLEY");
    Value listed {};
    Value reduced {};
    Value sold {};
    Value sale {};
    Value cls {};
};

void add(const std::function<void(const QString&, const QList<Value>&)>& exec, const Listing& l)
{
    exec("INSERT INTO property (ID, NAMEID, NUMBER, STREET, SUBURB, LISTED, REDUCED, SOLD, SALE, CLASS) "
         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {l.id, l.id + 100, PadLeft(QString::number(l.id), 10), l.street, l.suburb, l.listed, l.reduced, l.sold, l.sale,
            l.cls});
}

QDate daysAgo(int days)
{
    return today.addDays(-days);
}

struct HotPasses : ::testing::Test {
    test::MainFixture f;
    void property(const Listing& l)
    {
        add([this](const QString& sql, const QList<Value>& v) { f.exec(sql, v); }, l);
    }
    QList<qint64> ids(const std::optional<db::Select>& st)
    {
        if (!st)
            return {-1};
        db::Query q(f.db());
        q.setStatement(*st);
        q.open();
        QList<qint64> out;
        for (q.first(); !q.eof(); q.next())
            out << q.value("ID").toInteger();
        return out;
    }
};

TEST_F(HotPasses, NextListingsAreLongHeldHomesInStreetsOfOneFreshListingAndFewPriceChanges)
{
    // Hay Street: one fresh listing; of its other homes those sold 730 days ago or more are prospects.
    property({1, "Hay Street", "WEMBLEY", daysAgo(10)});
    property({2, "Hay Street", "WEMBLEY", {}, {}, daysAgo(800)});
    property({3, "Hay Street", "WEMBLEY", {}, {}, daysAgo(729)});
    property({4, "Hay Street"}); // never sold
    property({5, "Hay Street", "WEMBLEY", {}, {}, daysAgo(730)});
    // Oxford Street: two fresh listings.
    property({6, "Oxford Street", "WEMBLEY", daysAgo(5)});
    property({7, "Oxford Street", "WEMBLEY", daysAgo(60)});
    property({8, "Oxford Street", "WEMBLEY", {}, {}, daysAgo(2000)});
    // King Street: one fresh listing, but two homes reduced in the past 182 days.
    property({9, "King Street", "WEMBLEY", daysAgo(3)});
    property({10, "King Street", "WEMBLEY", {}, daysAgo(100)});
    property({11, "King Street", "WEMBLEY", {}, daysAgo(30), daysAgo(2000)});
    // One name in two spellings, and a name with a comma.
    property({15, "Bay View Terrace", "WEMBLEY", daysAgo(20)});
    property({16, "BAY VIEW TERRACE", "WEMBLEY", {}, {}, daysAgo(1000)});
    property({17, "Esplanade, The", "WEMBLEY", daysAgo(20)});
    property({18, "ESPLANADE, THE", "WEMBLEY", {}, {}, daysAgo(1000)});
    // Quiet Way's fresh listings are withdrawn, under offer, silent or sold: none counts.
    property({19, "Quiet Way", "WEMBLEY", daysAgo(5), {}, {}, {}, "Withdrawn"});
    property({20, "Quiet Way", "WEMBLEY", daysAgo(5), {}, {}, {}, "Under offer"});
    property({21, "Quiet Way", "WEMBLEY", daysAgo(5), {}, {}, 450000});
    property({25, "Quiet Way", "WEMBLEY", {}, {}, daysAgo(2000)});
    // Zeta Road, the last street: one fresh listing; its namesake in Floreat had two reductions.
    property({13, "Zeta Road", "WEMBLEY", daysAgo(1)});
    property({14, "Zeta Road", "WEMBLEY", {}, {}, daysAgo(1000)});
    property({22, "Hay Street", "FLOREAT", {}, {}, daysAgo(1000)});
    property({23, "Zeta Road", "FLOREAT", {}, daysAgo(10)});
    property({24, "Zeta Road", "FLOREAT", {}, daysAgo(20)});

    QStringList captions;
    const Progress progress = [&](const QString& caption, int, int) {
        if (!captions.contains(caption))
            captions << caption;
    };
    EXPECT_EQ(ids(navigation::myNextListingStatement(f.db(), today, {}, progress)), (QList<qint64> {16, 18, 2, 5, 22}));
    EXPECT_EQ(captions, (QStringList {"Filtering street data ..", "Filtering listing data .."}));
    // The suburb holds in every pass: Floreat's Hay Street is not listed, nor do its Zeta Road's reductions count.
    EXPECT_EQ(ids(navigation::myNextListingStatement(f.db(), today, "wembley")), (QList<qint64> {16, 18, 2, 5, 14}));
}

TEST_F(HotPasses, APassThatLeavesNothingEndsTheSearchAndEveryStreetPassesOn)
{
    EXPECT_FALSE(navigation::myNextListingStatement(f.db(), today, {})); // no fresh listing
    property({1, "King Street", "WEMBLEY", daysAgo(3)});
    property({2, "King Street", "WEMBLEY", {}, daysAgo(100)});
    property({3, "King Street", "WEMBLEY", {}, daysAgo(30)});
    EXPECT_FALSE(navigation::myNextListingStatement(f.db(), today, {})); // no street left

    QList<qint64> expected;
    for (int i = 0; i < 30; ++i) {
        // A stored name is only a value, quotes and all.
        const QString street
            = i == 0 ? QStringLiteral("O'Connor \"Way\"") : QStringLiteral("Street %1").arg(i, 2, 10, QChar(u'0'));
        property({100 + i, street, "WEMBLEY", daysAgo(1)});
        property({200 + i, street, "WEMBLEY", {}, {}, daysAgo(3000)});
        expected << 200 + i;
    }
    EXPECT_EQ(ids(navigation::myNextListingStatement(f.db(), today, {})), expected);
}

TEST_F(HotPasses, ReadyToSellIsTheWholeMonthThreeYearsBack)
{
    const QDate sales[]
        = {{2023, 2, 28}, {2023, 3, 1}, {2023, 3, 31}, {2023, 4, 1}, {2024, 2, 28}, {2024, 2, 29}, {2024, 3, 1}};
    for (int i = 0; i < static_cast<int>(std::size(sales)); ++i)
        property({i + 1, QStringLiteral("Street %1").arg(i), i == 2 ? "FLOREAT" : "WEMBLEY", {}, {}, sales[i]});
    EXPECT_EQ(ids(navigation::readyToSellStatement({2026, 3, 15}, {})), (QList<qint64> {2, 3}));
    EXPECT_EQ(ids(navigation::readyToSellStatement({2026, 3, 15}, "Wembley")), (QList<qint64> {2}));
    EXPECT_EQ(ids(navigation::readyToSellStatement({2027, 2, 10}, {})), (QList<qint64> {5, 6})); // 29 February
}

struct HotPropertyPanel : test::NavigationFixture {
    HotPropertyPanel()
    {
        open();
        panel(mainwindow::panel::HotProperty);
    }
    void property(const Listing& l)
    {
        add([this](const QString& sql, const QList<Value>& v) { exec(sql, v); }, l);
    }
    void item(int i) { click(mainwindow::panel::HotProperty, 0, i); }
};

TEST_F(HotPropertyPanel, TheListsShowWithTheirCaptionsAndEmptyOnesSaySo)
{
    pickList("mysuburbs.txt", {"Wembley", "Floreat"});
    property({1, "Hay Street", "WEMBLEY", daysAgo(10)});
    property({2, "Hay Street", "WEMBLEY", {}, {}, daysAgo(800)});
    property({3, "Oxford Street", "FLOREAT", {}, {}, QDate(2023, 5, 2)});

    item(0);
    EXPECT_EQ(listed(ListKind::Properties), QList<qint64> {2});
    EXPECT_EQ(caption(CentrePanel::Properties), "My next listing");
    EXPECT_EQ(w->frontPanel(), CentrePanel::Properties);
    EXPECT_EQ(lists().countText(), "1 Records");

    // In a suburb without fresh listings the first pass stops: the message, and the list stays as it was.
    tick({"Floreat"});
    item(2);
    EXPECT_EQ(lastMessage(), "No properties could be found");
    EXPECT_EQ(w->frontPanel(), CentrePanel::Properties);
    EXPECT_EQ(lists().countText(), "1 Records");

    tick({"Floreat"});
    item(3);
    EXPECT_EQ(listed(ListKind::Properties), QList<qint64> {3});
    EXPECT_EQ(caption(CentrePanel::Properties), "Ready to sell again");

    // A cancelled suburb choice ends silently; an empty list says so over the message panel.
    const qsizetype shown = prompts.messages.size();
    tick({});
    item(3);
    EXPECT_EQ(prompts.messages.size(), shown);
    EXPECT_EQ(listed(ListKind::Properties), QList<qint64> {3});
    tick({"Wembley"});
    item(3);
    EXPECT_EQ(lastMessage(), "No properties could be found");
    EXPECT_EQ(w->frontPanel(), CentrePanel::Message);
    EXPECT_EQ(lists().countText(), "");
}

TEST_F(HotPropertyPanel, SaleByOwnerNeedsThePrivateSaleAgency)
{
    pickList("mysuburbs.txt", {"Wembley", "Floreat"});
    property({1, "Hay Street", "WEMBLEY"});
    property({2, "Oxford Street", "FLOREAT"});
    property({3, "King Street", "WEMBLEY", {}, {}, {}, 400000}); // sold
    exec("INSERT INTO agency (ID, AGENTID) VALUES (1, 7), (2, 7), (3, 7)");

    item(4);
    EXPECT_EQ(lastMessage(), "No privale sellers found");
    exec("INSERT INTO agents (AGENTID, AGENT) VALUES (7, 'Private Sale')");
    item(4);
    EXPECT_EQ(listed(ListKind::Properties), (QList<qint64> {1, 2}));
    EXPECT_EQ(caption(CentrePanel::Properties), "For sale by owner");
    tick({"Wembley"});
    item(5);
    EXPECT_EQ(listed(ListKind::Properties), QList<qint64> {1});
    exec("DELETE FROM agency WHERE ID = 1");
    tick({"Wembley"});
    item(5);
    EXPECT_EQ(lastMessage(), "No Private sellers found");
    EXPECT_EQ(w->frontPanel(), CentrePanel::Message);
}

} // namespace
