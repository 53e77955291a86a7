#pragma once
// Record upkeep: the Edit menus' commands that delete records, one at a time or in bulk, change many records at
// once, find and replace, and remove duplicates.
//
// Not connected here: "&Add a new property and ownership", "Add a &buyer or contact", "C&hange property
// ownership" and the two "Correct spelling" entries open the entry windows of the people and ownership subject,
// which connects them, handing its windows to addProperty, addPerson and changeOwnership (adding.h).
#include "mainwindow/main_context.h"

namespace q::mainwindow {

void installUpkeep(MainContext& c);

} // namespace q::mainwindow
