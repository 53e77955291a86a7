#pragma once
// Connects the tool panels of the finding panels (Properties, Owners, Hot property, Listings, Appraisals, Sales,
// Buyers, Contacts), the quick finds, the matches and their mailings, the advanced and saved searches and the buyer
// alerts to the main window.
namespace q::mainwindow {
class Tproperties;
}

namespace q::navigation {

void install(mainwindow::Tproperties& window);
// Whether a click on an item of a finding panel's tool panel runs something, as install() connected them (the
// benchmark of the finds walks every item that does).
bool runsItem(const mainwindow::Tproperties& window, int panel, int section, int item);

} // namespace q::navigation
