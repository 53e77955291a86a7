#pragma once
// What the frame and the lists ask of the detail pages. The pages live in the detail panel `AdvPanel3` of the
// window; each of these does nothing while they are not built.
#include "mainwindow/main_context.h"
#include "platform/ui/grid.h"

#include <QString>
#include <QStringList>

namespace q::mainwindow {

// PropertyDetails, OwnerDetails, ContactDetails: open the detail pages on the current record (the double-click
// of the property, owner and contact lists, and the task toolbar's "Details").
void PropertyDetails(MainContext& c);
void OwnerDetails(MainContext& c);
void ContactDetails(MainContext& c);
// Hides the detail pages (`AdvPanel3`); a panel switch and a return from a match list hide them.
void hideDetails(MainContext& c);
bool detailsVisible(MainContext& c);

// The list cursor moved: PropertyListRowUpdate (property and appraisal lists), OwnerListRowUpdate,
// BuyerListRowUpdate (contact list).
void PropertyListRowUpdate(MainContext& c);
void OwnerListRowUpdate(MainContext& c);
void BuyerListRowUpdate(MainContext& c);

// The activity page's navigators and caption: "Activity", or "Activity - " with the current property's number
// and street when the current person has two properties or more.
void showActivityCaption(MainContext& c);
// The caption of the contact page `TabSheet8` ("Owner details", "Contact details").
void setContactPageCaption(MainContext& c, const QString& caption);
// Shows the representative responsible for the current person in `ResponsibleRep`.
void showResponsibleRep(MainContext& c);
// Points the correspondence list `Previouscoro` at the current property's folder ("Previous" when it has none).
void showCorrespondenceFolder(MainContext& c);

// The client's pending tasks `DBTodoList2`: the columns it shows in place of the task list's plain ones (the diary
// gives them its in-place edits), bound by their sheet while it is in view; and the choices of its
// "Reponsibility" column as the page last built them ("Office" and the branch's representatives, a restricted
// user's own alone).
void setPendingTaskColumns(MainContext& c, const QList<ui::GridColumn>& columns);
QStringList pendingTaskOwners(MainContext& c);

// setagencyDetails: the agencies, salespeople and appraisers of the current property, and the responsible
// salesperson, from their keys. displayareas: the unit boxes of floor and land area, rainfall, crop and fallow.
void setagencyDetails(MainContext& c);
void displayareas(MainContext& c);
// Suits the "Purchasing preferences" sheet to the buyer's wanted type (after the type box changed).
void ShowBuyerNeeds(MainContext& c);
// After the property type was set by code (the action wizard): the style that goes with it, and the pages.
void proptypeChange(MainContext& c);

} // namespace q::mainwindow
