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

QString prefixed(const char* label, const QString& text)
{
    return QLatin1String(label) + text;
}

// The explanation of a contact-date find: what the dates are of, and whom they list.
Ask periodOf(const char* happened, const char* listed)
{
    return contactPeriod({QStringLiteral("Select the period of time in which"), QLatin1String(happened), QString(),
        QLatin1String(listed), QStringLiteral("on these dates will be included in the result")});
}

Find contactDate(int item, const char* field, const char* label, Ask ask)
{
    return {0, item, std::move(ask), [label](const Answer& a) { return periodCaption(QLatin1String(label), a.period); },
        [field](MainContext& c, const Answer&) {
            db::Select st = peopleWithActivity(c.session);
            return contactBetween(st, QLatin1String(field), c.period);
        }};
}

QList<Find> finds()
{
    using A = Answer;
    using C = MainContext;
    return {
        {0, 1, Ask::plan(), [](const A& a) { return prefixed("Action plan - ", a.text); },
            [](C& c, const A& a) {
                db::Select st = peopleWithActivity(c.session);
                return narrow(st, planIs(QStringLiteral("A"), a.text));
            }},
        {0, 2,
            Ask::choose(
                QStringLiteral("Select category"), QStringLiteral("Category(s)"), QStringLiteral("source.txt"), true),
            [](const A& a) { return prefixed("Category - ", a.text); },
            [](C& c, const A& a) {
                db::Select st = peopleWithActivity(c.session);
                return narrow(st, holdsAll(QStringLiteral("A.SOURCE"), a.items));
            }},
        {0, 3, Ask::text(QStringLiteral("Email address"), QStringLiteral("Enter Email address")),
            [](const A& a) { return prefixed("Email address - ", a.text); },
            [](C& c, const A& a) {
                db::Select st = peopleWithBuyerRow(QStringLiteral("B.*, N.*"), c.session);
                return narrow(st, like(QStringLiteral("N.EMAIL"), likeStart(a.text)));
            }},
        contactDate(4, "FIRST CONTACT", "First contact between ",
            periodOf("the first contact occured", "All contacts who were first contacted between and")),
        contactDate(5, "LAST CONTACT", "Last contact between ",
            periodOf("the last contact occured", "All contacts who were last contacted between and")),
        contactDate(6, "NEXT CONTACT", "Next contact between ",
            periodOf("the Next contact occured", "All contacts are to be contacted between and")),
        {0, 7, Ask::text(QStringLiteral("Phone number"), QStringLiteral("Enter phone number")),
            [](const A& a) { return prefixed("Phone number - ", a.text); },
            [](C& c, const A& a) {
                db::Select st = peopleWithBuyerRow(QStringLiteral("B.*, N.*"), c.session);
                return narrow(st, like(QStringLiteral("N.HOME"), likeAnywhere(a.text)));
            }},
        {0, 8, Ask::text(QStringLiteral("Surname"), QStringLiteral("Enter surname")),
            [](const A& a) { return prefixed("Surname - ", a.text); },
            [](C& c, const A& a) {
                db::Select st = peopleWithBuyerRow(QStringLiteral("B.*, N.*"), c.session);
                return narrow(st, surnameStarts(a.text));
            }},
    };
}

// "Contacts of ..": the representative's contacts, for every user.
Find contactsOf(MainContext& c, int item)
{
    const QString caption = itemCaption(c, panel::Contacts, 1, item);
    const Value rep = representativeItem(c, panel::Contacts, item);
    return {1, item, Ask::nothing(), [caption](const Answer&) { return caption; },
        [rep](MainContext&, const Answer&) {
            db::Select st = peopleList(
                QStringLiteral("N.*,B.*"), QStringLiteral("NAME N, BUYER B"), QStringLiteral("N.NAMEID=B.NAMEID"));
            return st.where(QStringLiteral("(N.RESPONSIBLEREPID = ?)"), {rep});
        }};
}

} // namespace

void addContactsPanel(PanelTable& table)
{
    PanelRules rules;
    rules.panel = panel::Contacts;
    rules.list = ListKind::Contacts;
    rules.emptyMessage = noContacts;
    rules.afterCancel = PanelRules::Then::DefaultList;
    rules.afterEmpty = PanelRules::Then::DefaultList;
    rules.defaultList = AllContacts;
    setPeoplePanelStartAndFinish(table, panel::Contacts);
    table.add(panel::Contacts, 0, 0, [](MainContext& c, const Invocation&) {
        if (AllContacts(c) == 0)
            ui::inform(c.window, noContacts);
        else
            Tproperties::of(c).bringListToFront(ListKind::Contacts);
    });
    addFinds(table, rules, finds());
    table.addSection(
        panel::Contacts, 1, [rules](MainContext& c, const Invocation& i) { runFind(c, rules, contactsOf(c, i.item)); });
}

} // namespace q::navigation
