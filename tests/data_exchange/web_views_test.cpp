// The web views: the addresses of the pages, the tax map window with its two tabs, the virtual tour with its
// default address, and the commands that hand a page to the desktop's browser.
#include "data_exchange/web/web_addresses.h"
#include "data_exchange/web/web_commands.h"
#include "data_exchange/web/web_windows.h"
#include "feed_fixture.h"
#include "mainwindow/pages/detail_pages.h"
#include "mainwindow/pages/page_hooks.h"
#include "platform/ui/web_view.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <tuple>

namespace q::test {
namespace {

using namespace data_exchange;

TEST(WebAddresses, EachPageHasItsPathAndItsValuesEncoded)
{
    const std::tuple<const char*, QString, QString> cases[] = {
        {"tax map", taxMapAddress("http://qorva.test", "1234/56 7"),
            "http://qorva.test/map/map-popup-taxmap-view.cfm?GPIN=1234%2F56%207"},
        // The Part's own example, its blank encoded; the joiners stay.
        {"map search", mapSearchAddress("https://maps.test", "        12", "BROWN STREET", "SCARBOROUGH"),
            "https://maps.test/maps?f=q&hl=en&geocode=&q=12+Brown%20Street,+SCARBOROUGH,+Australia"},
        // A street's "&" or "+" cannot start another key or join another word.
        {"map search, odd street", mapSearchAddress("https://maps.test/", "12A", "A&B+C ROAD", "NORTH BEACH NSW 2060"),
            "https://maps.test/maps?f=q&hl=en&geocode=&q=12A+A%26B%2Bc%20Road,+NORTH%20BEACH%20,+Australia"},
        {"virtual tour", virtualTourAddress("http://www.qorva.test", "123456"),
            "http://www.qorva.test/walkthru/virtual.cfm?ln=123456"},
        {"market analysis", cmaAddress("https://qorva.test"), "https://qorva.test/mkt/mkt-cma.cfm?"},
        {"home page", homePageAddress("www.ownrealty.test"), "http://www.ownrealty.test"},
        {"home page, empty", homePageAddress(""), "http://"},
        {"upgrade, http setting", upgradeAddress("http://dl.maker.test"),
            "https://dl.maker.test/version6/upgrade/setup.exe"},
        {"upgrade, bare host", upgradeAddress(" dl.maker.test:8443/ "),
            "https://dl.maker.test:8443/version6/upgrade/setup.exe"},
        {"upgrade, no host", upgradeAddress("https://"), ""},
    };
    for (const auto& [what, address, expected] : cases)
        EXPECT_EQ(address, expected) << what;
}

TEST(WebAddresses, TheTaxMapNeedsAParcelAndTheAgencysExternalId)
{
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"P123", "4471", true}, {"0", "4471", false}, {"", "4471", false}, {" ", "4471", false}, {"P123", "", false}};
    for (const auto& [pin, externalId, shown] : cases)
        EXPECT_EQ(taxMapShown(QString::fromLatin1(pin), QString::fromLatin1(externalId)), shown)
            << pin << " / " << externalId;
}

TEST(WebAddresses, TheDefaultTourIsTheInstitutesForItsOwnStateOnly)
{
    const QString host = QStringLiteral("http://www.qorva.test");
    const QString tour = QStringLiteral("http://www.qorva.test/walkthru/virtual.cfm?ln=123456");
    const std::tuple<const char*, const char*, const char*, const char*, std::optional<QString>> cases[] = {
        {"WA", "123456", "", "http://www.qorva.test", tour},
        {"western australia", "123456", "", "http://www.qorva.test", tour},
        {"", "123456", "", "http://www.qorva.test", tour},
        {"NSW", "123456", "", "http://www.qorva.test", std::nullopt},
        {"NEW SOUTH WALES", "123456", "", "http://www.qorva.test", std::nullopt},
        {"VIC", "123456", "", "http://www.qorva.test", std::nullopt},
        {"WA", "123456", "http://tours.test/9", "http://www.qorva.test", std::nullopt},
        {"WA", "", "", "http://www.qorva.test", std::nullopt},
        {"WA", "123456", "", "", std::nullopt},
    };
    for (const auto& [state, listNo, stored, publicHost, expected] : cases)
        EXPECT_EQ(defaultTourAddress(QString::fromLatin1(listNo), QString::fromLatin1(stored),
                      QString::fromLatin1(state), QString::fromLatin1(publicHost)),
            expected)
            << state << " " << listNo << " " << stored << " " << publicHost;
}

