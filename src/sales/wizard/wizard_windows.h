#pragma once
// What the wizard's frame, its address stages and its play windows share of window handling.
#include <QSet>

class QWidget;

namespace q::sales::wizard_windows {

// The program's top-level windows now: a play window is the one that a stage's command added.
QSet<QWidget*> topLevels();
// A window's contents in a scroll area of their own, so that the window can be made smaller than they are: the
// layout goes, with its widgets, onto the scroll area's widget.
void scrollContents(QWidget* window);
// A play window: no border icons, a dialog border, placed where the wizard puts it.
void asPlayWindow(QWidget* window);

} // namespace q::sales::wizard_windows
