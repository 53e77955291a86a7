// The settlement play is not built yet: its item stays greyed.
#include "sales/wizard/plays.h"
#include "sales/wizard/wizard_frame.h"

namespace q::sales {

std::unique_ptr<WizardPlay> makeSettlementPlay()
{
    return nullptr;
}

} // namespace q::sales
