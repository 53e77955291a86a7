#include "platform/ui/program_end.h"

#include <QCoreApplication>

namespace q::ui {

namespace {
std::function<void()>& hook()
{
    static std::function<void()> end;
    return end;
}
} // namespace

void endProgram()
{
    if (hook())
        hook()();
    else
        QCoreApplication::exit(0);
}

void setProgramEnd(std::function<void()> end)
{
    hook() = std::move(end);
}

} // namespace q::ui
