// Every command of the main window, fired in the real window on each panel of the navigation bar: on a new
// agency and on the sample agency. None may be left unconnected, crash, or show an error; tabbing through the
// windows they open changes no data.
#include "command_walk.h"
#include "foundation/agency.h"
#include "foundation/dataroot.h"
#include "foundation/session.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/main_context.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "mainwindow/window/command_surface.h"
#include "mainwindow/window/properties.h"
#include "navigation/matching/matches.h"
#include "platform/base/paths.h"
#include "platform/ui/tool_panel.h"
#include "sample/sample_agency.h"

#include <QAction>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace q;

namespace {

class EveryCommand : public ::testing::Test {
protected:
    QTemporaryDir dir;
    foundation::Session& s = foundation::session();

    ~EveryCommand() override
    {
        s.data.reset();
        s.local.reset();
        s = foundation::Session();
    }

    // What the start-up window leaves in the session for the program folder and its data root.
    void openSession(const QString& programDir, const QString& root)
    {
        s.ProgramDir = programDir;
        s.LocalDataDir = joinPath(programDir, QStringLiteral("Local Data"));
        s.NetDrive = root.toUpper(); // as the program keeps it
        s.ImagesDir = joinPath(s.NetDrive, QStringLiteral("images"));
        s.data = foundation::openShared(foundation::DataRoot(root));
        s.local = foundation::openLocal(s.LocalDataDir);
    }

    // What the walk does on every agency: tab through each window, confirm the periods, expect the warnings that
    // a working agency gives.
    static void prepareWalk(test::CommandWalk& walk)
    {
        walk.checkTabbing = true;
        // The period asked for the lists and reports is taken as it stands, so that they run.
        walk.prompts().accepted.insert(QStringLiteral("perioddlg"), QStringLiteral("OKBtn"));
        // Purging would withdraw the sample's listings from every find after it.
        walk.prompts().cancelledFor << QRegularExpression(QStringLiteral("Purge listings"));
        // The warnings every agency gives the walk: the shipped services have no upgrade address, a person
        // has no e-mail address, and the canvassing lists warn of the register of numbers not to call.
        for (const char* expected : {"^This service has no address yet\\.", "^This person has no Email address\\.$",
                 "Before using any of these numbers you should check that they are not on the \"Do Not Call\" "
                 "register\\."})
            walk.prompts().expectedWarnings << QRegularExpression(QString::fromLatin1(expected));
        // A command on the current property or buyer refuses only while the list in sight holds none (a new
        // agency, or a find that found nothing).
        walk.prompts().explains = [&walk](const QString& text) {
            static const QRegularExpression refusal(QStringLiteral("^You must select a (property|buyer) first$"));
            const mainwindow::CurrentList& lists = walk.window().context().lists;
            return refusal.match(text).hasMatch() && lists.query(lists.kind()).isEmpty();
        };
    }

    // The finds behind an input box are answered with what the agency holds, so that each of them runs its
    // statement and finds something.
    void answerFinds(test::CommandWalk& walk)
    {
        db::Database& db = *s.data;
        auto first = [&](const QString& select, const char* table) {
            return db.scalar(select.arg(db.qualified(table))).toText();
        };
        const QString street
            = first(QStringLiteral("SELECT STREET FROM %1 WHERE STREET <> '' ORDER BY ID"), "property");
        const QString number = first(QStringLiteral("SELECT NUMBER FROM %1 WHERE STREET = '")
                + QString(street).replace(u'\'', "''") + QStringLiteral("' ORDER BY ID"),
            "property");
        const QString name
            = first(QStringLiteral("SELECT \"NAME 1\" FROM %1 WHERE \"NAME 1\" <> '' ORDER BY NAMEID"), "name");
        const QMap<QString, QString> answers {
            {QStringLiteral("Street name"), street},
            {QStringLiteral("Street names"), street},
            {QStringLiteral("Address"), number.trimmed() + u' ' + street},
            {QStringLiteral("Surname"), name.section(u' ', -1)},
            {QStringLiteral("Search name"), name.section(u' ', -1)},
            {QStringLiteral("Phone number"),
                first(QStringLiteral("SELECT HOME FROM %1 WHERE HOME <> '' ORDER BY NAMEID"), "name")},
            {QStringLiteral("Email address"),
                first(QStringLiteral("SELECT EMAIL FROM %1 WHERE EMAIL <> '' ORDER BY NAMEID"), "name")},
            {QStringLiteral("Lot number"),
                first(QStringLiteral("SELECT LOT0 FROM %1 WHERE LOT0 <> '' ORDER BY TID"), "title")},
            {QStringLiteral("Strata plan, Diagram or Plan Number"),
                first(QStringLiteral("SELECT PDS FROM %1 WHERE PDS <> '' ORDER BY TID"), "title")},
            {QStringLiteral("Listing number"),
                first(QStringLiteral("SELECT LISTNO FROM %1 WHERE LISTNO <> '' ORDER BY ID"), "admin")},
        };
        for (auto it = answers.cbegin(); it != answers.cend(); ++it)
            EXPECT_FALSE(it.value().trimmed().isEmpty()) << "the sample holds no " << it.key().toStdString();
        walk.prompts().answerInput = [answers](const QString& caption) -> std::optional<QString> {
            if (answers.contains(caption))
                return answers.value(caption);
            return std::nullopt;
        };
    }

