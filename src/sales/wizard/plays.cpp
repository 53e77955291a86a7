#include "sales/wizard/plays.h"

#include "sales/wizard/wizard_frame.h"

namespace q::sales {

std::unique_ptr<WizardPlay> makePlay(Play play)
{
    switch (play) {
    case Play::Appraisal:
        return makeAppraisalPlay();
    case Play::Listing:
        return makeListingPlay();
    case Play::Sale:
        return makeSalePlay();
    case Play::Settle:
        return makeSettlementPlay();
    }
    return nullptr;
}

bool playAvailable(Play play)
{
    return makePlay(play) != nullptr;
}

} // namespace q::sales
