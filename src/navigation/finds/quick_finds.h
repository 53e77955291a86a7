#pragma once
// The finds of the people menu bar's "Find" menu: opening the menu empties the tag set, the e-mail filters of the
// buyer and contact list, and the clients by category.
#include "foundation/session.h"
#include "mainwindow/main_context.h"
#include "platform/db/select.h"

#include <QStringList>

namespace q::navigation {

// Connects FindClick, ContactsEmail and ClientCategory.
void installQuickFinds(mainwindow::MainContext& c);

// Opening the "Find" menu: the tags go, and with them every mark drawn in the lists, so that the next batch
// command walks the whole current list.
void FindClick(mainwindow::MainContext& c);
// The buyer and contact list with (tag 0) or without (tag 1) an e-mail address, whatever panel is active; the
// filtered list is shown and is the current list.
void ContactsEmail(mainwindow::MainContext& c, int tag);
// The clients, owners among them, carrying every chosen category, into the owner list of the Owners panel.
void ClientCategory(mainwindow::MainContext& c);

// The statement with the e-mail filter in place of an earlier one; every other condition stays.
db::Select withEmailFilter(db::Select statement, bool withAddress);
// The list caption with the filter's words in place of an earlier filter's: "Buyers with an Email address".
QString emailCaption(const QString& present, bool withAddress);
// The people hanging on a property whose activity SOURCE holds every category, restricted to the user's own
// clients where the access rule says so; in name order.
db::Select clientCategoryStatement(const QStringList& categories, const foundation::Session& session);
// "Clients with category " and the categories: one directly, several each after a blank.
QString clientCategoryCaption(const QString& choice, const QStringList& categories);

} // namespace q::navigation
