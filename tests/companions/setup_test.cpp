// The setup programs, driven as a person would: boxes typed into, the save button pressed.
#include "companions/agency_setup/agency_window.h"
#include "companions/network_setup/config_window.h"
#include "platform/base/clock.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/base/textfile.h"
#include "platform/db/table.h"
#include "platform/ui/scripted_prompts.h"
#include "support/printers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace q;

namespace {
const QDateTime firstRun(QDate(2026, 3, 2), QTime(9, 15));

// A program folder with versionnumber.txt, and a place for data roots beside it.
struct Workstation {
    QTemporaryDir dir;
    QString programDir = joinPath(dir.path(), "program");
    QString rootDir = joinPath(dir.path(), "agency/root"); // typed in lower case
    ui::ScriptedPrompts prompts;
    FixedClock clock {firstRun};

    Workstation()
    {
        QDir().mkpath(programDir);
        writeTextLines(joinPath(programDir, "versionnumber.txt"), {"6200"});
        setClock(&clock);
    }
    ~Workstation() { setClock(nullptr); }

    std::unique_ptr<db::Database> local() const { return foundation::openLocal(joinPath(programDir, "Local Data")); }
    std::unique_ptr<db::Database> shared() const { return foundation::openShared(foundation::DataRoot(rootDir)); }
    Value netspec(const QString& field) const
    {
        auto db = local();
        db::Table t(*db, "netspec");
        t.open();
        return t.value(field);
    }
    QString quandrel() const { return joinPath(programDir, "quandrel6"); }
};

template <typename T> T* child(QWidget& w, const QString& name)
{
    T* c = w.findChild<T*>(name);
    if (!c)
        ADD_FAILURE() << "no widget " << name.toStdString();
    return c;
}

void type(QWidget& w, const QString& box, const QString& text)
{
    auto* e = child<QLineEdit>(w, box);
    e->setFocus();
    e->selectAll();
    if (text.isEmpty())
        QTest::keyClick(e, Qt::Key_Delete);
    else
        QTest::keyClicks(e, text);
}

void press(QWidget& w, const QString& button)
{
    QTest::mouseClick(child<QPushButton>(w, button), Qt::LeftButton);
}

void show(QWidget& w)
{
    w.show();
    QApplication::setActiveWindow(&w);
}

void fillAgency(QWidget& w, const QString& folder)
{
    type(w, "Company", "Harbour Realty");
    type(w, "Address", "1 Quay St");
    type(w, "Suburb", "Sandy Bay");
    type(w, "State", "tas");
    type(w, "Phone", "03 6200 0000");
    type(w, "Fax", "03 6200 0001");
    type(w, "Email", "Office@Harbour.example");
    type(w, "ACNABN", "12 345 678 901");
    type(w, "DataFolder", folder);
}
} // namespace

TEST(AgencySetup, FirstRunMakesTheDataRootRecordsTheAgencyAndStartsQuandrel)
{
    Workstation ws;
    QDir().mkpath(ws.rootDir); // a data root without its data folder
    agency_setup::TAgentIDDlg w(ws.programDir, ws.programDir);
    show(w);
    EXPECT_EQ(child<QLineEdit>(w, "DataFolder")->text(), QDir::toNativeSeparators(ws.programDir));
    fillAgency(w, ws.rootDir + "/");
    EXPECT_EQ(child<QLineEdit>(w, "Email")->text(), "office@harbour.example");
    ws.prompts.startSucceeds = false; // quandrel6 is not there
    press(w, "BtnREG");

    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(ws.prompts.started, (QList<QStringList> {{ws.quandrel()}}));
    ASSERT_EQ(ws.prompts.messages.size(), 1);
    EXPECT_TRUE(ws.prompts.messages[0].text.contains("could not be started"))
        << ws.prompts.messages[0].text.toStdString();

    const QString netDrive = upperAscii(ws.rootDir);
    EXPECT_EQ(ws.netspec("Netdrive").toText(), netDrive);
    EXPECT_EQ(ws.netspec("imagepath").toText(), netDrive + "/images/");
    EXPECT_EQ(ws.netspec("version").toInt(), 6200);
    EXPECT_EQ(ws.netspec("syncto").toDateTime(), firstRun);
    EXPECT_EQ(ws.netspec("syncfrom").toDateTime(), firstRun);

    EXPECT_TRUE(QFileInfo::exists(joinPath(ws.rootDir, "data/property.dat")));
    EXPECT_TRUE(QFileInfo::exists(foundation::DataRoot(netDrive).mainFile()));
    auto db = ws.shared();
    EXPECT_EQ(db->scalar("SELECT count(*) FROM agents").toInt(), 1);
    EXPECT_EQ(db->scalar("SELECT AGENT || '|' || TRADINGAS || '|' || ADDRESS || '|' || SUBURB || '|' || STATE || '|' "
                         "|| PHONE || '|' || FAX || '|' || EMAIL FROM agents WHERE AGENTID = 0")
                  .toText(),
        "Harbour Realty|Harbour Realty|1 Quay St|Sandy Bay|TAS|03 6200 0000|03 6200 0001|office@harbour.example");
    EXPECT_EQ(db->scalar("SELECT AGENT || '|' || \"AGENT ADDRESS\" || '|' || \"AGENT PHONE\" FROM agentid "
                         "WHERE AGENTID = 0")
                  .toText(),
        "Harbour Realty|1 Quay St|03 6200 0000");
    EXPECT_EQ(db->scalar("SELECT count(*) FROM agentid").toInt(), 1);
}

