#pragma once
// The Action wizard (`TActwizDlg`) as the panels start it: the appraisal, listing, sale and settlement plays on
// the main window's current property.
#include <QtGlobal>

namespace q::db {
class Database;
}
namespace q::mainwindow {
struct MainContext;
}

namespace q::sales {

enum class Play { Appraisal, Listing, Sale, Settle };

// The wizard commands of the Listings, Sales, Properties and Appraisals panels: refuses without a current
// property ("You must select a property first"); before a sale on a property with a contract, asks whether to
// clear it; then runs the wizard modally over the list panel and refreshes the agency details.
// Nothing for a play that is not built yet (its items stay greyed: playAvailable, plays.h). After the wizard the
// main window's records are read again.
void runWizard(mainwindow::MainContext& c, Play play);

// Whether the property's sale record holds a contract: more than its key, which is all that clearing leaves.
bool hasContract(db::Database& db, qint64 propertyId);

} // namespace q::sales
