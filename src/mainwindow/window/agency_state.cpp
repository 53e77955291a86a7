#include "mainwindow/window/agency_state.h"

#include "platform/base/text.h"

namespace q::mainwindow {

DataService serviceOfState(const QString& state)
{
    const QString s = upperAscii(state);
    auto holdsAny = [&s](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (s.contains(QLatin1String(n)))
                return true;
        return false;
    };
    if (holdsAny({"NSW", "N.S.W.", "NEW SOUTH WALES"}))
        return DataService::Kvx;
    if (s.trimmed().isEmpty() || holdsAny({"WA", "W.A.", "WESTERN AUSTRALIA", "WEST AUSTRALIA"}))
        return DataService::Qorva;
    return DataService::Either;
}

} // namespace q::mainwindow
