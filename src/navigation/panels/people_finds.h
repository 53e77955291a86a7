#pragma once
// What the finds of the Buyers and Contacts panels share: the finds both have (each panel adds its own
// differences through PeoplePanel), the heads of their statements, the client restriction in them, the
// contact-date conditions and the period window that asks for them, and how the panels end their finds.
#include "contacts_diary/people/price_range.h"
#include "foundation/period_dialog.h"
#include "mainwindow/main_context.h"
#include "navigation/finds/find.h"
#include "platform/db/select.h"

namespace q::navigation {

// How the finds of the two people panels differ: the Buyers panel lists only the buyers with a budget and selects
// "N.*, B.*" where it reads the buyer row alone, the Contacts panel lists everyone with a buyer row and selects
// "B.*, N.*".
struct PeoplePanel {
    int panel = 0; // mainwindow::panel::Buyers or Contacts
    QString columns;
    bool budgetOnly = false;
};

// The items of the finds that both panels have.
struct PeopleItems {
    int plan, category, email, phone, surname;
};
// The finds by action plan, by category (every one chosen), by the beginning of the e-mail address, by a part of the
// home phone and by the beginning of the surname, with their prompts and captions.
QList<Find> peopleFinds(const PeoplePanel& panel, const PeopleItems& items);

// A contact-date find: the people whose contact date (the field) lies in the period asked. The period window
// explains it in five lines, the second and the fourth of which are the find's own.
struct ContactDate {
    int item;
    const char* field; // "FIRST CONTACT"
    const char* label; // the caption before the period: "First contact between "
    const char* happened; // "the first contact occured"
    const char* listed; // "All contacts who were first contacted between and"
    const char* emptyMessage = nullptr; // for an empty result; none: the panel's
};
Find contactDateFind(const PeoplePanel& panel, const ContactDate& date);

// "Contacts of ..", "Buyers of ..": the people of the representative behind item `item` of the panel's section of
// representatives, for every user, captioned as the item.
Find representativeFind(MainContext& c, const PeoplePanel& panel, int section, int item);

// How a people panel ends its finds: the message for an empty result, and the panel's default list after a cancel
// or an empty find. A default list that is empty too leaves the list's caption as it was, the find's.
PanelRules peopleRules(const PeoplePanel& panel, const QString& emptyMessage, int (*defaultList)(MainContext&));

// "Budget between ", "Prefered Suburbs - ": a find's caption, its label and what was asked.
QString prefixed(const char* label, const QString& text);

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

// What every click of the Buyers or Contacts panel does first (the buyer list's tags emptied, the search window
// closed) and last (the list's caption, whatever the click did, for the default list after a cancel or an empty
// find has its own; the person's activity caption).
void setPeoplePanelStartAndFinish(PanelTable& table, int panel);

} // namespace q::navigation
