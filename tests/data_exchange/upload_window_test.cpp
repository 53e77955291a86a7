// The listing upload from the Web menu: the window's prefill and write-back, its checks, and the whole submission
// against a real FTP server on loopback, whose ZIP is unpacked and its document parsed.
#include "data_exchange/feeds/feed_state.h"
#include "data_exchange/install.h"
#include "data_exchange/upload/upload_window.h"
#include "foundation/services.h"
#include "support/ftp_peer.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <pugixml.hpp>
#include <zip.h>

namespace q::data_exchange {
namespace {

struct Upload : test::WindowFixture {
    std::unique_ptr<test::FtpPeer> peer;
    QString picture;

    void SetUp() override
    {
        feedState() = {};
        peer = std::make_unique<test::FtpPeer>();
        ASSERT_TRUE(peer->running());
        // The shipped pick lists, as a new data root has them.
        const QDir lists(QStringLiteral(QUANDREL_SOURCE_DIR "/resources/dataroot/text files"));
        for (const QString& name : lists.entryList(QDir::Files))
            QFile::copy(lists.filePath(name), root.path(QStringLiteral("text files/") + name));
        exec("UPDATE agents SET EXTERNALID = '34567-0', EMAIL = 'web@own.example' WHERE AGENTID = 0");
        ftpAccount(QStringLiteral("agency"), QStringLiteral("secret"));
        rep(7, 0, QStringLiteral("Ann Lee"));
        rep(8, 0, QStringLiteral("Bob Ray"));
        exec("UPDATE reps SET EXTERNALID = 'R-' || REPID");
        picture = root.path(QStringLiteral("images/house1.jpg"));
        QImage image(640, 480, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb((x * 7 + y) % 256, (y * 13) % 256, (x ^ y) % 256));
        ASSERT_TRUE(image.save(picture, "JPEG", 95));
        exec("INSERT INTO property (ID, NUMBER, STREET, SUBURB, PROPTYPE, STYLE, CONSTRUCTION, CLASS, LISTED, "
             "REDUCTION, BED, BATH) VALUES (1234, '        15', 'OCEAN VIEW DRIVE', 'SCARBOROUGH WA 6019', "
             "'RESIDENTIAL', 'VILLA', 'Brick/Tile', 'EXCLUSIVE', '2026-05-01', 450000, '3', '2')");
        exec("INSERT INTO agency (ID, AGENTID, REPID, SUBMISSIONCOUNT) VALUES (1234, 0, 7, 1)");
        exec("INSERT INTO housepic (ID, NAME) VALUES (1234, ?)", {picture.toUpper()});
        exec("INSERT INTO notes (ID, \"PROPERTY NOTES\") VALUES (1234, 'Views & pool')");
        exec("INSERT INTO admin (ID, \"WINCARD TITLE\") VALUES (1234, 'Sun & sea <new>')");
        installMore = [](mainwindow::Tproperties& window) { data_exchange::install(window); };
        open();
        showProperties();
        ASSERT_EQ(data().propertyTable.value(QStringLiteral("ID")).toInteger(), 1234);
    }
    void TearDown() override { feedState() = {}; }

    void ftpAccount(const QString& user, const QString& password)
    {
        exec("UPDATE agentid SET RHOST = '127.0.0.1', FTPPORT = ?, FTPUSERNAME = ?, FTPPASS = ?",
            {peer->port(), user, foundation::sealSecret(root.root(), password)});
        if (w)
            data().agentIDtable.refresh();
    }
    template <typename T> static T* child(QDialog* d, const char* name)
    {
        T* widget = d->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(widget) << name;
        return widget;
    }
    static QString text(QDialog* d, const char* name) { return child<QComboBox>(d, name)->currentText(); }
    static QString status(QDialog* d, int panel)
    {
        return child<QLabel>(d, panel == 1 ? "StatusPanel1" : "StatusPanel2")->text();
    }
    Value stored(const char* sql) { return s.data->scalar(QString::fromLatin1(sql)); }

