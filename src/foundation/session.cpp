#include "foundation/session.h"

#include "platform/base/text.h"

namespace q::foundation {

bool Session::seesEverything() const
{
    return userName.isEmpty() || containsNoCase(userName, QStringLiteral("ADMINISTRATOR"));
}

Session& session()
{
    static Session s;
    return s;
}

} // namespace q::foundation
