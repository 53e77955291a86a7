// The web views: the addresses of the pages, the tax map window with its two tabs, the virtual tour with its
// default address, and the commands that hand a page to the desktop's browser.
#include "data_exchange/web/web_addresses.h"
#include "data_exchange/web/web_commands.h"
#include "data_exchange/web/web_windows.h"
#include "feed_fixture.h"
#include "mainwindow/pages/detail_pages.h"
#include "mainwindow/pages/page_hooks.h"
#include "platform/ui/web_view.h"

#include <QAction>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QSignalSpy>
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
    // The detail pages shown on the sheet that holds `widget`, tab set by tab set.
    void inView(QWidget* widget)
    {
        w->show();
        QApplication::setActiveWindow(w.get());
        for (QWidget* sheet = widget; sheet && sheet != w.get(); sheet = sheet->parentWidget()) {
            QWidget* stack = sheet->parentWidget();
            if (auto* tabs = qobject_cast<QTabWidget*>(stack ? stack->parentWidget() : nullptr))
                tabs->setCurrentWidget(sheet);
        }
        QCoreApplication::processEvents();
    }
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
    mainwindow::PropertyDetails(c());
    auto* display = w->findChild<QPushButton*>(QStringLiteral("BitBtn15"));
    auto* picture = w->findChild<QPushButton*>(QStringLiteral("VTbtn"));
    ASSERT_TRUE(display && picture);
    inView(display);
    ASSERT_TRUE(display->isEnabled());
    bool opened = false;
    QString shownTour;
    prompts.dialogs[QStringLiteral("QORVAvtDlg")] = [&](QDialog* d) {
        opened = true;
        EXPECT_EQ(d->windowTitle(), "Virtual tour");
        shownTour = d->findChild<ui::WebView*>(QStringLiteral("WebBrowser1"))->url().toString();
        d->reject();
    };
    display->click();
    EXPECT_FALSE(opened);
    ASSERT_EQ(prompts.texts(), QStringList {"Before you can view a VT you need to set the address of the tour"});
    EXPECT_EQ(prompts.messages.first().icon, ui::Icon::Information);

    const auto withTour = [this](const char* tour) {
        exec("DELETE FROM housepic");
        exec("INSERT INTO housepic (ID, VT) VALUES (1, ?)", {QString::fromLatin1(tour)});
        data().housepic.refresh();
    };
    // Both buttons show the tour: the page's and the picture's.
    for (QPushButton* button : {display, picture}) {
        opened = false;
        shownTour.clear();
        withTour("tours.test/v?id=7");
        button->click();
        EXPECT_TRUE(opened) << button->objectName().toStdString();
        EXPECT_EQ(shownTour, "http://tours.test/v?id=7") << button->objectName().toStdString();
    }

    // A feed may bring anything: a file or a script is named, never opened.
    opened = false;
    withTour("file:///etc/passwd");
    display->click();
    EXPECT_FALSE(opened);
    EXPECT_TRUE(prompts.texts().last().contains("is not a web address"));
}