    // What arrived in the upload folder: each ZIP's entries by name.
    QList<QMap<QString, QByteArray>> arrived()
    {
        QList<QMap<QString, QByteArray>> out;
        const QDir folder(peer->path(QStringLiteral("Quandrel/XML_Import_V1")));
        for (const QString& name : folder.entryList({QStringLiteral("*.zip")}, QDir::Files)) {
            int error = 0;
            zip_t* z = zip_open(QFile::encodeName(folder.filePath(name)).constData(), ZIP_RDONLY, &error);
            EXPECT_TRUE(z) << name.toStdString();
            if (!z)
                continue;
            QMap<QString, QByteArray> entries;
            for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
                zip_stat_t st;
                zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
                QByteArray bytes(static_cast<qsizetype>(st.size), '\0');
                zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
                zip_fread(f, bytes.data(), st.size);
                zip_fclose(f);
                entries.insert(QString::fromUtf8(st.name), bytes);
                if (i == 0) {
                    EXPECT_TRUE(QString::fromUtf8(st.name).endsWith(QLatin1String(".xml"))) << "the document first";
                }
            }
            zip_close(z);
            out << entries;
        }
        return out;
    }
};

TEST_F(Upload, ANewListingIsPrefilledSentAndOnlyThenMarkedOnTheWeb)
{
    bool seen = false;
    QString base;
    prompts.dialogs[QStringLiteral("QORVADotComDlg")] = [&](QDialog* d) {
        seen = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("New listing"));
        EXPECT_EQ(child<QPushButton>(d, "BitBtn2")->text(), QStringLiteral("Submit"));
        EXPECT_EQ(text(d, "State"), QStringLiteral("WA"));
        EXPECT_EQ(text(d, "suburb"), QStringLiteral("SCARBOROUGH "));
        EXPECT_EQ(child<QLabel>(d, "StyleLabel")->text(), QStringLiteral("Property Style"));
        EXPECT_EQ(text(d, "StyleBox"), QStringLiteral("Villa"));
        EXPECT_EQ(text(d, "Walls"), QStringLiteral("Brick"));
        EXPECT_EQ(text(d, "Roof"), QStringLiteral("Tile"));
        EXPECT_EQ(text(d, "venrep"), QStringLiteral("Ann Lee"));
        EXPECT_EQ(text(d, "Sellrep"), QString());
        EXPECT_TRUE(child<QCheckBox>(d, "PM1")->isChecked());
        EXPECT_FALSE(child<QLabel>(d, "Picture1")->pixmap().isNull());
        // Ticking one pricing method clears the others.
        child<QCheckBox>(d, "PM5")->click();
        child<QCheckBox>(d, "PM4")->click();
        for (int i = 1; i <= 7; ++i)
            EXPECT_EQ(child<QCheckBox>(d, QStringLiteral("PM%1").arg(i).toLatin1().constData())->isChecked(), i == 4);
        child<QPushButton>(d, "BitBtn2")->click();
        EXPECT_EQ(status(d, 1), QStringLiteral("Data sent .....")) << status(d, 2).toStdString();
        base = static_cast<TQORVADotComDlg*>(d)->uploadBase();
        // The window closes itself two seconds later.
        EXPECT_TRUE(d->isVisible());
        QTest::qWait(2300);
        EXPECT_EQ(d->result(), QDialog::Accepted);
    };
    prompts.answers = {ui::Answer::Ok};
    w->commands().run(QStringLiteral("ForsaleA1"));
    ASSERT_TRUE(seen);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.startsWith(QStringLiteral("You are about to add a NEW listing")));

    const auto zips = arrived();
    ASSERT_EQ(zips.size(), 1);
    const QMap<QString, QByteArray>& zip = zips[0];
    ASSERT_EQ(zip.size(), 2);
    EXPECT_TRUE(zip.contains(QStringLiteral("HOUSE1.JPG")));
    QFile original(picture);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(zip.value(QStringLiteral("HOUSE1.JPG")), original.readAll());
    const QString xmlName = QFileInfo(base).fileName() + QStringLiteral(".xml");
    ASSERT_TRUE(zip.contains(xmlName)) << xmlName.toStdString();
    pugi::xml_document doc;
    const QByteArray xml = zip.value(xmlName);
    ASSERT_TRUE(doc.load_buffer(xml.constData(), size_t(xml.size())));
    const pugi::xml_node l = doc.child("QORVA_Import").child("Property_Listing");
    EXPECT_STREQ(l.child("AgentListingID").text().get(), "12343456702");
    EXPECT_STREQ(l.child("QORVA_RepRef").text().get(), "R-7");
    EXPECT_STREQ(l.child("PricingMethodSale").attribute("Type").value(), "Range");
    EXPECT_STREQ(l.child("HeadLine").text().get(), "Sun  sea new");
    EXPECT_STREQ(l.child("PublicDescription").text().get(), "Views and pool");
    EXPECT_STREQ(l.child("Images").child("ImageFileName").text().get(), "HOUSE1.JPG");
    // The document and the ZIP stay in "internet files".
    EXPECT_TRUE(QFile::exists(base + QStringLiteral(".xml")));
    EXPECT_TRUE(QFile::exists(base + QStringLiteral(".zip")));
    EXPECT_TRUE(base.contains(QStringLiteral("/internet files/34567-0-")));

    EXPECT_TRUE(stored("SELECT ONWEB FROM property").toBool());
    EXPECT_EQ(stored("SELECT SUBMISSIONCOUNT FROM agency").toInteger(), 2);
}

