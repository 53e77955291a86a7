// "Listing and sales data" from the Load data panel: its two modes, the run of the agency's suburbs and the
// buyer-alert question afterwards.
#include "data_exchange/feeds/feed_service.h"
#include "data_exchange/feeds/feed_state.h"
#include "data_exchange/install.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/inifile.h"
#include "platform/base/textfile.h"
#include "platform/ui/binding.h"
#include "service_address.h"
#include "support/http_peer.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace q::data_exchange {
namespace {

struct ListingWindow : test::WindowFixture {
    QTemporaryDir service;
    std::unique_ptr<test::HttpPeer> peer;

    void SetUp() override
    {
        feedState() = {};
        write("routes.txt", "suburb=411\t200\tashvale.csv\nsuburb=412\t200\tnorth.csv\n");
        write("ashvale.csv",
            "LISTNO,LISTED,X,PRICE\r\n123456,20/05/2026 10:00,,450000,BROOKMERE REALTY,,,,12 SMITH ST,ASHVALE,H\r\n");
        write("north.csv", "LISTNO,LISTED,X,PRICE\r\n");
        peer = std::make_unique<test::HttpPeer>(service.path());
        ASSERT_TRUE(peer->running());
        test::useService(root.root(), "qorva data address", peer->url(QString()));
        exec("UPDATE agentid SET IMAGEDIR1 = 'YES'");
        exec("INSERT INTO config (\"QORVA USERNAME\", \"QORVA PASSWORD\") VALUES ('agency', 'secret')");
        exec("INSERT INTO suburbs (SUBURB) VALUES ('Ashvale'), ('North Brookmere')");
        exec("INSERT INTO qorvasuburbs (SUBID, SUBNAME) VALUES (411, 'Ashvale'), (412, 'North Brookmere')");
        installMore = [](mainwindow::Tproperties& window) { data_exchange::install(window); };
        open();
    }
    void TearDown() override { feedState() = {}; }
    void write(const char* name, const QByteArray& bytes)
    {
        QFile f(service.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void clickItem(int item)
    {
        ui::ToolPanel* tools = w->toolPanel(mainwindow::panel::LoadData);
        auto* b = tools->findChild<QAbstractButton*>(
            QStringLiteral("%1.section0.item%2").arg(tools->objectName()).arg(item));
        ASSERT_TRUE(b);
        ASSERT_TRUE(b->isEnabled());
        b->click();
    }
    QStringList requests() { return readTextLinesIfAny(service.filePath(QStringLiteral("requests.log"))); }
};

TEST_F(ListingWindow, AListingRunLoadsEverySuburbAndOffersTheBuyerAlerts)
{
    bool seen = false;
    prompts.dialogs[QStringLiteral("QORVAdataDlg")] = [&](QDialog* d) {
        seen = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Listing and sales data"));
        EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("Header"))->text(), QStringLiteral("Listing Data"));
        EXPECT_FALSE(d->findChild<QWidget*>(QStringLiteral("StartDate"))->isVisibleTo(d));
        EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("edit1"))->text(), QStringLiteral("Ashvale,North Brookmere"));
        // The two photo boxes and the camera wait hidden for the photos.
        for (const char* name : {"PMultiMedia1", "PMultiMedia2", "camera"}) {
            auto* box = d->findChild<QLabel*>(QString::fromLatin1(name));
            ASSERT_NE(box, nullptr) << name;
            EXPECT_FALSE(box->isVisibleTo(d)) << name;
        }
        d->findChild<QPushButton*>(QStringLiteral("BtnLoadData"))->click();
    };
    prompts.answers = {ui::Answer::Ok, ui::Answer::No};
    clickItem(0);
    ASSERT_TRUE(seen);
    EXPECT_EQ(requests().size(), 2);
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_TRUE(prompts.messages.at(0).text.contains(QStringLiteral("1 record was read, 1 merged.")))
        << prompts.messages.at(0).text.toStdString();
    EXPECT_EQ(prompts.messages.at(1).text,
        QStringLiteral("QORVA data was successfully imported. Do you want to send BUYER ALERT"));
    EXPECT_EQ(s.data->scalar(QStringLiteral("SELECT STREET FROM property")).toText(), QStringLiteral("SMITH STREET"));
}

TEST_F(ListingWindow, ASalesRunAsksFromItsStartDateAndAskedNothingAfterwards)
{
    prompts.dialogs[QStringLiteral("QORVAdataDlg")] = [&](QDialog* d) {
        EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("Header"))->text(), QStringLiteral("Sales Data"));
        auto* start = d->findChild<ui::DateBox*>(QStringLiteral("StartDate"));
        ASSERT_TRUE(start);
        EXPECT_TRUE(start->isVisibleTo(d));
        EXPECT_EQ(start->date(), QDate(2026, 2, 28));
        d->findChild<QLineEdit*>(QStringLiteral("edit1"))->setText(QStringLiteral("Ashvale,"));
        d->findChild<QPushButton*>(QStringLiteral("BtnLoadData"))->click();
    };
    clickItem(1);
    const QStringList asked = requests();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().contains(QStringLiteral("&status=SO&suburb=411&start=28-February-2026&end=29-May-2026")))
        << asked.first().toStdString();
    // The buyer alerts follow listing downloads only.
    EXPECT_EQ(prompts.messages.size(), 1);
}

TEST_F(ListingWindow, AFailedAnswerIsNamedAndOffersNoAlerts)
{
    write("routes.txt", "suburb=411\t500\t-\n");
    prompts.dialogs[QStringLiteral("QORVAdataDlg")] = [&](QDialog* d) {
        d->findChild<QLineEdit*>(QStringLiteral("edit1"))->setText(QStringLiteral("Ashvale"));
        d->findChild<QPushButton*>(QStringLiteral("BtnLoadData"))->click();
    };
    clickItem(0);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages.first().text.contains(QStringLiteral("Ashvale: ")));
    EXPECT_FALSE(prompts.messages.first().text.contains(QStringLiteral("secret")));
    EXPECT_EQ(s.data->scalar(QStringLiteral("SELECT COUNT(*) FROM property")).toInteger(), 0);
}

} // namespace
} // namespace q::data_exchange
