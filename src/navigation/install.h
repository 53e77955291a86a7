#pragma once
// Connects the tool panels of the finding panels (Properties, Owners, Hot property, Listings, Appraisals, Sales,
// Buyers, Contacts), the quick finds, the matches and their mailings, the advanced and saved searches and the buyer
// alerts to the main window.
namespace q::mainwindow {
class Tproperties;
}

namespace q::navigation {

void install(mainwindow::Tproperties& window);

} // namespace q::navigation