TEST(AgencySetup, SecondRunStartsFromRowZeroAndUpdatesIt)
{
    Workstation ws;
    {
        agency_setup::TAgentIDDlg w(ws.programDir, ws.programDir);
        show(w);
        fillAgency(w, ws.rootDir);
        press(w, "BtnREG");
        ASSERT_EQ(w.result(), QDialog::Accepted);
    }
    ws.shared()->exec("UPDATE agents SET BRANCH1 = 'HOBART' WHERE AGENTID = 0");
    ws.clock.advanceSecs(86400);

    agency_setup::TAgentIDDlg w(ws.programDir, ws.programDir);
    show(w);
    EXPECT_EQ(child<QLineEdit>(w, "DataFolder")->text(), QDir::toNativeSeparators(ws.rootDir));
    EXPECT_EQ(child<QLineEdit>(w, "Company")->text(), "Harbour Realty");
    EXPECT_EQ(child<QLineEdit>(w, "Suburb")->text(), "Sandy Bay");
    EXPECT_EQ(child<QLineEdit>(w, "State")->text(), "TAS");
    EXPECT_EQ(child<QLineEdit>(w, "Email")->text(), "office@harbour.example");
    type(w, "Phone", "03 6200 9999");
    press(w, "BtnREG");
    ASSERT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(ws.prompts.messages.isEmpty());

    auto db = ws.shared();
    EXPECT_EQ(db->scalar("SELECT count(*) FROM agents").toInt(), 1);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM agentid").toInt(), 1);
    EXPECT_EQ(db->scalar("SELECT PHONE || '|' || AGENT || '|' || BRANCH1 FROM agents").toText(),
        "03 6200 9999|Harbour Realty|HOBART");
    EXPECT_EQ(db->scalar("SELECT \"AGENT PHONE\" FROM agentid").toText(), "03 6200 9999");
    EXPECT_EQ(ws.netspec("syncto").toDateTime(), firstRun);
    EXPECT_EQ(ws.netspec("syncfrom").toDateTime(), firstRun);
    EXPECT_EQ(ws.prompts.started.size(), 2);
}

