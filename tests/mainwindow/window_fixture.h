#pragma once
// The main window over a fresh data root, created as the program creates it: the session of the program, the
// sign-in (none by default), Formcreate and the folders' install. The functions below add the records a case
// needs.
#include "foundation/dataroot.h"
#include "foundation/session.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/install.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/lists/default_lists.h"
#include "mainwindow/lists/list_grid.h"
#include "mainwindow/window/panel_switch.h"
#include "mainwindow/window/properties.h"
#include "platform/base/clock.h"
#include "platform/base/paths.h"
#include "platform/ui/navigation_bar.h"
#include "platform/ui/scripted_prompts.h"
#include "platform/ui/tool_panel.h"
#include "support/temp_root.h"

#include <QAbstractButton>
#include <QAction>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>
#include <memory>

namespace q::test {

struct WindowFixture : ::testing::Test {
    TempRoot root;
    QTemporaryDir program;
    FixedClock clock {QDateTime(QDate(2026, 5, 29), QTime(10, 30))}; // a Friday
    ui::ScriptedPrompts prompts;
    foundation::Session& s = foundation::session();
    std::unique_ptr<mainwindow::Tproperties> w;

    WindowFixture()
    {
        setClock(&clock);
        s.ProgramDir = program.path();
        s.LocalDataDir = joinPath(program.path(), QStringLiteral("Local Data"));
        s.NetDrive = root.path().toUpper(); // as the program keeps it
        s.ImagesDir = root.path(QStringLiteral("images"));
        s.data = root.open();
        s.local = foundation::openLocal(s.LocalDataDir);
        exec("INSERT INTO agents (AGENTID, AGENT, STATE) VALUES (0, 'Own Realty', 'WA')");
        exec("INSERT INTO agentid (AGENTID) VALUES (0)");
    }
    ~WindowFixture() override
    {
        w.reset();
        s.data.reset();
        s.local.reset();
        s = foundation::Session();
        setClock(nullptr);
    }

    void exec(const QString& sql, const QList<Value>& values = {}) { s.data->exec(sql, values); }
    // Logs a salesperson in without the login window: what the sign-in leaves in the session.
    void asUser(const QString& name, const Value& repId, int level = 1)
    {
        s.userName = name;
        s.userRepId = repId;
        s.accessLevel = level;
    }
    // Formcreate and the install, as the program runs them.
    void open(const mainwindow::Tproperties::SignIn& signIn = [](QWidget*) { return true; })
    {
        w = std::make_unique<mainwindow::Tproperties>(s, nullptr, nullptr);
        ASSERT_TRUE(w->Formcreate(signIn));
        mainwindow::install(*w);
        if (installMore)
            installMore(*w);
    }
    // The install of a folder above the main window, for its own tests.
    std::function<void(mainwindow::Tproperties&)> installMore;
    void panel(int index) { w->navigationBar()->setActivePanel(index); }
    // Every property with a street as the current list of the Properties panel.
    void showProperties()
    {
        panel(6);
        lists().show({mainwindow::ListKind::Properties,
            db::Select(mainwindow::propertyListColumns())
                .from("PROPERTY P")
                .where("P.STREET IS NOT NULL")
                .orderBy(mainwindow::propertyListOrder()),
            "Properties"});
    }

    mainwindow::MainData& data() { return w->data(); }
    mainwindow::CurrentList& lists() { return w->lists(); }
    QAction* action(const char* name) { return w->commands().action(QString::fromLatin1(name)); }
    bool shown(const char* name) { return action(name)->isVisible(); }
    bool barShown(const char* name) { return !w->toolBar(QString::fromLatin1(name))->isHidden(); }
    ui::ToolPanel* tools(int panel) { return w->toolPanel(panel); }
    // A click on an item of a panel's tool panel, as a person clicks it (the panel in front first).
    void clickItem(int panelIndex, int section, int item)
    {
        panel(panelIndex);
        const QString name
            = QStringLiteral("%1.section%2.item%3").arg(tools(panelIndex)->objectName()).arg(section).arg(item);
        auto* b = tools(panelIndex)->findChild<QAbstractButton*>(name);
        ASSERT_TRUE(b) << name.toStdString();
        ASSERT_TRUE(b->isEnabled()) << name.toStdString();
        b->click();
    }
    // The row of the property in the current property list, picked in its grid: the window's current property.
    void pick(qint64 id)
    {
        mainwindow::ListGrid* grid = w->grid(mainwindow::ListKind::Properties);
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            grid->setCurrentIndex(grid->model()->index(row, 1));
            if (data().propertyTable.value("ID").toInteger() == id)
                return;
        }
        FAIL() << "not listed: " << id;
    }
    QStringList items(int panel, int section)
    {
        QStringList out;
        for (int i = 0; i < tools(panel)->itemCount(section); ++i)
            out << tools(panel)->itemCaption(section, i);
        return out;
    }

    void rep(int repId, int agentId, const QString& name)
    {
        exec("INSERT INTO reps (REPID, AGENTID, REP) VALUES (?, ?, ?)", {repId, agentId, name});
    }
    void task(int did, const QDate& day, const QString& owner, bool completed = false, int nameId = 0)
    {
        exec("INSERT INTO task (DID, THISDAY, \"TASK OWNER\", COMPLETED, NAMEID, ACTIVITY) VALUES (?, ?, ?, ?, ?, "
             "?)",
            {did, day, owner, completed, nameId, QStringLiteral("Task %1").arg(did)});
    }
    void property(int id, int nameId, const QString& street, const Value& sold = {}, const Value& sale = {})
    {
        exec("INSERT INTO property (ID, NAMEID, STREET, NUMBER, SUBURB, REDUCTION, LISTED, SOLD, SALE) "
             "VALUES (?, ?, ?, '1', 'WEMBLEY', 300000, '2026-01-05', ?, ?)",
            {id, nameId, street, sold, sale});
    }
    void person(int nameId, const QString& name1, const Value& rep = {}, bool budget = true)
    {
        exec("INSERT INTO name (NAMEID, \"NAME 1\", RESPONSIBLEREPID) VALUES (?, ?, ?)", {nameId, name1, rep});
        exec("INSERT INTO buyer (NAMEID, BUDGET) VALUES (?, ?)", {nameId, budget ? Value(500000) : Value()});
    }
};

} // namespace q::test
