#pragma once
// The tables of the system: the 78 shared ones that the schema check keeps in their declared layout, the
// purchaser look-up table beside them, and the two workstation tables of "Local Data".
#include "platform/db/schema.h"

namespace q::foundation {

// The shared tables in the order the schema check walks them (steps 1 to 78).
QList<db::TableDef> sharedTableDeclarations();
// `purchase` of VOXDATA: created by the schema check, outside its 78 steps.
db::TableDef purchaseDeclaration();
// `Netspec` and `tag` of NET: each in a file of its own in the workstation's "Local Data" folder.
QList<db::TableDef> workstationTableDeclarations();

// Every table above, once.
const db::Catalogue& catalogue();

} // namespace q::foundation
