#include "platform/office/address_engine.h"

namespace q::office {

std::unique_ptr<AddressEngine> connectAddressEngine()
{
    // No address engine is installed on this system.
    return nullptr;
}

} // namespace q::office
