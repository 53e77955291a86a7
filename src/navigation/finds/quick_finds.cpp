#include "navigation/finds/quick_finds.h"

#include "mainwindow/lists/access.h"
#include "mainwindow/lists/clauses.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/lists/default_lists.h"
#include "mainwindow/lists/list_grid.h"
#include "mainwindow/pages/page_hooks.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "mainwindow/window/properties.h"
#include "navigation/finds/find.h"
#include "navigation/finds/statements.h"
#include "platform/base/text.h"
#include "platform/ui/navigation_bar.h"
#include "platform/ui/prompts.h"

namespace q::navigation {

using namespace mainwindow;

namespace {

const QString hasAddress = QStringLiteral("(N.EMAIL IS NOT NULL)");
const QString hasNoAddress = QStringLiteral("(N.EMAIL IS NULL)");
const QString withWords = QStringLiteral("with an Email address");
const QString withoutWords = QStringLiteral("without an Email address");

} // namespace

db::Select withEmailFilter(db::Select statement, bool withAddress)
{
    // Only the filter's own condition goes: a find's e-mail criterion (N.EMAIL LIKE ...) stays.
    statement.removeWhere(hasAddress).removeWhere(hasNoAddress);
    return statement.where(withAddress ? hasAddress : hasNoAddress);
}

QString emailCaption(const QString& present, bool withAddress)
{
    QString base = present;
    for (const QString& words : {withWords, withoutWords})
        if (base.endsWith(u' ' + words)) {
            base.chop(words.size() + 1);
            break;
        }
    base = trimTrailingBlanks(base);
    return (base.isEmpty() ? QString() : base + u' ') + (withAddress ? withWords : withoutWords);
}

db::Select clientCategoryStatement(const QStringList& categories, const foundation::Session& session)
{
    db::Select st = peopleList(
        QStringLiteral("N.*, P.*, A.*"), QStringLiteral("NAME N, PROPERTY P, ACTIVITY A"), QStringLiteral("N.ID=P.ID"));
    st.where(QStringLiteral("(N.ID=A.ID)")).where(QStringLiteral("(N.\"NAME 1\" IS NOT NULL)"));
    restrictPeople(st, session);
    return narrow(st, holdsAll(QStringLiteral("A.SOURCE"), categories));
}

QString clientCategoryCaption(const QString& choice, const QStringList& categories)
{
    QString detail;
    if (choice.contains(u','))
        for (const QString& category : categories)
            detail += u' ' + category;
    else
        detail = choice;
    return QStringLiteral("Clients with category ") + detail;
}

void FindClick(MainContext& c)
{
    Tproperties& w = Tproperties::of(c);
    for (ListKind kind : {ListKind::Properties, ListKind::Appraisals, ListKind::Owners, ListKind::Contacts})
        if (ListGrid* grid = w.grid(kind))
            grid->removeTags();
}

void ContactsEmail(MainContext& c, int tag)
{
    const bool withAddress = tag == 0;
    CurrentList& lists = c.lists;
    // The filter is a fill of its own: the letter filter starts again from it, and the list it shows is the one
    // that the count and the batch commands work on, in the Owners panel too.
    db::Select base = lists.statement(ListKind::Contacts);
    QString caption = lists.caption(ListKind::Contacts);
    if (base.columnsText().isEmpty()) { // no buyer or contact list yet in this run
        base = peopleStatement(false, c.session);
        caption = QStringLiteral("Contacts");
    }
    ListFill fill {ListKind::Contacts, withEmailFilter(base, withAddress), emailCaption(caption, withAddress)};
    fill.columns = lists.columns(ListKind::Contacts);
    const int rows = lists.show(fill);
    Tproperties::of(c).bringListToFront(ListKind::Contacts);
    if (rows == 0)
        ui::inform(c.window, QStringLiteral("No contacts found"));
}

void ClientCategory(MainContext& c)
{
    Tproperties& w = Tproperties::of(c);
    w.navigationBar()->setActivePanel(panel::Owners); // the panel switch, when it was not active
    const std::optional<Answer> chosen = ask(c,
        Ask::choose(
            QStringLiteral("Select category"), QStringLiteral("Category(s)"), QStringLiteral("source.txt"), true));
    if (!chosen)
        return;
    const int rows = c.lists.show({ListKind::Owners, clientCategoryStatement(chosen->items, c.session),
        clientCategoryCaption(chosen->text, chosen->items)});
    if (rows == 0) {
        ui::inform(c.window, QStringLiteral("No clients found"));
        return;
    }
    showActivityCaption(c);
    w.bringListToFront(ListKind::Owners);
}

void installQuickFinds(MainContext& c)
{
    Commands& k = c.commands;
    k.connectHandler(QStringLiteral("FindClick"), [&c](const Invocation&) { FindClick(c); });
    k.connectHandler(QStringLiteral("ContactsEmail"), [&c](const Invocation& i) { ContactsEmail(c, i.tag); });
    k.connectHandler(QStringLiteral("ClientCategory"), [&c](const Invocation&) { ClientCategory(c); });
}

} // namespace q::navigation
