#pragma once
// The parties of a sale contract: the agencies and representatives of the listing and selling sides (two of each),
// the two conjunctional agents and the settlement agents or solicitors of seller and purchaser. The contract
// window's boxes name them; each choice is stored in the sale record and, for the listing and selling sides, in
// the property's agency row too, so that the rest of the program sees the same parties.
#include "platform/base/value.h"

#include <QString>

#include <array>
#include <optional>

namespace q::db {
class Database;
}

namespace q::sales {

// A party slot, by the Tag its boxes share.
struct PartySlot {
    int tag; // 1 listing, 9 second listing, 2 selling, 10 second selling, 3 and 4 the conjunctional agents
    const char* agencyBox; // objectName of the agency box
    const char* settAgency; // VENDOR AGENT ...
    const char* agencyRowAgency; // AGENTID ...; null for the conjunctional agents
    const char* repBox; // objectName of the representative box; null for the conjunctional agents
    const char* settRep; // VENREP ...
    const char* agencyRowRep; // REPID ...
};
const std::array<PartySlot, 6>& partySlots();
const PartySlot* partySlot(int tag);

// The sides of the settlement agents: Tag 1 the seller's (VENDOR SET AGENT), Tag 2 the purchaser's.
struct SettlementSide {
    int tag;
    const char* solicitorBox; // VenSetAgent, PurSetAgent
    const char* field; // VENDOR SET AGENT, PURCHASER SET AGENT
    const char* detailPrefix; // the detail boxes are named by it and their field: VenCONTACT ...
};
const std::array<SettlementSide, 2>& settlementSides();
// The eight detail fields of an entry, in screen order.
const std::array<const char*, 8>& settlementDetailFields();

// The lookups by exact name, in any letter case (`Findagent`, `Findrep` over every agency, `Findsettagent`);
// nullopt for an empty name or when none has it. Names are compared without trailing blanks, as they are stored.
std::optional<qint64> Findagent(db::Database& db, const QString& name);
std::optional<qint64> Findrep(db::Database& db, const QString& name);
std::optional<qint64> Findsettagent(db::Database& db, const QString& name);

// The names of a key; empty for a null key or one that names nobody.
QString agentName(db::Database& db, const Value& agentId);
QString repName(db::Database& db, const Value& repId);

// New entries of the address books: the key is the highest plus 1, taken inside the transaction that adds the row.
qint64 addAgencyNamed(db::Database& db, const QString& name);
qint64 addRepNamed(db::Database& db, const Value& agentId, const QString& name);

} // namespace q::sales