TEST(AgencySetup, AFailingStepKeepsTheWindowOpenAndStartsNothing)
{
    struct Case {
        const char* what;
        std::function<QString(Workstation&)> prepare; // answers the data folder to type
        const char* message;
    };
    const Case cases[] = {
        {"no versionnumber.txt",
            [](Workstation& ws) {
                QFile::remove(joinPath(ws.programDir, "versionnumber.txt"));
                return ws.rootDir;
            },
            "versionnumber.txt"},
        {"an empty data folder", [](Workstation&) { return QString(); }, "Type the location of the data folders."},
        {"a data folder below a file",
            [](Workstation& ws) {
                writeTextLines(joinPath(ws.dir.path(), "plain"), {"x"});
                return joinPath(ws.dir.path(), "plain/root");
            },
            "could not be created"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Workstation ws;
        agency_setup::TAgentIDDlg w(ws.programDir, ws.dir.path());
        show(w);
        fillAgency(w, c.prepare(ws));
        press(w, "BtnREG");
        QTest::keyClick(&w, Qt::Key_Escape); // the save button is the one way out
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(ws.prompts.started.isEmpty());
        ASSERT_EQ(ws.prompts.messages.size(), 1);
        EXPECT_EQ(ws.prompts.messages[0].icon, ui::Icon::Error);
        EXPECT_TRUE(ws.prompts.messages[0].text.contains(c.message)) << ws.prompts.messages[0].text.toStdString();
        EXPECT_TRUE(ws.netspec("Netdrive").isNull());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST(AgencySetup, OffersTheCurrentFolderAndBrowses)
{
    Workstation ws;
    const QString elsewhere = joinPath(ws.dir.path(), "office");
    QDir().mkpath(elsewhere);
    agency_setup::TAgentIDDlg w(ws.programDir, elsewhere);
    show(w);
    EXPECT_EQ(child<QLineEdit>(w, "DataFolder")->text(), QDir::toNativeSeparators(elsewhere));
    ws.prompts.files = {ws.rootDir};
    press(w, "Browse");
    EXPECT_EQ(child<QLineEdit>(w, "DataFolder")->text(), QDir::toNativeSeparators(ws.rootDir));
}

TEST(NetworkSetup, StoresTheRootAsTypedWithItsImagesFolderAndStartsQuandrel)
{
    struct Case {
        const char* storedImages;
        const char* typed;
        const char* images;
    };
    const Case cases[] = {
        {"", "/srv/agency/root", "/srv/agency/root/images/"},
        {"/srv/agency/root/images", "/srv/agency/root", "/srv/agency/root/images/"},
        {"/srv/agency/root/images/", "/srv/Other", "/srv/agency/root/images/"},
        {"x:\\root\\images", "x:\\root", "x:\\root\\images\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Workstation ws;
        if (*c.storedImages) {
            auto db = ws.local();
            db->exec("INSERT INTO netspec (Netdrive, imagepath, syncto) VALUES ('/old', ?, ?)",
                {Value(QString::fromUtf8(c.storedImages)), Value(QDateTime(QDate(2020, 1, 1), QTime(8, 0)))});
        }
        network_setup::TConfigDlg w(ws.programDir);
        show(w);
        EXPECT_EQ(w.windowTitle(), "Quandrel Network setup");
        EXPECT_EQ(child<QLineEdit>(w, "NetDriveEdit")->text(), *c.storedImages ? "/old" : "");
        type(w, "NetDriveEdit", c.typed);
        press(w, "BitBtn1");

        EXPECT_EQ(w.result(), QDialog::Accepted);
        EXPECT_TRUE(ws.prompts.messages.isEmpty());
        EXPECT_EQ(ws.prompts.started, (QList<QStringList> {{ws.quandrel()}}));
        EXPECT_EQ(ws.netspec("Netdrive").toText(), c.typed);
        EXPECT_EQ(ws.netspec("imagepath").toText(), c.images);
        EXPECT_EQ(ws.netspec("version").toInt(), 6200);
        EXPECT_EQ(
            ws.netspec("syncto").toDateTime(), *c.storedImages ? QDateTime(QDate(2020, 1, 1), QTime(8, 0)) : firstRun);
        EXPECT_EQ(ws.netspec("syncfrom").toDateTime(), firstRun);
        EXPECT_EQ(ws.local()->scalar("SELECT count(*) FROM netspec").toInt(), 1);
    }
}

TEST(NetworkSetup, AFailingStepKeepsTheWindowOpenAndTheRootAsPosted)
{
    Workstation ws;
    QFile::remove(joinPath(ws.programDir, "versionnumber.txt"));
    network_setup::TConfigDlg w(ws.programDir);
    show(w);
    ws.prompts.files = {"/srv/agency/root"};
    press(w, "Browse");
    EXPECT_EQ(child<QLineEdit>(w, "NetDriveEdit")->text(), "/srv/agency/root");
    press(w, "BitBtn1");
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(ws.prompts.started.isEmpty());
    ASSERT_EQ(ws.prompts.messages.size(), 1);
    EXPECT_EQ(ws.prompts.messages[0].icon, ui::Icon::Error);
    EXPECT_EQ(ws.netspec("Netdrive").toText(), "/srv/agency/root");
    EXPECT_TRUE(ws.netspec("version").isNull());

    writeTextLines(joinPath(ws.programDir, "versionnumber.txt"), {"6200"});
    press(w, "BitBtn1");
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(ws.netspec("version").toInt(), 6200);
}