    // The commands that need a record of a kind the list may not stand on are given one: the buyers match a
    // listing that has buyers, and "View contract" a sale with its price and date.
    void pickWhatCommandsNeed(test::CommandWalk& walk)
    {
        db::Database& db = *s.data;
        auto hasBuyers = [&](qint64 id) {
            db::Statement st = db.prepare(QStringLiteral("SELECT P.SUBURB, P.STYLE, P.REDUCTION, P.PROPTYPE, "
                                                         "(SELECT F.LANDUSE FROM %2 F WHERE F.ID = P.ID ORDER BY "
                                                         "F.rowid LIMIT 1), P.BED FROM %1 P WHERE P.ID = ?")
                                              .arg(db.qualified("property"), db.qualified("farm")));
            st.bind(1, id);
            if (!st.step())
                return false;
            const navigation::PropertyOffer offer {st.value(0).toText(), st.value(1).toText().toUpper(),
                st.value(2, db::FieldType::Currency).toMoney(), st.value(3).toText().toUpper(),
                st.value(4).toText().toUpper(), st.value(5).toText()};
            return db.prepare(navigation::buyersStatement(offer, s)).step();
        };
        auto sold = [&](qint64 id) {
            db::Statement st
                = db.prepare(QStringLiteral("SELECT SOLD, SALE FROM %1 WHERE ID = ?").arg(db.qualified("property")));
            st.bind(1, id);
            return st.step() && !st.value(0).isNull() && st.value(1, db::FieldType::Currency).toMoney() != Money();
        };
        walk.beforeFire = [&walk, hasBuyers, sold](const QString& label) {
            if (label == QStringLiteral("Listings > Match with .. > Buyers")) {
                EXPECT_TRUE(walk.pickProperty(hasBuyers)) << "no listing in the list has buyers to match";
            } else if (label == QStringLiteral("Sales > Contract > View contract")) {
                EXPECT_TRUE(walk.pickProperty(sold)) << "no sale in the list has its price and date";
            }
        };
    }

    // `cannotShow`: the declared commands that this agency never shows or lets run, each with its reason.
    static void expectSound(const test::CommandWalk& walk, const QMap<QString, QString>& cannotShow)
    {
        if (qEnvironmentVariableIsSet("QUANDREL_WALK_LOG")) {
            qInfo().noquote() << "fired:" << walk.fired.join(u'\n');
            qInfo().noquote() << "waiting:" << walk.waiting.join(u'\n');
            qInfo().noquote() << "answered:" << walk.prompts().answered.join(u'\n');
            qInfo().noquote() << "messages:" << walk.prompts().texts().join(u'\n');
            qInfo().noquote() << "windows:" << QStringList(walk.windowsSeen.values()).join(u' ');
            qInfo().noquote() << "tabbed:" << walk.tabbed.join(u' ');
        }
        EXPECT_TRUE(walk.unconnected.isEmpty()) << walk.unconnected.join(u'\n').toStdString();
        EXPECT_TRUE(walk.errors.isEmpty()) << walk.errors.join(u'\n').toStdString();
        QStringList neverFired;
        for (const QString& name : walk.neverFired)
            if (!cannotShow.contains(name))
                neverFired << name;
        EXPECT_TRUE(neverFired.isEmpty()) << "never fired: " << neverFired.join(u' ').toStdString();
        // Backup and repair start their programs and end this one, which the walk sees asked for.
        QStringList started;
        for (const QStringList& program : walk.prompts().started)
            started << QFileInfo(program.value(0)).fileName();
        EXPECT_TRUE(started.contains("vaultwick")) << started.join(' ').toStdString();
        EXPECT_TRUE(started.contains("repair")) << started.join(' ').toStdString();
        EXPECT_GE(walk.endsAsked, 2);
    }
};

// Back brings up the search window that stands behind the list; the walk closes each window its command opened,
// and a closed search window is gone, so Back is never enabled when its turn comes.
const QString noSearchWindowStays = QStringLiteral("no search window stays open behind the list");

// Shown by matching buyers to the current property (or by its enquiries): the toolbar of the matched buyers and
// their print menu.
const QStringList matchedBuyersCommands {"CreateBuyerReport5", "CreateBuyerReport25", "CreateBuyerReport15",
    "MailEmailBuyer", "TBEmail", "AdvToolBarButton12", "AdvToolBarButton10"};

} // namespace

