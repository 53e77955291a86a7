#include "sales/wizard/plays.h"
#include "sales/wizard/wizard_frame.h"

namespace q::sales {

std::unique_ptr<WizardPlay> makeAppraisalPlay()
{
    return nullptr;
}

} // namespace q::sales
