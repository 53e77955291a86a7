#pragma once
// Drop-down rules: a rule that runs just before a combo box opens its list, however a person opens it (a click on
// the box or its arrow, F4, Alt+Down or Alt+Up, or Space on a box that cannot be typed into), so that the rule can
// fill the list first. A list opened by code does not run it.
#include <functional>

class QComboBox;

namespace q::ui {

// The rule answers false to keep the list closed. An error that escapes it is shown once and the list stays closed.
void onDropDown(QComboBox* box, std::function<bool()> rule);

} // namespace q::ui