TEST_F(Upload, ARefusedLoginOrABrokenTransferLeavesTheListingUnpublished)
{
    struct Case {
        const char* what;
        const char* user;
        const char* password;
    } cases[] = {{"refused login", "agency", "wrong"}, {"broken transfer", "breaker", "secret"}};
    for (const Case& c : cases) {
        ftpAccount(QString::fromLatin1(c.user), QString::fromLatin1(c.password));
        feedState().DataImported = true;
        prompts.messages.clear();
        prompts.answers = {ui::Answer::Ok, ui::Answer::Yes};
        bool refused = QLatin1String(c.user) == QLatin1String("agency");
        prompts.dialogs[QStringLiteral("QORVADotComDlg")] = [&](QDialog* d) {
            child<QPushButton>(d, "BitBtn2")->click();
            EXPECT_NE(status(d, 1), QStringLiteral("Data sent .....")) << c.what;
            EXPECT_TRUE(status(d, 2).startsWith(QStringLiteral("ERROR: "))) << c.what;
            if (refused) {
                EXPECT_TRUE(status(d, 2).contains(QStringLiteral("530"))) << status(d, 2).toStdString();
                // "Yes" to the message closes the window two seconds later.
                QTest::qWait(2300);
                EXPECT_EQ(d->result(), QDialog::Accepted) << c.what;
            } else {
                // The window stays open for another try.
                EXPECT_TRUE(child<QPushButton>(d, "BitBtn2")->isEnabled()) << c.what;
                child<QPushButton>(d, "BitBtn1")->click();
                EXPECT_EQ(d->result(), QDialog::Rejected) << c.what;
            }
        };
        w->commands().run(QStringLiteral("ForsaleA1"));
        if (refused) {
            ASSERT_EQ(prompts.messages.size(), 2) << c.what;
            EXPECT_TRUE(prompts.messages[1].text.startsWith(
                QStringLiteral("Application was unable to connect to the FTP site")));
            EXPECT_FALSE(feedState().DataImported) << "Yes to the refused login";
        } else {
            ASSERT_EQ(prompts.messages.size(), 2) << c.what;
            EXPECT_EQ(prompts.messages[1].text, QStringLiteral("Are you sure you want to cancel the upload?"));
        }
        EXPECT_FALSE(stored("SELECT ONWEB FROM property").toBool()) << c.what;
        EXPECT_EQ(stored("SELECT SUBMISSIONCOUNT FROM agency").toInteger(), 1) << c.what;
    }
}

