#pragma once
// Attaches the field rules (property_edits.h, unit_boxes.h, agency_fields.h, sheet_actions.h) to the detail
// pages: the enter and exit rules of their boxes, what typing and picking in a box does, the Delete key of the date
// boxes, the buttons of the agency, title, caption and purchase-history sheets, and the data-set events
// (`propertyTableBeforePost`, `titleTableNewRecord`).
//
// Boxes are found under `pages` by their objectName where the pages give them a fixed one (`housesqm1`,
// `venagent`, `list` ...), and by the field they are bound to (ui::Binder) where not (the AGE and BUILT boxes, the
// expiry date, "Status", "Commission", the buyer's "Property type" and "Land use" ...). A box that is not there is
// skipped. An exit rule that changes data runs only when its box was edited since it was entered, so tabbing
// through a page changes nothing.
#include "mainwindow/main_context.h"

#include <functional>

class QWidget;

namespace q::mainwindow {

// What the rules ask of the pages; it may be left empty. (The sale stamp goes to the pictures, Flagimage.)
struct FieldRuleHooks {
    std::function<void()> ShowBuyerNeeds; // adapts the buyer sheet to the wanted property type
};

// `pages` holds the detail pages and must already stand in its window; it may be nullptr, and then only the
// data-set events are hooked (once, however often this is called). The rules live as long as `pages`, and `c`
// must live as long as they do.
void installFieldRules(MainContext& c, QWidget* pages, FieldRuleHooks hooks = {});

} // namespace q::mainwindow