TEST_F(WebViews, RefreshLoadsBothMapsAgainAndPrintPreviewsTheActiveTab)
{
    // The browser engine shows the two pages of the server on loopback: a tall tax map and a short map.
    const QByteArray before = qgetenv("QUANDREL_WEBVIEW_MODULE");
    qputenv("QUANDREL_WEBVIEW_MODULE", QUANDREL_WEBVIEW_MODULE_FILE);
    QByteArray tall = "<html><body>";
    for (int i = 0; i < 100; ++i)
        tall += "<p>Lot 5 on plan 4455, volume 1234 folio 567</p>";
    route(QStringLiteral("^/map/map-popup-taxmap-view\\.cfm"), tall + "</body></html>");
    route(QStringLiteral("^/maps\\?"), "<html><body><p>12 Brown Street</p></body></html>");
    exec("UPDATE agentid SET EXTERNALID = '4471' WHERE AGENTID = 0");
    setWeb("qorva web address", peer->url(QString()));
    setWeb("map search address", peer->url(QString()));
    openOnProperty();
    const auto asked
        = [this](const char* path) { return static_cast<int>(requests().filter(QString::fromLatin1(path)).size()); };

    QList<int> printed; // the pages of each preview
    prompts.dialogs[QStringLiteral("PrintPreview")] = [&printed](QDialog* d) {
        auto* preview = d->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(preview, nullptr);
        QCoreApplication::processEvents();
        printed.append(preview->pageCount());
        d->reject();
    };
    bool shown = false;
    prompts.dialogs[QStringLiteral("QORVAtaxMapDlg")] = [&](QDialog* d) {
        auto* taxMap = d->findChild<ui::WebView*>(QStringLiteral("WebBrowser1"));
        auto* map = d->findChild<ui::WebView*>(QStringLiteral("WebBrowser2"));
        ASSERT_TRUE(taxMap->hasEngine() && map->hasEngine());
        QSignalSpy taxMapLoaded(taxMap, &ui::WebView::loaded);
        QSignalSpy mapLoaded(map, &ui::WebView::loaded);
        const auto bothLoaded = [&] { return !taxMapLoaded.isEmpty() && !mapLoaded.isEmpty(); };
        ASSERT_TRUE(QTest::qWaitFor(bothLoaded, 30000));
        EXPECT_EQ(asked("/map/"), 1);
        EXPECT_EQ(asked("/maps?"), 1);

        taxMapLoaded.clear();
        mapLoaded.clear();
        d->findChild<QAction*>(QStringLiteral("ToolButton1"))->trigger();
        ASSERT_TRUE(QTest::qWaitFor(bothLoaded, 30000));
        EXPECT_EQ(asked("/map/"), 2);
        EXPECT_EQ(asked("/maps?"), 2);

        auto* print = d->findChild<QAction*>(QStringLiteral("ToolButton2"));
        ASSERT_TRUE(print->isEnabled());
        print->trigger();
        d->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        print->trigger();
        shown = true;
        d->reject();
    };
    action("TBtaxmap")->trigger();
    qputenv("QUANDREL_WEBVIEW_MODULE", before);
    ASSERT_TRUE(shown);
    // The tax map runs over several pages, the map fits on one: each preview was of its tab's page.
    ASSERT_EQ(printed.size(), 2);
    EXPECT_GT(printed[0], 1);
    EXPECT_EQ(printed[1], 1);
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
    inView(tour);
    ASSERT_TRUE(tour->isVisible());
    EXPECT_TRUE(other->isEnabled());
    const auto enter = [&] {
        other->setFocus();
        QCoreApplication::processEvents();
        tour->setFocus();
        QCoreApplication::processEvents();
    };
    const auto stored = [this] { return text("SELECT VT FROM housepic WHERE ID = 1"); };

    // The main window's agency row says the state: the branch the user works for.
    const auto inState = [this](const char* state) {
        exec("UPDATE agents SET STATE = ?", {QString::fromLatin1(state)});
        data().agentsTable.refresh();
    };
    inState("NEW SOUTH WALES");
    enter();
    EXPECT_TRUE(stored().isEmpty());

    inState("WA");
    // The tour takes the listing number as its field shows it.
    EXPECT_EQ(pages->findChild<QLineEdit*>(QStringLiteral("DBEdit82"))->text(), "123456");
    enter();
    EXPECT_EQ(stored(), "http://www.qorva.test/walkthru/virtual.cfm?ln=123456");
    EXPECT_EQ(tour->text(), stored());

    // A tour that is set stays.
    exec("UPDATE housepic SET VT = 'http://tours.test/mine'");
    data().housepic.refresh();
    enter();
    EXPECT_EQ(stored(), "http://tours.test/mine");

    // A branch in the institute's state of an agency whose own row is not: the branch decides.
    exec("UPDATE housepic SET VT = NULL");
    data().housepic.refresh();
    inState("NSW");
    exec("INSERT INTO agents (AGENTID, STATE) VALUES (5, 'WA')");
    data().agentsTable.refresh();
    ASSERT_TRUE(data().agentsTable.findKey({Value(5)}));
    enter();
    EXPECT_EQ(stored(), "http://www.qorva.test/walkthru/virtual.cfm?ln=123456");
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
    int ended = 0;
    const auto end = [&ended] { ++ended; };

    prompts.answers = {ui::Answer::No};
    EXPECT_FALSE(LiveupdateClick(c(), end));
    EXPECT_EQ(
        prompts.texts(), QStringList {"You are about to replace this version of Quandrel. Do you want to proceed?"});
    EXPECT_TRUE(prompts.opened.isEmpty());
    EXPECT_EQ(ended, 0);

    prompts.answers = {ui::Answer::Yes};
    EXPECT_TRUE(LiveupdateClick(c(), end));
    EXPECT_EQ(prompts.opened, QStringList {"https://dl.maker.test/version6/upgrade/setup.exe"});
    EXPECT_EQ(ended, 1);

    // Without its host, the command says which setting to fill and asks nothing.
    setWeb("upgrade address", "");
    prompts.messages.clear();
    EXPECT_FALSE(LiveupdateClick(c(), end));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages.first().text.contains("upgrade address"));
    EXPECT_EQ(ended, 1);
}

} // namespace
} // namespace q::test
