// quandrel-commands [TEXT]: every command of the main window and where its code is. One line per menu item,
// toolbar button and tool-panel item: where a user finds it (menu path, toolbar or panel), its objectName, the
// handler it runs and the file and line that connect that handler. With TEXT, only the lines that hold it (any
// case). The window is the program's own, with every folder installed, over a small made-up agency.
#include "app/folders.h"
#include "foundation/dataroot.h"
#include "foundation/session.h"
#include "mainwindow/window/command_surface.h"
#include "mainwindow/window/properties.h"
#include "platform/ui/tool_panel.h"
#include "sample/sample_agency.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolBar>

#include <cstdio>

using namespace q;

namespace {

QString plain(QString caption)
{
    return caption.remove(u'&');
}

// Where the action shows: "File > Print > Market report", or the toolbar's name.
QStringList placesOf(const QAction* action)
{
    QStringList out;
    for (QObject* o : action->associatedObjects()) {
        if (auto* bar = qobject_cast<QToolBar*>(o)) {
            out << QStringLiteral("[%1]").arg(bar->objectName());
        } else if (auto* menu = qobject_cast<QMenu*>(o)) {
            const QStringList above = placesOf(menu->menuAction());
            const QString here = plain(menu->title());
            if (above.isEmpty())
                out << here;
            for (const QString& a : above)
                out << a + QStringLiteral(" > ") + here;
        }
    }
    return out;
}

void print(const QString& line, const QString& filter)
{
    if (filter.isEmpty() || line.contains(filter, Qt::CaseInsensitive))
        std::printf("%s\n", line.toUtf8().constData());
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString filter = app.arguments().value(1);

    QTemporaryDir dir;
    sample::makeSampleAgency(dir.path(), 20);
    foundation::Session& s = foundation::session();
    s.ProgramDir = dir.path();
    s.LocalDataDir = dir.path() + QStringLiteral("/Local Data");
    s.NetDrive = sample::sampleDataRoot(dir.path());
    s.ImagesDir = s.NetDrive + QStringLiteral("/images");
    s.data = foundation::openShared(foundation::DataRoot(s.NetDrive));
    s.local = foundation::openLocal(s.LocalDataDir);
    {
        mainwindow::Tproperties w(s, nullptr, nullptr);
        if (!w.Formcreate({}))
            return 1;
        app::installFolders(w);
        mainwindow::Commands& commands = w.commands();
        for (const QString& name : commands.declaredNames()) {
            const QAction* a = commands.action(name);
            const QString handler = commands.handlerOf(a);
            if (handler.isEmpty())
                continue; // a heading or a sub-menu
            QStringList places = placesOf(a);
            for (QString& p : places)
                if (!p.startsWith(u'['))
                    p += QStringLiteral(" > ") + plain(a->text());
            if (places.isEmpty())
                places << plain(a->text());
            const QString at = commands.itemAt(handler, mainwindow::Commands::tagOf(a), 0);
            print(QStringLiteral("%1\t%2\t%3\t%4")
                      .arg(places.join(QStringLiteral(" | ")), name, handler,
                          at.isEmpty() ? QStringLiteral("(not connected)") : at),
                filter);
        }
        const QList<mainwindow::NavPanelDecl> panels = mainwindow::navigationPanels();
        for (int p = 0; p < panels.size(); ++p) {
            const ui::ToolPanel* tools = w.toolPanel(p);
            for (int section = 0; tools && section < tools->sectionCount(); ++section)
                for (int item = 0; item < tools->itemCount(section); ++item) {
                    const QString at = commands.itemAt(panels[p].handler, section, item);
                    print(QStringLiteral("%1 panel > %2 > %3\t%4 %5.%6\t%7\t%8")
                              .arg(panels[p].caption, tools->sectionCaption(section), tools->itemCaption(section, item),
                                  panels[p].toolPanel, QString::number(section), QString::number(item),
                                  panels[p].handler, at.isEmpty() ? QStringLiteral("(not connected)") : at),
                        filter);
                }
        }
    }
    s.data.reset();
    s.local.reset();
    return 0;
}
