#pragma once
// What the commands of the expenses window read of the open window: the property list it was given, its current
// row, and the representative and page chosen. The statements, vendor letters and schedules take it as it stands
// when the command starts.
#include "platform/db/select.h"

namespace q::sales {

struct ExpenseView {
    db::Select properties; // `QueryProperties`: the window's property list, in its order
    qint64 currentProperty = 0; // the property ID of the list's current row; 0 when the list is empty
    qint64 currentRep = 0; // the REPID of the representative list's current row; 0 when it is empty
    bool generalPage = false; // whether "General expenses" is the active page
};

} // namespace q::sales
