#pragma once
// What the finds of the Buyers and Contacts panels share: the heads of their statements, the client restriction
// in them, the contact-date conditions and the period window that asks for them.
#include "contacts_diary/people/price_range.h"
#include "foundation/period_dialog.h"
#include "mainwindow/main_context.h"
#include "navigation/finds/find.h"
#include "platform/db/select.h"

namespace q::navigation {

// A person with a `buyer` row and the client contact record of the person's own property: "SELECT B.*, N.*,
// A.*" from "NAME N, BUYER B, ACTIVITY A" joined on NAMEID and on N.ID=A.ID, in name order, with the client
// restriction of a logged-in salesperson.
db::Select peopleWithActivity(const foundation::Session& session);
// A person with a `buyer` row, the columns as the find selects them ("N.*, B.*" or "B.*, N.*"), in name order,
// with the client restriction.
db::Select peopleWithBuyerRow(const QString& columns, const foundation::Session& session);

// A buyer has a minimum or a maximum budget.
mainwindow::Clause hasBudget();
// The buyer's minimum or maximum budget lies in the range, both ends included.
mainwindow::Clause budgetTouches(const contacts_diary::PriceRange& range);

// A contact date of the activity row (alias A) in the report period, both days included: the field from
// ":begindate" to ":enddate", which the statement binds to ReportFrom and ReportTo.
db::Select& contactBetween(db::Select& statement, const QString& field, const mainwindow::ReportPeriod& period);

// The period window with its five-line explanation. On OK its dates become the report period (ReportFrom,
// ReportTo) for the rest of the run, and the answer holds them.
Ask contactPeriod(const QStringList& explanation);
// "First contact between 01/03/2026 and 29/05/2026".
QString periodCaption(const QString& label, const foundation::Period& period);

// The price range of the budget find (PriceRangeLow, PriceRangeHigh), kept for the run: the window opens with the
// last range chosen.
contacts_diary::PriceRange& keptPriceRange();

// "Contacts of ..", "Buyers of ..": the representative behind an item of the panel's section of representatives,
// and the item's caption.
Value representativeItem(MainContext& c, int panel, int item);
// What every click of the Buyers or Contacts panel does first (the buyer list's tags emptied, the search window
// closed) and last (the list's caption, whatever the click did, for the default list after a cancel or an empty
// find has its own; the person's activity caption).
void setPeoplePanelStartAndFinish(PanelTable& table, int panel);
QString itemCaption(MainContext& c, int panel, int section, int item);

} // namespace q::navigation
