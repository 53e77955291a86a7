#include "mainwindow/upkeep/upkeep.h"

#include "mainwindow/commands.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/upkeep/bulk_delete.h"
#include "mainwindow/upkeep/bulk_update.h"
#include "mainwindow/upkeep/deleting.h"
#include "mainwindow/upkeep/duplicates.h"
#include "mainwindow/upkeep/find_replace.h"

namespace q::mainwindow {

void installUpkeep(MainContext& c)
{
    Commands& commands = c.commands;
    const auto connect = [&](const char* handler, std::function<void(MainContext&)> run,
                             const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
        commands.connectHandler(
            QString::fromLatin1(handler),
            [&c, run](const Invocation&) {
                // What is being typed is saved first: these commands write and delete through cursors of their
                // own, and a post left for later would overwrite what they wrote, or fail on a row they deleted.
                c.data.postPending();
                run(c);
            },
            file, line);
    };

    connect("DeleteClick", [](MainContext& c) { deleteProperties(c, activePanel(c), statusProgress(c)); });
    connect("RemoveBuyer", [](MainContext& c) { deletePeople(c, activePanel(c), statusProgress(c)); });
    connect("RemovesaleClick", [](MainContext& c) { removeSale(c); });

    connect("Deleteanentiresuburb1Click", [](MainContext& c) { deleteSuburbs(c, statusProgress(c)); });
    connect("Deletepropertiesthatdonothaveaspecificaddress1Click",
        [](MainContext& c) { deleteNonSpecificAddresses(c, statusProgress(c)); });
    connect("Menuitem38Click", [](MainContext& c) { deleteUnattended(c, activePanel(c), statusProgress(c)); });

    connect("AddcommentClick", [](MainContext& c) { addCommonNote(c, statusProgress(c)); });
    connect("Addtocontacts1Click", [](MainContext& c) { addToContacts(c, statusProgress(c)); });
    connect("Scanforabsenteeowners1Click", [](MainContext& c) { scanForAbsenteeOwners(c, statusProgress(c)); });
    connect("PurgeListingsClick", [](MainContext& c) { purgeListings(c, statusProgress(c)); });

    connect("DupsClick", [](MainContext& c) { removeDuplicateProperties(c, statusProgress(c)); });
    connect(
        "RemovedupcontactsClick", [](MainContext& c) { removeDuplicatePeople(c, activePanel(c), statusProgress(c)); });

    // One find-and-replace window for the run, owned with the commands.
    auto* findReplace = new FindAndReplace(c, &commands);
    commands.connectHandler(
        QStringLiteral("FindandReplace1Click"), [findReplace](const Invocation& i) { findReplace->open(i.tag); });
}

} // namespace q::mainwindow
