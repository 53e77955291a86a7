#pragma once
// What the Sales, Listings and Appraisals panels do alike around their finds: how a find ends, the list
// panel's caption after every click, the activity register and the sections of representatives.
#include "navigation/finds/find.h"

namespace q::navigation {

// The finds' rules of a period panel: a cancelled or empty find leaves the list panel in front, each caption is
// followed by the period the list covers, and every fill leaves a match view for the list's own panel first,
// so that the record tables, the menus and the list in front all follow the list that is filled.
PanelRules periodRules(int panel, ListKind list);

// The finish of every click: the list panel's caption is the list's caption (ListCaption and its suffix).
void showListCaption(MainContext& c, ListKind list);

// "Activity register": the register of the current property; the list's caption loses its period suffix.
void addActivityRegister(PanelTable& table, int panel, int section);

// A section of representatives: each item fills the list, captioned with the item's caption, through the
// statement made for the item's REPID.
using RepresentativeStatement = std::function<db::Select(MainContext&, const Value& repId)>;
void addRepresentatives(PanelTable& table, const PanelRules& rules, int section, RepresentativeStatement statement);

} // namespace q::navigation