struct WebViews : FeedFixture {
    WebViews()
    {
        setWeb("qorva web address", "http://qorva.test");
        setWeb("qorva public web address", "http://www.qorva.test");
        setWeb("map search address", "https://maps.test");
        setWeb("upgrade address", "dl.maker.test");
        exec("UPDATE agentid SET HOMEPAGE = 'www.ownrealty.test' WHERE AGENTID = 0");
        exec("INSERT INTO property (ID, NAMEID, NUMBER, STREET, SUBURB, PINNUMBER) VALUES (1, 10, '        12', "
             "'BROWN STREET', 'SCARBOROUGH', 'P123')");
        exec("INSERT INTO admin (ID, LISTNO) VALUES (1, 123456)");
    }
    void setWeb(const char* key, const QString& address)
    {
        IniFile ini = IniFile::load(root.root().servicesFile());
        ini.setValue(QStringLiteral("web pages"), QString::fromLatin1(key), address);
        ini.save(root.root().servicesFile());
    }
    mainwindow::MainContext& c() { return w->context(); }
    void openOnProperty()
    {
        open();
        showProperties();
    }

    // What the tax map window showed when "Maps" opened it.
    struct TaxMapShown {
        bool opened = false;
        QStringList tabs; // the visible tabs
        QString active;
        QString taxMap, map; // the browsers' addresses
        QString taxMapMessage;
    };
    TaxMapShown maps()
    {
        TaxMapShown shown;
        prompts.dialogs[QStringLiteral("QORVAtaxMapDlg")] = [&shown](QDialog* d) {
            shown.opened = true;
            EXPECT_EQ(d->windowTitle(), "Tax map");
            auto* tabs = d->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i))
                    shown.tabs << tabs->tabText(i);
            shown.active = tabs->tabText(tabs->currentIndex());
            auto* taxMap = d->findChild<ui::WebView*>(QStringLiteral("WebBrowser1"));
            shown.taxMap = taxMap->url().toString(QUrl::FullyEncoded);
            shown.taxMapMessage = taxMap->message();
            shown.map = d->findChild<ui::WebView*>(QStringLiteral("WebBrowser2"))->url().toString(QUrl::FullyEncoded);
            d->reject();
        };
        action("TBtaxmap")->trigger();
        return shown;
    }
};

TEST_F(WebViews, MapsShowsTheTaxMapAndThePublicMapOfTheProperty)
{
    openOnProperty();
    exec("UPDATE agentid SET EXTERNALID = '' WHERE AGENTID = 0");
    TaxMapShown shown = maps();
    ASSERT_TRUE(shown.opened);
    // Without the agency's external id: the public map alone.
    EXPECT_EQ(shown.tabs, QStringList {"Google maps"});
    EXPECT_EQ(shown.active, "Google maps");
    EXPECT_EQ(shown.map, "https://maps.test/maps?f=q&hl=en&geocode=&q=12+Brown%20Street,+SCARBOROUGH,+Australia");

    exec("UPDATE agentid SET EXTERNALID = '4471' WHERE AGENTID = 0");
    shown = maps();
    EXPECT_EQ(shown.tabs, (QStringList {"Tax map", "Google maps"}));
    EXPECT_EQ(shown.active, "Tax map");
    EXPECT_EQ(shown.taxMap, "http://qorva.test/map/map-popup-taxmap-view.cfm?GPIN=P123");

    // Without the institute's web host the tab says which setting to fill.
    setWeb("qorva web address", "");
    shown = maps();
    EXPECT_EQ(shown.tabs, (QStringList {"Tax map", "Google maps"}));
    EXPECT_TRUE(shown.taxMap.isEmpty());
    EXPECT_TRUE(shown.taxMapMessage.contains("qorva web address")) << shown.taxMapMessage.toStdString();

    exec("UPDATE property SET PINNUMBER = '0'");
    data().propertyTable.refresh();
    EXPECT_EQ(maps().tabs, QStringList {"Google maps"});
}

