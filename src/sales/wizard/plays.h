#pragma once
// The plays of the Action wizard, one function each, each in the file of its play. A play that is not built yet
// answers null; the panels then leave its item greyed.
#include "sales/wizard/wizard.h"

#include <memory>

namespace q::sales {

class WizardPlay;

std::unique_ptr<WizardPlay> makeAppraisalPlay(); // appraisal_play.cpp
std::unique_ptr<WizardPlay> makeListingPlay(); // listing_play.cpp
std::unique_ptr<WizardPlay> makeSalePlay(); // sale_play.cpp
std::unique_ptr<WizardPlay> makeSettlementPlay(); // settlement_play.cpp

// The play of a panel's wizard item; null while it is not built.
std::unique_ptr<WizardPlay> makePlay(Play play);
bool playAvailable(Play play);

} // namespace q::sales
