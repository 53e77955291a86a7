// The Contacts panel: finds of the people with a `buyer` row by plan, category, e-mail, contact dates, home phone
// and surname, and the contacts of each representative. A find that is cancelled or finds nothing goes back to
// every contact.
#include "mainwindow/lists/default_lists.h"
#include "mainwindow/lists/list_grid.h"
#include "mainwindow/pages/page_hooks.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "mainwindow/window/properties.h"
#include "navigation/finds/find.h"
#include "navigation/finds/statements.h"
#include "navigation/panels/panels.h"
#include "navigation/panels/people_finds.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/prompts.h"

namespace q::navigation {

using namespace mainwindow;

namespace {

const QString noContacts = QStringLiteral("No contacts could be found");

const PeoplePanel contactsPanel {panel::Contacts, QStringLiteral("B.*, N.*"), false};

QList<Find> finds()
{
    QList<Find> all = peopleFinds(contactsPanel, {1, 2, 3, 7, 8});
    const ContactDate dates[] = {
        {4, "FIRST CONTACT", "First contact between ", "the first contact occured",
            "All contacts who were first contacted between and"},
        {5, "LAST CONTACT", "Last contact between ", "the last contact occured",
            "All contacts who were last contacted between and"},
        {6, "NEXT CONTACT", "Next contact between ", "the Next contact occured",
            "All contacts are to be contacted between and"},
    };
    for (const ContactDate& d : dates)
        all << contactDateFind(contactsPanel, d);
    return all;
}

} // namespace

void addContactsPanel(PanelTable& table)
{
    const PanelRules rules = peopleRules(contactsPanel, noContacts, AllContacts);
    setPeoplePanelStartAndFinish(table, panel::Contacts);
    table.add(panel::Contacts, 0, 0, [](MainContext& c, const Invocation&) {
        if (AllContacts(c) == 0)
            ui::inform(c.window, noContacts);
        else
            Tproperties::of(c).bringListToFront(ListKind::Contacts);
    });
    addFinds(table, rules, finds());
    table.addSection(panel::Contacts, 1, [rules](MainContext& c, const Invocation& i) {
        runFind(c, rules, representativeFind(c, contactsPanel, 1, i.item));
    });
}

} // namespace q::navigation
