#pragma once
// The main window with every folder installed as the program installs them, and the steps the finding panels'
// tests share: a click on a tool-panel item, answers to the choice list and the plan chooser, pick lists, and the
// keys the current list shows.
#include "contacts_diary/install.h"
#include "documents/install.h"
#include "foundation/dialogs/choice_dialog.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "navigation/install.h"
#include "navigation/panels/panel_table.h"
#include "platform/base/textfile.h"
#include "platform/ui/list_panel.h"
#include "window_fixture.h"

#include <QComboBox>
#include <QPushButton>

namespace q::test {

struct NavigationFixture : WindowFixture {
    NavigationFixture()
    {
        installMore = [](mainwindow::Tproperties& window) {
            documents::install(window);
            contacts_diary::install(window);
            navigation::install(window);
        };
    }
    // A click on an item of a panel's tool panel, as the panel forwards it.
    void click(int panel, int section, int item)
    {
        w->commands().runPanelItem(navigation::panelHandler(panel), section, item);
    }
    void pickList(const QString& name, const QStringList& lines)
    {
        writeTextLines(root.path("text files/" + name), lines);
    }
    // Answers the next choice list by ticking the entries and pressing OK (or Cancel when there are none).
    void tick(const QStringList& entries)
    {
        prompts.dialogs["TChoiceDlg"] = [entries](QDialog* d) {
            auto* dlg = static_cast<foundation::TChoiceDlg*>(d);
            dlg->choices()->showPopup();
            for (const QString& e : entries)
                dlg->toggle(e);
            dlg->choices()->hidePopup();
            d->findChild<QPushButton*>(entries.isEmpty() ? "BitBtn2" : "BitBtn1")->click();
        };
    }
    // Answers the plan chooser with a typed plan name and OK.
    void choosePlan(const QString& plan)
    {
        prompts.dialogs["TClienttypeDlg"] = [plan](QDialog* d) {
            d->findChild<QComboBox*>("ComboBox1")->setEditText(plan);
            d->findChild<QPushButton*>("OK")->click();
        };
    }
    // The keys of a list's rows in their order (ID, or NAMEID for the people lists).
    QList<qint64> listed(mainwindow::ListKind kind)
    {
        db::Query& q = lists().query(kind);
        if (!q.isOpen())
            return {};
        return mainwindow::CurrentList::keysOf(q, mainwindow::keyFieldOf(kind));
    }
    QString caption(mainwindow::CentrePanel panel) { return w->centrePanel(panel)->caption(); }
    QString lastMessage() { return prompts.messages.isEmpty() ? QString() : prompts.messages.last().text; }
    // A property with the fields a find reads.
    void house(int id, const QString& street, const QString& number, const QString& suburb, const Value& type = {},
        const QString& unit = {})
    {
        exec("INSERT INTO property (ID, NAMEID, STREET, NUMBER, UNIT, SUBURB, PROPTYPE) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {id, id + 100, street, number, unit.isEmpty() ? Value() : Value(unit), suburb, type});
    }
};

} // namespace q::test
