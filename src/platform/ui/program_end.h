#pragma once
// Ending the program at once, without the close question or the closing checks: the program makes way for one it
// has started (backup, repair, an upgrade). Tests put a hook in its place, to see the end asked for while they go
// on.
#include <functional>

namespace q::ui {

void endProgram();
// Puts a hook in place of the end; an empty one restores it.
void setProgramEnd(std::function<void()> end);

} // namespace q::ui
