#pragma once
// What a person did to a box, told apart from what the box did by itself: rules that run when a box is left only
// after it was edited take their mark from here.
#include <functional>

class QObject;
class QWidget;

namespace q::ui {

// Calls `edited` when a person types into a line edit or a combo box, or picks an item of a combo box's list.
// An editable combo box, when it is left, picks the item of its list whose text it shows (Qt matches the text to
// the list then); an item with the text the box held when it was entered is no edit, unless it was picked from the
// open list. `context` ends the connections.
void onPersonEdit(QWidget* box, QObject* context, std::function<void()> edited);

} // namespace q::ui
