#include "contacts_diary/people/people_commands.h"

#include "contacts_diary/people/person_windows.h"
#include "contacts_diary/people/who_saw_what.h"
#include "mainwindow/commands.h"
#include "mainwindow/main_context.h"
#include "mainwindow/upkeep/adding.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "mainwindow/window/placement.h"
#include "mainwindow/window/properties.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/prompts.h"

#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QWidget>

#include <memory>

namespace q::contacts_diary {

using mainwindow::Invocation;
using mainwindow::MainContext;

void centreOverList(MainContext& c, QWidget* window)
{
    auto* frame = qobject_cast<mainwindow::Tproperties*>(c.window);
    QWidget* over = frame ? static_cast<QWidget*>(frame->centrePanel(frame->frontPanel())) : c.window;
    // A window sized by its maker still grows to what its layout needs when it is shown.
    if (window->testAttribute(Qt::WA_Resized))
        window->resize(window->size().expandedTo(window->minimumSizeHint()));
    else
        window->adjustSize();
    if (!over || !over->isVisible())
        return;
    QRect r = window->frameGeometry();
    r.moveCenter(over->mapToGlobal(over->rect().center()));
    window->move(mainwindow::onScreen(r, over).topLeft());
}

void openPickListFile(MainContext& c, const QString& file)
{
    const QString path = resolvePath(joinPath(mainwindow::textFilesFolder(c), file));
    // NewOnly: a file that another workstation made meanwhile is kept as it is.
    if (QFile made(path); !made.open(QIODevice::WriteOnly | QIODevice::NewOnly) && !QFileInfo(path).isFile())
        throw Error(QStringLiteral("The list %1 could not be made: %2").arg(path, made.errorString()));
    if (!ui::prompts().openDocument(path))
        throw Error(QStringLiteral("The list %1 could not be opened.").arg(path));
}

void installPeople(MainContext& c)
{
    // The surname the add command lists by is the one entered last in this run, as the entry windows leave it.
    auto lastSurname = std::make_shared<QString>();
    c.commands.connectHandler(QStringLiteral("Addbuyer1Click"), [&c, lastSurname](const Invocation&) {
        mainwindow::addPerson(c, mainwindow::activePanel(c), [lastSurname](MainContext& context, int panel) {
            Entered entered;
            if (panel == mainwindow::panel::Buyers)
                entered = runNewBuyer(context);
            else if (panel == mainwindow::panel::Contacts)
                entered = runNewContact(context);
            else if (panel == mainwindow::panel::Owners)
                entered = runNewRecord(context);
            if (!entered.EnteredSurname.isEmpty())
                *lastSurname = entered.EnteredSurname;
            return *lastSurname;
        });
    });
    c.commands.connectHandler(
        QStringLiteral("CorrectspellingClick"), [&c](const Invocation&) { runNameCorrection(c); });
    c.commands.connectHandler(QStringLiteral("WhoSawWhat"), [&c](const Invocation& i) { WhoSawWhat(c, i.tag); });
}

} // namespace q::contacts_diary