TEST_F(EveryCommand, RunsOnANewAgency)
{
    const QString program = test::makeProgramFolder(dir.filePath("program"));
    const QString root = dir.filePath("program/root");
    QDir().mkpath(root);
    foundation::prepareDataRoot(foundation::DataRoot(root), program);
    {
        auto shared = foundation::openShared(foundation::DataRoot(root));
        foundation::recordAgency(
            *shared, {"Harbour Realty", "1 Beach Road", "Cottesloe", "WA", "08 9384 0000", "", "office@harbour.test"});
        auto local = foundation::openLocal(joinPath(program, QStringLiteral("Local Data")));
        foundation::recordWorkstation(
            *local, root.toUpper(), root.toUpper() + QStringLiteral("/images/"), foundation::programVersion(program));
    }
    openSession(program, root);

    test::CommandWalk walk(s);
    prepareWalk(walk);
    walk.walkAll();
    // With no property and no buyer, no matching find shows its toolbar or its print menu.
    QMap<QString, QString> cannotShow {{QStringLiteral("TBback"), noSearchWindowStays}};
    for (const QString& name : matchedBuyersCommands)
        cannotShow.insert(name, QStringLiteral("no property to match buyers to"));
    for (const char* name : {"CreateReportc", "CreateReport1c", "CreateReport20c", "CreateReport30c",
             "AdvToolBarButton3", "AdvToolBarButton4", "AdvToolBarButton11"})
        cannotShow.insert(QString::fromLatin1(name), QStringLiteral("no buyer to match properties to"));
    expectSound(walk, cannotShow);
    EXPECT_GT(walk.fired.size(), 300);

    // The index of commands leads from each item of a handler that runs its items from a table to the row
    // that runs it, not to the handler's dispatch; the Tasks panel's items are one function, where it is
    // connected.
    const mainwindow::Commands& commands = walk.window().commands();
    QStringList unplaced;
    const QList<mainwindow::NavPanelDecl> panels = mainwindow::navigationPanels();
    for (int p = 0; p < panels.size(); ++p) {
        const QString& handler = panels[p].handler;
        const ui::ToolPanel* tools = walk.window().toolPanel(p);
        if (p == mainwindow::panel::Tasks)
            continue;
        for (int section = 0; tools && section < tools->sectionCount(); ++section)
            for (int item = 0; item < tools->itemCount(section); ++item)
                if (!tools->itemCaption(section, item).startsWith(u'-') && tools->isItemEnabled(section, item)
                    && commands.itemAt(handler, section, item) == commands.connectedAt(handler))
                    unplaced << panels[p].caption + QStringLiteral(" > ") + tools->itemCaption(section, item);
    }
    for (const char* shared : {"ReportClick", "lr1Click", "Sar1Click", "appreportClick", "Rer1Click"}) {
        const QString handler = QString::fromLatin1(shared);
        for (const QAction* a : commands.actionsOf(handler))
            if (a->isEnabled()
                && commands.itemAt(handler, mainwindow::Commands::tagOf(a), 0) == commands.connectedAt(handler))
                unplaced << a->objectName();
    }
    EXPECT_TRUE(unplaced.isEmpty()) << unplaced.join(u'\n').toStdString();
}

TEST_F(EveryCommand, RunsOnTheSampleAgency)
{
    const QString program = test::makeProgramFolder(dir.filePath("program"));
    sample::makeSampleAgency(program, 200);
    openSession(program, sample::sampleDataRoot(program));

    QElapsedTimer took;
    took.start();
    test::CommandWalk walk(s);
    prepareWalk(walk);
    answerFinds(walk);
    pickWhatCommandsNeed(walk);
    walk.walkAll();
    expectSound(walk, {{QStringLiteral("TBback"), noSearchWindowStays}});
    EXPECT_TRUE(walk.tabbed.contains("ContractDlg")) << walk.tabbed.join(' ').toStdString();
    // Each find behind an input box ran on an answer.
    EXPECT_GE(walk.prompts().answered.size(), 10) << walk.prompts().answered.join(u'\n').toStdString();
    // Windows opened and tabbed through: the walk reaches the program's windows, not only its messages.
    EXPECT_GT(walk.tabbed.size(), 20) << walk.tabbed.join(' ').toStdString();
    RecordProperty("walk_ms", int(took.elapsed()));
}