TEST_F(Upload, CancelDuringTheTransferEndsItAndClosesTheWindow)
{
    // A photo that takes the slow server seconds to read.
    QImage noise(1600, 1200, QImage::Format_RGB32);
    quint32 x = 12345;
    for (int y = 0; y < noise.height(); ++y)
        for (int i = 0; i < noise.width(); ++i) {
            x = x * 1664525u + 1013904223u;
            noise.setPixel(i, y, x >> 8);
        }
    ASSERT_TRUE(noise.save(picture, "JPEG", 95));
    ftpAccount(QStringLiteral("slow"), QStringLiteral("secret"));
    QElapsedTimer t;
    prompts.dialogs[QStringLiteral("QORVADotComDlg")] = [&](QDialog* d) {
        QTimer::singleShot(300, d, [d] { d->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click(); });
        t.start();
        child<QPushButton>(d, "BitBtn2")->click();
        EXPECT_LT(t.elapsed(), 5000);
        EXPECT_EQ(d->result(), QDialog::Rejected);
        EXPECT_NE(status(d, 1), QStringLiteral("Data sent ....."));
    };
    w->commands().run(QStringLiteral("ForsaleE1"));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("Are you sure you want to cancel the upload?"));
    EXPECT_FALSE(stored("SELECT ONWEB FROM property").toBool());
}

TEST_F(Upload, TheChecksStopASubmissionInTheirOrder)
{
    struct Case {
        const char* what;
        const char* sql;
        const char* says;
    } cases[] = {
        {"expiry on the listing day", "UPDATE agency SET \"LISTING EXPIRE\" = '2026-05-01'",
            "The expiry date of this property preceeds the listing date"},
        {"a style not in the list", "UPDATE property SET STYLE = 'TOWNHOUSE UNIT'", "The style of porperty"},
        {"a sale price alone", "UPDATE property SET SALE = 400000", "The sale date, sale price"},
        {"no representative", "UPDATE agency SET REPID = 99", "You must select either"},
    };
    for (const Case& c : cases) {
        exec("UPDATE agency SET \"LISTING EXPIRE\" = NULL, REPID = 7, AGENTID = 0");
        exec("UPDATE property SET STYLE = 'VILLA', SALE = NULL");
        exec(QString::fromLatin1(c.sql));
        data().propertyTable.refresh();
        data().AgencyTable.refresh();
        prompts.messages.clear();
        prompts.dialogs[QStringLiteral("QORVADotComDlg")] = [&](QDialog* d) {
            child<QPushButton>(d, "BitBtn2")->click();
            d->reject();
        };
        prompts.answers = {};
        w->commands().run(QStringLiteral("ForsaleE1"));
        ASSERT_GE(prompts.messages.size(), 1) << c.what;
        EXPECT_TRUE(prompts.messages[0].text.startsWith(QString::fromLatin1(c.says)))
            << c.what << ": " << prompts.messages[0].text.toStdString();
        EXPECT_TRUE(arrived().isEmpty()) << c.what;
    }
}

