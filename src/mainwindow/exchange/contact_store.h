#pragma once
// The tables' side of the contact exchange: reading the clients a list names, and writing what a card brings.
// Each works on its own cursors, never on the window's data sets, and each record is written whole or not at all.
#include "mainwindow/exchange/contact_mapping.h"
#include "mainwindow/lists/list_kind.h"
#include "platform/db/database.h"

#include <functional>

namespace q::mainwindow {

struct ExportedClient {
    qint64 nameId = 0;
    Value propertyId; // the property whose `activity` row holds the client's categories; null when none
    ExportPerson person;
};

// The clients of the keys (property IDs or NAMEIDs, by the subject): a property's owner, a person's first
// property. Keys that name no one are passed over. `done` is told how many keys are read.
QList<ExportedClient> readClients(
    db::Database& db, const QList<qint64>& keys, Subject subject, const std::function<void(int)>& done = {});
// Adds the category to each client's SOURCE comma list, unless it holds it already (in any case). A list that
// would grow past the field's 200 characters is left whole rather than cut off; the answer names those clients
// (their NAME 1), for the user to be told.
QStringList addCategory(db::Database& db, const QList<ExportedClient>& clients, const QString& category);
// A comma list with the item added when it does not hold it.
QString withCategory(const QString& source, const QString& category);

struct ImportCounts {
    int completed = 0; // people the agency had, whose empty details were filled
    int added = 0; // new people
    int nameless = 0; // cards that named no one
};

// Imports the cards: a person whose NAME 1 equals the card's key (in any case) has each of its empty details
// filled and gets a `buyer` row if it has none; any other card becomes a new contact with a place-holder property,
// each new key taken inside the transaction that inserts it.
ImportCounts importClients(
    db::Database& db, const QList<office::Contact>& cards, const std::function<void(int)>& done = {});

} // namespace q::mainwindow
