#include "platform/base/clock.h"

namespace q {

namespace {
const Clock* current = nullptr;
}

QDateTime now()
{
    return current ? current->now() : QDateTime::currentDateTime();
}

QDate today()
{
    return now().date();
}

void setClock(const Clock* clock)
{
    current = clock;
}

} // namespace q