TEST_F(Upload, ADocumentThatCannotBeWrittenIsSaidAndNothingIsSent)
{
    // "internet files" is a file here, so nothing can be written into it.
    QDir(root.path(QStringLiteral("internet files"))).removeRecursively();
    QFile blocker(root.path(QStringLiteral("internet files")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    prompts.dialogs[QStringLiteral("QORVADotComDlg")] = [&](QDialog* d) {
        child<QPushButton>(d, "BitBtn2")->click();
        EXPECT_EQ(status(d, 1), QString());
        d->reject();
    };
    w->commands().run(QStringLiteral("ForsaleE1"));
    ASSERT_GE(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.startsWith(QStringLiteral("The listing could not be written")))
        << prompts.messages[0].text.toStdString();
    EXPECT_TRUE(arrived().isEmpty());
    EXPECT_FALSE(stored("SELECT ONWEB FROM property").toBool());
}

TEST_F(Upload, ClosingWritesBackOnlyWhatAPersonChose)
{
    exec("UPDATE property SET STYLE = 'TOWNHOUSE UNIT', CONSTRUCTION = 'BRICK'");
    data().propertyTable.refresh();
    prompts.dialogs[QStringLiteral("QORVADotComDlg")] = [&](QDialog* d) {
        EXPECT_EQ(text(d, "StyleBox"), QString());
        EXPECT_EQ(text(d, "Walls"), QString());
        EXPECT_EQ(text(d, "Roof"), QString());
        child<QPushButton>(d, "BitBtn1")->click();
    };
    w->commands().run(QStringLiteral("ForsaleE1"));
    EXPECT_EQ(stored("SELECT STYLE FROM property").toText(), QStringLiteral("TOWNHOUSE UNIT"));
    EXPECT_EQ(stored("SELECT CONSTRUCTION FROM property").toText(), QStringLiteral("BRICK"));

    prompts.dialogs[QStringLiteral("QORVADotComDlg")] = [&](QDialog* d) {
        QComboBox* style = child<QComboBox>(d, "StyleBox");
        style->setCurrentIndex(style->findText(QStringLiteral("Cottage")));
        Q_EMIT style->activated(style->currentIndex());
        QComboBox* walls = child<QComboBox>(d, "Walls");
        walls->setCurrentIndex(walls->findText(QStringLiteral("Limestone")));
        Q_EMIT walls->activated(walls->currentIndex());
        d->reject();
    };
    w->commands().run(QStringLiteral("ForsaleE1"));
    EXPECT_EQ(stored("SELECT STYLE FROM property").toText(), QStringLiteral("Cottage"));
    EXPECT_EQ(stored("SELECT CONSTRUCTION FROM property").toText(), QStringLiteral("Limestone/BRICK"));
}

TEST_F(Upload, CancelDuringLoginOrTheSizeQueryNeverPublishes)
{
    // The server answers the login, or the size query, two seconds late; Cancel comes one second in.
    for (const char* user : {"latelogin", "latesize"}) {
        ftpAccount(QString::fromLatin1(user), QStringLiteral("secret"));
        prompts.messages.clear();
        prompts.dialogs[QStringLiteral("QORVADotComDlg")] = [&](QDialog* d) {
            QTimer::singleShot(1000, d, [d] { d->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click(); });
            child<QPushButton>(d, "BitBtn2")->click();
            EXPECT_EQ(d->result(), QDialog::Rejected) << user;
            EXPECT_NE(status(d, 1), QStringLiteral("Data sent .....")) << user;
        };
        w->commands().run(QStringLiteral("ForsaleE1"));
        ASSERT_EQ(prompts.messages.size(), 1) << user;
        EXPECT_EQ(prompts.messages[0].text, QStringLiteral("Are you sure you want to cancel the upload?"));
        EXPECT_FALSE(stored("SELECT ONWEB FROM property").toBool()) << user;
        EXPECT_TRUE(arrived().isEmpty()) << user;
    }
}

TEST_F(Upload, AnUploadThatWentThroughStoresTheModesOnWebMark)
{
    struct Case {
        const char* item;
        bool before;
        bool after;
    } cases[] = {{"ForsaleW1", true, false}, {"ForsaleE1", false, true}, {"RentalW1", true, false}};
    for (const Case& c : cases) {
        exec("UPDATE property SET ONWEB = ?", {c.before});
        data().propertyTable.refresh();
        prompts.dialogs[QStringLiteral("QORVADotComDlg")] = [&](QDialog* d) {
            child<QPushButton>(d, "BitBtn2")->click();
            EXPECT_EQ(status(d, 1), QStringLiteral("Data sent .....")) << c.item << status(d, 2).toStdString();
            d->reject();
        };
        w->commands().run(QString::fromLatin1(c.item));
        EXPECT_EQ(stored("SELECT ONWEB FROM property").toBool(), c.after) << c.item;
        EXPECT_EQ(stored("SELECT SUBMISSIONCOUNT FROM agency").toInteger(), 1) << c.item;
    }
    // Each connection ended with QUIT.
    QFile quits(peer->path(QStringLiteral("quits.log")));
    ASSERT_TRUE(quits.open(QIODevice::ReadOnly));
    EXPECT_EQ(quits.readAll(), QByteArray("agency\nagency\nagency\n"));
}

TEST_F(Upload, AMarkThatCannotBeStoredAfterTheUploadKeepsTheWindowOpen)
{
    exec("CREATE TRIGGER no_mark BEFORE UPDATE OF ONWEB ON property BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    prompts.dialogs[QStringLiteral("QORVADotComDlg")] = [&](QDialog* d) {
        child<QPushButton>(d, "BitBtn2")->click();
        EXPECT_TRUE(status(d, 2).contains(QStringLiteral("sent but is not marked as published")))
            << status(d, 2).toStdString();
        QTest::qWait(2300);
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(child<QPushButton>(d, "BitBtn2")->isEnabled());
        d->reject();
    };
    prompts.answers = {ui::Answer::Ok};
    w->commands().run(QStringLiteral("ForsaleA1"));
    ASSERT_GE(prompts.messages.size(), 2);
    EXPECT_TRUE(prompts.messages[1].text.startsWith(QStringLiteral("The listing was sent to the site, but")))
        << prompts.messages[1].text.toStdString();
    EXPECT_EQ(arrived().size(), 1);
    EXPECT_FALSE(stored("SELECT ONWEB FROM property").toBool());
    EXPECT_EQ(stored("SELECT SUBMISSIONCOUNT FROM agency").toInteger(), 1);
}

TEST_F(Upload, ASubmissionThatStopsBeforeTheTransfer)
{
    struct Case {
        const char* what;
        std::function<void()> before;
        const char* says;
    } cases[] = {
        {"a photo gone before Submit", [&] { QFile::remove(picture); }, "The file "},
        {"no FTP site",
            [&] {
                exec("UPDATE agentid SET RHOST = ''");
                data().agentIDtable.refresh();
            },
            "The address of the FTP site is not set."},
    };
    for (const Case& c : cases) {
        prompts.messages.clear();
        prompts.dialogs[QStringLiteral("QORVADotComDlg")] = [&](QDialog* d) {
            c.before();
            child<QPushButton>(d, "BitBtn2")->click();
            EXPECT_NE(status(d, 1), QStringLiteral("Data sent .....")) << c.what;
            d->reject();
        };
        w->commands().run(QStringLiteral("ForsaleE1"));
        ASSERT_GE(prompts.messages.size(), 1) << c.what;
        EXPECT_TRUE(prompts.messages[0].text.startsWith(QString::fromLatin1(c.says)))
            << c.what << ": " << prompts.messages[0].text.toStdString();
        EXPECT_TRUE(arrived().isEmpty()) << c.what;
        EXPECT_FALSE(stored("SELECT ONWEB FROM property").toBool()) << c.what;
    }
}

TEST_F(Upload, ARepNotFoundMakesTheBranchTheListingAgency)
{
    exec("INSERT INTO agents (AGENTID, AGENT, EXTERNALID) VALUES (2, 'Own Realty North', '34567-2')");
    rep(9, 2, QStringLiteral("Bo North"));
    exec("UPDATE reps SET EXTERNALID = 'R-9' WHERE REPID = 9");
    exec("UPDATE agency SET REPID = 99");
    data().AgencyTable.refresh();
    s.CurrentBranch = 2;
    QString base;
    prompts.dialogs[QStringLiteral("QORVADotComDlg")] = [&](QDialog* d) {
        QComboBox* listing = child<QComboBox>(d, "venrep");
        EXPECT_EQ(listing->currentText(), QString());
        ASSERT_EQ(listing->count(), 1); // the branch's salespeople
        listing->setCurrentIndex(0);
        Q_EMIT listing->activated(0);
        // He is not one of the own agency's, and the box says he is not sent.
        EXPECT_TRUE(listing->toolTip().contains(QStringLiteral("submitted without a rep")))
            << listing->toolTip().toStdString();
        child<QPushButton>(d, "BitBtn2")->click();
        EXPECT_EQ(status(d, 1), QStringLiteral("Data sent .....")) << status(d, 2).toStdString();
        base = static_cast<TQORVADotComDlg*>(d)->uploadBase();
        d->reject();
    };
    w->commands().run(QStringLiteral("ForsaleE1"));
    EXPECT_EQ(stored("SELECT AGENTID FROM agency").toInteger(), 2);
    EXPECT_EQ(stored("SELECT REPID FROM agency").toInteger(), 9);
    EXPECT_TRUE(base.contains(QStringLiteral("/internet files/34567-2-"))) << base.toStdString();
    const auto zips = arrived();
    ASSERT_EQ(zips.size(), 1);
    const QByteArray xml = zips[0].value(QFileInfo(base).fileName() + QStringLiteral(".xml"));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(xml.constData(), size_t(xml.size())));
    EXPECT_STREQ(doc.child("QORVA_Import").child("Agent_Section").child("BranchID").text().get(), "2");
    EXPECT_STREQ(doc.child("QORVA_Import").child("Property_Listing").child("QORVA_RepRef").text().get(), "");
}

TEST_F(Upload, TheSuburbAndLandAreaBoxes)
{
    exec("UPDATE property SET \"LAND AREA\" = '27,500'");
    data().propertyTable.refresh();
    prompts.dialogs[QStringLiteral("QORVADotComDlg")] = [&](QDialog* d) {
        auto* land = child<QLineEdit>(d, "LandArea");
        EXPECT_EQ(land->text(), QStringLiteral("27500"));
        child<QRadioButton>(d, "RadioButton2")->click();
        EXPECT_EQ(land->text(), QStringLiteral("2"));
        EXPECT_FALSE(child<QRadioButton>(d, "RadioButton1")->isChecked());
        child<QRadioButton>(d, "RadioButton1")->click();
        EXPECT_EQ(land->text(), QStringLiteral("27500"));
        // A suburb picked from the list is stored whole and shown cleaned.
        QComboBox* suburb = child<QComboBox>(d, "suburb");
        const int at = suburb->findText(QStringLiteral("COTTESLOE WA 6011"));
        ASSERT_GE(at, 0);
        suburb->setCurrentIndex(at);
        Q_EMIT suburb->activated(at);
        EXPECT_EQ(suburb->currentText(), QStringLiteral("COTTESLOE "));
        d->reject();
    };
    w->commands().run(QStringLiteral("ForsaleE1"));
    EXPECT_EQ(stored("SELECT SUBURB FROM property").toText(), QStringLiteral("COTTESLOE WA 6011"));
}

TEST_F(Upload, ClosingGivesThePropertyItsRuralRow)
{
    // Cancel alone makes the row, with no land use; a land use picked goes into it.
    prompts.dialogs[QStringLiteral("QORVADotComDlg")] = [&](QDialog* d) { d->reject(); };
    w->commands().run(QStringLiteral("ForsaleE1"));
    EXPECT_EQ(stored("SELECT COUNT(*) FROM farm WHERE ID = 1234 AND LANDUSE IS NULL").toInteger(), 1);

    exec("DELETE FROM farm");
    exec("UPDATE property SET PROPTYPE = 'RURAL'");
    data().propertyTable.refresh();
    data().farmtable.refresh();
    prompts.dialogs[QStringLiteral("QORVADotComDlg")] = [&](QDialog* d) {
        EXPECT_EQ(text(d, "StyleBox"), QString());
        QComboBox* style = child<QComboBox>(d, "StyleBox");
        style->setCurrentIndex(style->findText(QStringLiteral("Dairy")));
        Q_EMIT style->activated(style->currentIndex());
        d->reject();
    };
    w->commands().run(QStringLiteral("ForsaleE1"));
    EXPECT_EQ(stored("SELECT LANDUSE FROM farm WHERE ID = 1234").toText(), QStringLiteral("Dairy"));
    EXPECT_EQ(stored("SELECT COUNT(*) FROM farm").toInteger(), 1);
}

TEST_F(Upload, ARuralPropertyShowsItsLandUseAndStoresItThere)
{
    exec("UPDATE property SET PROPTYPE = 'RURAL'");
    exec("INSERT INTO farm (ID, LANDUSE) VALUES (1234, 'GRAZING/CROPPING')");
    data().propertyTable.refresh();
    data().farmtable.refresh();
    prompts.dialogs[QStringLiteral("QORVADotComDlg")] = [&](QDialog* d) {
        EXPECT_EQ(child<QLabel>(d, "StyleLabel")->text(), QStringLiteral("Rural land use"));
        EXPECT_EQ(text(d, "StyleBox"), QStringLiteral("Grazing/Cropping"));
        QComboBox* style = child<QComboBox>(d, "StyleBox");
        style->setCurrentIndex(style->findText(QStringLiteral("Dairy")));
        Q_EMIT style->activated(style->currentIndex());
        d->reject();
    };
    w->commands().run(QStringLiteral("RentalE1"));
    EXPECT_EQ(stored("SELECT LANDUSE FROM farm").toText(), QStringLiteral("Dairy"));
    EXPECT_EQ(stored("SELECT STYLE FROM property").toText(), QStringLiteral("VILLA"));
}

TEST_F(Upload, TheChosenRepresentativeIsTheListedRowNotANamesake)
{
    // A salesperson of the same name at another agency, who comes first by name and by key.
    exec("INSERT INTO agents (AGENTID, AGENT) VALUES (3, 'Other Realty')");
    rep(2, 3, QStringLiteral("Bob Ray"));
    prompts.dialogs[QStringLiteral("QORVADotComDlg")] = [&](QDialog* d) {
        QComboBox* selling = child<QComboBox>(d, "Sellrep");
        EXPECT_EQ(selling->count(), 2); // the working branch's salespeople only
        selling->setCurrentIndex(selling->findText(QStringLiteral("Bob Ray")));
        Q_EMIT selling->activated(selling->currentIndex());
        d->reject();
    };
    w->commands().run(QStringLiteral("ForsaleE1"));
    EXPECT_EQ(stored("SELECT SELLREPID FROM agency").toInteger(), 8);
}

TEST_F(Upload, AMissingPickListIsSaidAndTheBoxesAfterItStayUnfilled)
{
    QFile::remove(root.path(QStringLiteral("text files/QORVAWalls.TXT")));
    prompts.dialogs[QStringLiteral("QORVADotComDlg")] = [&](QDialog* d) {
        EXPECT_EQ(text(d, "StyleBox"), QStringLiteral("Villa"));
        EXPECT_EQ(text(d, "Walls"), QString());
        EXPECT_EQ(child<QComboBox>(d, "Roof")->count(), 0);
        d->reject();
    };
    w->commands().run(QStringLiteral("ForsaleE1"));
    ASSERT_GE(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.contains(QStringLiteral("QORVAWalls.TXT"), Qt::CaseInsensitive))
        << prompts.messages[0].text.toStdString();
    // Nothing the person did not choose is written back.
    EXPECT_EQ(stored("SELECT CONSTRUCTION FROM property").toText(), QStringLiteral("Brick/Tile"));
}

TEST_F(Upload, WhatOpensNothing)
{
    // No window is scripted: opening one would fail the test.
    prompts.answers = {ui::Answer::Cancel};
    w->commands().run(QStringLiteral("ForsaleA1"));
    ASSERT_EQ(prompts.messages.size(), 1);

    exec("UPDATE housepic SET NAME = NULL");
    data().housepic.refresh();
    prompts.messages.clear();
    prompts.answers = {ui::Answer::Ok};
    w->commands().run(QStringLiteral("RentalA1"));
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_TRUE(prompts.messages[1].text.startsWith(QStringLiteral("The internet is a visual environment.")));

    exec("UPDATE agents SET EXTERNALID = '34567' WHERE AGENTID = 0");
    prompts.messages.clear();
    w->commands().run(QStringLiteral("ForsaleE1"));
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_TRUE(prompts.messages[0].text.startsWith(QStringLiteral("You will need to enter the company")));
    EXPECT_EQ(prompts.messages[0].icon, ui::Icon::Question);
    EXPECT_TRUE(arrived().isEmpty());
}

} // namespace
} // namespace q::data_exchange
