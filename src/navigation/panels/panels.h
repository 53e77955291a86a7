#pragma once
// Each finding panel's items, added to the panel table by the subject that owns them: the panel files add their
// start, their finds and their own sections; the matches, the searches and the absentee owners add their items to
// the panels that offer them.
namespace q::navigation {

class PanelTable;

void addPropertiesPanel(PanelTable& table); // AdvToolPanel1ItemClick
void addOwnersPanel(PanelTable& table); // AdvToolPanel2ItemClick, with the absentee owners
void addHotPropertyPanel(PanelTable& table); // AdvToolPanel11ItemClick
void addListingsPanel(PanelTable& table); // AdvToolPanel3ItemClick
void addAppraisalsPanel(PanelTable& table); // AdvToolPanel5ItemClick
void addSalesPanel(PanelTable& table); // AdvToolPanel6ItemClick
void addContactsPanel(PanelTable& table); // AdvToolPanel4ItemClick
void addBuyersPanel(PanelTable& table); // AdvToolPanel9ItemClick
// The matches and enquiries of the Listings, Appraisals, Sales and Buyers panels.
void addMatchItems(PanelTable& table);
// "Create search" and "Repeat search" of the Properties, Listings and Sales panels.
void addSearchItems(PanelTable& table);
// The Action wizard's items of the Properties, Listings, Appraisals and Sales panels.
void addWizardItems(PanelTable& table);
// The contract items ("View contract" of the Sales panel), which open the contract window.
void addContractItems(PanelTable& table);

} // namespace q::navigation