TEST_F(WebViews, TheVirtualTourOpensOnlyAWebAddress)
{
    openOnProperty();
    bool opened = false;
    QString shownTour;
    prompts.dialogs[QStringLiteral("QORVAvtDlg")] = [&](QDialog* d) {
        opened = true;
        EXPECT_EQ(d->windowTitle(), "Virtual tour");
        shownTour = d->findChild<ui::WebView*>(QStringLiteral("WebBrowser1"))->url().toString();
        d->reject();
    };
    w->commands().runHandler(QStringLiteral("vtBtnClick"));
    EXPECT_FALSE(opened);
    ASSERT_EQ(prompts.texts(), QStringList {"Before you can view a VT you need to set the address of the tour"});
    EXPECT_EQ(prompts.messages.first().icon, ui::Icon::Information);

    const auto withTour = [this](const char* tour) {
        exec("DELETE FROM housepic");
        exec("INSERT INTO housepic (ID, VT) VALUES (1, ?)", {QString::fromLatin1(tour)});
        data().housepic.refresh();
    };
    withTour("tours.test/v?id=7");
    w->commands().runHandler(QStringLiteral("vtBtnClick"));
    EXPECT_TRUE(opened);
    EXPECT_EQ(shownTour, "http://tours.test/v?id=7");

    // A feed may bring anything: a file or a script is named, never opened.
    opened = false;
    withTour("file:///etc/passwd");
    w->commands().runHandler(QStringLiteral("vtBtnClick"));
    EXPECT_FALSE(opened);
    EXPECT_TRUE(prompts.texts().last().contains("is not a web address"));
}

TEST_F(WebViews, EnteringTheTourFieldGivesAListingTheInstitutesTour)
{
    openOnProperty();
    w->show();
    QApplication::setActiveWindow(w.get());
    mainwindow::PropertyDetails(c());
    mainwindow::DetailPages* pages = mainwindow::DetailPages::of(c());
    ASSERT_NE(pages, nullptr);
    auto* tour = pages->findChild<QLineEdit*>(QStringLiteral("DBEdit121"));
    auto* other = pages->findChild<QPushButton*>(QStringLiteral("BitBtn15"));
    ASSERT_TRUE(tour && other);
    // The listing sheet in view, tab set by tab set.
    for (QWidget* sheet = tour; sheet && sheet != pages; sheet = sheet->parentWidget()) {
        QWidget* stack = sheet->parentWidget();
        if (auto* tabs = qobject_cast<QTabWidget*>(stack ? stack->parentWidget() : nullptr))
            tabs->setCurrentWidget(sheet);
    }
    QCoreApplication::processEvents();
    ASSERT_TRUE(tour->isVisible());
    EXPECT_TRUE(other->isEnabled());
    const auto enter = [&] {
        other->setFocus();
        QCoreApplication::processEvents();
        tour->setFocus();
        QCoreApplication::processEvents();
    };
    const auto stored = [this] { return text("SELECT VT FROM housepic WHERE ID = 1"); };

    exec("UPDATE agents SET STATE = 'NEW SOUTH WALES'");
    enter();
    EXPECT_TRUE(stored().isEmpty());

    exec("UPDATE agents SET STATE = 'WA'");
    enter();
    EXPECT_EQ(stored(), "http://www.qorva.test/walkthru/virtual.cfm?ln=123456");
    EXPECT_EQ(tour->text(), stored());

    // A tour that is set stays.
    exec("UPDATE housepic SET VT = 'http://tours.test/mine'");
    data().housepic.refresh();
    enter();
    EXPECT_EQ(stored(), "http://tours.test/mine");
}

TEST_F(WebViews, TheBrowserCommandsOpenTheirPages)
{
    open();
    action("TBcma")->trigger();
    action("ourwebpage")->trigger();
    EXPECT_EQ(prompts.opened, (QStringList {"http://qorva.test/mkt/mkt-cma.cfm?", "http://www.ownrealty.test"}));

    setWeb("qorva web address", "");
    action("TBcma")->trigger();
    EXPECT_EQ(prompts.opened.size(), 2);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages.first().text.contains("qorva web address"));
}

TEST_F(WebViews, TheUpgradeOpensItsDownloadInTheBrowserAfterAYes)
{
    open();
    for (const char* item : {"Liveupdate", "Liveprogramupdate1", "MenuItem270"})
        EXPECT_TRUE(action(item)->isEnabled()) << item;

    prompts.answers = {ui::Answer::No};
    EXPECT_FALSE(LiveupdateClick(c()));
    EXPECT_EQ(
        prompts.texts(), QStringList {"You are about to replace this version of Quandrel. Do you want to proceed?"});
    EXPECT_TRUE(prompts.opened.isEmpty());

    prompts.answers = {ui::Answer::Yes};
    EXPECT_TRUE(LiveupdateClick(c()));
    EXPECT_EQ(prompts.opened, QStringList {"https://dl.maker.test/version6/upgrade/setup.exe"});

    // Without its host, the command says which setting to fill and asks nothing.
    setWeb("upgrade address", "");
    prompts.messages.clear();
    EXPECT_FALSE(LiveupdateClick(c()));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages.first().text.contains("upgrade address"));
}

} // namespace
} // namespace q::test
